#pragma once
/// One parsed line of a session script: its kind, its line number and its arguments, already
/// checked and converted (numbers, log level), so that the runner never parses text again.

#include "platform/core/Log.h"
#include "platform/system/LocalClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace app {

/// Every command of the session script language, in the order of the variant below.
enum class CommandKind {
    Wait,
    Frames,
    Click,
    Press,
    Release,
    Leave,
    Tap,
    Drag,
    Key,
    Send,
    Spawn,
    Grant,
    Deny,
    Found,
    Lost,
    Language,
    Args,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectField,
    ExpectLog,
    ExpectEvent,
    ExpectSound,
    ExpectSilent,
    Screenshot,
    ClickAt,
    TapAt,
    Clock,
    ExpectEnabled,
    ExpectDisabled,
    ExpectChildren,
    DragAt,
};

/// The last CommandKind, for tables with one entry per kind.
inline constexpr CommandKind kLastCommandKind = CommandKind::DragAt;

/// The command as a script spells it: "wait", "tap", "expect text".
std::string_view commandName(CommandKind kind);

/// True for the commands that run frames or act on the app; `language` and `args` must come
/// before the first of them, since the host hands both to the app before it starts.
bool commandActs(CommandKind kind);

/// A token as the author would write it again, quoted, for messages.
std::string quote(std::string_view text);

/// A parsed command. The payload holds one struct per kind, compared by value; each struct names
/// its kind, so that the kind can never disagree with the payload and a visitor over it must cover
/// every command.
class SessionCommand {
public:
    struct Wait {
        static constexpr CommandKind kind = CommandKind::Wait;
        bool operator==(const Wait&) const = default;
        double seconds = 0.0; ///< non-negative game time
    };
    struct Frames {
        static constexpr CommandKind kind = CommandKind::Frames;
        bool operator==(const Frames&) const = default;
        std::int64_t count = 0; ///< non-negative
    };
    struct Click {
        static constexpr CommandKind kind = CommandKind::Click;
        bool operator==(const Click&) const = default;
        std::string path;
    };
    struct Press {
        static constexpr CommandKind kind = CommandKind::Press;
        bool operator==(const Press&) const = default;
        std::string path;
    };
    struct Release {
        static constexpr CommandKind kind = CommandKind::Release;
        bool operator==(const Release&) const = default;
        std::string path;
    };
    struct Leave {
        static constexpr CommandKind kind = CommandKind::Leave;
        bool operator==(const Leave&) const = default;
        std::string path;
    };
    struct Tap {
        static constexpr CommandKind kind = CommandKind::Tap;
        bool operator==(const Tap&) const = default;
        std::string path;
    };
    struct Drag {
        static constexpr CommandKind kind = CommandKind::Drag;
        bool operator==(const Drag&) const = default;
        std::string path;
        double dx = 0.0;         ///< horizontal axis value in each frame
        std::int64_t frames = 1; ///< positive
    };
    struct Key {
        static constexpr CommandKind kind = CommandKind::Key;
        bool operator==(const Key&) const = default;
        std::string name;
    };
    struct Send {
        static constexpr CommandKind kind = CommandKind::Send;
        bool operator==(const Send&) const = default;
        std::string path;
        std::string method;
        std::optional<std::string> argument;
    };
    struct Spawn {
        static constexpr CommandKind kind = CommandKind::Spawn;
        bool operator==(const Spawn&) const = default;
        std::string templateName; ///< a resource name or a content path
        std::optional<std::string> parent;
    };
    struct Grant {
        static constexpr CommandKind kind = CommandKind::Grant;
        bool operator==(const Grant&) const = default;
        std::string permission;
    };
    struct Deny {
        static constexpr CommandKind kind = CommandKind::Deny;
        bool operator==(const Deny&) const = default;
        std::string permission;
    };
    struct Found {
        static constexpr CommandKind kind = CommandKind::Found;
        bool operator==(const Found&) const = default;
        std::string target;
    };
    struct Lost {
        static constexpr CommandKind kind = CommandKind::Lost;
        bool operator==(const Lost&) const = default;
        std::string target;
    };
    struct Language {
        static constexpr CommandKind kind = CommandKind::Language;
        bool operator==(const Language&) const = default;
        std::string name;
    };
    struct Args {
        static constexpr CommandKind kind = CommandKind::Args;
        bool operator==(const Args&) const = default;
        std::vector<std::string> words;
    };
    struct ExpectActive {
        static constexpr CommandKind kind = CommandKind::ExpectActive;
        bool operator==(const ExpectActive&) const = default;
        std::string path;
    };
    struct ExpectInactive {
        static constexpr CommandKind kind = CommandKind::ExpectInactive;
        bool operator==(const ExpectInactive&) const = default;
        std::string path;
    };
    struct ExpectText {
        static constexpr CommandKind kind = CommandKind::ExpectText;
        bool operator==(const ExpectText&) const = default;
        std::string path;
        std::string text;
    };
    struct ExpectField {
        static constexpr CommandKind kind = CommandKind::ExpectField;
        bool operator==(const ExpectField&) const = default;
        std::string path;
        std::string className;
        std::string field;
        std::string value; ///< as written; the host converts it to the field's type
    };
    struct ExpectLog {
        static constexpr CommandKind kind = CommandKind::ExpectLog;
        bool operator==(const ExpectLog&) const = default;
        std::optional<rt::LogLevel> level; ///< none: a line of any level
        std::string text;                  ///< matched as a substring
    };
    struct ExpectEvent {
        static constexpr CommandKind kind = CommandKind::ExpectEvent;
        bool operator==(const ExpectEvent&) const = default;
        std::string category;
        std::string action;
    };
    struct ExpectSound {
        static constexpr CommandKind kind = CommandKind::ExpectSound;
        bool operator==(const ExpectSound&) const = default;
        std::string path;
        std::string clip;
    };
    struct ExpectSilent {
        static constexpr CommandKind kind = CommandKind::ExpectSilent;
        bool operator==(const ExpectSilent&) const = default;
        std::string path;
    };
    struct Screenshot {
        static constexpr CommandKind kind = CommandKind::Screenshot;
        bool operator==(const Screenshot&) const = default;
        std::string file;
    };

