/*
 * Puts the saving and seeding of the translation table through failures on real files: processes
 * killed during a save, leftover temporaries, texts a file cannot hold, files and folders that
 * refuse writing, and a main file that is a link. A test writes the bundled resource first and
 * then starts the engine; the first use of uiLocalizacion seeds the main file in the data folder,
 * and SaveCurrent replaces it. The service keeps its table in static state, so discard() has to
 * come before anything meant to act as a new start.
 */
#include "ServiceFixture.h"

#include "localisation/AtomicFile.h"
#include "localisation/TranslationErrors.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using loctest::readFile;
using loctest::writeFile;
using portiqa::uiLocalizacion;
using Velmora::LANG;

using DataFolder = loctest::ServiceTest;

// Picks names by the ".tmp." in their middle, whatever their stem, so a leftover of any file in
// the folder is seen.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const std::string& name : loctest::namesIn(folder)) {
        if (name.find(".tmp.") != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

TEST_F(DataFolder, SavesKilledAtRandomLeaveNoDebrisAfterTheNextStartAndTheMainFileWhole) {
    // In memory where the machine has it: flushing to a disk would make each save, and so
    // the 200 kills, many times slower without changing what a kill leaves.
    std::error_code noShm;
    // The error code makes a machine without this folder answer false instead of throwing.
    if (fs::is_directory("/dev/shm", noShm)) {
        // The process id keeps test runs going on at the same time out of each other's folder.
        data = fs::path("/dev/shm") / ("velmora-kills-" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    // A destructor does the removal because a failed ASSERT returns from the test early. The
    // prefix check leaves the fixture's own folder alone when the test did not move to memory.
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            if (folder.string().starts_with("/dev/shm/")) {
                fs::remove_all(folder);
            }
        }
    } cleanup{data};
    // The seeding writes a large resource as it is; the saves write the table.
    Velmora::Localizacion large;
    {
        rt::ScopedLogCapture quiet;
        for (int i = 0; i < 2000; ++i) {
            // 2000 texts of 400 bytes come to 800,000 bytes before any markup, so a write lasts
            // long enough for a kill to land inside it.
            large.SetValue("clave" + std::to_string(i), std::string(400, 'x'), LANG::es_ES);
        }
    }
    const std::string seedBytes = mainFileBytes(large);
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    {
        rt::ScopedLogCapture quiet;
        uiLocalizacion::instance();
        uiLocalizacion::SetValue("saludo", "Buenas", LANG::es_ES);
    }
    // Times one round of what the child will repeat, a save of the small table and a replacement
    // by the large one, so that the delays suit the speed of the machine.
    const auto cycleStart = std::chrono::steady_clock::now();
    {
        rt::ScopedLogCapture quiet;
        uiLocalizacion::SaveCurrent(false);
        Velmora::replaceFileAtomically(mainFile(), seedBytes);
    }
    const auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - cycleStart);
    // A fixed seed keeps the source of the delays the same from run to run; only the measured
    // range varies.
    std::mt19937 random(12345);
    // Kills are spread over about two rounds. A round of 3000 microseconds gives delays from 0 to
    // 6100, and the extra 100 keeps a spread even for a very short round.
    std::uniform_int_distribution<long> delay(0, 2 * cycle.count() + 100);
    int cut = 0;
    std::size_t debris = 0;
    for (int kill = 0; kill < 200; ++kill) {
        // The child sends one byte through this pipe when it is about to start saving. Without it,
        // short delays could run out before the child had reached its loop.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rt::ScopedLogCapture quiet;
            const char go = 1;
            (void)!::write(ready[1], &go, 1);
            // The loop has no exit: only SIGKILL ends the child, so it never goes on into the rest
            // of the test or runs the parent's clean-up.
            for (;;) {
                uiLocalizacion::SaveCurrent(false);
                Velmora::replaceFileAtomically(mainFile(), seedBytes);
            }
        }
        // Blocks until the child's byte arrives; the delay counts from there.
        char go = 0;
        (void)!::read(ready[0], &go, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Counted after the child has been waited for, so nothing is still writing in the folder.
        const std::size_t left = temporariesIn(data).size();
        // A kill between the creation of a temporary and its renaming leaves one more file than
        // before. Going from 3 to 4 counts as a cut save; an unchanged number means the kill fell
        // elsewhere.
        cut += left > debris ? 1 : 0;
        debris = left;
    }
    EXPECT_GT(cut, 0) << "no kill landed in the middle of a save: the test shows nothing";

    // The next start.
    uiLocalizacion::discard();
    // Opened only now, so that it holds the messages of the new start alone.
    rt::ScopedLogCapture log;
    ASSERT_NE(uiLocalizacion::GetLocalizacion(), nullptr);
    EXPECT_EQ(temporariesIn(data), std::vector<std::string>{});
    EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u) << "the main file is whole";
    // The new start has to report exactly as many removals as the last count found, in a single
    // message.
    EXPECT_EQ(log.count(rt::LogLevel::Info, "uiLocalizacion: removed " + std::to_string(debris)),
              1u)
        << ::testing::PrintToString(log.messages());
    // Either table may have been the last one to be fully written: 2000 entries from the large one
    // or 2 from the saved one. Any other number would mean a mixed or cut file.
    const std::size_t entries = uiLocalizacion::GetLocalizacion()->traducciones.size();
    EXPECT_TRUE(entries == 2000 || entries == 2) << entries;
}

