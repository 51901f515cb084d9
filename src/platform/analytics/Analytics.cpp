#include "platform/analytics/Analytics.h"

#include "platform/analytics/AnalyticsSink.h"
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

void Analytics::onCreate() {
    current().reset(this);
}

void Analytics::onDestroy() {
    if (current().get() == this) {
        current().reset();
    }
}

void Analytics::LogEvent(const std::string& category, const std::string& action,
                         const std::string& label, long value) {
    ++m_sent;
    if (!isLive()) {
        return;
    }
    // Looked up at each hit, not kept: the sink is the engine's, and one installed after
    // this object was made is the one used.
    if (AnalyticsSink* sink = engine().service<AnalyticsSink>()) {
        sink->sendEvent(category, action, label, value);
    } else {
        recordEventHit(engine().journal(), category, action, label, value);
    }
}

} // namespace rt
