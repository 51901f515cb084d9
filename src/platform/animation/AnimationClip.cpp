/*
 * Reads animation clips from JSON text, and turns a curve and a time into a change of an object.
 * The loader hands a source's text to fromJson, whose reader collects errors as it goes and yields
 * a clip only when there are none. Later applyCurve samples a curve's keys and writes the value to
 * the transform, the active flag, the canvas group or the rectangle. Sampling relies on the time
 * order of keys that the reader enforces, so a clip built in code must keep that order too.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace rt {

namespace {

// A name's position is the value of its WrapMode: reading casts the index to the enum and
// wrapModeName goes the other way, so "clamp" at index 2 must stay WrapMode::Clamp. A new mode
// needs the same place in both lists.
constexpr std::array kWrapNames{"once", "loop", "clamp"};
// Same order as AnimationClip::Property, which is converted in the same two ways.
constexpr std::array kPropertyNames{"localPosition", "localRotation",    "localScale",
                                    "active",        "canvasGroupAlpha", "anchoredPosition"};

/// Numbers a key carries after its time.
std::size_t widthOf(AnimationClip::Property property) {
    switch (property) {
    case AnimationClip::Property::Active:
    case AnimationClip::Property::CanvasGroupAlpha:
        return 1;
    case AnimationClip::Property::AnchoredPosition:
        return 2;
    default:
        return 3;
    }
}

// Joins names for a message: the wrap names come out as "once", "loop" or "clamp", each in quotes.
std::string quotedList(const auto& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "\"" : (i + 1 == names.size() ? " or \"" : ", \"")) +
               std::string(names[i]) + "\"";
    }
    return out;
}

/// Collects every problem of a file before giving up, so that an author fixes them in one go.
class ClipReader {
public:
    // One reader serves one file: errors pile up in it, and a single one makes finish() refuse the
    // clip.
    explicit ClipReader(std::string path) : m_path(std::move(path)) {}

    std::shared_ptr<AnimationClip> read(std::string name, std::string_view text) {
        Json doc;
        if (ContentJsonError bad; !parseContentJson(text, doc, bad)) {
            error(bad.pointer, bad.expected);
            return finish(nullptr);
        }
        if (!doc.is_object()) {
            error("", "an object {\"kind\": \"animation\", \"length\", \"wrap\", \"curves\"}");
            return finish(nullptr);
        }
        // Unknown keys are errors, so a misspelt optional key cannot pass for an absent one.
        for (const auto& [key, value] : doc.items()) {
            if (key != "kind" && key != "length" && key != "wrap" && key != "curves") {
                error("/" + key, "only \"kind\", \"length\", \"wrap\" and \"curves\"");
            }
        }
        std::optional<double> length;
        if (doc.contains("length")) {
            // The float serves only the range check; the clip keeps the file's number as a double.
            if (float l = -1; detail::numberFits(doc["length"], l) && l >= 0.0f) {
                length = doc["length"].get<double>();
            } else {
                error("/length", "a number of seconds, 0 or more");
            }
        }
        WrapMode wrap = WrapMode::Once;
        if (doc.contains("wrap")) {
            // A value that is not a string is treated like an unknown name; only an absent "wrap"
            // falls back to once.
            const auto it = doc["wrap"].is_string()
                                ? std::find(kWrapNames.begin(), kWrapNames.end(),
                                            doc["wrap"].get<std::string>())
                                : kWrapNames.end();
            if (it == kWrapNames.end()) {
                error("/wrap", "one of " + quotedList(kWrapNames));
            } else {
                wrap = static_cast<WrapMode>(it - kWrapNames.begin());
            }
        }
        std::vector<AnimationClip::Curve> curves;
        if (doc.contains("curves")) {
            if (!doc["curves"].is_array()) {
                error("/curves", "an array of curves");
            } else {
                for (std::size_t i = 0; i < doc["curves"].size(); ++i) {
                    curves.push_back(curve(doc["curves"][i], "/curves/" + std::to_string(i)));
                }
            }
        }
        // Curves ending at 0.5 and 2 seconds give a length of 2, and no curves give 0. Curves cut
        // short by an error may have no keys, hence the check.
        if (!length) {
            length = 0.0;
            for (const auto& c : curves) {
                if (!c.keys.empty()) {
                    length = std::max(*length, c.keys.back().time);
                }
            }
        }
        return finish(std::make_shared<AnimationClip>(std::move(name), m_path, *length, wrap,
                                                      std::move(curves)));
    }

private:
    // Returns what it could read even after an error, so that the remaining curves are checked
    // too; the recorded error keeps the partial curve from reaching a caller.
    AnimationClip::Curve curve(const Json& j, const std::string& p) {
        AnimationClip::Curve c;
        if (!j.is_object()) {
            error(p, "a curve {\"path\", \"property\", \"keys\"}");
            return c;
        }
        for (const auto& [key, value] : j.items()) {
            if (key != "path" && key != "property" && key != "keys") {
                error(p + "/" + key, "only \"path\", \"property\" and \"keys\"");
            }
        }
        if (j.contains("path") && !j["path"].is_string()) {
            error(p + "/path", "a '/'-separated path of objects, or \"\" for the animated one");
        } else if (j.contains("path")) {
            c.path = j["path"].get<std::string>();
        }
        const auto it = (j.contains("property") && j["property"].is_string())
                            ? std::find(kPropertyNames.begin(), kPropertyNames.end(),
                                        j["property"].get<std::string>())
                            : kPropertyNames.end();
        // Without a known property the width of a key is unknown, so the keys are left unchecked.
        if (it == kPropertyNames.end()) {
            error(p + "/property", "one of " + quotedList(kPropertyNames));
            return c;
        }
        c.property = static_cast<AnimationClip::Property>(it - kPropertyNames.begin());
        // An anchored position has width 2, so its key is three numbers such as [0.5, 10, 20], and
        // z of the stored value stays 0.
        const std::size_t width = widthOf(c.property);
        const std::string keyForm = width == 1   ? "[time, value]"
                                    : width == 2 ? "[time, x, y]"
                                                 : "[time, x, y, z]";
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
            error(p + "/keys", "a non-empty array of keys " + keyForm);
            return c;
        }
        const Json& keys = j["keys"];
        // A bad key is reported and skipped, and later ones are compared with the last accepted
        // time: the times 0, 2, 1, 3 give one error, for the 1.
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string kp = p + "/keys/" + std::to_string(k);
            const Json& key = keys[k];
            if (!key.is_array() || key.size() != width + 1 ||
                !std::all_of(key.begin(), key.end(), [](const Json& n) { return n.is_number(); })) {
                error(kp, "a key " + keyForm + " of numbers");
                continue;
            }
            AnimationClip::Key out;
            out.time = key[0].get<double>();
            bool fits = std::isfinite(out.time);
            for (std::size_t v = 0; v < width; ++v) {
                fits = detail::numberFits(key[v + 1], out.value[static_cast<int>(v)]) && fits;
            }
            if (!fits) {
                error(kp, "numbers within the range of a float");
                continue;
            }
            // Equal times pass, because two keys at one time author a jump; an earlier time would
            // break the binary search in sample().
            if (out.time < 0.0 || (!c.keys.empty() && out.time < c.keys.back().time)) {
                error(kp + "/0", "a time of 0 or more, not before the previous key's");
                continue;
            }
            c.keys.push_back(out);
        }
        return c;
    }

    void error(const std::string& pointer, const std::string& expected) {
        m_errors.push_back(ContentError{m_path, pointer, expected});
    }

    // Every way out of read() passes here, so a clip is handed out only with an empty error list.
    std::shared_ptr<AnimationClip> finish(std::shared_ptr<AnimationClip> clip) {
        if (m_errors.empty()) {
            return clip;
        }
        for (const auto& e : m_errors) {
            Log::error("Animation clip {}", e.text());
        }
        return nullptr;
    }

    std::string m_path;
    std::vector<ContentError> m_errors;
};

} // namespace

std::string_view wrapModeName(WrapMode mode) {
    return kWrapNames[static_cast<std::size_t>(mode)];
}

std::string_view AnimationClip::propertyName(Property property) {
    return kPropertyNames[static_cast<std::size_t>(property)];
}

glm::vec3 AnimationClip::Curve::sample(double time) const {
    // The reader refuses a curve without keys, but one built in code may have none. It samples as
    // zeros, which applyCurve writes like any value: scale 0, or inactive.
    if (keys.empty()) {
        return glm::vec3(0.0f);
    }
    // The first key later than `time`; a key exactly at `time` is taken as reached, so a
    // jump authored as two keys at one time shows the value after it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](double t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    const Key& before = *(next - 1);
    // After the last key there is nothing to blend towards, and the active flag holds its value
    // until the next key is reached.
    if (next == keys.end() || property == Property::Active) {
        return before.value;
    }
    // Above zero even where keys share a time, since next is later than the sampled time and
    // before is not. With value 0 at 1 s and 10 at 3 s, time 1.5 gives f = 0.25 and the value 2.5.
    const double span = next->time - before.time;
    const auto f = static_cast<float>((time - before.time) / span);
    return glm::mix(before.value, next->value, f);
}

void AnimationClip::applyCurve(const Curve& curve, SceneObject& target, double time) {
    const glm::vec3 v = curve.sample(time);
    switch (curve.property) {
    case Property::LocalPosition:
        target.transform().localPosition = v;
        break;
    case Property::LocalRotation:
        target.transform().setLocalEulerAngles(v);
        break;
    case Property::LocalScale:
        target.transform().localScale = v;
        break;
    case Property::Active:
        // The curve is applied again on every frame the clip plays, so the flag is set only when
        // it changes. Any x other than 0 means active.
        if (target.activeSelf() != (v.x != 0.0f)) {
            target.setActive(v.x != 0.0f);
        }
        break;
    case Property::CanvasGroupAlpha:
        // An object without a canvas group is passed over without a message, as is one without a
        // RectTransform below.
        if (auto* group = target.getComponent<CanvasGroup>()) {
            group->setAlpha(v.x);
        }
        break;
    case Property::AnchoredPosition:
        if (auto* rect = target.getComponent<RectTransform>()) {
            rect->anchoredPosition = glm::vec2(v.x, v.y);
        }
        break;
    }
}

AnimationClip::AnimationClip(std::string name, std::string path, double length, WrapMode wrap,
                             std::vector<Curve> curves)
    : Asset(std::move(name), std::move(path)), m_length(length), m_wrap(wrap),
      m_curves(std::move(curves)) {}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(std::string name, std::string path,
                                                       std::string_view text) {
    // The reader uses the path in its messages and also gives it to the clip.
    return ClipReader(std::move(path)).read(std::move(name), text);
}

void registerAnimationLoader(AssetDatabase& database) {
    // A file with errors gives the database a null asset; the reasons have been logged by then.
    database.registerLoader(
        AssetKinds::kAnimation, [](const AssetSource& source) -> std::shared_ptr<Asset> {
            return AnimationClip::fromJson(source.name, source.relativePath, source.text());
        });
}

} // namespace rt
