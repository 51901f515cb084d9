/*
 * Runs state machines described in JSON through short frames and checks which state they report,
 * when their transitions end and what a state's motion does to other objects. Parameters are set
 * between frames and take effect in the next step. A transition begins in one frame and its
 * duration counts from the following one, so 0.5 s at 0.125 s a frame takes five steps. The last
 * cases give a state a clip in code and follow the alpha or the position it writes.
 */
#include "platform/animator/Animator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// "Salir" leads to the second page in 0.5 s and "Entrar" leads back in 0.25 s. The transition from
// "Any" has no duration and depends on a bool, so it can leave whichever state is current.
const char* kMenu = R"({
  "kind": "statemachine",
  "parameters": [{"name": "Salir", "type": "trigger"}, {"name": "Entrar", "type": "trigger"},
                 {"name": "abierto", "type": "bool", "default": false}],
  "layers": [{
    "name": "Base", "defaultState": "menuIdle",
    "states": [{"name": "menuIdle"}, {"name": "menuIdle2"}, {"name": "fichaAbierta"}],
    "transitions": [
      {"from": "menuIdle", "to": "menuIdle2", "conditions": ["Salir"], "duration": 0.5},
      {"from": "menuIdle2", "to": "menuIdle", "conditions": ["Entrar"], "duration": 0.25},
      {"from": "Any", "to": "fichaAbierta", "conditions": [{"parameter": "abierto", "mode": "true"}]}
    ]}]
})";

// A world with one object running the given machine. The object is inactive while the component is
// added and its controller assigned, so it first becomes active with the controller already in
// place. The engine must stay the first member, since the initializer of the object uses it.
struct Menu {
    Engine engine;
    SceneObject* o = engine.createObject("menu");
    Animator* animator = nullptr;
    explicit Menu(const char* json = kMenu) {
        o->setActive(false);
        animator = o->addComponent<Animator>();
        animator->controller = AnimatorController::fromJson("menu", "menu.json", json, nullptr);
        o->setActive(true);
    }
    // While a transition runs this still names the state being left, so a changed name means that
    // the transition has ended.
    std::string state() const { return animator->GetCurrentAnimatorStateInfo(0).name(); }
};

TEST(Animator, StartsInTheDefaultState) {
    Menu m;
    EXPECT_TRUE(m.animator->GetCurrentAnimatorStateInfo(0).IsName("menuIdle"));
    EXPECT_FALSE(m.animator->IsInTransition(0));
}

TEST(Animator, ATransitionReportsTheStateBeingLeftUntilItEnds) {
    Menu m;
    m.animator->SetTrigger("Salir");
    // This step only begins the transition. The three steps below bring it to 0.375 s and the
    // fifth to the full 0.5 s, where the new state takes over.
    m.engine.step(0.125);
    EXPECT_TRUE(m.animator->IsInTransition(0));
    EXPECT_EQ(m.state(), "menuIdle");
    EXPECT_EQ(m.animator->nextStateName(0), "menuIdle2");
    m.engine.runFrames(3, 0.125); // 0.375 s into a 0.5 s transition
    EXPECT_EQ(m.state(), "menuIdle");
    m.engine.step(0.125);
    EXPECT_EQ(m.state(), "menuIdle2");
    EXPECT_FALSE(m.animator->isTriggerSet("Salir")) << "consumed";
}

TEST(Animator, ATriggerStaysSetUntilATransitionTakesIt) {
    Menu m;
    m.animator->SetTrigger("Entrar"); // no transition from menuIdle uses it
    m.engine.runFrames(4, 0.125);
    EXPECT_TRUE(m.animator->isTriggerSet("Entrar"));
    EXPECT_EQ(m.state(), "menuIdle");
    m.animator->SetTrigger("Salir");
    // One frame begins the transition and four make up its 0.5 s.
    m.engine.runFrames(5, 0.125); // 0.5 s: now in menuIdle2, where "Entrar" waits
    // The trigger set at the start was never consumed, so it now starts the way back: one frame to
    // begin and two for the 0.25 s.
    m.engine.runFrames(3, 0.125);
    EXPECT_EQ(m.state(), "menuIdle") << "the kept trigger led back";
}

// The machine is in menuIdle, which has no transition of its own to fichaAbierta, so only the one
// from "Any" can lead there. Unlike a trigger, the bool keeps its value once the transition is
// taken.
TEST(Animator, BoolConditionsAndAnyStateTransitions) {
    Menu m;
    m.animator->SetBool("abierto", true);
    m.engine.step(0.125);
    EXPECT_EQ(m.state(), "fichaAbierta") << "a transition of no duration is taken at once";
    EXPECT_TRUE(m.animator->GetBool("abierto"));
}

