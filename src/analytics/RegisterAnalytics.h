#pragma once
/// Registration of the analytics layer's component classes for content loading.

namespace portiqa {

/// Registers analyticsOnEnable and onEnableAnalytics. Safe to call more than once.
void registerAnalyticsClasses();

} // namespace portiqa
