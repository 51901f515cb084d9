/*
 * Turns an event hit into one journal record; an empty label and the value -1 are written like any
 * other.
 */
#include "platform/analytics/AnalyticsSink.h"

#include "platform/core/Journal.h"

namespace rt {

void recordEventHit(Journal& journal, const std::string& category, const std::string& action,
                    const std::string& label, long value) {
    journal.record(
        "event", {{"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

} // namespace rt
