#pragma once
/// The push-button door panel: one call button per home. A press plays the button's press
/// animation, lights the camera light, rings, plays the visitor's request to open the door
/// and the door-opened confirmation, then puts the light out. A new press restarts the
/// whole sequence from the newly pressed button. Every sound plays as a one-shot through
/// the audio source of its object.

#include "platform/core/Component.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace portiqa {

class placaBotones : public rt::Component {
public:
    static constexpr const char* kClassName = "placaBotones";
    static void describe(rt::ClassBuilder<placaBotones>& b);

    std::shared_ptr<rt::AudioClip> timbre;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    rt::Handle<rt::SceneObject> luzCamara;

    /// A call button was pressed; `go` is the button's own object, whose legacy animation's
    /// default clip is its press movement.
    void OnBotonLlamar(rt::SceneObject* go);
    /// Light off, routines stopped, silence.
    void onOcultar();

protected:
    void onStart() override;

private:
    rt::Routine rutinaLlamar(rt::SceneObject* go);

    rt::AudioSource& audio() const;
    void setLuz(bool on);
};

} // namespace portiqa
