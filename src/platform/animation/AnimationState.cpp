/*
 * Keeps the time and playing flag of one clip and writes its pose to the objects. The owning
 * Animation calls start() and apply() on play, then advance() and apply() in each late update, and
 * rewind() when advance() returns false. Setting the time or starting marks the current frame, so
 * that frame shows the chosen time unadvanced.
 */
#include "platform/animation/AnimationState.h"

#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Scheduler.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace rt {

// The clip must not be null. The other members read m_clip because the parameter has been moved
// from, so the class must declare m_clip before them.
AnimationState::AnimationState(Animation& owner, std::shared_ptr<AnimationClip> clip)
    : m_owner(owner), m_clip(std::move(clip)), m_wrap(m_clip->wrapMode()),
      m_bindings(m_clip->curves().size()) {}

void AnimationState::setTime(double time) {
    m_time = time;
    holdThisFrame();
}

float AnimationState::normalizedTime() const {
    const double l = length();
    return l > 0.0 ? static_cast<float>(m_time / l) : 0.0f;
}

void AnimationState::setNormalizedTime(float normalizedTime) {
    setTime(static_cast<double>(normalizedTime) * length());
}

void AnimationState::holdThisFrame() {
    const Engine* engine = m_owner.objectPtr() ? m_owner.object().engine() : nullptr;
    m_holdFrame = engine ? engine->frameCount() : -1;
}

void AnimationState::start() {
    if (m_playing) {
        return; // playing again goes on from where it is, advancing as before
    }
    m_playing = true;
    holdThisFrame();
}

void AnimationState::rewind() {
    // The speed stays as set, so a later start plays in the same direction.
    m_playing = false;
    m_time = 0.0;
}

bool AnimationState::advance(std::int64_t frame, double dt) {
    // Started in frame 10, the state shows its start time there and adds its first dt in frame 11.
    if (frame != m_holdFrame) {
        m_time += dt * static_cast<double>(m_speed);
    }
    const double l = length();
    const double tol = Scheduler::kTimeTolerance;
    switch (m_wrap) {
    case WrapMode::Loop:
        // With length 2, a time of 2.5 wraps to 0.5, and -0.5, played backwards, to 1.5. A time
        // just short of 2 counts as a full pass, and the max turns its tiny negative remainder
        // into 0.
        if (l <= 0.0) {
            m_time = 0.0;
        } else {
            // The tolerance makes a time that reaches the end by sums of frame durations
            // start the next pass, as the scheduler's waits do.
            m_time = std::max(0.0, m_time - l * std::floor((m_time + tol) / l));
        }
        return true;
    case WrapMode::Clamp:
        m_time = std::clamp(m_time, 0.0, l);
        return true;
    case WrapMode::Once:
        // At speed 0 neither end counts and the state goes on. Backwards from time 0 it ends at
        // once, so the time has to be set first.
        if ((m_speed > 0.0f && m_time >= l - tol) || (m_speed < 0.0f && m_time <= tol)) {
            m_time = m_speed > 0.0f ? l : 0.0;
            return false;
        }
        m_time = std::clamp(m_time, 0.0, l);
        return true;
    }
    return true;
}

void AnimationState::apply(SceneObject& root) {
    const auto& curves = m_clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationClip::Curve& curve = curves[i];
        Binding& binding = m_bindings[i];
        if (!binding.resolved) {
            // Marked before the search, so a missing object is warned about once and its curve
            // skipped from then on.
            binding.resolved = true;
            SceneObject* target = curve.path.empty() ? &root : root.findChild(curve.path);
            if (!target) {
                Log::warning("Animation clip '{}' animates '{}', which '{}' does not have: fix the "
                             "curve's path or rename the object.",
                             m_clip->path(), curve.path, root.path());
            }
            binding.target.reset(target);
        }
        SceneObject* target = binding.target.get();
        if (!target) {
            continue;
        }
        AnimationClip::applyCurve(curve, *target, m_time);
    }
}

} // namespace rt
