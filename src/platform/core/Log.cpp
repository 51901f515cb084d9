/*
 * Stamps each message with the clock's time and frame, prints it to standard error unless the
 * console is off, then passes it to the registered sinks in the order they were added. The switch,
 * clock and sink list are one state shared by the whole process. Sinks are held as plain pointers,
 * so a sink must be removed before it is destroyed, as ScopedLogCapture does.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <iostream>

namespace rt {

namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool console = true;
    Log::Clock clock;
};

// Built on first use, so logging also works while other files' statics are being initialised.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "info";
}

// The match is exact and case-sensitive: "Error" fails, and level then keeps its old value.
bool parseLogLevel(std::string_view text, LogLevel& level) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception}) {
        if (text == logLevelName(l)) {
            level = l;
            return true;
        }
    }
    return false;
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    LogRecord record;
    record.level = level;
    record.message = std::string(message);
    if (s.clock) {
        s.clock(record.time, record.frame);
    }
    if (s.console) {
        std::cerr << '[' << logLevelName(level) << "] " << record.message << '\n';
    }
    // A sink may add or remove sinks while it writes; walk a copy.
    const std::vector<LogSink*> sinks = s.sinks;
    for (LogSink* sink : sinks) {
        sink->write(record);
    }
}

void Log::addSink(LogSink* sink) {
    auto& sinks = state().sinks;
    // Adding a sink twice has no effect, so it gets each message once.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) {
        sinks.push_back(sink);
    }
}

void Log::removeSink(LogSink* sink) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

bool Log::setConsoleEnabled(bool enabled) {
    const bool previous = state().console;
    state().console = enabled;
    return previous;
}

void Log::setClock(Clock clock) {
    state().clock = std::move(clock);
}

void StreamLogSink::write(const LogRecord& record) {
    m_out << '[' << logLevelName(record.level) << "] " << record.message << '\n';
}

// An empty text matches every record of the level.
std::size_t CaptureLogSink::count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(m_records.begin(), m_records.end(), [&](const LogRecord& r) {
            return r.level == level && r.message.find(text) != std::string::npos;
        }));
}

bool CaptureLogSink::contains(std::string_view text) const {
    return std::any_of(m_records.begin(), m_records.end(), [&](const LogRecord& r) {
        return r.message.find(text) != std::string::npos;
    });
}

std::vector<std::string> CaptureLogSink::messages() const {
    std::vector<std::string> out;
    out.reserve(m_records.size());
    for (const auto& r : m_records) {
        out.push_back(r.message);
    }
    return out;
}

ScopedLogCapture::ScopedLogCapture(bool muteConsole) {
    m_previousConsole = muteConsole ? Log::setConsoleEnabled(false) : Log::setConsoleEnabled(true);
    // The old value is learned by setting a new one, so without muting, a console that was off
    // goes on and straight back off.
    if (!muteConsole) {
        Log::setConsoleEnabled(m_previousConsole);
    }
    Log::addSink(&m_sink);
}

// Nested captures must end in reverse order. If A mutes a live console (saving true) and then B
// mutes (saving false), ending A first leaves the console off once B ends.
ScopedLogCapture::~ScopedLogCapture() {
    Log::removeSink(&m_sink);
    Log::setConsoleEnabled(m_previousConsole);
}

} // namespace rt
