/*
 * Checks the menu's next, back and close buttons against an animator whose state machine rests in
 * a chosen state. A press reads that state, fires the matching trigger, and shows or hides pages
 * and logos, some at once and some half a second later. The Menu fixture has no transitions, so a
 * fired trigger stays set and can be read back. It also leaves the menu busy, which is why a test
 * that needs a second accepted press uses a new Menu or a state that fires nothing.
 */
#include "shell/ButtonAtras.h"
#include "shell/ButtonCerrarFicha.h"
#include "shell/ButtonSiguiente.h"

#include "platform/animator/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace portiqa;

namespace {

// Feeds both the state machine's parameters and fired(), so a trigger missing here could not be
// seen by the tests. Its order is also the order of the names in fired().
const char* kTriggers[] = {"Salir", "Salir2", "AbrirFicha", "Entrar", "Entrar2", "CerrarFicha"};

// A menu whose state machine rests in `state`; no transitions, so triggers stay set and
// show what each press fired.
struct Menu {
    rt::Engine engine;
    rt::SceneObject* menu = engine.createObject("Menu");
    rt::Animator* animator = nullptr;
    rt::SceneObject* logos = engine.createObject("Logos");
    rt::SceneObject* page = engine.createObject("Pagina");
    rt::SceneObject* scan = engine.createObject("Scan");

