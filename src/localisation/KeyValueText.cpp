/*
 * Splits key=value text into lines and trims both halves of each accepted line. Splitting works on
 * bytes, since CR, LF and "=" never occur inside a multi-byte UTF-8 character; trimming works on
 * whole code points.
 */
#include "localisation/KeyValueText.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Velmora {

std::string trimWhiteSpace(std::string_view utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    std::int32_t begin = 0;
    while (begin < text.length() && u_isUWhiteSpace(text.char32At(begin))) {
        begin = text.moveIndex32(begin, 1);
    }
    std::int32_t end = text.length();
    // Stopping at begin makes text of nothing but white space come out empty.
    while (end > begin) {
        const std::int32_t previous = text.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(text.char32At(previous))) {
            break;
        }
        end = previous;
    }
    std::string trimmed;
    text.tempSubStringBetween(begin, end).toUTF8String(trimmed);
    return trimmed;
}

std::vector<std::pair<std::string, std::string>> parseKeyValueText(std::string_view utf8) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t stop = utf8.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            stop = utf8.size();
        }
        const std::string_view line = utf8.substr(start, stop - start);
        start = stop;
        if (start < utf8.size()) {
            // CR LF is consumed as one ending. Blank lines would be dropped anyway, as they hold
            // no "=".
            start +=
                (utf8[start] == '\r' && start + 1 < utf8.size() && utf8[start + 1] == '\n') ? 2 : 1;
        }
        // "a=b" passes; "a" and "a=b=c" are skipped. A line "=b" passes too, with an empty key.
        if (std::ranges::count(line, '=') != 1) {
            continue;
        }
        const std::size_t equals = line.find('=');
        pairs.emplace_back(trimWhiteSpace(line.substr(0, equals)),
                           trimWhiteSpace(line.substr(equals + 1)));
    }
    return pairs;
}

} // namespace Velmora
