/*
 * Switches the renderers below a target on and off with its tracking state, then tells the
 * listeners. Creation only hides them, raising no event.
 */
#include "platform/tracking/ImageTarget.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace rt {

void ImageTarget::describe(ClassBuilder<ImageTarget>& b) {
    b.field("onFound", &ImageTarget::onFound)
        .field("onLost", &ImageTarget::onLost)
        .property("tracked", &ImageTarget::tracked)
        .method("found", &ImageTarget::found)
        .method("lost", &ImageTarget::lost);
}

void ImageTarget::onCreate() {
    showChildren(false);
}

void ImageTarget::showChildren(bool visible) {
    for (const auto& child : object().children()) {
        for (Renderer* r : child->getComponentsInChildren<Renderer>(true)) {
            r->setEnabled(visible);
        }
    }
}

void ImageTarget::found() {
    // The flag and the renderers change before the event, so an onFound listener already sees
    // tracked() true and the content enabled.
    m_tracked = true;
    showChildren(true);
    onFound.invoke();
}

void ImageTarget::lost() {
    m_tracked = false;
    showChildren(false);
    onLost.invoke();
}

} // namespace rt
