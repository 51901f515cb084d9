/*
 * Covers the sheet's builder, its thumbnails, the drag that turns the model, and the switch
 * between the 3D and AR views. Fixtures share a world that registers the component classes and
 * owns an engine; derived ones add a sheet with a toggle template, a model with its image target,
 * or a second engine over the real content. The builder tests fill parallel arrays, run OnClick
 * and look at the objects made under the containers. Much of the rest is about frames: removals,
 * the model's arrival and view changes finish in later steps, so the number and length of steps
 * are part of what is tested.
 */
#include "sheet/DuplicaImages.h"
#include "sheet/ImageThumbnail.h"
#include "sheet/ModificaFicha.h"
#include "sheet/RegisterSheet.h"
#include "sheet/SpinWithMouseEx.h"
#include "sheet/complementos.h"
#include "viewing/RegisterViewing.h"
#include "viewing/modo_3D_RA.h"

#include "localisation/RegisterLocalisation.h"
#include "localisation/uiLocalizar.h"
#include "platform/PlatformClasses.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerInput.h"
#include "platform/reflect/Messages.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/TextClasses.h"
#include "platform/text/UIText.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/ProportionFitter.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/Toggle.h"
#include "platform/ui/layout/ToggleGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "shell/application.h"

#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

using namespace portiqa;

namespace {

// Receives the toggles' messages, so a test sees what reached the model and when.
class ModelProbe : public rt::Component {
public:
    // Messages are sent by method name, so the names bound here must equal the strings that the
    // tests put in toggleFunction.
    static constexpr const char* kClassName = "SheetTestModelProbe";
    static void describe(rt::ClassBuilder<ModelProbe>& b) {
        b.method("activaA", &ModelProbe::a).method("activaB", &ModelProbe::b2);
    }
    std::vector<std::string> got;
    void a() { got.push_back("activaA"); }
    void b2() { got.push_back("activaB"); }
};

// Fills four bytes per pixel with 255, so 4 by 3 gives 48 bytes. Widening w before multiplying
// keeps the product out of 32-bit arithmetic.
std::shared_ptr<rt::Texture> texture(std::uint32_t w, std::uint32_t h) {
    return std::make_shared<rt::Texture>("t", "", w, h,
                                         std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255));
}

std::shared_ptr<rt::TemplateAsset> asTemplate(std::unique_ptr<rt::SceneObject> root) {
    rt::AssetSource source;
    // The name has to be read before the root is moved into the asset on the next line.
    source.name = root->name();
    return std::make_shared<rt::TemplateAsset>(source, std::move(root));
}

struct World : ::testing::Test {
    // A fixture that overrides this must call it first, since adding or instantiating the sheet's
    // components relies on their classes being registered.
    void SetUp() override {
        rt::registerPlatformClasses();
        rt::registerPlatformTextClasses();
        registerLocalisationClasses();
        registerSheetClasses();
        registerViewingClasses();
    }
    rt::Engine engine;
};

// A toggle template as the sheet's: a toggle, a 200-wide "label" with a binding, "uncheck".
std::shared_ptr<rt::TemplateAsset> toggleTemplate() {
    auto root = std::make_unique<rt::SceneObject>("toggleOpcion");
    root->addComponent<rt::RectTransform>()->sizeDelta = {200.0f, 30.0f};
    root->addComponent<rt::Toggle>();
    auto label = std::make_unique<rt::SceneObject>("label");
    auto* rect = label->addComponent<rt::RectTransform>();
    // This width and the font size below decide how labels wrap; the filler test depends on one,
    // two and three words taking as many lines.
    rect->sizeDelta = {100.0f, 30.0f};
    auto* text = label->addComponent<rt::UIText>();
    text->setText("Opción");
    text->fontSize = 20.0f;
    label->addComponent<uiLocalizar>();
    root->adoptChild(std::move(label));
    root->adoptChild(std::make_unique<rt::SceneObject>("uncheck"));
    return asTemplate(std::move(root));
}