    struct ClickAt {
        static constexpr CommandKind kind = CommandKind::ClickAt;
        bool operator==(const ClickAt&) const = default;
        double x = 0.0; ///< screen pixels from the left
        double y = 0.0; ///< screen pixels from the top
    };
    struct TapAt {
        static constexpr CommandKind kind = CommandKind::TapAt;
        bool operator==(const TapAt&) const = default;
        double x = 0.0;
        double y = 0.0;
    };
    struct Clock {
        static constexpr CommandKind kind = CommandKind::Clock;
        bool operator==(const Clock&) const = default;
        rt::LocalDateTime at; ///< the local date and time from now on, then following game time
    };
    struct ExpectEnabled {
        static constexpr CommandKind kind = CommandKind::ExpectEnabled;
        bool operator==(const ExpectEnabled&) const = default;
        std::string path;
        std::string className;
    };
    struct ExpectDisabled {
        static constexpr CommandKind kind = CommandKind::ExpectDisabled;
        bool operator==(const ExpectDisabled&) const = default;
        std::string path;
        std::string className;
    };
    struct ExpectChildren {
        static constexpr CommandKind kind = CommandKind::ExpectChildren;
        bool operator==(const ExpectChildren&) const = default;
        std::string path;
        std::int64_t count = 0; ///< non-negative
    };
    struct DragAt {
        static constexpr CommandKind kind = CommandKind::DragAt;
        bool operator==(const DragAt&) const = default;
        double x = 0.0;          ///< where the pointer goes down, screen pixels from the left
        double y = 0.0;          ///< and from the top
        double dx = 0.0;         ///< horizontal axis value in each frame
        std::int64_t frames = 1; ///< positive
    };

    using Payload =
        std::variant<Wait, Frames, Click, Press, Release, Leave, Tap, Drag, Key, Send, Spawn, Grant,
                     Deny, Found, Lost, Language, Args, ExpectActive, ExpectInactive, ExpectText,
                     ExpectField, ExpectLog, ExpectEvent, ExpectSound, ExpectSilent, Screenshot,
                     ClickAt, TapAt, Clock, ExpectEnabled, ExpectDisabled, ExpectChildren, DragAt>;

    /// A command read from line `line` (1-based) of its script.
    SessionCommand(int line, Payload payload) : m_line(line), m_payload(std::move(payload)) {}

    /// The line of the script it was read from, 1-based.
    int line() const { return m_line; }
    /// Which command it is; always the kind of the payload.
    CommandKind kind() const;
    /// The arguments; visit it, or std::get the struct of kind().
    const Payload& payload() const { return m_payload; }

    /// The payload as type T; throws std::bad_variant_access when it is another kind.
    template <typename T> const T& as() const { return std::get<T>(m_payload); }

private:
    int m_line;
    Payload m_payload;
};

} // namespace app
