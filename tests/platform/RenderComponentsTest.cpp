/*
 * Checks how pictures, materials and mesh names get from content files to the components that draw
 * them, and what is logged when a file is wrong. The fixture writes real files into a temporary
 * folder, and a test then reads them through an AssetDatabase with registered loaders or through
 * an Engine opened on that folder. Files must be written before they are loaded. The renderer
 * tests need no files: they follow the change from a material shared between renderers to a copy
 * owned by one, which happens the first time material() or materials() is called.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/AssetLoaders.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using namespace rt;
namespace fs = std::filesystem;

namespace {

/// A content folder in a fresh temporary directory.
class RenderContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene files name components by class, as in "class": "MeshRenderer", so the classes must
        // be registered before a scene that uses them is loaded.
        ClassRegistry::instance().add<MeshRenderer>();
        ClassRegistry::instance().add<MeshFilter>();
        ClassRegistry::instance().add<Image>();
        // An output stream does not create missing folders, so write and writePng can only put
        // files into the ones made here.
        fs::create_directories(root / "textures");
        fs::create_directories(root / "materials");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "models");
    }

    void write(const std::string& rel, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when the next line of a test loads it.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    /// Writes a PNG with libpng from pixels in the given layout (PNG_FORMAT_...).
    void writePng(const std::string& rel, std::uint32_t width, std::uint32_t height,
                  std::uint32_t format, const std::vector<std::uint8_t>& pixels) {
        // libpng's simplified interface needs the structure zeroed and its version set before use.
        // In the write call the first 0 asks for no conversion to 8 bits and the second is a row
        // stride of 0, meaning rows without padding. The vector must therefore hold width times
        // height times channels bytes: 3 by 1 in RGB needs 9.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = format;
        // A failed ASSERT leaves only this helper and not the test that called it. The test is
        // marked as failed but goes on to load a missing file, so look at this message first.
        ASSERT_TRUE(
            png_image_write_to_file(&image, (root / rel).c_str(), 0, pixels.data(), 0, nullptr))
            << image.message;
    }
    /// A 2 × 2 RGBA picture: red, green / blue, half-transparent white.
    void writeQuadrants(const std::string& rel) {
        // Sixteen bytes, four for each pixel, with the top row first. Blue is the third pixel and
        // so belongs at (0, 1), which makes a flipped or transposed picture show up in the tests.
        // The alpha of 128 shows whether transparency survives.
        writePng(rel, 2, 2, PNG_FORMAT_RGBA,
                 {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    }

    // Must be declared before root, which is initialised from its path.
    testsupport::TempFolder m_folder{"portiqa-render"};
    fs::path root = m_folder.path();
};

// [SECTION] Textures --------------------------------------------------------------------

TEST_F(RenderContent, APngTextureLoadsWithItsSizeAndRgbaPixelsTopRowFirst) {
    writeQuadrants("textures/call.png");
    AssetDatabase db(root);
    registerPlatformAssetLoaders(db);
    auto texture = db.load<Texture>("textures/call.png");
    ASSERT_NE(texture, nullptr);
    // The name is the file name without folder and extension.
    EXPECT_EQ(texture->name(), "call");
    EXPECT_EQ(texture->width(), 2u);
    EXPECT_EQ(texture->height(), 2u);
    EXPECT_EQ(texture->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(texture->pixel(1, 0), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(texture->pixel(0, 1), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(texture->pixel(1, 1), glm::u8vec4(255, 255, 255, 128));
}

TEST_F(RenderContent, PngsWithoutAlphaOrColourAreWidenedToOpaqueRgba) {
    writePng("textures/rgb.png", 3, 1, PNG_FORMAT_RGB, {10, 20, 30, 40, 50, 60, 70, 80, 90});
    writePng("textures/grey.png", 2, 1, PNG_FORMAT_GRAY, {0, 200});
    AssetDatabase db(root);
    registerPlatformAssetLoaders(db);
    auto rgb = db.load<Texture>("textures/rgb.png");
    auto grey = db.load<Texture>("textures/grey.png");
    ASSERT_TRUE(rgb && grey);
    // The third pixel is bytes 6 to 8 of the row, 70, 80 and 90. A loader that stepped four bytes
    // for each pixel, as for RGBA, would fail here. The alpha missing from the file becomes 255,
    // and the single grey value 200 is repeated in all three colours.
    EXPECT_EQ(rgb->pixel(2, 0), glm::u8vec4(70, 80, 90, 255));
    EXPECT_EQ(grey->pixel(0, 0), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(grey->pixel(1, 0), glm::u8vec4(200, 200, 200, 255));
}

TEST_F(RenderContent, ADamagedPngIsLoggedWithItsPathAndGivesNothing) {
    // The text begins with the PNG signature but no valid chunk follows it. A check of the
    // signature alone would accept the file, so the failure has to come from decoding.
    write("textures/broken.png", "\x89PNG\r\n\x1a\n not really");
    AssetDatabase db(root);
    registerPlatformAssetLoaders(db);
    // Opened after the loaders are registered, so the messages counted below come from the load.
    ScopedLogCapture log;
    EXPECT_EQ(db.load<Texture>("textures/broken.png"), nullptr);
    EXPECT_GE(log.count(LogLevel::Error, "textures/broken.png: "), 1u)
        << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(log.contains("export the picture again as PNG"));
}

// [SECTION] Materials -------------------------------------------------------------------

TEST_F(RenderContent, AMaterialFileGivesItsColourLightingAndTexture) {
    writeQuadrants("textures/call.png");
    write("materials/call.material.json", R"({"kind": "material", "color": [1, 0.5, 0.25, 0.75],
        "texture": "textures/call.png", "lit": false})");
    write("materials/plain.material.json", R"({"kind": "material"})");
    AssetDatabase db(root);
    registerPlatformAssetLoaders(db);

    auto call = db.load<Material>("materials/call.material.json");
    ASSERT_NE(call, nullptr);
    // For materials the whole ".material.json" is dropped, not just the last extension, which
    // would leave "call.material".
    EXPECT_EQ(call->name(), "call");
    EXPECT_EQ(call->color(), glm::vec4(1.0f, 0.5f, 0.25f, 0.75f));
    EXPECT_FALSE(call->lit());
    ASSERT_NE(call->mainTexture(), nullptr);
    // Loading the same path again from the same database gives the same object, so comparing
    // pointers is enough to show that the material did not load a texture of its own.
    EXPECT_EQ(call->mainTexture(), db.load<Texture>("textures/call.png")) << "one shared texture";
    EXPECT_EQ(call->mainTexture()->pixel(1, 1), glm::u8vec4(255, 255, 255, 128));

    auto plain = db.load<Material>("materials/plain.material.json");
    ASSERT_NE(plain, nullptr);
    // A file with only its kind is valid and gives opaque white, lit and without a texture.
    EXPECT_EQ(plain->color(), glm::vec4(1.0f));
    EXPECT_TRUE(plain->lit());
    EXPECT_EQ(plain->mainTexture(), nullptr);
}

TEST_F(RenderContent, AMaterialFileGivesItsMetallicRoughnessParametersAndTextures) {
    writeQuadrants("textures/mr.png");
    writeQuadrants("textures/n.png");
    // The colour here has three numbers, which is allowed beside the form with alpha. Emissive is
    // not held to the range 0 to 1, as its 3 shows, whereas a colour value above 1 is an error.
    // Two pictures serve four texture slots, so the pointer checks below also show that slots
    // naming the same path share one texture.
    write("materials/gold.material.json", R"({"kind": "material", "color": [1, 0.77, 0.34],
        "metallic": 1, "roughness": 0.25, "metallicRoughnessTexture": "textures/mr.png",
        "normalTexture": "textures/n.png", "normalScale": 0.5,
        "occlusionTexture": "textures/mr.png", "occlusionStrength": 0.7,
        "emissive": [3, 0.5, 0], "emissiveTexture": "textures/n.png",
        "alphaMode": "mask", "alphaCutoff": 0.3})");
    write("materials/glass.material.json", R"({"kind": "material", "color": [0, 0, 0, 0.2]})");
    write("materials/plain.material.json", R"({"kind": "material"})");
    AssetDatabase db(root);
    registerPlatformAssetLoaders(db);

    auto gold = db.load<Material>("materials/gold.material.json");
    ASSERT_NE(gold, nullptr);
    const auto& s = gold->surface();
    EXPECT_FLOAT_EQ(s.metallic, 1.0f);
    EXPECT_FLOAT_EQ(s.roughness, 0.25f);
    EXPECT_EQ(s.metallicRoughnessTexture, db.load<Texture>("textures/mr.png"));
    EXPECT_EQ(s.occlusionTexture, db.load<Texture>("textures/mr.png"));
    EXPECT_EQ(s.normalTexture, db.load<Texture>("textures/n.png"));
    EXPECT_EQ(s.emissiveTexture, db.load<Texture>("textures/n.png"));
    EXPECT_FLOAT_EQ(s.normalScale, 0.5f);
    EXPECT_FLOAT_EQ(s.occlusionStrength, 0.7f);
    EXPECT_EQ(s.emissive, glm::vec3(3.0f, 0.5f, 0.0f));
    // Named in the file as "mask", and so not worked out from the colour as it is for glass and
    // plain below.
    EXPECT_EQ(gold->alphaMode(), Material::AlphaMode::Mask);
    EXPECT_FLOAT_EQ(s.alphaCutoff, 0.3f);
    // A copy carries them all.
    EXPECT_EQ(gold->clone()->surface().normalTexture, s.normalTexture);
    EXPECT_EQ(gold->clone()->alphaMode(), Material::AlphaMode::Mask);

    // Unset, the alpha mode follows the colour's alpha; the defaults are glTF's.
    EXPECT_EQ(db.load<Material>("materials/glass.material.json")->alphaMode(),
              Material::AlphaMode::Blend);
    auto plain = db.load<Material>("materials/plain.material.json");
    EXPECT_EQ(plain->alphaMode(), Material::AlphaMode::Opaque);
    // Metallic 0 and roughness 0.5 are what a file gets when it leaves them out; changing these
    // defaults changes the look of existing files that do not state them.
    EXPECT_FLOAT_EQ(plain->surface().metallic, 0.0f);
    EXPECT_FLOAT_EQ(plain->surface().roughness, 0.5f);
    EXPECT_EQ(plain->surface().emissive, glm::vec3(0.0f));
}

struct BadMaterial {
    const char* name;
    const char* text;
    const char* place; // what the error line must hold after the file name
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// BadMaterial. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadMaterial& c, std::ostream* os) {
    *os << c.name;
}

// RenderContent already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class BadMaterialFile : public RenderContent, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(BadMaterialFile, IsLoggedWithTheFileAndThePlaceAndGivesNothing) {
    writeQuadrants("textures/ok.png");
    // This file exists but cannot be read as a picture, which keeps the case that names it apart
    // from the case of a missing file. Both must end in the same kind of message.
    write("textures/notes.txt", "not a picture");
    write("materials/bad.material.json", GetParam().text);
    AssetDatabase db(root);
    registerPlatformAssetLoaders(db);
    ScopedLogCapture log;
    EXPECT_EQ(db.load<Material>("materials/bad.material.json"), nullptr);
    const std::string wanted = std::string("materials/bad.material.json at ") + GetParam().place;
    // Exactly one line is wanted, so an error must not be reported again on its way out of the
    // loader. For the second case the text sought is "materials/bad.material.json at /color/0:
    // expected a number from 0 to 1, not 255".
    EXPECT_EQ(log.count(LogLevel::Error, wanted), 1u) << "wanted: " << wanted << "\n"
                                                      << ::testing::PrintToString(log.messages());
}

// The place is a path into the JSON. A wrong length is reported at the array, /color, and a wrong
// entry at its index: in [1, "red", 0, 1] that is /color/1. Emissive differs, since a negative
// entry is reported at /emissive as a whole. Several places stop before the end of the message,
// because they are matched as part of the line. The case names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterialFile,
    ::testing::Values(
        BadMaterial{"colour_too_short", R"({"kind": "material", "color": [1, 1]})",
                    "/color: expected [r, g, b, a]"},
        BadMaterial{"colour_in_bytes", R"({"kind": "material", "color": [255, 0, 0, 1]})",
                    "/color/0: expected a number from 0 to 1, not 255"},
        BadMaterial{"colour_not_a_number", R"({"kind": "material", "color": [1, "red", 0, 1]})",
                    "/color/1: expected a number"},
        BadMaterial{"lit_not_boolean", R"({"kind": "material", "lit": "yes"})",
                    "/lit: expected a boolean"},
        BadMaterial{"unknown_key", R"({"kind": "material", "shader": "toon"})",
                    "/shader: expected only \"kind\""},
        BadMaterial{"texture_missing", R"({"kind": "material", "texture": "textures/missing.png"})",
                    "/texture: expected a texture (\"textures/missing.png\""},
        BadMaterial{"texture_of_another_kind",
                    R"({"kind": "material", "texture": "textures/notes.txt"})",
                    "/texture: expected a texture (\"textures/notes.txt\""},
        BadMaterial{"texture_outside_content", R"({"kind": "material", "texture": "../ok.png"})",
                    "/texture: expected a texture (\"../ok.png\""},
        BadMaterial{"texture_not_a_path", R"({"kind": "material", "texture": 3})",
                    "/texture: expected a path"},
        BadMaterial{"metallic_above_one", R"({"kind": "material", "metallic": 2})",
                    "/metallic: expected a number from 0 to 1"},
        BadMaterial{"roughness_not_a_number", R"({"kind": "material", "roughness": "low"})",
                    "/roughness: expected a number from 0 to 1"},
        BadMaterial{"emissive_negative", R"({"kind": "material", "emissive": [1, -1, 0]})",
                    "/emissive: expected [r, g, b]"},
        BadMaterial{"emissive_with_alpha", R"({"kind": "material", "emissive": [1, 1, 1, 1]})",
                    "/emissive: expected [r, g, b]"},
        BadMaterial{"alpha_mode_unknown", R"({"kind": "material", "alphaMode": "additive"})",
                    "/alphaMode: expected \"opaque\", \"blend\" or \"mask\""},
        BadMaterial{"normal_texture_missing",
                    R"({"kind": "material", "normalTexture": "textures/nothing.png"})",
                    "/normalTexture: expected a texture (\"textures/nothing.png\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MaterialClone, CopiesTheLookAndMarksTheCopyAsAnInstance) {
    Material original("screen", "materials/screen.material.json");
    original.setColor({0.1f, 0.2f, 0.3f, 1.0f});
    original.setLit(false);
    auto copy = original.clone();
    EXPECT_TRUE(copy->isInstance());
    EXPECT_FALSE(original.isInstance());
    EXPECT_EQ(copy->name(), "screen (Instance)");
    // The copy keeps the path of the file it came from, so a path alone does not tell an asset
    // from an instance; isInstance() does.
    EXPECT_EQ(copy->path(), original.path());
    EXPECT_EQ(copy->color(), original.color());
    EXPECT_FALSE(copy->lit());
    // Changing the copy after the comparison shows that the two hold separate values and not one
    // shared state.
    copy->setColor(glm::vec4(1.0f));
    EXPECT_EQ(original.color(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

// [SECTION] Renderers -------------------------------------------------------------------

TEST(RendererMaterials, AreSharedUntilARendererAsksForItsOwnCopy) {
    Engine engine;
    auto shared = std::make_shared<Material>("screen");
    auto* first = engine.createObject("first")->addComponent<MeshRenderer>();
    auto* second = engine.createObject("second")->addComponent<MeshRenderer>();
    first->setSharedMaterial(shared);
    second->setSharedMaterial(shared);
    // Reading through sharedMaterial() makes no copy. Use it when only looking, because material()
    // replaces what is in the slot.
    EXPECT_EQ(first->sharedMaterial(), shared);

    auto own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own->isInstance());
    EXPECT_EQ(first->material(), own) << "the copy is made once";
    EXPECT_EQ(first->sharedMaterial(), own) << "the copy takes the slot";
    // The red goes to the first renderer's copy only: the shared material keeps its default white,
    // and the second renderer still points to it.
    own->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(shared->color(), glm::vec4(1.0f));
    EXPECT_EQ(second->sharedMaterial(), shared);
}

TEST(RendererMaterials, SettingAMaterialSwapsItInAsGivenAndTheNextCopyIsOfIt) {
    Engine engine;
    auto ringing = std::make_shared<Material>("ringing");
    auto talking = std::make_shared<Material>("talking");
    auto* screen = engine.createObject("screen")->addComponent<MeshRenderer>();
    EXPECT_EQ(screen->material(), nullptr) << "no slot, no copy";

    // Assigning to a renderer without slots creates slot 0, so the list grows from empty to one
    // entry.
    screen->setMaterial(ringing);
    ASSERT_EQ(screen->sharedMaterials().size(), 1u);
    auto ringingCopy = screen->material();
    screen->setMaterial(talking);
    // This must be checked before material() is called on the next line, which puts a copy in
    // place of talking.
    EXPECT_EQ(screen->sharedMaterial(), talking) << "no copy on assignment";
    auto talkingCopy = screen->material();
    EXPECT_NE(talkingCopy, talking);
    EXPECT_EQ(talkingCopy->name(), "talking (Instance)");

    // An own copy assigned back is this renderer's again: no copy of the copy.
    screen->setMaterial(talkingCopy);
    // The renderer remembers which copy it made last and takes it as its own. Otherwise each pass
    // of reading and assigning back would add another copy.
    EXPECT_EQ(screen->material(), talkingCopy);
    // This copy was made by the same renderer but was given up when talking was assigned. Being
    // marked as an instance is not enough to be accepted as its own, so material() makes a new
    // copy of it.
    screen->setMaterial(ringingCopy);
    EXPECT_NE(screen->material(), ringingCopy) << "a forgotten copy is copied like any other";
}

TEST(RendererMaterials, EverySlotGetsItsOwnCopyAndAnEmptySlotStaysEmpty) {
    Engine engine;
    auto housing = std::make_shared<Material>("housing");
    auto glass = std::make_shared<Material>("glass");
    auto* r = engine.createObject("monitor")->addComponent<MeshRenderer>();
    r->setMaterials({housing, nullptr, glass});
    // The result has an entry for each slot at the same index, null where the slot is empty, so
    // callers must test an entry before using it.
    const auto copies = r->materials();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->name(), "housing (Instance)");
    EXPECT_EQ(copies[1], nullptr);
    EXPECT_EQ(copies[2]->name(), "glass (Instance)");
    // A second call returns the same pointers, so the copies are made once for each slot, as with
    // material().
    EXPECT_EQ(r->materials(), copies);
    // Replaces slot 0 alone. The copy in slot 2 must survive, although it was made from the same
    // glass material.
    r->setSharedMaterial(glass);
    EXPECT_EQ(r->sharedMaterials()[0], glass);
    EXPECT_EQ(r->sharedMaterials()[2], copies[2]);
}

TEST_F(RenderContent, ASceneNamesMaterialsAndSpritesByPathAndCopiesShareThem) {
    writeQuadrants("textures/logo.png");
    write("materials/screen.material.json",
          R"({"kind": "material", "color": [0, 0, 0, 1], "lit": false})");
    write("scenes/monitor.json", R"({"kind": "scene", "objects": [
        {"name": "screen", "components": [
          {"class": "MeshFilter", "fields": {"mesh": "quad"}},
          {"class": "MeshRenderer", "fields": {"materials": ["materials/screen.material.json"]}},
          {"class": "Image", "fields": {"sprite": "textures/logo.png", "color": [1, 1, 1, 0.5]}}
        ]}]})");
    Engine engine({root});
    ScopedLogCapture log;
    ASSERT_NE(engine.loadScene("monitor"), nullptr) << ::testing::PrintToString(log.messages());
    SceneObject* screen = engine.findByPath("screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getComponent<MeshFilter>()->mesh(), "quad");
    auto* renderer = screen->getComponent<MeshRenderer>();
    auto asset = engine.assets()->load<Material>("materials/screen.material.json");
    // The renderer got its material through the engine's own asset database, so loading the path
    // again there yields the same pointer.
    EXPECT_EQ(renderer->sharedMaterial(), asset);
    EXPECT_EQ(screen->getComponent<Image>()->sprite()->width(), 2u);
    // Comes from the fourth number of the colour in the scene file, 0.5, with no group above it to
    // lower it further.
    EXPECT_FLOAT_EQ(screen->getComponent<Image>()->effectiveOpacity(), 0.5f);

    SceneObject* copy = engine.instantiate(*screen);
    auto* copyRenderer = copy->getComponent<MeshRenderer>();
    // Has to come before the next check, where material() puts a copy into the slot of each
    // renderer and the asset is no longer there.
    EXPECT_EQ(copyRenderer->sharedMaterial(), asset);
    EXPECT_NE(copyRenderer->material(), renderer->material()) << "each copy its own instance";
    EXPECT_EQ(asset->color(), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(log.records().empty()) << ::testing::PrintToString(log.messages());
}

struct MeshCase {
    const char* mesh;
    const char* error; // empty: no error
};

void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << "mesh \"" << c.mesh << "\"";
}

class MeshName : public RenderContent, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshName, IsAPrimitiveOrAGltfFileOfTheContentOrAnErrorNamingTheObject) {
    // An empty JSON object is no usable model, yet the cases that name this file expect no error.
    // The check made on creation covers the name and whether the file exists, not what is in it.
    write("models/qex.gltf", "{}");
    Engine engine({root});
    SceneObject* o = engine.createObject("model");
    engine.createObject("housing", o);
    SceneObject* housing = o->findChild("housing");
    // Switched off before the filter is added, so the filter's creation waits until the object is
    // switched on again. By then the mesh name is set and the log capture is open; otherwise the
    // check would run on the name the filter starts with.
    housing->setActive(false);
    auto* filter = housing->addComponent<MeshFilter>();
    filter->setMesh(GetParam().mesh);
    ScopedLogCapture log;
    housing->setActive(true); // creation, where the name is checked
    const std::string error = GetParam().error;
    if (error.empty()) {
        EXPECT_TRUE(log.records().empty()) << ::testing::PrintToString(log.messages());
    } else {
        EXPECT_EQ(log.count(LogLevel::Error, error), 1u)
            << ::testing::PrintToString(log.messages());
        // The message must give the path from the root, here model/housing, because the name of
        // the object alone may occur many times in a scene.
        EXPECT_TRUE(log.contains("'model/housing' (MeshFilter)"));
    }
}

// What follows "#" is split off before the file is looked up, so the error for
// "models/ozu.glb#Carcasa" quotes only the file. The ending is read without regard to case:
// "models/ozu.GLB" is accepted as a glTF name and fails only because the file is missing.
// "models/qex.obj" is missing too, but its kind is refused first. An empty name means no mesh and
// is no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshName,
    ::testing::Values(MeshCase{"cube", ""}, MeshCase{"sphere", ""}, MeshCase{"", ""},
                      MeshCase{"models/qex.gltf", ""},
                      MeshCase{"cubo", "neither a built-in primitive"},
                      MeshCase{"models/qex.obj", "neither a built-in primitive"},
                      MeshCase{"models/ozu.GLB", "not in the content folder"},
                      MeshCase{"models/qex.gltf#Carcasa", ""},
                      MeshCase{"models/ozu.glb#Carcasa",
                               "\"models/ozu.glb\" is not in the content"},
                      MeshCase{"models/qex.obj#Carcasa", "neither a built-in primitive"}),
    [](const auto& p) {
        // Test names may hold only letters, digits and underscores and may not be empty, so
        // "models/qex.gltf" becomes "models_qex_gltf" and the empty name becomes "empty". New
        // cases must still differ after this change.
        std::string n = *p.param.mesh ? p.param.mesh : "empty";
        for (char& ch : n) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can have.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

} // namespace
