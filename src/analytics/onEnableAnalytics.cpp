#include "analytics/onEnableAnalytics.h"

#include "analytics/UsageEvent.h"

namespace portiqa {

void onEnableAnalytics::describe(rt::ClassBuilder<onEnableAnalytics>& b) {
    b.field("mensajeEventHit", &onEnableAnalytics::mensajeEventHit);
}

void onEnableAnalytics::onEnable() {
    sendUsageEvent(mensajeEventHit);
}

} // namespace portiqa
