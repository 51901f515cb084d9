#pragma once
/// The legacy animation component: a default clip and a list of clips, one state per clip,
/// played one at a time.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rt {

/// Each clip (the default `clip` and those of `clips`, one state per name, the first of a
/// name wins) has an AnimationState. Playing a state stops the others; it goes on from its
/// current time, which is 0 unless it was set, so a state can be played backwards from its
/// end by setting its speed and time first. Stopping rewinds to 0 and leaves the objects as
/// they are.
///
/// The playing state advances in the late per-frame step, after every per-frame call and
/// routine, so what they started or changed in a frame shows in that frame's pose; play()
/// also applies the pose at once. A component disabled or on an inactive object does not
/// advance.
///
/// By name: "Play" takes the state's name, "PlayDefault" plays the default clip (a message
/// "Play" without a name is refused, as for any method with a parameter), "Stop" stops all.
class Animation : public Component {
public:
    static constexpr const char* kClassName = "Animation";
    static void describe(ClassBuilder<Animation>& b);

    /// The default clip.
    std::shared_ptr<AnimationClip> clip;
    /// Clips that can be played by name.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// Plays the default clip at the component's first run.
    bool playAutomatically = true;

    /// Plays the default clip; false (with a warning) without one.
    bool play();
    /// Plays the state of that name; false (with a warning naming it) when there is none.
    bool play(std::string_view name);
    /// Stops and rewinds every state.
    void stop();
    /// Stops and rewinds the state of that name.
    void stop(std::string_view name);
    /// Some state plays.
    bool isPlaying() const;
    /// The state of that name plays.
    bool isPlaying(std::string_view name) const;
    /// The state of a clip by name, or nullptr; valid while this component lives.
    AnimationState* state(std::string_view name);
    /// Adds a clip that can be played by name (no change when one of that name exists).
    void addClip(std::shared_ptr<AnimationClip> clip);
    /// Number of clips with a state.
    std::size_t stateCount();

    /// Every frame while a state plays and moves: one held at speed 0 or clamped at the
    /// end it runs to rests, unless its time was set in this frame.
    double nextWakeTime() const override;

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    bool playDefault() { return play(); }
    bool playNamed(std::string_view name) { return play(name); }
    bool anyPlaying() const { return isPlaying(); }
    /// Adds states for clips assigned since the last call.
    void syncStates();
    AnimationState* findState(std::string_view name) const;

    std::vector<std::unique_ptr<AnimationState>> m_states;
};

} // namespace rt
