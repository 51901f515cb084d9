#pragma once
/// The base of the interface toolkit's visible elements (images, raw images): a tint
/// colour, whether the element takes pointer hits, and the opacity its canvas renderer
/// shows, which an opacity cross-fade moves over game time.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace rt {

/// A visible interface element. Abstract: content adds one of its concrete kinds.
///
/// What a renderer shows is effectiveOpacity(): the colour's alpha times the canvas
/// renderer's alpha (the one cross-fades move) times the alpha of the canvas groups
/// above the element (CanvasGroup::groupAlpha).
class Graphic : public Component {
public:
    static constexpr const char* kClassName = "Graphic";
    static void describe(ClassBuilder<Graphic>& b);

    ~Graphic() override = 0;

    /// The tint, RGBA in 0..1.
    const glm::vec4& color() const { return m_color; }
    void setColor(const glm::vec4& color) { m_color = color; }
    /// Whether the element takes pointer hits (the desktop backend's hit test reads it).
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }

    /// The canvas renderer's alpha: 1 unless a cross-fade or setCanvasRendererAlpha moved it.
    float canvasRendererAlpha() const { return m_rendererAlpha; }
    /// Sets the canvas renderer's alpha at once and ends a running cross-fade, which
    /// would otherwise overwrite it in its next frame.
    void setCanvasRendererAlpha(float alpha);

    /// Moves the canvas renderer's alpha linearly from its current value to `alpha` over
    /// `duration` seconds of game time, one step in the routine step of each frame, and
    /// ends exactly at `alpha`. A new cross-fade replaces a running one. A duration of 0
    /// or less, or an element whose object is not active in a live scene, gets the
    /// target at once. The fade is a routine of this component: deactivating the object
    /// stops it where it is. The runtime has one clock, so `ignoreTimeScale` changes
    /// nothing today; it is kept for the day game time can be scaled.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// True while a cross-fade is moving the alpha.
    bool isCrossFading() const;

    /// Colour alpha × canvas renderer alpha × the alpha of the canvas groups above.
    float effectiveOpacity() const;

private:
    Routine crossFade(float from, float to, double duration);

    glm::vec4 m_color{1.0f};
    bool m_raycastTarget = true;
    float m_rendererAlpha = 1.0f;
    RoutineHandle m_fade;
};

} // namespace rt
