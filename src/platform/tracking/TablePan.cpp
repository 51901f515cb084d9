/*
 * Slides the AR camera's object level with the table, to follow a drag or to start over a page.
 * Each late update either resets the state while the view is off or, after placing the camera on
 * the first update with it on, runs the pan. Both movements turn screen points into table points
 * by casting rays. A drag is always computed from values kept at its press, so rounding does not
 * build up from frame to frame.
 */
#include "platform/tracking/TablePan.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"
#include "platform/tracking/ImageTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

void TablePan::describe(ClassBuilder<TablePan>& b) {
    b.field("subjectTag", &TablePan::subjectTag).property("nearestPage", &TablePan::nearestPage);
}

void TablePan::onCreate() {
    m_home = object().transform().localPosition;
}

Camera* TablePan::viewCamera() const {
    const auto* ar = getComponent<ARCameraBehaviour>();
    auto* camera = getComponent<Camera>();
    if (ar == nullptr || !ar->enabled() || camera == nullptr || !camera->enabled()) {
        return nullptr;
    }
    return camera;
}

std::optional<TablePan::Table> TablePan::table() const {
    Table t;
    // The corners start inside out, so the first centre replaces both. A single page gives a
    // rectangle of no size, which holds the look point on its centre.
    t.min = glm::vec2(std::numeric_limits<float>::max());
    t.max = glm::vec2(std::numeric_limits<float>::lowest());
    float heights = 0.0f;
    int count = 0;
    engine().forEachObject(
        [&](SceneObject& o) {
            const auto* target = o.getComponent<ImageTarget>();
            if (target != nullptr && target->enabled()) {
                const glm::vec3 p = o.transform().position();
                t.min = glm::min(t.min, glm::vec2(p.x, p.z));
                t.max = glm::max(t.max, glm::vec2(p.x, p.z));
                heights += p.y;
                ++count;
            }
            return true;
        },
        true);
    if (count == 0) {
        return std::nullopt;
    }
    // The plane lies at the mean height: centres at 0 and 0.1 put it at 0.05.
    t.height = heights / float(count);
    return t;
}

std::optional<glm::vec3> TablePan::onTable(const Camera& camera, const Table& t,
                                           glm::vec2 at) const {
    const Screen& screen = Screen::of(engine());
    const auto cast = PointerRouter::ray(camera, at.x, at.y, screen.width(), screen.height());
    const glm::vec3 origin = cast.first;
    const glm::vec3 dir = cast.second;
    // A ray level with the table, or going up, never meets it.
    if (!(dir.y < -1e-6f)) {
        return std::nullopt;
    }
    // From height 3 to a table at 1 with dir.y = -0.5, along is (1 - 3) / -0.5 = 4. It is negative
    // when the camera is below the table, since the ray then only leads away from it.
    const float along = (t.height - origin.y) / dir.y;
    if (!(along >= 0.0f)) {
        return std::nullopt;
    }
    return origin + along * dir;
}

std::optional<glm::vec3> TablePan::lookPoint(const Camera& camera, const Table& t) const {
    const Screen& screen = Screen::of(engine());
    const Camera::PixelRect vp = camera.pixelRect(screen.width(), screen.height());
    return onTable(camera, t, {float(vp.x) + 0.5f * float(vp.w), float(vp.y) + 0.5f * float(vp.h)});
}

std::string TablePan::nearestPage() const {
    const Camera* camera = isLive() ? viewCamera() : nullptr;
    if (camera == nullptr) {
        return {};
    }
    const std::optional<Table> t = table();
    const std::optional<glm::vec3> look = t ? lookPoint(*camera, *t) : std::nullopt;
    if (!look) {
        return {};
    }
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    engine().forEachObject(
        [&](SceneObject& o) {
            const auto* target = o.getComponent<ImageTarget>();
            if (target != nullptr && target->enabled()) {
                const glm::vec3 d = o.transform().position() - *look;
                // Squared distance across the table is enough to compare pages; height plays no
                // part. On a tie the page met first stays.
                const float distance = d.x * d.x + d.z * d.z;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = o.name();
                }
            }
            return true;
        },
        true);
    return best;
}

