/*
 * Moves a model between the 3D stage and its image target. setModoRA stores the mode, applies it
 * through applyAR or apply3D, and on entering AR starts a routine that listens for the found event
 * from the next frame on. The first found event hides the focus hint and ends the subscription, so
 * each entry into AR listens afresh. Leaving AR or destroying the component also removes the
 * listener.
 */
#include "viewing/modo_3D_RA.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/routine/NextFrame.h"
#include "platform/tracking/ImageTarget.h"
#include "shell/ProductIdentifier.h"
#include "shell/application.h"

namespace portiqa {

void modo_3D_RA::describe(rt::ClassBuilder<modo_3D_RA>& b) {
    b.field("ocultadoresRA", &modo_3D_RA::ocultadoresRA)
        .field("balizaImagen", &modo_3D_RA::balizaImagen)
        .field("posModelZero", &modo_3D_RA::posModelZero)
        .field("scriptTrackable", &modo_3D_RA::scriptTrackable)
        .property("modoRA", &modo_3D_RA::modoRA)
        .property("subscribed", &modo_3D_RA::subscribed)
        .method("setModoRA", &modo_3D_RA::setModoRA)
        .routine("rutinaSuscribeEncontrado", &modo_3D_RA::rutinaSuscribeEncontrado);
}

namespace {
// Does nothing while there is no application instance, so a model can run without the app's shell.
void showFocus(bool on) {
    if (application::instance) {
        application::instance->MostrarFocusAR(on);
    }
}
} // namespace

// Applies the stored mode again, so that parent, renderers and collider match _modoRA after each
// enabling.
void modo_3D_RA::onEnable() {
    applyMode();
}

void modo_3D_RA::onStart() {
    setOcultadores(false);
    if (auto* audio = getComponent<rt::AudioSource>()) {
        audio->setSpatialBlend(0.0f);
    }
    // Has an effect just when AR was entered before the first run; otherwise the mode is already
    // false and the call returns early.
    setModoRA(false);
    const std::string name = "BalizaRA_" + productIdentifier(object().name());
    if (rt::SceneObject* target = engine().find(name)) {
        balizaImagen.reset(target);
    } else {
        // balizaImagen keeps whatever content assigned to it when the search fails.
        rt::Log::error("Failed lo FIND " + name);
    }
    if (!scriptTrackable) {
        scriptTrackable.reset(engine().findObjectOfType<rt::ImageTarget>());
    }
}

void modo_3D_RA::setModoRA(bool value) {
    if (value == _modoRA) {
        return;
    }
    _modoRA = value;
    applyMode();
    // Cancels a subscription still waiting for its frame. Without this, entering and leaving AR
    // within one frame would leave a listener active in the 3D view.
    if (rutina.valid()) {
        stopRoutine(rutina);
        rutina = {};
    }
    if (value) {
        rutina = startRoutine("rutinaSuscribeEncontrado");
    } else {
        unsubscribe();
    }
}

rt::Routine modo_3D_RA::rutinaSuscribeEncontrado() {
    co_await rt::NextFrame{};
    subscribe();
}

void modo_3D_RA::subscribe() {
    rt::ImageTarget* target = scriptTrackable.get();
    // A listener id of 0 means not subscribed; the check keeps a second call from adding a handler
    // whose predecessor's id would be lost.
    if (!target || m_listener != 0) {
        return;
    }
    // scriptTrackable is public and may be reassigned, so the source actually subscribed to is
    // remembered for the removal.
    m_subscribedTo.reset(target);
    m_listener = target->onFound.addListener([this](const rt::Value&) { onFound(); });
}

void modo_3D_RA::unsubscribe() {
    if (m_listener == 0) {
        return;
    }
    if (rt::ImageTarget* target = m_subscribedTo.get()) {
        target->onFound.removeListener(m_listener);
    }
    m_listener = 0;
    m_subscribedTo.reset();
}

void modo_3D_RA::onFound() {
    showFocus(false);
    unsubscribe();
}

void modo_3D_RA::applyMode() {
    if (_modoRA) {
        applyAR();
    } else {
        apply3D();
    }
}

void modo_3D_RA::applyAR() {
    // The tracker shows a target's children when it finds the page; a page that is
    // tracked already raises no new found, so the model would stay hidden until the page
    // was lost and found again. Show it as the tracker would, and the page needs no focus.
    const rt::SceneObject* target = balizaImagen.get();
    const auto* tracking = target ? target->getComponent<rt::ImageTarget>() : nullptr;
    const bool tracked = tracking && tracking->tracked();
    showFocus(!tracked);
    setRenderers(tracked);
    setOcultadores(true);
    setCollider(false);
    object().setParent(balizaImagen.get(), false);
    // Cleared after the parent is set, so these values are relative to the target and put the
    // model at its origin, unrotated.
    object().transform().localPosition = glm::vec3(0.0f);
    object().transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void modo_3D_RA::apply3D() {
    showFocus(false);
    setOcultadores(false);
    object().setParent(nullptr, false);
    setRenderers(true);
    setCollider(true);
}

void modo_3D_RA::setRenderers(bool enabled) {
    for (rt::Renderer* r : object().getComponentsInChildren<rt::Renderer>(true)) {
        r->setEnabled(enabled);
    }
}

void modo_3D_RA::setOcultadores(bool active) {
    for (const auto& o : ocultadoresRA) {
        if (o) {
            o->setActive(active);
        }
    }
}

void modo_3D_RA::setCollider(bool enabled) {
    if (auto* c = getComponent<rt::Collider>()) {
        c->setEnabled(enabled);
    }
}

void modo_3D_RA::onLateUpdate() {
    // In the 3D view the world position is rewritten every frame, so other moves of the root do
    // not last; in AR the target places the model.
    if (!_modoRA) {
        object().transform().setPosition(posModelZero);
    }
}

void modo_3D_RA::onDestroy() {
    unsubscribe();
}

} // namespace portiqa
