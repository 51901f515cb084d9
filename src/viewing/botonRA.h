#pragma once
/// The sheet's AR button: asks for the camera and storage permissions, then toggles
/// between the 3D view of the model and the AR view in which it stands on its printed
/// page. Its colour shows the state: 3D, AR or changing. A press while the previous one's
/// change is still under way is ignored (while the permissions are still awaited it asks
/// for them again), so presses cannot pile up changes.

#include "platform/core/Component.h"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace rt {
class ARCameraBehaviour;
class Camera;
class Graphic;
} // namespace rt

namespace portiqa {

class botonRA : public rt::Component {
public:
    enum class estado : std::int32_t { tresD = 0, RA = 1, cambiando = 2 };

    static constexpr const char* kClassName = "botonRA";
    static void describe(rt::ClassBuilder<botonRA>& b);

    static constexpr const char* kCameraPermission = "android.permission.CAMERA";
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    std::vector<rt::Handle<rt::SceneObject>> stuff_RA;
    std::vector<rt::Handle<rt::SceneObject>> stuff_3D;
    rt::Handle<rt::ARCameraBehaviour> ra;
    rt::Handle<rt::SceneObject> capturaPantalla;
    rt::Handle<rt::Graphic> colorTarget;
    glm::vec4 color3D{1.0f};
    glm::vec4 colorRA{1.0f};
    glm::vec4 colorCambiando{1.0f};
    rt::Handle<rt::Camera> camaraAR;
    rt::Handle<rt::SceneObject> camara3D;
    rt::Handle<rt::SceneObject> camara3D2_Rotation;
    rt::Handle<rt::SceneObject> camaraFondo;
    rt::Handle<rt::SceneObject> interfazComun;
    estado Estado = estado::tresD;
    rt::Handle<rt::SceneObject> modelo3D;

    void toggleRA();
    void activaRA();
    void desactivaRA();
    /// Returns to the 3D view at once when the AR view is on, and drops a change still
    /// under way: closing the sheet from the AR view goes through it first, so that the
    /// menu and the 3D cameras come back.
    void volverA3D();

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

private:
    void OnClick() { toggleRA(); }
    rt::Routine rutinaToggleRA();
    void showColour();
    void pedirPermisos();

    bool m_esperandoPermisos = false;
};

/// The scan page: while it is active the app is in the AR view without a model.
class scanRA : public rt::Component {
public:
    static constexpr const char* kClassName = "scanRA";
    static void describe(rt::ClassBuilder<scanRA>& b);

    rt::Handle<rt::ARCameraBehaviour> ra;
    rt::Handle<rt::Camera> camaraAR;
    rt::Handle<rt::SceneObject> camara3D;
    rt::Handle<rt::SceneObject> camara3D2_Rotation;
    rt::Handle<rt::SceneObject> camaraFondo;
    rt::Handle<rt::SceneObject> interfazComun;

    void enableAR(bool enable);

protected:
    void onEnable() override { enableAR(true); }
    void onDisable() override { enableAR(false); }
};

} // namespace portiqa

template <> struct rt::EnumNames<portiqa::botonRA::estado> {
    static constexpr std::array names{"tresD", "RA", "cambiando"};
};
