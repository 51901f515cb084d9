/*
 * Passes a usage event to the Analytics instance, category before action, returning false when
 * none exists.
 */
#include "analytics/UsageEvent.h"

#include "platform/analytics/Analytics.h"

namespace portiqa {

bool sendUsageEvent(const std::string& action, const std::string& category) {
    rt::Analytics* a = rt::Analytics::instance();
    if (!a) {
        return false;
    }
    a->LogEvent(category, action, "", -1);
    return true;
}

} // namespace portiqa
