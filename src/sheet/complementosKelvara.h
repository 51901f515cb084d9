#pragma once
/// Finishes of the Kelvara door panel: the colour of material 0 and the texture of
/// material 1 of its renderer.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

#include <memory>

namespace rt {
class MeshRenderer;
class Texture;
} // namespace rt

namespace portiqa {

class complementosKelvara : public rt::Component {
public:
    static constexpr const char* kClassName = "complementosKelvara";
    static void describe(rt::ClassBuilder<complementosKelvara>& b);

    void activaCarcasaDorada();
    void activaCarcasaNegra();
    void activaCarcasaBlanca();
    void activaCarcasaAzul();
    void activaCarcasaRoja();
    void activaCarcasaAcero();

protected:
    void onStart() override;

private:
    void apply(const glm::vec4& colour, const std::shared_ptr<rt::Texture>& texture);

    rt::Handle<rt::MeshRenderer> carcasa;
    std::shared_ptr<rt::Texture> dorada, blanca, negra, azul, roja, acero;
    glm::vec4 color_dorada{1.0f}, color_blanca{1.0f}, color_negra{1.0f}, color_azul{1.0f},
        color_roja{1.0f}, color_acero{1.0f};
};

} // namespace portiqa
