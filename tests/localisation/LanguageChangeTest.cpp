// Texts and pictures that follow the language while they are on screen: a change of the
// current language, or a new key, shows at once, without waiting for the next activation.

#include "ServiceFixture.h"

#include "localisation/mensajeLocalizado.h"
#include "localisation/uiIdiomaDeSistema.h"
#include "localisation/uiLocalizar.h"
#include "localisation/uiLocalizarTextura.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/text/UIText.h"

namespace {

using portiqa::uiLocalizacion;
using portiqa::uiLocalizar;
using Velmora::LANG;
using Velmora::Localizacion;

// Starts an engine on the sample table with Spanish as the current language. The tests put labels
// on the screen, switch with CambiarIdioma and read back what each label shows.
class LanguageChange : public loctest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        setResource(mainFileBytes(sampleTable()));
        engine = startEngine();
        // Assigned last, so that each test begins in Spanish whatever language was current before.
        // No label exists yet, so nothing on screen has to be refreshed.
        Localizacion::idiomaActual = LANG::es_ES;
    }

    rt::SceneObject* label(const std::string& key, bool active = true) {
        rt::SceneObject* o = engine->createObject("Label");
        // The object stays inactive until its text and key are set, because activation is what
        // makes the binding look up its key. With active set to false the label therefore still
        // shows "authored".
        o->setActive(false);
        o->addComponent<rt::UIText>()->setText("authored");
        o->addComponent<uiLocalizar>()->clave = key;
        o->setActive(active);
        return o;
    }

    static std::string textOf(rt::SceneObject* o) { return o->getComponent<rt::UIText>()->text(); }

    std::unique_ptr<rt::Engine> engine;
};

TEST_F(LanguageChange, ShowsEveryActiveBindingInTheNewLanguageAtOnce) {
    rt::SceneObject* first = label("saludo");
    rt::SceneObject* second = label("saludo");
    rt::SceneObject* hidden = label("saludo", false);
    ASSERT_EQ(textOf(first), "Hola");

    // The call does two things, both checked here: it stores the new current language and has the
    // bindings of active objects look up their keys again.
    uiLocalizacion::CambiarIdioma(LANG::en_US);
    EXPECT_EQ(Localizacion::idiomaActual, LANG::en_US);
    EXPECT_EQ(textOf(first), "Hello");
    EXPECT_EQ(textOf(second), "Hello");
    EXPECT_EQ(textOf(hidden), "authored") << "an inactive object changes at its activation";
    hidden->setActive(true);
    EXPECT_EQ(textOf(hidden), "Hello");

    // The third label has been activated by now, so this change has to reach it as well as the
    // first two.
    uiLocalizacion::CambiarIdioma(LANG::es_ES);
    EXPECT_EQ(textOf(first), "Hola");
    EXPECT_EQ(textOf(hidden), "Hola");
}

TEST_F(LanguageChange, ADeactivatedOrDestroyedBindingIsLeftOut) {
    rt::SceneObject* away = label("saludo");
    rt::SceneObject* gone = label("saludo");
    away->setActive(false);
    // A destroyed binding must also leave the registry, or the next language change would call a
    // component that no longer exists.
    engine->destroyImmediate(gone);

    uiLocalizacion::CambiarIdioma(LANG::en_US);
    EXPECT_EQ(textOf(away), "Hola") << "changed only when shown again";
    // Both labels were registered while active, so an empty registry shows that deactivating and
    // destroying each remove the entry.
    EXPECT_TRUE(uiLocalizacion::bindings().registered().empty());
    away->setActive(true);
    EXPECT_EQ(textOf(away), "Hello");
}

TEST_F(LanguageChange, AKeyWithoutTextInTheNewLanguageKeepsWhatIsShown) {
    rt::SceneObject* o = label("despedida");
    ASSERT_EQ(textOf(o), "Adiós");
    // The capture starts after the label has found its Spanish text, so the single warning counted
    // below comes from the German lookup alone.
    rt::ScopedLogCapture log;
    uiLocalizacion::CambiarIdioma(LANG::de_DE);
    EXPECT_EQ(textOf(o), "Adiós");
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "Clave NO encontrada -> despedida"), 1u);
}

TEST_F(LanguageChange, SettingAKeyShowsItsTextAtOnceOnAnActiveObjectOnly) {
    rt::SceneObject* shown = label("");
    rt::SceneObject* hidden = label("", false);
    // The same call acts differently on the two labels: the active one looks the key up at once,
    // the inactive one only keeps it until its activation.
    shown->getComponent<uiLocalizar>()->SetClave("saludo");
    hidden->getComponent<uiLocalizar>()->SetClave("saludo");
    EXPECT_EQ(textOf(shown), "Hola");
    EXPECT_EQ(textOf(hidden), "authored");
    hidden->setActive(true);
    EXPECT_EQ(textOf(hidden), "Hola");

    uiLocalizacion::CambiarIdioma(LANG::en_US);
    EXPECT_EQ(textOf(shown), "Hello") << "a key set later follows the language too";
}

