#pragma once
/// The usage event: a category (nearly always "AppButtonClick") and a text that travels
/// to the analytics service as the event's action, with no label and no value (-1).
/// Sent only when the analytics object exists; otherwise nothing happens, silently.
///
/// It lives beside the analytics object so that every sender (the sheet, the emulators,
/// the AR button, the link button) reaches it through the runtime alone.

#include <string>

namespace rt {

inline constexpr const char* kAppButtonClick = "AppButtonClick";

/// Sends the usage event; returns whether the analytics object existed.
bool sendUsageEvent(const std::string& action, const std::string& category = kAppButtonClick);

} // namespace rt
