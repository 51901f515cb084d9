#pragma once
/// The 3D button over a recognised catalogue page: leaves the scan, shows the menu and
/// opens the product's sheet as its card in the menu does, with a usage event.

#include "platform/core/Component.h"
#include "platform/input/PointerHandler.h"

namespace rt {
class Button;
}

namespace portiqa {

class onBotonFicha : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBotonFicha";
    static void describe(rt::ClassBuilder<onBotonFicha>& b);

    rt::Handle<rt::Button> productCard;
    rt::Handle<rt::SceneObject> menuScroll;
    rt::Handle<rt::SceneObject> scanRA;
    rt::Handle<rt::SceneObject> animation;
    rt::Handle<rt::SceneObject> ficha;
    rt::Handle<rt::SceneObject> logosComunes;

    void onPointerDown() override;
};

/// Brings the common logos back when the photo view closes, unless the model is in the
/// AR view.
class OnReturnFichaMedia : public rt::Component {
public:
    static constexpr const char* kClassName = "OnReturnFichaMedia";
    static void describe(rt::ClassBuilder<OnReturnFichaMedia>& b);

    rt::Handle<rt::SceneObject> logosComunes;

    void OnReturn();
};

/// An item's references, kept with the scene and read by no component.
class datosItem : public rt::Component {
public:
    static constexpr const char* kClassName = "datosItem";
    static void describe(rt::ClassBuilder<datosItem>& b);

    rt::Handle<rt::SceneObject> fichaReferenciada;
    rt::Handle<rt::SceneObject> modelo3DReferenciado;
    rt::Handle<rt::SceneObject> balizaRA;
};

} // namespace portiqa
