#pragma once
/// Empties the product sheet when it closes: clears its texts, destroys its toggles and
/// thumbnails at the end of the frame, and the product model 0.05 seconds later. A build
/// whose model has not arrived yet is stopped.

#include "platform/core/Component.h"

namespace rt {
class TextDisplay;
}

namespace portiqa {

class VaciaFicha : public rt::Component {
public:
    static constexpr const char* kClassName = "VaciaFicha";
    static void describe(rt::ClassBuilder<VaciaFicha>& b);

    rt::Handle<rt::TextDisplay> textoNombre;
    rt::Handle<rt::TextDisplay> textoInformacion;
    rt::Handle<rt::TextDisplay> textoCaracateristicas;
    rt::Handle<rt::SceneObject> toggles;
    rt::Handle<rt::SceneObject> images;

    void OnClick();

private:
    rt::Routine waitSec();
};

} // namespace portiqa
