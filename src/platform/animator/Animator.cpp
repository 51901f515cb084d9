/*
 * Runs a layered state machine once per late update and poses the object from clip curves.
 * Starting is lazy: ensureStarted does nothing until a controller is present, then builds one run
 * per layer. SetTrigger and SetBool record values that the late update later tests, after it has
 * advanced the clocks and ended any transition that is due. nextWakeTime repeats the same
 * transition test without changing anything, so the two must stay in step. The runs point into the
 * controller's own layers and states, which must stay in place while they are used.
 */
#include "platform/animator/Animator.h"

#include "platform/animation/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <cmath>

namespace rt {

void Animator::describe(ClassBuilder<Animator>& b) {
    b.field("controller", &Animator::controller)
        .property("currentState", &Animator::currentState)
        .method("SetTrigger", &Animator::SetTrigger)
        .method("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::onCreate() {
    ensureStarted();
}

// Without a controller this returns with m_started still false, so one assigned later is picked up
// by the next call.
void Animator::ensureStarted() {
    if (m_started || !controller) {
        return;
    }
    m_started = true;
    for (const auto& p : controller->parameters()) {
        if (p.type == AnimatorController::ParameterType::Bool) {
            m_bools[p.name] = p.defaultBool;
        }
    }
    m_layers.clear();
    for (const auto& layer : controller->layers()) {
        LayerRun r;
        r.layer = &layer;
        // In a layer without states nothing is found and the run's current state is null; the
        // update and the wake test skip such a run.
        enter(r, layer.state(layer.defaultState));
        m_layers.push_back(r);
    }
    // Shows the default states' pose at motion time 0 without waiting for a late update.
    for (auto& r : m_layers) {
        applyMotion(r);
    }
}

void Animator::SetTrigger(const std::string& name) {
    ensureStarted();
    const auto* p = controller ? controller->parameter(name) : nullptr;
    if (!p || p->type != AnimatorController::ParameterType::Trigger) {
        Log::warning("Animator on '{}': the state machine has no trigger \"{}\"", object().path(),
                     name);
        return;
    }
    m_triggers[name] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    // No name check is needed: an entry holding false reads the same as no entry.
    m_triggers[name] = false;
}

bool Animator::isTriggerSet(const std::string& name) const {
    auto it = m_triggers.find(name);
    return it != m_triggers.end() && it->second;
}

bool Animator::anyTriggerSet() const {
    for (const auto& [name, set] : m_triggers) {
        if (set) {
            return true;
        }
    }
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    // Starting comes first because a later start would write the parameter's default over the
    // value set here.
    ensureStarted();
    const auto* p = controller ? controller->parameter(name) : nullptr;
    if (!p || p->type != AnimatorController::ParameterType::Bool) {
        Log::warning("Animator on '{}': the state machine has no bool \"{}\"", object().path(),
                     name);
        return;
    }
    m_bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

const Animator::LayerRun* Animator::run(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_layers.size()) {
        return nullptr;
    }
    return &m_layers[static_cast<std::size_t>(layer)];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->ensureStarted();
    const LayerRun* r = run(layer);
    if (!r || !r->current) {
        return {};
    }
    float normalized = 0.0f;
    if (r->current->motion && r->current->motion->length() > 0) {
        // Neither wrapped nor clamped: 5 seconds of state time over a 2-second clip give 2.5, for
        // a looping clip too.
        normalized = static_cast<float>(r->stateTime / r->current->motion->length());
    }
    return AnimatorStateInfo(r->current->name, normalized);
}

bool Animator::IsInTransition(int layer) const {
    const LayerRun* r = run(layer);
    return r && r->next;
}

std::string Animator::nextStateName(int layer) const {
    const LayerRun* r = run(layer);
    return r && r->next ? r->next->name : std::string();
}

std::string Animator::currentState() const {
    return GetCurrentAnimatorStateInfo(0).name();
}

// The conditions are joined by AND, so an empty list holds at once. A name without a stored value
// reads as false, which makes IfNot hold for it.
bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        switch (c.mode) {
        case AnimatorController::Condition::Mode::Trigger:
            if (!isTriggerSet(c.parameter)) {
                return false;
            }
            break;
        case AnimatorController::Condition::Mode::If:
            if (!GetBool(c.parameter)) {
                return false;
            }
            break;
        case AnimatorController::Condition::Mode::IfNot:
            if (GetBool(c.parameter)) {
                return false;
            }
            break;
        }
    }
    return true;
}

