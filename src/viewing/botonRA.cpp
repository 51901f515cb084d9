/*
 * Switches a sheet between its 3D and AR views. A press reaches toggleRA, which starts
 * rutinaToggleRA; the routine waits for a permission, marks the change in Estado, lets a frame
 * pass and then calls activaRA or desactivaRA. Those two swap cameras, interface and object lists
 * in opposite directions and pass the mode on to the model's modo_3D_RA. Estado selects the
 * colour, while the enabled flag of ra decides which way a change goes. scanRA makes a smaller
 * switch of the same kind, without a model.
 */
#include "viewing/botonRA.h"

#include "platform/analytics/UsageEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/routine/NextFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/system/Permissions.h"
#include "platform/ui/Graphic.h"
#include "shell/ProductIdentifier.h"
#include "viewing/modo_3D_RA.h"

namespace portiqa {

void botonRA::describe(rt::ClassBuilder<botonRA>& b) {
    b.field("stuff_RA", &botonRA::stuff_RA)
        .field("stuff_3D", &botonRA::stuff_3D)
        .field("ra", &botonRA::ra)
        .field("capturaPantalla", &botonRA::capturaPantalla)
        .field("colorTarget", &botonRA::colorTarget)
        .field("color3D", &botonRA::color3D)
        .field("colorRA", &botonRA::colorRA)
        .field("colorCambiando", &botonRA::colorCambiando)
        .field("camaraAR", &botonRA::camaraAR)
        .field("camara3D", &botonRA::camara3D)
        .field("camara3D2_Rotation", &botonRA::camara3D2_Rotation)
        .field("camaraFondo", &botonRA::camaraFondo)
        .field("interfazComun", &botonRA::interfazComun)
        .field("Estado", &botonRA::Estado)
        .field("modelo3D", &botonRA::modelo3D)
        .method("toggleRA", &botonRA::toggleRA)
        .method("OnClick", &botonRA::OnClick)
        .method("activaRA", &botonRA::activaRA)
        .method("desactivaRA", &botonRA::desactivaRA)
        .method("volverA3D", &botonRA::volverA3D)
        .routine("rutinaToggleRA", &botonRA::rutinaToggleRA);
}

// Paints at once, so the button does not show an old colour until its first update.
void botonRA::onEnable() {
    Estado = estado::tresD;
    showColour();
}

void botonRA::onStart() {
    // The AR package's single camera behaviour.
    ra.reset(engine().findObjectOfType<rt::ARCameraBehaviour>());
    // A camera set by content takes precedence; the one beside the AR behaviour is the fallback.
    if (!camaraAR && ra) {
        camaraAR.reset(ra->object().getComponent<rt::Camera>());
    }
}

void botonRA::onUpdate() {
    showColour();
}

void botonRA::showColour() {
    if (!colorTarget) {
        return;
    }
    switch (Estado) {
    case estado::tresD:
        colorTarget->setColor(color3D);
        break;
    case estado::RA:
        colorTarget->setColor(colorRA);
        break;
    case estado::cambiando:
        colorTarget->setColor(colorCambiando);
        break;
    }
}

void botonRA::toggleRA() {
    // The running routine itself is the lock: it stays counted through its final wait, so presses
    // are refused until the new state is shown.
    if (routineCount("rutinaToggleRA") > 0) {
        // The previous press is still changing the view: this one would start a second
        // change in the opposite direction. While the user has not answered the
        // permission dialogs, a press asks again instead.
        if (m_esperandoPermisos) {
            pedirPermisos();
        }
        return;
    }
    startRoutine("rutinaToggleRA");
}

// Requests just what is still missing, so asking again after one permission was granted does not
// repeat that one.
void botonRA::pedirPermisos() {
    rt::Permissions& permissions = rt::Permissions::of(engine());
    if (!permissions.hasUserAuthorizedPermission(kCameraPermission)) {
        permissions.requestUserPermission(kCameraPermission);
    }
    if (!permissions.hasUserAuthorizedPermission(kStoragePermission)) {
        permissions.requestUserPermission(kStoragePermission);
    }
}

rt::Routine botonRA::rutinaToggleRA() {
    rt::Permissions& permissions = rt::Permissions::of(engine());
    pedirPermisos();
    m_esperandoPermisos = true;
    // Either permission ends the wait: once the camera is granted, the change goes ahead even if
    // storage is still refused.
    while (!permissions.hasUserAuthorizedPermission(kCameraPermission) &&
           !permissions.hasUserAuthorizedPermission(kStoragePermission)) {
        co_await rt::NextFrame{};
    }
    m_esperandoPermisos = false;
    Estado = estado::cambiando;
    // The view changes one frame after the frame of the change. A press handled between
    // frames (a session script's click) belongs to the coming frame, as the pointer's
    // presses are handled in a frame's input step.
    rt::Engine& e = engine();
    // Pressed between frames at count 10, changeFrame is 11 and the loop resumes at 12; pressed
    // inside frame 10, it resumes at 11.
    const std::int64_t changeFrame = e.phase() == 0 ? e.frameCount() + 1 : e.frameCount();
    do {
        co_await rt::NextFrame{};
    } while (e.frameCount() <= changeFrame);
    // Estado already reads cambiando here, so the direction has to come from ra.
    if (ra->enabled()) {
        desactivaRA();
        co_await rt::WaitSeconds{1.0f};
        Estado = estado::tresD;
    } else {
        activaRA();
        co_await rt::WaitSeconds{2.0f};
        Estado = estado::RA;
    }
}

void botonRA::activaRA() {
    camaraAR->setEnabled(true);
    ra->setEnabled(true);
    // The model is looked up on each entry and kept in modelo3D, so that desactivaRA later
    // addresses the same object.
    rt::SceneObject* model = engine().findWithTag("modelo");
    modelo3D.reset(model);
    if (model) {
        if (auto* mode = model->getComponent<modo_3D_RA>()) {
            // Reads the flag set above, so ra must be enabled before this call.
            mode->setModoRA(ra->enabled());
        }
    }
    camara3D->setActive(false);
    camara3D2_Rotation->setActive(false);
    camaraFondo->setActive(false);
    capturaPantalla->setActive(true);
    interfazComun->setActive(false);
    for (auto& o : stuff_3D) {
        o->setActive(false);
    }
    for (auto& o : stuff_RA) {
        o->setActive(true);
    }
    // Without a tagged model the view still changes, but no usage event is sent.
    if (model) {
        rt::sendUsageEvent("augmentedReality_ficha" + productIdentifier(model->name()));
    }
}

void botonRA::desactivaRA() {
    camaraAR->setEnabled(false);
    ra->setEnabled(false);
    // Uses the model stored by activaRA; if there was none, the cameras and interface are still
    // switched back.
    if (rt::SceneObject* model = modelo3D.get()) {
        if (auto* mode = model->getComponent<modo_3D_RA>()) {
            mode->setModoRA(false);
        }
    }
    camara3D->setActive(true);
    camara3D2_Rotation->setActive(true);
    camaraFondo->setActive(true);
    capturaPantalla->setActive(false);
    interfazComun->setActive(true);
    for (auto& o : stuff_3D) {
        o->setActive(true);
    }
    for (auto& o : stuff_RA) {
        o->setActive(false);
    }
}

void botonRA::volverA3D() {
    // The routine must stop first: one paused before its switch would otherwise resume later and
    // turn the AR view on again. A stopped routine never reaches its own reset of
    // m_esperandoPermisos, so that is done here.
    stopRoutine("rutinaToggleRA");
    m_esperandoPermisos = false;
    if (ra && ra->enabled()) {
        desactivaRA();
    }
    Estado = estado::tresD;
}

void scanRA::describe(rt::ClassBuilder<scanRA>& b) {
    b.field("ra", &scanRA::ra)
        .field("camaraAR", &scanRA::camaraAR)
        .field("camara3D", &scanRA::camara3D)
        .field("camara3D2_Rotation", &scanRA::camara3D2_Rotation)
        .field("camaraFondo", &scanRA::camaraFondo)
        .field("interfazComun", &scanRA::interfazComun)
        .method("enableAR", &scanRA::enableAR);
}

// One flag drives both sides: the AR behaviour and camera follow it, the 3D cameras, backdrop and
// common interface get its opposite. Enabling and disabling the page call it with true and false.
void scanRA::enableAR(bool enable) {
    ra->setEnabled(enable);
    camaraAR->setEnabled(enable);
    camara3D->setActive(!enable);
    camara3D2_Rotation->setActive(!enable);
    camaraFondo->setActive(!enable);
    interfazComun->setActive(!enable);
}

} // namespace portiqa
