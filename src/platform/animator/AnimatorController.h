#pragma once
/// A state machine asset (kind "statemachine"): parameters (triggers and bools) and
/// layers of named states with transitions. A state may have a motion, an animation clip
/// played on the animator's object while the state is entered. Format in
/// docs/state-machines.md.

#include "platform/content/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class AnimationClip;
class AssetDatabase;

class AnimatorController : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kStateMachine;

    enum class ParameterType { Trigger, Bool };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        bool defaultBool = false;
    };
    /// A condition on a parameter: a trigger that is set, or a bool that is true / false.
    struct Condition {
        std::string parameter;
        enum class Mode { Trigger, If, IfNot } mode = Mode::Trigger;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> motion; // may be null
        float speed = 1.0f;
    };
    /// From a state ("" = any state) to another, when every condition holds; takes
    /// `duration` seconds, during which the layer still reports the state being left.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        float duration = 0.0f;
    };
    struct Layer {
        std::string name;
        std::string defaultState;
        std::vector<State> states;
        std::vector<Transition> transitions;
        const State* state(std::string_view name) const;
    };

    AnimatorController(std::string name, std::string path, std::vector<Parameter> parameters,
                       std::vector<Layer> layers);
    AssetKind kind() const override { return kAssetKind; }

    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const Parameter* parameter(std::string_view name) const;
    const std::vector<Layer>& layers() const { return m_layers; }

    /// Reads the JSON text of a state machine; motions load through the database (may be
    /// null in tests without motions). Errors are logged with the file and the place.
    static std::shared_ptr<AnimatorController>
    fromJson(std::string name, std::string path, std::string_view text, AssetDatabase* database);

private:
    std::vector<Parameter> m_parameters;
    std::vector<Layer> m_layers;
};

/// Registers the loader of state machines with the database.
void registerStateMachineLoader(AssetDatabase& database);

} // namespace rt