// The layers share the triggers and are updated in order, so one consumed here is gone for the
// later layers in the same frame.
void Animator::consumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        if (c.mode == AnimatorController::Condition::Mode::Trigger) {
            m_triggers[c.parameter] = false;
        }
    }
}

double Animator::nextWakeTime() const {
    if (!m_started) {
        return controller ? wake::kNow : wake::kNever;
    }
    for (const auto& r : m_layers) {
        if (!r.current) {
            continue;
        }
        if (r.next) {
            return wake::kNow;
        }
        for (const auto& t : r.layer->transitions) {
            if ((t.from.empty() || t.from == r.current->name) && conditionsHold(t)) {
                return wake::kNow;
            }
        }
        if (r.playing && r.playing->motion && r.playing->speed != 0.0f) {
            const AnimationClip& clip = *r.playing->motion;
            const bool looping = clip.wrapMode() == WrapMode::Loop && clip.length() > 0;
            // Forward motion is done at the clip's length, backward motion at 0: a 1.5-second clip
            // that does not loop, at motion time 1.5 and speed 1, asks for no more frames.
            const bool running =
                r.playing->speed > 0.0f ? r.motionTime < clip.length() : r.motionTime > 0.0;
            if (looping || running) {
                return wake::kNow;
            }
        }
    }
    return wake::kNever;
}

void Animator::enter(LayerRun& r, const AnimatorController::State* state) {
    r.current = state;
    r.next = nullptr;
    r.stateTime = 0.0;
    if (r.playing != state) {
        r.playing = state;
        r.motionTime = 0.0;
    }
}

void Animator::applyMotion(LayerRun& r) {
    if (!r.playing || !r.playing->motion) {
        return;
    }
    const AnimationClip& clip = *r.playing->motion;
    double t = r.motionTime;
    if (clip.wrapMode() == WrapMode::Loop && clip.length() > 0) {
        // In a 1-second loop, motion time 2.5 shows 0.5, and exactly 1 shows time 0 again. A clip
        // that does not loop holds its end pose instead.
        t = std::fmod(t, clip.length());
    } else if (t > clip.length()) {
        t = clip.length();
    }
    for (const auto& curve : clip.curves()) {
        SceneObject* target = curve.path.empty() ? &object() : object().findChild(curve.path);
        if (target) {
            AnimationClip::applyCurve(curve, *target, t);
        }
    }
}

void Animator::onLateUpdate() {
    ensureStarted();
    const double dt = engine().deltaTime();
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer) {
        LayerRun& r = m_layers[layer];
        if (!r.current) {
            continue;
        }
        const AnimatorController::State* before = r.current;
        // During a transition the two clocks follow different states: stateTime the one being
        // left, motionTime the one being entered, each at its own speed.
        r.stateTime += dt * r.current->speed;
        r.motionTime += dt * (r.playing ? r.playing->speed : 1.0f);
        if (r.next) {
            r.transitionTime += dt;
            // The tolerance absorbs rounding in the summed frame times. The overshoot becomes the
            // new state's time: with a duration of 0.25 and frames of 0.1, the third frame ends
            // the transition with stateTime near 0.05, while the motion has already run 0.3 at
            // speed 1.
            if (r.transitionTime + 1e-9 >= r.transitionDuration) {
                const auto* to = r.next;
                r.next = nullptr;
                r.current = to;
                r.stateTime = r.transitionTime - r.transitionDuration;
            }
        }
        // Tested after the block above, so a new transition can begin in the frame that ended the
        // last one. While one is running no other is considered, and set triggers wait.
        if (!r.next) {
            // The first transition whose conditions hold, from this state or any state.
            for (const auto& t : r.layer->transitions) {
                if ((t.from.empty() || t.from == r.current->name) && conditionsHold(t)) {
                    const auto* to = r.layer->state(t.to);
                    consumeTriggers(t);
                    r.playing = to;
                    // Reset here because enter() keeps the clock of a motion that is already
                    // playing; this way a transition into the same state restarts its clip.
                    r.motionTime = 0.0;
                    if (t.duration <= 0.0f) {
                        enter(r, to);
                    } else {
                        r.next = to;
                        r.transitionTime = 0.0;
                        r.transitionDuration = t.duration;
                    }
                    // Going on would test the remaining transitions against a state that may just
                    // have changed.
                    break;
                }
            }
        }
        applyMotion(r);
        // The journal tells an onlooker (the events file, a test of the real window) where
        // the state machine went.
        if (r.current != before) {
            engine().journal().record("state", nlohmann::json{{"object", object().path()},
                                                              {"layer", layer},
                                                              {"state", r.current->name}});
        }
    }
}

} // namespace rt