// Builds a sheet whose toggles talk to a probe. The probe's object carries the "modelo" tag, which
// is how toggle messages find their receiver, and the probe class is registered so that its
// methods can be called by name.
struct Builder : World {
    ModificaFicha* ficha = nullptr;
    rt::SceneObject* toggles = nullptr;
    ModelProbe* probe = nullptr;
    void SetUp() override {
        World::SetUp();
        rt::ClassRegistry::instance().add<ModelProbe>();
        rt::SceneObject* sheet = engine.createObject("Sheet");
        toggles = engine.createObject("toggles", sheet);
        toggles->addComponent<rt::RectTransform>();
        toggles->addComponent<rt::VerticalLayoutGroup>()->spacing = 7.0f;
        ficha = sheet->addComponent<ModificaFicha>();
        ficha->toggles.reset(toggles);
        // Held as an asset, not as an object in the engine, so the container starts out empty.
        ficha->togglePlantilla = toggleTemplate();
        rt::SceneObject* model = engine.createObject("modeloX1(Clone)");
        model->setTag("modelo");
        probe = model->addComponent<ModelProbe>();
    }
    // The three arrays are parallel: entry i of each describes option i. Group 0 means no group,
    // and other values run from 1 to maxGroups. OnClick runs at once, so toggles can be inspected
    // without a step.
    void build(std::vector<std::string> names, std::vector<std::string> functions, int maxGroups,
               std::vector<int> groups) {
        ficha->toggleName = std::move(names);
        ficha->toggleFunction = std::move(functions);
        ficha->maxGroups = maxGroups;
        ficha->toggleGroup = std::move(groups);
        ficha->OnClick();
    }
    // Gives null for a missing object as well as for one without a toggle, so tests can assert on
    // the result.
    rt::Toggle* toggle(const std::string& path) {
        rt::SceneObject* o = toggles->findChild(path);
        return o ? o->getComponent<rt::Toggle>() : nullptr;
    }
};

// Options 0 and 1 go to group 1, options 2 and 3 to group 3, and nothing to group 2, which is gone
// after the step. Toggle names keep the option's index over the whole list, hence toggle2 as the
// first one in group 3.
TEST_F(Builder, GroupsOneAndThreeOfThreeRemainAndTheirFirstTogglesStartOn) {
    build({"Frontal blanco", "Frontal negro", "Superficie", "Empotrado"},
          {"activaA", "activaB", "activaA", "activaB"}, 3, {1, 1, 3, 3});
    engine.step();
    EXPECT_NE(toggles->findChild("toggleGroup1"), nullptr);
    EXPECT_EQ(toggles->findChild("toggleGroup2"), nullptr);
    ASSERT_TRUE(toggle("toggleGroup1/toggle0") && toggle("toggleGroup3/toggle3"));
    EXPECT_TRUE(toggle("toggleGroup1/toggle0")->isOn());
    EXPECT_FALSE(toggle("toggleGroup1/toggle1")->isOn());
    EXPECT_TRUE(toggle("toggleGroup3/toggle2")->isOn());
    EXPECT_FALSE(toggle("toggleGroup3/toggle3")->isOn());
    // The starting toggles are switched on without notifying, otherwise the model would be told of
    // choices nobody made.
    EXPECT_TRUE(probe->got.empty()) << "no message reaches the model during the build";
    EXPECT_EQ(toggle("toggleGroup1/toggle1")->group(),
              toggles->findChild("toggleGroup1")->getComponent<rt::ToggleGroup>());
}

// A two-digit group number with a gap of nine empty groups, 3 to 11, before it. Option 1 is alone
// in group 2 and still starts on.
TEST_F(Builder, GroupsOneTwoAndTwelveOfTwelveEachStartWithTheirFirstToggleOn) {
    build({"a", "b", "c", "d"}, {"activaA", "activaA", "activaB", "activaB"}, 12, {1, 2, 12, 12});
    engine.step();
    for (int g = 3; g <= 11; ++g) {
        EXPECT_EQ(toggles->findChild("toggleGroup" + std::to_string(g)), nullptr) << g;
    }
    EXPECT_TRUE(toggle("toggleGroup1/toggle0")->isOn());
    EXPECT_TRUE(toggle("toggleGroup2/toggle1")->isOn());
    EXPECT_TRUE(toggle("toggleGroup12/toggle2")->isOn());
    EXPECT_FALSE(toggle("toggleGroup12/toggle3")->isOn());
}

