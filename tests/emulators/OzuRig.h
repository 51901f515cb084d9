#pragma once
// An OZU monitor built in code: its four pages, four menu highlights, the pilot and Wi-Fi
// lamps, the four menu pictures and two logos, clips of known lengths, and the application
// controller whose screenshot logo the monitor sets, in an engine run at a fixed dt
// (DeviceRig records the frames and sounds; this rig adds the lamps, the menu picture and
// the logo per frame).

#include "DeviceRig.h"

#include "emulators/ozu.h"
#include "shell/application.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace ozutest {

struct Looks {
    bool pilot = false;
    bool wifiLamp = false;
    std::string menuPicture; // the menu page material's texture
    std::string logo;        // the application's screenshot logo
    int highlighted = -1;    // the lit menu highlight, -1 for none or several
};

class OzuRig : public devicetest::DeviceRig {
public:
    // The voice and its 0.5 s margin make 3 s, a whole number of frames at 1/60 and 1/64.
    static constexpr double kBell = 2.0, kVoice = 2.5, kDoor = 1.0;
    static constexpr int kEntries = 4;

    explicit OzuRig(double dt, int entries = kEntries) : DeviceRig("modeloOZU(Clone)", dt) {
        // Created inactive so that the page fields are set before the creation call that
        // lists the pages.
        model->setActive(false);
        off = engine.createObject("pantallaOff", model);
        camera = engine.createObject("pantallaCamara", model);
        call = engine.createObject("pantallaLlamada", model);
        menu = engine.createObject("pantallaMenu", model);
        menuRenderer = menu->addComponent<rt::MeshRenderer>();
        menuRenderer->setSharedMaterial(std::make_shared<rt::Material>("menu"));
        for (int i = 0; i < entries; ++i) {
            highlights.push_back(engine.createObject("seleccion" + std::to_string(i), menu));
        }
        pilot = engine.createObject("pilotoON", model);
        wifiLamp = engine.createObject("led_wifi", model);
        oz = model->addComponent<portiqa::ozu>();
        oz->logoWifi = texture("logoWifi");
        oz->logoNoWifi = texture("logoNoWifi");
        oz->led_wifi = wifiLamp;
        oz->menuCampanaOn = texture("menuCampanaOn");
        oz->menuCampanaOff = texture("menuCampanaOff");
        oz->menuCampanaOnWIFI = texture("menuCampanaOnWIFI");
        oz->menuCampanaOffWIFI = texture("menuCampanaOffWIFI");
        oz->pantallaOff = off;
        oz->pantallaCamara = camera;
        oz->pantallaLlamada = call;
        oz->pantallaMenu = menu;
        for (rt::SceneObject* h : highlights) {
            oz->pantallaMenuItemsSeleccion.emplace_back(h);
        }
        oz->pilotoON = pilot;
        oz->timbre = rt::AudioClip::silence("timbre", kBell);
        oz->puedesAbrirmeLaPuerta = rt::AudioClip::silence("puedesAbrirmeLaPuertaEN", kVoice);
        oz->puertaAbierta = rt::AudioClip::silence("puertaAbiertaEN", kDoor);

        rt::SceneObject* app = engine.createObject("App");
        app->setActive(false); // its cameras are not part of this world
        controller = app->addComponent<portiqa::application>();
        logoImage = engine.createObject("SnapshotLogo")->addComponent<rt::Image>();
        controller->snapshotLogo.reset(logoImage);
        portiqa::application::instance.reset(controller);

        model->setActive(true);
        // The switched-off page lies under the others and is never changed: an empty page
        // name in the record is the screen switched off.
        pages = {camera, call, menu};
        start();
    }
    ~OzuRig() override { portiqa::application::instance.reset(nullptr); }

    /// Runs one frame and records, besides the pages and sounds, the lamps, the menu
    /// picture and the screenshot logo.
    void stepLooks() {
        step();
        looks.push_back(now());
    }
    void runLooksTo(std::int64_t frame) {
        while (engine.frameCount() < frame) {
            stepLooks();
        }
    }
    Looks now() const {
        Looks l;
        l.pilot = pilot->activeSelf();
        l.wifiLamp = wifiLamp->activeSelf();
        auto m = menuRenderer->sharedMaterial();
        l.menuPicture = m && m->mainTexture() ? m->mainTexture()->name() : "";
        l.logo = logoImage->sprite() ? logoImage->sprite()->name() : "";
        for (std::size_t i = 0; i < highlights.size(); ++i) {
            if (highlights[i]->activeSelf()) {
                l.highlighted = l.highlighted == -1 ? static_cast<int>(i) : -2;
            }
        }
        return l;
    }
    /// The looks recorded for an engine frame.
    const Looks& looksAt(std::int64_t frame) const {
        return looks.at(static_cast<std::size_t>(frame - firstLooksFrame()));
    }

    static std::shared_ptr<rt::Texture> texture(const std::string& name) {
        return std::make_shared<rt::Texture>(name, name, 1, 1, std::vector<std::uint8_t>(4, 255));
    }

    rt::SceneObject *off, *camera, *call, *menu, *pilot, *wifiLamp;
    std::vector<rt::SceneObject*> highlights;
    rt::MeshRenderer* menuRenderer;
    portiqa::ozu* oz;
    portiqa::application* controller;
    rt::Image* logoImage;
    std::vector<Looks> looks;

private:
    std::int64_t firstLooksFrame() const {
        return engine.frameCount() - static_cast<std::int64_t>(looks.size()) + 1;
    }
};

} // namespace ozutest