TEST_F(DataFolder, OnlyOurStaleTemporariesAreRemoved) {
    fs::create_directories(data);
    // The child ends at once and is waited for, which gives an id that belonged to a real process
    // and no longer does.
    pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string stem = "localizacion_20191126_1519";
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getppid()); // a running process, not this one
    struct Case {
        std::string name;
        bool removed;
    };
    // A name qualifies by its stem, the temporary mark, a numeric process id and a final counter.
    // The cases with "x" as the id and with no counter show that a partial match is left alone.
    const std::vector<Case> cases = {
        {stem + ".xml.tmp." + dead + ".1", true},
        {stem + "_es_ES.xml.tmp." + dead + ".7", true},
        {stem + ".xml.tmp." + alive + ".3", false}, // a save of another running process
        {stem + ".xml.tmp.x.1", false},
        {stem + ".xml.tmp." + dead, false},
        {"other.xml.tmp." + dead + ".1", false}, // not ours
        {stem + ".xml.OLD.20240102_030405", false},
        {stem + ".xml", false},
    };
    for (const Case& c : cases) {
        writeFile(data / c.name, "x");
    }
    // An old one of a running process is stale too: its id has been reused.
    const std::string old = stem + ".xml.tmp." + alive + ".9";
    writeFile(data / old, "x");
    fs::last_write_time(data / old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    // A link with our name is never followed nor removed.
    fs::create_symlink(data / (stem + ".xml"), data / (stem + ".xml.tmp." + dead + ".2"));

    // The three are the two cases marked true and the two-hour-old file; the link is not among
    // them.
    EXPECT_EQ(Velmora::removeStaleTemporaries(data, stem), 3);
    for (const Case& c : cases) {
        // Looks at the entry itself without following links.
        EXPECT_EQ(fs::exists(fs::symlink_status(data / c.name)), !c.removed) << c.name;
    }
    EXPECT_FALSE(fs::exists(data / old));
    EXPECT_TRUE(fs::is_symlink(data / (stem + ".xml.tmp." + dead + ".2")));
}

TEST_F(DataFolder, ATextThatAFileCannotHoldIsRefusedWhenSetOrSavedAndNothingIsWritten) {
    setResource(mainFileBytes(sampleTable()));
    auto engine = startEngine();
    uiLocalizacion::instance();
    const std::string seeded = readFile(mainFile());
    const std::vector<std::string> files = loctest::namesIn(data);
    struct Case {
        const char* name;
        std::string key;
        std::string text;
        const char* why;
    };
    // The position in each message is the offset, from 0, of the first bad sequence: in "Hol" plus
    // a stray byte it is 3. The text with U+0000 is given its length of 5, since a plain literal
    // would end at "Ho".
    const Case cases[] = {
        {"invalid byte", "saludo", "Hol\xe1", "the text is not valid UTF-8 at byte 3"},
        {"overlong slash", "saludo", "\xc0\xaf", "not valid UTF-8 at byte 0"},
        {"surrogate", "saludo", "\xed\xa0\x80", "not valid UTF-8 at byte 0"},
        {"beyond U+10FFFF", "saludo", "\xf4\x90\x80\x80", "not valid UTF-8 at byte 0"},
        {"cut sequence", "saludo", "Adi\xc3", "not valid UTF-8 at byte 3"},
        {"U+0000", "saludo", std::string("Ho\0la", 5), "holds U+0000 at byte 2"},
        {"key not UTF-8", "sal\xff", "Hola", "the key is not valid UTF-8 at byte 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::ScopedLogCapture log;
        uiLocalizacion::SetValue(c.key, c.text, LANG::es_ES);
        // One single message must hold all three phrases; spread over several they do not count.
        bool named = false;
        for (const auto& m : log.messages()) {
            named |= m.find("SetValue refused") != std::string::npos &&
                     m.find(c.why) != std::string::npos &&
                     m.find("nothing was stored") != std::string::npos;
        }
        EXPECT_TRUE(named) << ::testing::PrintToString(log.messages());
        EXPECT_EQ(uiLocalizacion::GetValue("saludo", LANG::es_ES), "Hola");
        // Put in by hand, past SetValue: the save refuses it before writing anything.
        Velmora::Localizacion* table = uiLocalizacion::GetLocalizacion();
        table->traducciones[c.key].value.insertOrAssign(LANG::es_ES, c.text);
        try {
            uiLocalizacion::SaveCurrent(true);
            ADD_FAILURE() << "the save went through";
        } catch (const Velmora::FileError& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.why), std::string::npos) << failure.what();
        }
        // The same bytes and the same list of names show that the refusal left neither a temporary
        // nor a backup behind.
        EXPECT_EQ(readFile(mainFile()), seeded);
        EXPECT_EQ(loctest::namesIn(data), files);
        // Drops the entry put in by hand. Otherwise the next case would not find "Hola" again, and
        // its save could stop at this case's fault instead of its own.
        uiLocalizacion::Reload();
    }
}

