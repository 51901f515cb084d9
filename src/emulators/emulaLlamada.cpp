/*
 * Looks up the object tagged "modelo" anew at each click, so the message reaches whichever model
 * the scene holds then.
 */
#include "emulators/emulaLlamada.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Messages.h"

namespace portiqa {

void emulaLlamada::describe(rt::ClassBuilder<emulaLlamada>& b) {
    b.method("OnClick", &emulaLlamada::OnClick);
}

void emulaLlamada::OnClick() {
    if (rt::SceneObject* model = engine().findWithTag("modelo")) {
        rt::sendMessage(*model, "emularLlamada");
    }
}

} // namespace portiqa
