#pragma once
/// The BRIM phone indoor handset: no screen, a bell, an answer button and a door button,
/// and in its extended version a row of extra buttons. It emulates an incoming call by
/// sound alone through the one audio source of its object, and switches the housing
/// between the simple and the extended version.

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
class Material;
class MeshRenderer;
} // namespace rt

namespace portiqa {

class brimPhone : public rt::Component {
public:
    static constexpr const char* kClassName = "brimPhone";
    static void describe(rt::ClassBuilder<brimPhone>& b);

    std::shared_ptr<rt::AudioClip> puedesAbrirmeLaPuerta;
    std::shared_ptr<rt::AudioClip> puertaAbierta;
    std::shared_ptr<rt::AudioClip> timbre;
    std::vector<rt::Handle<rt::SceneObject>> botonesExtra;
    /// Optional; its material slot 1 carries the version's face.
    rt::Handle<rt::MeshRenderer> carcasa;
    std::shared_ptr<rt::Material> matSimple;
    std::shared_ptr<rt::Material> matSimpleExtra;
    bool llamadaNoContestada = true;
    bool llamadaNoAbierta = true;

    void emularLlamada();
    void onOcultar();
    void onBotonContestar();
    void onBotonAbrir();
    void mostrarCarcasaSimple();
    void mostrarCarcasaExtra();
    /// Nothing to refresh: the handset has no screen.
    void Actualiza() {}

protected:
    void onStart() override;

private:
    rt::Routine rutinaLlamada();
    rt::AudioSource& audio() const;
    void showVersion(bool extra, const std::shared_ptr<rt::Material>& face);
};

} // namespace portiqa
