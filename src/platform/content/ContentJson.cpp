/*
 * Parses JSON text in two passes, then reads the document through nodes that know their place. The
 * first pass feeds parser events to a checker whose stack of open containers yields the JSON
 * pointer of the first fault; the second builds the document once the first has passed. A node
 * shares its report with the nodes made from it, and its checks return false after reporting, so
 * one walk can gather several faults in ContentErrors for logging.
 */
#include "platform/content/ContentJson.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace rt {

namespace {

using json = nlohmann::json;

/// Follows the place in the document while the event parser reads it, and stops at the
/// first fault: too deep, or an error of the parser (syntax, number overflow).
class Checker {
public:
    bool failed() const { return m_failed; }
    const ContentJsonError& error() const { return m_error; }

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(json::number_integer_t) { return scalar(); }
    bool number_unsigned(json::number_unsigned_t) { return scalar(); }
    bool number_float(json::number_float_t, const json::string_t&) { return scalar(); }
    bool binary(json::binary_t&) { return scalar(); }
    bool string(json::string_t&) { return scalar(); }
    bool start_object(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(true); }
    bool end_array() { return close(); }
    // The parser sends a key only inside an open object, so a frame exists here. The key stays in
    // place until the next one, which lets a fault in the member's value be located.
    bool key(json::string_t& name) {
        m_frames.back().key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        // The library reports a number too large for a double as out_of_range 406.
        if (e.id == 406) {
            return fail("a number that fits a double-precision value, not " + token);
        }
        return fail(std::string("valid JSON (") + e.what() + ")");
    }

private:
    // One open object or array. Only the field matching `array` is used: `index` is the position
    // of the element being read, `key` the latest member name.
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    // Joins one token per open container, outermost first: an array at index 1 holding an object
    // at key "a" gives "/1/a".
    std::string pointer() const {
        json::json_pointer out;
        for (const Frame& f : m_frames) {
            if (f.array) {
                out /= f.index;
            } else {
                out /= f.key;
            }
        }
        return out.to_string();
    }
    // Moves an enclosing array on to its next element. Objects need no step because key() replaces
    // the name, and a value at the root has no frame to update.
    void valueDone() {
        if (!m_frames.empty() && m_frames.back().array) {
            ++m_frames.back().index;
        }
    }
    bool scalar() {
        valueDone();
        return true;
    }
    bool open(bool array) {
        // Tested before the push, so 128 open levels pass and the 129th is refused, with the
        // pointer naming the container that would have been opened.
        if (m_frames.size() >= kMaxContentDepth) {
            return fail("at most " + std::to_string(kMaxContentDepth) +
                        " levels of nested objects and arrays");
        }
        m_frames.push_back(Frame{array, 0, {}});
        return true;
    }
    bool close() {
        // The pop must come first, so that the parent's index advances and not that of the closing
        // container. In [10, {"a": 1}, x] the parent goes from 1 to 2 at the brace, and the fault
        // at x is "/2".
        m_frames.pop_back();
        valueDone();
        return true;
    }
    bool fail(std::string expected) {
        m_failed = true;
        // The pointer is taken while the frames still describe the fault; returning false then
        // makes the parser stop.
        m_error = ContentJsonError{pointer(), std::move(expected)};
        return false;
    }

    std::vector<Frame> m_frames;
    bool m_failed = false;
    ContentJsonError m_error;
};

} // namespace

std::string childPointer(const std::string& pointer, std::string_view key) {
    return pointer + (json::json_pointer() / std::string(key)).to_string();
}

std::string childPointer(const std::string& pointer, std::size_t index) {
    // Digits need no escaping, so the index is appended directly.
    return pointer + "/" + std::to_string(index);
}

bool parseContentJson(std::string_view text, json& out, ContentJsonError& error) {
    // Cleared up front so that every early return leaves null, even if the caller passed in an
    // older document.
    out = nullptr;
    Checker checker;
    bool passed = false;
    try {
        passed = json::sax_parse(text.begin(), text.end(), &checker);
    } catch (const json::exception& e) {
        error = ContentJsonError{"", std::string("valid JSON (") + e.what() + ")"};
        return false;
    }
    if (!passed || checker.failed()) {
        error = checker.failed() ? checker.error() : ContentJsonError{"", "valid JSON"};
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        out = nullptr;
        error = ContentJsonError{"", std::string("valid JSON (") + e.what() + ")"};
        return false;
    }
    return true;
}

std::string ContentError::text() const {
    return file + " at " + (pointer.empty() ? std::string("/") : pointer) + ": expected " +
           expected;
}

void ContentErrors::error(const std::string& pointer, const std::string& expected) {
    m_errors.push_back(ContentError{m_file, pointer, expected});
}

bool ContentErrors::log(std::string_view prefix) const {
    for (const ContentError& e : m_errors) {
        Log::error(std::string(prefix) + e.text());
    }
    return m_errors.empty();
}

bool ContentNode::fail(const std::string& expected) const {
    m_report->error(m_pointer, expected);
    return false;
}

bool ContentNode::failAt(std::string_view key, const std::string& expected) const {
    m_report->error(childPointer(m_pointer, key), expected);
    return false;
}

bool ContentNode::expectObject(const std::string& expected) const {
    return m_value->is_object() || fail(expected);
}

bool ContentNode::expectArray(const std::string& expected) const {
    return m_value->is_array() || fail(expected);
}

namespace {

template <class Keys>
bool allowOnly(const ContentNode& node, const Keys& allowed, const std::string& expected) {
    // A value that is not an object passes without a report; expectObject is the check that
    // reports a wrong type.
    if (!node.json().is_object()) {
        return true;
    }
    bool all = true;
    for (auto it = node.json().begin(); it != node.json().end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            // failAt always returns false, so one unknown key settles the result while the loop
            // goes on to report the rest.
            all = node.failAt(it.key(), expected);
        }
    }
    return all;
}

} // namespace

bool ContentNode::allowKeys(std::initializer_list<std::string_view> allowed,
                            const std::string& expected) const {
    return allowOnly(*this, allowed, expected);
}

bool ContentNode::allowKeys(const std::vector<std::string>& allowed,
                            const std::string& expected) const {
    return allowOnly(*this, allowed, expected);
}

bool ContentNode::has(std::string_view key) const {
    return m_value->is_object() && m_value->find(key) != m_value->end();
}

std::optional<ContentNode> ContentNode::member(std::string_view key) const {
    if (!m_value->is_object()) {
        return std::nullopt;
    }
    const auto it = m_value->find(key);
    if (it == m_value->end()) {
        return std::nullopt;
    }
    return ContentNode(*it, childPointer(m_pointer, key), *m_report);
}

std::optional<ContentNode> ContentNode::member(std::string_view key, Need need,
                                               const std::string& expected) const {
    auto m = member(key);
    // A value that is not an object also counts as lacking the member, so a required one is
    // reported at the child's pointer.
    if (!m && need == Need::Required) {
        failAt(key, expected);
    }
    return m;
}

bool ContentNode::read(bool& out, const std::string& expected) const {
    // The type is tested first because the library's get throws on a mismatch; numbers such as 0
    // or 1 are not accepted as booleans.
    if (!m_value->is_boolean()) {
        return fail(expected);
    }
    out = m_value->get<bool>();
    return true;
}

bool ContentNode::read(std::string& out, const std::string& expected) const {
    if (!m_value->is_string()) {
        return fail(expected);
    }
    out = m_value->get<std::string>();
    return true;
}

} // namespace rt
