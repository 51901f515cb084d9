#pragma once
/// The application controller of the main scene: owns the cameras at start (3D view,
/// AR camera off, continuous auto-focus), the global switches other components flip
/// (the photo view, the screenshot logo, the AR focus button) and the back key, which
/// quits at once.

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace rt {
class ARCameraBehaviour;
class Camera;
class Image;
class Texture;
} // namespace rt

namespace portiqa {

class application : public rt::Component {
public:
    static constexpr const char* kClassName = "application";
    static void describe(rt::ClassBuilder<application>& b);

    rt::Handle<rt::Image> snapshotLogo;
    rt::Handle<rt::ARCameraBehaviour> ra;
    rt::Handle<rt::Camera> camaraAR;
    rt::Handle<rt::SceneObject> camara3D;
    rt::Handle<rt::SceneObject> camara3D2_Rotation;
    rt::Handle<rt::SceneObject> camaraFondo;
    std::vector<rt::Handle<rt::SceneObject>> galeriaEnable;
    std::vector<rt::Handle<rt::SceneObject>> galeriaDisable;
    rt::Handle<rt::SceneObject> btnFocus;

    /// The single instance, set at creation; a later one replaces it.
    static rt::Handle<application> instance;

    /// Shows the photo view: galeriaEnable on, then galeriaDisable off.
    static void MostrarGaleria();
    /// Hides it: galeriaEnable off, then galeriaDisable on.
    static void OcultarGaleria();
    /// Replaces the picture of the screenshot logo.
    static void SetSnapshotLogo(std::shared_ptr<rt::Texture> logo);

    /// One triggered auto-focus pass of the AR camera device.
    void FocusCameraAR();
    void MostrarFocusAR(bool activar);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    // Content wires buttons to the static operations by name through these.
    void mostrarGaleriaByName() { MostrarGaleria(); }
    void ocultarGaleriaByName() { OcultarGaleria(); }
};

} // namespace portiqa
