/*
 * Keeps the history of focus requests apart from the mode in force. A request is listed and
 * journalled before passOn is called, so a refused one still shows in both, while m_mode changes
 * only once passOn returns true.
 */
#include "platform/render/CameraDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Journal.h"

#include <string>

namespace rt {

CameraDevice& CameraDevice::of(Engine& engine) {
    return engine.require<CameraDevice>();
}

bool CameraDevice::setFocusMode(FocusMode mode) {
    m_requests.push_back(mode);
    m_journal.record("camera", {{"action", "focus"}, {"mode", std::string(focusModeName(mode))}});
    if (!passOn(mode)) {
        return false;
    }
    m_mode = mode;
    return true;
}

std::string_view CameraDevice::focusModeName(FocusMode mode) {
    switch (mode) {
    case FocusMode::Normal:
        return "normal";
    case FocusMode::ContinuousAuto:
        return "continuous-auto";
    case FocusMode::TriggerAuto:
        return "trigger-auto";
    case FocusMode::Infinity:
        return "infinity";
    case FocusMode::Macro:
        return "macro";
    }
    return "unknown";
}

} // namespace rt
