// The finish and accessory variants of the product models. Each rig is a model template
// written as content, with materials and textures made on demand by path, so the tests set
// the classes' private authored fields the way the scenes do.

#include "sheet/RegisterSheet.h"
#include "viewing/RegisterViewing.h"
#include "viewing/modo_3D_RA.h"

#include "emulators/RegisterEmulators.h"
#include "emulators/botonLED.h"
#include "localisation/RegisterLocalisation.h"
#include "platform/PlatformClasses.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Messages.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/TextClasses.h"
#include "platform/tracking/ImageTarget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Product models are built from JSON text, their variant methods are called by name through
// sendMessage, and the resulting visibility, scale, materials and textures are compared. The
// fixture owns the engine, the templates and a cache of assets keyed by path, and derived fixtures
// add the rig of one component class. A model is instantiated first and its component does its
// first-run setup in the next engine.step, so the tests step once before sending messages.
// Finishes and visibility change inside the message, while the accessory scale follows in the next
// step.
class Variants : public ::testing::Test {
protected:
    void SetUp() override {
        rt::registerPlatformClasses();
        rt::registerPlatformTextClasses();
        portiqa::registerLocalisationClasses();
        portiqa::registerEmulatorClasses();
        portiqa::registerSheetClasses();
        portiqa::registerViewingClasses();
    }

    /// Builds the template {"name": "modeloX1", CHILDREN, "components": [COMPONENTS]} and
    /// instantiates it; "m:NAME" and "t:NAME" asset paths give materials and textures.
    rt::SceneObject* model(const std::string& components, const std::string& children) {
        // Both arguments are pasted in as JSON list content, so several entries need commas
        // between them and an empty string gives an empty list.
        const std::string text =
            R"({"kind": "template", "root": {"name": "modeloX1", "tag": "modelo",
            "components": [)" +
            components + R"(], "children": [)" + children + "]}}";
        // The resolver is asked for an asset by path and kind. It makes what is asked for on
        // demand, so a rig can name any path without a file behind it.
        rt::ContentBuild build("modeloX1.json", text, "template",
                               [this](const std::string& path, std::string_view kind,
                                      std::string&) -> std::shared_ptr<rt::Asset> {
                                   if (kind == rt::Material::kAssetKind) {
                                       return material(path);
                                   }
                                   // Whatever is not a material is answered with a texture, which
                                   // covers the two kinds these rigs refer to.
                                   return texture(path);
                               });
        // This check is not fatal: a malformed rig reports its first error and the function goes
        // on, to return null if no root came out.
        EXPECT_TRUE(build.finish()) << (build.errors().empty() ? "" : build.errors()[0].text());
        auto roots = build.takeRoots();
        if (roots.empty()) {
            return nullptr;
        }
        // The template is kept for the life of the fixture, and the engine receives a separate
        // instance. Several models can therefore live in one test, as in the tests that build a
        // second rig beside the first.
        m_templates.push_back(std::move(roots.front()));
        return engine.instantiate(*m_templates.back());
    }

    std::shared_ptr<rt::Material> material(const std::string& path) {
        // The map entry is created empty on first use and filled below, so a path gives the same
        // object on each request. The path is also passed as the name, which is why the tests can
        // compare names such as "m:cNegra".
        auto& m = m_materials[path];
        if (!m) {
            m = std::make_shared<rt::Material>(path, path);
        }
        return m;
    }
    std::shared_ptr<rt::Texture> texture(const std::string& path) {
        // Same rule as for materials: one object per path. The tests rely on it when they compare
        // a renderer's texture with texture("t:dorada") by pointer.
        auto& t = m_textures[path];
        if (!t) {
            // A single pixel, hence four bytes of data, is enough because the tests look at
            // identity and name and not at the picture.
            t = std::make_shared<rt::Texture>(path, path, 1, 1, std::vector<std::uint8_t>(4, 255));
        }
        return t;
    }

    /// The names of a renderer's materials as assigned, slot by slot.
    static std::vector<std::string> slots(rt::SceneObject& o) {
        std::vector<std::string> names;
        for (const auto& m : o.getComponent<rt::MeshRenderer>()->sharedMaterials()) {
            // An empty slot gives an empty name instead of being skipped, so the positions in the
            // list stay equal to the slot numbers.
            names.push_back(m ? m->name() : "");
        }
        return names;
    }

