#pragma once
/// Reading a JSON content file safely: a first pass over the text (with the library's
/// event parser, which does not recurse) refuses nesting deeper than kMaxContentDepth and
/// numbers too large for a double, and names the place of the fault as a JSON pointer;
/// only a file that passes is built into a document. Every loader of JSON content goes
/// through here, so that no library exception leaves a loader and later walks of the
/// document (which follow its nesting) stay within a known depth.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

/// Objects and arrays nested deeper than this are refused. The bundled content nests
/// about 20 levels; a scene object's child takes two (the "children" array and the object).
inline constexpr std::size_t kMaxContentDepth = 128;

struct ContentJsonError {
    /// Where the fault is ("/objects/0/transform/position/1"); "" for the whole document.
    std::string pointer;
    /// What was expected there ("valid JSON (...)", "a number that fits ...").
    std::string expected;
};

/// Parses `text` into `out`. False, with `error` filled in, when the text is not valid
/// JSON, nests too deep or holds a number out of range; `out` is then null. Never throws
/// for bad input (only std::bad_alloc can leave it).
bool parseContentJson(std::string_view text, nlohmann::json& out, ContentJsonError& error);

/// The JSON pointer token of an object key ("~" and "/" escaped).
std::string jsonPointerToken(std::string_view key);

namespace detail {

/// Reads a JSON number into an arithmetic type when it fits: an integer type takes only
/// integers within its range, a floating type any finite number within its range. False,
/// leaving `out` alone, otherwise (a float field given 1e300 is an error, not infinity).
template <class T> bool numberFits(const nlohmann::json& j, T& out) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(Limits::max())) {
                return false;
            }
            out = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0 || static_cast<std::uint64_t>(i) > Limits::max()) {
                    return false;
                }
            } else if (i < static_cast<std::int64_t>(Limits::lowest()) ||
                       i > static_cast<std::int64_t>(Limits::max())) {
                return false;
            }
            out = static_cast<T>(i);
            return true;
        }
        return false;
    } else {
        if (!j.is_number()) {
            return false;
        }
        const double d = j.get<double>();
        if (!std::isfinite(d) || d > static_cast<double>(std::numeric_limits<T>::max()) ||
            d < static_cast<double>(std::numeric_limits<T>::lowest())) {
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
}

/// What a field of type T takes, for errors: "an integer from -2147483648 to 2147483647".
template <class T> std::string numberRange() {
    if constexpr (std::is_integral_v<T>) {
        return "an integer from " + std::to_string(std::numeric_limits<T>::lowest()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    } else {
        return std::is_same_v<T, float> ? "a number within the range of a float (about 3.4e38)"
                                        : "a finite number";
    }
}
} // namespace detail

} // namespace rt
