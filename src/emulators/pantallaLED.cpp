/*
 * Spreads one text over two labels of fixed width. setText and addText change texto and redraw,
 * which gets both lines from lineas, a function of its argument alone. texto keeps the whole text,
 * including what does not fit, so addText appends after the hidden part too.
 */
#include "emulators/pantallaLED.h"

#include "platform/core/Log.h"
#include "platform/text/TextLabel3D.h"

#include <unicode/unistr.h>

namespace portiqa {

void pantallaLED::describe(rt::ClassBuilder<pantallaLED>& b) {
    b.field("lineaSuperior", &pantallaLED::lineaSuperior)
        .field("lineaInferior", &pantallaLED::lineaInferior)
        .field("texto", &pantallaLED::texto)
        .method("setText", &pantallaLED::setText)
        .method("addText", &pantallaLED::addText);
}

std::pair<std::string, std::string> pantallaLED::lineas(const std::string& texto) {
    // Counted in 16-bit units, as the display's texts are measured everywhere else; the
    // padding makes every text at least two full lines long.
    icu::UnicodeString all = icu::UnicodeString::fromUTF8(texto);
    // Adds 34 spaces, enough for an empty text, then cuts to 33 units, of which the lines take the
    // first 32.
    all.append(icu::UnicodeString(2 * kAncho + 2, U' ', 2 * kAncho + 2));
    all.truncate(2 * kAncho + 1);
    std::pair<std::string, std::string> out;
    // The initial text breaks after "Marque vivienda ", exactly 16 units, and "y pulse" with 9
    // spaces goes below.
    icu::UnicodeString(all, 0, kAncho).toUTF8String(out.first);
    icu::UnicodeString(all, kAncho, kAncho).toUTF8String(out.second);
    return out;
}

void pantallaLED::onStart() {
    redraw();
}

void pantallaLED::setText(const std::string& t) {
    texto = t;
    redraw();
}

void pantallaLED::addText(const std::string& t) {
    texto += t;
    redraw();
}

void pantallaLED::redraw() {
    auto [upper, lower] = lineas(texto);
    rt::TextLabel3D* top = lineaSuperior.get();
    rt::TextLabel3D* bottom = lineaInferior.get();
    if (!top || !bottom) {
        rt::Log::error(label() + ": lineaSuperior and lineaInferior must both name a 3D text "
                                 "label (TextMeshPro) of the display; the text is not shown");
    }
    // The labels are written independently, so one that is missing does not keep the other from
    // getting its line.
    if (top) {
        top->setText(std::move(upper));
    }
    if (bottom) {
        bottom->setText(std::move(lower));
    }
}

} // namespace portiqa
