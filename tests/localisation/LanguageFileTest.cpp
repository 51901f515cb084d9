/*
 * Checks how a table of texts is saved to and merged from XML files that each hold a single
 * language, next to a main file that holds them all. Saving derives the name of each language file
 * from the main path and writes only languages that have texts. Loading feeds the translations one
 * by one through SetValue, so pairs merged before a faulty element remain in the table. Each test
 * works in its own temporary folder and compares file contents, table entries or log lines.
 */
#include "localisation/Localizacion.h"

#include "TestFiles.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Velmora;
using loctest::entriesOf;
using loctest::Entry;
using loctest::readFile;
using loctest::writeFile;

namespace {

// Builds the exact bytes expected of a saved file, and also the input for loading. rootAttributes
// must begin with a space, as in " language=\"en_US\"", because it is joined straight onto the
// last namespace declaration; an empty string leaves the language out.
std::string languageFile(const std::string& rootAttributes, const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<translation xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"" +
           rootAttributes + ">\n" + elements + "</translation>\n";
}

class LanguageFiles : public ::testing::Test {
protected:
    loctest::TempFolder folder;
    rt::ScopedLogCapture capture;
    std::filesystem::path mainPath = folder / "t.xml";
    Localizacion table;

    // Writes the content to in.xml and merges it into the shared table, so repeated calls in one
    // test add to the same entries. Errors from loading pass through to the caller.
    void load(const std::string& content) {
        const auto path = folder / "in.xml";
        writeFile(path, content);
        // Removes the lines logged by earlier SetValue calls, so that a test can compare the whole
        // log of the load.
        capture.clear();
        table.CargarXML_Nuevo(path);
    }
};

} // namespace

TEST_F(LanguageFiles, SavingWritesTheMainFileAndOneFilePerLanguageWithItsKeysOnly) {
    table.SetValue("uno", "uno", LANG::es_ES);
    table.SetValue("uno", "one", LANG::en_US);
    table.SetValue("dos", "dos", LANG::es_ES);
    table.GuardarXML(mainPath);
    // Six of the eight languages have no text and get no file. The key "dos" has no English text,
    // so the English file below leaves it out instead of writing an empty element.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"t.xml", "t_en_US.xml", "t_es_ES.xml"}));
    EXPECT_EQ(
        readFile(folder / "t_en_US.xml"),
        languageFile(" language=\"en_US\"", "  <translations key=\"uno\">one</translations>\n"));
    EXPECT_EQ(readFile(folder / "t_es_ES.xml"),
              languageFile(" language=\"es_ES\"",
                           "  <translations key=\"uno\">uno</translations>\n"
                           "  <translations key=\"dos\">dos</translations>\n"));
}

TEST_F(LanguageFiles, EachTextIsWrittenByteForByteWithEscapesEmptyAndAbsentTexts) {
    // In element text the &, < and > are escaped, while double quotes stay as they are.
    table.SetValue("a&b", "x < y > z & \"w\"", LANG::it_IT);
    // An XML parser turns a plain line break in an attribute into a space and a plain \r\n in text
    // into \n. The key's line break is therefore written as &#10; and the text's carriage return
    // as &#13;, while the line feed after it can stay.
    table.SetValue("quote\"d\nkey", "line\r\nend", LANG::it_IT);
    table.SetValue("empty", "", LANG::it_IT);
    table.SetValue("absent", std::nullopt, LANG::it_IT);
    // This call writes the language files only, so t.xml is missing from the folder, whereas
    // GuardarXML writes both kinds.
    table.GuardarXML_Nuevo(mainPath);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"t_it_IT.xml"});
    EXPECT_EQ(
        readFile(folder / "t_it_IT.xml"),
        languageFile(" language=\"it_IT\"",
                     "  <translations key=\"a&amp;b\">x &lt; y &gt; z &amp; \"w\"</translations>\n"
                     "  <translations key=\"quote&quot;d&#10;key\">line&#13;\nend</translations>\n"
                     "  <translations key=\"empty\" />\n"
                     "  <translations key=\"absent\" xsi:nil=\"true\" />\n"));
}

