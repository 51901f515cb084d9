#pragma once
/// On the model of a product that emulates no call: keeps the sheet's call button hidden
/// while the model lives, and shows it again when the model goes, so that the next product
/// finds it as the sheet has it. The AR button shows the button again when it returns to
/// the 3D view; the per-frame check hides it in that same frame.

#include "platform/core/Component.h"

#include <string>

namespace portiqa {

class ocultaBotonLlamada : public rt::Component {
public:
    static constexpr const char* kClassName = "ocultaBotonLlamada";
    static void describe(rt::ClassBuilder<ocultaBotonLlamada>& b);

    /// The path of the sheet's call button in the scene.
    std::string ruta = "Canvas/Ficha/BotonEmularLlamada";

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    rt::Handle<rt::SceneObject> m_boton;
};

} // namespace portiqa
