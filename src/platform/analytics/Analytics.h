#pragma once
/// The analytics package's one object: a component on an object of the main scene that
/// sends event hits (category, action, label, value) to the analytics service. It may
/// be absent (not in the scene, or not created yet); `instance()` is then nullptr and
/// senders send nothing.

#include "platform/core/Component.h"

#include <string>

namespace rt {

class Analytics : public Component {
public:
    static constexpr const char* kClassName = "Analytics";
    static void describe(ClassBuilder<Analytics>& b);

    /// The analytics object, or nullptr when there is none.
    static Analytics* instance();

    /// Sends an event hit to its engine's AnalyticsSink service; an empty label and the
    /// value -1 mean none. An engine without that service (a world built in code by a
    /// test or a tool) records the hit in its journal, in the form the headless sink
    /// gives it (recordEventHit).
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  long value);
    /// Events sent by this object, for tests and the inspector.
    int eventsSent() const { return m_sent; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    int m_sent = 0;
};

} // namespace rt