TEST_F(LanguageFiles, ASavedLanguageFileMergesBackIntoAnotherTableUnchanged) {
    // Each entry could be lost or altered on the way: markup characters, line ends, an empty key,
    // an absent text that must not come back as an empty one, and a text of spaces only.
    const std::vector<Entry> entries = {
        {"a&b", LANG::pl_PL, "x < y"}, {"quote\"d\nkey", LANG::pl_PL, "line\r\nend\r"},
        {"", LANG::pl_PL, ""},         {"absent", LANG::pl_PL, std::nullopt},
        {"pad", LANG::pl_PL, "  "},
    };
    for (const Entry& entry : entries) {
        table.SetValue(entry.key, entry.text, entry.lang);
    }
    table.GuardarXML_Nuevo(mainPath);
    Localizacion other;
    other.CargarXML_Nuevo(folder / "t_pl_PL.xml");
    EXPECT_EQ(entriesOf(other), entries);
}

TEST_F(LanguageFiles, LanguagesWithoutTextsLeaveTheirEarlierFilesUntouched) {
    writeFile(folder / "t_fr_FR.xml", "old French file");
    writeFile(folder / "t_es_ES.xml", "old Spanish file");
    table.SetValue("k", "v", LANG::es_ES);
    table.GuardarXML(mainPath);
    // Saving does not delete the file of a language that has no texts in the table, so an older
    // French file stays beside the new Spanish one.
    EXPECT_EQ(readFile(folder / "t_fr_FR.xml"), "old French file");
    EXPECT_NE(readFile(folder / "t_es_ES.xml"), "old Spanish file");
}

TEST_F(LanguageFiles, LanguageFileNamesReplaceOnlyAFinalXmlExtensionOrAppendOne) {
    // Only the end of the file name counts: the .xml inside a folder name is left alone, and of
    // two extensions the last is taken. The match ignores letter case but keeps the spelling, so
    // T.XML gives T_es_ES.XML. Any other ending stays part of the name, as in t.txt_es_ES.xml.
    const struct {
        const char* main;
        const char* expected;
    } cases[] = {
        {"/data/localizacion_20191126_1519.xml", "/data/localizacion_20191126_1519_es_ES.xml"},
        {"t.xml", "t_es_ES.xml"},
        {"/a.xml.d/t.xml", "/a.xml.d/t_es_ES.xml"},
        {"t.xml.xml", "t.xml_es_ES.xml"},
        {"T.XML", "T_es_ES.XML"},
        {"t", "t_es_ES.xml"},
        {"t.xml.bak", "t.xml.bak_es_ES.xml"},
        {"t.txt", "t.txt_es_ES.xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageFilePath(c.main, LANG::es_ES), std::filesystem::path(c.expected))
            << c.main;
    }
}

TEST_F(LanguageFiles, LoadingMergesEachTranslationBySetValueInDocumentOrder) {
    table.SetValue("b", "old", LANG::fr_FR);
    table.SetValue("b", "kept", LANG::es_ES);
    load(languageFile(" language=\"fr_FR\"", "  <translations key=\"a\">A</translations>\n"
                                             "  <note>skipped</note>\n"
                                             "  <translations key=\"b\">B &amp; C</translations>\n"
                                             "  <translations key=\"e\" />\n"
                                             "  <translations key=\"n\" xsi:nil=\"true\" />\n"));
    // The key "b" keeps its first place because it was in the table before the load, and only its
    // French text is replaced. The new keys follow in document order, and the unknown note element
    // adds nothing.
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"b", LANG::fr_FR, "B & C"},
                                                    {"b", LANG::es_ES, "kept"},
                                                    {"a", LANG::fr_FR, "A"},
                                                    {"e", LANG::fr_FR, ""},
                                                    {"n", LANG::fr_FR, std::nullopt}}));
    // The log shows "B & C" with its entity already decoded. An absent text is logged like an
    // empty one, so [e, ] and [n, ] cannot be told apart here, only in the entries above.
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"Setting [a, A][fr_FR]", "Setting [b, B & C][fr_FR]",
                                        "Setting [e, ][fr_FR]", "Setting [n, ][fr_FR]"}));
}

TEST_F(LanguageFiles, ARootWithoutALanguageAttributeGivesGerman) {
    load(languageFile("", "  <translations key=\"k\">Wort</translations>\n"));
    // German is the member with the number 0. The current language plays no part in the choice.
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"k", LANG::de_DE, "Wort"}}));
}