// Two different texts may share a key, as "dorado" and "oro" do. An unknown text leaves the key
// empty and stays on the label as written.
TEST_F(Builder, OptionTextsGetTheirKeysAndUnknownTextsNone) {
    build({"Frontal dorado", "Frontal oro", "Otra cosa", "Visera"}, {"", "", "", ""}, 0,
          {0, 0, 0, 0});
    auto clave = [&](const char* name) {
        return toggles->findChild(std::string(name) + "/label")->getComponent<uiLocalizar>()->clave;
    };
    EXPECT_EQ(clave("toggle0"), "toggleFrontalDorado");
    EXPECT_EQ(clave("toggle1"), "toggleFrontalDorado");
    EXPECT_EQ(clave("toggle2"), "");
    EXPECT_EQ(clave("toggle3"), "toggleVisera");
    EXPECT_EQ(toggles->findChild("toggle2/label")->getComponent<rt::UIText>()->text(), "Otra cosa");
}

// An empty function string locks the toggle but leaves it as the template had it, on; a toggle
// with a function is switched off by the build.
TEST_F(Builder, AToggleWithoutFunctionCannotBeOperatedAndKeepsItsState) {
    build({"a", "b"}, {"", "activaA"}, 0, {0, 0});
    EXPECT_FALSE(toggle("toggle0")->interactable());
    EXPECT_TRUE(toggle("toggle0")->isOn()) << "the template's state";
    EXPECT_TRUE(toggle("toggle1")->interactable());
    EXPECT_FALSE(toggle("toggle1")->isOn());
}

// Two changes of state give one message, because switching off sends nothing.
TEST_F(Builder, AnUngroupedToggleSendsItsFunctionWhenSwitchedOnOnly) {
    build({"a"}, {"activaB"}, 0, {0});
    toggle("toggle0")->setIsOn(true);
    toggle("toggle0")->setIsOn(false);
    EXPECT_EQ(probe->got, std::vector<std::string>{"activaB"});
}

// One line needs no filler, two lines need two and three lines need three: 1 + (1 + 2) + (1 + 3) =
// 8 children. Fillers are at positions 2, 3, 5, 6 and 7.
TEST_F(Builder, TwoAndThreeLineLabelsAreFollowedByTwoAndThreeFillers) {
    build({"uno", "palabra palabra", "palabra palabra palabra"}, {"activaA", "activaA", "activaA"},
          0, {0, 0, 0});
    // Children of toggles in order: toggle0, toggle1, its fillers, toggle2, its fillers.
    std::vector<std::string> names;
    for (const auto& ch : toggles->children()) {
        names.push_back(ch->name());
    }
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], "toggle0");
    EXPECT_EQ(names[1], "toggle1");
    EXPECT_EQ(names[4], "toggle2");
    EXPECT_EQ(names[2], "toggleOpcion(Clone)");
    // Fillers are copies of the toggle template with its visible parts switched off, so they take
    // up room in the column without showing an option.
    EXPECT_FALSE(toggles->child(2)->findChild("label")->activeSelf());
    EXPECT_FALSE(toggles->child(7)->findChild("uncheck")->activeSelf());
}

// Although maxGroups is 2, no group object is among the children, even before a frame has passed.
TEST_F(Builder, EmptyOptionsGiveOneDisabledToggleAndNoGroups) {
    build({}, {}, 2, {});
    ASSERT_EQ(toggles->childCount(), 1u);
    EXPECT_FALSE(toggles->child(0)->getComponent<rt::Toggle>()->interactable());
}

