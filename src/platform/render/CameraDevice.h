#pragma once
/// The device camera that the AR tracking package looks through, as far as the
/// catalogue controls it: its focus mode. One per engine, installed as a service by the
/// app's Services.

#include <string_view>
#include <vector>

namespace rt {

class Engine;
class Journal;

/// Every request is recorded in the engine's journal as a "camera" entry
/// {"action": "focus", "mode": NAME} and in a list for tests; the backend passes the mode
/// on to the device (passOn). A mode the device refuses leaves the last one in force.
class CameraDevice {
public:
    static constexpr const char* kServiceName = "CameraDevice";

    /// The focus modes of the tracking package's camera device.
    enum class FocusMode {
        /// The camera's default, fixed focus.
        Normal,
        /// Focuses again whenever the picture blurs.
        ContinuousAuto,
        /// One focusing pass, then the focus stays.
        TriggerAuto,
        /// Focus at infinity.
        Infinity,
        /// Focus for close-ups.
        Macro,
    };

    explicit CameraDevice(Journal& journal) : m_journal(journal) {}
    virtual ~CameraDevice() = default;
    CameraDevice(const CameraDevice&) = delete;
    CameraDevice& operator=(const CameraDevice&) = delete;

    /// The engine's installed camera device; MissingService when there is none.
    static CameraDevice& of(Engine& engine);

    /// Asks for a focus mode; true when the device accepts it.
    bool setFocusMode(FocusMode mode);
    /// The mode asked for last; Normal until something asks.
    FocusMode focusMode() const { return m_mode; }
    /// Every mode asked for, in order.
    const std::vector<FocusMode>& focusRequests() const { return m_requests; }

    /// "normal", "continuous-auto", "trigger-auto", "infinity", "macro".
    static std::string_view focusModeName(FocusMode mode);

protected:
    /// Gives the mode to the device; true when it takes it.
    virtual bool passOn(FocusMode mode) = 0;

private:
    Journal& m_journal;
    FocusMode m_mode = FocusMode::Normal;
    std::vector<FocusMode> m_requests;
};

} // namespace rt
