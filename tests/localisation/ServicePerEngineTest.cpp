// The localisation service belongs to an engine: made for it, reading its data folder,
// content and local clock, and gone with it.

#include "ServiceFixture.h"
#include "backends/headless/HeadlessSystem.h"

#include "localisation/uiLocalizar.h"
#include "platform/core/SceneObject.h"
#include "platform/system/LocalClock.h"
#include "platform/text/UIText.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using loctest::readFile;
using loctest::writeFile;
using portiqa::uiLocalizacion;
using Velmora::LANG;
using Velmora::Localizacion;

class ServicePerEngine : public loctest::ServiceTest {
protected:
    /// A world of its own: a content folder whose resource says "saludo" = `greeting` in
    /// Spanish, and a data folder, both under this test's folder.
    struct World {
        fs::path content;
        fs::path data;
        std::unique_ptr<rt::Engine> engine;
        fs::path mainFile() const { return data / uiLocalizacion::kFileName; }
    };

    World world(const std::string& name, const std::string& greeting) {
        World w{folder / (name + "-content"), folder / (name + "-data"), nullptr};
        fs::create_directories(w.content / "resources");
        Localizacion table;
        {
            rt::ScopedLogCapture quiet;
            table.SetValue("saludo", greeting, LANG::es_ES);
        }
        writeFile(w.content / "resources" / "localizacion.xml", mainFileBytes(table));
        rt::EngineOptions options;
        options.contentRoot = w.content;
        w.engine = std::make_unique<rt::Engine>(options);
        w.engine->environment().persistentDataPath = w.data;
        rt::HeadlessClock::of(*w.engine).setFixed(clock);
        return w;
    }

    /// An active object of the engine showing "saludo" through a binding.
    static rt::UIText* boundGreeting(rt::Engine& engine) {
        rt::SceneObject* o = engine.createObject("Greeting");
        o->setActive(false);
        auto* text = o->addComponent<rt::UIText>();
        o->addComponent<portiqa::uiLocalizar>()->clave = "saludo";
        o->setActive(true);
        return text;
    }
};

TEST_F(ServicePerEngine, TwoEnginesEachSeedLoadAndSaveTheirOwnDataFolder) {
    rt::ScopedLogCapture log;
    Localizacion::idiomaActual = LANG::es_ES;
    World a = world("a", "Hola A");
    World b = world("b", "Hola B");

    EXPECT_NE(&uiLocalizacion::of(*a.engine), &uiLocalizacion::of(*b.engine));
    EXPECT_EQ(uiLocalizacion::of(*a.engine).localizacionFilepath, a.mainFile());
    EXPECT_EQ(uiLocalizacion::of(*b.engine).localizacionFilepath, b.mainFile());

    // The static entry points reach the engine that ran last.
    a.engine->step();
    EXPECT_EQ(uiLocalizacion::GetValue("saludo"), "Hola A");
    uiLocalizacion::SetValue("saludo", "Hola A, guardado");
    uiLocalizacion::SaveCurrent(false);
    b.engine->step();
    EXPECT_EQ(uiLocalizacion::GetValue("saludo"), "Hola B");
    uiLocalizacion::SaveCurrent(false);

    EXPECT_EQ(Localizacion::CargarXML(a.mainFile()).GetValue("saludo", LANG::es_ES),
              "Hola A, guardado");
    EXPECT_EQ(Localizacion::CargarXML(b.mainFile()).GetValue("saludo", LANG::es_ES), "Hola B");
    EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u) << ::testing::PrintToString(log.messages());
}

TEST_F(ServicePerEngine, ABindingShowsTheTextOfItsOwnEnginesService) {
    rt::ScopedLogCapture log;
    Localizacion::idiomaActual = LANG::es_ES;
    World a = world("a", "Hola A");
    World b = world("b", "Hola B");
    b.engine->step(); // b is the current engine while a's binding shows its text
    EXPECT_EQ(boundGreeting(*a.engine)->text(), "Hola A");
    EXPECT_EQ(boundGreeting(*b.engine)->text(), "Hola B");
    EXPECT_FALSE(fs::exists(folder / "data")) << "no service was made anywhere else";
}

TEST_F(ServicePerEngine, NothingOfTheServiceOutlivesItsEngine) {
    rt::ScopedLogCapture log;
    Localizacion::idiomaActual = LANG::es_ES;
    {
        World first = world("first", "Hola primero");
        EXPECT_EQ(uiLocalizacion::GetValue("saludo"), "Hola primero");
    }
    // No discard: the next engine, with another data folder and content, gets its own.
    World second = world("second", "Hola segundo");
    EXPECT_EQ(uiLocalizacion::instance().localizacionFilepath, second.mainFile());
    EXPECT_EQ(uiLocalizacion::GetValue("saludo"), "Hola segundo");
    second.engine.reset();
    EXPECT_THROW(uiLocalizacion::instance(), std::runtime_error) << "no engine is left";
}

TEST_F(ServicePerEngine, BackupNamesTakeTheEnginesLocalClockAsItFollowsGameTime) {
    rt::ScopedLogCapture log;
    World w = world("w", "Hola");
    rt::HeadlessClock::of(*w.engine).setFixed({2024, 12, 31, 23, 59, 30});
    uiLocalizacion::SaveCurrent(true);
    EXPECT_TRUE(fs::exists(w.data / "localizacion_20191126_1519.xml.OLD.20241231_235930"))
        << ::testing::PrintToString(loctest::namesIn(w.data));

    // 45 seconds of game time later the clock, and so the next backup, is in the new year.
    w.engine->runSeconds(45.0, 0.5);
    uiLocalizacion::SaveCurrent(true);
    EXPECT_TRUE(fs::exists(w.data / "localizacion_20191126_1519.xml.OLD.20250101_000015"))
        << ::testing::PrintToString(loctest::namesIn(w.data));
}

} // namespace
