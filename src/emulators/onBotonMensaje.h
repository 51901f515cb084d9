#pragma once
/// Touchable 3D buttons that send one message by name to a target when pressed, with
/// their `param` as the argument: an object (`onBotonMensaje`, `onBotonMensajeObjeto`:
/// none when unassigned) or a string (`onBotonMensajeString`: the empty string included,
/// none only when there is no string at all).

#include "platform/core/Component.h"
#include "platform/input/PointerHandler.h"

#include <optional>
#include <string>

namespace portiqa {

class onBotonMensaje : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBotonMensaje";
    static void describe(rt::ClassBuilder<onBotonMensaje>& b);

    std::string method;
    rt::Handle<rt::SceneObject> param;
    rt::Handle<rt::SceneObject> target;

    void onPointerDown() override;
};

class onBotonMensajeObjeto : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBotonMensajeObjeto";
    static void describe(rt::ClassBuilder<onBotonMensajeObjeto>& b);

    std::string method;
    rt::Handle<rt::SceneObject> param;
    rt::Handle<rt::SceneObject> target;

    void onPointerDown() override;
};

class onBotonMensajeString : public rt::Component, public rt::PointerHandler {
public:
    static constexpr const char* kClassName = "onBotonMensajeString";
    static void describe(rt::ClassBuilder<onBotonMensajeString>& b);

    std::string method;
    std::optional<std::string> param;
    rt::Handle<rt::SceneObject> target;

    void onPointerDown() override;
};

} // namespace portiqa
