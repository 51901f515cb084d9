#pragma once
/// What a session script drives: the app with its runtime, seen through one function per command.
/// The runner owns the order of things (language and args first, frames, taps, drags, waits, the
/// `expect log` / `expect event` cursors); the host only carries out one step at a time and says
/// how it went. Calls come from the main thread, one at a time.

#include "app/SessionCommand.h"

#include "platform/core/Log.h"
#include "platform/system/LocalClock.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

/// The interface the session runner drives. Input commands (click, press, release, leave, drag,
/// key) take effect in the input step of the next frame the runner asks for; the others act at
/// once. Expectation functions look at the state as it is when called.
class SessionHost {
public:
    /// The answer to one call. Failed is only for expectations: the state was not the expected
    /// one, and the text says what was seen, completing "expected ... but <text>", e.g. "it is
    /// inactive" or "there is no object at Root/Panel". Error means the command could not be
    /// carried out (no such object for a click, a template that does not exist), and the text
    /// says why, e.g. "no interface element at Menu/Play".
    class Result {
    public:
        enum class Status { Ok, Failed, Error };

        static Result ok() { return Result(Status::Ok, {}); }
        static Result failed(std::string seen) { return Result(Status::Failed, std::move(seen)); }
        static Result error(std::string why) { return Result(Status::Error, std::move(why)); }

        Status status() const { return m_status; }
        bool isOk() const { return m_status == Status::Ok; }
        /// What was seen (failed) or why it could not be done (error); empty when ok.
        const std::string& text() const { return m_text; }

    private:
        Result(Status status, std::string text) : m_status(status), m_text(std::move(text)) {}

        Status m_status;
        std::string m_text;
    };

    /// A usage event as the analytics service recorded it.
    struct UsageEvent {
        std::string category;
        std::string action;
    };

    virtual ~SessionHost() = default;

    // --- before the first frame -----------------------------------------------------------------

    /// The system language the app will see (a name such as "French"). At most once, before
    /// start().
    virtual Result language(std::string_view name) = 0;
    /// The command line the app will see, without the program name: the words of every `args`
    /// line in order. At most once, before start(), and only when the script has an `args` line.
    virtual Result args(const std::vector<std::string>& words) = 0;
    /// Builds the app (first scene, services) with the language and args given. Called exactly
    /// once, after them and before any other call below; no frame has run yet.
    virtual Result start() = 0;

    // --- the frame loop -------------------------------------------------------------------------

    /// Runs one frame at the fixed dt.
    virtual Result runFrame() = 0;
    /// The game time in seconds; the runner reads it to run `wait S` frame by frame.
    virtual double time() const = 0;

    // --- input and actions ----------------------------------------------------------------------

    // The pointer commands touch the screen where the object at PATH is seen (the centre of
    // its interface rectangle, or of its collider's box as its camera shows it), at the
    // screen size the app sees, and fail when what is there is neither the object nor one of
    // its children, naming what covers it.

    /// A pointer click (down and up) at PATH, in the next frame.
    virtual Result click(std::string_view path) = 0;
    /// The pointer goes down at PATH, in the next frame.
    virtual Result press(std::string_view path) = 0;
    /// The pointer goes up at PATH, in the next frame.
    virtual Result release(std::string_view path) = 0;
    /// The pointer, down on PATH, leaves it without going up, in the next frame.
    virtual Result leave(std::string_view path) = 0;
    /// One frame of a drag across PATH: the horizontal axis reads `dx` in the next frame. The
    /// runner calls it before each frame of a `drag` command; the frames of one command form one
    /// gesture, which ends in the first frame without a drag call.
    virtual Result drag(std::string_view path, double dx) = 0;
    /// One frame of a drag that went down at a screen point (pixels from the top left) rather
    /// than on an object: like drag(), the frames of one command form one gesture. A host
    /// without a screen answers with an error.
    virtual Result dragAt(double x, double y, double dx) {
        (void)x;
        (void)y;
        (void)dx;
        return Result::error("drag-at is not available");
    }
    /// A pointer click at a screen point in pixels from the top left, in the next frame.
    virtual Result clickAt(double x, double y) = 0;
    /// The pointer goes down at a screen point, in the next frame.
    virtual Result pressAt(double x, double y) = 0;
    /// The pointer goes up at a screen point, in the next frame.
    virtual Result releaseAt(double x, double y) = 0;
    /// A key goes down in the next frame; the script has checked that the app knows it.
    virtual Result key(std::string_view name) = 0;
    /// Fixes the local clock at `at`, from where it follows game time.
    virtual Result clock(const rt::LocalDateTime& at) = 0;
    /// A message by name to the object at PATH, with no argument or a string.
    virtual Result send(std::string_view path, std::string_view method,
                        const std::optional<std::string>& argument) = 0;
    /// Instantiates a template (a resource name or a content path), under PARENT when given.
    virtual Result spawn(std::string_view templateName,
                         const std::optional<std::string>& parent) = 0;
    /// Answers the permission dialog for PERMISSION with yes.
    virtual Result grant(std::string_view permission) = 0;
    /// Answers the permission dialog for PERMISSION with no.
    virtual Result deny(std::string_view permission) = 0;
    /// The tracker finds the image target.
    virtual Result found(std::string_view target) = 0;
    /// The tracker loses the image target.
    virtual Result lost(std::string_view target) = 0;
    /// Saves a PNG of the screen as the last frame left it to FILE.
    virtual Result screenshot(std::string_view file) = 0;

    // --- expectations ---------------------------------------------------------------------------

    /// Ok when the object at PATH is active in the hierarchy.
    virtual Result expectActive(std::string_view path) = 0;
    /// Ok when the object at PATH exists and is inactive in the hierarchy.
    virtual Result expectInactive(std::string_view path) = 0;
    /// Ok when the text display of the object at PATH shows exactly `text`.
    virtual Result expectText(std::string_view path, std::string_view text) = 0;
    /// Ok when the reflected field CLASS.FIELD of the object at PATH equals `value`, read as the
    /// field's type (so "0.5" matches 0.5 and "true" a bool).
    virtual Result expectField(std::string_view path, std::string_view className,
                               std::string_view field, std::string_view value) = 0;
    /// Ok when the audio source of the object at PATH is playing the clip named `clip`.
    virtual Result expectSound(std::string_view path, std::string_view clip) = 0;
    /// Ok when the audio source of the object at PATH plays nothing.
    virtual Result expectSilent(std::string_view path) = 0;
    /// Ok when the object at PATH has a component of class CLASS whose enabled flag is
    /// `enabled`.
    virtual Result expectEnabled(std::string_view path, std::string_view className,
                                 bool enabled) = 0;
    /// Ok when exactly `count` children of the object at PATH are active in the hierarchy.
    virtual Result expectChildren(std::string_view path, std::int64_t count) = 0;

    // --- histories ----------------------------------------------------------------------------
    // For `expect log` and `expect event`: the runner keeps the cursors and does the matching, so
    // that "since the previous expect" means the same for every host. Histories only grow while a
    // script runs.

    /// Number of log lines written since the host began recording (at the latest in start()).
    virtual std::size_t logLineCount() const = 0;
    /// The log line at `index` < logLineCount(), oldest first.
    virtual rt::LogRecord logLine(std::size_t index) const = 0;
    /// Number of usage events sent since the host began recording.
    virtual std::size_t usageEventCount() const = 0;
    /// The usage event at `index` < usageEventCount(), oldest first.
    virtual UsageEvent usageEvent(std::size_t index) const = 0;
};

} // namespace app
