/*
 * Checks how a table goes to and from its main file, using real files in a temporary folder. The
 * helpers langItem, item and mainFile nest into one another to build the text GuardarXML writes;
 * it serves as expected output and, with pieces swapped for bad ones, as input to the fixture's
 * load. Two kinds of failure are kept apart: content that cannot be read gives an empty table and
 * one Exception log, while a bad path throws to the caller.
 */
#include "localisation/Localizacion.h"

#include "TestFiles.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Velmora;
using loctest::entriesOf;
using loctest::Entry;
using loctest::readFile;
using loctest::writeFile;

namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Localizacion xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";

// One key with one language, as GuardarXML writes it at the second level of nesting.
std::string item(const std::string& key, const std::string& langItems) {
    // Both arguments go in as they are, so a key with markup characters must come already escaped.
    // With one langItem the result has 7 opening lines, 8 for the language and 4 closing ones, 19
    // in total; the test of the logged line number relies on that.
    return "    <Item>\n"
           "      <Key>\n"
           "        <string>" +
           key +
           "</string>\n"
           "      </Key>\n"
           "      <Value>\n"
           "        <Traduccion>\n"
           "          <value>\n" +
           langItems +
           "          </value>\n"
           "        </Traduccion>\n"
           "      </Value>\n"
           "    </Item>\n";
}

std::string langItem(const std::string& lang, const std::string& stringElement) {
    // Takes the whole string element, not its text, so that a test can pass an empty, nil or
    // malformed one. The language name is not checked either, which lets an unknown or padded one
    // reach the reader.
    return "            <Item>\n"
           "              <Key>\n"
           "                <LANG>" +
           lang +
           "</LANG>\n"
           "              </Key>\n"
           "              <Value>\n"
           "                " +
           stringElement +
           "\n"
           "              </Value>\n"
           "            </Item>\n";
}

std::string mainFile(const std::string& items) {
    return kHeader + std::string("  <traducciones>\n") + items + "  </traducciones>\n" +
           "</Localizacion>\n";
}

class MainFile : public ::testing::Test {
protected:
    loctest::TempFolder folder;
    rt::ScopedLogCapture capture;
    // Built from folder, so it has to be declared after it: members are initialised in declaration
    // order.
    std::filesystem::path path = folder / "t.xml";

    Localizacion load(const std::string& content) {
        writeFile(path, content);
        // Cleared after the write and before the read, so that capture holds just what CargarXML
        // logs; tests that load in a loop count on starting from zero each time.
        capture.clear();
        return Localizacion::CargarXML(path);
    }
};

} // namespace

TEST_F(MainFile, IsWrittenByteForByteInTheFixedLayout) {
    Localizacion table;
    table.SetValue("saludo", "Hola & <bienvenido>", LANG::es_ES);
    table.SetValue("saludo", "Hello", LANG::en_US);
    table.SetValue("vacío", "", LANG::es_ES);
    // Asking for a key the table lacks adds it with the given default, so this call is part of the
    // setup: the absent text it stores has to appear below as a nil element.
    table.GetValue("nulo", std::nullopt, LANG::fr_FR);
    table.GuardarXML(path);

    const std::string expected = mainFile(
        item("saludo", langItem("es_ES", "<string>Hola &amp; &lt;bienvenido&gt;</string>") +
                           langItem("en_US", "<string>Hello</string>")) +
        item("vacío", langItem("es_ES", "<string />")) +
        item("nulo", langItem("fr_FR", "<string xsi:nil=\"true\" />")));
    EXPECT_EQ(readFile(path), expected);
}

TEST_F(MainFile, AnEmptyTableIsWrittenWithAnEmptyTraduccionesElementAndNoLanguageFiles) {
    Localizacion().GuardarXML(path);
    EXPECT_EQ(readFile(path), kHeader + std::string("  <traducciones />\n</Localizacion>\n"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"t.xml"});
}

