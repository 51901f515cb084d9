#pragma once
/// The names of the keys the catalogue's components read with Input::getKeyDown. A
/// backend maps its own keys onto them, and a session script may press only these.

#include <array>
#include <string_view>

namespace rt {

/// "escape" is the back key: the desktop's Escape, a phone's back button.
inline constexpr std::array<std::string_view, 1> kKeyNames{"escape"};

inline bool isKeyName(std::string_view name) {
    for (std::string_view k : kKeyNames) {
        if (k == name) {
            return true;
        }
    }
    return false;
}

} // namespace rt
