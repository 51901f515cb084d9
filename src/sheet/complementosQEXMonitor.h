/*
 * Declares a component that keeps a housing material and a frame material for each of four
 * finishes, along with the two renderers and the slot numbers they go to.
 */
#pragma once
/// Finishes of the QEX monitor: one material slot of the housing and one of the frame.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace rt {
// Forward declarations suffice because the header uses these types just as template arguments; the
// source file includes the full headers.
class Material;
class MeshRenderer;
} // namespace rt

namespace portiqa {

class complementosQEXMonitor : public rt::Component {
public:
    static constexpr const char* kClassName = "complementosQEXMonitor";
    static void describe(rt::ClassBuilder<complementosQEXMonitor>& b);

    void activaCarcasaBlanca();
    void activaCarcasaNegra();
    void activaCarcasaPlateada();
    void activaCarcasaDorada();

protected:
    void onStart() override;

private:
    void apply(const char* method, const std::shared_ptr<rt::Material>& housing,
               const std::shared_ptr<rt::Material>& frame);

    rt::Handle<rt::MeshRenderer> carcasa;
    // Counted from zero; a value outside carcasa's material list is logged and leaves the housing
    // unchanged.
    int MatIndex = 0;
    rt::Handle<rt::MeshRenderer> marco;
    int MatIndexMarco = 0;
    std::shared_ptr<rt::Material> matCarcasaBlanca;
    std::shared_ptr<rt::Material> matCarcasaNegra;
    std::shared_ptr<rt::Material> matCarcasaPlateada;
    std::shared_ptr<rt::Material> matCarcasaDorada;
    std::shared_ptr<rt::Material> matMarcoBlanca;
    std::shared_ptr<rt::Material> matMarcoNegra;
    std::shared_ptr<rt::Material> matMarcoPlateada;
    std::shared_ptr<rt::Material> matMarcoDorada;
};

} // namespace portiqa
