#pragma once
// A BRIM phone handset built in code: the housing with its two material slots, the answer,
// door and extra buttons, the audio source and clips of known lengths, in an engine run at
// a fixed dt (DeviceRig records the frames and sounds). The handset has no pages.

#include "DeviceRig.h"

#include "emulators/brimPhone.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace brimphonetest {

class BrimPhoneRig : public devicetest::DeviceRig {
public:
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0;

    explicit BrimPhoneRig(double dt) : DeviceRig("modeloBRIMPHONE(Clone)", dt) {
        housing = engine.createObject("Carcasa", model);
        housingRenderer = housing->addComponent<rt::MeshRenderer>();
        body = std::make_shared<rt::Material>("CarcasaBlanca");
        housingRenderer->setSharedMaterials({body, std::make_shared<rt::Material>("CaraSimple")});
        buttons = engine.createObject("Botones", model);
        answer = engine.createObject("BotonContestar", buttons);
        door = engine.createObject("BotonAbrir", buttons);
        extraGroup = engine.createObject("BotonesExtra", buttons);
        phone = model->addComponent<portiqa::brimPhone>();
        for (int i = 1; i <= 4; ++i) {
            extras.push_back(engine.createObject("BotonExtra" + std::to_string(i), extraGroup));
            phone->botonesExtra.emplace_back(extras.back());
        }
        phone->carcasa = housingRenderer;
        phone->matSimple = std::make_shared<rt::Material>("caraSimple");
        phone->matSimpleExtra = std::make_shared<rt::Material>("caraExtra");
        phone->timbre = rt::AudioClip::silence("timbre", kBell);
        phone->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        phone->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);
    }

    /// The face in the housing's second slot.
    std::shared_ptr<rt::Material> face() const { return housingRenderer->sharedMaterials().at(1); }
    bool extrasShown() const {
        for (rt::SceneObject* e : extras) {
            if (!e->activeSelf()) {
                return false;
            }
        }
        return true;
    }
    bool extrasHidden() const {
        for (rt::SceneObject* e : extras) {
            if (e->activeSelf()) {
                return false;
            }
        }
        return true;
    }

    rt::SceneObject *housing, *buttons, *answer, *door, *extraGroup;
    rt::MeshRenderer* housingRenderer;
    std::shared_ptr<rt::Material> body;
    std::vector<rt::SceneObject*> extras;
    portiqa::brimPhone* phone;
};

} // namespace brimphonetest
