#pragma once
/// Scales the background square seen by an orthographic camera, once at first run, so
/// that it covers the camera's whole view in any orientation.

#include "platform/core/Component.h"

namespace rt {
class Camera;
}

namespace portiqa {

class QuadFondo : public rt::Component {
public:
    static constexpr const char* kClassName = "QuadFondo";
    static void describe(rt::ClassBuilder<QuadFondo>& b);

    rt::Handle<rt::Camera> cam;

protected:
    void onStart() override;
};

/// A component without fields that does nothing; content keeps it where it stands.
class imagenResources : public rt::Component {
public:
    static constexpr const char* kClassName = "imagenResources";
    static void describe(rt::ClassBuilder<imagenResources>&) {}
};

} // namespace portiqa