// Option 1 breaks two rules: toggleFunction has a single entry, and its group 2 is above the
// maximum of 1. Both are logged in one go and no toggle is built, not even for the valid option 0.
TEST_F(Builder, ContentWithShortArraysIsRejectedNamingTheIndex) {
    rt::ScopedLogCapture log;
    build({"a", "b"}, {"activaA"}, 1, {0, 2});
    EXPECT_TRUE(log.contains("toggleFunction has no entry for the option at index 1"));
    EXPECT_TRUE(log.contains("toggleGroup at index 1 is 2"));
    EXPECT_EQ(toggles->childCount(), 0u);
}

TEST_F(Builder, TheModelArrivesAfterThreeTenthsWithTheIdentifierAndItsEvent) {
    auto model = std::make_unique<rt::SceneObject>("modeloX2");
    model->setTag("modelo");
    ficha->Model3D = asTemplate(std::move(model));
    // Removes the fixture's tagged model so that the searches below can find nothing but the new
    // copy. The probe pointer must not be used after this.
    engine.destroyImmediate(probe->objectPtr());
    build({}, {}, 0, {});
    // Absent after 17 frames and present after 18, which is 0.3 s at 60 frames a second.
    engine.runFrames(17);
    EXPECT_EQ(engine.findWithTag("modelo"), nullptr);
    engine.runFrames(1);
    rt::SceneObject* copy = engine.findWithTag("modelo");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "modeloX2(Clone)");
    // The template sets no layer, so the 5 comes from the way the builder places the copy.
    EXPECT_EQ(copy->layer(), 5);
}

// Width is the strip's height times the picture's ratio, cut to a whole number. At height 300 the
// ratio 4:3 gives 400 and 10:3 gives 1000; at 301 the results 401.33 and 1003.33 become 401 and
// 1003.
TEST_F(World, ThumbnailStripWidthsFollowTheAspectRatioTruncated) {
    rt::SceneObject* imagesObj = engine.createObject("images");
    for (auto [w, h] : {std::pair{1600u, 1200u}, std::pair{1000u, 300u}, std::pair{4u, 3u}}) {
        rt::SceneObject* t = engine.createObject("Image", imagesObj);
        auto* thumb = t->addComponent<ImageThumbnail>();
        thumb->image.reset(t->addComponent<rt::RawImage>());
        thumb->aspectFitter.reset(t->addComponent<rt::ProportionFitter>());
        thumb->setTexture(texture(w, h));
    }
    // A thumbnail without a picture gets no place in the strip, so four sources give three widths.
    engine.createObject("sinFoto", imagesObj)->addComponent<ImageThumbnail>();
    rt::SceneObject* stripObj = engine.createObject("strip");
    auto* strip = stripObj->addComponent<rt::RectTransform>();
    auto* dup = engine.createObject("view")->addComponent<DuplicaImages>();
    dup->imagesADuplicar.reset(imagesObj);
    dup->myImages.reset(strip);
    auto widths = [&] {
        std::vector<float> out;
        for (const auto& ch : stripObj->children()) {
            // Children replaced by a rebuild stay attached until the frame ends, so those queued
            // for destruction are left out of the count.
            if (!ch->isDestroyQueued()) {
                out.push_back(ch->getComponent<rt::LayoutElement>()->preferredWidth);
            }
        }
        return out;
    };
    strip->sizeDelta = {100.0f, 300.0f};
    dup->UpdateView();
    EXPECT_EQ(widths(), (std::vector<float>{400.0f, 1000.0f, 400.0f}));
    strip->sizeDelta = {100.0f, 301.0f};
    dup->UpdateView();
    EXPECT_EQ(widths(), (std::vector<float>{401.0f, 1003.0f, 401.0f})) << "rebuilt, not doubled";
    engine.step();
    EXPECT_EQ(stripObj->childCount(), 3u);
}

