// Walks the main scene in each of the eight languages, as a user goes through it: the
// menu's three levels, the pop-up of a product without a sheet, the QEX sheet with its
// finishes, a call on the device's screen with its menu pages, the AR view, and the
// catalogue scan page. At every stop it reads every text the user can see and fails on
// one that is not the current language's text of its key, or that has no key at all; and
// on a picture of the device's screen drawn for another language.

#include "app/EngineHost.h"
#include "app/HostWithApp.h"

#include "localisation/LANG.h"
#include "localisation/Localizacion.h"
#include "localisation/mensajeLocalizado.h"
#include "localisation/uiLocalizacion.h"
#include "localisation/uiLocalizar.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/text/TextDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/layout/Toggle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Velmora::LANG;

const std::vector<LANG> kLanguages = {LANG::de_DE, LANG::en_US, LANG::es_ES, LANG::fr_FR,
                                      LANG::it_IT, LANG::pt_PT, LANG::pl_PL, LANG::ru_RU};

/// Texts the sheet builder fills from its own keys: the object's path and the key's
/// prefix, followed by the product identifier.
const std::map<std::string, std::string> kSheetTexts = {
    {"Canvas/Ficha/Nombre", "fichaTitulo"},
    {"Canvas/Ficha/Informacion", "informacion"},
    {"Canvas/Ficha/Caracteristicas", "caracteristicas"},
};

const char* const kPopUpText = "Canvas/Mensaje/Texto";

