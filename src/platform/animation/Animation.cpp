/*
 * Plays an object's clips one at a time, through one state per clip name. States are made on
 * demand: playing, looking up, counting or adding first creates those missing for newly assigned
 * clips. Playing rewinds the other states, starts the chosen one and applies its pose at once. The
 * late update then advances it, applies the pose and rewinds it once it has ended, while
 * nextWakeTime tells whether a playing state still needs that work.
 */
#include "platform/animation/Animation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace rt {

void Animation::describe(ClassBuilder<Animation>& b) {
    b.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .property("isPlaying", &Animation::anyPlaying)
        .method("Play", &Animation::playNamed)
        .method("PlayDefault", &Animation::playDefault)
        .method("Stop", static_cast<void (Animation::*)()>(&Animation::stop));
}

bool Animation::play() {
    if (!clip) {
        Log::warning("Animation on '{}' has no default clip to play: assign its clip in the "
                     "content.",
                     object().path());
        return false;
    }
    // Goes by name, so the default clip plays through whichever state took that name first.
    return play(clip->name());
}

bool Animation::play(std::string_view name) {
    syncStates();
    AnimationState* chosen = findState(name);
    if (!chosen) {
        Log::warning("Animation on '{}' has no clip named '{}': add the clip to its clips.",
                     object().path(), name);
        return false;
    }
    // Rewinding moves no objects, so whatever the new clip does not animate keeps the pose the old
    // one left.
    for (const auto& s : m_states) {
        if (s.get() != chosen && s->isPlaying()) {
            s->rewind();
        }
    }
    chosen->start();
    chosen->apply(object());
    return true;
}

void Animation::stop() {
    for (const auto& s : m_states) {
        s->rewind();
    }
}

void Animation::stop(std::string_view name) {
    // No sync is needed: a clip that has no state yet cannot be playing.
    if (AnimationState* s = findState(name)) {
        s->rewind();
    }
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(),
                       [](const auto& s) { return s->isPlaying(); });
}

double Animation::nextWakeTime() const {
    const double tol = Scheduler::kTimeTolerance;
    const Engine* e = object().engine();
    for (const auto& s : m_states) {
        if (!s->isPlaying()) {
            continue;
        }
        // At rest although playing: held at speed 0, or clamped at the end it runs to;
        // unless its time was set in this frame, which the next frame's pose shows.
        const bool setNow = e && s->m_holdFrame == e->frameCount();
        const bool held = s->speed() == 0.0f;
        // With length 2, speed 1 rests at time 2 and speed -1 at time 0; speed 1 at time 0 still
        // has to run.
        const bool clampedAtEnd = s->wrapMode() == WrapMode::Clamp &&
                                  ((s->speed() > 0.0f && s->time() >= s->length() - tol) ||
                                   (s->speed() < 0.0f && s->time() <= tol));
        if (setNow || !(held || clampedAtEnd)) {
            return wake::kNow;
        }
    }
    return wake::kNever;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = findState(name);
    return s && s->isPlaying();
}

AnimationState* Animation::state(std::string_view name) {
    syncStates();
    return findState(name);
}

void Animation::addClip(std::shared_ptr<AnimationClip> added) {
    if (added && std::none_of(clips.begin(), clips.end(),
                              [&](const auto& c) { return c && c->name() == added->name(); })) {
        clips.push_back(std::move(added));
    }
    syncStates();
}

std::size_t Animation::stateCount() {
    syncStates();
    return m_states.size();
}

void Animation::onStart() {
    if (playAutomatically && clip) {
        play();
    }
}

void Animation::onLateUpdate() {
    const Engine& e = engine();
    // Index loop: a curve that toggles objects may reach code that plays another state.
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        // States are held by pointer, so this reference stays good if a curve's side effects make
        // the vector grow.
        AnimationState& s = *m_states[i];
        if (!s.isPlaying()) {
            continue;
        }
        // The last pose is applied before the rewind: a Once clip of length 2 shows time 2, then
        // its state returns to 0 while the objects stay.
        const bool goesOn = s.advance(e.frameCount(), e.deltaTime());
        s.apply(object());
        if (!goesOn) {
            s.rewind();
        }
    }
}

void Animation::syncStates() {
    // The default clip is offered first, so it wins over a listed clip of the same name when both
    // are new. Nothing is removed here, which keeps pointers from state() valid when the clips
    // change.
    auto add = [this](const std::shared_ptr<AnimationClip>& c) {
        if (c && !findState(c->name())) {
            m_states.push_back(std::make_unique<AnimationState>(*this, c));
        }
    };
    add(clip);
    for (const auto& c : clips) {
        add(c);
    }
}

AnimationState* Animation::findState(std::string_view name) const {
    for (const auto& s : m_states) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

} // namespace rt