TEST(Animator, UnknownParametersAreWarnedAbout) {
    Menu m;
    ScopedLogCapture log;
    m.animator->SetTrigger("Volar");
    // "Salir" is declared, but as a trigger. Setting it as a bool counts as a mistake too, which
    // makes the second warning.
    m.animator->SetBool("Salir", true);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST(Animator, AStateMotionFadesAGroupWhileTheTransitionRuns) {
    Engine engine;
    SceneObject* o = engine.createObject("menu");
    SceneObject* page = engine.createObject("Pagina2", o);
    auto* group = page->addComponent<CanvasGroup>();
    group->setAlpha(0.0f);
    o->setActive(false);
    auto* animator = o->addComponent<Animator>();
    // The layer names no default state, so the machine starts in the first one listed, "a".
    auto controller = AnimatorController::fromJson(
        "menu", "menu.json",
        R"({"kind": "statemachine", "parameters": [{"name": "Salir", "type": "trigger"}],
            "layers": [{"states": [{"name": "a"}, {"name": "b"}],
                        "transitions": [{"from": "a", "to": "b", "conditions": ["Salir"], "duration": 0.5}]}]})",
        nullptr);
    ASSERT_NE(controller, nullptr);
    // The motion is given in code here; content names a clip file.
    auto clip = AnimationClip::fromJson("fade", "fade.json",
                                        R"({"kind": "animation", "length": 0.5, "wrap": "clamp",
            "curves": [{"path": "Pagina2", "property": "canvasGroupAlpha", "keys": [[0, 0], [0.5, 1]]}]})");
    ASSERT_NE(clip, nullptr);
    // The layers are handed out as const, hence the cast. Index 1 is "b", the state being entered,
    // and the motion is set before the animator gets the controller.
    const_cast<AnimatorController::State&>(controller->layers()[0].states[1]).motion = clip;
    animator->controller = controller;
    o->setActive(true);
    animator->SetTrigger("Salir");
    engine.step(0.125); // the transition begins; the motion of "b" starts at 0
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The motion is now 0.125 s into its 0.5 s, a quarter of the way from 0 to 1. The motion of
    // the state being entered therefore runs during the transition and does not wait for its end.
    engine.step(0.125);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    // Four more frames bring the motion to 0.625 s, past its end, where the clamp wrap holds the
    // alpha at 1.
    engine.runFrames(4, 0.125);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// The text has two mistakes, an unknown target state and a condition on a parameter that was never
// declared. Both must be reported in one go: the first does not end the check, though the result
// is null.
TEST(Animator, BadFilesNameThePlace) {
    ScopedLogCapture log;
    auto c = AnimatorController::fromJson(
        "bad", "anim/bad.json",
        R"({"kind": "statemachine", "layers": [{"states": [{"name": "a"}],
            "transitions": [{"from": "a", "to": "zz", "conditions": ["Nada"]}]}]})",
        nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_TRUE(log.contains(
        "anim/bad.json at /layers/0/transitions/0/to: expected a state of this layer"));
    EXPECT_TRUE(log.contains("/conditions/0: expected a declared parameter, not \"Nada\""));
}

} // namespace

#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"

namespace {

// The same timing applied to a rectangle below a canvas, whose position keys hold a time and two
// values.
TEST(Animator, AStateMotionMovesAnInterfaceRectangle) {
    Engine engine;
    SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    SceneObject* menu = engine.createObject("Menu", canvas);
    SceneObject* row = engine.createObject("Fila", menu);
    auto* rect = row->addComponent<RectTransform>();
    menu->setActive(false);
    auto* animator = menu->addComponent<Animator>();
    auto controller = AnimatorController::fromJson(
        "menu", "menu.json",
        R"({"kind": "statemachine", "parameters": [{"name": "Salir", "type": "trigger"}],
            "layers": [{"states": [{"name": "menuIdle"}, {"name": "menuIdle2"}],
                        "transitions": [{"from": "menuIdle", "to": "menuIdle2", "conditions": ["Salir"], "duration": 0.5}]}]})",
        nullptr);
    auto slide = AnimationClip::fromJson("slide", "slide.json",
                                         R"({"kind": "animation", "length": 0.5, "wrap": "clamp",
            "curves": [{"path": "Fila", "property": "anchoredPosition", "keys": [[0, 0, 0], [0.5, -1960, 0]]}]})");
    ASSERT_NE(slide, nullptr);
    const_cast<AnimatorController::State&>(controller->layers()[0].states[1]).motion = slide;
    animator->controller = controller;
    menu->setActive(true);
    animator->SetTrigger("Salir");
    // One frame begins the transition and two advance the motion to 0.25 s, half of its 0.5 s, so
    // x is half of -1960.
    engine.runFrames(3, 0.125); // motion time 0.25 s
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -980.0f);
    engine.runFrames(4, 0.125);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -1960.0f);
    EXPECT_EQ(animator->currentState(), "menuIdle2");
}

} // namespace