TEST_F(MainFile, ASavedTableLoadsBackWithTheSameKeysLanguagesTextsAndOrder) {
    Localizacion table;
    // Chosen so that a small loss shows. zeta comes before alfa, so sorting the keys would break
    // the comparison; alfa and Alfa must remain two keys; a text of spaces must not be dropped as
    // indentation; and the empty text must not turn into the absent one.
    const std::vector<Entry> entries = {
        {"zeta", LANG::ru_RU, "Привет"},
        {"zeta", LANG::de_DE, "Straße"},
        {"alfa", LANG::es_ES, "a & b < c > d \"quoted\" 'single'"},
        {"", LANG::it_IT, "empty key"},
        {"lines", LANG::pt_PT, "one\ntwo\r\nthree\rfour"},
        {"spaces", LANG::pl_PL, "  padded  "},
        {"only spaces", LANG::pl_PL, "   "},
        {"tab", LANG::pl_PL, "\t"},
        {"empty", LANG::fr_FR, ""},
        {"absent", LANG::en_US, std::nullopt},
        {"<&key>", LANG::en_US, "]]> and <![CDATA[x]]>"},
        {"control", LANG::en_US, "bell\x07"},
        {"Alfa", LANG::es_ES, "case differs"},
    };
    for (const Entry& entry : entries) {
        table.SetValue(entry.key, entry.text, entry.lang);
    }
    table.GuardarXML(path);
    capture.clear();
    const Localizacion back = Localizacion::CargarXML(path);
    EXPECT_EQ(entriesOf(back), entries);
    EXPECT_EQ(capture.count(rt::LogLevel::Exception), 0u)
        << testing::PrintToString(capture.messages());
}

TEST_F(MainFile, LoadingThenSavingAHandWrittenFileChangesNoByte) {
    // Key b stands before a, so sorting would change the bytes. The carriage return is given as a
    // character reference because a raw one would be read as a line feed, and the save has to
    // write the reference again.
    const std::string content =
        mainFile(item("b", langItem("fr_FR", "<string>deux &amp; &lt;3&gt;</string>") +
                               langItem("es_ES", "<string />") +
                               langItem("de_DE", "<string xsi:nil=\"true\" />") +
                               langItem("en_US", "<string>  two  </string>")) +
                 item("a", langItem("es_ES", "<string>uno&#13;\nline</string>")));
    const Localizacion table = load(content);
    ASSERT_EQ(table.traducciones.size(), 2u);
    table.GuardarXML(path);
    EXPECT_EQ(readFile(path), content);
}

