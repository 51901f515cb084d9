/*
 * Keeps the choice on the page in the active state of six marks, with no separate variable. Each
 * option goes through select(), which lights one mark and clears the rest; noMolestar() then reads
 * the answer back from the "off" mark. OK hands that answer to the QEX and returns to its menu,
 * while cancel returns without handing over anything.
 */
#include "emulators/DisplayQEX_NoMolestar.h"

#include "platform/core/SceneObject.h"

namespace portiqa {

void DisplayQEX_NoMolestar::describe(rt::ClassBuilder<DisplayQEX_NoMolestar>& b) {
    b.field("qex", &DisplayQEX_NoMolestar::qex)
        .field("noMolestar1Hora", &DisplayQEX_NoMolestar::noMolestar1Hora)
        .field("noMolestar2Horas", &DisplayQEX_NoMolestar::noMolestar2Horas)
        .field("noMolestar4Horas", &DisplayQEX_NoMolestar::noMolestar4Horas)
        .field("noMolestar8Horas", &DisplayQEX_NoMolestar::noMolestar8Horas)
        .field("noMolestar12Horas", &DisplayQEX_NoMolestar::noMolestar12Horas)
        .field("noMolestarDesactivado", &DisplayQEX_NoMolestar::noMolestarDesactivado)
        .property("noMolestar", &DisplayQEX_NoMolestar::noMolestar)
        .method("Set1Hora", &DisplayQEX_NoMolestar::Set1Hora)
        .method("Set2Horas", &DisplayQEX_NoMolestar::Set2Horas)
        .method("Set4Horas", &DisplayQEX_NoMolestar::Set4Horas)
        .method("Set8Horas", &DisplayQEX_NoMolestar::Set8Horas)
        .method("Set12Horas", &DisplayQEX_NoMolestar::Set12Horas)
        .method("SetDesactivado", &DisplayQEX_NoMolestar::SetDesactivado)
        .method("OnOK", &DisplayQEX_NoMolestar::OnOK)
        .method("OnCancel", &DisplayQEX_NoMolestar::OnCancel);
}

// Looks at the "off" mark alone: after Set4Horas() that mark is inactive, so the result is true.
// Without an "off" mark the result is true as well.
bool DisplayQEX_NoMolestar::noMolestar() const {
    return !(noMolestarDesactivado && noMolestarDesactivado->activeSelf());
}

// The mark is matched by object address, and each of the six handles is dereferenced, so all of
// them must be set before the page is enabled.
void DisplayQEX_NoMolestar::select(const rt::Handle<rt::SceneObject>& mark) {
    // In the order 1, 2, 4, 8, 12 hours, off: the chosen mark on, the other five off.
    for (const auto* h : {&noMolestar1Hora, &noMolestar2Horas, &noMolestar4Horas, &noMolestar8Horas,
                          &noMolestar12Horas, &noMolestarDesactivado}) {
        (*h)->setActive(h->get() == mark.get());
    }
}

void DisplayQEX_NoMolestar::OnOK() {
    // Must be read while the marks still hold the choice, since enabling the page again resets
    // them to "off".
    qex->setNoMolestar(noMolestar());
    qex->PantallaMenu();
}

void DisplayQEX_NoMolestar::OnCancel() {
    qex->PantallaMenu();
}

} // namespace portiqa
