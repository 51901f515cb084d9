#pragma once
/// The desktop's stand-in for a camera tracker: the AR camera looks at the printed pages
/// lying on a virtual table (the renderer draws them), and a page counts as recognised
/// while its centre is in the AR camera's view.

#include <glm/glm.hpp>

#include <vector>

namespace rt {

class Camera;
class Engine;
class ImageTarget;

/// Run once a frame by the desktop's image tracker (DesktopImageTracker); the headless
/// tracker has none, so there only the session commands `found` and `lost` report pages.
class SimulatedTracker {
public:
    explicit SimulatedTracker(Engine& engine) : m_engine(engine) {}

    /// True when the world point lies in front of the camera and projects inside its
    /// viewport of that width / height (the edges count as inside).
    static bool inView(const Camera& camera, float aspect, const glm::vec3& point);
    /// The camera that shows the AR view: an enabled Camera on an active object whose
    /// ARCameraBehaviour is enabled too; nullptr while the AR view is off.
    static Camera* arCamera(const Engine& engine);

    /// Reports every enabled image target on an active object to the engine's
    /// ImageTracker: in view when the AR view is on and the target's origin (the page's
    /// centre) is in the AR camera's view, out of view otherwise. The tracker turns
    /// changes into found and lost and leaves targets a script named alone.
    void step(float aspect);

private:
    Engine& m_engine;
    std::vector<ImageTarget*> m_targets; // refilled every step, kept for its capacity
};

} // namespace rt
