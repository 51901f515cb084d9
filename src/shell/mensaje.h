#pragma once
/// An on-screen message box: a text over a background that fades in, stays for the given
/// time and fades out. A message that arrives while one shows is added below it; the same
/// message again only extends its time; a tap dismisses it.

#include "platform/core/Component.h"

#include <string>

namespace rt {
class RawImage;
class UIText;
} // namespace rt

namespace portiqa {

class mensaje : public rt::Component {
public:
    static constexpr const char* kClassName = "mensaje";
    static void describe(rt::ClassBuilder<mensaje>& b);

    rt::Handle<rt::UIText> texto;
    rt::Handle<rt::RawImage> fondo;
    float fadeDuration = 0.2f;
    float tRestante = 0.0f;
    bool mensajeEnPantalla = false;
    std::string ultimoMensaje;

    /// Shows a message for `duracion` seconds after its fade-in.
    void mostarMensaje(const std::string& mensaje, float duracion);
    /// How long a message given by name (from a button of the scene) stays, in seconds.
    static constexpr float kDuracionPorNombre = 2.0f;
    /// `mostarMensaje` for content: a message by name carries one argument, the text.
    void mostarMensajeByName(const std::string& text) { mostarMensaje(text, kDuracionPorNombre); }
    /// The box's click: ends the message now.
    void OnClick() { tRestante = 0.0f; }

protected:
    void onCreate() override;

private:
    void mostrar();
    void ocultar();
    void tomaPuntero(bool on);
    rt::Routine timeout();
};

} // namespace portiqa
