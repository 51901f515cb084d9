#pragma once
/// Mounting accessories of a product model (surface box, corner piece, visor, frames),
/// and the model's smaller scale while a frame is shown in the 3D view.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

namespace portiqa {

class modo_3D_RA;

class complementos : public rt::Component {
public:
    static constexpr const char* kClassName = "complementos";
    static void describe(rt::ClassBuilder<complementos>& b);

    void desactivaTodo();
    void activaSuperficie();
    void activaEsquinera();
    void activaVisera();
    void activaMarcoEmbellecedor();
    void activaMarcoSimple();

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void only(rt::SceneObject* on);

    float factorEscalaMarcoEmbellecedor = 0.8f;
    float factorEscalaMarcoSimple = 0.8f;
    rt::Handle<rt::SceneObject> superficie;
    rt::Handle<rt::SceneObject> esquinera;
    rt::Handle<rt::SceneObject> visera;
    rt::Handle<rt::SceneObject> marcoEmbellecedor;
    rt::Handle<rt::SceneObject> marcoSimple;
    glm::vec3 escalaOriginal{1.0f};
    rt::Handle<modo_3D_RA> modoRA;
};

} // namespace portiqa
