#include "emulators/QEX.h"

#include "analytics/UsageEvent.h"
#include "emulators/VoiceClips.h"
#include "platform/EndOfFrame.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/WaitSeconds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"

namespace portiqa {

void QEX::describe(rt::ClassBuilder<QEX>& b) {
    b.field("matPantallaLlamada", &QEX::matPantallaLlamada)
        .field("matPantallaLlamadaHablando", &QEX::matPantallaLlamadaHablando)
        .field("botonLlamadaHablar", &QEX::botonLlamadaHablar)
        .field("botonLlamadaColgar", &QEX::botonLlamadaColgar)
        .field("pantallaOff", &QEX::pantallaOff)
        .field("pantallaMenuPrincipal", &QEX::pantallaMenuPrincipal)
        .field("pantallaMenuNoMolestar", &QEX::pantallaMenuNoMolestar)
        .field("pantallaLlamada", &QEX::pantallaLlamada)
        .field("LED_noMolestar", &QEX::LED_noMolestar)
        .field("puedesAbrirmeLaPuerta", &QEX::puedesAbrirmeLaPuerta)
        .field("puertaAbierta", &QEX::puertaAbierta)
        .field("timbre", &QEX::timbre)
        .field("llamadaNoContestada", &QEX::llamadaNoContestada)
        .field("llamadaNoAbierta", &QEX::llamadaNoAbierta)
        .field("bRutinaLlamada", &QEX::bRutinaLlamada)
        .property("noMolestar", &QEX::noMolestar)
        .method("emularLlamada", &QEX::emularLlamada)
        .method("OnBotonLlamadaHablar", &QEX::OnBotonLlamadaHablar)
        .method("OnBotonLlamadaColgar", &QEX::OnBotonLlamadaColgar)
        .method("OnBotonLlamadaAbrir", &QEX::OnBotonLlamadaAbrir)
        .method("OnBotonLlamadaApagar", &QEX::OnBotonLlamadaApagar)
        .method("PantallaMenu", &QEX::PantallaMenu)
        .method("PantallaNoMolestar", &QEX::PantallaNoMolestar)
        .method("apagarPantalla", &QEX::apagarPantalla)
        .method("encenderPantallaLlamada", &QEX::encenderPantallaLlamada)
        .method("onOcultar", &QEX::onOcultar)
        .routine("rutinaLlamada", &QEX::rutinaLlamada)
        .routine("autoApagado", &QEX::autoApagado)
        .routine("rutinaBotonHablar", &QEX::rutinaBotonHablar)
        .routine("rutinaBotonColgar", &QEX::rutinaBotonColgar)
        .routine("rutinaBotonAbrir", &QEX::rutinaBotonAbrir)
        .routine("rutinaBotonApagar", &QEX::rutinaBotonApagar);
}

bool QEX::noMolestar() const {
    return LED_noMolestar && LED_noMolestar->activeSelf();
}

void QEX::setNoMolestar(bool on) {
    if (LED_noMolestar) {
        LED_noMolestar->setActive(on);
    }
}

rt::AudioSource& QEX::audio() const {
    rt::AudioSource* a = getComponent<rt::AudioSource>();
    if (!a) {
        throw rt::MissingReferenceError("the QEX on '" + object().path() + "' has no audio source");
    }
    return *a;
}

void QEX::onStart() {
    setNoMolestar(false);
    apagarPantalla();
    rt::ResourceStore* store = engine().resources();
    puedesAbrirmeLaPuerta = localiseClip(puedesAbrirmeLaPuerta, store);
    puertaAbierta = localiseClip(puertaAbierta, store);
}

void QEX::showPage(rt::SceneObject* page) {
    // Every page is set, so exactly one is on afterwards.
    for (rt::SceneObject* p : {pantallaOff.get(), pantallaMenuPrincipal.get(),
                               pantallaMenuNoMolestar.get(), pantallaLlamada.get()}) {
        if (p) {
            p->setActive(p == page);
        }
    }
}

void QEX::apagarPantalla() {
    stopRoutine("autoApagado");
    showPage(&*pantallaOff);
}

void QEX::PantallaMenu() {
    showPage(&*pantallaMenuPrincipal);
    startRoutine("autoApagado");
}

void QEX::PantallaNoMolestar() {
    stopRoutine("autoApagado");
    showPage(&*pantallaMenuNoMolestar);
}

void QEX::encenderPantallaLlamada() {
    stopRoutine("autoApagado");
    showPage(&*pantallaLlamada);
    setCallMaterial(matPantallaLlamada);
    botonLlamadaHablar->setActive(true);
    botonLlamadaColgar->setActive(true);
}

void QEX::setCallMaterial(const std::shared_ptr<rt::Material>& material) {
    if (auto* r = pantallaLlamada->getComponent<rt::MeshRenderer>()) {
        r->setMaterial(material);
    } else {
        rt::Log::error("The call page '" + pantallaLlamada->path() +
                       "' of the QEX has no renderer");
    }
}

rt::Routine QEX::autoApagado() {
    co_await rt::WaitSeconds{6.0f};
    apagarPantalla();
}

void QEX::emularLlamada() {
    sendUsageEvent("emulateCallIVRA");
    stopRoutine("rutinaLlamada");
    bRutinaLlamada = false;
    startRoutine("rutinaLlamada");
}

rt::Routine QEX::rutinaLlamada() {
    bRutinaLlamada = true;
    float tAcum = 0.0f;
    llamadaNoContestada = true;
    llamadaNoAbierta = true;
    encenderPantallaLlamada();

    // Ringing until answered, opened or 8 seconds have passed. The limit is tested after
    // the wait, before the answer is looked at again.
    bool answered = false;
    for (;;) {
        if (!llamadaNoContestada) {
            answered = true;
            break;
        }
        if (!llamadaNoAbierta) {
            break;
        }
        rt::AudioSource& a = audio();
        if (!a.isPlaying() && !noMolestar()) {
            a.setClip(timbre);
            a.play();
        }
        co_await rt::EndOfFrame{};
        tAcum += static_cast<float>(engine().deltaTime());
        if (tAcum > 8.0f) {
            apagarPantalla();
            bRutinaLlamada = false;
            audio().stop();
            co_return;
        }
    }

    if (answered) {
        rt::AudioSource& a = audio();
        a.setClip(puedesAbrirmeLaPuerta);
        a.play();
        co_await rt::WaitSeconds{(puedesAbrirmeLaPuerta ? puedesAbrirmeLaPuerta->length() : 0.0f) +
                                 0.5f};
    }

    // Waiting for the door; the ringing time counts towards the 15 seconds.
    while (llamadaNoAbierta) {
        co_await rt::EndOfFrame{};
        tAcum += static_cast<float>(engine().deltaTime());
        if (tAcum > 15.0f) {
            apagarPantalla();
            bRutinaLlamada = false;
            audio().stop();
            co_return;
        }
    }

    audio().playOneShot(puertaAbierta);
    co_await rt::WaitSeconds{3.0f};
    co_await rt::WaitSeconds{5.0f};
    apagarPantalla();
    bRutinaLlamada = false;
}

void QEX::OnBotonLlamadaHablar() {
    botonLlamadaHablar->setActive(false);
    stopRoutine("rutinaBotonHablar");
    stopRoutine("rutinaBotonColgar");
    startRoutine("rutinaBotonHablar");
}

void QEX::OnBotonLlamadaColgar() {
    botonLlamadaColgar->setActive(false);
    stopRoutine("rutinaBotonHablar");
    stopRoutine("rutinaBotonColgar");
    startRoutine("rutinaBotonColgar");
}

void QEX::OnBotonLlamadaAbrir() {
    stopRoutine("rutinaBotonAbrir");
    startRoutine("rutinaBotonAbrir");
}

void QEX::OnBotonLlamadaApagar() {
    stopRoutine("rutinaBotonApagar");
    startRoutine("rutinaBotonApagar");
}

rt::Routine QEX::rutinaBotonHablar() {
    setCallMaterial(matPantallaLlamadaHablando);
    co_await rt::WaitSeconds{0.3f};
    llamadaNoContestada = false;
    botonLlamadaColgar->setActive(true);
}

rt::Routine QEX::rutinaBotonColgar() {
    audio().stop();
    co_await rt::WaitSeconds{0.3f};
    botonLlamadaHablar->setActive(true);
}

rt::Routine QEX::rutinaBotonAbrir() {
    co_await rt::WaitSeconds{0.3f};
    llamadaNoAbierta = false;
}

rt::Routine QEX::rutinaBotonApagar() {
    if (bRutinaLlamada) {
        stopRoutine("rutinaLlamada");
        bRutinaLlamada = false;
    }
    audio().stop();
    co_await rt::WaitSeconds{0.3f};
    co_await rt::WaitSeconds{0.1f};
    apagarPantalla();
}

void QEX::onOcultar() {
    stopAllRoutines();
    apagarPantalla();
    audio().stop();
}

} // namespace portiqa
