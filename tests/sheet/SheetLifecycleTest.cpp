/*
 * Exercises opening, emptying, showing and leaving the product sheet in small hand-built worlds,
 * without the authored scene. Each test creates the objects a component needs, assigns its public
 * fields, calls the handler a button would call and steps the engine by hand. What is checked is
 * mostly timing and state: which effects are there as soon as the call returns, and which need one
 * or more frames. Objects are wired before the handler runs, because the handlers work on whatever
 * the fields and the tagged model hold at that moment.
 */
#include "sheet/AnimationFicha.h"
#include "sheet/VaciaFicha.h"
#include "sheet/onBotonFicha.h"

#include "platform/analytics/Analytics.h"
#include "platform/animator/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerInput.h"
#include "platform/text/UIText.h"
#include "platform/ui/Button.h"
#include "viewing/modo_3D_RA.h"

#include <gtest/gtest.h>

using namespace portiqa;

namespace {

// Three moments are told apart: texts are empty when OnClick returns, the children of both
// containers go when the frame ends, and tagged models go after a delay. With steps of 0.025 s the
// models survive the first step and are gone after the second, at 0.05 s.
TEST(EmptyingTheSheet, ClearsTextsNowContainersAtTheEndOfTheFrameAndModelsLater) {
    rt::Engine engine;
    auto text = [&](const char* name) {
        auto* t = engine.createObject(name)->addComponent<rt::UIText>();
        t->setText("algo");
        return t;
    };
    rt::UIText* name = text("Nombre");
    rt::UIText* info = text("Informacion");
    rt::UIText* features = text("Caracteristicas");
    rt::SceneObject* toggles = engine.createObject("opciones");
    // The toggles sit one level down, inside groups, so removing the groups has to take them
    // along.
    for (int g = 0; g < 2; ++g) {
        rt::SceneObject* group = engine.createObject("grupo" + std::to_string(g), toggles);
        engine.createObject("toggle", group);
    }
    rt::SceneObject* images = engine.createObject("imagenes");
    for (int i = 0; i < 5; ++i) {
        engine.createObject("thumb" + std::to_string(i), images);
    }
    // Two models at once show that the emptying covers all objects with the tag and not just the
    // first one found.
    for (const char* m : {"modeloQEX(Clone)", "modeloIVRA(Clone)"}) {
        engine.createObject(m)->setTag("modelo");
    }
    auto* v = engine.createObject("Cerrar")->addComponent<VaciaFicha>();
    v->textoNombre = name;
    v->textoInformacion = info;
    v->textoCaracateristicas = features;
    v->toggles = toggles;
    v->images = images;
    engine.step(0.025);
    v->OnClick();
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(info->text(), "");
    EXPECT_EQ(features->text(), "");
    EXPECT_EQ(toggles->childCount(), 2u) << "still there until the end of the frame";
    engine.step(0.025);
    EXPECT_EQ(toggles->childCount(), 0u);
    EXPECT_EQ(images->childCount(), 0u);
    EXPECT_EQ(engine.findAllWithTag("modelo").size(), 2u) << "models wait 0.05 s";
    engine.step(0.025);
    EXPECT_TRUE(engine.findAllWithTag("modelo").empty()) << "both tagged objects are gone";
}

// The container fields stay unset and no object has the tag. Five steps of 0.025 s make 0.125 s,
// well past the 0.05 s delay, so an exception from the late model removal would also be captured.
TEST(EmptyingTheSheet, WithoutAModelDestroysNothingMore) {
    rt::Engine engine;
    auto* t = engine.createObject("t")->addComponent<rt::UIText>();
    auto* v = engine.createObject("Cerrar")->addComponent<VaciaFicha>();
    v->textoNombre = t;
    v->textoInformacion = t;
    v->textoCaracateristicas = t;
    rt::ScopedLogCapture log;
    v->OnClick();
    engine.runFrames(5, 0.025);
    EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u);
}

