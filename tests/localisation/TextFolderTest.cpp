/*
 * Checks the loading of a folder of .txt files into a Localizacion, one file per system language.
 * The file's name without its extension selects the language, its bytes are decoded by their mark,
 * and each line with exactly one equals sign becomes a trimmed key and text. Files are merged one
 * after another in name order into whatever the table already holds, so both the outcome of
 * repeated keys and the state after a failure depend on that order.
 */
#include "localisation/Localizacion.h"

#include "TestFiles.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Velmora;
using loctest::entriesOf;
using loctest::Entry;
using loctest::writeFile;

namespace {

// Gives each test its own folder, log capture and empty table. The capture starts before the table
// is used, so the exact message lists below include everything a load logs.
class TextFolder : public ::testing::Test {
protected:
    loctest::TempFolder folder;
    rt::ScopedLogCapture capture;
    Localizacion table;
};

} // namespace

TEST_F(TextFolder, AGermanFileGivesTrimmedPairsAndIgnoresLinesWithoutExactlyOneEqualsSign) {
    // "a=b=c" has two equals signs and is dropped whole, not split at the first. The last line
    // holds a backslash and an "n" as two characters, and they stay so in the table.
    writeFile(folder / "German.txt", "titulo   =   Wort\n"
                                     "a=b=c\n"
                                     "no equals sign\n"
                                     "\n"
                                     "escape = zeile\\nzwei\n");
    table.CargarDirectorioTXT(folder.path());
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"titulo", LANG::de_DE, "Wort"},
                                                    {"escape", LANG::de_DE, "zeile\\nzwei"}}));
    // The file name is logged first, then the mapping's warning, then one line for each stored
    // pair. The three ignored lines leave no trace.
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"German.txt", "System language: German",
                                        "Setting [titulo, Wort][de_DE]",
                                        "Setting [escape, zeile\\nzwei][de_DE]"}));
    EXPECT_EQ(capture.count(rt::LogLevel::Warning, "System language: German"), 1u);
}

TEST_F(TextFolder, FilesNotNamedAfterASystemLanguageAreSkippedWithALogLine) {
    writeFile(folder / "notes.txt", "k=v\n");
    writeFile(folder / "spanish.txt", "k=v\n");
    table.CargarDirectorioTXT(folder.path());
    EXPECT_TRUE(table.traducciones.empty());
    // No "System language:" line appears, so a name is checked against the list before it is
    // mapped. Without that check "notes" would load as English, as any unlisted name maps to
    // en_US.
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{
                  "notes.txt", "Skipping file, SystemLanguage Parse failed -> notes.txt",
                  "spanish.txt", "Skipping file, SystemLanguage Parse failed -> spanish.txt"}));
    EXPECT_EQ(capture.count(rt::LogLevel::Info, "Skipping file"), 2u);
}

TEST_F(TextFolder, OnlyTxtFilesDirectlyInTheFolderAreRead) {
    writeFile(folder / "Spanish.csv", "csv=1\n");
    writeFile(folder / "Spanish.txt.bak", "bak=1\n");
    writeFile(folder / "Spanish.TXT", "upper=1\n");
    // A folder whose name would pass as a language file, to show that the name alone is not
    // enough.
    std::filesystem::create_directory(folder / "French.txt");
    std::filesystem::create_directory(folder / "sub");
    writeFile(folder / "sub" / "Italian.txt", "nested=1\n");
    writeFile(folder / "Polish.txt", "read=1\n");
    table.CargarDirectorioTXT(folder.path());
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"read", LANG::pl_PL, "1"}}));
}

TEST_F(TextFolder, OtherSystemLanguagesLoadAsEnglishAndFilesGoInNameOrder) {
    // Danish and English both map to en_US; English sorts later, so its text wins, and
    // keys keep the place their first file gave them.
    writeFile(folder / "English.txt", "shared=from English\nenglish=1\n");
    writeFile(folder / "Danish.txt", "shared=from Danish\ndanish=1\n");
    table.CargarDirectorioTXT(folder.path());
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"shared", LANG::en_US, "from English"},
                                                    {"danish", LANG::en_US, "1"},
                                                    {"english", LANG::en_US, "1"}}));
}

TEST_F(TextFolder, ALaterPairReplacesAnEarlierOneAndExistingLanguagesStay) {
    // Gives the key its place in the table and a Spanish text, which the Russian file must leave
    // alone.
    table.SetValue("k", "Hola", LANG::es_ES);
    // Covers three line ends in one file: CR LF, a lone CR, and none after the last pair. The key
    // "k" comes twice, and its second text is the one kept.
    writeFile(folder / "Russian.txt", "k=один\r\nk=два\rother=x");
    table.CargarDirectorioTXT(folder.path());
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"k", LANG::es_ES, "Hola"},
                                                    {"k", LANG::ru_RU, "два"},
                                                    {"other", LANG::ru_RU, "x"}}));
}

TEST_F(TextFolder, AByteOrderMarkSelectsTheFileEncoding) {
    writeFile(folder / "French.txt",
              std::string("\xFF\xFE", 2) + loctest::encode("clé = déjà vu\r\n", "UTF-16LE"));
    writeFile(folder / "Italian.txt", "\xEF\xBB\xBF"
                                      "ciao=Ciao\n");
    table.CargarDirectorioTXT(folder.path());
    EXPECT_EQ(entriesOf(table),
              (std::vector<Entry>{{"clé", LANG::fr_FR, "déjà vu"}, {"ciao", LANG::it_IT, "Ciao"}}));
}

TEST_F(TextFolder, AMissingFolderIsReportedToTheCaller) {
    EXPECT_THROW(table.CargarDirectorioTXT(folder / "missing"), FileError);
    writeFile(folder / "file", "");
    EXPECT_THROW(table.CargarDirectorioTXT(folder / "file"), FileError);
    // An empty path is a wrong argument, reported with another type than a folder that cannot be
    // read.
    EXPECT_THROW(table.CargarDirectorioTXT(""), ArgumentError);
}

TEST_F(TextFolder, ABadlyEncodedFileFailsAndKeepsWhatEarlierFilesMerged) {
    writeFile(folder / "English.txt", "k=v\n");
    writeFile(folder / "Spanish.txt", "k=\xFF\n");
    try {
        table.CargarDirectorioTXT(folder.path());
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.path(), folder / "Spanish.txt");
    }
    // English.txt sorts before Spanish.txt and was merged before the failure. A load is not undone
    // as a whole, so a caller that needs all or nothing must load into a separate table.
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"k", LANG::en_US, "v"}}));
}
