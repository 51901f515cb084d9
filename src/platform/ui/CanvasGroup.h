#pragma once
/// A group of interface elements with one shared opacity and shared switches for
/// interaction and pointer hits: every element on its object and below it is affected.

#include "platform/core/Component.h"

namespace rt {

/// Groups nest: an element's opacity is multiplied by the alpha of every enabled group
/// on its object and its parents, and any one of them can make it non-interactable or
/// let pointer hits through. A group with ignoreParentGroups ends the walk upwards.
/// Disabled groups count for nothing.
class CanvasGroup : public Component {
public:
    static constexpr const char* kClassName = "CanvasGroup";
    static void describe(ClassBuilder<CanvasGroup>& b);

    /// The group's opacity, kept within 0..1.
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha);
    /// When false, no selectable (button, slider) in the group takes user input.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    /// When false, pointer hits pass through the group's elements.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    /// When true, groups above this one do not affect its elements.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    /// The product of the alphas of the enabled groups on the object and its parents.
    static float groupAlpha(const SceneObject& object);
    /// False when an enabled group on the object or its parents is not interactable.
    static bool groupsAllowInteraction(const SceneObject& object);
    /// False when an enabled group on the object or its parents lets hits through.
    static bool groupsBlockRaycasts(const SceneObject& object);

protected:
    /// Content may author an alpha outside 0..1; it is clamped here, before any use.
    void onCreate() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace rt
