/*
 * Declares a component that holds handles to six scene objects, two for the mounting and four for
 * the housing colours, with parameterless methods to choose among them. The private housing method
 * takes its object as a plain pointer, so the call passes no ownership.
 */
#pragma once
/// Finishes and mounting of the KESTA monitor: surface box or trim frame, four housings.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace portiqa {

class complementosKESTAMonitor : public rt::Component {
public:
    static constexpr const char* kClassName = "complementosKESTAMonitor";
    static void describe(rt::ClassBuilder<complementosKESTAMonitor>& b);

    void desactivaTodo();
    void activaMarco();
    void activaSuperficie();
    void activaCarcasaBlanca();
    void activaCarcasaDorada();
    void activaCarcasaNegra();
    void activaCarcasaPlateada();

protected:
    void onStart() override;

private:
    void housing(rt::SceneObject* on);

    rt::Handle<rt::SceneObject> superficie;
    rt::Handle<rt::SceneObject> marcoEmbellecedor;
    rt::Handle<rt::SceneObject> carcasaBlanca;
    rt::Handle<rt::SceneObject> carcasaDorada;
    rt::Handle<rt::SceneObject> carcasaNegra;
    rt::Handle<rt::SceneObject> carcasaPlateada;
};

} // namespace portiqa
