/*
 * Polls the watched audio source once a frame and shows at most one caption object, the one paired
 * with the clip being heard. Clips are matched by name, so the voices must be localised at start
 * before any comparison is made.
 */
#include "emulators/avisoSonido.h"

#include "emulators/VoiceClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace portiqa {

void avisoSonido::describe(rt::ClassBuilder<avisoSonido>& b) {
    b.field("fuente", &avisoSonido::fuente)
        .field("sonidos", &avisoSonido::sonidos)
        .field("avisosSonidos", &avisoSonido::avisosSonidos)
        .field("voces", &avisoSonido::voces)
        .field("avisosVoces", &avisoSonido::avisosVoces)
        .method("Actualiza", &avisoSonido::Actualiza);
}

void avisoSonido::onStart() {
    rt::ResourceStore* store = engine().resources();
    for (auto& clip : voces) {
        clip = localiseClip(clip, store);
    }
    if (sonidos.size() != avisosSonidos.size() || voces.size() != avisosVoces.size()) {
        rt::Log::error("avisoSonido on '" + object().path() +
                       "': every clip needs one caption; the unmatched ones are left out");
    }
    m_started = true;
    Actualiza();
}

void avisoSonido::onLateUpdate() {
    // Until onStart has run, the voices still carry their assigned names and could miss the
    // localised clips being played.
    if (m_started) {
        Actualiza();
    }
}

void avisoSonido::Actualiza() {
    // Without an object or an audio source nothing counts as sounding, so all captions end up
    // hidden.
    rt::AudioSource* source = fuente ? fuente->getComponent<rt::AudioSource>() : nullptr;
    auto sounding = [source](const std::shared_ptr<rt::AudioClip>& clip) {
        return source && clip && source->isSounding(clip->name());
    };
    rt::SceneObject* shown = nullptr;
    // No early exit: a later match replaces an earlier one, and the voices come second to win over
    // the sounds.
    for (std::size_t i = 0; i < sonidos.size() && i < avisosSonidos.size(); ++i) {
        if (sounding(sonidos[i])) {
            shown = avisosSonidos[i].get();
        }
    }
    for (std::size_t i = 0; i < voces.size() && i < avisosVoces.size(); ++i) {
        if (sounding(voces[i])) {
            shown = avisosVoces[i].get();
        }
    }
    for (const auto* list : {&avisosSonidos, &avisosVoces}) {
        for (const auto& aviso : *list) {
            // Comparing objects lets several clips share one caption, and setActive is called only
            // on a change.
            if (aviso && aviso->activeSelf() != (aviso.get() == shown)) {
                aviso->setActive(aviso.get() == shown);
            }
        }
    }
}

} // namespace portiqa
