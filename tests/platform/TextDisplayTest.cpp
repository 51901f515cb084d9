/*
 * Checks the text components through their common base, by class name and from scene data. The
 * tests follow one text along three paths: set in code, copied by instantiate(), and read from a
 * scene file. The last path finds its classes by name, so registerPlatformTextClasses() must run
 * before the scene is loaded.
 */
#include "platform/text/TextDisplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflection.h"
#include "platform/text/RichTextLabel.h"
#include "platform/text/TextClasses.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIRichText.h"
#include "platform/text/UIText.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(TextClasses, AreRegisteredUnderTheirContentNamesAsKindsOfTextDisplay) {
    rt::registerPlatformTextClasses();
    const rt::ClassRegistry& registry = rt::ClassRegistry::instance();
    const rt::ClassInfo* display = registry.find("TextDisplay");
    const rt::ClassInfo* rich = registry.find("RichTextLabel");
    ASSERT_NE(display, nullptr);
    ASSERT_NE(rich, nullptr);
    struct Case {
        const char* name;
        const rt::ClassInfo* base;
    };
    // Text derives from the display class directly, while the two TextMeshPro names must go
    // through RichTextLabel. The text field is looked up as well, because scene files fill it by
    // that name.
    for (const Case& c : {Case{"Text", display}, Case{"TextMeshPro", rich},
                          Case{"TextMeshProUGUI", rich}, Case{"RichTextLabel", display}}) {
        const rt::ClassInfo* info = registry.find(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_TRUE(info->isA(*c.base)) << c.name;
        EXPECT_NE(info->findField("text"), nullptr) << c.name;
    }
    EXPECT_NE(registry.find("LegacyTextTable"), nullptr);
}

TEST(TextDisplays, ShowTheTextSetOnThemThroughTheBaseClass) {
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("Label");
    // Held as base pointers on purpose, so that setText and text are reached through TextDisplay.
    rt::TextDisplay* plain = o->addComponent<rt::UIText>();
    rt::TextDisplay* label3D = engine.createObject("Sign")->addComponent<rt::TextLabel3D>();
    plain->setText("Monitor QEX");
    label3D->setText("Llamando ...");
    // Asking for the base class must find the UIText that was added.
    EXPECT_EQ(o->getComponent<rt::TextDisplay>()->text(), "Monitor QEX");
    EXPECT_EQ(label3D->text(), "Llamando ...");
}

// Sets values that are unlikely to be defaults, so a field the copy misses shows up. Exact
// comparison of floats is fine here: 22, 0.5 and 0.25 have exact binary forms.
TEST(TextDisplays, KeepEveryAuthoredFieldWhenInstantiated) {
    rt::Engine engine;
    rt::SceneObject* original = engine.createObject("Card");
    auto* text = original->addComponent<rt::UIText>();
    text->setText("Monitores");
    text->fontSize = 22.0f;
    text->setColor({1.0f, 0.5f, 0.25f, 1.0f});
    text->alignment = "MiddleCenter";
    // A second text component on the same object, to show that the copy keeps the two apart, each
    // with its own text.
    original->addComponent<rt::UIRichText>()->setText("<b>QEX</b>");

    rt::SceneObject* copy = engine.instantiate(*original);
    const auto* copiedText = copy->getComponent<rt::UIText>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_EQ(copiedText->text(), "Monitores");
    EXPECT_EQ(copiedText->fontSize, 22.0f);
    EXPECT_EQ(copiedText->color(), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(copiedText->alignment, "MiddleCenter");
    EXPECT_EQ(copy->getComponent<rt::UIRichText>()->text(), "<b>QEX</b>");
}

TEST(TextDisplays, AreFilledFromTheFieldsOfAScene) {
    // Repeated here so that this test also works when it is run alone.
    rt::registerPlatformTextClasses();
    const testsupport::TempFolder folder("portiqa-text");
    const fs::path& root = folder.path();
    fs::create_directories(root / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the engine opens it.
    std::ofstream(root / "scenes/labels.json") << R"({
  "kind": "scene",
  "objects": [
    {"name": "Title", "components": [
      {"class": "Text", "fields": {"text": "Placas", "fontSize": 30, "color": [0, 0, 0, 1],
                                   "alignment": "LowerRight"}}]},
    {"name": "Led", "components": [{"class": "TextMeshPro", "fields": {"text": "Marque"}}]},
    {"name": "Rich", "components": [{"class": "TextMeshProUGUI", "fields": {"text": "<i>OZU</i>"}}]}
  ]
})";
    {
        rt::EngineOptions options;
        options.contentRoot = root;
        rt::Engine engine(options);
        ASSERT_NE(engine.loadScene("labels"), nullptr);
        const auto* title = engine.find("Title")->getComponent<rt::UIText>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "Placas");
        // The file gives the whole number 30, which must arrive in a float field.
        EXPECT_EQ(title->fontSize, 30.0f);
        EXPECT_EQ(title->color(), glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(title->alignment, "LowerRight");
        // Led and Rich are fetched by a base class, so this checks their text without fixing which
        // concrete class was created.
        EXPECT_EQ(engine.find("Led")->getComponent<rt::TextDisplay>()->text(), "Marque");
        EXPECT_EQ(engine.find("Rich")->getComponent<rt::RichTextLabel>()->text(), "<i>OZU</i>");
    }
}

} // namespace
