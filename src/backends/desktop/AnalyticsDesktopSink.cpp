#include "backends/desktop/AnalyticsDesktopSink.h"

namespace rt {

void AnalyticsDesktopSink::sendEvent(const std::string& category, const std::string& action,
                                     const std::string& label, long value) {
    // Until the web endpoint exists: the same journal entry as headless runs give.
    recordEventHit(m_journal, category, action, label, value);
}

} // namespace rt
