/*
 * Sends the event text set in content whenever the object is enabled, naming no category.
 */
#include "analytics/onEnableAnalytics.h"

#include "platform/analytics/UsageEvent.h"

namespace portiqa {

void onEnableAnalytics::describe(rt::ClassBuilder<onEnableAnalytics>& b) {
    b.field("mensajeEventHit", &onEnableAnalytics::mensajeEventHit);
}

void onEnableAnalytics::onEnable() {
    rt::sendUsageEvent(mensajeEventHit);
}

} // namespace portiqa
