/*
 * Sets up the cameras when the scene starts and offers scene-wide switches to other components.
 * onCreate publishes the component through a static handle, and the static operations reach their
 * objects through it, so they need an application to have been created first. The remaining
 * operations work on the component they are called on.
 */
#include "shell/application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace portiqa {

// Empty until the first onCreate; the static operations use it without a test.
rt::Handle<application> application::instance;

void application::describe(rt::ClassBuilder<application>& b) {
    b.field("snapshotLogo", &application::snapshotLogo)
        .field("ra", &application::ra)
        .field("camaraAR", &application::camaraAR)
        .field("camara3D", &application::camara3D)
        .field("camara3D2_Rotation", &application::camara3D2_Rotation)
        .field("camaraFondo", &application::camaraFondo)
        .field("galeriaEnable", &application::galeriaEnable)
        .field("galeriaDisable", &application::galeriaDisable)
        .field("btnFocus", &application::btnFocus)
        .method("MostrarGaleria", &application::mostrarGaleriaByName)
        .method("OcultarGaleria", &application::ocultarGaleriaByName)
        .method("FocusCameraAR", &application::FocusCameraAR)
        .method("MostrarFocusAR", &application::MostrarFocusAR);
}

void application::onCreate() {
    instance.reset(this);
}

void application::onStart() {
    ra->setEnabled(false);
    // Content may leave camaraAR unset; the camera on the object of ra is then used. This has to
    // come before the camera is switched off below.
    if (!camaraAR) {
        camaraAR.reset(ra->object().getComponent<rt::Camera>());
    }
    camaraAR->setEnabled(false);
    camara3D->setActive(true);
    camara3D2_Rotation->setActive(true);
    camaraFondo->setActive(true);
    rt::CameraDevice::of(engine()).setFocusMode(rt::CameraDevice::FocusMode::ContinuousAuto);
}

void application::onUpdate() {
    if (engine().input().getKeyDown("escape")) {
        engine().quit();
    }
}

void application::MostrarGaleria() {
    // Both lists are walked unchecked, so each slot filled in by content must refer to an object.
    for (auto& o : instance->galeriaEnable) {
        o->setActive(true);
    }
    for (auto& o : instance->galeriaDisable) {
        o->setActive(false);
    }
}

void application::OcultarGaleria() {
    for (auto& o : instance->galeriaEnable) {
        o->setActive(false);
    }
    for (auto& o : instance->galeriaDisable) {
        o->setActive(true);
    }
}

// Taken by value and moved on, so a caller can hand over its reference or keep a copy.
void application::SetSnapshotLogo(std::shared_ptr<rt::Texture> logo) {
    instance->snapshotLogo->setSprite(std::move(logo));
}

void application::FocusCameraAR() {
    // Takes the place of the continuous mode chosen in onStart.
    rt::CameraDevice::of(engine()).setFocusMode(rt::CameraDevice::FocusMode::TriggerAuto);
}

void application::MostrarFocusAR(bool activar) {
    btnFocus->setActive(activar);
}

} // namespace portiqa
