#include "localisation/MainFileFastPath.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include <unicode/utf8.h>

namespace Velmora {

namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::string_view kRootStart =
    R"(<Localizacion xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";

/// A cursor over the text that gives up (ok = false) at the first thing it does not know.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_p == m_end; }
    void fail() { m_ok = false; }

    void skipSpace() {
        // Indentation is most of a main file: it is skipped a 64-bit word at a time, and
        // the first byte that is not a space is found from the word itself.
        constexpr std::uint64_t kSpaces = 0x2020202020202020ULL;
        if constexpr (std::endian::native == std::endian::little) {
            while (m_end - m_p >= 8) {
                std::uint64_t block;
                std::memcpy(&block, m_p, sizeof block);
                const std::uint64_t different = block ^ kSpaces;
                if (different == 0) {
                    m_p += 8;
                    continue;
                }
                m_p += std::countr_zero(different) / 8;
                if (*m_p != '\n' && *m_p != '\t' && *m_p != '\r') {
                    return;
                }
                ++m_p;
            }
        }
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\t' || *m_p == '\r')) {
            ++m_p;
        }
    }

    /// Consumes the literal if the text continues with it.
    bool accept(std::string_view literal) {
        if (m_ok && static_cast<std::size_t>(m_end - m_p) >= literal.size() &&
            std::memcmp(m_p, literal.data(), literal.size()) == 0) {
            m_p += literal.size();
            return true;
        }
        return false;
    }
    /// The same for a string literal, whose known length lets the comparison be inlined
    /// (most of the file is these tags).
    template <std::size_t N> bool accept(const char (&literal)[N]) {
        constexpr std::size_t length = N - 1;
        if (m_ok && static_cast<std::size_t>(m_end - m_p) >= length &&
            std::memcmp(m_p, literal, length) == 0) {
            m_p += length;
            return true;
        }
        return false;
    }

    /// Skips white space, then requires the literal.
    template <class Literal> void expect(const Literal& literal) {
        skipSpace();
        if (!accept(literal)) {
            m_ok = false;
        }
    }

    /// Reads character data up to the next '<', checking its UTF-8 and decoding the
    /// character references the writer uses. Carriage returns (which the XML parser
    /// would turn into line feeds), unknown references and NUL, raw or as a reference
    /// (the document reader's texts end there), give up.
    std::string text() {
        std::string out;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_begin);
        const auto length = static_cast<std::int32_t>(m_end - m_begin);
        while (m_ok) {
            const char* stop = m_p;
            while (stop != m_end) {
                if (m_end - stop >= 8 && isPlainBlock(stop)) {
                    stop += 8;
                    continue;
                }
                const auto c = static_cast<unsigned char>(*stop);
                if (c < 0x80) {
                    if (c == '<' || c == '&' || c == '\r' || c == '\0') {
                        break;
                    }
                    ++stop;
                    continue;
                }
                auto i = static_cast<std::int32_t>(stop - m_begin);
                UChar32 code;
                U8_NEXT(bytes, i, length, code);
                if (code < 0) {
                    m_ok = false;
                    return out;
                }
                stop = m_begin + i;
            }
            out.append(m_p, static_cast<std::size_t>(stop - m_p));
            m_p = stop;
            if (m_p == m_end || *m_p == '\r' || *m_p == '\0') {
                m_ok = false;
            } else if (*m_p == '<') {
                break;
            } else {
                reference(out);
            }
        }
        return out;
    }

    /// One of the eight language names, read in place; anything else gives up.
    std::optional<LANG> languageName() {
        constexpr std::size_t kLength = 5; // "de_DE" ...
        if (m_ok && static_cast<std::size_t>(m_end - m_p) >= kLength) {
            for (const LANG lang : allLANG) {
                if (std::memcmp(m_p, kLanguageNames[static_cast<std::size_t>(lang)], kLength) ==
                    0) {
                    m_p += kLength;
                    return lang;
                }
            }
        }
        m_ok = false;
        return std::nullopt;
    }

