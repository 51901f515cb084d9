#pragma once
/// One photograph thumbnail of the product sheet: shows a texture at its own aspect ratio
/// and reports clicks.

#include "platform/core/Handle.h"
#include "platform/reflect/Messages.h"
#include "platform/ui/Selectable.h"

#include <memory>

namespace rt {
class ProportionFitter;
class RawImage;
class Texture;
} // namespace rt

namespace portiqa {

class ImageThumbnail : public rt::Selectable {
public:
    static constexpr const char* kClassName = "ImageThumbnail";
    static void describe(rt::ClassBuilder<ImageThumbnail>& b);

    /// The graphic that shows the texture (kept with the template).
    rt::Handle<rt::RawImage> image;
    /// Keeps the thumbnail's ratio equal to the texture's (kept with the template).
    rt::Handle<rt::ProportionFitter> aspectFitter;
    /// Raised on a click; the sheet builder adds the listener that opens the photo view.
    rt::PersistentEvent OnClick;

    /// The texture shown by image.
    std::shared_ptr<rt::Texture> texture() const;
    /// Shows the texture; a non-empty one also sets the fitter's ratio to width / height.
    void setTexture(std::shared_ptr<rt::Texture> texture);

    /// The picture (`image`, on the same object) is the thumbnail's hit area: the pointer
    /// finds it, and the click comes here.
    bool onPointerClick() override;
};

} // namespace portiqa
