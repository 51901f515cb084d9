// The KELVARA Plus keypad panel's printed page opens its sheet: the page found on the scan
// page shows its 3D button, and a tap on the button opens the sheet with the panel's model.
// The pointer is pressed on the button object itself: the headless tracker keeps the AR
// camera where it is rather than aiming it at each page, and this page lies outside its view.

#include "MainScene.h"

#include "platform/TextLabel3D.h"
#include "platform/UIText.h"
#include "platform/input/PointerInput.h"
#include "platform/tracking/ImageTarget.h"

#include <algorithm>

using maintest::MainScene;

namespace {

TEST(ScanningTheKelvaraPlusPage, ItsButtonOpensThePanelsSheetAndModel) {
    MainScene s;
    std::vector<std::string> events;
    s.engine->journal().subscribe([&](const nlohmann::json& e) {
        if (e["type"] == "event") {
            events.push_back(e["action"].get<std::string>());
        }
    });
    s.click("Canvas/Menu/Fila/Nivel1/Placas");
    s.seconds(0.6);
    s.click("Canvas/Menu/Fila/Nivel2/BotonEscanear");
    s.seconds(0.6);
    ASSERT_TRUE(s.active("Canvas/ScanRA"));
    rt::SceneObject* pageButton = s.at("BalizaRA_KELVARAPLUS/BotonFichaKELVARAPLUS");
    s.at("BalizaRA_KELVARAPLUS")->getComponent<rt::ImageTarget>()->found();
    s.frames(1);
    ASSERT_TRUE(pageButton->activeInHierarchy());
    auto& pointer = rt::PointerInput::of(*s.engine);
    pointer.queuePress(*pageButton);
    s.frames(1);
    pointer.queueRelease(*pageButton);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    EXPECT_EQ(
        std::count(events.begin(), events.end(), "scanCatalogueFoundAndHit_TarjetaKELVARAPLUS"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fichaKELVARAPLUS"), 1);
    rt::SceneObject* model = s.engine->findWithTag("modelo");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "modeloKELVARAPLUS(Clone)");
    EXPECT_EQ(s.at("Canvas/Ficha/Nombre")->getComponent<rt::UIText>()->text(),
              "Placa digital KELVARA Plus");
}

} // namespace
