#include "platform/render/ViewportFollower.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/FreeAreaFitter.h"
#include "platform/ui/layout/RectTransform.h"

#include <glm/glm.hpp>

namespace rt {

void ViewportFollower::describe(ClassBuilder<ViewportFollower>& b) {
    b.field("stage", &ViewportFollower::stage).method("follow", &ViewportFollower::follow);
}

void ViewportFollower::follow() {
    const Screen& screen = Screen::of(engine());
    const float w = float(screen.width());
    const float h = float(screen.height());
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    const RectTransform* element = stage.get();
    if (element && element->enabled() && element->object().activeInHierarchy() && w > 0 && h > 0) {
        // A stage placed by a fitter is placed first, so that the cameras never draw into
        // last frame's stage (the fitter's own late step may come after this one).
        if (auto* fitter = element->object().getComponent<FreeAreaFitter>();
            fitter && fitter->enabled()) {
            fitter->fit();
        }
        const CanvasLayout::Rect r = CanvasLayout::of(engine()).rectOf(element->object(), w, h);
        if (r.w > 0.0f && r.h > 0.0f) {
            // Screen rectangles count rows down from the top; viewports count up from the bottom.
            viewport = {r.x / w, 1.0f - (r.y + r.h) / h, r.w / w, r.h / h};
        }
    }
    // Walked in place rather than gathered: a steady frame allocates nothing.
    for (std::size_t i = 0; i < object().componentCount(); ++i) {
        if (auto* camera = dynamic_cast<Camera*>(object().componentAt(i))) {
            camera->viewport = viewport;
        }
    }
}

} // namespace rt
