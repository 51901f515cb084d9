#pragma once
/// The view mode controller on the root of every product model: moves the model between
/// the 3D stage and its product's image target and shows or hides its parts to match.
/// Entering the AR view over a page that is tracked already shows the model at once.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace rt {
class ImageTarget;
}

namespace portiqa {

class modo_3D_RA : public rt::Component {
public:
    static constexpr const char* kClassName = "modo_3D_RA";
    static void describe(rt::ClassBuilder<modo_3D_RA>& b);

    /// AR-only objects of the model: active in the AR view only.
    std::vector<rt::Handle<rt::SceneObject>> ocultadoresRA;
    /// The product's image target, parent of the model in the AR view.
    rt::Handle<rt::SceneObject> balizaImagen;
    /// The model's world position in the 3D view.
    glm::vec3 posModelZero{0.0f};
    /// The routine that subscribes to the found event one frame after entering AR.
    rt::RoutineHandle rutina;
    /// The source of the found event.
    rt::Handle<rt::ImageTarget> scriptTrackable;

    /// True in the AR view.
    bool modoRA() const { return _modoRA; }
    /// Switches the mode; writing the current value does nothing.
    void setModoRA(bool value);
    /// Whether the found handler is subscribed now (for tests and the inspector).
    bool subscribed() const { return m_listener != 0; }

protected:
    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void applyMode();
    void applyAR();
    void apply3D();
    void setRenderers(bool enabled);
    void setOcultadores(bool active);
    void setCollider(bool enabled);
    void subscribe();
    void unsubscribe();
    void onFound();
    rt::Routine rutinaSuscribeEncontrado();

    bool _modoRA = false;
    int m_listener = 0;
    rt::Handle<rt::ImageTarget> m_subscribedTo;
};

} // namespace portiqa
