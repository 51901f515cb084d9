/*
 * Ties each session command to its kind and its spelling in a script, and renders script text for
 * messages. The kind is not stored: it is the index of the payload held in the variant, and
 * compile-time checks keep that index and CommandKind in step. Two switches over the kind give the
 * spelling and tell whether a command acts on the app. The quoting half walks a string byte by
 * byte, decodes UTF-8 where it can, and escapes whatever a reader could not see or could misread.
 */
#include "app/SessionCommand.h"

#include <type_traits>

namespace app {

namespace {

// The variant's alternatives are listed in the order of CommandKind, so that the kind of a
// payload is its index; checked here once instead of trusted.
template <std::size_t... I>
constexpr bool kindsMatchIndices(std::index_sequence<I...> /*indices*/) {
    // Folds with && over the indices 0, 1, 2 and so on, so a single struct out of place makes the
    // whole result false.
    return ((std::variant_alternative_t<I, SessionCommand::Payload>::kind ==
             static_cast<CommandKind>(I)) &&
            ...);
}
static_assert(
    kindsMatchIndices(std::make_index_sequence<std::variant_size_v<SessionCommand::Payload>>{}),
    "SessionCommand::Payload must list its structs in the order of CommandKind");
// The order check walks only the structs in the variant, so a kind appended without a struct would
// pass it; comparing the counts catches that. kLastCommandKind has to name the last enumerator for
// the count to be right.
static_assert(std::variant_size_v<SessionCommand::Payload> ==
                  static_cast<std::size_t>(kLastCommandKind) + 1,
              "every CommandKind needs a payload struct");

} // namespace

std::string_view commandName(CommandKind kind) {
    switch (kind) {
    case CommandKind::Wait:
        return "wait";
    case CommandKind::Frames:
        return "frames";
    case CommandKind::Click:
        return "click";
    case CommandKind::Press:
        return "press";
    case CommandKind::Release:
        return "release";
    case CommandKind::Leave:
        return "leave";
    case CommandKind::Tap:
        return "tap";
    case CommandKind::Drag:
        return "drag";
    case CommandKind::Key:
        return "key";
    case CommandKind::Send:
        return "send";
    case CommandKind::Spawn:
        return "spawn";
    case CommandKind::Grant:
        return "grant";
    case CommandKind::Deny:
        return "deny";
    case CommandKind::Found:
        return "found";
    case CommandKind::Lost:
        return "lost";
    case CommandKind::Language:
        return "language";
    case CommandKind::Args:
        return "args";
    case CommandKind::ExpectActive:
        return "expect active";
    case CommandKind::ExpectInactive:
        return "expect inactive";
    case CommandKind::ExpectText:
        return "expect text";
    case CommandKind::ExpectField:
        return "expect field";
    case CommandKind::ExpectLog:
        return "expect log";
    case CommandKind::ExpectEvent:
        return "expect event";
    case CommandKind::ExpectSound:
        return "expect sound";
    case CommandKind::ExpectSilent:
        return "expect silent";
    case CommandKind::Screenshot:
        return "screenshot";
    case CommandKind::ClickAt:
        return "click-at";
    case CommandKind::TapAt:
        return "tap-at";
    case CommandKind::Clock:
        return "clock";
    case CommandKind::ExpectEnabled:
        return "expect enabled";
    case CommandKind::ExpectDisabled:
        return "expect disabled";
    case CommandKind::ExpectChildren:
        return "expect children";
    case CommandKind::DragAt:
        return "drag-at";
    }
    // Reached only by a value that is no enumerator, since each kind returns above.
    return "?";
}

bool commandActs(CommandKind kind) {
    // Listed without a default so that a new command must be placed on one side or the other.
    switch (kind) {
    // These either hand settings to the app before it starts or only check state, so they may
    // stand before the first acting command.
    case CommandKind::Language:
    case CommandKind::Args:
    case CommandKind::ExpectActive:
    case CommandKind::ExpectInactive:
    case CommandKind::ExpectText:
    case CommandKind::ExpectField:
    case CommandKind::ExpectLog:
    case CommandKind::ExpectEvent:
    case CommandKind::ExpectSound:
    case CommandKind::ExpectSilent:
    case CommandKind::ExpectEnabled:
    case CommandKind::ExpectDisabled:
    case CommandKind::ExpectChildren:
        return false;
    case CommandKind::Wait:
    case CommandKind::Frames:
    case CommandKind::Click:
    case CommandKind::Press:
    case CommandKind::Release:
    case CommandKind::Leave:
    case CommandKind::Tap:
    case CommandKind::Drag:
    case CommandKind::Key:
    case CommandKind::Send:
    case CommandKind::Spawn:
    case CommandKind::Grant:
    case CommandKind::Deny:
    case CommandKind::Found:
    case CommandKind::Lost:
    case CommandKind::Screenshot:
    case CommandKind::ClickAt:
    case CommandKind::TapAt:
    case CommandKind::Clock:
    case CommandKind::DragAt:
        return true;
    }
    return true;
}

// The cast is valid only because the assertions above tie variant order to enumerator order.
CommandKind SessionCommand::kind() const {
    return static_cast<CommandKind>(m_payload.index());
}

namespace {

// Characters that show as nothing (or as a plain space) where a message is read: a
// mistyped script line that holds one must show where it is.
bool isInvisible(char32_t c) {
    // The control characters U+0080 to U+009F are not in this list; quote tests for them itself.
    return c == 0x00A0 || c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 ||
           c == 0x180E || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x3164 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Fills from the right, lowest four bits first, padding with zeros: hex(0x1B, 4) gives "001B".
// Bits beyond the given digits are dropped.
std::string hex(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    }
    return out;
}

// The length and value of the UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t decodeAt(std::string_view text, std::size_t i, char32_t& value) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t least = 0;
    // The lead byte's high bits give the length and its low bits start the value; least is the
    // smallest value that needs that length.
    if ((b & 0xE0) == 0xC0) {
        length = 2, value = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, value = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, value = b & 0x07, least = 0x10000;
    } else {
        // A continuation byte on its own, or a byte from 0xF8 up, cannot start a sequence.
        return 0;
    }
    // Keeps the loop below from reading past the end when the text stops inside a sequence.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 80 8B goes from 0x2 to 0x80 to 0x200B.
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 AF would give 0x2F, below 0x80), values above the Unicode range,
    // and surrogates.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

std::string quote(std::string_view text) {
    std::string out = "\"";
    // The header has no increment: every branch must advance i itself, by one byte or by a whole
    // sequence.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // Escaped so that a quote inside the text cannot pass for the closing one, nor a literal
        // backslash for the start of an escape.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
            ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x" + hex(byte, 2), ++i;
        } else if (byte < 0x80) {
            out += c, ++i;
        } else if (char32_t value = 0; std::size_t length = decodeAt(text, i, value)) {
            if (isInvisible(value) || (value >= 0x80 && value < 0xA0)) {
                out += value > 0xFFFF ? "\\U" + hex(value, 8) : "\\u" + hex(value, 4);
            } else {
                out.append(text.substr(i, length));
            }
            i += length;
        } else {
            // Consumes one byte only, so that decoding resumes at the next: E2 followed by "A"
            // gives \xE2 and then a plain A.
            out += "\\x" + hex(byte, 2), ++i; // not UTF-8
        }
    }
    out += '"';
    return out;
}

} // namespace app
