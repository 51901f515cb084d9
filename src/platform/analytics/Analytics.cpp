#include "platform/analytics/Analytics.h"

#include "platform/core/Engine.h"

namespace rt {

namespace {
Handle<Analytics>& current() {
    static Handle<Analytics> h;
    return h;
}
} // namespace

void Analytics::describe(ClassBuilder<Analytics>& b) {
    b.property("eventsSent", &Analytics::eventsSent);
}

Analytics* Analytics::instance() {
    return current().get();
}

void JournalAnalyticsBackend::sendEvent(const std::string& category, const std::string& action,
                                        const std::string& label, long value) {
    if (Engine* e = Engine::current()) {
        e->journal().record(
            "event",
            {{"category", category}, {"action", action}, {"label", label}, {"value", value}});
    }
}

void Analytics::onCreate() {
    current().reset(this);
    if (!m_backend) {
        if (auto* service = engine().service<AnalyticsBackend>()) {
            // The engine owns the service; share it without taking ownership.
            m_backend = std::shared_ptr<AnalyticsBackend>(service, [](AnalyticsBackend*) {});
        } else {
            m_backend = std::make_shared<JournalAnalyticsBackend>();
        }
    }
}

void Analytics::onDestroy() {
    if (current().get() == this) {
        current().reset();
    }
}

void Analytics::LogEvent(const std::string& category, const std::string& action,
                         const std::string& label, long value) {
    ++m_sent;
    if (m_backend) {
        m_backend->sendEvent(category, action, label, value);
    }
}

} // namespace rt
