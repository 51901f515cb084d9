#pragma once
// A world for the localisation service: a content folder whose resource "localizacion"
// the test chooses, an empty persistent data folder, an engine whose local clock is fixed,
// and a fresh service for every test.

#include "TestFiles.h"
#include "backends/headless/HeadlessSystem.h"

#include "localisation/Localizacion.h"
#include "localisation/uiLocalizacion.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/LocalClock.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace loctest {

/// Names of the entries directly in a folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        portiqa::uiLocalizacion::discard();
        std::filesystem::create_directories(content / "resources");
    }
    void TearDown() override { portiqa::uiLocalizacion::discard(); }

    /// Format 1 bytes of a table, as GuardarXML writes them.
    std::string mainFileBytes(const Velmora::Localizacion& table) {
        const std::filesystem::path path = folder / ("made" + std::to_string(++m_made) + ".xml");
        table.GuardarXML(path);
        return readFile(path);
    }

    /// The delivered resource "localizacion".
    void setResource(const std::string& bytes) {
        writeFile(content / "resources" / "localizacion.xml", bytes);
    }

    /// A table with "saludo" in Spanish and English and "despedida" in Spanish only.
    static Velmora::Localizacion sampleTable() {
        rt::ScopedLogCapture quiet;
        Velmora::Localizacion table;
        table.SetValue("saludo", "Hola", Velmora::LANG::es_ES);
        table.SetValue("saludo", "Hello", Velmora::LANG::en_US);
        table.SetValue("despedida", "Adiós", Velmora::LANG::es_ES);
        return table;
    }

    /// An engine over the content with the data folder as its persistent data path and
    /// its local clock fixed at `clock`; the resource store indexes the content when the
    /// engine is made.
    std::unique_ptr<rt::Engine> startEngine() {
        rt::EngineOptions options;
        options.contentRoot = content;
        auto engine = std::make_unique<rt::Engine>(options);
        engine->environment().persistentDataPath = data;
        rt::HeadlessClock::of(*engine).setFixed(clock);
        return engine;
    }

    std::filesystem::path mainFile() const { return data / portiqa::uiLocalizacion::kFileName; }

    TempFolder folder;
    std::filesystem::path content = folder / "content";
    std::filesystem::path data = folder / "data";
    rt::LocalDateTime clock{2024, 1, 2, 3, 4, 5};
    CurrentLanguageGuard languageGuard;

private:
    int m_made = 0;
};

} // namespace loctest