// The ratio of 16:9 must survive a later null texture, which has no size to compute one from. Both
// writes happen while the object is inactive, and the result is read after activation.
TEST_F(World, WritingAnEmptyTextureKeepsTheAspectRatio) {
    rt::SceneObject* t = engine.createObject("Image");
    t->setActive(false);
    auto* thumb = t->addComponent<ImageThumbnail>();
    thumb->image.reset(t->addComponent<rt::RawImage>());
    thumb->aspectFitter.reset(t->addComponent<rt::ProportionFitter>());
    thumb->setTexture(texture(16, 9));
    thumb->setTexture(nullptr);
    t->setActive(true);
    EXPECT_FLOAT_EQ(thumb->aspectFitter->aspectRatio, 16.0f / 9.0f);
    EXPECT_TRUE(thumb->image->raycastTarget()) << "the picture is where the thumbnail is touched";
}

// GLM derives this angle from an arcsine, so it stays within -90 to 90 degrees; the turns in these
// tests keep inside that range.
float yawDegrees(const glm::quat& q) {
    return glm::degrees(glm::eulerAngles(q).y);
}

// The turn is -2.5 degrees per unit of axis, so 4 gives -10. The second step sets no new axis
// value and must not turn the model further, though the press has not been released.
TEST_F(World, ADragWithAxisFourTurnsTheModelByMinusTenDegrees) {
    rt::SceneObject* model = engine.createObject("modelo");
    model->addComponent<rt::Collider>();
    auto* spin = model->addComponent<SpinWithMouseEx>();
    engine.step();
    rt::PointerInput::of(engine).queuePress(*model);
    engine.input().setAxis("Mouse X", 4.0f);
    engine.step();
    EXPECT_NEAR(yawDegrees(model->transform().localRotation), -10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spin->restoringTimeout, 1000.0f) << "restoreAfterDrag is off: no countdown";
    engine.step();
    EXPECT_NEAR(yawDegrees(model->transform().localRotation), -10.0f, 1e-3f) << "no axis, no turn";
}

// An axis of 8 turns the model to -20 degrees. After release the steps add up to 0.5, 0.9, 1.1 and
// 1.2 s: it has not moved at 0.9 s and is more than one degree on its way back at 1.2 s.
TEST_F(World, TheModelSwingsBackOnlyAfterTheDelayFollowingRelease) {
    rt::SceneObject* model = engine.createObject("modelo");
    model->addComponent<rt::Collider>();
    auto* spin = model->addComponent<SpinWithMouseEx>();
    spin->restoreAfterDrag = true;
    engine.step();
    rt::PointerInput::of(engine).queuePress(*model);
    engine.input().setAxis("Mouse X", 8.0f);
    engine.step();
    rt::PointerInput::of(engine).queueRelease(*model);
    engine.step(0.5);
    const float afterRelease = yawDegrees(model->transform().localRotation);
    EXPECT_NEAR(afterRelease, -20.0f, 1e-3f);
    engine.step(0.4);
    EXPECT_NEAR(yawDegrees(model->transform().localRotation), -20.0f, 1e-3f) << "still waiting";
    engine.step(0.2);
    engine.step(0.1);
    EXPECT_GT(yawDegrees(model->transform().localRotation), -20.0f + 1.0f) << "swinging back";
}

struct ViewMode : World {
    rt::SceneObject* model = nullptr;
    modo_3D_RA* mode = nullptr;
    rt::SceneObject* target = nullptr;
    // The target is created before the step in which the mode component starts and looks for it.
    // Its name follows from the model's: modeloX1(Clone) belongs to BalizaRA_X1. Standing at x =
    // 5, it makes a model left at the target easy to tell from one put back at posModelZero.
    void make(bool withTarget) {
        if (withTarget) {
            target = engine.createObject("BalizaRA_X1");
            target->addComponent<rt::ImageTarget>();
            target->transform().localPosition = {5.0f, 0.0f, 0.0f};
        }
        model = engine.createObject("modeloX1(Clone)");
        model->addComponent<rt::Collider>();
        mode = model->addComponent<modo_3D_RA>();
        mode->posModelZero = {0.0f, 1.0f, 2.0f};
        engine.step();
    }
};

