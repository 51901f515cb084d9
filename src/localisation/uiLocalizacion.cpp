/*
 * Holds one translation table per engine and serves lookups, edits and saves on it. The static
 * calls go through instance() to the current engine, GetValueFor takes an engine directly, and
 * both end in of(), which runs create() on first access. create() seeds the main file if it is
 * absent, loads it, and otherwise falls back to the bundled texts in memory, setting m_bundledOnly
 * so that SaveCurrent refuses to write. The current language and the chain of bindings are
 * process-wide, so they outlive any one service.
 */
#include "localisation/uiLocalizacion.h"

#include "localisation/AtomicFile.h"
#include "localisation/BackupFile.h"
#include "localisation/TranslationErrors.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TextAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/LocalClock.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace portiqa {

using Velmora::LANG;
using Velmora::Localizacion;
using Velmora::OptionalText;

// Stores the language before triggering the chain, because the bindings read idiomaActual while
// they refresh; in the other order they would show the old language again. Setting the language
// already in force returns early and refreshes nothing.
void uiLocalizacion::CambiarIdioma(LANG idioma) {
    if (Localizacion::idiomaActual == idioma) {
        return;
    }
    Localizacion::idiomaActual = idioma;
    bindings().triggerChain();
}

// The chain is built on the first call, so a binding can register without depending on the
// initialisation order of statics in other source files.
ChainImplementation& uiLocalizacion::bindings() {
    static ChainImplementation chain;
    return chain;
}

// Zero padding gives each field a fixed width, so names sort by time: 5 March 2024, 07:08:09
// becomes 20240305_070809. Those 15 characters and the terminator fit the buffer, and snprintf
// would cut a longer result instead of overrunning it.
std::string formatBackupStamp(const rt::LocalDateTime& time) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return stamp;
}

