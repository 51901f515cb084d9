#pragma once
/// The headless analytics service: every event hit becomes a journal entry, so that
/// session scripts check it with `expect event` and `--events` writes it.

#include "platform/analytics/AnalyticsSink.h"

namespace rt {

class Journal;

/// Records each hit as the journal entry recordEventHit gives. The journal must outlive
/// the sink: install it as a service of the engine whose journal it writes.
class AnalyticsJournalSink : public AnalyticsSink {
public:
    explicit AnalyticsJournalSink(Journal& journal) : m_journal(journal) {}

    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long value) override;

private:
    Journal& m_journal;
};

} // namespace rt