TEST_F(LanguageChange, TheStartUpLanguageReachesTextsAlreadyOnScreen) {
    rt::SceneObject* o = label("saludo");
    ASSERT_EQ(textOf(o), "Hola");
    rt::ScopedLogCapture quiet;
    // The system language given is Spanish, which would leave "Hola" in place, so "Hello" proves
    // that the command line argument wins. Its value "EN_us" also shows that letter case does not
    // matter there.
    portiqa::uiIdiomaDeSistema::applyStartupLanguage("Spanish",
                                                     {"catalogue", "-forceLanguage", "EN_us"});
    EXPECT_EQ(textOf(o), "Hello");
}

/// A picture that holds one language's words, switched by the current language.
class LanguagePictures : public LanguageChange {
protected:
    // The base SetUp comes first because it starts the engine on which switcher creates its
    // objects.
    void SetUp() override {
        LanguageChange::SetUp();
        material = std::make_shared<rt::Material>("screen");
        // There is one picture for each of the eight languages, and its index is the number of the
        // language: p0 for de_DE up to p7 for ru_RU. Each is a single pixel of four bytes.
        for (int i = 0; i < 8; ++i) {
            pictures.push_back(std::make_shared<rt::Texture>("p" + std::to_string(i),
                                                             "p" + std::to_string(i) + ".png", 1, 1,
                                                             std::vector<std::uint8_t>(4, 0)));
        }
    }

    // Builds an active switcher that knows only the first pictureCount pictures, at most eight. A
    // count of 3 covers the languages numbered 0 to 2 and leaves fr_FR and the later ones without
    // a picture.
    portiqa::uiLocalizarTextura* switcher(std::size_t pictureCount) {
        rt::SceneObject* o = engine->createObject("Screen");
        o->setActive(false);
        auto* s = o->addComponent<portiqa::uiLocalizarTextura>();
        s->material = material;
        s->texturas.assign(pictures.begin(), pictures.begin() + static_cast<long>(pictureCount));
        // Activated only after the material and pictures are set, since activation already puts
        // the current language's picture on the material.
        o->setActive(true);
        return s;
    }

    std::shared_ptr<rt::Material> material;
    std::vector<std::shared_ptr<rt::Texture>> pictures;
};

TEST_F(LanguagePictures, TheMaterialShowsThePictureOfTheCurrentLanguage) {
    switcher(8);
    EXPECT_EQ(material->mainTexture(), pictures[static_cast<int>(LANG::es_ES)]);
    // The numbers are 7, 0 and 6, so both the last and the first index of the list are used.
    for (LANG lang : {LANG::ru_RU, LANG::de_DE, LANG::pl_PL}) {
        uiLocalizacion::CambiarIdioma(lang);
        EXPECT_EQ(material->mainTexture(), pictures[static_cast<std::size_t>(lang)])
            << Velmora::langName(lang);
    }
}

TEST_F(LanguagePictures, ALanguageWithoutPictureKeepsTheShownOneAndWarns) {
    switcher(3); // de_DE, en_US, es_ES
    rt::ScopedLogCapture log;
    // ru_RU is number 7, while the last index of the three pictures is 2. The material must keep
    // pictures[2], the Spanish one.
    uiLocalizacion::CambiarIdioma(LANG::ru_RU);
    EXPECT_EQ(material->mainTexture(), pictures[static_cast<int>(LANG::es_ES)]);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "no picture for ru_RU"), 1u);
}

/// Receives the pop-up's message.
class PopUpProbe : public rt::Component {
public:
    static constexpr const char* kClassName = "PopUpProbe";
    static void describe(rt::ClassBuilder<PopUpProbe>& b) {
        // The sender holds only a scene object and reaches this method by its registered name, so
        // the string has to match the sender's spelling letter for letter.
        b.method("mostarMensaje", &PopUpProbe::mostarMensaje);
    }
    // Messages are collected instead of overwritten, so a test can check their number and order as
    // well as their text.
    void mostarMensaje(const std::string& text) { shown.push_back(text); }
    std::vector<std::string> shown;
};

TEST_F(LanguageChange, ATranslatedMessageReachesThePopUpInTheCurrentLanguage) {
    // The class is registered before the probe is used, so that its method can be found by name
    // when the message is sent.
    rt::ClassRegistry::instance().add<PopUpProbe>();
    rt::SceneObject* popUp = engine->createObject("Mensaje");
    auto* probe = popUp->addComponent<PopUpProbe>();
    auto* message = engine->createObject("Card")->addComponent<portiqa::mensajeLocalizado>();
    message->mensaje = popUp;
    message->clave = "saludo";

    message->Mostrar();
    uiLocalizacion::CambiarIdioma(LANG::en_US);
    // The text is looked up on each call, so the second message is in English although the card
    // itself was not touched.
    message->Mostrar();
    EXPECT_EQ(probe->shown, (std::vector<std::string>{"Hola", "Hello"}));

    rt::ScopedLogCapture log;
    // This key has no text in English, the language now current, so nothing is sent and the probe
    // stays at two messages.
    message->clave = "despedida";
    message->Mostrar();
    EXPECT_EQ(probe->shown.size(), 2u) << "no message in another language";
    // Without a target the call must return with a logged error. The count of one covers both
    // calls, so the missing text above was not reported as a missing pop-up.
    message->mensaje = nullptr;
    message->Mostrar();
    EXPECT_EQ(log.count(rt::LogLevel::Error, "no pop-up"), 1u);
}

} // namespace
