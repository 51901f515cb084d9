#pragma once
/// The localisation service: the one translation table of the running system, kept in
/// the main translation file of the app's persistent data folder, seeded from the
/// content's resource "localizacion" on the first run, and reached through static
/// lookups.

#include "localisation/ChainImplementation.h"
#include "localisation/LANG.h"
#include "localisation/Localizacion.h"
#include "localisation/OptionalText.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace portiqa {

/// A local date and time as a clock reports it, for the backup name of a save.
struct LocalDateTime {
    int year = 1970;
    int month = 1; ///< 1 to 12
    int day = 1;
    int hour = 0; ///< 0 to 23
    int minute = 0;
    int second = 0;
};

/// "yyyyMMdd_HHmmss": 20240102_030405 for 2 January 2024, 03:04:05.
std::string formatBackupStamp(const LocalDateTime& time);

/// The localisation service, one per process, not attached to a scene object. Created on
/// the first access of instance() from the current engine's persistent data path and
/// resource store; main thread only.
class uiLocalizacion {
public:
    /// The fixed name of the main translation file in the persistent data folder.
    static constexpr const char* kFileName = "localizacion_20191126_1519.xml";
    /// The text resource the main file is seeded from.
    static constexpr const char* kResourceName = "localizacion";

    /// Where the backup name's date and time come from; the system's local time unless
    /// a test sets another.
    using LocalClock = std::function<LocalDateTime()>;

    /// The table; absent when the main file could not be loaded after seeding.
    std::optional<Velmora::Localizacion> localizacion;
    /// The persistent data path followed by "/localizacion_20191126_1519.xml".
    std::filesystem::path localizacionFilepath;

    /// The service, created on first access: seeds the main file from the resource when
    /// no file exists, then loads it. Throws std::runtime_error, storing nothing, when
    /// there is no engine, the engine has no persistent data path, or the resource is
    /// needed and missing; the next access tries again.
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
    /// GetValue(key) for a component that shows the text: when the service cannot be
    /// made, the failure is logged at exception level as "<who>: cannot look up \"key\": why"
    /// and there is no value, so the caller keeps what it shows and tries again later.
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
    /// unregisters when it is deactivated or destroyed. Process-wide, like the language.
    static ChainImplementation& bindings();

    /// Drops the service: the next access creates it again from the current engine (a
    /// new data folder or content). Maintenance tools and tests use it.
    static void discard();

    /// Sets the clock of the backup names; an empty function restores the system clock.
    static void setLocalClock(LocalClock clock);

    uiLocalizacion(const uiLocalizacion&) = delete;
    uiLocalizacion& operator=(const uiLocalizacion&) = delete;

private:
    uiLocalizacion() = default;

    static std::unique_ptr<uiLocalizacion> create();
    void warnNoTable(const std::string& key) const;
    void errorNoTable(const std::string& key, const Velmora::OptionalText& value,
                      Velmora::LANG lang) const;

    static std::unique_ptr<uiLocalizacion> _instance;
    /// The table is the bundled resource's, held in memory only: the main file could not
    /// be seeded or is damaged, and saving is refused for the run.
    bool m_bundledOnly = false;
};

} // namespace portiqa
