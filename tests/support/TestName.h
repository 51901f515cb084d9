#pragma once
// Parameterised cases are described in words; the test framework takes only letters, digits
// and underscores in a test's name.

#include <cctype>
#include <string>

namespace testsupport {

/// The description with every character that is not a letter or a digit made '_'.
inline std::string testName(std::string description) {
    for (char& ch : description) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return description;
}

} // namespace testsupport
