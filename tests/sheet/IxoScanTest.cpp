// The IXO's printed page: once found by the scan, its 3D button opens the IXO sheet as the
// IXO's card does. The desktop's virtual table lays the pages in a row under a camera that
// looks at the first ones, so the press goes to the button itself, as the pointer path does
// for an object under it.

#include "MainScene.h"

#include "platform/UIText.h"
#include "platform/input/PointerInput.h"
#include "platform/tracking/ImageTarget.h"

#include <algorithm>

using maintest::MainScene;

namespace {

TEST(ScanningTheIxoPage, ItsButtonOpensTheIxoSheetWithItsModel) {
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
    s.at("BalizaRA_IXO")->getComponent<rt::ImageTarget>()->found();
    s.frames(1);
    rt::SceneObject* pageButton = s.at("BalizaRA_IXO/BotonFichaIXO");
    ASSERT_TRUE(pageButton->activeInHierarchy());
    auto& pointer = rt::PointerInput::of(*s.engine);
    pointer.queuePress(*pageButton);
    s.frames(1);
    pointer.queueRelease(*pageButton);
    s.seconds(1.0);
    EXPECT_TRUE(s.restsIn("fichaAbierta"));
    rt::SceneObject* model = s.engine->findWithTag("modelo");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "modeloIXO(Clone)");
    EXPECT_EQ(s.at("Canvas/Ficha/Nombre")->getComponent<rt::UIText>()->text(), "Placa IXO");
    EXPECT_EQ(std::count(events.begin(), events.end(), "scanCatalogueFoundAndHit_TarjetaIXO"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fichaIXO"), 1);
}

} // namespace