    rt::Engine engine;

private:
    std::vector<std::unique_ptr<rt::SceneObject>> m_templates;
    std::map<std::string, std::shared_ptr<rt::Material>> m_materials;
    std::map<std::string, std::shared_ptr<rt::Texture>> m_textures;
};

// --- complementos ---------------------------------------------------------------------

struct Accessories : Variants {
    rt::SceneObject* root = nullptr;
    portiqa::modo_3D_RA* mode = nullptr;
    void SetUp() override {
        Variants::SetUp();
        // The image target carries the same X1 as the model and exists before the model's first
        // step, as the rig includes the component that switches between the 3D and AR views.
        engine.createObject("BalizaRA_X1")->addComponent<rt::ImageTarget>();
        const char* parts[] = {"Superficie", "Esquinera", "Visera", "Embellecedor", "Simple"};
        std::string children;
        for (const char* p : parts) {
            // Builds the list with commas between the entries and none in front: {"name":
            // "Superficie"},{"name": "Esquinera"} and so on.
            children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + p + R"("})";
        }
        // References are paths that begin with the root's own name, so they must change together
        // with the name used in model().
        root = model(R"({"class": "modo_3D_RA"},
            {"class": "complementos", "fields": {
              "factorEscalaMarcoEmbellecedor": 0.5, "factorEscalaMarcoSimple": 0.75,
              "superficie": "modeloX1/Superficie", "esquinera": "modeloX1/Esquinera",
              "visera": "modeloX1/Visera", "marcoEmbellecedor": "modeloX1/Embellecedor",
              "marcoSimple": "modeloX1/Simple"}})",
                     children);
        // Set after instantiation but before the first step, which records the scale the factors
        // are later applied to. The unequal axes show whether both are scaled: with 0.5 the scale
        // becomes 1 by 2.
        root->transform().localScale = glm::vec3(2.0f, 4.0f, 1.0f);
        mode = root->getComponent<portiqa::modo_3D_RA>();
        engine.step();
    }
    // Names come in child order, not in the order of activation, and activeSelf reads the object's
    // own flag without regard to its parents.
    std::vector<std::string> shown() const {
        std::vector<std::string> on;
        for (const auto& ch : root->children()) {
            if (ch->activeSelf()) {
                on.push_back(ch->name());
            }
        }
        return on;
    }
    // The 4 is the y scale given in SetUp, so this is the factor in force: a y of 3 means 3 / 4 =
    // 0.75.
    float factor() const { return root->transform().localScale.y / 4.0f; }
};

// The parts are authored without an active flag and SetUp has already made the first step, so the
// empty list is the work of the first run.
TEST_F(Accessories, AtFirstRunEveryAccessoryIsHiddenAndTheScaleIsRecorded) {
    EXPECT_TRUE(shown().empty());
    EXPECT_FLOAT_EQ(factor(), 1.0f);
}

TEST_F(Accessories, EachMethodShowsOneAccessoryAndScalesForTheFramesInTheThreeDView) {
    struct Case {
        const char* method;
        std::vector<std::string> shown;
        float factor;
    };
    // The cases run in turn on one model without a reset, so each also checks that the accessory
    // before it was hidden. Going from the trim frame to the simple one must give 0.75 and not 0.5
    // * 0.75 = 0.375, because the factor applies to the recorded scale. The last case follows a
    // shrunken model, so it proves the return to 1.
    const Case cases[] = {
        {"activaSuperficie", {"Superficie"}, 1.0f},
        {"activaEsquinera", {"Esquinera"}, 1.0f},
        {"activaVisera", {"Visera"}, 1.0f},
        {"activaMarcoEmbellecedor", {"Embellecedor"}, 0.5f},
        {"activaMarcoSimple", {"Simple"}, 0.75f},
        {"desactivaTodo", {}, 1.0f},
    };
    for (const Case& c : cases) {
        rt::sendMessage(*root, c.method);
        // The message changes visibility at once, but the scale is written during the update, so
        // the factor can be checked only after a step.
        engine.step();
        EXPECT_EQ(shown(), c.shown) << c.method;
        EXPECT_FLOAT_EQ(factor(), c.factor) << c.method;
        // factor() looks at y, so x is checked separately: for the simple frame it is 2 * 0.75 =
        // 1.5.
        EXPECT_FLOAT_EQ(root->transform().localScale.x, 2.0f * c.factor) << c.method;
    }
}

