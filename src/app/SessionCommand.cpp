#include "app/SessionCommand.h"

#include <type_traits>

namespace app {

namespace {

// The variant's alternatives are listed in the order of CommandKind, so that the kind of a
// payload is its index; checked here once instead of trusted.
template <std::size_t... I>
constexpr bool kindsMatchIndices(std::index_sequence<I...> /*indices*/) {
    return ((std::variant_alternative_t<I, SessionCommand::Payload>::kind ==
             static_cast<CommandKind>(I)) &&
            ...);
}
static_assert(
    kindsMatchIndices(std::make_index_sequence<std::variant_size_v<SessionCommand::Payload>>{}),
    "SessionCommand::Payload must list its structs in the order of CommandKind");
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
    }
    return "?";
}

bool commandActs(CommandKind kind) {
    // Listed without a default so that a new command must be placed on one side or the other.
    switch (kind) {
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
        return true;
    }
    return true;
}

CommandKind SessionCommand::kind() const {
    return static_cast<CommandKind>(m_payload.index());
}

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

} // namespace app
