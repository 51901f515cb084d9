// The sheet's texts and usage event, read through the real localisation service over a
// translation file seeded into a temporary data folder.

#include "localisation/ServiceFixture.h"

#include "sheet/ModificaFicha.h"
#include "sheet/RegisterSheet.h"
#include "viewing/RegisterViewing.h"

#include "localisation/RegisterLocalisation.h"
#include "platform/PlatformClasses.h"
#include "platform/analytics/Analytics.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextClasses.h"
#include "platform/text/UIText.h"
#include "platform/ui/layout/Toggle.h"

#include <gtest/gtest.h>

namespace {

// A click on the sheet is followed through simulated frames to the filled labels, the shown
// background and the recorded analytics event. SetUp writes two translated keys to the translation
// table and starts the engine on it, then builds a small scene by hand and wires its objects into
// the ModificaFicha component. The tests pick a language, call OnClick and run frames, because the
// sheet fills about 0.3 s after the click and not inside the call. The journal listener collects
// category and action pairs in events, which the tests compare as a whole.
class SheetTexts : public loctest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        rt::registerPlatformClasses();
        rt::registerPlatformTextClasses();
        portiqa::registerLocalisationClasses();
        portiqa::registerSheetClasses();
        portiqa::registerViewingClasses();

        Velmora::Localizacion table;
        {
            rt::ScopedLogCapture quiet;
            table.SetValue("fichaTituloX1", "Monitor X1", Velmora::LANG::es_ES);
            table.SetValue("fichaTituloX1", "X1 monitor", Velmora::LANG::en_US);
            table.SetValue("informacionX1", "Un monitor de prueba.", Velmora::LANG::es_ES);
            table.SetValue("informacionX1", "A test monitor.", Velmora::LANG::en_US);
            // caracteristicasX1 has no text in any language.
        }
        // The table's bytes have to be in place before startEngine, since the service reads its
        // texts from what is seeded here.
        setResource(mainFileBytes(table));
        engine = startEngine();

        engine->createObject("Analytics")->addComponent<rt::Analytics>();
        // The listener captures this and writes to events, so the engine must not outlive the
        // fixture's members; TearDown resets it first.
        engine->journal().subscribe([this](const nlohmann::json& e) {
            if (e["type"] == "event") {
                events.push_back(e["category"].get<std::string>() + " " +
                                 e["action"].get<std::string>());
            }
        });
        rt::SceneObject* sheet = engine->createObject("Ficha");
        nombre = text("Nombre", sheet);
        informacion = text("Informacion", sheet);
        caracteristicas = text("Caracteristicas", sheet);
        fondo = engine->createObject("Fondo3D");
        // Starts hidden, so that finding it active later proves that the sheet turned it on.
        fondo->setActive(false);
        ficha = sheet->addComponent<portiqa::ModificaFicha>();
        ficha->nombreProducto.reset(nombre);
        ficha->textoInformacion.reset(informacion);
        ficha->textoCaracteristicas.reset(caracteristicas);
        ficha->fondo3D.reset(fondo);
        ficha->toggles.reset(engine->createObject("toggles", sheet));
        auto toggle = std::make_unique<rt::SceneObject>("toggleOpcion");
        toggle->addComponent<rt::Toggle>();
        rt::AssetSource toggleSource;
        toggleSource.name = "toggleOpcion";
        ficha->togglePlantilla =
            std::make_shared<rt::TemplateAsset>(toggleSource, std::move(toggle));
        // The X1 in this name is what ties the model to the keys ending in X1 and to the event
        // fichaX1. The tag is how the tests find the instantiated copy.
        auto root = std::make_unique<rt::SceneObject>("modeloX1");
        root->setTag("modelo");
        rt::AssetSource source;
        source.name = "modeloX1";
        ficha->Model3D = std::make_shared<rt::TemplateAsset>(source, std::move(root));
    }
    void TearDown() override {
        engine.reset();
        ServiceTest::TearDown();
    }
    rt::UIText* text(const char* name, rt::SceneObject* parent) {
        auto* t = engine->createObject(name, parent)->addComponent<rt::UIText>();
        // A marker text: a label that still reads "authored" has not been written by the sheet,
        // which also tells an emptied label from an untouched one.
        t->setText("authored");
        return t;
    }

    std::unique_ptr<rt::Engine> engine;
    portiqa::ModificaFicha* ficha = nullptr;
    rt::UIText* nombre = nullptr;
    rt::UIText* informacion = nullptr;
    rt::UIText* caracteristicas = nullptr;
    rt::SceneObject* fondo = nullptr;
    std::vector<std::string> events;
};

TEST_F(SheetTexts, ModeloXOneGivesIdentifierXOneItsKeysAndTheEventFichaXOne) {
    Velmora::Localizacion::idiomaActual = Velmora::LANG::en_US;
    ficha->OnClick();
    engine->runFrames(17); // 17 frames of 1/60 s: just short of 0.3 s
    EXPECT_EQ(engine->findWithTag("modelo"), nullptr);
    EXPECT_EQ(nombre->text(), "authored");
    EXPECT_FALSE(fondo->activeSelf());
    EXPECT_TRUE(events.empty());

    rt::ScopedLogCapture log; // the key without a text is reported by the service
    // The eighteenth frame brings the time to 18/60 = 0.3 s, and the model, texts, background and
    // event all appear in this one step.
    engine->step();
    rt::SceneObject* copy = engine->findWithTag("modelo");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "modeloX1(Clone)");
    EXPECT_EQ(nombre->text(), "X1 monitor");
    EXPECT_EQ(informacion->text(), "A test monitor.");
    EXPECT_EQ(caracteristicas->text(), "") << "a key without translation empties the text";
    EXPECT_TRUE(fondo->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"AppButtonClick fichaX1"});
    EXPECT_TRUE(std::filesystem::exists(mainFile())) << "seeded into the data folder";
}

TEST_F(SheetTexts, TheTextsFollowTheCurrentLanguageOfEachBuild) {
    Velmora::Localizacion::idiomaActual = Velmora::LANG::es_ES;
    rt::ScopedLogCapture quiet;
    ficha->OnClick();
    engine->runFrames(18);
    EXPECT_EQ(nombre->text(), "Monitor X1");
    EXPECT_EQ(informacion->text(), "Un monitor de prueba.");
    // The language changes with no engine restart, so the second click must look the texts up
    // again instead of reusing the Spanish ones.
    Velmora::Localizacion::idiomaActual = Velmora::LANG::en_US;
    ficha->OnClick();
    engine->runFrames(18);
    EXPECT_EQ(nombre->text(), "X1 monitor");
    EXPECT_EQ(events,
              (std::vector<std::string>{"AppButtonClick fichaX1", "AppButtonClick fichaX1"}));
}

TEST_F(SheetTexts, WithoutTheAnalyticsObjectTheSheetIsFilledAndNothingIsSent) {
    // The journal listener from SetUp stays subscribed, so an empty events list means that no
    // event was written, not that nobody listened.
    engine->destroyImmediate(engine->find("Analytics"));
    rt::ScopedLogCapture log;
    ficha->OnClick();
    engine->runFrames(18);
    // No language is chosen in this test; the Spanish title relies on the one in force after
    // SetUp.
    EXPECT_EQ(nombre->text(), "Monitor X1");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Error, ""), 0u);
}

} // namespace