TEST_F(Accessories, FromTheTrimFrameToTheVisorTheRecordedScaleReturnsInTheNextUpdate) {
    rt::sendMessage(*root, "activaMarcoEmbellecedor");
    engine.step();
    rt::sendMessage(*root, "activaVisera");
    EXPECT_FLOAT_EQ(factor(), 0.5f) << "the scale is written by the per-frame rule";
    engine.step();
    EXPECT_FLOAT_EQ(factor(), 1.0f);
}

TEST_F(Accessories, WithBothFramesShownTheTrimFramesFactorApplies) {
    // The two frames are switched on directly, since the component's own methods show one
    // accessory at a time and would not reach this state. The update has to judge by what is
    // active, not by the last message.
    root->findChild("Embellecedor")->setActive(true);
    root->findChild("Simple")->setActive(true);
    engine.step();
    EXPECT_FLOAT_EQ(factor(), 0.5f);
    // With the trim frame gone the simple frame's factor takes over, so y goes from 2 to 3.
    root->findChild("Embellecedor")->setActive(false);
    engine.step();
    EXPECT_FLOAT_EQ(factor(), 0.75f);
}

TEST_F(Accessories, InTheArViewEitherFrameKeepsTheRecordedScaleAndBackInThreeDItShrinks) {
    // The AR view is entered before a frame is shown, so the first check sees a frame that has not
    // yet shrunk the model.
    mode->setModoRA(true);
    for (auto [method, factorIn3D] :
         {std::pair{"activaMarcoEmbellecedor", 0.5f}, std::pair{"activaMarcoSimple", 0.75f}}) {
        rt::sendMessage(*root, method);
        engine.step();
        EXPECT_FLOAT_EQ(factor(), 1.0f) << method;
        // No message is sent here: the change of view alone must bring the factor back in the next
        // update.
        mode->setModoRA(false);
        engine.step();
        EXPECT_FLOAT_EQ(factor(), factorIn3D) << method;
        // Returns to the AR view for the next pair. That pair then starts from a model scaled to
        // 0.5, so its first check also shows that the recorded scale is restored.
        mode->setModoRA(true);
    }
}

TEST_F(Variants, MissingOptionalAccessoriesAreSkippedSilently) {
    engine.createObject("BalizaRA_X1")->addComponent<rt::ImageTarget>();
    // Four accessories and both factors are left out of the fields, so their references are null
    // when the messages arrive.
    rt::SceneObject* root = model(R"({"class": "modo_3D_RA"},
        {"class": "complementos", "fields": {"visera": "modeloX1/Visera"}})",
                                  R"({"name": "Visera"})");
    // Capturing begins before the first step, so an error logged while the missing parts are
    // hidden at first run would count too.
    rt::ScopedLogCapture log;
    engine.step();
    // The visor comes last on purpose of the check after the loop: a later message for another
    // accessory could hide it again.
    for (const char* m : {"activaSuperficie", "activaEsquinera", "activaMarcoEmbellecedor",
                          "activaMarcoSimple", "activaVisera"}) {
        rt::sendMessage(*root, m);
        engine.step();
    }
    EXPECT_TRUE(root->findChild("Visera")->activeSelf());
    EXPECT_EQ(log.count(rt::LogLevel::Error, ""), 0u);
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 1.0f);
}

// --- complementosKESTAMonitor ---------------------------------------------------------

struct Kesta : Variants {
    rt::SceneObject* root = nullptr;
    void SetUp() override {
        Variants::SetUp();
        // The authored state is deliberately unlike the first-run result: white is hidden and gold
        // is visible. The first run must therefore change something, and what it leaves alone can
        // be seen.
        root = model(R"({"class": "complementosKESTAMonitor", "fields": {
              "superficie": "modeloX1/Superficie", "marcoEmbellecedor": "modeloX1/Marco",
              "carcasaBlanca": "modeloX1/Blanca", "carcasaDorada": "modeloX1/Dorada",
              "carcasaNegra": "modeloX1/Negra", "carcasaPlateada": "modeloX1/Plateada"}})",
                     R"({"name": "Superficie"}, {"name": "Marco"},
                        {"name": "Blanca", "active": false}, {"name": "Dorada"},
                        {"name": "Negra", "active": false}, {"name": "Plateada", "active": false})");
    }
    // Joins the visible children with spaces in child order, so the box or frame stands before the
    // housing whichever was switched on last.
    std::string on() const {
        std::string names;
        for (const auto& ch : root->children()) {
            if (ch->activeSelf()) {
                names += (names.empty() ? "" : " ") + ch->name();
            }
        }
        return names;
    }
};

