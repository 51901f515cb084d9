#pragma once
/// The desktop's stand-in for moving a phone over the printed catalogue: a drag on the open
/// AR view slides the AR camera over the table of pages, as a map follows the hand.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace rt {

class Camera;

/// On the AR camera's object (content class "TablePan"), beside its ARCameraBehaviour and
/// Camera; it acts only while both are enabled (the AR view is on).
///
/// - Pan: while the pointer is down on a press that no interface element and no collider
///   took (PointerRouter::isDownOnNothing), the camera moves across the table so that the
///   point of the table under the pointer at the press stays under the pointer. The table
///   is the plane of the image targets' centres; the point the camera looks at (its view
///   centre on the table) stays inside the rectangle spanned by those centres, so the camera
///   never leaves the row of pages, however many there are and wherever they lie.
/// - Start: each time the AR view comes on, the camera goes back to where it stood when the
///   object was created. When an active object tagged `subjectTag` sits below an image
///   target (a product shown on its page), the camera is moved from there to look at that
///   target's centre instead.
///
/// The camera moves only within the table's plane: its height and rotation stay authored.
class TablePan : public Component {
public:
    static constexpr const char* kClassName = "TablePan";
    static void describe(ClassBuilder<TablePan>& b);

    /// The tag of the object whose page the AR view starts over; empty: always start home.
    std::string subjectTag;

    /// The name of the image target whose page the view is centred nearest, or "" while the
    /// AR view is off or there is no page; for checks and the inspector.
    std::string nearestPage() const;

protected:
    void onCreate() override;
    void onLateUpdate() override;

private:
    struct Table {
        float height = 0.0f;
        glm::vec2 min{0.0f}; // x, z of the centres
        glm::vec2 max{0.0f};
    };

    Camera* viewCamera() const;
    std::optional<Table> table() const;
    /// Where the ray of the camera through the screen point meets the table's plane.
    std::optional<glm::vec3> onTable(const Camera& camera, const Table& t, glm::vec2 at) const;
    std::optional<glm::vec3> lookPoint(const Camera& camera, const Table& t) const;
    void startView(Camera& camera);
    void pan(Camera& camera);

    glm::vec3 m_home{0.0f};
    bool m_wasOn = false;
    bool m_gesture = false;
    bool m_grabbed = false; // the gesture's press met the table
    unsigned m_press = 0;
    Table m_table;
    glm::vec3 m_grab{0.0f};      // the table point under the press
    glm::vec3 m_startCam{0.0f};  // the camera's world position at the press
    glm::vec3 m_startLook{0.0f}; // its look point then
};

} // namespace rt
