/*
 * Checks the service that owns the program's translation table, from its first access to saving
 * and reloading. The static functions create the single service on demand; it copies the bundled
 * resource to the data folder if the main file is absent, then loads that file. Lookups and
 * setters work on the table in memory, and the disk changes only with SaveCurrent. A test that
 * imitates a new run calls discard() and starts another engine, because the service is not tied to
 * one engine's lifetime.
 */
#include "ServiceFixture.h"
#include "backends/headless/HeadlessSystem.h"

#include "localisation/TranslationErrors.h"

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

using loctest::readFile;
using loctest::writeFile;
using portiqa::uiLocalizacion;
using Velmora::LANG;

using Service = loctest::ServiceTest;

TEST_F(Service, TheFirstRunWritesTheResourceBytesToTheMainFileAndLoadsThem) {
    // A resource with a byte-order mark and CR LF line ends, to show the bytes are copied
    // unchanged rather than re-written.
    std::string bytes = mainFileBytes(sampleTable());
    bytes = "\xEF\xBB\xBF" + bytes;
    // Inserting the CR pushes the LF from at to at + 1, so the search goes on at at + 2. Starting
    // any earlier would find the same LF again and never finish.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 2)) {
        bytes.insert(at, "\r");
    }
    setResource(bytes);
    auto engine = startEngine();
    // Starting the engine writes nothing; the folder and the file come with the first access to
    // the service below.
    ASSERT_FALSE(fs::exists(data)) << "the data folder is made on the first run";

    rt::ScopedLogCapture log;
    uiLocalizacion& service = uiLocalizacion::instance();
    EXPECT_EQ(service.localizacionFilepath, data / "localizacion_20191126_1519.xml");
    EXPECT_EQ(readFile(mainFile()), bytes);
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::en_US), "Hello");
    ASSERT_NE(uiLocalizacion::GetLocalizacion(), nullptr);
    EXPECT_EQ(loctest::entriesOf(*uiLocalizacion::GetLocalizacion()),
              loctest::entriesOf(sampleTable()));
    EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u);
}

TEST_F(Service, LaterRunsLoadTheFileOnTheDeviceEvenWhenTheResourceHasChanged) {
    setResource(mainFileBytes(sampleTable()));
    {
        auto engine = startEngine();
        rt::ScopedLogCapture quiet;
        // A text found in neither version of the resource, so the lookup at the end can tell the
        // device's file from both.
        uiLocalizacion::SetValue("saludo", "¡Buenas!", LANG::es_ES);
        uiLocalizacion::SaveCurrent(false);
    }
    // Drops the table held in memory; otherwise the next lookup would be answered from it and not
    // from the file.
    uiLocalizacion::discard();
    Velmora::Localizacion changed;
    {
        rt::ScopedLogCapture quiet;
        changed.SetValue("saludo", "Hola de nuevo", LANG::es_ES);
    }
    setResource(mainFileBytes(changed));
    const std::string onDevice = readFile(mainFile());

    auto engine = startEngine();
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "¡Buenas!");
    // Loading an existing file does not write it again.
    EXPECT_EQ(readFile(mainFile()), onDevice);
}

TEST_F(Service, AMissingResourceOnTheFirstRunFailsTheCallerAndTheNextAccessTriesAgain) {
    {
        auto engine = startEngine();
        EXPECT_THROW(uiLocalizacion::instance(), std::runtime_error);
        try {
            // The second access fails in the same way, so the first one left no half-made service
            // behind.
            uiLocalizacion::GetValue("saludo");
            ADD_FAILURE() << "the lookup created a service without its file";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find("\"localizacion\" is missing"),
                      std::string::npos)
                << failure.what();
        }
        // A failed first run must not leave a main file, since the next run would take it for the
        // user's own and no longer copy the resource.
        EXPECT_FALSE(fs::exists(mainFile()));
    }
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola");
}

TEST_F(Service, RefusesToStartWithoutAPersistentDataPath) {
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    engine->environment().persistentDataPath.clear();
    EXPECT_THROW(uiLocalizacion::instance(), std::runtime_error);
    // An empty folder joined to the file name with a slash gives a path at the root, so that is
    // where a stray file would show up.
    EXPECT_FALSE(fs::exists(fs::path("/") / uiLocalizacion::kFileName));
}