TEST_F(MainFile, ContentThatIsNotAValidMainFileLoadsAsAnEmptyTableWithOneExceptionLog) {
    const std::string es = langItem("es_ES", "<string>x</string>");
    const struct {
        const char* name;
        // Besides broken XML, the cases cover repeats, wrong names, wrong order and stray content.
        // The unclosed one is cut at 300 characters: header and table tag take 170, the lines down
        // to the value tag reach 286, and 12 spaces more leave the cut two characters into the
        // language's Item tag.
        std::string content;
    } cases[] = {
        {"a key twice", mainFile(item("k", es) + item("j", es) + item("k", es))},
        {"a language twice",
         mainFile(item("k", es + langItem("en_US", "<string>y</string>") + es))},
        {"another root",
         "<?xml version=\"1.0\"?>\n<Translations><traducciones /></Translations>\n"},
        {"not XML", "just some text\n"},
        {"unclosed element", mainFile(item("k", es)).substr(0, 300)},
        {"empty file", ""},
        {"two top-level elements", mainFile("") + "<Localizacion />\n"},
        {"unknown language", mainFile(item("k", langItem("es_AR", "<string>x</string>")))},
        {"padded language", mainFile(item("k", langItem(" es_ES", "<string>x</string>")))},
        {"other element in the table", mainFile("    <Entry />\n" + item("k", es))},
        {"other element in the languages", mainFile(item("k", "<Lang />\n" + es))},
        {"text in the table", mainFile("    stray text\n" + item("k", es))},
        {"Value before Key",
         mainFile("<Item><Value><Traduccion /></Value><Key><string>k</string></Key></Item>")},
        {"Item without Value", mainFile("<Item><Key><string>k</string></Key></Item>")},
        {"Item with extra element", mainFile("<Item><Key><string>k</string></Key><Value>"
                                             "<Traduccion /></Value><Note /></Item>")},
        {"two keys in Key", mainFile("<Item><Key><string>k</string><string>j</string></Key>"
                                     "<Value><Traduccion /></Value></Item>")},
        {"empty Key", mainFile("<Item><Key /><Value><Traduccion /></Value></Item>")},
        {"wrong key type", mainFile("<Item><Key><int>1</int></Key><Value><Traduccion />"
                                    "</Value></Item>")},
        {"element inside a text",
         mainFile(item("k", langItem("es_ES", "<string>a<b/>c</string>")))},
        {"nil key", mainFile("<Item><Key><string xsi:nil=\"true\" /></Key><Value><Traduccion />"
                             "</Value></Item>")},
        {"nil with content",
         mainFile(item("k", langItem("es_ES", "<string xsi:nil=\"true\">x</string>")))},
        {"two tables",
         kHeader + std::string("<traducciones /><traducciones />") + "</Localizacion>"},
        {"two value elements", mainFile("<Item><Key><string>k</string></Key><Value><Traduccion>"
                                        "<value /><value /></Traduccion></Value></Item>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Localizacion table = load(c.content);
        // One faulty entry discards the table as a whole: in the repeated key case neither k nor j
        // is kept.
        EXPECT_TRUE(table.traducciones.empty());
        EXPECT_EQ(capture.count(rt::LogLevel::Exception), 1u);
        EXPECT_EQ(capture.records().size(), 1u) << testing::PrintToString(capture.messages());
    }
}

TEST_F(MainFile, TheExceptionLogNamesTheFileAndTheLineOfTheFault) {
    const std::string es = langItem("es_ES", "<string>x</string>");
    // Two header lines and <traducciones>, then 19 lines per one-language Item: the second
    // "k" Item is on line 23.
    load(mainFile(item("k", es) + item("k", es)));
    ASSERT_EQ(capture.records().size(), 1u);
    const std::string message = capture.records()[0].message;
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find("line 23,"), std::string::npos) << message;
    EXPECT_NE(message.find("Error in Deserialization of Dictionary"), std::string::npos) << message;
    EXPECT_NE(message.find("\"k\""), std::string::npos) << message;
}

TEST_F(MainFile, AnEmptyOrMissingTableLoadsAsAnEmptyTableWithoutAnError) {
    // Four ways of having no entries: an empty table element, one holding just white space, none
    // at all, and a bare root without an XML declaration. A file of zero bytes, in contrast, is a
    // fault.
    for (const std::string& content : {
             kHeader + std::string("  <traducciones />\n</Localizacion>\n"),
             kHeader + std::string("  <traducciones>\n  </traducciones>\n</Localizacion>\n"),
             kHeader + std::string("</Localizacion>\n"),
             std::string("<Localizacion/>"),
         }) {
        SCOPED_TRACE(content);
        EXPECT_TRUE(load(content).traducciones.empty());
        EXPECT_TRUE(capture.records().empty()) << testing::PrintToString(capture.messages());
    }
}

TEST_F(MainFile, ElementsTheFormatDoesNotNameAreSkippedDirectlyUnderTheRootAndInTraduccion) {
    // The tolerance has limits: an unknown element among the Items of the table or of the
    // languages is a fault, as the invalid cases show. The extra element is skipped with its
    // contents, so the traducciones inside it does not count as a second table. A comment inside a
    // text vanishes and the parts join, v and w giving vw.
    const std::string content =
        "<?xml version=\"1.0\"?>\n"
        "<!-- exported by hand -->\n"
        "<Localizacion version=\"2\" xmlns=\"urn:ignored\">\n"
        "  <autor>Ana</autor>\n"
        "  <traducciones>\n"
        "    <!-- first key -->\n"
        "    <Item><Key><string>k</string></Key><Value><Traduccion><nota>n</nota>"
        "<value><Item><Key><LANG>es_ES</LANG></Key><Value><string>v<!--c-->w</string>"
        "</Value></Item></value></Traduccion></Value></Item>\n"
        "  </traducciones>\n"
        "  <extra><traducciones /></extra>\n"
        "</Localizacion>\n";
    EXPECT_EQ(entriesOf(load(content)), (std::vector<Entry>{{"k", LANG::es_ES, "vw"}}));
    EXPECT_TRUE(capture.records().empty()) << testing::PrintToString(capture.messages());
}

TEST_F(MainFile, TextMarksAndDeclaredEncodingsDoNotChangeHowTheTextIsRead) {
    const std::string body =
        "<Localizacion><traducciones><Item><Key><string>clé</string></Key><Value><Traduccion>"
        "<value><Item><Key><LANG>fr_FR</LANG></Key><Value><string>déjà €</string></Value>"
        "</Item></value></Traduccion></Value></Item></traducciones></Localizacion>\n";
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body;
    // The bytes stay UTF-8 while the declaration says otherwise. If it were obeyed, é, stored as
    // C3 A9, would come back as two characters.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + body;
    const std::string utf16 = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + body;
    // A leading mark outweighs the declaration: the UTF-32LE case still declares utf-8. That mark,
    // FF FE 00 00, begins with the UTF-16LE one, so the two must be told apart by the longer. Its
    // explicit length is needed because the literal would otherwise end at the first zero byte.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + utf8},
        {"declared ISO-8859-1", latin1},
        {"declared UTF-16 but UTF-8", utf16},
        {"UTF-16LE mark", std::string("\xFF\xFE", 2) + loctest::encode(utf16, "UTF-16LE")},
        {"UTF-16BE mark", std::string("\xFE\xFF", 2) + loctest::encode(utf16, "UTF-16BE")},
        {"UTF-32LE mark", std::string("\xFF\xFE\0\0", 4) + loctest::encode(utf8, "UTF-32LE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entriesOf(load(c.bytes)), (std::vector<Entry>{{"clé", LANG::fr_FR, "déjà €"}}));
        EXPECT_TRUE(capture.records().empty()) << testing::PrintToString(capture.messages());
    }
}

TEST_F(MainFile, InvalidUtf8LoadsAsAnEmptyTableWithTheByteInTheLog) {
    // The byte FF occurs nowhere in valid UTF-8. Placed in a key, it makes the load fail as other
    // bad content does, with an empty table and a log, not an exception.
    const Localizacion table =
        load(mainFile(item("k\xFF", langItem("es_ES", "<string>x</string>"))));
    EXPECT_TRUE(table.traducciones.empty());
    ASSERT_EQ(capture.count(rt::LogLevel::Exception), 1u);
    EXPECT_NE(capture.records()[0].message.find("invalid UTF-8"), std::string::npos);
}

TEST_F(MainFile, AnEmptyPathOrAMissingFileIsAnArgumentErrorForTheCaller) {
    try {
        Localizacion::CargarXML("");
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.paramName(), "fullFileName");
    }
    // A folder counts as a missing file here. For these paths paramName carries the path itself,
    // whereas for an empty path it is the parameter's name.
    for (const std::filesystem::path& missing : {folder / "none.xml", folder.path()}) {
        try {
            Localizacion::CargarXML(missing);
            FAIL() << "no error for " << missing;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.paramName(), missing.string());
            EXPECT_NE(std::string(error.what()).find("FromXmlFile: File Not Found"),
                      std::string::npos);
        }
    }
    // A bad path is reported by the throw alone; the Exception log is for files that were found
    // but not understood.
    EXPECT_TRUE(capture.records().empty());
}

