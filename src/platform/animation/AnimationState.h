#pragma once
/// The playing state of one clip of an Animation component: its time, speed and wrap.

#include "platform/animation/AnimationClip.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Animation;
class SceneObject;

/// Owned by its Animation component, one per clip, and valid as long as the component.
/// Its time runs from 0 to the clip's length; a looping state keeps it wrapped into that
/// range, so the normalised time of a loop stays below 1. Writing the time (or the
/// normalised time) during a frame makes that frame's late step show exactly it; from the
/// next frame on it advances by each frame's duration times the speed. Written between
/// frames, it belongs to the frame just run.
class AnimationState {
public:
    AnimationState(Animation& owner, std::shared_ptr<AnimationClip> clip);

    /// The clip's name.
    const std::string& name() const { return m_clip->name(); }
    const std::shared_ptr<AnimationClip>& clip() const { return m_clip; }
    /// The clip's length in seconds.
    double length() const { return m_clip->length(); }

    /// Playback rate: 1 is as authored, 0 holds, negative plays backwards.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }

    /// Seconds into the clip.
    double time() const { return m_time; }
    void setTime(double time);
    /// The time as a fraction of the length (0 for a clip of no length).
    float normalizedTime() const;
    void setNormalizedTime(float normalizedTime);

    /// The clip's wrap mode unless changed here.
    WrapMode wrapMode() const { return m_wrap; }
    void setWrapMode(WrapMode mode) { m_wrap = mode; }

    bool isPlaying() const { return m_playing; }

private:
    friend class Animation;

    /// Advances one frame of dt unless the time was set in this frame; false when a
    /// clip that plays once has reached its end (the end pose is then due).
    bool advance(std::int64_t frame, double dt);
    /// Applies every curve at the current time to the objects below `root`.
    void apply(SceneObject& root);
    void start();
    void rewind();
    void holdThisFrame();

    struct Binding {
        Handle<SceneObject> target;
        bool resolved = false;
    };

    Animation& m_owner;
    std::shared_ptr<AnimationClip> m_clip;
    float m_speed = 1.0f;
    double m_time = 0.0;
    WrapMode m_wrap;
    bool m_playing = false;
    std::int64_t m_holdFrame = -1;
    std::vector<Binding> m_bindings;
};

} // namespace rt