TEST_F(Service, WithAnUnreadableMainFileItHoldsNoTableAndNothingCrashes) {
    setResource(mainFileBytes(sampleTable()));
    // The name is taken, so no first-run copy is made, yet it cannot be read as a file.
    fs::create_directories(mainFile()); // a folder where the file should be
    auto engine = startEngine();
    rt::ScopedLogCapture log;

    EXPECT_EQ(uiLocalizacion::GetLocalizacion(), nullptr);
    EXPECT_EQ(log.count(rt::LogLevel::Exception, "cannot load"), 1u)
        << ::testing::PrintToString(log.messages());

    EXPECT_EQ(uiLocalizacion::GetValue("saludo"), std::nullopt);
    // The default is not returned either: there is no table to store it in, so the answer is the
    // same as without one. With a table the default is both stored and returned.
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", "Hola", LANG::es_ES), std::nullopt);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "Clave NO encontrada -> saludo"), 2u);

    uiLocalizacion::SetValue("saludo", "Hola");
    // The refused text is logged with its key and language, which is the only trace left of it.
    EXPECT_EQ(log.count(rt::LogLevel::Error, "SetValue [saludo, Hola][es_ES] is not stored"), 1u);

    uiLocalizacion::SaveCurrent(true);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "SaveCurrent: no translation table"), 1u);
    EXPECT_TRUE(fs::is_directory(mainFile()));
    // The refused save made no backup, no language files and no temporary file.
    EXPECT_EQ(loctest::namesIn(data), std::vector<std::string>{uiLocalizacion::kFileName});
}

TEST_F(Service, ADamagedMainFileIsKeptUntouchedAndTheRunUsesTheBundledTexts) {
    const char* damaged[] = {
        "<Localizacion><traducciones><Oops/></traducciones></Localizacion>",
        "<Localizacion><traducciones>",
        "\xff\xfe\x00<",
        "not a translation file at all",
    };
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        // Without this the service of the previous case, with its table already loaded, would
        // answer for all the others.
        uiLocalizacion::discard();
        fs::remove_all(data);
        setResource(mainFileBytes(sampleTable()));
        fs::create_directories(data);
        // The file has to be in place before the first access, or the service would copy the
        // resource there and find nothing wrong.
        writeFile(mainFile(), bytes);
        auto engine = startEngine();
        rt::ScopedLogCapture log;
        // Unlike the unreadable folder above, damaged content leads to a table, filled from the
        // resource.
        ASSERT_NE(uiLocalizacion::GetLocalizacion(), nullptr);
        EXPECT_EQ(loctest::entriesOf(*uiLocalizacion::GetLocalizacion()),
                  loctest::entriesOf(sampleTable()));
        EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola");
        EXPECT_EQ(log.count(rt::LogLevel::Exception, "cannot load"), 1u)
            << ::testing::PrintToString(log.messages());
        EXPECT_EQ(log.count(rt::LogLevel::Exception, "the file is kept as it is"), 1u);
        // Nothing the user had is lost: a save does not go over the damaged file.
        uiLocalizacion::SetValue("saludo", "Buenas", LANG::es_ES);
        // Even a save with backup is refused, although it would keep the damaged file under
        // another name.
        uiLocalizacion::SaveCurrent(true);
        EXPECT_EQ(log.count(rt::LogLevel::Error, "SaveCurrent: this run uses the texts bundled"),
                  1u);
        EXPECT_EQ(readFile(mainFile()), bytes);
        EXPECT_EQ(loctest::namesIn(data), std::vector<std::string>{uiLocalizacion::kFileName});
    }
}

