// The BRIM phone's printed catalogue page opens its sheet: on the scan page, with the phone's
// camera held over that page, the page is found and the 3D button over it is touched through
// the real pointer path. The camera has to be moved there as a person moves the phone: the
// pages lie side by side on the virtual table and the camera starts over the first one.

#include "app/EngineHost.h"
#include "app/HostWithApp.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(BrimPhoneScan, ThePrintedPageOpensTheSheetThroughItsButton) {
    app::HostOptions o;
    o.content = VELMORA_CONTENT_DIR;
    o.scene = "main";
    o.dataDir = std::filesystem::temp_directory_path() / "velmora-brimphone-scan" / "data";
    std::filesystem::remove_all(o.dataDir);
    o.systemLanguage = "Spanish";
    o.width = 1280;
    o.height = 720;
    app::HostWithApp<> host(o);
    ASSERT_TRUE(host.start().isOk());
    auto frames = [&host](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(host.runFrame().isOk());
        }
    };
    auto ok = [](const app::SessionHost::Result& r) {
        return r.isOk() ? "" : r.text();
    };

    frames(1);
    EXPECT_EQ(ok(host.click("Canvas/Menu/Fila/Nivel1/Telefonos")), "");
    frames(36);
    EXPECT_EQ(ok(host.click("Canvas/Menu/Fila/Nivel2/BotonEscanear")), "");
    frames(36);
    ASSERT_EQ(ok(host.expectActive("Canvas/ScanRA")), "");

    rt::SceneObject* camera = host.resolve("ARCamera");
    rt::SceneObject* page = host.resolve("BalizaRA_BRIMPHONE");
    rt::SceneObject* first = host.resolve("BalizaRA_QEX");
    ASSERT_TRUE(camera && page && first);
    camera->transform().setPosition(camera->transform().position() +
                                    (page->transform().position() - first->transform().position()));
    EXPECT_EQ(ok(host.found("BalizaRA_BRIMPHONE")), "");
    frames(1);
    EXPECT_EQ(ok(host.press("BalizaRA_BRIMPHONE/BotonFichaBRIMPHONE")), "");
    frames(1);
    EXPECT_EQ(ok(host.release("BalizaRA_BRIMPHONE/BotonFichaBRIMPHONE")), "");
    frames(1);
    EXPECT_EQ(ok(host.expectInactive("Canvas/ScanRA")), "");
    EXPECT_EQ(ok(host.expectActive("Canvas/Ficha/opciones/Toggles/toggleGroup1/toggle1")), "");
    frames(30);
    EXPECT_EQ(ok(host.expectText("Canvas/Ficha/Nombre", "Teléfono BRIM")), "");
    EXPECT_EQ(ok(host.expectActive("#modelo/Botones/BotonContestar")), "");
    bool scanned = false;
    for (std::size_t i = 0; i < host.usageEventCount(); ++i) {
        scanned |= host.usageEvent(i).action == "scanCatalogueFoundAndHit_TarjetaBRIMPHONE";
    }
    EXPECT_TRUE(scanned);
}

} // namespace
