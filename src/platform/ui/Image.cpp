/*
 * Registers the image's content fields on top of the graphic's, and collects images from an object
 * tree, leaving out inactive branches.
 */
#include "platform/ui/Image.h"

#include "platform/core/SceneObject.h"

namespace rt {

void Image::describe(ClassBuilder<Image>& b) {
    b.base<Graphic>()
        .field("sprite", &Image::m_sprite)
        .field("preserveAspect", &Image::m_preserveAspect);
}

namespace ui {

std::vector<Image*> imagesInObjectAndActiveChildren(SceneObject& object) {
    return object.getComponentsInChildren<Image>(false);
}

} // namespace ui

} // namespace rt
