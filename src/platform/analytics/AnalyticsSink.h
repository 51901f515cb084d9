#pragma once
/// The analytics service: where the analytics object's event hits go. An engine has at
/// most one, installed as its service `AnalyticsSink` by whoever sets up the engine's
/// backends (the headless and the desktop one record into the journal; a web client
/// will post to the analytics service).

#include <string>

namespace rt {

class Journal;

/// Receives event hits (category, action, label, value) from the analytics object; an
/// empty label and the value -1 mean none. Main thread only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void sendEvent(const std::string& category, const std::string& action,
                           const std::string& label, long value) = 0;
};

/// Writes an event hit as the journal entry {"type": "event", "category", "action",
/// "label", "value"} with the journal's time and frame: the one form in which hits reach
/// `--events` files and the session runner's `expect event`.
void recordEventHit(Journal& journal, const std::string& category, const std::string& action,
                    const std::string& label, long value);

} // namespace rt
