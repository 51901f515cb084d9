#include "platform/content/ContentJson.h"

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
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    std::string pointer() const {
        std::string out;
        for (const Frame& f : m_frames) {
            out += '/';
            out += f.array ? std::to_string(f.index) : jsonPointerToken(f.key);
        }
        return out;
    }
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
        if (m_frames.size() >= kMaxContentDepth) {
            return fail("at most " + std::to_string(kMaxContentDepth) +
                        " levels of nested objects and arrays");
        }
        m_frames.push_back(Frame{array, 0, {}});
        return true;
    }
    bool close() {
        m_frames.pop_back();
        valueDone();
        return true;
    }
    bool fail(std::string expected) {
        m_failed = true;
        m_error = ContentJsonError{pointer(), std::move(expected)};
        return false;
    }

    std::vector<Frame> m_frames;
    bool m_failed = false;
    ContentJsonError m_error;
};

} // namespace

std::string jsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

bool parseContentJson(std::string_view text, json& out, ContentJsonError& error) {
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

} // namespace rt
