#pragma once
/// The device camera that the AR tracking package looks through, as far as the
/// catalogue controls it: its focus mode. One per engine, installed as a service.

#include <string_view>
#include <vector>

namespace rt {

class Engine;
class Journal;

/// The headless device camera: it keeps the mode asked for, records each request in
/// the engine's journal as a "camera" entry {"action": "focus", "mode": NAME} and in a
/// list for tests. A device backend will pass the mode on to the hardware.
class CameraDevice {
public:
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

    /// The engine's camera device, made and installed with Engine::setService on first use.
    static CameraDevice& of(Engine& engine);

    /// Asks for a focus mode; true when the device accepts it (the headless one accepts
    /// every mode).
    bool setFocusMode(FocusMode mode);
    /// The mode asked for last; Normal until something asks.
    FocusMode focusMode() const { return m_mode; }
    /// Every mode asked for, in order.
    const std::vector<FocusMode>& focusRequests() const { return m_requests; }

    /// "normal", "continuous-auto", "trigger-auto", "infinity", "macro".
    static std::string_view focusModeName(FocusMode mode);

private:
    Journal& m_journal;
    FocusMode m_mode = FocusMode::Normal;
    std::vector<FocusMode> m_requests;
};

} // namespace rt
