/*
 * Adds both analytics component types to the shared class registry, so content can create them.
 */
#include "analytics/RegisterAnalytics.h"

#include "analytics/analyticsOnEnable.h"
#include "analytics/onEnableAnalytics.h"

namespace portiqa {

void registerAnalyticsClasses() {
    auto& r = rt::ClassRegistry::instance();
    r.add<analyticsOnEnable>();
    r.add<onEnableAnalytics>();
}

} // namespace portiqa