// The button does not build a sheet itself: it fires the card's onClick, so both ways in share one
// path. The reported action is a fixed prefix plus the card object's name, here CardQEX, not the
// name of the 3D button.
TEST(PageButton, OpensTheSameSheetAsTheCardAndReportsTheCardsName) {
    rt::Engine engine;
    std::vector<std::string> events;
    engine.journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "event") {
            events.push_back(e["action"].get<std::string>());
        }
    });
    engine.createObject("Analytics")->addComponent<rt::Analytics>();
    rt::SceneObject* scan = engine.createObject("Scan");
    rt::SceneObject* menu = engine.createObject("MenuScroll");
    // Starts hidden, so that the later check proves the press switched it on.
    menu->setActive(false);
    auto* card = engine.createObject("CardQEX")->addComponent<rt::Button>();
    int built = 0;
    card->onClick.addListener([&](const rt::Value&) { ++built; });
    rt::SceneObject* button3D = engine.createObject("Boton3D_QEX");
    button3D->addComponent<rt::Collider>();
    auto* b = button3D->addComponent<onBotonFicha>();
    b->productCard = card;
    b->menuScroll = menu;
    b->scanRA = scan;
    // A press without a release is enough for this button, and one step delivers it.
    rt::PointerInput::of(engine).queuePress(*button3D);
    engine.step();
    EXPECT_FALSE(scan->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(events, std::vector<std::string>{"scanCatalogueFoundAndHit_CardQEX"});
}

// Walks through three cases in turn: no tagged model, a model without a view mode component, and a
// model in the AR view. The logos return just in the second.
TEST(ReturningFromThePhotoView, BringsTheLogosBackOnlyOutsideTheArView) {
    rt::Engine engine;
    rt::SceneObject* logos = engine.createObject("Logos");
    auto* r = engine.createObject("Volver")->addComponent<OnReturnFichaMedia>();
    r->logosComunes = logos;
    logos->setActive(false);
    r->OnReturn();
    EXPECT_FALSE(logos->activeSelf()) << "no model: nothing";
    rt::SceneObject* model = engine.createObject("modeloQEX(Clone)");
    model->setTag("modelo");
    r->OnReturn();
    EXPECT_TRUE(logos->activeSelf());
    logos->setActive(false);
    rt::ScopedLogCapture quiet; // the model has no image target in this world
    auto* mode = model->addComponent<modo_3D_RA>();
    // Lets the new component start before its mode is switched.
    engine.step();
    mode->setModoRA(true);
    ASSERT_TRUE(mode->modoRA());
    r->OnReturn();
    EXPECT_FALSE(logos->activeSelf());
}

} // namespace

namespace {

TEST(SheetPanel, SetVisibleDrivesThePanelsBoolAndTheBackdrop) {
    rt::Engine engine;
    rt::SceneObject* backdrop = engine.createObject("FondoAtras");
    rt::SceneObject* panel = engine.createObject("Ficha");
    panel->setActive(false);
    auto* animator = panel->addComponent<rt::Animator>();
    // The machine has a transition into the visible state but none back, so after hiding, the test
    // reads the parameter and the backdrop rather than the state.
    animator->controller = rt::AnimatorController::fromJson(
        "ficha", "ficha.json",
        R"({"kind": "statemachine", "parameters": [{"name": "visible", "type": "bool"}],
            "layers": [{"states": [{"name": "oculta"}, {"name": "visible"}],
                        "transitions": [{"from": "oculta", "to": "visible",
                                         "conditions": [{"parameter": "visible", "mode": "true"}]}]}]})",
        nullptr);
    auto* a = panel->addComponent<AnimationFicha>();
    // The backdrop is a private authored field: set through the class description.
    struct Ctx : rt::LoadContext {
        rt::Engine& e;
        // A minimal loading context: paths resolve at once against this engine, errors are dropped
        // and assets come back null, which is enough for a single object reference.
        explicit Ctx(rt::Engine& engine) : e(engine) {}
        void error(const std::string&, const std::string&) override {}
        void resolveObject(const std::string&, const std::string& path,
                           std::function<void(rt::SceneObject*)> assign) override {
            assign(e.findByPath(path));
        }
        std::shared_ptr<rt::Asset> loadAsset(const std::string&, const std::string&,
                                             std::string_view) override {
            return nullptr;
        }
    } ctx(engine);
    a->classInfo().findField("fondoAtras")->read(*a, rt::Json("FondoAtras"), ctx, "/");
    // The panel becomes active after its controller and backdrop are in place.
    panel->setActive(true);
    a->SetVisible(true);
    EXPECT_TRUE(animator->GetBool("visible"));
    EXPECT_TRUE(backdrop->activeSelf());
    // SetVisible changes the parameter and the backdrop immediately; the state follows when the
    // animator is stepped.
    engine.step();
    EXPECT_EQ(animator->currentState(), "visible");
    a->SetVisible(false);
    EXPECT_FALSE(animator->GetBool("visible"));
    EXPECT_FALSE(backdrop->activeSelf());
}

} // namespace