void TablePan::startView(Camera& camera) {
    // Home comes first because the look point below is measured from where the camera stands now;
    // each early return then leaves it at home.
    object().transform().localPosition = m_home;
    if (subjectTag.empty()) {
        return;
    }
    const SceneObject* subject = engine().findWithTag(subjectTag);
    const SceneObject* page = subject;
    // The search starts at the subject itself, so a target on the same object counts too. With no
    // subject or no target above it, page ends null.
    while (page != nullptr && page->getComponent<ImageTarget>() == nullptr) {
        page = page->parent();
    }
    const std::optional<Table> t = page != nullptr ? table() : std::nullopt;
    const std::optional<glm::vec3> look = t ? lookPoint(camera, *t) : std::nullopt;
    if (!look) {
        return;
    }
    const glm::vec3 centre = page->transform().position();
    Transform& transform = object().transform();
    // With the rotation unchanged, the look point shifts exactly as the camera does: looking at x
    // = 1 with the page at x = 3, the camera moves by +2.
    transform.setPosition(transform.position() +
                          glm::vec3(centre.x - look->x, 0.0f, centre.z - look->z));
}

void TablePan::pan(Camera& camera) {
    PointerRouter& router = PointerRouter::of(engine());
    if (!router.isDownOnNothing()) {
        m_gesture = false;
        return;
    }
    Transform& transform = object().transform();
    // The press count tells a new press from the old one even when the pointer was released and
    // pressed again between two updates.
    if (!m_gesture || router.pressCount() != m_press) {
        // A new gesture: it holds the table where the press met it. Nothing has moved the
        // camera since the press, which came in the input step of this frame or before.
        m_gesture = true;
        // Stays false when the press misses the table, which leaves the camera still until the
        // next press.
        m_grabbed = false;
        m_press = router.pressCount();
        const std::optional<Table> t = table();
        if (!t) {
            return;
        }
        const std::optional<glm::vec3> grab = onTable(camera, *t, router.pressPosition());
        const std::optional<glm::vec3> look = lookPoint(camera, *t);
        if (!grab || !look) {
            return;
        }
        // The plane and its limits are kept for the whole gesture, so targets that move meanwhile
        // do not disturb the drag.
        m_table = *t;
        m_grab = *grab;
        m_startLook = *look;
        m_startCam = transform.position();
        m_grabbed = true;
    }
    if (!m_grabbed) {
        return;
    }
    const std::optional<glm::vec3> under = onTable(camera, m_table, router.position());
    // A pointer dragged above the horizon leaves the camera where it is; the gesture resumes once
    // the ray meets the table again.
    if (!under) {
        return;
    }
    // The camera only slides within the table's plane, so what it sees slides with it: the
    // point under the pointer, seen from where the gesture began, is `under` less the way
    // the camera has gone since.
    const glm::vec3 moved = transform.position() - m_startCam;
    // Say the grab is at x = 1, the look point began at 0.5, and the camera has gone 0.2 and now
    // sees 0.6 under the pointer. From the start that is 0.4, so the look point becomes 0.5 + (1 -
    // 0.4) = 1.1 and the camera ends 0.6 from its start.
    const glm::vec3 fromStart = *under - moved;
    glm::vec2 look = glm::vec2(m_startLook.x, m_startLook.z) +
                     glm::vec2(m_grab.x - fromStart.x, m_grab.z - fromStart.z);
    // The look point is limited, not the camera, which may stand well outside the pages when
    // tilted. Here look.y holds world z.
    look = glm::clamp(look, m_table.min, m_table.max);
    transform.setPosition(m_startCam +
                          glm::vec3(look.x - m_startLook.x, 0.0f, look.y - m_startLook.z));
}

void TablePan::onLateUpdate() {
    Camera* camera = viewCamera();
    if (camera == nullptr) {
        m_wasOn = false;
        m_gesture = false;
        return;
    }
    // Placing the camera before panning lets a press already held grab the table as seen from the
    // new position.
    if (!m_wasOn) {
        m_wasOn = true;
        m_gesture = false;
        startView(*camera);
    }
    pan(*camera);
}

} // namespace rt
