#pragma once
/// The analytics package's one object: a component on an object of the main scene that
/// sends event hits (category, action, label, value) to the analytics service. It may
/// be absent (not in the scene, or not created yet); `instance()` is then nullptr and
/// senders send nothing.

#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace rt {

/// Where event hits go. The headless backend records them in the journal; a network
/// backend posts them to the web service.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void sendEvent(const std::string& category, const std::string& action,
                           const std::string& label, long value) = 0;
};

/// Records every hit as a journal entry {"type": "event", "category", "action", "label", "value"}.
class JournalAnalyticsBackend : public AnalyticsBackend {
public:
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long value) override;
};

class Analytics : public Component {
public:
    static constexpr const char* kClassName = "Analytics";
    static void describe(ClassBuilder<Analytics>& b);

    /// The analytics object, or nullptr when there is none.
    static Analytics* instance();

    /// Sends an event hit; an empty label and the value -1 mean none.
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  long value);
    /// Events sent by this object, for tests and the inspector.
    int eventsSent() const { return m_sent; }

    /// Replaces the backend (the engine's `AnalyticsBackend` service is used when set,
    /// else the journal).
    void setBackend(std::shared_ptr<AnalyticsBackend> backend) { m_backend = std::move(backend); }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<AnalyticsBackend> m_backend;
    int m_sent = 0;
};

} // namespace rt
