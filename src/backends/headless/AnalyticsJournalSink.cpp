/*
 * Hands each hit's four values unchanged to recordEventHit, along with the journal held by
 * reference.
 */
#include "backends/headless/AnalyticsJournalSink.h"

namespace rt {

void AnalyticsJournalSink::sendEvent(const std::string& category, const std::string& action,
                                     const std::string& label, long value) {
    recordEventHit(m_journal, category, action, label, value);
}

} // namespace rt