TEST_F(MainFile, SavingToAnEmptyPathIsAnArgumentErrorAndToAMissingFolderAFileError) {
    Localizacion table;
    table.SetValue("k", "v", LANG::es_ES);
    EXPECT_THROW(table.GuardarXML(""), ArgumentError);
    // GuardarXML does not create the parent folder; the failure surfaces as a FileError that
    // carries the target path.
    const auto unreachable = folder / "no-such-folder" / "t.xml";
    try {
        table.GuardarXML(unreachable);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), unreachable);
    }
}

TEST_F(MainFile, NilIsRecognisedByItsNamespaceWhateverThePrefix) {
    // rootAttributes is joined straight onto the element name, so a non-empty one must begin with
    // a space, as xsi below does.
    const auto withText = [](const std::string& rootAttributes, const std::string& stringElement) {
        return "<Localizacion" + rootAttributes +
               "><traducciones><Item><Key><string>k</string></Key><Value><Traduccion><value>"
               "<Item><Key><LANG>es_ES</LANG></Key><Value>" +
               stringElement + "</Value></Item></value></Traduccion></Value></Item>" +
               "</traducciones></Localizacion>";
    };
    const std::string xsi = " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";
    // What counts is the namespace bound to the prefix, not its spelling. With i bound to the
    // schema instance namespace, true or 1 marks the text absent; with i bound to another URI, or
    // an xsi that was not declared, the attribute is passed over and the text t is kept.
    const struct {
        const char* name;
        std::string content;
        OptionalText expected;
    } cases[] = {
        {"other prefix", withText(xsi, "<string i:nil=\"true\"/>"), std::nullopt},
        {"numeric true", withText(xsi, "<string i:nil=\"1\"/>"), std::nullopt},
        {"false keeps the text", withText(xsi, "<string i:nil=\"false\">t</string>"), "t"},
        {"prefix of another namespace",
         withText(" xmlns:i=\"urn:other\"", "<string i:nil=\"true\">t</string>"), "t"},
        {"undeclared prefix", withText("", "<string xsi:nil=\"true\">t</string>"), "t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entriesOf(load(c.content)), (std::vector<Entry>{{"k", LANG::es_ES, c.expected}}));
        EXPECT_TRUE(capture.records().empty()) << testing::PrintToString(capture.messages());
    }
}