// Entering twice and leaving before any frame runs must cancel out, with no subscription turning
// up in later frames. The second half enters normally, to show that a subscription does arise
// after a step and ends with the first found event.
TEST_F(ViewMode, EnteringAndLeavingWithinOneFrameLeavesNoSubscription) {
    make(true);
    mode->setModoRA(true);
    mode->setModoRA(true);
    EXPECT_EQ(model->parent(), target);
    mode->setModoRA(false);
    engine.step();
    engine.step();
    EXPECT_FALSE(mode->subscribed());
    mode->setModoRA(true);
    engine.step();
    EXPECT_TRUE(mode->subscribed());
    target->getComponent<rt::ImageTarget>()->found();
    EXPECT_FALSE(mode->subscribed()) << "the found handler unsubscribes itself";
}

// Position and rotation are both reset on return, whatever the drag left behind. GLM's quaternion
// constructor takes w first, so the expected value is the identity.
TEST_F(ViewMode, BackInTheThreeDViewTheModelStandsAtPosModelZeroUnturned) {
    make(true);
    model->transform().localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    mode->setModoRA(true);
    engine.step();
    mode->setModoRA(false);
    engine.step();
    EXPECT_EQ(model->parent(), nullptr);
    EXPECT_EQ(model->transform().position(), glm::vec3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(model->transform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(ViewMode, AMissingImageTargetIsLoggedWithItsName) {
    // Capturing begins before the model is made, because the search for its target happens during
    // the step inside make. The text is matched word for word.
    rt::ScopedLogCapture log;
    make(false);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "Failed lo FIND BalizaRA_X1"), 1u);
}

// The content object is untouched when the build returns, on after the first step and off again
// after the second, so it is active for a single frame.
TEST_F(Builder, TheOptionsContentIsOnFromTheEndOfThePressFrameToTheEndOfTheNext) {
    rt::SceneObject* opciones = engine.createObject("opciones");
    rt::SceneObject* contenido = engine.createObject("contenido", opciones);
    contenido->setActive(false);
    build({"a"}, {"activaA"}, 0, {0});
    EXPECT_FALSE(contenido->activeSelf());
    engine.step();
    EXPECT_TRUE(contenido->activeSelf());
    engine.step();
    EXPECT_FALSE(contenido->activeSelf());
}

// One name with a wholly empty function list counts as having no options, unlike the partly filled
// list that is rejected with errors. One toggle results, and the content object is never switched
// on.
TEST_F(Builder, EmptyOptionsDoNotRebuildTheOptionsContent) {
    rt::SceneObject* opciones = engine.createObject("opciones");
    rt::SceneObject* contenido = engine.createObject("contenido", opciones);
    contenido->setActive(false);
    build({"a"}, {}, 0, {0});
    engine.step();
    EXPECT_FALSE(contenido->activeSelf());
    EXPECT_EQ(toggles->childCount(), 1u);
}

// This template's label has text but no uiLocalizar. "Visera" has a key that cannot be stored,
// which gives the one error; "otra" is still built as toggle1.
TEST_F(Builder, ALabelWithoutBindingIsLoggedWithTheToggleAndKeyAndTheBuildGoesOn) {
    auto root = std::make_unique<rt::SceneObject>("plano");
    root->addComponent<rt::Toggle>();
    auto label = std::make_unique<rt::SceneObject>("label");
    label->addComponent<rt::RectTransform>();
    label->addComponent<rt::UIText>();
    root->adoptChild(std::move(label));
    ficha->togglePlantilla = asTemplate(std::move(root));
    rt::ScopedLogCapture log;
    build({"Visera", "otra"}, {"activaA", "activaB"}, 0, {0, 0});
    EXPECT_EQ(log.count(rt::LogLevel::Error, "Failed Find(Label) plano(Clone) key=toggleVisera"),
              1u);
    EXPECT_NE(toggle("toggle1"), nullptr);
}

// Here the check runs on instantiation, with no OnClick. Three names meet two group entries, so
// index 2 is missing, and group 3 at index 1 exceeds the maximum of 2: two errors, each with the
// object's name in it.
TEST_F(World, ContentThatBreaksTheArraysIsReportedWhenItIsLoaded) {
    const std::string text = R"({"kind": "scene", "objects": [{"name": "QEX", "components": [
        {"class": "ModificaFicha", "fields": {"toggleName": ["a", "b", "c"],
         "toggleFunction": ["x", "y", "z"], "toggleGroup": [0, 3], "maxGroups": 2}}]}]})";
    rt::ContentBuild content("fichas.json", text, "scene");
    ASSERT_TRUE(content.finish());
    auto roots = content.takeRoots();
    rt::ScopedLogCapture log;
    rt::SceneObject* copy = engine.instantiate(*roots.front());
    EXPECT_EQ(log.count(rt::LogLevel::Error, "toggleGroup has no entry for the option at index 2"),
              1u);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "toggleGroup at index 1 is 3"), 1u);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "QEX"), 2u) << "each names the product";
    EXPECT_NE(copy, nullptr);
}

