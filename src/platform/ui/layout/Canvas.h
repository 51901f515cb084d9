#pragma once
/// The root of an interface tree: the rectangle every RectTransform below it is laid out
/// in, how that rectangle maps onto the screen, and the owner of the per-frame layout pass.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rt {

class SceneObject;

/// An interface canvas (content class "Canvas").
///
/// With `scaleWithScreenSize` the interface is authored for `referenceSize` and scaled to
/// the screen by one factor, scale = exp(lerp(log(w / refW), log(h / refH), match)) with
/// match = `matchWidthOrHeight` (0 follows the width, 1 the height); the canvas is then
/// screen / scale units large, its children are laid out in that size, and a unit is `scale`
/// pixels both ways. Without it the canvas is `referenceSize` units, shown whole at the
/// largest uniform scale that fits the screen, centred.
///
/// The layout pass runs in the late per-frame step, after every component has changed what
/// it wanted to, at the engine's screen size (rt::Screen), so that headless tests and the
/// desktop renderer see the same rectangles; layoutFor() lays out for another screen size.
class Canvas : public Component {
public:
    static constexpr const char* kClassName = "Canvas";
    static void describe(ClassBuilder<Canvas>& b);

    /// The size the interface is authored for, in interface units.
    glm::vec2 referenceSize{1920.0f, 1080.0f};
    /// Scale the interface with the screen (see the class comment).
    bool scaleWithScreenSize = false;
    /// 0: the scale follows the width's ratio, 1: the height's, between: a blend of the logs.
    float matchWidthOrHeight = 0.5f;

    /// Lays the tree out now at the engine's screen size (also the late per-frame step).
    void layoutNow();
    /// Lays the tree out for a screen of width × height pixels; the canvas keeps that size
    /// until the next pass.
    void layoutFor(float width, float height);

    /// The screen size in pixels the canvas is laid out for: the last pass's, or the
    /// engine's screen before any.
    glm::vec2 screenSize() const;
    /// The canvas's size in interface units.
    glm::vec2 size() const;
    /// Screen pixels per interface unit.
    float scale() const;
    /// Screen pixels from the screen's lower left to the canvas's (letterboxing of a canvas
    /// that does not scale with the screen; 0 otherwise).
    glm::vec2 offset() const;

    /// The scale of the nearest canvas on the object or its ancestors, or 1 without one.
    static float scaleOf(const SceneObject& object);

protected:
    void onLateUpdate() override;

private:
    glm::vec2 m_screen{0.0f, 0.0f};
};

} // namespace rt
