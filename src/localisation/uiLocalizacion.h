#pragma once
/// The localisation service: the translation table of a running engine, kept in the main
/// translation file of the app's persistent data folder, seeded from the content's
/// resource "localizacion" on the first run, and reached through static lookups.

#include "localisation/ChainImplementation.h"
#include "localisation/LANG.h"
#include "localisation/Localizacion.h"
#include "localisation/OptionalText.h"
#include "platform/system/LocalClock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class Engine;
}

namespace portiqa {

/// "yyyyMMdd_HHmmss": 20240102_030405 for 2 January 2024, 03:04:05.
std::string formatBackupStamp(const rt::LocalDateTime& time);

/// The localisation service, not attached to a scene object: one per engine, installed as
/// that engine's service (`rt::Engine::service<uiLocalizacion>()`) on the first access
/// made for it, and released with it. It takes the persistent data path and the resource
/// store from that engine, and the local time of its backup names from the engine's
/// rt::LocalClock, so a fixed clock (tests, a script's `clock`) shows in them. The static
/// operations reach the service of rt::Engine::current(); a component reaches its own
/// engine's with of(engine()). Main thread only.
class uiLocalizacion {
public:
    /// The fixed name of the main translation file in the persistent data folder.
    static constexpr const char* kFileName = "localizacion_20191126_1519.xml";
    /// The text resource the main file is seeded from.
    static constexpr const char* kResourceName = "localizacion";

    /// The table; absent when the main file could not be loaded after seeding.
    std::optional<Velmora::Localizacion> localizacion;
    /// The persistent data path followed by "/localizacion_20191126_1519.xml".
    std::filesystem::path localizacionFilepath;

    /// The engine's service, created and installed on the first access for that engine:
    /// seeds the main file from the resource when no file exists, then loads it. Throws
    /// std::runtime_error, installing nothing, when the engine has no persistent data path
    /// or the resource is needed and missing; the next access tries again.
    static uiLocalizacion& of(rt::Engine& engine);
    /// of() the current engine (rt::Engine::current()); throws std::runtime_error when this
    /// thread has no live engine.
    static uiLocalizacion& instance();

    /// The service's table; nullptr when it holds none.
    static Velmora::Localizacion* GetLocalizacion();

    /// Saves the table as the main file and its per-language files. With storeOld, the
    /// previous main file is first kept as localizacionFilepath + ".OLD." + the local
    /// time ("yyyyMMdd_HHmmss"); when that name exists already nothing is written and
    /// Velmora::FileError is thrown. Every file is replaced atomically, so a failing save
    /// leaves the previous main file whole. Throws Velmora::FileError on a write error.
    static void SaveCurrent(bool storeOld);

    /// Replaces the table by the main file's content. A failure (missing or unreadable
    /// file) is thrown to the caller and the current table stays.
    static void Reload();

    /// The table's lookups and setters (Localizacion). Without a table the lookups
    /// give no value after the warning "Clave NO encontrada -> key" and the setters
    /// store nothing and log an error.
    static Velmora::OptionalText
    GetValue(const std::string& key, const Velmora::OptionalText& defaultValue, Velmora::LANG lang);
    static Velmora::OptionalText GetValue(const std::string& key, Velmora::LANG lang);
    static Velmora::OptionalText GetValue(const std::string& key,
                                          const Velmora::OptionalText& defaultValue);
    static Velmora::OptionalText GetValue(const std::string& key);
    /// GetValue(key) of the engine's service, for a component that shows the text: when
    /// the service cannot be made, the failure is logged at exception level as
    /// "<who>: cannot look up \"key\": why" and there is no value, so the caller keeps what
    /// it shows and tries again later.
    static Velmora::OptionalText GetValueFor(rt::Engine& engine, const std::string& key,
                                             const std::string& who);
    /// GetValueFor of the current engine; no engine is a failure logged as above.
    static Velmora::OptionalText GetValueFor(const std::string& key, const std::string& who);
    static void SetValue(const std::string& key, const Velmora::OptionalText& value,
                         Velmora::LANG lang);
    static void SetValue(const std::string& key, const Velmora::OptionalText& value);

    /// Changes the current language (Velmora::Localizacion::idiomaActual) and, when it
    /// differs from the one in force, asks every registered binding to show its text in
    /// the new language at once. Code that sets idiomaActual directly changes the
    /// language for later lookups only.
    static void CambiarIdioma(Velmora::LANG idioma);

    /// The bindings that follow the current language: each active uiLocalizar (and each
    /// other language-dependent display) registers here while it is active and
    /// unregisters when it is deactivated or destroyed. Process-wide, like the language:
    /// each binding looks its text up in its own engine's service.
    static ChainImplementation& bindings();

    /// Drops the current engine's service: the next access creates it again from that
    /// engine (a new data folder or content). Maintenance tools and tests use it; nothing
    /// happens when this thread has no engine.
    static void discard();

    uiLocalizacion(const uiLocalizacion&) = delete;
    uiLocalizacion& operator=(const uiLocalizacion&) = delete;

private:
    explicit uiLocalizacion(rt::Engine& engine) : m_engine(engine) {}

    static std::shared_ptr<uiLocalizacion> create(rt::Engine& engine);
    void warnNoTable(const std::string& key) const;
    void errorNoTable(const std::string& key, const Velmora::OptionalText& value,
                      Velmora::LANG lang) const;

    /// The engine whose service this is; it owns the service and outlives it.
    rt::Engine& m_engine;
    /// The table is the bundled resource's, held in memory only: the main file could not
    /// be seeded or is damaged, and saving is refused for the run.
    bool m_bundledOnly = false;
};

} // namespace portiqa
