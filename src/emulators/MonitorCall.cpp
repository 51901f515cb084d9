/*
 * Holds the timing and sound steps of a monitor's call; the caller repeats tick() and ringBell()
 * from its own routine.
 */
#include "emulators/MonitorCall.h"

#include "emulators/DeviceParts.h"

#include "emulators/DeviceParts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace portiqa {

bool CallClock::Tick::await_resume() const {
    // Time is added on resuming, and the limit must be exceeded, not just reached.
    clock.m_tAcum += static_cast<float>(clock.m_device.engine().deltaTime());
    return clock.m_tAcum > limit;
}

void ringBell(rt::AudioSource& source, const std::shared_ptr<rt::AudioClip>& bell, bool audible,
              SilentBell silent) {
    // Returning while the source plays lets callers ask on each frame without restarting the bell.
    if (source.isPlaying() || (!audible && silent == SilentBell::leavesSource)) {
        return;
    }
    source.setClip(bell);
    if (audible) {
        source.play();
    }
}

rt::WaitSeconds playVisitorRequest(rt::AudioSource& source,
                                   const std::shared_ptr<rt::AudioClip>& request) {
    source.setClip(request);
    source.play();
    // The half second is a pause after the voice: a 3-second clip waits 3.5.
    return rt::WaitSeconds{clipLength(request) + 0.5};
}

} // namespace portiqa
