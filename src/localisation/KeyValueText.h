#pragma once
/// The line rules of a key=value text file.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora {

/// The text without Unicode white space (the White_Space property, so also no-break
/// and ideographic spaces) at either end. The text is UTF-8.
std::string trimWhiteSpace(std::string_view utf8);

/// The pairs of a key=value text in line order. Lines end in LF, CR or CR LF. A line
/// with exactly one "=" gives (key before it, text after it), both trimmed; every other
/// line is ignored. No comments and no escapes: "\n" stays a backslash and an n.
std::vector<std::pair<std::string, std::string>> parseKeyValueText(std::string_view utf8);

} // namespace Velmora