    explicit Menu(const std::string& state) {
        std::string params;
        for (const char* t : kTriggers) {
            // Builds one entry for each trigger, with a comma before all but the first, for
            // example {"name": "Salir", "type": "trigger"}.
            params += std::string(params.empty() ? "" : ",") + "{\"name\": \"" + t +
                      "\", \"type\": \"trigger\"}";
        }
        const std::string json = "{\"kind\": \"statemachine\", \"parameters\": [" + params +
                                 "], \"layers\": [{\"defaultState\": \"" + state +
                                 "\", \"states\": [{\"name\": \"" + state + "\"}]}]}";
        // The animator gets its controller while the object is inactive, so it starts with the
        // state machine in place.
        menu->setActive(false);
        animator = menu->addComponent<rt::Animator>();
        animator->controller = rt::AnimatorController::fromJson("menu", "menu.json", json, nullptr);
        menu->setActive(true);
        // The buttons treat a page with this tag differently from an ordinary one: the next button
        // delays showing it and hides the logos, and the back button hides it at once.
        scan->setTag(kScanTag);
        page->setActive(false);
        scan->setActive(false);
    }
    // Returns the set triggers joined by commas, or an empty string when none is set. Two triggers
    // would show as "Salir,Entrar", so comparing with one name also proves that no other fired.
    std::string fired() const {
        std::string out;
        for (const char* t : kTriggers) {
            if (animator->isTriggerSet(t)) {
                out += (out.empty() ? "" : ",") + std::string(t);
            }
        }
        return out;
    }
    // Makes a button whose menu is assigned before it is activated. Other fields, such as the page
    // and the logos, are set by the test afterwards and are read when the button is pressed.
    template <class B> B* button(const char* name) {
        rt::SceneObject* o = engine.createObject(name);
        o->setActive(false);
        B* b = o->addComponent<B>();
        b->animation = menu;
        o->setActive(true);
        return b;
    }
};

// The trigger expected from each button in one state. An empty string means that the press fires
// nothing.
struct TriggerCase {
    const char* state;
    const char* next;
    const char* back;
    const char* close;
};

class StateToTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(StateToTrigger, EachButtonFiresItsStatesTrigger) {
    const TriggerCase& c = GetParam();
    {
        // Each button gets a new menu, because the trigger left waiting by one press would make
        // the menu busy and the next press would be ignored.
        Menu m(c.state);
        m.button<ButtonSiguiente>("next")->OnClick();
        EXPECT_EQ(m.fired(), c.next) << c.state;
    }
    {
        Menu m(c.state);
        auto* back = m.button<ButtonAtras>("back");
        back->logosComunes = m.logos;
        back->OnClick();
        EXPECT_EQ(m.fired(), c.back) << c.state;
    }
    {
        Menu m(c.state);
        m.button<ButtonCerrarFicha>("close")->OnClick();
        EXPECT_EQ(m.fired(), c.close) << c.state;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StateToTrigger,
                         ::testing::Values(TriggerCase{"menuIdle", "Salir", "", ""},
                                           TriggerCase{"menuIdle2", "Salir2", "Entrar", ""},
                                           TriggerCase{"menuIdle3", "AbrirFicha", "Entrar2", ""},
                                           TriggerCase{"fichaAbierta", "", "Entrar2",
                                                       "CerrarFicha"},
                                           TriggerCase{"other", "", "", ""}));

TEST(NextButton, ActivatesThePageEnteredButNotFromTheLastLevel) {
    Menu m("menuIdle");
    auto* next = m.button<ButtonSiguiente>("next");
    next->siguiente = m.page;
    next->logosComunes = m.logos;
    next->OnClick();
    EXPECT_TRUE(m.page->activeSelf());
    EXPECT_TRUE(m.logos->activeSelf()) << "the logos stay for a page";
    // From menuIdle3 the button opens the sheet instead of entering a page, so the page assigned
    // to it stays inactive.
    Menu last("menuIdle3");
    auto* open = last.button<ButtonSiguiente>("next");
    open->siguiente = last.page;
    open->OnClick();
    EXPECT_FALSE(last.page->activeSelf());
    EXPECT_EQ(last.fired(), "AbrirFicha");
}

TEST(NextButton, TheScanStartsHalfASecondLaterAndTheLogosGoAtOnce) {
    Menu m("menuIdle");
    auto* next = m.button<ButtonSiguiente>("next");
    next->siguiente = m.scan;
    next->logosComunes = m.logos;
    m.engine.step(0.125);
    next->OnClick();
    EXPECT_EQ(m.fired(), "Salir");
    EXPECT_FALSE(m.logos->activeSelf());
    EXPECT_FALSE(m.scan->activeSelf());
    // Frames of 0.125 s add up exactly, so three give 0.375 s, still short of the delay, and the
    // fourth lands on 0.5 s.
    m.engine.runFrames(3, 0.125); // 0.375 s
    EXPECT_FALSE(m.scan->activeSelf());
    m.engine.step(0.125); // 0.5 s
    EXPECT_TRUE(m.scan->activeSelf());
}

TEST(NextButton, InAnOpenSheetOnlyHidesTheLogosForTheScan) {
    Menu m("fichaAbierta");
    auto* next = m.button<ButtonSiguiente>("next");
    next->siguiente = m.scan;
    next->logosComunes = m.logos;
    next->OnClick();
    // Eight frames are one second, twice the delay of the scan, so a scan that had been scheduled
    // would be active by now.
    m.engine.runFrames(8, 0.125);
    EXPECT_EQ(m.fired(), "");
    EXPECT_FALSE(m.logos->activeSelf());
    EXPECT_FALSE(m.scan->activeSelf());
}

TEST(NextButton, WithoutAPageStillFiresItsTrigger) {
    Menu m("menuIdle2");
    m.button<ButtonSiguiente>("next")->OnClick();
    EXPECT_EQ(m.fired(), "Salir2");
}

TEST(BackButton, LeavingTheScanIsImmediateAndBringsTheLogosBack) {
    Menu m("menuIdle2");
    auto* back = m.button<ButtonAtras>("back");
    back->actual = m.scan;
    back->logosComunes = m.logos;
    // Puts the scene as it is during a scan, with the scan shown and the logos hidden. No frame
    // runs between the press and the checks, so both changes have to happen inside OnClick.
    m.scan->setActive(true);
    m.logos->setActive(false);
    back->OnClick();
    EXPECT_FALSE(m.scan->activeSelf());
    EXPECT_TRUE(m.logos->activeSelf());
    EXPECT_EQ(m.fired(), "Entrar");
}

TEST(BackButton, ThePageLeftStaysHalfASecond) {
    Menu m("menuIdle");
    auto* back = m.button<ButtonAtras>("back");
    back->actual = m.page;
    back->logosComunes = m.logos;
    m.page->setActive(true);
    m.logos->setActive(false);
    m.engine.step(0.125);
    // This state has no trigger for the back button, yet the press still brings the logos back at
    // once and hides the page after 0.5 s.
    back->OnClick();
    EXPECT_EQ(m.fired(), "") << "nothing to fire on the first level";
    EXPECT_TRUE(m.logos->activeSelf());
    m.engine.runFrames(3, 0.125);
    EXPECT_TRUE(m.page->activeSelf());
    m.engine.step(0.125);
    EXPECT_FALSE(m.page->activeSelf());
}

// While a fired trigger waits for the state machine (here it waits for good: the fixture's
// menu has no transitions), the menu is busy and every menu button ignores presses.
TEST(BusyMenu, APressWhileATriggerWaitsIsIgnoredByEveryButton) {
    Menu m("fichaAbierta");
    m.logos->setActive(false);
    // The trigger from this press stays set, so the menu is busy for the rest of the test.
    m.button<ButtonCerrarFicha>("close")->OnClick();
    ASSERT_EQ(m.fired(), "CerrarFicha");
    auto* back = m.button<ButtonAtras>("back");
    back->logosComunes = m.logos;
    back->actual = m.page;
    m.page->setActive(true);
    // In an idle menu this press would fire Entrar2, show the logos and hide the page half a
    // second later.
    back->OnClick();
    m.button<ButtonCerrarFicha>("close2")->OnClick();
    auto* next = m.button<ButtonSiguiente>("next");
    next->siguiente = m.scan;
    next->logosComunes = m.logos;
    next->OnClick();
    // One second is past both half-second delays, so a late hide of the page or start of the scan
    // would show up here.
    m.engine.runFrames(8, 0.125);
    EXPECT_EQ(m.fired(), "CerrarFicha") << "no second trigger";
    EXPECT_FALSE(m.logos->activeSelf()) << "neither button touched the logos";
    EXPECT_TRUE(m.page->activeSelf()) << "the back button did not start hiding its page";
    EXPECT_FALSE(m.scan->activeSelf());
}

TEST(BusyMenu, WhileThePageLeftStillShowsTheNextButtonTakesNoClicks) {
    Menu m("menuIdle");
    auto* back = m.button<ButtonAtras>("back");
    back->actual = m.page;
    back->logosComunes = m.logos;
    m.page->setActive(true);
    auto* next = m.button<ButtonSiguiente>("next");
    // Both buttons share one page, so a press accepted too early would show a page that the
    // pending hide then takes away.
    next->siguiente = m.page;
    // The button component is added so that its interactable flag can be watched. It follows the
    // menu's busy state.
    auto* nextButton = next->object().addComponent<rt::Button>();
    m.engine.step(0.125);
    ASSERT_TRUE(nextButton->interactable());
    back->OnClick(); // nothing to fire on the first level; the page goes in 0.5 s
    m.engine.step(0.125);
    EXPECT_FALSE(nextButton->interactable());
    // Calling OnClick directly bypasses the interactable flag, so this proves that the method
    // itself refuses the press.
    next->OnClick();
    EXPECT_EQ(m.fired(), "") << "a press while the page left still shows is ignored";
    // With the frame stepped above, these three make four frames of 0.125 s since the back press.
    m.engine.runFrames(3, 0.125); // 0.5 s: the page is hidden
    EXPECT_FALSE(m.page->activeSelf());
    // One more frame runs after the page has gone before the button is expected to take presses
    // again.
    m.engine.step(0.125);
    EXPECT_TRUE(nextButton->interactable());
    next->OnClick();
    EXPECT_EQ(m.fired(), "Salir");
    EXPECT_TRUE(m.page->activeSelf()) << "the page entered shows and stays";
    // No frame has run since the press, so the button is disabled within OnClick and not in a
    // later update.
    EXPECT_FALSE(nextButton->interactable()) << "busy again at once after its own press";
}

} // namespace
