#include "platform/animator/AnimatorController.h"

#include "platform/animation/AnimationClip.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rt {

const AnimatorController::State* AnimatorController::Layer::state(std::string_view n) const {
    for (const auto& s : states) {
        if (s.name == n) {
            return &s;
        }
    }
    return nullptr;
}

AnimatorController::AnimatorController(std::string name, std::string path,
                                       std::vector<Parameter> parameters, std::vector<Layer> layers)
    : Asset(std::move(name), std::move(path)), m_parameters(std::move(parameters)),
      m_layers(std::move(layers)) {}

const AnimatorController::Parameter* AnimatorController::parameter(std::string_view n) const {
    for (const auto& p : m_parameters) {
        if (p.name == n) {
            return &p;
        }
    }
    return nullptr;
}

namespace {

using Json = nlohmann::json;

/// A member that is a string, "" when it is missing (reported when required) or wrong.
std::string str(const ContentNode& node, std::string_view key, Need need = Need::Required) {
    std::string out;
    node.read(key, out, "a string", need);
    return out;
}

AnimatorController::Parameter readParameter(const ContentNode& node) {
    AnimatorController::Parameter par;
    node.allowKeys({"name", "type", "default"}, "only \"name\", \"type\" and \"default\"");
    par.name = str(node, "name");
    const std::string type = str(node, "type");
    if (type == "bool") {
        par.type = AnimatorController::ParameterType::Bool;
        node.read("default", par.defaultBool, "a boolean");
    } else if (type != "trigger") {
        node.failAt("type", "\"trigger\" or \"bool\"");
    }
    return par;
}

AnimatorController::State readState(const ContentNode& node, AssetDatabase* database) {
    AnimatorController::State s;
    node.allowKeys({"name", "motion", "speed"}, "only \"name\", \"motion\" and \"speed\"");
    s.name = str(node, "name");
    node.read("speed", s.speed, "a number within the range of a float");
    if (const auto motion = node.member("motion"); motion && !motion->json().is_null()) {
        std::string m;
        motion->read(m, "a string");
        if (!m.empty() && database) {
            std::string why;
            s.motion = std::dynamic_pointer_cast<AnimationClip>(
                database->tryLoad(m, AssetKinds::kAnimation, why));
            if (!s.motion) {
                motion->fail("an animation clip; \"" + m + "\" " + why);
            }
        }
    }
    return s;
}

AnimatorController::Condition
readCondition(const ContentNode& node, const std::vector<AnimatorController::Parameter>& params,
              bool& ok) {
    using Condition = AnimatorController::Condition;
    Condition c;
    ok = true;
    if (node.json().is_string()) {
        c.parameter = node.json().get<std::string>(); // a trigger
    } else if (node.json().is_object()) {
        node.allowKeys({"parameter", "mode"}, "only \"parameter\" and \"mode\"");
        c.parameter = str(node, "parameter");
        const std::string mode = str(node, "mode", Need::Optional);
        if (mode == "true") {
            c.mode = Condition::Mode::If;
        } else if (mode == "false") {
            c.mode = Condition::Mode::IfNot;
        } else if (!mode.empty() && mode != "trigger") {
            node.failAt("mode", "\"trigger\", \"true\" or \"false\"");
        }
    } else {
        ok = node.fail("a trigger's name or {\"parameter\", \"mode\"}");
        return c;
    }
    const bool known = std::any_of(params.begin(), params.end(),
                                   [&](const auto& p) { return p.name == c.parameter; });
    if (!known) {
        node.fail("a declared parameter, not \"" + c.parameter + "\"");
    }
    return c;
}

AnimatorController::Transition
readTransition(const ContentNode& node, const AnimatorController::Layer& layer,
               const std::vector<AnimatorController::Parameter>& params) {
    AnimatorController::Transition t;
    node.allowKeys({"from", "to", "conditions", "duration"},
                   "only \"from\", \"to\", \"conditions\" and \"duration\"");
    t.from = str(node, "from", Need::Optional);
    t.to = str(node, "to");
    if (!t.from.empty() && t.from != "Any" && !layer.state(t.from)) {
        node.failAt("from", "a state of this layer or \"Any\", not \"" + t.from + "\"");
    }
    if (t.from == "Any") {
        t.from.clear();
    }
    if (!layer.state(t.to)) {
        node.failAt("to", "a state of this layer, not \"" + t.to + "\"");
    }
    if (const auto d = node.member("duration")) {
        if (float seconds = -1; detail::numberFits(d->json(), seconds) && seconds >= 0.0f) {
            t.duration = seconds;
        } else {
            d->fail("seconds, 0 or more");
        }
    }
    if (const auto cs = node.member("conditions"); cs && cs->json().is_array()) {
        cs->eachElement([&](const ContentNode& c) {
            bool ok = true;
            auto condition = readCondition(c, params, ok);
            if (ok) {
                t.conditions.push_back(std::move(condition));
            }
        });
    }
    return t;
}

AnimatorController::Layer readLayer(const ContentNode& node, AssetDatabase* database,
                                    const std::vector<AnimatorController::Parameter>& params) {
    AnimatorController::Layer layer;
    node.allowKeys({"name", "defaultState", "states", "transitions"},
                   "only \"name\", \"defaultState\", \"states\" and \"transitions\"");
    layer.name = str(node, "name", Need::Optional);
    if (const auto states = node.member("states"); states && states->json().is_array()) {
        states->eachElement([&](const ContentNode& s) {
            if (s.expectObject("a state object")) {
                layer.states.push_back(readState(s, database));
            }
        });
    } else {
        node.failAt("states", "an array of states");
    }
    layer.defaultState = str(node, "defaultState", Need::Optional);
    if (layer.defaultState.empty() && !layer.states.empty()) {
        layer.defaultState = layer.states.front().name;
    }
    if (!layer.defaultState.empty() && !layer.state(layer.defaultState)) {
        node.failAt("defaultState", "the name of a state of this layer");
    }
    if (const auto ts = node.member("transitions");
        ts && ts->expectArray("an array of transitions")) {
        ts->eachElement([&](const ContentNode& t) {
            if (t.expectObject("a transition object")) {
                layer.transitions.push_back(readTransition(t, layer, params));
            }
        });
    }
    return layer;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(std::string name, std::string path,
                                                                 std::string_view text,
                                                                 AssetDatabase* database) {
    ContentErrors errors(path);
    Json j;
    if (ContentJsonError bad; !parseContentJson(text, j, bad)) {
        errors.error(bad.pointer, bad.expected);
        errors.log();
        return nullptr;
    }
    const ContentNode doc(j, "", errors);
    if (!doc.expectObject("a JSON object of kind \"statemachine\"")) {
        errors.log();
        return nullptr;
    }
    doc.allowKeys({"kind", "parameters", "layers"}, "only \"kind\", \"parameters\" and \"layers\"");
    std::vector<Parameter> params;
    if (const auto ps = doc.member("parameters");
        ps && ps->expectArray("an array of {\"name\", \"type\": \"trigger\"|\"bool\"}")) {
        ps->eachElement([&](const ContentNode& p) {
            if (p.expectObject("a parameter object")) {
                params.push_back(readParameter(p));
            }
        });
    }
    std::vector<Layer> layers;
    const auto ls = doc.member("layers");
    if (!ls || !ls->json().is_array() || ls->json().empty()) {
        doc.failAt("layers", "an array of at least one layer");
    } else {
        ls->eachElement([&](const ContentNode& l) {
            if (l.expectObject("a layer object")) {
                layers.push_back(readLayer(l, database, params));
            }
        });
    }
    if (!errors.log()) {
        return nullptr;
    }
    return std::make_shared<AnimatorController>(std::move(name), std::move(path), std::move(params),
                                                std::move(layers));
}

void registerStateMachineLoader(AssetDatabase& database) {
    AssetDatabase* db = &database;
    database.registerLoader(AssetKinds::kStateMachine,
                            [db](const AssetSource& source) -> std::shared_ptr<Asset> {
                                return AnimatorController::fromJson(
                                    source.name, source.relativePath, source.text(), db);
                            });
}

} // namespace rt