TEST_F(Kesta, AtFirstRunTheBoxAndFrameHideAndWhiteShowsLeavingTheOtherHousings) {
    engine.step();
    // Gold stays visible because the first run turns white on without turning the other housings
    // off. They become exclusive with the first housing message.
    EXPECT_EQ(on(), "Blanca Dorada");
}

TEST_F(Kesta, EachMethodGivesItsAccessoriesAndOneHousing) {
    engine.step();
    // The order matters, as each expectation builds on the state before it. Black clears both
    // white and gold; the frame and the box replace one another and keep black; silver keeps the
    // box; desactivaTodo removes the box but leaves the silver housing. Gold and white then
    // replace the housing alone.
    const std::pair<const char*, const char*> cases[] = {
        {"activaCarcasaNegra", "Negra"},
        {"activaMarco", "Marco Negra"},
        {"activaSuperficie", "Superficie Negra"},
        {"activaCarcasaPlateada", "Superficie Plateada"},
        {"desactivaTodo", "Plateada"},
        {"activaCarcasaDorada", "Dorada"},
        {"activaCarcasaBlanca", "Blanca"},
    };
    for (const auto& [method, expected] : cases) {
        rt::sendMessage(*root, method);
        // Checked without a step in between: these methods switch the objects inside the call.
        EXPECT_EQ(on(), expected) << method;
    }
}

// --- complementosQEXMonitor -----------------------------------------------------------

constexpr const char* kQexComponent = R"({"class": "complementosQEXMonitor", "fields": {
      "carcasa": "modeloX1/Carcasa", "MatIndex": 1, "marco": "modeloX1/Marco", "MatIndexMarco": 0,
      "matCarcasaBlanca": "m:cBlanca", "matCarcasaNegra": "m:cNegra",
      "matCarcasaPlateada": "m:cPlata", "matCarcasaDorada": "m:cOro",
      "matMarcoBlanca": "m:mBlanca", "matMarcoNegra": "m:mNegra",
      "matMarcoPlateada": "m:mPlata", "matMarcoDorada": "m:mOro"}})";

// The housing has MatIndex 1 and the frame MatIndexMarco 0, so the replaced slot differs between
// the two. The other slot holds a material of its own, which must survive each finish.
TEST_F(Variants, QexFinishesReplaceTheHousingSlotAndTheFrameSlot) {
    rt::SceneObject* root = model(
        kQexComponent,
        R"({"name": "Carcasa", "components": [{"class": "MeshRenderer", "fields": {"materials": ["m:cuerpo", "m:original"]}}]},
           {"name": "Marco", "components": [{"class": "MeshRenderer", "fields": {"materials": ["m:marco", "m:cristal"]}}]})");
    rt::SceneObject& carcasa = *root->findChild("Carcasa");
    rt::SceneObject& marco = *root->findChild("Marco");
    engine.step();
    EXPECT_EQ(slots(carcasa), (std::vector<std::string>{"m:cuerpo", "m:cBlanca"})) << "first run";
    EXPECT_EQ(slots(marco), (std::vector<std::string>{"m:mBlanca", "m:cristal"}));
    const std::pair<const char*, const char*> cases[] = {
        {"activaCarcasaNegra", "Negra"},
        {"activaCarcasaPlateada", "Plata"},
        {"activaCarcasaDorada", "Oro"},
        {"activaCarcasaBlanca", "Blanca"},
    };
    // The second entry is the common end of two material names: "Plata" stands for m:cPlata on the
    // housing and m:mPlata on the frame.
    for (const auto& [method, finish] : cases) {
        rt::sendMessage(*root, method);
        EXPECT_EQ(slots(carcasa),
                  (std::vector<std::string>{"m:cuerpo", std::string("m:c") + finish}))
            << method;
        EXPECT_EQ(slots(marco),
                  (std::vector<std::string>{std::string("m:m") + finish, "m:cristal"}))
            << method;
    }
}

