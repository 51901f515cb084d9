/*
 * Rebuilds a strip of pictures from the thumbnails under another object, on each activation or
 * when UpdateView() is called. The old copies go first; then each thumbnail with a usable texture
 * yields a new object that shows the same texture, with a shadow and a layout width in proportion.
 * Only the texture and the object's name come from the thumbnail.
 */
#include "sheet/DuplicaImages.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/Shadow.h"
#include "sheet/ImageThumbnail.h"

#include <cmath>

namespace portiqa {

void DuplicaImages::describe(rt::ClassBuilder<DuplicaImages>& b) {
    b.field("effectColor", &DuplicaImages::effectColor)
        .field("effectDistance", &DuplicaImages::effectDistance)
        .field("imagesADuplicar", &DuplicaImages::imagesADuplicar)
        .field("myImages", &DuplicaImages::myImages)
        .method("UpdateView", &DuplicaImages::UpdateView);
}

void DuplicaImages::onEnable() {
    UpdateView();
}

namespace {
// An active child is destroyed whole; an inactive one is kept, but active objects further down
// inside it are still removed.
void destroyActiveBelow(rt::Engine& engine, rt::SceneObject& o) {
    for (const auto& child : o.children()) {
        if (child->activeSelf()) {
            engine.destroy(child.get());
        } else {
            destroyActiveBelow(engine, *child);
        }
    }
}
} // namespace

void DuplicaImages::UpdateView() {
    rt::RectTransform* strip = myImages.get();
    if (!strip) {
        rt::Log::error(label() + ": myImages is missing; the photo strip stays as it is");
        return;
    }
    rt::Engine& e = engine();
    destroyActiveBelow(e, strip->object());
    // Checked after the clearing, so a missing source leaves the strip without its old copies.
    if (!imagesADuplicar) {
        return;
    }
    const float height = strip->rect().height;
    for (ImageThumbnail* thumb : imagesADuplicar->getComponentsInChildren<ImageThumbnail>()) {
        std::shared_ptr<rt::Texture> tex = thumb->texture();
        // A height of zero would be the divisor of the width below.
        if (!tex || tex->height() == 0) {
            continue;
        }
        rt::SceneObject* copy = e.createObject(thumb->object().name(), &strip->object());
        copy->transform().localScale = glm::vec3(1.0f);
        copy->addComponent<rt::RectTransform>();
        auto* raw = copy->addComponent<rt::RawImage>();
        raw->setTexture(tex);
        raw->setColor(glm::vec4(1.0f));
        auto* shadow = copy->addComponent<rt::Shadow>();
        shadow->effectColor = effectColor;
        shadow->effectDistance = effectDistance;
        auto* element = copy->addComponent<rt::LayoutElement>();
        // A strip 200 high and a 640 × 480 texture give 266.67, cut to 266.
        element->preferredWidth = std::trunc(height * static_cast<float>(tex->width()) /
                                             static_cast<float>(tex->height()));
    }
}

} // namespace portiqa