TEST_F(Service, TheStaticLookupsAndSettersUseTheCurrentLanguage) {
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    rt::ScopedLogCapture log;
    Velmora::Localizacion::idiomaActual = LANG::en_US;
    EXPECT_EQ(uiLocalizacion::GetValue("saludo"), "Hello");
    // A key without a text in the current language gives no value; no other language steps in.
    EXPECT_EQ(uiLocalizacion::GetValue("despedida"), std::nullopt);
    // A lookup with a default stores it when the text is missing, so this call changes the table,
    // as the lookup and the log line at the end confirm.
    EXPECT_EQ(uiLocalizacion::GetValue("despedida", "Goodbye"), "Goodbye");
    uiLocalizacion::SetValue("saludo", "Hi");
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::en_US), "Hi");
    // A setter without a language writes to the current one and leaves the others as they were.
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola");
    EXPECT_EQ(uiLocalizacion::GetValue("despedida", LANG::en_US), "Goodbye");
    EXPECT_EQ(log.count(rt::LogLevel::Info, "Setting [despedida, Goodbye][en_US]"), 1u);
}

TEST_F(Service, SaveCurrentWithoutBackupReplacesTheMainFileAndWritesEachLanguage) {
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    rt::ScopedLogCapture log;
    // Adds a language the sample table does not have, so the save must produce a third language
    // file.
    uiLocalizacion::SetValue("saludo", "Bonjour", LANG::fr_FR);
    uiLocalizacion::SaveCurrent(false);

    // The language goes between the stem and the extension of the main file's name. No name with
    // .OLD appears, since no backup was asked for.
    EXPECT_EQ(loctest::namesIn(data),
              (std::vector<std::string>{
                  "localizacion_20191126_1519.xml", "localizacion_20191126_1519_en_US.xml",
                  "localizacion_20191126_1519_es_ES.xml", "localizacion_20191126_1519_fr_FR.xml"}));
    EXPECT_EQ(readFile(mainFile()), mainFileBytes(*uiLocalizacion::GetLocalizacion()));
    // Reads the file afresh, independently of the table the service holds.
    const Velmora::Localizacion reread = Velmora::Localizacion::CargarXML(mainFile());
    EXPECT_EQ(reread.GetValue("saludo", LANG::fr_FR), "Bonjour");
}

TEST_F(Service, SaveCurrentWithBackupKeepsThePreviousFileUnderItsTimeStampedName) {
    const std::string seeded = mainFileBytes(sampleTable());
    setResource(seeded);
    auto engine = startEngine();
    rt::ScopedLogCapture log;
    uiLocalizacion::SetValue("saludo", "Bonjour", LANG::fr_FR);
    uiLocalizacion::SaveCurrent(true);

    // The fixture's fixed time, 2 January 2024 at 03:04:05, gives 20240102_030405. The backup
    // holds the bytes from before the save, so without the French text.
    const fs::path backup = data / "localizacion_20191126_1519.xml.OLD.20240102_030405";
    EXPECT_EQ(readFile(backup), seeded);
    EXPECT_EQ(Velmora::Localizacion::CargarXML(mainFile()).GetValue("saludo", LANG::fr_FR),
              "Bonjour");

    // The stamp is the engine's local time, with every field in two digits.
    rt::HeadlessClock::of(*engine).setFixed({2025, 11, 30, 23, 59, 9});
    uiLocalizacion::SaveCurrent(true);
    EXPECT_TRUE(fs::exists(data / "localizacion_20191126_1519.xml.OLD.20251130_235909"));
    EXPECT_EQ(readFile(backup), seeded) << "an earlier backup is never touched";
}

