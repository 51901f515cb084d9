#pragma once
/// The desktop's analytics service. There is no web endpoint to post to yet, so for now
/// it records each hit in the journal exactly as the headless sink does; an HTTP client
/// for the analytics service replaces the body of sendEvent when the endpoint exists.

#include "platform/analytics/AnalyticsSink.h"

namespace rt {

class Journal;

/// For now the journal, as the headless sink (see above). The journal must outlive the
/// sink: install it as a service of the engine whose journal it writes.
class AnalyticsDesktopSink : public AnalyticsSink {
public:
    explicit AnalyticsDesktopSink(Journal& journal) : m_journal(journal) {}

    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long value) override;

private:
    Journal& m_journal;
};

} // namespace rt