/// A text with no letter (a number, a clock, a date in figures, a symbol) needs no key.
bool hasLetters(const std::string& text) {
    for (unsigned char c : text) {
        if (std::isalpha(c) || c >= 0x80) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> textOf(const std::string& key, LANG lang) {
    const Velmora::OptionalText text = portiqa::uiLocalizacion::GetValue(key, lang);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

/// The other languages whose text for the key is exactly `shown`.
std::string languagesShowing(const std::string& key, const std::string& shown, LANG current) {
    std::string names;
    for (LANG other : kLanguages) {
        if (other != current && textOf(key, other) == shown) {
            names += (names.empty() ? "" : ", ") + Velmora::langName(other);
        }
    }
    return names;
}

class LanguageWalk : public ::testing::TestWithParam<LANG> {
protected:
    void SetUp() override {
        lang = GetParam();
        Velmora::Localizacion::idiomaActual = LANG::es_ES;
        portiqa::uiLocalizacion::discard();
    }

    /// Starts the app on a scene for a device set to Spanish and told on the command line
    /// to use the language under test.
    void start(const std::string& scene) {
        app::HostOptions options;
        options.content = VELMORA_CONTENT_DIR;
        options.scene = scene;
        options.dataDir = std::filesystem::temp_directory_path() /
                          ("portiqa-language-walk-" + scene + "-" + Velmora::langName(lang));
        std::filesystem::remove_all(options.dataDir);
        host = std::make_unique<app::HostWithApp<>>(options);
        ASSERT_TRUE(host->language("Spanish").isOk());
        ASSERT_TRUE(host->args({"-forceLanguage", Velmora::langName(lang)}).isOk());
        ASSERT_TRUE(host->start().isOk());
    }

    void TearDown() override {
        host.reset();
        portiqa::uiLocalizacion::discard();
        Velmora::Localizacion::idiomaActual = LANG::es_ES;
    }

    void wait(double seconds) {
        const double end = host->time() + seconds;
        while (host->time() < end - 1e-9) {
            ASSERT_TRUE(host->runFrame().isOk());
        }
    }

    rt::SceneObject& at(const std::string& path) {
        rt::SceneObject* object = host->resolve(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }

    /// A click on the button, refused as a person's would be when the button cannot take it.
    void press(const std::string& path, double then = 0.7) {
        std::string why;
        ASSERT_TRUE(rt::ui::click(at(path), &why)) << path << ": " << why;
        wait(then);
    }

    /// The identifier of the shown product, or "" without a model.
    std::string productIdentifier() {
        rt::SceneObject* model = host->engine().findWithTag("modelo");
        if (model == nullptr) {
            return {};
        }
        const std::string& name = model->name();
        return name.size() > 13 ? name.substr(6, name.size() - 13) : std::string();
    }

    /// The keys a pop-up message may come from: those of the content's translated messages.
    std::set<std::string> messageKeys() {
        std::set<std::string> keys;
        host->engine().forEachObject(
            [&](rt::SceneObject& object) {
                if (auto* message = object.getComponent<portiqa::mensajeLocalizado>()) {
                    keys.insert(message->clave);
                }
                return true;
            },
            false);
        return keys;
    }

    /// Every visible text of the interface and the 3D scene, checked against its key.
    /// Returns how many texts were looked at, so that a stop without texts shows.
    int checkTexts(const std::string& stop) {
        int seen = 0;
        const std::string identifier = productIdentifier();
        const std::set<std::string> messages = messageKeys();
        host->engine().forEachObject(
            [&](rt::SceneObject& object) {
                auto* display = object.getComponent<rt::TextDisplay>();
                if (display == nullptr || !display->isActiveAndEnabled() ||
                    display->effectiveOpacity() <= 0.0f) {
                    return true;
                }
                const std::string shown = display->text();
                if (!hasLetters(shown)) {
                    return true;
                }
                ++seen;
                const std::string path = object.path();
                const std::string where = stop + ": " + path + " shows \"" + shown + "\"";
                if (auto* binding = object.getComponent<portiqa::uiLocalizar>();
                    binding && !binding->clave.empty()) {
                    checkKeyed(where, binding->clave, shown);
                } else if (auto sheet = kSheetTexts.find(path); sheet != kSheetTexts.end()) {
                    EXPECT_FALSE(identifier.empty()) << where << " without a product";
                    checkKeyed(where, sheet->second + identifier, shown);
                } else if (path == kPopUpText) {
                    checkMessage(where, shown, messages);
                } else {
                    ADD_FAILURE() << where << ", a text with no key";
                }
                return true;
            },
            true);
        return seen;
    }

    void checkKeyed(const std::string& where, const std::string& key, const std::string& shown) {
        const std::optional<std::string> expected = textOf(key, lang);
        if (!expected) {
            ADD_FAILURE() << where << ": the key " << key << " has no " << Velmora::langName(lang)
                          << " text";
        } else if (shown != *expected) {
            const std::string others = languagesShowing(key, shown, lang);
            ADD_FAILURE() << where << " for the key " << key << ", not \"" << *expected << "\""
                          << (others.empty() ? "" : " (the text of " + others + ")");
        }
    }

    /// The pop-up joins the messages shown together with an empty line.
    void checkMessage(const std::string& where, const std::string& shown,
                      const std::set<std::string>& keys) {
        std::size_t begin = 0;
        while (begin <= shown.size()) {
            std::size_t end = shown.find("\n\n", begin);
            if (end == std::string::npos) {
                end = shown.size();
            }
            const std::string part = shown.substr(begin, end - begin);
            bool found = false;
            for (const std::string& key : keys) {
                found = found || textOf(key, lang) == part;
            }
            EXPECT_TRUE(found) << where << ": \"" << part << "\" is no " << Velmora::langName(lang)
                               << " text of a message's key";
            begin = end + 2;
        }
    }

    /// The device's screen pictures drawn per language (NAME_xx_XX.png) that are shown.
    std::vector<std::string> shownScreenPictures(const std::string& stop) {
        static const std::regex perLanguage(R"(_([a-z]{2}_[A-Z]{2})\.png$)");
        std::vector<std::string> pictures;
        host->engine().forEachObject(
            [&](rt::SceneObject& object) {
                auto* renderer = object.getComponent<rt::Renderer>();
                if (renderer == nullptr || !renderer->isActiveAndEnabled()) {
                    return true;
                }
                for (const auto& material : renderer->sharedMaterials()) {
                    if (!material || !material->mainTexture()) {
                        continue;
                    }
                    const std::string& picture = material->mainTexture()->path();
                    std::smatch match;
                    if (std::regex_search(picture, match, perLanguage)) {
                        pictures.push_back(picture);
                        EXPECT_EQ(match[1].str(), Velmora::langName(lang))
                            << stop << ": " << object.path() << " shows " << picture;
                    }
                }
                return true;
            },
            true);
        return pictures;
    }

    bool showsPicture(const std::string& stop, const std::string& name) {
        const std::string wanted = name + "_" + Velmora::langName(lang) + ".png";
        for (const std::string& picture : shownScreenPictures(stop)) {
            if (picture.ends_with(wanted)) {
                return true;
            }
        }
        return false;
    }

    LANG lang = LANG::es_ES;
    std::unique_ptr<app::EngineHost> host;
    rt::ScopedLogCapture quiet;
};

TEST_P(LanguageWalk, TheStartUpScreenShowsTheCurrentLanguage) {
    start("startup");
    wait(0.05);
    ASSERT_EQ(Velmora::Localizacion::idiomaActual, lang);
    EXPECT_GT(checkTexts("start-up"), 1);
}

TEST_P(LanguageWalk, EveryShownTextAndScreenPictureIsInTheCurrentLanguage) {
    // The main scene has no start-up language of its own: the language is applied, as
    // the start-up scene applies it, once the scene's texts are already on screen.
    start("main");
    wait(0.1);
    ASSERT_TRUE(host->spawn("idiomaDeSistema", std::nullopt).isOk());
    wait(0.1);
    ASSERT_EQ(Velmora::Localizacion::idiomaActual, lang);

    const std::string menu = "Canvas/Menu/Fila/";
    EXPECT_GT(checkTexts("menu level 1"), 4);

    press(menu + "Nivel1/Monitores");
    ASSERT_TRUE(at(menu + "Nivel2").activeInHierarchy());
    EXPECT_GT(checkTexts("menu level 2"), 4);

    press(menu + "Nivel2/GamaQEX");
    ASSERT_TRUE(at(menu + "Nivel3").activeInHierarchy());
    EXPECT_GT(checkTexts("menu level 3"), 4);

    press(menu + "Nivel3/TarjetaQEX");
    ASSERT_EQ(productIdentifier(), "QEX");
    const std::string toggles = "Canvas/Ficha/opciones/Toggles/toggleGroup1/";
    ASSERT_TRUE(at(toggles + "toggle1/label").activeInHierarchy());
    EXPECT_GT(checkTexts("the QEX sheet"), 8);

    // another finish, then a call on the device's screen
    at(toggles + "toggle1").getComponent<rt::Toggle>()->setIsOn(true);
    wait(0.2);
    checkTexts("the black finish");
    press("Canvas/Ficha/BotonEmularLlamada", 1.0);
    EXPECT_TRUE(showsPicture("the call", "call"));
    checkTexts("the call");
    rt::sendMessage(at("#modelo"), "OnBotonLlamadaHablar");
    wait(0.6);
    EXPECT_TRUE(showsPicture("talking", "talking"));
    rt::sendMessage(at("#modelo"), "OnBotonLlamadaColgar");
    wait(1.0);
    rt::sendMessage(at("#modelo"), "PantallaMenu");
    wait(0.1);
    EXPECT_TRUE(showsPicture("the device's menu", "menu"));
    checkTexts("the device's menu");
    rt::sendMessage(at("#modelo"), "PantallaNoMolestar");
    wait(0.1);
    EXPECT_TRUE(showsPicture("do not disturb", "do-not-disturb"));

    // the AR view and back
    press("Canvas/Ficha/BotonRA", 0.1);
    ASSERT_TRUE(host->grant("android.permission.CAMERA").isOk());
    wait(0.2);
    ASSERT_TRUE(at("Canvas/Ficha/AvisoRA").activeInHierarchy());
    checkTexts("the AR view");
    ASSERT_TRUE(host->found("BalizaRA_QEX").isOk());
    wait(2.0);
    checkTexts("the AR view on its page");
    press("Canvas/Ficha/BotonRA", 1.2);
    ASSERT_TRUE(host->lost("BalizaRA_QEX").isOk());

    // the sheet closed, back to the ranges and on to the scan page
    press("Canvas/Ficha/BotonCerrarFicha", 1.0);
    checkTexts("the sheet closed");
    press(menu + "Nivel3/BotonAtras");
    press(menu + "Nivel2/BotonEscanear");
    ASSERT_TRUE(at("Canvas/ScanRA").activeInHierarchy());
    EXPECT_GT(checkTexts("the scan page"), 1);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, LanguageWalk, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LANG>& param) {
                             return Velmora::langName(param.param);
                         });

} // namespace