TEST_F(Variants, QexWithoutItsHousingLogsTheMethodAndWithoutItsFrameChangesTheHousingOnly) {
    std::string withoutHousing = kQexComponent;
    // The count covers the path with its two quotes, 16 + 2 = 18 characters, so that the JSON
    // value becomes a bare null. It must follow any change of the path.
    withoutHousing.replace(withoutHousing.find("\"modeloX1/Carcasa\""), 18, "null");
    rt::SceneObject* noHousing = model(withoutHousing, R"({"name": "Marco", "components": [
        {"class": "MeshRenderer", "fields": {"materials": ["m:marco"]}}]})");
    rt::ScopedLogCapture log;
    engine.step();
    rt::sendMessage(*noHousing, "activaCarcasaNegra");
    // The message starts with the name of the method, which keeps this entry apart from whatever
    // the first run logs about the same missing housing.
    EXPECT_EQ(log.count(rt::LogLevel::Error, "activaCarcasaNegra: carcasa is missing"), 1u);
    // The frame keeps its authored material although it is present: without a housing the method
    // ends before it reaches the frame.
    EXPECT_EQ(slots(*noHousing->findChild("Marco")), std::vector<std::string>{"m:marco"});

    std::string withoutFrame = kQexComponent;
    // Here the quoted path has 14 + 2 = 16 characters. The reverse case is tolerated: without a
    // frame the housing is still changed.
    withoutFrame.replace(withoutFrame.find("\"modeloX1/Marco\""), 16, "null");
    rt::SceneObject* noFrame = model(withoutFrame, R"({"name": "Carcasa", "components": [
        {"class": "MeshRenderer", "fields": {"materials": ["m:a", "m:b"]}}]})");
    // The first model is still in the engine and is stepped as well, but the check below reads
    // only the second one.
    engine.step();
    rt::sendMessage(*noFrame, "activaCarcasaDorada");
    EXPECT_EQ(slots(*noFrame->findChild("Carcasa")), (std::vector<std::string>{"m:a", "m:cOro"}));
}

// --- complementosKelvara and complementosKelvaraBotones -------------------------------

const char* const kColours[] = {"dorada", "blanca", "negra", "azul", "roja", "acero"};
// Runs parallel to kColours: the method at an index must select the colour at the same index, as
// the loops below use one index for both.
const char* const kMethods[] = {"activaCarcasaDorada", "activaCarcasaBlanca", "activaCarcasaNegra",
                                "activaCarcasaAzul",   "activaCarcasaRoja",   "activaCarcasaAcero"};

TEST_F(Variants, KelvaraFinishesSetTheColourOfMaterialZeroAndTheTextureOfMaterialOne) {
    std::string fields;
    for (int i = 0; i < 6; ++i) {
        const std::string c = kColours[i];
        // The index goes into the red channel so that the six colours differ. For i = 3 this adds
        // "azul": "t:azul" and "color_azul": [3, 0.5, 0.25, 1]. The leading comma is needed
        // because the text follows the carcasa field.
        fields += ", \"" + c + "\": \"t:" + c + "\", \"color_" + c + "\": [" + std::to_string(i) +
                  ", 0.5, 0.25, 1]";
    }
    rt::SceneObject* root =
        model(R"({"class": "complementosKelvara", "fields": {"carcasa": "modeloX1/Panel")" +
                  fields + "}}",
              R"({"name": "Panel", "components": [{"class": "MeshRenderer",
                                      "fields": {"materials": ["m:0", "m:1"]}}]})");
    auto* r = root->findChild("Panel")->getComponent<rt::MeshRenderer>();
    engine.step();
    EXPECT_EQ(r->materials()[1]->mainTexture(), texture("t:dorada")) << "first run";
    // Runs backwards because the first run already gives gold, which has index 0. Starting with
    // steel makes each message, gold included, a real change.
    for (int i = 5; i >= 0; --i) {
        rt::sendMessage(*root, kMethods[i]);
        EXPECT_EQ(r->materials()[0]->color(), glm::vec4(float(i), 0.5f, 0.25f, 1.0f))
            << kMethods[i];
        EXPECT_EQ(r->materials()[1]->mainTexture(), texture(std::string("t:") + kColours[i]))
            << kMethods[i];
    }
    // The finishes were written to the renderer's own materials, obtained through materials(), so
    // the cached m:0 that the template refers to keeps its white.
    EXPECT_EQ(material("m:0")->color(), glm::vec4(1.0f)) << "the shared material is untouched";
}

