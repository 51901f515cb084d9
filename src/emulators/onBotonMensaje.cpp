/*
 * Turns a pointer press into a message by name, with the assigned parameter wrapped in an
 * rt::Value. The three classes work alike and differ in the type of their parameter: the two
 * object buttons share objectArgument, the string button wraps its optional itself. The handlers
 * dereference the target directly, so it must be assigned before the button can be pressed.
 */
#include "emulators/onBotonMensaje.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"

namespace portiqa {

namespace {
// Maps an unassigned handle to an empty Value, not to a Value around a null object.
rt::Value objectArgument(const rt::Handle<rt::SceneObject>& param) {
    return param ? rt::Value(param.get()) : rt::Value();
}
} // namespace

void onBotonMensaje::describe(rt::ClassBuilder<onBotonMensaje>& b) {
    b.field("method", &onBotonMensaje::method)
        .field("param", &onBotonMensaje::param)
        .field("target", &onBotonMensaje::target);
}

void onBotonMensaje::onPointerDown() {
    rt::sendMessage(*target, method, objectArgument(param));
}

void onBotonMensajeObjeto::describe(rt::ClassBuilder<onBotonMensajeObjeto>& b) {
    b.field("method", &onBotonMensajeObjeto::method)
        .field("param", &onBotonMensajeObjeto::param)
        .field("target", &onBotonMensajeObjeto::target);
}

void onBotonMensajeObjeto::onPointerDown() {
    rt::sendMessage(*target, method, objectArgument(param));
}

void onBotonMensajeString::describe(rt::ClassBuilder<onBotonMensajeString>& b) {
    b.field("method", &onBotonMensajeString::method)
        .field("param", &onBotonMensajeString::param)
        .field("target", &onBotonMensajeString::target);
}

void onBotonMensajeString::onPointerDown() {
    rt::sendMessage(*target, method, param ? rt::Value(*param) : rt::Value());
}

} // namespace portiqa
