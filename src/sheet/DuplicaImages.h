#pragma once
/// Fills the photo view's strip with copies of the sheet's thumbnails each time its object
/// is activated.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

namespace rt {
class RectTransform;
}

namespace portiqa {

class DuplicaImages : public rt::Component {
public:
    static constexpr const char* kClassName = "DuplicaImages";
    static void describe(rt::ClassBuilder<DuplicaImages>& b);

    /// Colour of the shadow under each copy.
    glm::vec4 effectColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Offset of that shadow.
    glm::vec2 effectDistance{1.0f, 1.0f};
    /// The container whose thumbnails are copied (the sheet's images).
    rt::Handle<rt::SceneObject> imagesADuplicar;
    /// The strip that receives the copies; its height sets theirs.
    rt::Handle<rt::RectTransform> myImages;

    /// Rebuilds the strip from scratch.
    void UpdateView();

protected:
    void onEnable() override;
};

} // namespace portiqa
