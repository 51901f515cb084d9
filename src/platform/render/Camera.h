#pragma once
/// A camera: draws the objects of the layers it sees, from its object's position along
/// its forward axis, in the order of its depth among the enabled cameras.

#include "platform/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace rt {

class Engine;

/// A camera component (content class "Camera"). Its enabled flag is the component's:
/// a disabled camera, or one on an inactive object, draws nothing.
class Camera : public Component {
public:
    static constexpr const char* kClassName = "Camera";
    static void describe(ClassBuilder<Camera>& b);

    /// What the camera clears before drawing.
    enum class ClearFlags { Skybox, Color, Depth, Nothing };

    /// Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    /// The clear colour (with ClearFlags::Color), RGBA in 0..1.
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Bit i set: objects of layer i are drawn. -1 (every bit): all layers.
    int cullingMask = -1;
    /// Orthographic (parallel) projection instead of perspective.
    bool orthographic = false;
    /// Half the height of the view in world units, for an orthographic camera.
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60.0f;
    /// Distances of the near and far clipping planes from the camera, in world units.
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    /// True when the culling mask lets objects of the layer (0 to 31) be drawn.
    bool seesLayer(int layer) const;
    /// World to view: the camera looks along its object's forward axis (+Z), with +Y up;
    /// view space is the usual right-handed one that looks along -Z.
    glm::mat4 viewMatrix() const;
    /// View to clip space for a viewport of the given width / height, OpenGL's clip
    /// conventions (depth -1 at nearClip, 1 at farClip).
    glm::mat4 projectionMatrix(float aspect) const;

    /// The enabled cameras on active objects of the engine's loaded scenes, in the order
    /// they draw: by depth, cameras of equal depth in scene order.
    static std::vector<Camera*> drawOrder(const Engine& engine);
};

template <> struct EnumNames<Camera::ClearFlags> {
    static constexpr std::array names{"skybox", "color", "depth", "nothing"};
};

} // namespace rt
