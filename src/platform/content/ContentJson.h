#pragma once
/// Reading JSON content files, in one way for every kind of content (scenes, templates,
/// materials, animation clips, state machines, the calls of interface events).
///
/// [SECTION] Parsing: a first pass over the text (with the library's event parser, which
///           does not recurse) refuses nesting deeper than kMaxContentDepth and numbers too
///           large for a double, and names the place of the fault as a JSON pointer; only a
///           file that passes is built into a document. No library exception leaves a
///           loader, and later walks of the document stay within a known depth.
/// [SECTION] Errors: each names the file, the place as a JSON pointer and what was expected.
/// [SECTION] Nodes: a value with its place; members (required, optional, allowed keys),
///           elements and typed values are read through it, and what is wrong is reported
///           at its own place, with pointers escaped by the library ("~0" for "~", "~1"
///           for "/").

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {

// [SECTION] Parsing ------------------------------------------------------------------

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

/// The JSON pointer of member `key` of the value at `pointer` ("/a" and "b~/c" give
/// "/a/b~0~1c"), escaped by the library's own json_pointer.
std::string childPointer(const std::string& pointer, std::string_view key);
/// The JSON pointer of element `index` of the array at `pointer`.
std::string childPointer(const std::string& pointer, std::size_t index);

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

// [SECTION] Errors -------------------------------------------------------------------

/// One fault of a content file.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string expected;
    /// "FILE at POINTER: expected WHAT" ("/" for the whole document).
    std::string text() const;
};

/// Where readers report faults: the place as a JSON pointer and what was expected there.
class ContentReport {
public:
    virtual ~ContentReport() = default;
    virtual void error(const std::string& pointer, const std::string& expected) = 0;
};

/// The faults of one file, kept in the order they were found, so that an author fixes
/// them in one go.
class ContentErrors : public ContentReport {
public:
    explicit ContentErrors(std::string file) : m_file(std::move(file)) {}
    void error(const std::string& pointer, const std::string& expected) override;
    bool empty() const { return m_errors.empty(); }
    const std::vector<ContentError>& list() const { return m_errors; }
    /// Writes each fault as an error line, after `prefix`; true when there are none.
    bool log(std::string_view prefix = {}) const;

private:
    std::string m_file;
    std::vector<ContentError> m_errors;
};

// [SECTION] Nodes --------------------------------------------------------------------

/// Whether a member must be there.
enum class Need { Optional, Required };

/// A value of a content document, its place and the report its faults go to. Cheap to
/// make; it refers to the document, which must outlive it.
class ContentNode {
public:
    ContentNode(const nlohmann::json& value, std::string pointer, ContentReport& report)
        : m_value(&value), m_pointer(std::move(pointer)), m_report(&report) {}

    const nlohmann::json& json() const { return *m_value; }
    const std::string& pointer() const { return m_pointer; }
    ContentReport& report() const { return *m_report; }

    /// Reports that `expected` was expected here; false, so that a reader can
    /// `return node.fail(...)`.
    bool fail(const std::string& expected) const;
    /// Reports a fault at member `key` (there or missing).
    bool failAt(std::string_view key, const std::string& expected) const;

    // Objects.
    /// True for an object; otherwise reports `expected` here.
    bool expectObject(const std::string& expected) const;
    /// Reports every key not among `allowed`, each at its own place; true when all are.
    bool allowKeys(std::initializer_list<std::string_view> allowed,
                   const std::string& expected) const;
    bool allowKeys(const std::vector<std::string>& allowed, const std::string& expected) const;
    /// Whether this is an object with member `key` (null counts as there).
    bool has(std::string_view key) const;
    /// Member `key`, when there.
    std::optional<ContentNode> member(std::string_view key) const;
    /// Member `key`; a missing one is reported at its place.
    std::optional<ContentNode> member(std::string_view key, Need need,
                                      const std::string& expected) const;
    /// Calls `f(key, node)` for each member, in the document's order.
    template <class F> void eachMember(F&& f) const {
        if (!m_value->is_object()) {
            return;
        }
        for (auto it = m_value->begin(); it != m_value->end(); ++it) {
            f(it.key(), ContentNode(it.value(), childPointer(m_pointer, it.key()), *m_report));
        }
    }

    // Arrays.
    /// True for an array; otherwise reports `expected` here.
    bool expectArray(const std::string& expected) const;
    std::size_t size() const { return m_value->size(); }
    /// Element `index` of an array (which must have it).
    ContentNode element(std::size_t index) const {
        return ContentNode((*m_value)[index], childPointer(m_pointer, index), *m_report);
    }
    /// Calls `f(node)` for each element of an array.
    template <class F> void eachElement(F&& f) const {
        if (!m_value->is_array()) {
            return;
        }
        for (std::size_t i = 0; i < m_value->size(); ++i) {
            f(element(i));
        }
    }

    // Values: each reads into `out` when the value is of its kind and fits; otherwise it
    // reports `expected` here and leaves `out` alone.
    bool read(bool& out, const std::string& expected) const;
    bool read(std::string& out, const std::string& expected) const;
    template <class T>
    requires(std::is_arithmetic_v<T> &&
             !std::is_same_v<T, bool>) bool read(T& out, const std::string& expected) const {
        return detail::numberFits(*m_value, out) || fail(expected);
    }
    /// A string among `names`: its index goes to `index`.
    template <class Names>
    bool readChoice(const Names& names, std::size_t& index, const std::string& expected) const {
        if (m_value->is_string()) {
            const auto& s = m_value->template get_ref<const nlohmann::json::string_t&>();
            for (std::size_t i = 0; i < std::size(names); ++i) {
                if (s == std::string_view(names[i])) {
                    index = i;
                    return true;
                }
            }
        }
        return fail(expected);
    }

    /// Member `key` read as above. A missing optional member leaves `out` alone and gives
    /// false without a report; a missing required one is reported at its place.
    template <class T>
    bool read(std::string_view key, T& out, const std::string& expected,
              Need need = Need::Optional) const {
        const auto m = member(key, need, expected);
        return m && m->read(out, expected);
    }

private:
    const nlohmann::json* m_value;
    std::string m_pointer;
    ContentReport* m_report;
};

} // namespace rt
