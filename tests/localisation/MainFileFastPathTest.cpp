/*
 * Holds the quick reader of main files against the document reader. readCanonicalMainFile takes
 * the bytes of a file and returns a table or nothing, while loadMainFileThroughDocument takes a
 * path. The first test needs the quick reader to take what GuardarXML writes and to agree with
 * both the source table and the document reader. The second needs it to return nothing for other
 * content, then checks that CargarXML gives the document reader's entries and the same number of
 * Exception logs.
 */
#include "TestFiles.h"

#include "localisation/MainFileFastPath.h"
#include "platform/core/Log.h"

#include <string>

namespace {

using loctest::entriesOf;
using Velmora::LANG;
using Velmora::Localizacion;

constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Localizacion xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";

/// A main file with one key and one language whose `string` element is given.
std::string withText(const std::string& stringElement, const std::string& lang = "es_ES") {
    return std::string(kHead) +
           "<traducciones><Item><Key><string>k</string></Key><Value><Traduccion><value><Item>"
           "<Key><LANG>" +
           lang + "</LANG></Key><Value>" + stringElement +
           "</Value></Item></value></Traduccion></Value></Item></traducciones>"
           "</Localizacion>\n";
}

class QuickReader : public ::testing::Test {
protected:
    rt::ScopedLogCapture log;
    loctest::TempFolder folder;
};

TEST_F(QuickReader, ReadsWhatTheDocumentReaderReadsForEveryFileWeWrite) {
    Localizacion table;
    table.SetValue("plain", "Monitor QEX", LANG::es_ES);
    table.SetValue("plain", "QEX monitor", LANG::en_US);
    table.SetValue("markup & quotes", "<b>\"Tom & Jerry's\"</b>", LANG::fr_FR);
    // Covers \n, \r\n and a lone \r. An XML parser turns a raw carriage return into a line feed,
    // so these texts come back unchanged only if the file holds each one as a character reference.
    table.SetValue("lines", "• una\n• dos\r\n• tres\rfin", LANG::es_ES);
    // The literal is split because a hex escape runs on over hex digits: in "\x07end" the e would
    // join it, giving the byte 0x7E and then "nd".
    table.SetValue("controls",
                   std::string("tab\tbell\x07"
                               "end"),
                   LANG::de_DE);
    table.SetValue("unicode", "Громкая связь — ½ 𝄞", LANG::ru_RU);
    table.SetValue("spaces", "   ", LANG::it_IT);
    // An empty text and an absent one are different values, and both readers have to keep them
    // apart.
    table.SetValue("empty", "", LANG::pt_PT);
    table.SetValue("absent", std::nullopt, LANG::pl_PL);
    table.SetValue("", "the empty key", LANG::en_US);
    const auto path = folder / "t.xml";
    table.GuardarXML(path);

    const auto quick = Velmora::readCanonicalMainFile(loctest::readFile(path));
    ASSERT_TRUE(quick.has_value()) << "a file as GuardarXML writes it is taken";
    EXPECT_EQ(entriesOf(*quick), entriesOf(table));
    EXPECT_EQ(entriesOf(*quick), entriesOf(Velmora::loadMainFileThroughDocument(path)));

    Localizacion empty;
    empty.GuardarXML(folder / "e.xml");
    // An engaged result with no keys means the file was taken; a declined file would give an empty
    // optional.
    const auto none = Velmora::readCanonicalMainFile(loctest::readFile(folder / "e.xml"));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->traducciones.empty());
}

TEST_F(QuickReader, DeclinesAnythingElseAndCargarXMLStillReadsItAsTheDocumentReaderDoes) {
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"a comment", withText("<!-- x --><string>a</string>")},
        {"a raw carriage return", withText("<string>a\rb</string>")},
        {"CDATA", withText("<string><![CDATA[a<b]]></string>")},
        {"an unknown entity", withText("<string>&nbsp;</string>")},
        {"NUL as a reference", withText("<string>a&#0;b</string>")},
        {"a raw NUL", withText(std::string("<string>a\0b</string>", 19))},
        {"another nil form", withText("<string xsi:nil=\"1\" />")},
        {"an attribute", withText("<string lang=\"x\">a</string>")},
        {"an unknown language", withText("<string>a</string>", "xx_XX")},
        {"a key twice", std::string(kHead) + "<traducciones>" +
                            "<Item><Key><string>k</string></Key><Value><Traduccion><value />"
                            "</Traduccion></Value></Item>"
                            "<Item><Key><string>k</string></Key><Value><Traduccion><value />"
                            "</Traduccion></Value></Item></traducciones></Localizacion>"},
        {"bad UTF-8", withText("<string>\xC3(</string>")},
        {"another root", "<Other><traducciones /></Other>"},
        {"text after the root", withText("<string>a</string>") + "<more />"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Velmora::readCanonicalMainFile(c.file).has_value());
        const auto path = folder / "case.xml";
        loctest::writeFile(path, c.file);
        log.clear();
        const Localizacion throughDocument = Velmora::loadMainFileThroughDocument(path);
        const std::size_t documentFaults = log.count(rt::LogLevel::Exception);
        // Clears the document reader's logs before CargarXML reads the same file; without it, one
        // fault logged by each reader would count as 2 against an expected 1.
        log.clear();
        EXPECT_EQ(entriesOf(Localizacion::CargarXML(path)), entriesOf(throughDocument));
        EXPECT_EQ(log.count(rt::LogLevel::Exception), documentFaults);
    }
}

} // namespace
