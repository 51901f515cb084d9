#pragma once
/// Keeps a camera's viewport on the screen rectangle of an interface element, so that what
/// the camera draws stays inside the space the interface leaves for it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rt {

class Camera;
class RectTransform;

/// Content class "ViewportFollower", on the object of the camera it moves (every Camera of
/// that object follows). In the late per-frame step the cameras' viewport becomes the
/// element's rectangle as laid out for the engine's screen. With no element, an inactive
/// one or one of no area, the cameras draw on the whole screen. An element placed by a
/// FreeAreaFitter is placed first, so the viewport is never a frame behind its stage.
class ViewportFollower : public Component {
public:
    static constexpr const char* kClassName = "ViewportFollower";
    static void describe(ClassBuilder<ViewportFollower>& b);

    /// The element whose rectangle the cameras draw into.
    Handle<RectTransform> stage;

    /// Sets the cameras' viewport now, for the engine's screen size.
    void follow();

protected:
    void onEnable() override { follow(); }
    void onLateUpdate() override { follow(); }
};

} // namespace rt
