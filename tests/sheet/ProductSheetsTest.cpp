// Every product's sheet opens from its printed page, as the QEX's does: the page's 3D button
// pressed once the scan page has found the page; and the KELVARA panels' sheets from their
// cards, by a click at the card's screen position.
#include "support/MainScene.h"

#include "platform/input/PointerInput.h"
#include "platform/text/UIText.h"
#include "platform/tracking/ImageTarget.h"

#include <algorithm>
#include <string>
#include <vector>

using testsupport::MainScene;

namespace {

// Runs the full main scene to prove that products open the right sheet, from their menu cards or
// from their printed pages. The product id is the key for both tests: it is appended to fixed
// prefixes to give the names of card, page, button, model and events, so it must match the scene's
// spelling exactly. The fixture records journal events, while the free helpers read the title and
// model name from the open sheet. Listening starts before the first click, so the event counts
// cover the whole path.
struct Product {
    const char* id;
    const char* title; // in Spanish, the scene's initial language
};

class ProductSheet : public ::testing::TestWithParam<Product> {
protected:
    std::vector<std::string> events;
    // The subscription captures this fixture, which outlives the scene: the scene is a local of
    // the test body and is destroyed first.
    void listen(MainScene& s) {
        s.engine->journal().subscribe([this](const nlohmann::json& e) {
            if (e["type"] == "event") {
                events.push_back(e["action"].get<std::string>());
            }
        });
    }
    int count(const std::string& action) const {
        return static_cast<int>(std::count(events.begin(), events.end(), action));
    }
};

std::string title(MainScene& s) {
    return s.at("Canvas/Ficha/Nombre")->getComponent<rt::UIText>()->text();
}

// Gives an empty string when no object carries the tag, so a sheet without its model fails the
// comparison instead of dereferencing null.
std::string modelName(MainScene& s) {
    rt::SceneObject* m = s.engine->findWithTag("modelo");
    return m ? m->name() : std::string();
}

using KelvaraSheet = ProductSheet;

TEST_P(KelvaraSheet, TheCardOfTheRangeOpensTheSheetWithItsModel) {
    const std::string id = GetParam().id;
    MainScene s;
    listen(s);
    s.click("Canvas/Menu/Fila/Nivel1/Placas");
    s.seconds(0.6);
    s.click("Canvas/Menu/Fila/Nivel2/GamaKELVARA");
    s.seconds(0.6);
    // For KELVARADIGITAL the path ends in Nivel3/TarjetaKELVARADIGITAL, a level reached by way of
    // the range clicked above.
    s.click("Canvas/Menu/Fila/Nivel3/Tarjeta" + id);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_EQ(modelName(s), "modelo" + id + "(Clone)");
    EXPECT_EQ(count("ficha" + id), 1);
    EXPECT_EQ(title(s), GetParam().title);
}

using PrintedPage = ProductSheet;

TEST_P(PrintedPage, ItsButtonOpensTheProductsSheetWithItsModel) {
    const std::string id = GetParam().id;
    MainScene s;
    listen(s);
    s.click("Canvas/Menu/Fila/Nivel1/Placas");
    s.seconds(0.6);
    s.click("Canvas/Menu/Fila/Nivel2/BotonEscanear");
    s.seconds(0.6);
    ASSERT_TRUE(s.active("Canvas/ScanRA"));
    // Reports the page as recognised; the frame after it lets the scene react before the button is
    // checked.
    s.at("BalizaRA_" + id)->getComponent<rt::ImageTarget>()->found();
    s.frames(1);
    rt::SceneObject* pageButton = s.at("BalizaRA_" + id + "/BotonFicha" + id);
    ASSERT_TRUE(pageButton->activeInHierarchy());
    auto& pointer = rt::PointerInput::of(*s.engine);
    pointer.queuePress(*pageButton);
    s.frames(1);
    // Press and release are queued a frame apart, and the second that follows gives the sheet time
    // to settle.
    pointer.queueRelease(*pageButton);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_EQ(modelName(s), "modelo" + id + "(Clone)");
    // A count of 2 here would mean that one press had been handled twice.
    EXPECT_EQ(count("scanCatalogueFoundAndHit_Tarjeta" + id), 1);
    EXPECT_EQ(count("ficha" + id), 1);
    EXPECT_EQ(title(s), GetParam().title);
}

// The id doubles as the test name's suffix, so it must be unique in the suite and hold letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Panels, KelvaraSheet,
                         ::testing::Values(Product{"KELVARA", "Placa de pulsadores KELVARA"},
                                           Product{"KELVARADIGITAL", "Placa digital KELVARA"}),
                         [](const ::testing::TestParamInfo<Product>& p) { return p.param.id; });

INSTANTIATE_TEST_SUITE_P(
    EveryProduct, PrintedPage,
    ::testing::Values(Product{"QEX", "Monitor QEX"}, Product{"IVRA", "Monitor IVRA"},
                      Product{"BRIM", "Monitor BRIM"}, Product{"BRIMPHONE", "Teléfono BRIM"},
                      Product{"PAVEN7", "Monitor PAVEN 7\""}, Product{"OZU", "Monitor OZU"},
                      Product{"KESTA", "Monitor KESTA"},
                      Product{"KELVARA", "Placa de pulsadores KELVARA"},
                      Product{"KELVARADIGITAL", "Placa digital KELVARA"},
                      Product{"KELVARAPLUS", "Placa digital KELVARA Plus"},
                      Product{"IXO", "Placa IXO"}),
    [](const ::testing::TestParamInfo<Product>& p) { return p.param.id; });

} // namespace
