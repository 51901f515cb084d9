#pragma once
/// The pieces every indoor monitor's emulated call is built of. The bell rings until the
/// call is answered, the door is opened or more than 8 seconds have passed; an answered
/// call plays the visitor's request and waits for its end and half a second more, a wait
/// the call time does not count; then the door is awaited until 15 seconds in all.
///
/// They run inside the monitor's own call routine (a plain object and an awaitable of
/// its own, no nested routine), so each change happens in the frame it would if the
/// routine were written out in full.

#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
class Component;
} // namespace rt

namespace portiqa {

/// The time of one call, counted at the end of each frame the call waits through.
class CallClock {
public:
    static constexpr float kRingSeconds = 8.0f;
    static constexpr float kCallSeconds = 15.0f;

    explicit CallClock(const rt::Component& device) : m_device(device) {}

    /// Waits for the end of the frame, then counts that frame's time.
    struct Tick : rt::EndOfFrame {
        CallClock& clock;
        float limit;
        /// True once the call has lasted more than `limit` seconds.
        bool await_resume() const;
    };

    /// `if (co_await clock.tick(limit))`: see Tick.
    Tick tick(float limit) { return Tick{{}, *this, limit}; }

    float elapsed() const { return m_tAcum; }

private:
    const rt::Component& m_device;
    float m_tAcum = 0.0f;
};

/// What a bell that must not sound does to the source.
enum class SilentBell {
    leavesSource, ///< nothing
    setsClip,     ///< puts its clip on the source without playing it
};

/// One frame of ringing: when the source has gone quiet, the bell's clip goes on it and
/// plays again, if `audible`.
void ringBell(rt::AudioSource& source, const std::shared_ptr<rt::AudioClip>& bell, bool audible,
              SilentBell silent = SilentBell::leavesSource);

/// Plays the visitor's request; the returned wait lasts to its end and half a second more
/// (half a second without a clip).
rt::WaitSeconds playVisitorRequest(rt::AudioSource& source,
                                   const std::shared_ptr<rt::AudioClip>& request);

} // namespace portiqa