TEST_F(Variants, KelvaraButtonFinishesSetTheLogoOnMaterialZeroAndTheFinishOnMaterialOne) {
    std::string fields;
    for (const char* c : kColours) {
        // Two textures per colour: for "azul" the finish is t:azul and the logo is t:logo_azul, so
        // a mix-up of the two slots shows in the names.
        fields += std::string(", \"") + c + "\": \"t:" + c + "\", \"logo_" + c + "\": \"t:logo_" +
                  c + "\"";
    }
    rt::SceneObject* root =
        model(R"({"class": "complementosKelvaraBotones", "fields": {"carcasa": "modeloX1/Modulo")" +
                  fields + "}}",
              R"({"name": "Modulo", "components": [{"class": "MeshRenderer",
                                      "fields": {"materials": ["m:0", "m:1"]}}]})");
    auto* r = root->findChild("Modulo")->getComponent<rt::MeshRenderer>();
    engine.step();
    // Alone on a model, the button module starts in black; the next test has it start in gold
    // beside a panel.
    EXPECT_EQ(r->materials()[0]->mainTexture(), texture("t:logo_negra")) << "first run";
    for (int i = 0; i < 6; ++i) {
        rt::sendMessage(*root, kMethods[i]);
        // The logo belongs to slot 0 and the finish to slot 1, whereas on the panel slot 0
        // receives a colour and no texture.
        EXPECT_EQ(r->materials()[0]->mainTexture(), texture(std::string("t:logo_") + kColours[i]))
            << kMethods[i];
        EXPECT_EQ(r->materials()[1]->mainTexture(), texture(std::string("t:") + kColours[i]))
            << kMethods[i];
    }
}

// A panel that carries both classes starts in one finish, the gold of the panel's first
// toggle: the module alone would start black on a gold panel.
TEST_F(Variants, AButtonModuleBesideThePanelsFinishesStartsInTheGoldThePanelStartsIn) {
    std::string fields;
    for (const char* c : kColours) {
        fields += std::string(", \"") + c + "\": \"t:" + c + "\", \"logo_" + c + "\": \"t:logo_" +
                  c + "\"";
    }
    // The panel is given just its gold texture, the one its first run needs, while the module has
    // the full set, so that any starting finish could show. The two renderers use different
    // materials, m:0 and m:1 against m:2 and m:3, so neither result can come from the other.
    rt::SceneObject* root = model(
        R"({"class": "complementosKelvara", "fields": {"carcasa": "modeloX1/Panel", "dorada": "t:dorada"}},
           {"class": "complementosKelvaraBotones", "fields": {"carcasa": "modeloX1/Modulo")" +
            fields + "}}",
        R"({"name": "Panel", "components": [{"class": "MeshRenderer",
                                 "fields": {"materials": ["m:0", "m:1"]}}]},
           {"name": "Modulo", "components": [{"class": "MeshRenderer",
                                 "fields": {"materials": ["m:2", "m:3"]}}]})");
    // One step covers the first run of both components. No message is sent, so the gold on the
    // module comes from the startup alone.
    engine.step();
    auto* panel = root->findChild("Panel")->getComponent<rt::MeshRenderer>();
    auto* module = root->findChild("Modulo")->getComponent<rt::MeshRenderer>();
    EXPECT_EQ(panel->materials()[1]->mainTexture(), texture("t:dorada"));
    EXPECT_EQ(module->materials()[0]->mainTexture(), texture("t:logo_dorada"));
    EXPECT_EQ(module->materials()[1]->mainTexture(), texture("t:dorada"));
}

// --- complementosPAVEN7Monitor --------------------------------------------------------

