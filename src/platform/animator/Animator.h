#pragma once
/// The animation state machine component: runs an AnimatorController on its object.
/// Triggers stay set until a transition consumes them; bools keep their value. Each
/// layer has a current state; a transition takes its duration, during which the layer
/// still reports the state being left, while the entered state's motion already plays.
/// Evaluated after the per-frame step (in the late per-frame call).

#include "platform/animator/AnimatorController.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

/// What a layer reports: its current state (the state being left during a transition).
class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(std::string name, float normalizedTime)
        : m_name(std::move(name)), m_normalizedTime(normalizedTime) {}
    bool IsName(std::string_view name) const { return m_name == name; }
    const std::string& name() const { return m_name; }
    float normalizedTime() const { return m_normalizedTime; }

private:
    std::string m_name;
    float m_normalizedTime = 0.0f;
};

class Animator : public Component {
public:
    static constexpr const char* kClassName = "Animator";
    static void describe(ClassBuilder<Animator>& b);

    std::shared_ptr<AnimatorController> controller;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool isTriggerSet(const std::string& name) const;
    /// True while some trigger is set and no transition has taken it yet.
    bool anyTriggerSet() const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// The state a running transition leads to, or empty.
    std::string nextStateName(int layer) const;
    /// Layer 0's current state, for inspection.
    std::string currentState() const;

    /// Every frame while a layer is in a transition, a transition's conditions hold (it
    /// starts in the next evaluation), or the motion that plays has not reached its end
    /// (a looping one never does); before the first evaluation too.
    double nextWakeTime() const override;

protected:
    void onCreate() override;
    void onLateUpdate() override;

private:
    struct LayerRun {
        const AnimatorController::Layer* layer = nullptr;
        const AnimatorController::State* current = nullptr;
        const AnimatorController::State* next = nullptr;
        double stateTime = 0.0;
        double transitionTime = 0.0;
        float transitionDuration = 0.0f;
        const AnimatorController::State* playing = nullptr; // whose motion plays
        double motionTime = 0.0;
    };

    void ensureStarted();
    bool conditionsHold(const AnimatorController::Transition& t) const;
    void consumeTriggers(const AnimatorController::Transition& t);
    void enter(LayerRun& run, const AnimatorController::State* state);
    void applyMotion(LayerRun& run);
    const LayerRun* run(int layer) const;

    bool m_started = false;
    std::vector<LayerRun> m_layers;
    std::unordered_map<std::string, bool> m_triggers;
    std::unordered_map<std::string, bool> m_bools;
};

} // namespace rt
