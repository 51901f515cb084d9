#pragma once
// What the door panels' timeline tests share: times written in seconds turned into the
// frames that show them at a fixed dt, and a per-frame record of the panel's light and LED
// lines taken after each frame and again after anything sent between frames, so that a
// change is seen at the frame it belongs to and its absence one frame before.

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace paneltest {

/// The whole frames a wait of `seconds` lasts at `dt`: it ends in the first frame at or past
/// it (the scheduler's tolerance is far below the 1e-6 used here).
inline std::int64_t framesFor(double seconds, double dt) {
    return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
}

struct State {
    bool light = false;
    std::string upper;
    std::string lower;
    int estado = -1;
    std::string anim; // the call button whose press movement plays, if any
};

/// The state at the end of each frame, overwritten by a later look at the same frame.
class StateRecord {
public:
    void set(std::int64_t frame, State s) { m_states[frame] = std::move(s); }
    const State& at(std::int64_t frame) const { return m_states.at(frame); }
    bool has(std::int64_t frame) const { return m_states.count(frame) != 0; }

private:
    std::map<std::int64_t, State> m_states;
};

} // namespace paneltest