// Returns a service even when its table could not be loaded; it throws for an empty data path or
// when seeding needs a resource that is missing. The order matters: leftovers are cleared first,
// then a missing file is seeded, then the file is loaded.
std::shared_ptr<uiLocalizacion> uiLocalizacion::create(rt::Engine& engine) {
    const std::filesystem::path& dataPath = engine.environment().persistentDataPath;
    if (dataPath.empty()) {
        // An empty path would put the file at the root of the file system.
        throw std::runtime_error("uiLocalizacion: the persistent data path is not set; start the "
                                 "app with --data-dir or set XDG_DATA_HOME or HOME");
    }

    // The constructor is private, so std::make_shared could not call it; the object is created
    // with new inside this member instead.
    std::shared_ptr<uiLocalizacion> service(new uiLocalizacion(engine));
    service->localizacionFilepath = dataPath / kFileName;
    const std::filesystem::path& path = service->localizacionFilepath;

    std::error_code error;
    if (std::filesystem::is_directory(dataPath, error)) {
        // What an interrupted save or seeding of an earlier run left: ours by name only.
        const std::string stem = std::filesystem::path(kFileName).stem().string();
        // The stem is the file name without its extension, here localizacion_20191126_1519. The
        // clean-up comes before this run's own seeding, so it cannot meet a temporary file that
        // this call is still writing.
        if (const int removed = Velmora::removeStaleTemporaries(dataPath, stem); removed > 0) {
            rt::Log::info("uiLocalizacion: removed " + std::to_string(removed) +
                          " temporary file(s) left by an interrupted save in " + dataPath.string());
        }
    }
    // Gives null both when the engine has no resource store and when the load yields nothing, so
    // callers test one condition. It is called only where needed: a run whose main file exists and
    // loads well never asks for the resource.
    const auto bundled = [&]() -> std::shared_ptr<rt::TextAsset> {
        rt::ResourceStore* resources = engine.resources();
        return resources ? resources->load<rt::TextAsset>(kResourceName) : nullptr;
    };
    // The bundled table, read from the resource in memory, for a run whose main file
    // cannot be written or read.
    const auto useBundled = [&](const std::shared_ptr<rt::TextAsset>& resource) {
        const auto& bytes = resource->bytes();
        std::string fault;
        // The view points into the resource's bytes without copying them, so the caller's
        // shared_ptr must hold the resource until parsing ends.
        service->localizacion = Velmora::readMainFileBytes(
            std::string("resource \"") + kResourceName + "\"",
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fault);
        if (!service->localizacion) {
            rt::Log::exception("uiLocalizacion: the resource \"" + std::string(kResourceName) +
                               "\" cannot be read either: " + fault);
        }
        // Set even if the bundled bytes could not be parsed, so saving stays refused whatever the
        // table holds.
        service->m_bundledOnly = true;
    };

    if (!std::filesystem::exists(path, error)) {
        const std::shared_ptr<rt::TextAsset> resource = bundled();
        if (!resource) {
            throw std::runtime_error(
                std::string("uiLocalizacion: the text resource \"") + kResourceName +
                "\" is missing from the content, so " + path.string() +
                " cannot be seeded; add resources/localizacion.xml to the content (built by "
                "build_translations)");
        }
        // Written like a save, so that an interrupted first run never leaves a truncated
        // file that later runs would load instead of seeding again.
        try {
            // The error code is tested rather than the return value, because create_directories
            // also returns false when the folder already exists, which is no failure.
            std::filesystem::create_directories(dataPath, error);
            if (error) {
                throw Velmora::FileError(dataPath,
                                         "cannot create the data folder: " + error.message());
            }
            const auto& bytes = resource->bytes();
            Velmora::replaceFileAtomically(
                path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const std::exception& failure) {
            // Once, not at every lookup: the run goes on with the bundled texts.
            rt::Log::error(std::string("uiLocalizacion: cannot seed ") + path.string() + ": " +
                           failure.what() +
                           "; the texts bundled with the content are used for this run and "
                           "nothing is saved. Make the data folder writable.");
            useBundled(resource);
            // Returns before the load below, since the main file was not written and reading it
            // would only report a second failure.
            return service;
        }
        rt::Log::info("uiLocalizacion: seeded " + path.string() + " from the resource \"" +
                      kResourceName + "\"");
    }

    // A freshly seeded file is read back through the same check as one from an earlier run. Damage
    // is reported as an empty result with a fault text and leads to the bundled table; an
    // exception goes to the handler below.
    try {
        std::string fault;
        service->localizacion = Velmora::loadMainFileChecked(path, fault);
        if (!service->localizacion) {
            // Damaged: kept untouched for whoever repairs it, and the run shows the bundled
            // texts instead of blank ones.
            const std::shared_ptr<rt::TextAsset> resource = bundled();
            rt::Log::exception(
                std::string("uiLocalizacion: cannot load ") + path.string() + ": " + fault +
                (resource ? "; the file is kept as it is and the texts bundled with the content "
                            "are used for this run (nothing is saved over it). Repair or delete "
                            "the file (it is seeded again when missing) and restart."
                          : "; every text lookup will miss. Repair or delete the file (it is "
                            "seeded again from the content when missing) and restart."));
            if (resource) {
                useBundled(resource);
            } else {
                // An empty table, unlike an absent one, sends lookups on to Localizacion instead
                // of the no-table branch, and GetLocalizacion() returns a non-null pointer.
                service->localizacion.emplace();
            }
        }
    } catch (const std::exception& failure) {
        // When the load itself throws, the assignment never happens and the table stays absent.
        // The service is still returned, so GetValue warns and gives no value instead of throwing.
        rt::Log::exception(std::string("uiLocalizacion: cannot load ") + path.string() + ": " +
                           failure.what() +
                           "; every text lookup will miss. Repair or delete the file (it is "
                           "seeded again from the content when missing) and restart.");
    }
    return service;
}

// Installs the service only after create() has returned, so an exception leaves the engine without
// one and the next call starts afresh. The reference is taken before the move and stays valid,
// because moving a shared_ptr does not move the object.
uiLocalizacion& uiLocalizacion::of(rt::Engine& engine) {
    if (uiLocalizacion* service = engine.service<uiLocalizacion>()) {
        return *service;
    }
    std::shared_ptr<uiLocalizacion> made = create(engine);
    uiLocalizacion& service = *made;
    engine.setService<uiLocalizacion>(std::move(made));
    return service;
}

uiLocalizacion& uiLocalizacion::instance() {
    rt::Engine* engine = rt::Engine::current();
    if (engine == nullptr) {
        throw std::runtime_error("uiLocalizacion: no engine is running on this thread; the "
                                 "service takes its data folder and content from its engine");
    }
    return of(*engine);
}

// The pointer is borrowed from the service, so do not keep it across discard().
Localizacion* uiLocalizacion::GetLocalizacion() {
    uiLocalizacion& service = instance();
    return service.localizacion ? &*service.localizacion : nullptr;
}

// Both refusals log and return without throwing, so a caller cannot tell from the call alone that
// nothing was saved.
void uiLocalizacion::SaveCurrent(bool storeOld) {
    uiLocalizacion& service = instance();
    const std::filesystem::path& path = service.localizacionFilepath;
    if (!service.localizacion) {
        // Saving nothing over the unreadable file would destroy what may still be repaired.
        rt::Log::error("uiLocalizacion: SaveCurrent: no translation table is loaded, so " +
                       path.string() + " is left as it is; repair it and call Reload first");
        return;
    }
    if (service.m_bundledOnly) {
        // The main file is damaged or could not be written: a save must not replace what
        // the user may still repair.
        rt::Log::error("uiLocalizacion: SaveCurrent: this run uses the texts bundled with the "
                       "content because " +
                       path.string() +
                       " could not be written or read, so nothing is saved; repair the file or "
                       "the data folder and restart");
        return;
    }
    // Comes before the backup and the write, so if it throws, neither has touched a file.
    Velmora::requireStorable(*service.localizacion, path);
    std::error_code error;
    // On a first save there is no previous file and the backup is skipped. Otherwise += appends to
    // the file name itself, giving for example localizacion_20191126_1519.xml.OLD.20240102_030405,
    // where / would have made a child path. The backup must precede GuardarXML, which writes to
    // the same path.
    if (storeOld && std::filesystem::exists(path, error)) {
        std::filesystem::path backup = path;
        backup += ".OLD." + formatBackupStamp(rt::LocalClock::of(service.m_engine).now());
        Velmora::keepBackup(path, backup);
    }
    service.localizacion->GuardarXML(path);
}

// CargarXML finishes before the assignment starts, which is why a throw leaves the old table in
// place. The bindings are not triggered here, so displays pick up the new texts at their next
// refresh.
void uiLocalizacion::Reload() {
    uiLocalizacion& service = instance();
    service.localizacion = Localizacion::CargarXML(service.localizacionFilepath);
}

void uiLocalizacion::warnNoTable(const std::string& key) const {
    rt::Log::warning("Clave NO encontrada -> " + key);
}

// An absent value is printed as empty text, so the log line looks the same for both.
void uiLocalizacion::errorNoTable(const std::string& key, const OptionalText& value,
                                  LANG lang) const {
    rt::Log::error("uiLocalizacion: SetValue [" + key + ", " + value.value_or("") + "][" +
                   Velmora::langName(lang) + "] is not stored: no translation table is loaded (" +
                   localizacionFilepath.string() + " could not be read; repair it and Reload)");
}

// Without a table the result is no value at all: defaultValue is not returned in that case, so
// callers must still handle nullopt.
OptionalText uiLocalizacion::GetValue(const std::string& key, const OptionalText& defaultValue,
                                      LANG lang) {
    uiLocalizacion& service = instance();
    if (!service.localizacion) {
        service.warnNoTable(key);
        return std::nullopt;
    }
    return service.localizacion->GetValue(key, defaultValue, lang);
}

OptionalText uiLocalizacion::GetValue(const std::string& key, LANG lang) {
    uiLocalizacion& service = instance();
    if (!service.localizacion) {
        service.warnNoTable(key);
        return std::nullopt;
    }
    return service.localizacion->GetValue(key, lang);
}

// The type of the second argument picks the overload: a LANG selects the language, a text is the
// default. The language is read at each call, so a change applies to the next lookup.
OptionalText uiLocalizacion::GetValue(const std::string& key, const OptionalText& defaultValue) {
    return GetValue(key, defaultValue, Localizacion::idiomaActual);
}

OptionalText uiLocalizacion::GetValue(const std::string& key) {
    return GetValue(key, Localizacion::idiomaActual);
}

// Uses of(engine) rather than instance(), so a component gets its own engine's texts whichever
// engine is current. While the service cannot be created, each call tries again and logs again.
OptionalText uiLocalizacion::GetValueFor(rt::Engine& engine, const std::string& key,
                                         const std::string& who) {
    try {
        uiLocalizacion& service = of(engine);
        if (!service.localizacion) {
            service.warnNoTable(key);
            return std::nullopt;
        }
        return service.localizacion->GetValue(key, Localizacion::idiomaActual);
    } catch (const std::exception& failure) {
        rt::Log::exception(who + ": cannot look up \"" + key + "\": " + failure.what());
        return std::nullopt;
    }
}

OptionalText uiLocalizacion::GetValueFor(const std::string& key, const std::string& who) {
    if (rt::Engine* engine = rt::Engine::current()) {
        return GetValueFor(*engine, key, who);
    }
    rt::Log::exception(who + ": cannot look up \"" + key +
                       "\": no engine is running on this thread; the service takes its data "
                       "folder and content from its engine");
    return std::nullopt;
}

// Changes the table in memory only: SaveCurrent writes it to disk, and no binding is refreshed
// from here.
void uiLocalizacion::SetValue(const std::string& key, const OptionalText& value, LANG lang) {
    uiLocalizacion& service = instance();
    if (!service.localizacion) {
        service.errorNoTable(key, value, lang);
        return;
    }
    service.localizacion->SetValue(key, value, lang);
}

void uiLocalizacion::SetValue(const std::string& key, const OptionalText& value) {
    SetValue(key, value, Localizacion::idiomaActual);
}

// Asks for the engine directly because instance() would throw without one, and would create a
// service just to drop it. Edits not yet saved are lost, since the next access loads the table
// from its source again.
void uiLocalizacion::discard() {
    if (rt::Engine* engine = rt::Engine::current()) {
        engine->setService<uiLocalizacion>(nullptr);
    }
}

} // namespace portiqa