// A builder over the real content, so that the template "ImageThumbnail" is the authored one.
struct Thumbnails : World {
    // The lambda sets the content folder before the engine is constructed. World's own engine
    // exists as well but is not used here; objects for these tests must be created in
    // contentEngine.
    rt::Engine contentEngine{[] {
        rt::EngineOptions o;
        o.contentRoot = VELMORA_CONTENT_DIR;
        return o;
    }()};
    ModificaFicha* ficha = nullptr;
    rt::SceneObject* images = nullptr;
    rt::SceneObject* galeria = nullptr;
    rt::SceneObject* sheet = nullptr;
    void SetUp() override {
        World::SetUp();
        sheet = contentEngine.createObject("Ficha");
        images = contentEngine.createObject("images", sheet);
        ficha = sheet->addComponent<ModificaFicha>();
        ficha->images.reset(images);
        galeria = contentEngine.createObject("Galeria");
        galeria->setActive(false);
        rt::SceneObject* app = contentEngine.createObject("App");
        app->setActive(false); // its cameras are not part of this world
        auto* controller = app->addComponent<application>();
        controller->snapshotLogo.reset(
            contentEngine.createObject("logo")->addComponent<rt::Image>());
        // The photo view is entered by switching on what is in the first list and off what is in
        // the second: here the gallery replaces the sheet.
        controller->galeriaEnable.emplace_back(galeria);
        controller->galeriaDisable.emplace_back(sheet);
        application::instance.reset(controller);
    }
    // The instance is static and would otherwise still refer to a controller whose engine is
    // destroyed along with the fixture.
    void TearDown() override { application::instance.reset(nullptr); }
};

// Copies are numbered from 0 in the order of the textures array. A scale of exactly 1 shows that
// parenting has not rescaled them, and the same OnClick hands the product's logo to the
// controller.
TEST_F(Thumbnails, OnePerPhotographNamedInOrderWithTheTexturesRatio) {
    ficha->textures = {texture(1600, 1200), texture(1000, 300)};
    ficha->logo = texture(2, 1);
    ficha->OnClick();
    ASSERT_EQ(images->childCount(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
        rt::SceneObject* copy = images->child(j);
        EXPECT_EQ(copy->name(), "Image" + std::to_string(j));
        auto* thumb = copy->getComponent<ImageThumbnail>();
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->texture(), ficha->textures[j]);
        EXPECT_EQ(copy->transform().localScale, glm::vec3(1.0f));
    }
    EXPECT_FLOAT_EQ(images->child(1)->getComponent<rt::ProportionFitter>()->aspectRatio,
                    1000.0f / 300.0f);
    EXPECT_EQ(application::instance->snapshotLogo->sprite(), ficha->logo);
}

TEST_F(Thumbnails, AClickOpensThePhotoViewAndLogsTheCallback) {
    ficha->textures = {texture(4, 3)};
    ficha->OnClick();
    // Capturing starts after the build, so the single message counted below comes from the click.
    rt::ScopedLogCapture log;
    ASSERT_TRUE(rt::ui::click(*images->child(0)));
    EXPECT_TRUE(galeria->activeSelf());
    EXPECT_FALSE(sheet->activeSelf());
    EXPECT_EQ(log.count(rt::LogLevel::Info, "imageThumbnail.OnClick Callback"), 1u);
}

