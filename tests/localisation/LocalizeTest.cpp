/*
 * Checks a component that shows text from an older table of translations on the plain text of its
 * object. The table is filled from CSV and belongs to the test's engine; changing its language
 * updates active bindings, and inactive ones catch up on activation. Each binding records the
 * language it last showed, which lets it skip work when nothing has changed.
 */
#include "localisation/Localize.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/text/LegacyTextTable.h"
#include "platform/text/UIText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using portiqa::Localize;

class LegacyBinding : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        // English is the first language column, and the tests below rely on it being the one in
        // use until they call setLanguage.
        ASSERT_TRUE(table().loadCsv("KEY,English,Spanish\n"
                                    "Back,Back,Volver\n"
                                    "Loading,Loading...,Cargando...\n",
                                    problem))
            << problem;
    }

    rt::LegacyTextTable& table() { return rt::LegacyTextTable::instance(engine); }

    /// An active object with a plain text showing `shown` and a Localize for `key`.
    rt::SceneObject* bound(const std::string& key, const std::string& shown) {
        rt::SceneObject* o = engine.createObject("Label");
        // Text and key are set while the object is inactive, so the binding already finds both
        // when activation makes it look up its text.
        o->setActive(false);
        o->addComponent<rt::UIText>()->setText(shown);
        o->addComponent<Localize>()->key = key;
        o->setActive(true);
        return o;
    }

    static const std::string& shownBy(const rt::SceneObject* o) {
        return o->getComponent<rt::UIText>()->text();
    }

    // Declared before the engine, so it is constructed first and destroyed last, and also captures
    // what the engine logs while starting and ending.
    rt::ScopedLogCapture log;
    rt::Engine engine;
};

TEST_F(LegacyBinding, ShowsTheTablesTextForItsKeyAndRecordsTheLanguage) {
    rt::SceneObject* o = bound("Back", "authored");
    EXPECT_EQ(shownBy(o), "Back");
    EXPECT_EQ(o->getComponent<Localize>()->mLanguage, "English");

    // The table has no row for "Settings", so the lookup gives back the key, which replaces
    // "authored".
    rt::SceneObject* untranslated = bound("Settings", "authored");
    EXPECT_EQ(shownBy(untranslated), "Settings") << "an untranslated key shows the key";
}

TEST_F(LegacyBinding, FollowsALanguageChangeOfTheTable) {
    rt::SceneObject* o = bound("Loading", "");
    table().setLanguage("Spanish");
    EXPECT_EQ(shownBy(o), "Cargando...");
    EXPECT_EQ(o->getComponent<Localize>()->mLanguage, "Spanish");
}

TEST_F(LegacyBinding, AnInactiveBindingCatchesUpWhenItIsActivatedAgain) {
    rt::SceneObject* o = bound("Back", "");
    o->setActive(false);
    table().setLanguage("Spanish");
    // The change to Spanish did not reach the inactive object, which still shows its English text.
    EXPECT_EQ(shownBy(o), "Back");
    o->setActive(true);
    EXPECT_EQ(shownBy(o), "Volver");
}

TEST_F(LegacyBinding, WithoutAKeyTheFirstShownTextStaysTheKeyAcrossLanguages) {
    rt::SceneObject* o = bound("", "Back");
    EXPECT_EQ(shownBy(o), "Back");
    table().setLanguage("Spanish");
    EXPECT_EQ(shownBy(o), "Volver");
    // Looking up the text on the display ("Volver") would leave the Spanish text here.
    table().setLanguage("English");
    EXPECT_EQ(shownBy(o), "Back");
    // The first text shown has been stored as the key, which is why later lookups still start from
    // "Back".
    EXPECT_EQ(o->getComponent<Localize>()->key, "Back");
}

TEST_F(LegacyBinding, AnOnLocalizeInTheLanguageAlreadyShownChangesNothing) {
    rt::SceneObject* o = bound("Back", "");
    o->getComponent<rt::UIText>()->setText("changed by hand");
    // The binding has already recorded English, so the message is ignored; a new lookup would have
    // put "Back" over the text set by hand.
    rt::sendMessage(*o, "OnLocalize", rt::Value(table().objectPtr()));
    EXPECT_EQ(shownBy(o), "changed by hand");
}

TEST_F(LegacyBinding, AnObjectWithoutAPlainTextIsReportedAndLeftAlone) {
    rt::SceneObject* o = engine.createObject("Bare");
    o->addComponent<Localize>()->key = "Back";
    // At least one report is required, so the test does not depend on how often the binding tries.
    EXPECT_GE(log.count(rt::LogLevel::Error, "has no Text to show the legacy text on"), 1u);
    // The language stays empty because nothing was shown.
    EXPECT_EQ(o->getComponent<Localize>()->mLanguage, "");
}

} // namespace
