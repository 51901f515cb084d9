/*
 * Forwards a usage event to the analytics object; note that LogEvent takes the category first, the
 * action second.
 */
#include "platform/analytics/UsageEvent.h"

#include "platform/analytics/Analytics.h"

namespace rt {

bool sendUsageEvent(const std::string& action, const std::string& category) {
    Analytics* a = Analytics::instance();
    if (!a) {
        return false;
    }
    a->LogEvent(category, action, "", -1);
    return true;
}

} // namespace rt
