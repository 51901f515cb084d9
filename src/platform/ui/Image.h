#pragma once
/// An interface picture: a sprite (a texture of the content) drawn in the element's
/// rectangle with the graphic's tint and opacity.

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <vector>

namespace rt {

/// An interface image (content class "Image").
class Image : public Graphic {
public:
    static constexpr const char* kClassName = "Image";
    static void describe(ClassBuilder<Image>& b);

    /// The picture shown; null shows a plain rectangle of the tint.
    const std::shared_ptr<Texture>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Texture> sprite) { m_sprite = std::move(sprite); }
    /// Whether the picture keeps its proportions inside the rectangle.
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on) { m_preserveAspect = on; }

private:
    std::shared_ptr<Texture> m_sprite;
    bool m_preserveAspect = false;
};

namespace ui {

/// Every image on the object and on its descendants that are active, the object's own
/// first, depth first in child order. A branch below an inactive child is skipped; the
/// object itself is searched only when it is active (or not in a live scene at all).
/// Disabled image components are included: only objects are filtered.
std::vector<Image*> imagesInObjectAndActiveChildren(SceneObject& object);

} // namespace ui

} // namespace rt