// With no textures there is nothing to copy, and the builder must not log an error about the
// thumbnail template either.
TEST_F(Thumbnails, NoPhotographsGiveNoThumbnails) {
    rt::ScopedLogCapture log;
    ficha->OnClick();
    EXPECT_EQ(images->childCount(), 0u);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "ImageThumbnail"), 0u);
}

// Two drags of axis 4 add up to -20 degrees. The second press comes 0.5 s into the wait and puts
// the timeout back near 1000, so the 1.2 s that follow, enough for a swing after a release, change
// nothing while the press is held.
TEST_F(World, ANewDragDuringTheWaitPutsTheSwingBackOff) {
    rt::SceneObject* model = engine.createObject("modelo");
    model->addComponent<rt::Collider>();
    auto* spin = model->addComponent<SpinWithMouseEx>();
    spin->restoreAfterDrag = true;
    engine.step();
    auto& pointer = rt::PointerInput::of(engine);
    pointer.queuePress(*model);
    engine.input().setAxis("Mouse X", 4.0f);
    engine.step();
    pointer.queueRelease(*model);
    engine.step(0.5);
    pointer.queuePress(*model);
    engine.input().setAxis("Mouse X", 4.0f);
    engine.step();
    EXPECT_GT(spin->restoringTimeout, 999.0f) << "the drag holds the swing back off";
    // Sets the axis to zero explicitly, so that any turn in the next two steps could come from the
    // swing alone.
    engine.input().setAxis("Mouse X", 0.0f);
    engine.step(0.6);
    engine.step(0.6);
    EXPECT_NEAR(yawDegrees(model->transform().localRotation), -20.0f, 1e-3f)
        << "the finger is still down";
}

// The first step fixes the starting rotation to return to. From 40 degrees, 0.3 of the way removes
// 12 and leaves 28; a step of 1 s would give a fraction of 3, which the clamp turns into a full
// return without overshoot.
TEST_F(World, BeforeAnyDragAModelAwayFromItsStartSwingsBackAtOnce) {
    rt::SceneObject* model = engine.createObject("modelo");
    auto* spin = model->addComponent<SpinWithMouseEx>();
    spin->restoreAfterDrag = true;
    engine.step();
    model->transform().localRotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    engine.step(0.1); // fraction 0.1 x 3 = 0.3 of the way
    EXPECT_NEAR(yawDegrees(model->transform().localRotation), 28.0f, 0.05f);
    engine.step(1.0); // the fraction is clamped to 1
    EXPECT_NEAR(yawDegrees(model->transform().localRotation), 0.0f, 1e-3f);
}

// Builds its own model instead of calling make, because the child parts and the list of AR-only
// objects must be there before the component starts. The changes on entering and leaving are
// checked without a step between them, so they have to take effect inside setModoRA.
TEST_F(ViewMode, TheArViewShowsTheArOnlyPartsAndTakesTheModelsRenderersAndCollider) {
    target = engine.createObject("BalizaRA_X1");
    target->addComponent<rt::ImageTarget>();
    model = engine.createObject("modeloX1(Clone)");
    auto* collider = model->addComponent<rt::Collider>();
    auto* audio = model->addComponent<rt::AudioSource>();
    audio->setSpatialBlend(1.0f);
    auto* body = engine.createObject("cuerpo", model)->addComponent<rt::MeshRenderer>();
    rt::SceneObject* sombra = engine.createObject("sombra", model);
    mode = model->addComponent<modo_3D_RA>();
    mode->ocultadoresRA.emplace_back(sombra);
    engine.step();
    EXPECT_FALSE(sombra->activeSelf()) << "hidden at start";
    // Starting the component moves the sound from fully spatial to flat, as the 3D view has it.
    EXPECT_EQ(audio->spatialBlend(), 0.0f);
    mode->setModoRA(true);
    EXPECT_TRUE(sombra->activeSelf());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(collider->enabled());
    mode->setModoRA(false);
    EXPECT_FALSE(sombra->activeSelf());
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(collider->enabled());
}

} // namespace
