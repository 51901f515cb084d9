#pragma once
/// A camera: draws the objects of the layers it sees, from its object's position along
/// its forward axis, in the order of its depth among the enabled cameras.

#include "platform/core/Component.h"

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
    /// The least horizontal field of view in degrees, for a perspective camera: in a
    /// viewport too narrow for it the vertical field widens so that the view still spans
    /// this much across (a tall, narrow viewport keeps the whole model). 0: no least.
    float minHorizontalFieldOfView = 0.0f;
    /// The part of the screen the camera draws into: x, y, width and height as fractions
    /// of the screen, from its lower left corner, y up. The whole screen by default.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};

    /// The viewport in pixels on a screen of width x height: x, y from the top left, y
    /// downwards (the pointer's convention), width, height. Clamped to the screen, so an
    /// empty or off-screen viewport has no area.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool contains(float px, float py) const {
            return px >= float(x) && px < float(x + w) && py >= float(y) && py < float(y + h);
        }
    };
    PixelRect pixelRect(int screenWidth, int screenHeight) const;

    /// True when the culling mask lets objects of the layer (0 to 31) be drawn.
    bool seesLayer(int layer) const;
    /// World to view: the camera looks along its object's forward axis (+Z), with +Y up;
    /// view space is the usual right-handed one that looks along -Z.
    glm::mat4 viewMatrix() const;
    /// View to clip space for a viewport of the given width / height, OpenGL's clip
    /// conventions (depth -1 at nearClip, 1 at farClip). Clip space spans the viewport.
    glm::mat4 projectionMatrix(float aspect) const;
    /// The vertical field of view in radians that a perspective projection of that aspect
    /// uses: `fieldOfView`, widened for `minHorizontalFieldOfView`.
    float verticalFieldOfView(float aspect) const;

    /// The enabled cameras on active objects of the engine's loaded scenes, in the order
    /// they draw: by depth, cameras of equal depth in scene order.
    static std::vector<Camera*> drawOrder(const Engine& engine);
};

template <> struct EnumNames<Camera::ClearFlags> {
    static constexpr std::array names{"skybox", "color", "depth", "nothing"};
};

} // namespace rt
