#pragma once
// An IXO door panel built in code: its four pages, the number field, the two camera looks,
// the audio source and clips of known lengths, in an engine run at a fixed dt (DeviceRig
// records the frames and sounds).

#include "DeviceRig.h"

#include "emulators/botoneraPlacaIXO.h"

#include "platform/audio/AudioClip.h"
#include "platform/text/TextLabel3D.h"

#include <cmath>
#include <string>

namespace ixotest {

using devicetest::Frame;
using State = portiqa::botoneraPlacaIXO::Estados;

class IxoRig : public devicetest::DeviceRig {
public:
    static constexpr double kClick = 0.1, kBell = 2.0, kVoice = 2.5, kDoor = 1.0;

    explicit IxoRig(double dt) : DeviceRig("modeloIXO(Clone)", dt) {
        off = engine.createObject("PantallaOff", model);
        dialling = engine.createObject("PantallaMarcar", model);
        calling = engine.createObject("PantallaLlamando", model);
        doorOpen = engine.createObject("PantallaPuertaAbierta", model);
        field = engine.createObject("Numero", dialling)->addComponent<rt::TextLabel3D>();
        field->setText("    ");
        cameraOff = engine.createObject("camaraApagada", model);
        cameraOn = engine.createObject("camaraEncendida", model);
        ixo = model->addComponent<portiqa::botoneraPlacaIXO>();
        ixo->sonidoTecla = rt::AudioClip::silence("sonidoTecla", kClick);
        ixo->timbre = rt::AudioClip::silence("timbre", kBell);
        ixo->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        ixo->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
        ixo->pantalla_Off = off;
        ixo->pantalla_marcar = dialling;
        ixo->pantalla_llamando = calling;
        ixo->pantalla_puertaAbierta = doorOpen;
        ixo->inputNumeroMarcado = field;
        ixo->camaraApagada = cameraOff;
        ixo->camaraEncendida = cameraOn;
        // The fields are set after the component's activation: show the idle look as the
        // authored template does from its first activation.
        ixo->Set_Estado_Idle();
        pages = {off, dialling, calling, doorOpen};
        start();
    }

    /// A key press as the model's buttons send it: "7", "del", or a method name.
    void press(const std::string& key) {
        if (key == "marcar") {
            send("OnBotonMarcar");
        } else if (key == "agenda") {
            send("OnBotonAgenda");
        } else if (key == "llamar") {
            send("OnBotonLlamar");
        } else {
            rt::sendMessage(*model, "OnBoton", rt::Value(key));
        }
    }

    /// Frames a wait of `seconds` begun in the frame after which it was started takes to
    /// resume, at this rig's dt.
    std::int64_t framesFor(double seconds) const {
        return static_cast<std::int64_t>(std::ceil(seconds / dt() - 1e-6));
    }

    /// The camera's look: true when lit, and only the lit ring shown.
    bool cameraLit() const { return cameraOn->activeSelf() && !cameraOff->activeSelf(); }
    bool cameraDark() const { return !cameraOn->activeSelf() && cameraOff->activeSelf(); }

    rt::SceneObject *off, *dialling, *calling, *doorOpen, *cameraOff, *cameraOn;
    rt::TextLabel3D* field;
    portiqa::botoneraPlacaIXO* ixo;
};

} // namespace ixotest