struct Paven : Variants {
    rt::SceneObject* root = nullptr;
    portiqa::botonLED* led = nullptr;
    void SetUp() override {
        Variants::SetUp();
        std::string fields = R"("superficie": "modeloX1/Superficie", "aplique": "modeloX1/Aplique",
            "armazon": "modeloX1/Armazon", "botones": "modeloX1/Botones",
            "botonLED": "modeloX1/LED")";
        // Each field gets a material named after the field itself, so an expected
        // "m:matCarcasaNegra" tells directly which field was used.
        for (const char* f : {"matCarcasaBlancaAbsoluta", "matCarcasaBlanca", "matCarcasaNegra",
                              "matCarcasaPlata", "matArmazonBlancoAbsoluto", "matArmazonBlanco",
                              "matArmazonNegro", "matArmazonPlata", "matApliqueBlancoAbsoluto",
                              "matApliqueBlanco", "matApliqueNegro", "matApliquePlata"}) {
            fields += std::string(", \"") + f + "\": \"m:" + f + "\"";
        }
        for (const char* f : {"texBotones", "texBotonesMonocromo", "texBotonesHablando",
                              "texBotonesMonocromoHablando"}) {
            fields += std::string(", \"") + f + "\": \"t:" + f + "\"";
        }
        // The part's starting material is named after the part, for example m:Aplique, and so
        // cannot be mistaken for one of the finish materials.
        auto part = [](const char* name) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"class": "MeshRenderer", "fields": {"materials": ["m:)" +
                   name + R"("]}}]})";
        };
        // The LED child carries its own component with separate materials for lit and unlit. The
        // finish has to reach the textures of those two as well as the buttons.
        root = model(R"({"class": "complementosPAVEN7Monitor", "fields": {)" + fields + "}}",
                     part("Superficie") + "," + part("Aplique") + "," + part("Armazon") + "," +
                         part("Botones") + "," +
                         R"({"name": "LED", "components": [
                               {"class": "MeshRenderer", "fields": {"materials": ["m:led"]}},
                               {"class": "botonLED", "fields": {"ledOn": "m:ledOn", "ledOff": "m:ledOff"}}]})");
        led = root->findChild("LED")->getComponent<portiqa::botonLED>();
        // Shown before the first step, so that the hiding at first run has a visible box to act
        // on.
        root->findChild("Superficie")->setActive(true);
    }
    std::string materialOf(const char* part) const {
        return root->findChild(part)->getComponent<rt::MeshRenderer>()->sharedMaterial()->name();
    }
    // The buttons are judged by the texture of their material, not by the material's name as the
    // other parts are. The result is a plain pointer that may be null while no texture is set.
    rt::Texture* buttons() const {
        return root->findChild("Botones")
            ->getComponent<rt::MeshRenderer>()
            ->sharedMaterial()
            ->mainTexture()
            .get();
    }
    /// Surface, bracket, frame, then the unlit, lit-lamp and unlit-lamp textures.
    std::vector<std::string> finish() const {
        // Call it after the first step: the lamp textures are read without a null check, and it is
        // the first run that sets them. A missing button texture, in contrast, gives an empty
        // name.
        return {materialOf("Superficie"),
                materialOf("Aplique"),
                materialOf("Armazon"),
                buttons() ? buttons()->name() : "",
                led->ledOn->mainTexture()->name(),
                led->ledOff->mainTexture()->name()};
    }
};

// White is a coloured-button finish: the lit lamp takes the Hablando texture, and the unlit lamp
// takes the same texture as the buttons.
TEST_F(Paven, AtFirstRunTheBoxHidesAndTheFinishIsWhite) {
    engine.step();
    EXPECT_FALSE(root->findChild("Superficie")->activeSelf());
    EXPECT_EQ(finish(), (std::vector<std::string>{"m:matCarcasaBlanca", "m:matApliqueBlanco",
                                                  "m:matArmazonBlanco", "t:texBotones",
                                                  "t:texBotonesHablando", "t:texBotones"}));
}

TEST_F(Paven, BlackThenWhiteBringsBackTheColouredButtonsAndTheLitLamp) {
    engine.step();
    rt::sendMessage(*root, "activaCarcasaNegra");
    EXPECT_EQ(finish(),
              (std::vector<std::string>{"m:matCarcasaNegra", "m:matApliqueNegro",
                                        "m:matArmazonNegro", "t:texBotonesMonocromo",
                                        "t:texBotonesMonocromoHablando", "t:texBotonesMonocromo"}));
    // Returning to white must undo the monochrome set in three places, the buttons and both lamp
    // materials, not just swap the three housing materials.
    rt::sendMessage(*root, "activaCarcasaBlanca");
    EXPECT_EQ(finish(), (std::vector<std::string>{"m:matCarcasaBlanca", "m:matApliqueBlanco",
                                                  "m:matArmazonBlanco", "t:texBotones",
                                                  "t:texBotonesHablando", "t:texBotones"}));
}

TEST_F(Paven, AKeyDrawnByARendererOfItsOwnFollowsTheFinishOfTheButtons) {
    // A key with its own renderer naming the buttons' material, as the menu key has.
    auto* key = engine.createObject("Tecla", root)->addComponent<rt::MeshRenderer>();
    // The key shares the buttons' material object and is attached before the first step, so it is
    // already there when the first finish is applied.
    key->setSharedMaterial(
        root->findChild("Botones")->getComponent<rt::MeshRenderer>()->sharedMaterial());
    engine.step();
    rt::sendMessage(*root, "activaCarcasaNegra");
    // Read through the key's own renderer, which no field of the component refers to. The finish
    // must reach it through the material it shares with the buttons.
    EXPECT_EQ(key->sharedMaterial()->mainTexture()->name(), "t:texBotonesMonocromo");
    rt::sendMessage(*root, "activaCarcasaBlanca");
    EXPECT_EQ(key->sharedMaterial()->mainTexture()->name(), "t:texBotones");
}

