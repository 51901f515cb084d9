#pragma once
/// Captions of what a device plays, for a model that has no screen to show it: each caption
/// object is shown while its clip sounds on the watched audio source, and hidden otherwise.
/// It only reads the source, so what it shows is exactly what is heard.

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace rt {
class AudioClip;
} // namespace rt

namespace portiqa {

class avisoSonido : public rt::Component {
public:
    static constexpr const char* kClassName = "avisoSonido";
    static void describe(rt::ClassBuilder<avisoSonido>& b);

    /// The object whose audio source is watched.
    rt::Handle<rt::SceneObject> fuente;
    /// Sounds that are not localised (a bell) and their captions, index by index.
    std::vector<std::shared_ptr<rt::AudioClip>> sonidos;
    std::vector<rt::Handle<rt::SceneObject>> avisosSonidos;
    /// Voice clips, localised at start as the emulators localise theirs, and their captions.
    std::vector<std::shared_ptr<rt::AudioClip>> voces;
    std::vector<rt::Handle<rt::SceneObject>> avisosVoces;

    /// Shows the caption of the clip that sounds; when several sound at once, the last of
    /// the voices, else the last of the sounds, is shown (a voice over the bell wins).
    void Actualiza();

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    bool m_started = false;
};

} // namespace portiqa
