/*
 * Puts a texture on the thumbnail's image, hands its proportions to the fitter, and turns a
 * pointer click into OnClick. The image component is the one holder of the texture: texture()
 * reads it back from there.
 */
#include "sheet/ImageThumbnail.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/layout/ProportionFitter.h"

namespace portiqa {

void ImageThumbnail::describe(rt::ClassBuilder<ImageThumbnail>& b) {
    b.base<rt::Selectable>()
        .field("image", &ImageThumbnail::image)
        .field("aspectFitter", &ImageThumbnail::aspectFitter)
        .field("OnClick", &ImageThumbnail::OnClick)
        .property("texture", &ImageThumbnail::texture);
}

std::shared_ptr<rt::Texture> ImageThumbnail::texture() const {
    return image ? image->texture() : nullptr;
}

void ImageThumbnail::setTexture(std::shared_ptr<rt::Texture> texture) {
    if (!image) {
        rt::Log::error(label() + ": image is missing; the texture is not shown");
        return;
    }
    image->setTexture(texture);
    // A null or zero-height texture leaves the fitter at its former ratio; 640 × 480 sets it to
    // about 1.33.
    if (texture && aspectFitter && texture->height() > 0) {
        aspectFitter->aspectRatio =
            static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    }
}

bool ImageThumbnail::onPointerClick() {
    rt::Log::info("ImageThumbnail click on '" + object().path() + "'");
    OnClick.invoke();
    return true;
}

} // namespace portiqa
