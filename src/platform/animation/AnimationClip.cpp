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

constexpr std::array kWrapNames{"once", "loop", "clamp"};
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
    explicit ClipReader(std::string path) : m_path(path), m_errors(std::move(path)) {}

    std::shared_ptr<AnimationClip> read(std::string name, std::string_view text) {
        Json json;
        if (ContentJsonError bad; !parseContentJson(text, json, bad)) {
            m_errors.error(bad.pointer, bad.expected);
            return finish(nullptr);
        }
        const ContentNode doc(json, "", m_errors);
        if (!doc.expectObject(
                "an object {\"kind\": \"animation\", \"length\", \"wrap\", \"curves\"}")) {
            return finish(nullptr);
        }
        doc.allowKeys({"kind", "length", "wrap", "curves"},
                      "only \"kind\", \"length\", \"wrap\" and \"curves\"");
        std::optional<double> length;
        if (const auto l = doc.member("length")) {
            if (float seconds = -1; detail::numberFits(l->json(), seconds) && seconds >= 0.0f) {
                length = l->json().get<double>();
            } else {
                l->fail("a number of seconds, 0 or more");
            }
        }
        WrapMode wrap = WrapMode::Once;
        if (const auto w = doc.member("wrap")) {
            if (std::size_t i = 0;
                w->readChoice(kWrapNames, i, "one of " + quotedList(kWrapNames))) {
                wrap = static_cast<WrapMode>(i);
            }
        }
        std::vector<AnimationClip::Curve> curves;
        if (const auto cs = doc.member("curves"); cs && cs->expectArray("an array of curves")) {
            cs->eachElement([&](const ContentNode& c) { curves.push_back(curve(c)); });
        }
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
    AnimationClip::Curve curve(const ContentNode& node) {
        AnimationClip::Curve c;
        if (!node.expectObject("a curve {\"path\", \"property\", \"keys\"}")) {
            return c;
        }
        node.allowKeys({"path", "property", "keys"}, "only \"path\", \"property\" and \"keys\"");
        node.read("path", c.path, "a '/'-separated path of objects, or \"\" for the animated one");
        const std::string properties = "one of " + quotedList(kPropertyNames);
        const auto property = node.member("property", Need::Required, properties);
        std::size_t which = 0;
        if (!property || !property->readChoice(kPropertyNames, which, properties)) {
            return c;
        }
        c.property = static_cast<AnimationClip::Property>(which);
        const std::size_t width = widthOf(c.property);
        const std::string keyForm = width == 1   ? "[time, value]"
                                    : width == 2 ? "[time, x, y]"
                                                 : "[time, x, y, z]";
        const std::string keysExpected = "a non-empty array of keys " + keyForm;
        const auto keys = node.member("keys", Need::Required, keysExpected);
        if (!keys) {
            return c;
        }
        if (!keys->json().is_array() || keys->json().empty()) {
            keys->fail(keysExpected);
            return c;
        }
        keys->eachElement([&](const ContentNode& k) {
            const Json& key = k.json();
            if (!key.is_array() || key.size() != width + 1 ||
                !std::all_of(key.begin(), key.end(), [](const Json& n) { return n.is_number(); })) {
                k.fail("a key " + keyForm + " of numbers");
                return;
            }
            AnimationClip::Key out;
            out.time = key[0].get<double>();
            bool fits = std::isfinite(out.time);
            for (std::size_t v = 0; v < width; ++v) {
                fits = detail::numberFits(key[v + 1], out.value[static_cast<int>(v)]) && fits;
            }
            if (!fits) {
                k.fail("numbers within the range of a float");
                return;
            }
            if (out.time < 0.0 || (!c.keys.empty() && out.time < c.keys.back().time)) {
                k.element(0).fail("a time of 0 or more, not before the previous key's");
                return;
            }
            c.keys.push_back(out);
        });
        return c;
    }

    std::shared_ptr<AnimationClip> finish(std::shared_ptr<AnimationClip> clip) {
        return m_errors.log("Animation clip ") ? clip : nullptr;
    }

    std::string m_path;
    ContentErrors m_errors;
};

} // namespace

std::string_view wrapModeName(WrapMode mode) {
    return kWrapNames[static_cast<std::size_t>(mode)];
}

std::string_view AnimationClip::propertyName(Property property) {
    return kPropertyNames[static_cast<std::size_t>(property)];
}

glm::vec3 AnimationClip::Curve::sample(double time) const {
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
    if (next == keys.end() || property == Property::Active) {
        return before.value;
    }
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
        if (target.activeSelf() != (v.x != 0.0f)) {
            target.setActive(v.x != 0.0f);
        }
        break;
    case Property::CanvasGroupAlpha:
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
    return ClipReader(std::move(path)).read(std::move(name), text);
}

void registerAnimationLoader(AssetDatabase& database) {
    database.registerLoader(
        AssetKinds::kAnimation, [](const AssetSource& source) -> std::shared_ptr<Asset> {
            return AnimationClip::fromJson(source.name, source.relativePath, source.text());
        });
}

} // namespace rt
