#pragma once
/// The headless backend's devices: no pointer or keys to read (the session commands drive
/// the pointer router and the keys), no camera to recognise pages with (only the commands
/// found and lost report them), a camera device that takes every focus mode (shared with
/// the desktop, which has no device camera either), no sound device (sources keep their
/// timing and journal, nothing is heard), no renderer (a screenshot fails saying so), and a
/// display that lets the real-time loop pace itself with plain sleeps.

#include "platform/audio/AudioOutput.h"
#include "platform/core/RealtimeDisplay.h"
#include "platform/input/InputDevice.h"
#include "platform/render/CameraDevice.h"
#include "platform/render/ScreenCapture.h"
#include "platform/tracking/ImageTracker.h"

namespace rt {

class Engine;

class HeadlessInput : public InputDevice {
public:
    void poll() override {}
    bool hadEvents() const override { return false; }
};

/// Pages are found and lost only when told.
class HeadlessImageTracker : public ImageTracker {
public:
    /// The engine's tracker when it is the headless one; MissingService otherwise.
    static HeadlessImageTracker& of(Engine& engine);
    using ImageTracker::ImageTracker;
    void recognise() override {}
};

/// Takes every focus mode (recorded by CameraDevice).
class AcceptingCameraDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

protected:
    bool passOn(FocusMode) override { return true; }
};

/// Plays nothing: a started voice is refused (0), as with no output at all.
class SilentAudioOutput : public AudioOutput {
public:
    VoiceId startVoice(std::shared_ptr<const AudioClip>, const VoiceSettings&) override {
        return 0;
    }
    void updateVoice(VoiceId, const VoiceSettings&) override {}
    void stopVoice(VoiceId) override {}
};

/// Without a renderer there is nothing to capture.
class NoScreenCapture : public ScreenCapture {
public:
    /// What a screenshot says without a renderer.
    static constexpr const char* kProblem =
        "screenshots need a renderer, and no OpenGL ES 3 context could be made; install "
        "libegl-mesa0 and libgl1-mesa-dri";
    bool hasRenderer() const override { return false; }
    bool captureNow(const std::filesystem::path& file, std::string& problem) override;
    void captureAtEndOfFrame(const std::filesystem::path& file) override;
};

/// Presenting waits for nothing; waiting for an event is a plain sleep (none comes).
class PlainDisplay : public RealtimeDisplay {
public:
    bool presentWaitsForDisplay() const override { return false; }
    bool waitForEvent(double seconds) override;
};

} // namespace rt
