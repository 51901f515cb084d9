#pragma once
/// A touchable 3D button that tells a short press from a long one: a release (or the
/// pointer sliding off) before the hold time sends method[0], holding past timeouts[1]
/// sends method[1] while the pointer is still down. Every press sends exactly one.

#include "platform/core/Component.h"
#include "platform/input/PointerHandler.h"

#include <string>
#include <vector>

namespace portiqa {

class onBoton3D : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBoton3D";
    static void describe(rt::ClassBuilder<onBoton3D>& b);

    std::vector<std::string> method;
    rt::Handle<rt::SceneObject> target;
    std::vector<float> timeouts;
    float tAcum = 0.0f;
    bool botonApretado = false;
    bool accionRealizada = true;

    void onPointerDown() override;
    void onPointerUp() override;
    void onPointerExit() override;

private:
    rt::Routine contarTiempo();
    bool wellFormed() const;
    void sendPress(std::size_t which);
};

} // namespace portiqa
