#pragma once
/// The two-line LED text display of the keypad door panels: two 3D text labels of 16
/// characters each showing the start of one text. The text breaks at exactly 16 characters
/// (16-bit text units), without word wrapping or scrolling; what lies past the 32nd is never
/// shown, and a short text leaves the rest blank. Texts written for it put spaces where they
/// need the second part to begin on the lower line.

#include "platform/core/Component.h"

#include <string>

namespace rt {
class TextLabel3D;
} // namespace rt

namespace portiqa {

class pantallaLED : public rt::Component {
public:
    static constexpr const char* kClassName = "pantallaLED";
    static void describe(rt::ClassBuilder<pantallaLED>& b);

    /// Characters of one line.
    static constexpr int kAncho = 16;

    rt::Handle<rt::TextLabel3D> lineaSuperior;
    rt::Handle<rt::TextLabel3D> lineaInferior;
    /// The whole text of the display.
    std::string texto = "Marque vivienda y pulse";

    /// Replaces the whole text and redraws.
    void setText(const std::string& t);
    /// Appends to the text and redraws.
    void addText(const std::string& t);
    const std::string& getText() const { return texto; }

    /// The two lines the text gives: its first 32 characters padded with spaces, 0 to 15 on
    /// the upper line and 16 to 31 on the lower one.
    static std::pair<std::string, std::string> lineas(const std::string& texto);

protected:
    void onStart() override;

private:
    void redraw();
};

} // namespace portiqa
