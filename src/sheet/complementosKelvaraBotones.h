#pragma once
/// Finishes of the Kelvara button module: the logo texture of material 0 and the texture
/// of material 1 of its renderer.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace rt {
class MeshRenderer;
class Texture;
} // namespace rt

namespace portiqa {

class complementosKelvaraBotones : public rt::Component {
public:
    static constexpr const char* kClassName = "complementosKelvaraBotones";
    static void describe(rt::ClassBuilder<complementosKelvaraBotones>& b);

    void activaCarcasaDorada();
    void activaCarcasaNegra();
    void activaCarcasaBlanca();
    void activaCarcasaAzul();
    void activaCarcasaRoja();
    void activaCarcasaAcero();

protected:
    void onStart() override;

private:
    void apply(const std::shared_ptr<rt::Texture>& logo,
               const std::shared_ptr<rt::Texture>& texture);

    rt::Handle<rt::MeshRenderer> carcasa;
    std::shared_ptr<rt::Texture> dorada, blanca, negra, azul, roja, acero;
    std::shared_ptr<rt::Texture> logo_dorada, logo_blanca, logo_negra, logo_azul, logo_roja,
        logo_acero;
};

} // namespace portiqa
