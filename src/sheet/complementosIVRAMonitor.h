/*
 * Declares a component that swaps one renderer's material among three finishes, where sibling
 * components switch whole objects on and off.
 */
#pragma once
/// Finishes of the IVRA monitor: the single material of its housing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace rt {
class Material;
}

namespace portiqa {

class complementosIVRAMonitor : public rt::Component {
public:
    static constexpr const char* kClassName = "complementosIVRAMonitor";
    static void describe(rt::ClassBuilder<complementosIVRAMonitor>& b);

    void activaCarcasaBlanca();
    void activaCarcasaNegra();
    void activaCarcasaPlateada();

protected:
    void onStart() override;

private:
    // The method argument serves only the error text, so each caller passes its own name.
    void apply(const char* method, const std::shared_ptr<rt::Material>& material);

    // The object must carry the Renderer itself, since the component is looked up directly on it.
    rt::Handle<rt::SceneObject> carcasa;
    std::shared_ptr<rt::Material> matCarcasaBlanca;
    std::shared_ptr<rt::Material> matCarcasaNegra;
    std::shared_ptr<rt::Material> matCarcasaPlateada;
};

} // namespace portiqa
