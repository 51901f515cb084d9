/*
 * Registers the raw image's texture and uvRect alongside the graphic's fields.
 */
#include "platform/ui/RawImage.h"

namespace rt {

void RawImage::describe(ClassBuilder<RawImage>& b) {
    b.base<Graphic>().field("texture", &RawImage::m_texture).field("uvRect", &RawImage::m_uvRect);
}

} // namespace rt
