/*
 * Checks the shell's application component against a small scene built in code. MainScene wires up
 * the cameras, the focus button and the gallery objects, then activates the holder, so the
 * component starts with its fields set. The tests step the engine to run the component's start-up
 * work, then call its methods or queue input and read the result from the scene objects, the
 * camera device or the engine. Two gallery calls are static and reach the component through
 * application::instance.
 */
#include "shell/application.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraDevice.h"

#include <gtest/gtest.h>

using portiqa::application;

namespace {

// The members initialise in declaration order, so the engine has to come first and each object
// before the components added to it.
struct MainScene {
    rt::Engine engine;
    rt::SceneObject* arObject = engine.createObject("ARCamera");
    rt::ARCameraBehaviour* ra = arObject->addComponent<rt::ARCameraBehaviour>();
    rt::Camera* arCamera = arObject->addComponent<rt::Camera>();
    rt::SceneObject* cam3D = engine.createObject("Camera3D");
    rt::SceneObject* cam3DRot = engine.createObject("Camera3DRotation");
    rt::SceneObject* camBack = engine.createObject("CameraFondo");
    rt::SceneObject* focus = engine.createObject("BtnFocus");
    rt::SceneObject* photoView = engine.createObject("PhotoView");
    rt::SceneObject* sheet = engine.createObject("Sheet");
    rt::SceneObject* holder = engine.createObject("App");
    application* app = nullptr;

    MainScene() {
        // The three camera objects start inactive, so the first test can tell that start-up
        // switched them on. The holder is inactive so that adding the component does not start it
        // before its fields are filled.
        for (auto* o : {cam3D, cam3DRot, camBack, holder}) {
            o->setActive(false);
        }
        app = holder->addComponent<application>();
        app->ra = ra;
        app->camara3D = cam3D;
        app->camara3D2_Rotation = cam3DRot;
        app->camaraFondo = camBack;
        app->btnFocus = focus;
        app->galeriaEnable = {photoView};
        app->galeriaDisable = {sheet};
        holder->setActive(true);
    }
};

TEST(Application, StartsInThe3DViewWithTheArCameraOff) {
    MainScene m;
    EXPECT_EQ(application::instance.get(), m.app) << "registered at creation";
    m.engine.step();
    EXPECT_FALSE(m.ra->enabled());
    EXPECT_EQ(m.app->camaraAR.get(), m.arCamera) << "taken from the AR behaviour's object";
    EXPECT_FALSE(m.arCamera->enabled());
    EXPECT_TRUE(m.cam3D->activeSelf());
    EXPECT_TRUE(m.cam3DRot->activeSelf());
    EXPECT_TRUE(m.camBack->activeSelf());
    auto& device = rt::CameraDevice::of(m.engine);
    EXPECT_EQ(device.focusMode(), rt::CameraDevice::FocusMode::ContinuousAuto);
}

// The camera is assigned after the holder was activated but before the first step, so the lookup
// belongs to the first frame, not to activation. The AR object's own camera stays enabled, which
// shows that just the assigned one is switched off.
TEST(Application, AnAssignedArCameraIsNotLookedUp) {
    MainScene m;
    rt::Camera* other = m.engine.createObject("OtherCamera")->addComponent<rt::Camera>();
    m.app->camaraAR = other;
    m.engine.step();
    EXPECT_EQ(m.app->camaraAR.get(), other);
    EXPECT_FALSE(other->enabled());
    EXPECT_TRUE(m.arCamera->enabled());
}

TEST(Application, TheBackKeyQuitsAtOnce) {
    MainScene m;
    m.engine.step();
    EXPECT_FALSE(m.engine.quitRequested());
    // A queued key is seen by the next step, hence the second step before the quit request is
    // checked.
    m.engine.input().queueKeyDown("escape");
    m.engine.step();
    EXPECT_TRUE(m.engine.quitRequested());
}

TEST(Application, ThePhotoViewSwitchesEndAsOcultarGaleriaSetsThem) {
    MainScene m;
    m.engine.step();
    application::MostrarGaleria();
    EXPECT_TRUE(m.photoView->activeSelf());
    EXPECT_FALSE(m.sheet->activeSelf());
    m.photoView->setActive(false);
    application::OcultarGaleria();
    EXPECT_FALSE(m.photoView->activeSelf());
    EXPECT_TRUE(m.sheet->activeSelf());
}

TEST(Application, TheFocusButtonAndTriggeredFocus) {
    MainScene m;
    m.engine.step();
    m.app->MostrarFocusAR(false);
    EXPECT_FALSE(m.focus->activeSelf());
    m.app->MostrarFocusAR(true);
    EXPECT_TRUE(m.focus->activeSelf());
    // The first step left the device in ContinuousAuto, so TriggerAuto here can come only from
    // this call.
    m.app->FocusCameraAR();
    EXPECT_EQ(rt::CameraDevice::of(m.engine).focusMode(), rt::CameraDevice::FocusMode::TriggerAuto);
}

} // namespace