private:
    /// True when none of the eight bytes at p ends a plain text run: all are ASCII and
    /// none is '<', '&', a carriage return or NUL (bit tricks over one 64-bit word).
    static bool isPlainBlock(const char* p) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
        std::uint64_t block;
        std::memcpy(&block, p, sizeof block);
        const auto hasByte = [block](std::uint8_t byte) {
            const std::uint64_t x = block ^ (kOnes * byte);
            return ((x - kOnes) & ~x & kHighBits) != 0;
        };
        return (block & kHighBits) == 0 && !hasByte('<') && !hasByte('&') && !hasByte('\r') &&
               !hasByte('\0');
    }

    static constexpr const char* kLanguageNames[] = {"de_DE", "en_US", "es_ES", "fr_FR",
                                                     "it_IT", "pt_PT", "pl_PL", "ru_RU"};

    void reference(std::string& out) {
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [name, c] : kNamed) {
            if (accept(name)) {
                out += c;
                return;
            }
        }
        if (!accept("&#")) {
            m_ok = false;
            return;
        }
        const bool hex = accept("x");
        std::uint32_t code = 0;
        std::size_t digits = 0;
        while (m_p != m_end && *m_p != ';' && digits < 8) {
            const char c = *m_p;
            int value = -1;
            if (c >= '0' && c <= '9') {
                value = c - '0';
            } else if (hex && c >= 'a' && c <= 'f') {
                value = c - 'a' + 10;
            } else if (hex && c >= 'A' && c <= 'F') {
                value = c - 'A' + 10;
            }
            if (value < 0) {
                m_ok = false;
                return;
            }
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
            ++digits;
            ++m_p;
        }
        if (digits == 0 || !accept(";") || code == 0 || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            m_ok = false;
            return;
        }
        appendUtf8(out, code);
    }

    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    bool m_ok = true;
};

/// <string>TEXT</string>, <string></string> or <string />; with allowNil also
/// <string xsi:nil="true" />, which is an absent text.
OptionalText readString(Cursor& in, bool allowNil) {
    in.skipSpace();
    if (in.accept("<string>")) {
        std::string text = in.text();
        if (!in.accept("</string>")) {
            in.fail();
        }
        return text;
    }
    if (in.accept("<string />")) {
        return std::string();
    }
    if (allowNil && in.accept(R"(<string xsi:nil="true" />)")) {
        return std::nullopt;
    }
    in.fail();
    return std::nullopt;
}

bool readLanguages(Cursor& in, SerializableDictionary<LANG, OptionalText>& languages) {
    in.skipSpace();
    if (in.accept("<value />")) {
        return true;
    }
    in.expect("<value>");
    while (in.ok()) {
        in.skipSpace();
        if (in.accept("</value>")) {
            return true;
        }
        in.expect("<Item>");
        in.expect("<Key>");
        in.expect("<LANG>");
        const std::optional<LANG> lang = in.languageName();
        in.expect("</LANG>");
        in.expect("</Key>");
        in.expect("<Value>");
        OptionalText text = readString(in, true);
        in.expect("</Value>");
        in.expect("</Item>");
        if (!in.ok() || !lang || !languages.tryAdd(*lang, std::move(text)).second) {
            return false;
        }
    }
    return false;
}

} // namespace

std::optional<Localizacion> readCanonicalMainFile(std::string_view utf8) {
    if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    Cursor in(utf8);
    in.skipSpace();
    in.accept(kDeclaration);
    in.expect(kRootStart);
    Localizacion table;
    in.skipSpace();
    if (!in.accept("<traducciones />")) {
        in.expect("<traducciones>");
        while (in.ok()) {
            in.skipSpace();
            if (in.accept("</traducciones>")) {
                break;
            }
            in.expect("<Item>");
            in.expect("<Key>");
            const OptionalText key = readString(in, false);
            in.expect("</Key>");
            in.expect("<Value>");
            in.expect("<Traduccion>");
            if (!in.ok()) {
                return std::nullopt;
            }
            // Filled in place: moving a key's dictionary costs allocations.
            auto [traduccion, added] = table.traducciones.tryEmplace(*key);
            if (!added || !readLanguages(in, traduccion.value)) {
                return std::nullopt;
            }
            in.expect("</Traduccion>");
            in.expect("</Value>");
            in.expect("</Item>");
            if (!in.ok()) {
                return std::nullopt;
            }
        }
    }
    in.expect("</Localizacion>");
    in.skipSpace();
    if (!in.ok() || !in.atEnd()) {
        return std::nullopt;
    }
    return table;
}

} // namespace Velmora
