#pragma once
/// The outside services of one run of the catalogue, built into its engine for the chosen
/// mode before the first frame; nothing is made on first use.
///
///   service            interface (src/platform)     headless            desktop
///   screen size        system/Screen               ScreenSize          ScreenSize (shared)
///   clock and locale   system/LocalClock           HeadlessClock       SystemClock
///   permissions        system/Permissions          HeadlessPermissions DesktopPermissions
///   link opener        system/UrlOpener            HeadlessUrlOpener   DesktopUrlOpener
///   pointer and keys   input/InputDevice           HeadlessInput       SdlInput
///   image tracker      tracking/ImageTracker       HeadlessImageTracker DesktopImageTracker
///   camera device      render/CameraDevice         AcceptingCameraDevice (shared)
///   audio output       audio/AudioOutput           SilentAudioOutput   SdlAudioOutput
///   screen capture     render/ScreenCapture        NoScreenCapture     DesktopBackend
///   realtime display   core/RealtimeDisplay        PlainDisplay        DesktopBackend
///
/// Headless: every headless implementation (session scripts, tests). Window: the desktop's
/// for a person at the desk (a window, or offscreen without a display). Pictures: the
/// headless ones with the desktop's offscreen renderer as the screen capture, for scripts
/// that take screenshots. The runtime's PointerInput and PointerRouter are installed in
/// every mode.
///
/// The frame hooks are registered last, in the order FrameHooks declares: in the input
/// step "pointer events", "pointer clicks", "device input", "page recognition"; in the
/// render step "screen" (window only). Hooks added afterwards (the traced rectangles) run
/// after them in the order added.

#include "backends/desktop/GlContext.h"

#include <iosfwd>

namespace rt {
class DesktopBackend;
class Engine;
} // namespace rt

namespace app {

enum class ServicesMode { Headless, Window, Pictures };

struct ServicesOptions {
    ServicesMode mode = ServicesMode::Headless;
    /// The window (Window) or the offscreen surface (Pictures, which is always offscreen).
    rt::WindowOptions window;
};

class Services {
public:
    /// Installs the services of the mode into the engine. When the desktop's GL ES 3
    /// context cannot be made, says so on `notes` and goes on with the headless renderer
    /// parts (no pictures); Window keeps its person-at-the-desk services.
    static Services install(rt::Engine& engine, const ServicesOptions& options,
                            std::ostream& notes);

    ServicesMode mode() const { return m_mode; }
    /// The desktop backend when one was made (owned by the engine), else nullptr.
    rt::DesktopBackend* desktop() const { return m_desktop; }

private:
    ServicesMode m_mode = ServicesMode::Headless;
    /// The engine alone owns its services and drops them as it goes.
    rt::DesktopBackend* m_desktop = nullptr;
};

} // namespace app
