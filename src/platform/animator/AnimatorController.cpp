/*
 * Builds a state machine from JSON text and checks that the names inside it fit together. Reading
 * goes from parameters to layers, and within a layer from states to the default state to
 * transitions, because the later steps are checked against the earlier ones. Mistakes are gathered
 * in a Reader with their place in the JSON while reading goes on; a single one is enough to give
 * null instead of a controller. Motions are loaded through the database in the same pass.
 */
#include "platform/animator/AnimatorController.h"

#include "platform/animation/AnimationClip.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace rt {

// The first match wins, so a later state with a repeated name cannot be reached by name. The
// pointer leads into the states vector and lasts only until that vector is changed.
const AnimatorController::State* AnimatorController::Layer::state(std::string_view n) const {
    for (const auto& s : states) {
        if (s.name == n) {
            return &s;
        }
    }
    return nullptr;
}

// Nothing is checked here. A caller that does not go through fromJson must itself see that
// transitions lead to existing states, since the Animator reads the name of the state it enters.
AnimatorController::AnimatorController(std::string name, std::string path,
                                       std::vector<Parameter> parameters, std::vector<Layer> layers)
    : Asset(std::move(name), std::move(path)), m_parameters(std::move(parameters)),
      m_layers(std::move(layers)) {}

// Null tells the Animator's setters that a name is undeclared. With repeated names the first one
// counts.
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

// Gathers messages so that one load can report several mistakes. Places are built up from the
// caller's prefix, as in "/layers/0/states/2/name".
struct Reader {
    std::string file;
    std::vector<std::string> errors;
    void error(const std::string& pointer, const std::string& expected) {
        errors.push_back(file + " at " + pointer + ": expected " + expected);
    }
    // Gives an empty string on failure and leaves it to the error list to stop the load. Passing
    // false for required only excuses a missing key: a value that is not a string is still an
    // error.
    std::string str(const Json& j, const char* key, const std::string& p, bool required = true) {
        // Asked first because indexing a const JSON object with a missing key is undefined
        // behaviour.
        if (!j.contains(key)) {
            if (required) {
                error(p + "/" + key, "a string");
            }
            return {};
        }
        if (!j[key].is_string()) {
            error(p + "/" + key, "a string");
            return {};
        }
        return j[key].get<std::string>();
    }
};

} // namespace

