#pragma once
/// A keyframed clip for the legacy Animation component, authored as a small JSON file of
/// kind "animation" (the format is described in docs/animation-clips.md).

#include "platform/content/Asset.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class AssetDatabase;
class SceneObject;

/// What happens when a clip's time reaches its end.
enum class WrapMode {
    /// The end pose is applied and the clip stops; its state rewinds to 0.
    Once,
    /// The time starts again from 0 (or from the end, played backwards).
    Loop,
    /// The end pose stays and the clip counts as playing until it is stopped.
    Clamp,
};

/// "once", "loop", "clamp".
std::string_view wrapModeName(WrapMode mode);

/// Curves of local transform properties and of the active flag of objects below the
/// animated one, each a list of keys interpolated linearly. Immutable once loaded.
class AnimationClip : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kAnimation;

    /// CanvasGroupAlpha fades an interface group (the object's CanvasGroup); AnchoredPosition
    /// moves an interface rectangle (x, y of its RectTransform).
    enum class Property {
        LocalPosition,
        LocalRotation,
        LocalScale,
        Active,
        CanvasGroupAlpha,
        AnchoredPosition
    };

    /// A key: a time in seconds and the property's value then (Euler degrees for the
    /// rotation; only x is used for the active flag and a canvas group's alpha).
    struct Key {
        double time = 0.0;
        glm::vec3 value{0.0f};
    };

    /// One property of one object, found by a '/'-separated path below the animated object
    /// (empty: the animated object itself). Keys are in time order.
    struct Curve {
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<Key> keys;

        /// The value at a time: the first key's before it, the last key's after it, linear
        /// between keys. The active flag steps: the value of the last key at or before t.
        glm::vec3 sample(double time) const;
    };

    AnimationClip(std::string name, std::string path, double length, WrapMode wrap,
                  std::vector<Curve> curves);

    /// Reads a clip from the text of its JSON file; every error is logged with the file, the
    /// place in it and what was expected, and gives nullptr.
    static std::shared_ptr<AnimationClip> fromJson(std::string name, std::string path,
                                                   std::string_view text);

    AssetKind kind() const override { return kAssetKind; }

    /// Seconds; the "length" of the file, or the time of the last key when it gives none.
    double length() const { return m_length; }
    WrapMode wrapMode() const { return m_wrap; }
    const std::vector<Curve>& curves() const { return m_curves; }

    /// Sets the curve's property on the target to its value at a time.
    static void applyCurve(const Curve& curve, SceneObject& target, double time);

    /// The name content uses for a property ("localPosition", ...).
    static std::string_view propertyName(Property property);

private:
    double m_length;
    WrapMode m_wrap;
    std::vector<Curve> m_curves;
};

/// Registers the loader of animation clips (JSON files of kind "animation").
void registerAnimationLoader(AssetDatabase& database);

} // namespace rt