TEST_F(LanguageFiles, AnUnknownLanguageIsAFormatErrorAndMergesNothing) {
    // The name must match exactly, including letter case. An empty attribute is an error too,
    // unlike a missing one, which means German.
    for (const char* language : {"FR_FR", "fr-FR", "3", ""}) {
        SCOPED_TRACE(language);
        EXPECT_THROW(load(languageFile(std::string(" language=\"") + language + "\"",
                                       "  <translations key=\"k\">v</translations>\n")),
                     FormatError);
        // The table is shared by the rounds of this loop, so a pair merged in any round would show
        // up here.
        EXPECT_TRUE(table.traducciones.empty());
    }
}

TEST_F(LanguageFiles, AFaultyTranslationFailsWithItsLineAndKeepsThePairsMergedBeforeIt) {
    try {
        load(languageFile(" language=\"ru_RU\"", "  <translations key=\"a\">A</translations>\n"
                                                 "  <translations>no key</translations>\n"
                                                 "  <translations key=\"c\">C</translations>\n"));
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.line(), 4);
        EXPECT_NE(std::string(error.what()).find("in.xml"), std::string::npos) << error.what();
    }
    // A failed load is not rolled back: "a" was merged before the fault and stays, while "c" after
    // it is never reached.
    EXPECT_EQ(entriesOf(table), (std::vector<Entry>{{"a", LANG::ru_RU, "A"}}));
}

TEST_F(LanguageFiles, ContentThatIsNotALanguageFileIsReportedToTheCaller) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"not XML", "key=value\n"},
        {"main file root", "<Localizacion><traducciones /></Localizacion>"},
        {"element inside a text",
         languageFile("", "  <translations key=\"k\">a<b />c</translations>\n")},
        {"nil with content",
         languageFile("", "  <translations key=\"k\" xsi:nil=\"true\">x</translations>\n")},
        {"invalid UTF-8", languageFile("", "  <translations key=\"k\">\xC3</translations>\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(load(c.content), FormatError);
        // No pairs remain because in each case the fault lies in the root or in the first
        // translation, before anything could be merged.
        EXPECT_TRUE(table.traducciones.empty());
    }
}

TEST_F(LanguageFiles, LoadingAnEmptyPathOrAMissingFileIsAnArgumentError) {
    EXPECT_THROW(table.CargarXML_Nuevo(""), ArgumentError);
    try {
        table.CargarXML_Nuevo(folder / "none.xml");
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        // For a missing file the parameter name of the error carries the path itself.
        EXPECT_EQ(error.paramName(), (folder / "none.xml").string());
    }
}

TEST_F(LanguageFiles, SavingReplacesFilesWithoutLeavingTemporaryFilesAndKeepsPermissions) {
    writeFile(mainPath, "old main file");
    // A mode that differs from the common default 0644, so that a replacement created with default
    // permissions would be noticed.
    ASSERT_EQ(::chmod(mainPath.c_str(), 0640), 0);
    table.SetValue("k", "v", LANG::es_ES);
    table.GuardarXML(mainPath);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"t.xml", "t_es_ES.xml"}));
    // Reading the file back shows that the old content, which was not XML, has been replaced as a
    // whole.
    EXPECT_EQ(Localizacion::CargarXML(mainPath).GetValue("k", LANG::es_ES), "v");
    struct stat status {};
    ASSERT_EQ(::stat(mainPath.c_str(), &status), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(LanguageFiles, AFileThatCannotBeReplacedIsReportedAndLeavesNoTemporaryFile) {
    // A non-empty folder where a language file should go cannot be renamed over.
    std::filesystem::create_directory(folder / "t_es_ES.xml");
    writeFile(folder / "t_es_ES.xml" / "inside", "x");
    table.SetValue("k", "v", LANG::es_ES);
    try {
        table.GuardarXML(mainPath);
        FAIL() << "no error";
    } catch (const FileError& error) {
        // The error names the file that was to be replaced, not a temporary one.
        EXPECT_EQ(error.path(), folder / "t_es_ES.xml");
    }
    // The main file is there although the call failed, so a save that throws can already have
    // written part of its files.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"t.xml", "t_es_ES.xml"}));
    EXPECT_EQ(readFile(folder / "t_es_ES.xml" / "inside"), "x");
}
