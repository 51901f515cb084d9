/*
 * Checks a component that, placed on a product model, hides the sheet's call button for as long as
 * that model exists. The fixture builds the button at the scene path the component looks up, and
 * each test then adds models and steps the engine, since the hiding happens in a frame and not
 * when the component is added.
 */
#include "sheet/ocultaBotonLlamada.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using portiqa::ocultaBotonLlamada;

// The sheet's call button at its place in the scene, and product models made on demand.
struct CallButton : ::testing::Test {
    rt::Engine engine;
    rt::SceneObject* boton = nullptr;
    void SetUp() override {
        rt::SceneObject* canvas = engine.createObject("Canvas");
        rt::SceneObject* ficha = engine.createObject("Ficha", canvas);
        boton = engine.createObject("BotonEmularLlamada", ficha);
        engine.step(1.0 / 60.0);
    }
    rt::SceneObject* model(bool withoutCalls) {
        rt::SceneObject* m = engine.createObject("modelo");
        m->setTag("modelo");
        if (withoutCalls) {
            m->addComponent<ocultaBotonLlamada>();
        }
        return m;
    }
};

TEST_F(CallButton, AModelWithoutCallsHidesItFromItsFirstFrameUntilItGoes) {
    rt::SceneObject* kesta = model(true);
    EXPECT_TRUE(boton->activeSelf());
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(boton->activeSelf());
    // Destroyed at once, with no step before the check, so the button must come back through the
    // removal itself.
    engine.destroyImmediate(kesta);
    EXPECT_TRUE(boton->activeSelf()) << "the next product finds it shown";
    model(false);
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(boton->activeSelf());
}

TEST_F(CallButton, ShownAgainByTheReturnToThe3DViewItIsHiddenInThatSameFrame) {
    model(true);
    engine.step(1.0 / 60.0);
    boton->setActive(true); // as the AR button does before the frame's per-frame calls
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(boton->activeSelf());
}

TEST_F(CallButton, AWrongPathIsReportedAndNothingElseChanges) {
    rt::SceneObject* m = model(false);
    auto* c = m->addComponent<ocultaBotonLlamada>();
    // Set before the first step, which is when the path is looked up and the failure logged.
    c->ruta = "Canvas/Ficha/NoSuchButton";
    rt::ScopedLogCapture log;
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(boton->activeSelf());
    EXPECT_TRUE(log.contains("Canvas/Ficha/NoSuchButton"));
    engine.destroyImmediate(m);
    EXPECT_TRUE(boton->activeSelf());
}

} // namespace