TEST_F(Paven, FlushMountingHidesTheBoxAndKeepsTheFinish) {
    engine.step();
    rt::sendMessage(*root, "activaCarcasaNegra");
    // The box is shown first so that the next message has something to hide. Black is used because
    // it differs from the first-run white, so a reset of the finish would be noticed.
    rt::sendMessage(*root, "activaSuperficie");
    rt::sendMessage(*root, "desactivaSuperficie");
    EXPECT_FALSE(root->findChild("Superficie")->activeSelf());
    EXPECT_EQ(finish()[0], "m:matCarcasaNegra");
    EXPECT_EQ(finish()[3], "t:texBotonesMonocromo");
}

TEST_F(Paven, AbsoluteWhiteAndSilverAreMonochromeAndTheSurfaceBoxChangesNothingElse) {
    engine.step();
    rt::sendMessage(*root, "activaCarcasaBlancaAbsoluta");
    EXPECT_EQ(finish(),
              (std::vector<std::string>{"m:matCarcasaBlancaAbsoluta", "m:matApliqueBlancoAbsoluto",
                                        "m:matArmazonBlancoAbsoluto", "t:texBotonesMonocromo",
                                        "t:texBotonesMonocromoHablando", "t:texBotonesMonocromo"}));
    rt::sendMessage(*root, "activaCarcasaPlateada");
    // Kept in a variable because the same six names are expected twice, before and after the
    // surface box is shown.
    const std::vector<std::string> silver{"m:matCarcasaPlata",
                                          "m:matApliquePlata",
                                          "m:matArmazonPlata",
                                          "t:texBotonesMonocromo",
                                          "t:texBotonesMonocromoHablando",
                                          "t:texBotonesMonocromo"};
    EXPECT_EQ(finish(), silver);
    rt::sendMessage(*root, "activaSuperficie");
    EXPECT_TRUE(root->findChild("Superficie")->activeSelf());
    EXPECT_EQ(finish(), silver);
    // Unlike desactivaSuperficie, this also drops the chosen finish: the box is hidden and the
    // housing goes from silver back to white.
    rt::sendMessage(*root, "desactivaTodo");
    EXPECT_FALSE(root->findChild("Superficie")->activeSelf());
    EXPECT_EQ(finish()[0], "m:matCarcasaBlanca");
}

// --- complementosIVRAMonitor ----------------------------------------------------------

TEST_F(Variants, IvraFinishesReplaceTheHousingsMaterialAndAMissingHousingIsLogged) {
    const std::string component = R"({"class": "complementosIVRAMonitor", "fields": {
        "carcasa": "modeloX1/Carcasa", "matCarcasaBlanca": "m:blanca",
        "matCarcasaNegra": "m:negra", "matCarcasaPlateada": "m:plata"}})";
    rt::SceneObject* root = model(component, R"({"name": "Carcasa", "components": [
        {"class": "MeshRenderer", "fields": {"materials": ["m:original"]}}]})");
    engine.step();
    rt::SceneObject& carcasa = *root->findChild("Carcasa");
    EXPECT_EQ(slots(carcasa), std::vector<std::string>{"m:blanca"}) << "first run";
    // White stands last because the first run already applied it; after silver its message has to
    // make a change.
    for (auto [method, expected] :
         {std::pair{"activaCarcasaNegra", "m:negra"}, std::pair{"activaCarcasaPlateada", "m:plata"},
          std::pair{"activaCarcasaBlanca", "m:blanca"}}) {
        rt::sendMessage(*root, method);
        EXPECT_EQ(slots(carcasa), std::vector<std::string>{expected}) << method;
    }

    // With no fields at all, carcasa is null, which makes both the first run and the message fail
    // to find a housing.
    rt::SceneObject* bare = model(R"({"class": "complementosIVRAMonitor"})", "");
    // The capture opens before the step that gives this second model its first run. The first
    // model had its own earlier, so the white entry counted below comes from the bare one.
    rt::ScopedLogCapture log;
    engine.step();
    rt::sendMessage(*bare, "activaCarcasaNegra");
    EXPECT_EQ(log.count(rt::LogLevel::Error, "activaCarcasaBlanca"), 1u) << "at first run";
    EXPECT_EQ(log.count(rt::LogLevel::Error, "activaCarcasaNegra"), 1u);
}

} // namespace
