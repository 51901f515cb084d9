/*
 * Sizes a square from the camera's orthographic size and the screen's aspect ratio.
 */
#include "viewing/QuadFondo.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"

namespace portiqa {

void QuadFondo::describe(rt::ClassBuilder<QuadFondo>& b) {
    b.field("cam", &QuadFondo::cam);
}

void QuadFondo::onStart() {
    const rt::Screen& screen = rt::Screen::of(engine());
    float s = 2.0f * cam->orthographicSize;
    // The longer screen edge sets the side: with size 5, 1280x720 gives 17.8 and 720x1280 keeps
    // 10.
    if (screen.width() > screen.height()) {
        s = s * static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    }
    object().transform().localScale = glm::vec3(s, s, 1.0f);
}

} // namespace portiqa
