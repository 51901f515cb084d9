#pragma once
/// When the world next needs a frame, as a game time: the frame loop sleeps between frames
/// while nothing moves, and asks the scheduler, the components and the backends when to
/// wake. Each answers with one of these values or with a game time of its own.

#include <limits>

namespace rt::wake {

/// Something changes every frame (an animation plays, a routine waits for the next frame):
/// the next frame is needed as soon as it can run.
inline constexpr double kNow = -std::numeric_limits<double>::infinity();
/// Nothing waits on time: only input (or a window event) can change the world.
inline constexpr double kNever = std::numeric_limits<double>::infinity();

/// The sooner of two wake times.
constexpr double soonest(double a, double b) {
    return a < b ? a : b;
}

} // namespace rt::wake