TEST_F(DataFolder, AMainFileThatCannotBeWrittenIsReportedAndKept) {
    setResource(mainFileBytes(sampleTable()));
    struct Case {
        const char* name;
        mode_t mode;
        bool otherOwner;
    };
    // Renaming a file over another needs write permission on the folder, not on the file replaced,
    // so a read-only main file would not by itself stop an atomic replacement. The save has to
    // refuse on its own account.
    for (const Case& c : {Case{"read-only", 0444, false}, Case{"another user's", 0644, true}}) {
        SCOPED_TRACE(c.name);
        uiLocalizacion::discard();
        // Together with discard() this makes the next instance() seed a new main file, free of the
        // mode and owner set by the previous case.
        fs::remove_all(data);
        auto engine = startEngine();
        uiLocalizacion::instance();
        const std::string seeded = readFile(mainFile());
        if (c.otherOwner && ::chown(mainFile().c_str(), 65534, 65534) != 0) {
            continue; // only root can give a file away
        }
        ::chmod(mainFile().c_str(), c.mode);
        rt::ScopedLogCapture quiet;
        uiLocalizacion::SetValue("saludo", "Buenas", LANG::es_ES);
        try {
            uiLocalizacion::SaveCurrent(false);
            ADD_FAILURE() << "the save replaced it";
        } catch (const Velmora::FileError& failure) {
            EXPECT_EQ(failure.path(), mainFile());
            EXPECT_NE(std::string(failure.what()).find("not writable"), std::string::npos);
        }
        EXPECT_EQ(readFile(mainFile()), seeded);
        struct stat st {};
        ASSERT_EQ(::stat(mainFile().c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits, so 0100444 compares as 0444.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(temporariesIn(data), std::vector<std::string>{});
        ::chmod(mainFile().c_str(), 0644);
    }
}

TEST_F(DataFolder, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
    setResource(mainFileBytes(sampleTable()));
    fs::create_directories(data / "real");
    writeFile(data / "real" / "table.xml", mainFileBytes(sampleTable()));
    // The link is in place before the engine starts, so the service meets an existing main file.
    // Its target is relative and resolves from the folder that holds the link.
    fs::create_symlink("real/table.xml", mainFile());
    auto engine = startEngine();
    rt::ScopedLogCapture quiet;
    uiLocalizacion::SetValue("saludo", "Buenas", LANG::es_ES);
    uiLocalizacion::SaveCurrent(false);
    // A rename onto the link's own path would have put a plain file in its place and left the
    // target with the old text.
    EXPECT_TRUE(fs::is_symlink(mainFile()));
    EXPECT_EQ(fs::read_symlink(mainFile()), "real/table.xml");
    EXPECT_EQ(Velmora::Localizacion::CargarXML(data / "real" / "table.xml")
                  .GetValue("saludo", LANG::es_ES),
              "Buenas");
    EXPECT_EQ(temporariesIn(data / "real"), std::vector<std::string>{});
}

TEST_F(DataFolder, ADataFolderThatCannotBeWrittenSeedsOnceAndTheRunUsesTheBundledTexts) {
    setResource(mainFileBytes(sampleTable()));
    // Root writes in a read-only folder, so that case runs only for other users.
    for (const char* name : {"below a file", "read-only folder"}) {
        SCOPED_TRACE(name);
        uiLocalizacion::discard();
        fs::remove_all(data);
        fs::path dataPath;
        if (std::string(name) == "below a file") {
            // No folder can be created below a plain file, not even by root, so this case runs for
            // every user.
            writeFile(folder / "plain", "not a folder");
            dataPath = folder / "plain" / "data";
        } else {
            if (::geteuid() == 0) {
                continue;
            }
            fs::create_directories(data);
            ::chmod(data.c_str(), 0555);
            dataPath = data;
        }
        auto engine = startEngine();
        // Must be set before the first lookup, because that is when seeding is tried.
        engine->environment().persistentDataPath = dataPath;
        rt::ScopedLogCapture log;
        // The seeding fails on the first lookup and is not tried again: five lookups give the
        // bundled text and a single error.
        for (int lookup = 0; lookup < 5; ++lookup) {
            EXPECT_EQ(uiLocalizacion::GetValueFor("saludo", "test"), "Hola");
        }
        EXPECT_EQ(log.count(rt::LogLevel::Error, "uiLocalizacion: cannot seed"), 1u)
            << ::testing::PrintToString(log.messages());
        EXPECT_EQ(log.count(rt::LogLevel::Exception), 0u);
        // With the bundled texts in use a save logs an error and returns, unlike the saves above
        // that throw FileError.
        uiLocalizacion::SaveCurrent(false);
        EXPECT_EQ(log.count(rt::LogLevel::Error, "SaveCurrent: this run uses the texts bundled"),
                  1u);
        EXPECT_FALSE(fs::exists(dataPath / uiLocalizacion::kFileName));
        ::chmod(data.c_str(), 0755);
    }
}

} // namespace