TEST_F(Service, SaveCurrentWithBackupTwiceInOneSecondFailsTheSecondAndChangesNothing) {
    const std::string seeded = mainFileBytes(sampleTable());
    setResource(seeded);
    auto engine = startEngine();
    rt::ScopedLogCapture log;
    uiLocalizacion::SetValue("saludo", "Bonjour", LANG::fr_FR);
    uiLocalizacion::SaveCurrent(true);
    // The main file with "Bonjour", against which the failed save is compared.
    const std::string firstSave = readFile(mainFile());
    const auto filesAfterFirst = loctest::namesIn(data);

    uiLocalizacion::SetValue("saludo", "Salut", LANG::fr_FR);
    try {
        // The clock stands still, so this save needs the backup name already in use. It refuses
        // before it touches the main file, as going on would destroy the only copy of the seeded
        // texts.
        uiLocalizacion::SaveCurrent(true);
        ADD_FAILURE() << "the second save in the same second did not fail";
    } catch (const Velmora::FileError& failure) {
        EXPECT_EQ(failure.path(), data / "localizacion_20191126_1519.xml.OLD.20240102_030405");
        EXPECT_NE(std::string(failure.what()).find("exists already"), std::string::npos);
    }
    EXPECT_EQ(readFile(mainFile()), firstSave);
    EXPECT_EQ(readFile(data / "localizacion_20191126_1519.xml.OLD.20240102_030405"), seeded);
    EXPECT_EQ(loctest::namesIn(data), filesAfterFirst);

    // One second later the name is free. The save then writes "Salut", which stayed in the table
    // although the earlier attempt failed.
    clock.second += 1;
    rt::HeadlessClock::of(*engine).setFixed(clock);
    uiLocalizacion::SaveCurrent(true);
    EXPECT_EQ(Velmora::Localizacion::CargarXML(mainFile()).GetValue("saludo", LANG::fr_FR),
              "Salut");
}

/// Limits the size of files this process writes, so that a write fails part-way as it
/// does on a full disk; the signal the kernel sends for it is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default this signal ends the process. Ignored, the write returns an error that the
        // code under test can handle, so it has to be ignored before the limit is lowered.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Lowers only the soft limit. An ordinary process may raise that again up to the hard
        // limit, but could not undo a lower hard limit.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Restores in reverse order: the limit is lifted first, so the signal is still ignored for
        // as long as the limit holds.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another limit is
    // in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

TEST_F(Service, ASaveInterruptedByAWriteErrorLeavesThePreviousMainFileWhole) {
    const std::string seeded = mainFileBytes(sampleTable());
    setResource(seeded);
    for (const bool storeOld : {false, true}) {
        SCOPED_TRACE(storeOld ? "with backup" : "without backup");
        // Each round starts as a first run, so the main file holds the seeded bytes again.
        uiLocalizacion::discard();
        fs::remove_all(data);
        auto engine = startEngine();
        rt::ScopedLogCapture log;
        // The first call creates the service and its main file while there is no limit yet. The
        // 200 entries then make the table's file much larger than the seeded one.
        for (int i = 0; i < 200; ++i) {
            uiLocalizacion::SetValue("clave" + std::to_string(i), "Un texto bastante largo",
                                     LANG::es_ES);
        }
        {
            // A file of the seeded size still fits, while the enlarged table does not, so its
            // write breaks off part-way. The limit ends with this block, before the results are
            // read.
            const FileSizeLimit limit(seeded.size());
            EXPECT_THROW(uiLocalizacion::SaveCurrent(storeOld), Velmora::FileError);
        }
        EXPECT_EQ(readFile(mainFile()), seeded);
        EXPECT_EQ(loctest::entriesOf(Velmora::Localizacion::CargarXML(mainFile())),
                  loctest::entriesOf(sampleTable()));
        // The failure reaches the caller as an exception and is not logged as one as well.
        EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u);
        for (const std::string& name : loctest::namesIn(data)) {
            EXPECT_EQ(name.find(".tmp."), std::string::npos) << name << " was left behind";
        }
    }
}

TEST_F(Service, ReloadReplacesTheTableAndKeepsItWhenTheFileCannotBeRead) {
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    rt::ScopedLogCapture log;
    // Creates the service, and with it the main file, before that file is edited from outside.
    ASSERT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola");

    Velmora::Localizacion edited;
    edited.SetValue("saludo", "Hola, editado", LANG::es_ES);
    // Changes the file without the service knowing; its own table still says "Hola" until Reload.
    edited.GuardarXML(mainFile());
    uiLocalizacion::Reload();
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola, editado");

    fs::remove(mainFile());
    EXPECT_THROW(uiLocalizacion::Reload(), Velmora::ArgumentError);
    // The old table is given up only once a new one has been loaded, so a failed Reload leaves the
    // lookups working.
    EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola, editado");
}

} // namespace
