#pragma once
// What the door panels' timeline tests share: times written in seconds turned into the
// frames that show them at a fixed dt, and a per-frame record of the panel's light and LED
// lines taken after each frame and again after anything sent between frames, so that a
// change is seen at the frame it belongs to and its absence one frame before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

/// The entry `what` shows `value` at frame `at` and not yet at the frame before; `field`
/// reads the recorded value of a frame.
template <class Field>
void expectChangeAtItsFrame(const Field& field, std::int64_t at, const std::string& value,
                            const std::string& caseName, const std::string& what) {
    EXPECT_EQ(field(at), value) << caseName << ": " << what << " at frame " << at;
    EXPECT_NE(field(at - 1), value) << caseName << ": " << what << " already at frame " << at - 1;
}

/// Each sound a case lists is heard exactly at the frames listed for it (an entry at -1
/// lists none) and at no other. `sounds` are the listed sounds' entries ("kind:clip");
/// `expects` the case's entries, each with `at` in seconds after `base`.
template <class Rig, class Expect>
void expectSoundsAtTheirFramesOnly(const Rig& rig, const std::vector<std::string>& sounds,
                                   const std::vector<Expect>& expects, std::int64_t base, double dt,
                                   const std::string& caseName) {
    for (const std::string& op : sounds) {
        std::vector<std::int64_t> expected, seen;
        for (const Expect& e : expects) {
            if (e.what == op && e.at >= 0) {
                expected.push_back(base + framesFor(e.at, dt));
            }
        }
        std::sort(expected.begin(), expected.end());
        for (std::int64_t from = 0;;) {
            const std::int64_t f = rig.firstSound(op, from);
            if (f < 0) {
                break;
            }
            seen.push_back(f);
            from = f + 1;
        }
        EXPECT_EQ(seen, expected) << caseName << ": " << op;
    }
}

} // namespace paneltest
