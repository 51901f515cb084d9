/*
 * Checks the component that puts a key's translation into a text display on its own object. When
 * the object is activated or receives "Refresh", it looks the key up in the current language
 * through the service and sets one display; changing the language does nothing by itself. If there
 * is no translation, or the service cannot start, the authored text stays.
 */
#include "ServiceFixture.h"

#include "localisation/uiLocalizar.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIRichText.h"
#include "platform/text/UIText.h"

namespace {

using portiqa::uiLocalizar;
using Velmora::LANG;
using Velmora::Localizacion;

// Starts every test with the sample table as the resource, a running engine and Spanish as the
// current language.
class TextBinding : public loctest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        setResource(mainFileBytes(sampleTable()));
        engine = startEngine();
        Localizacion::idiomaActual = LANG::es_ES;
    }

    /// An inactive object with the displays given, authored with the text "authored",
    /// and a binding for the key.
    template <class... Displays> rt::SceneObject* bound(const std::string& key) {
        rt::SceneObject* o = engine->createObject("Label");
        // Inactive from the start, so the binding cannot act before its key is set below and the
        // test activates the object.
        o->setActive(false);
        (o->addComponent<Displays>()->setText("authored"), ...);
        o->addComponent<uiLocalizar>()->clave = key;
        return o;
    }

    std::unique_ptr<rt::Engine> engine;
};

TEST_F(TextBinding, ShowsTheKeysTranslationWhenItsObjectIsActivated) {
    rt::SceneObject* o = bound<rt::UIText>("saludo");
    EXPECT_EQ(o->getComponent<rt::UIText>()->text(), "authored");
    o->setActive(true);
    EXPECT_EQ(o->getComponent<rt::UIText>()->text(), "Hola");

    Localizacion::idiomaActual = LANG::en_US;
    EXPECT_EQ(o->getComponent<rt::UIText>()->text(), "Hola") << "only on activation or Refresh";
    // The message is sent by name, so renaming the method breaks this without a compile error.
    rt::sendMessage(*o, "Refresh");
    EXPECT_EQ(o->getComponent<rt::UIText>()->text(), "Hello");
}

TEST_F(TextBinding, AKeyMissingInTheCurrentLanguageKeepsTheAuthoredTextAndWarnsEachActivation) {
    rt::ScopedLogCapture log;
    // The sample table has no German text for the key used here.
    Localizacion::idiomaActual = LANG::de_DE;
    rt::SceneObject* o = bound<rt::UIText>("despedida");
    o->setActive(true);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(o->getComponent<rt::UIText>()->text(), "authored");
    // Two activations give two warnings; the deactivation between them looks nothing up.
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "Clave NO encontrada -> despedida"), 2u);
    EXPECT_EQ(loctest::entriesOf(*portiqa::uiLocalizacion::GetLocalizacion()),
              loctest::entriesOf(sampleTable()))
        << "the lookup stores nothing";
}

TEST_F(TextBinding, SetsOnlyOneDisplayPreferringPlainTextThen3DThenInterfaceRichText) {
    // The displays are added in the reverse of the order of preference, so the choice is shown to
    // go by type and not by position on the object.
    rt::SceneObject* all = bound<rt::UIRichText, rt::TextLabel3D, rt::UIText>("saludo");
    all->setActive(true);
    EXPECT_EQ(all->getComponent<rt::UIText>()->text(), "Hola");
    EXPECT_EQ(all->getComponent<rt::TextLabel3D>()->text(), "authored");
    EXPECT_EQ(all->getComponent<rt::UIRichText>()->text(), "authored");

    rt::SceneObject* rich = bound<rt::UIRichText, rt::TextLabel3D>("saludo");
    rich->setActive(true);
    EXPECT_EQ(rich->getComponent<rt::TextLabel3D>()->text(), "Hola");
    EXPECT_EQ(rich->getComponent<rt::UIRichText>()->text(), "authored");

    rt::SceneObject* ui = bound<rt::UIRichText>("saludo");
    ui->setActive(true);
    EXPECT_EQ(ui->getComponent<rt::UIRichText>()->text(), "Hola");
}

TEST_F(TextBinding, AnEmptyKeyOrAnObjectWithoutADisplayIsLeftAlone) {
    rt::ScopedLogCapture log;
    rt::SceneObject* empty = bound<rt::UIText>("");
    empty->setActive(true);
    EXPECT_EQ(empty->getComponent<rt::UIText>()->text(), "authored");
    EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u) << "an empty key is not looked up";

    // With no display types the helper adds the binding alone.
    rt::SceneObject* bare = bound<>("saludo");
    bare->setActive(true);
    EXPECT_EQ(log.count(rt::LogLevel::Error), 0u);
}

TEST_F(TextBinding, AServiceThatCannotStartIsLoggedAndTheTextStays) {
    // The service made by an earlier access would still hold its table, so it has to go before the
    // missing resource can matter.
    portiqa::uiLocalizacion::discard();
    std::filesystem::remove(content / "resources" / "localizacion.xml");
    // Destroys the old engine before the next is built; assigning directly would have both alive
    // for a moment.
    engine.reset();
    engine = startEngine();
    rt::ScopedLogCapture log;
    rt::SceneObject* o = bound<rt::UIText>("saludo");
    o->setActive(true);
    EXPECT_EQ(o->getComponent<rt::UIText>()->text(), "authored");
    // The binding catches the service's exception and logs it with the key, so activating the
    // object does not throw.
    EXPECT_EQ(log.count(rt::LogLevel::Exception, "cannot look up \"saludo\""), 1u);
}

} // namespace
