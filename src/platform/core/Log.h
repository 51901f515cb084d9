#pragma once
/// The runtime's log: four levels and a list of sinks (console, in-memory capture,
/// JSON lines). Global, like the engine's debug log it stands for; main thread only.

#include <fmt/core.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error, Exception };

/// "info", "warning", "error", "exception".
std::string_view logLevelName(LogLevel level);
/// Parses a level name as written by logLevelName; false when it is none.
bool parseLogLevel(std::string_view text, LogLevel& level);

/// One line of the log with the game time and frame it was written in.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
    double time = 0.0;
    std::int64_t frame = 0;
};

/// Receives every record written while it is registered with the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

/// The log. Records go to every registered sink, and to the console unless the
/// console is muted (tests mute it while they capture expected errors).
///
/// Each level takes a finished message, or a format string and its arguments:
/// `Log::error("the mesh {} cannot be read: {}", name, problem)`. Format strings are
/// checked when the call compiles (fmt's syntax: "{}" for each argument, "{{" for a brace).
class Log {
public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void exception(std::string_view message) { write(LogLevel::Exception, message); }
    static void write(LogLevel level, std::string_view message);

    template <class... A>
    requires(sizeof...(A) > 0) static void info(fmt::format_string<A...> format, A&&... args) {
        write(LogLevel::Info, format, std::forward<A>(args)...);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void warning(fmt::format_string<A...> format, A&&... args) {
        write(LogLevel::Warning, format, std::forward<A>(args)...);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void error(fmt::format_string<A...> format, A&&... args) {
        write(LogLevel::Error, format, std::forward<A>(args)...);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void exception(fmt::format_string<A...> format, A&&... args) {
        write(LogLevel::Exception, format, std::forward<A>(args)...);
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void write(LogLevel level, fmt::format_string<A...> format,
                                                 A&&... args) {
        write(level, std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }

    /// Registers a sink; the caller keeps ownership and removes it before it dies.
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);

    /// Console output (stderr) on or off; returns the previous setting.
    static bool setConsoleEnabled(bool enabled);

    /// Where records take their game time and frame from (the engine sets it).
    using Clock = std::function<void(double& time, std::int64_t& frame)>;
    static void setClock(Clock clock);
};

/// Writes records as "[level] message" lines to a stream.
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(std::ostream& out) : m_out(out) {}
    void write(const LogRecord& record) override;

private:
    std::ostream& m_out;
};

/// Keeps every record in memory, for tests and the session runner's `expect log`.
class CaptureLogSink : public LogSink {
public:
    void write(const LogRecord& record) override { m_records.push_back(record); }
    const std::vector<LogRecord>& records() const { return m_records; }
    void clear() { m_records.clear(); }
    /// Number of records of this level whose message contains the text.
    std::size_t count(LogLevel level, std::string_view text = {}) const;
    /// True when some record (of any level) contains the text.
    bool contains(std::string_view text) const;
    /// Messages only, in order, for readable test failures.
    std::vector<std::string> messages() const;

private:
    std::vector<LogRecord> m_records;
};

/// Registers a capture sink for its lifetime and, by default, mutes the console, so
/// that a test can check the errors it provokes without printing them.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool muteConsole = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& sink() { return m_sink; }
    const std::vector<LogRecord>& records() const { return m_sink.records(); }
    std::size_t count(LogLevel level, std::string_view text = {}) const {
        return m_sink.count(level, text);
    }
    bool contains(std::string_view text) const { return m_sink.contains(text); }
    std::vector<std::string> messages() const { return m_sink.messages(); }
    void clear() { m_sink.clear(); }

private:
    CaptureLogSink m_sink;
    bool m_previousConsole;
};

} // namespace rt