// Text that does not parse, or whose root is not an object, ends the load at once, as there is
// nothing to walk through. With a null database, motions stay unset and no error is raised for
// them.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(std::string name, std::string path,
                                                                 std::string_view text,
                                                                 AssetDatabase* database) {
    Reader r{path, {}};
    Json j;
    if (ContentJsonError bad; !parseContentJson(text, j, bad)) {
        Log::error("{} at {}: expected {}", path, bad.pointer.empty() ? "/" : bad.pointer,
                   bad.expected);
        return nullptr;
    }
    if (!j.is_object()) {
        Log::error("{} at /: expected a JSON object of kind \"statemachine\"", path);
        return nullptr;
    }
    // Read before the layers, whatever the order of the keys in the text, because conditions are
    // checked against this list. The key may be left out, but then no condition can name a
    // parameter.
    std::vector<Parameter> params;
    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) {
            r.error("/parameters", "an array of {\"name\", \"type\": \"trigger\"|\"bool\"}");
        } else {
            for (std::size_t i = 0; i < j["parameters"].size(); ++i) {
                const Json& pj = j["parameters"][i];
                const std::string p = "/parameters/" + std::to_string(i);
                if (!pj.is_object()) {
                    r.error(p, "a parameter object");
                    continue;
                }
                Parameter par;
                par.name = r.str(pj, "name", p);
                const std::string type = r.str(pj, "type", p);
                if (type == "bool") {
                    par.type = ParameterType::Bool;
                    // Only a bool has a default; on a trigger the key is ignored.
                    if (pj.contains("default")) {
                        if (pj["default"].is_boolean()) {
                            par.defaultBool = pj["default"].get<bool>();
                        } else {
                            r.error(p + "/default", "a boolean");
                        }
                    }
                } else if (type != "trigger") {
                    r.error(p + "/type", "\"trigger\" or \"bool\"");
                }
                // Kept even after an error, so that conditions naming this parameter do not add
                // follow-up errors. The recorded error already prevents a controller from being
                // built.
                params.push_back(par);
            }
        }
    }
    std::vector<Layer> layers;
    // The contains test has to come first: j is not const, so indexing a missing key would insert
    // a null into it.
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        r.error("/layers", "an array of at least one layer");
    } else {
        for (std::size_t li = 0; li < j["layers"].size(); ++li) {
            const Json& lj = j["layers"][li];
            const std::string lp = "/layers/" + std::to_string(li);
            if (!lj.is_object()) {
                r.error(lp, "a layer object");
                continue;
            }
            Layer layer;
            layer.name = r.str(lj, "name", lp, false);
            // The array must be present but may be empty; the layer then has no default state and
            // the Animator leaves it idle.
            if (lj.contains("states") && lj["states"].is_array()) {
                for (std::size_t si = 0; si < lj["states"].size(); ++si) {
                    const Json& sj = lj["states"][si];
                    const std::string sp = lp + "/states/" + std::to_string(si);
                    if (!sj.is_object()) {
                        r.error(sp, "a state object");
                        continue;
                    }
                    State s;
                    s.name = r.str(sj, "name", sp);
                    if (sj.contains("speed")) {
                        if (!detail::numberFits(sj["speed"], s.speed)) {
                            r.error(sp + "/speed", "a number within the range of a float");
                        }
                    }
                    // A null motion counts the same as a missing one: the state plays nothing.
                    if (sj.contains("motion") && !sj["motion"].is_null()) {
                        const std::string m = r.str(sj, "motion", sp);
                        if (!m.empty() && database) {
                            std::string why;
                            // One null test covers two cases, an asset that did not load and an
                            // asset that is not an animation clip.
                            s.motion = std::dynamic_pointer_cast<AnimationClip>(
                                database->tryLoad(m, AssetKinds::kAnimation, why));
                            if (!s.motion) {
                                r.error(sp + "/motion", "an animation clip; \"" + m + "\" " + why);
                            }
                        }
                    }
                    layer.states.push_back(std::move(s));
                }
            } else {
                r.error(lp + "/states", "an array of states");
            }
            layer.defaultState = r.str(lj, "defaultState", lp, false);
            // With the states "idle" and "run" and no default given, the layer starts in "idle".
            // The check below therefore catches a default that was written but names no state.
            if (layer.defaultState.empty() && !layer.states.empty()) {
                layer.defaultState = layer.states.front().name;
            }
            if (!layer.defaultState.empty() && !layer.state(layer.defaultState)) {
                r.error(lp + "/defaultState", "the name of a state of this layer");
            }
            if (lj.contains("transitions")) {
                if (!lj["transitions"].is_array()) {
                    r.error(lp + "/transitions", "an array of transitions");
                } else {
                    for (std::size_t ti = 0; ti < lj["transitions"].size(); ++ti) {
                        const Json& tj = lj["transitions"][ti];
                        const std::string tp = lp + "/transitions/" + std::to_string(ti);
                        if (!tj.is_object()) {
                            r.error(tp, "a transition object");
                            continue;
                        }
                        Transition t;
                        t.from = r.str(tj, "from", tp, false);
                        t.to = r.str(tj, "to", tp);
                        // A missing source and "Any" mean the same and are both stored as an empty
                        // string, which is what the Animator tests for. A state that is itself
                        // called "Any" can therefore not be named as a source.
                        if (!t.from.empty() && t.from != "Any" && !layer.state(t.from)) {
                            r.error(tp + "/from",
                                    "a state of this layer or \"Any\", not \"" + t.from + "\"");
                        }
                        if (t.from == "Any") {
                            t.from.clear();
                        }
                        if (!layer.state(t.to)) {
                            r.error(tp + "/to", "a state of this layer, not \"" + t.to + "\"");
                        }
                        if (tj.contains("duration")) {
                            // A duration of 0 is valid, and is also what a missing key leaves: the
                            // Animator then enters the target in the same frame the conditions
                            // hold.
                            if (float d = -1; detail::numberFits(tj["duration"], d) && d >= 0.0f) {
                                t.duration = d;
                            } else {
                                r.error(tp + "/duration", "seconds, 0 or more");
                            }
                        }
                        // A transition without conditions is allowed and holds as soon as its
                        // source state is current.
                        if (tj.contains("conditions") && tj["conditions"].is_array()) {
                            for (std::size_t ci = 0; ci < tj["conditions"].size(); ++ci) {
                                const Json& cj = tj["conditions"][ci];
                                const std::string cp = tp + "/conditions/" + std::to_string(ci);
                                Condition c;
                                // The string "jump" is short for {"parameter": "jump"}, because a
                                // condition's mode starts out as Trigger.
                                if (cj.is_string()) {
                                    c.parameter = cj.get<std::string>(); // a trigger
                                } else if (cj.is_object()) {
                                    c.parameter = r.str(cj, "parameter", cp);
                                    // The modes are written as strings; a bare JSON true or false
                                    // is refused by str(). A missing mode means a trigger.
                                    const std::string mode = r.str(cj, "mode", cp, false);
                                    if (mode == "true") {
                                        c.mode = Condition::Mode::If;
                                    } else if (mode == "false") {
                                        c.mode = Condition::Mode::IfNot;
                                    } else if (!mode.empty() && mode != "trigger") {
                                        r.error(cp + "/mode", "\"trigger\", \"true\" or \"false\"");
                                    }
                                } else {
                                    r.error(cp, "a trigger's name or {\"parameter\", \"mode\"}");
                                    continue;
                                }
                                bool known = false;
                                // Catches a misspelt name at load time; in a running machine an
                                // undeclared parameter would simply read as false.
                                for (const auto& p : params) {
                                    known |= p.name == c.parameter;
                                }
                                if (!known) {
                                    r.error(cp,
                                            "a declared parameter, not \"" + c.parameter + "\"");
                                }
                                t.conditions.push_back(c);
                            }
                        }
                        // The order of the list matters: the Animator takes the first transition
                        // whose conditions hold.
                        layer.transitions.push_back(std::move(t));
                    }
                }
            }
            layers.push_back(std::move(layer));
        }
    }
    // The whole list is logged before giving up, so a file with three recorded mistakes yields
    // three log entries in one load.
    if (!r.errors.empty()) {
        for (const auto& e : r.errors) {
            Log::error(e);
        }
        return nullptr;
    }
    return std::make_shared<AnimatorController>(std::move(name), std::move(path), std::move(params),
                                                std::move(layers));
}

void registerStateMachineLoader(AssetDatabase& database) {
    // The loader goes back to the same database for the motions, so loads nest. The captured
    // pointer must stay valid as long as the loader can be called.
    AssetDatabase* db = &database;
    database.registerLoader(AssetKinds::kStateMachine,
                            [db](const AssetSource& source) -> std::shared_ptr<Asset> {
                                return AnimatorController::fromJson(
                                    source.name, source.relativePath, source.text(), db);
                            });
}

} // namespace rt
