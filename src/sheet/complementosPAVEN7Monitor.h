#pragma once
/// Finishes of the PAVEN 7 monitor: housing, wall plate, frame and the buttons' textures,
/// lit and unlit.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace rt {
class Material;
class Texture;
} // namespace rt

namespace portiqa {

class botonLED;

class complementosPAVEN7Monitor : public rt::Component {
public:
    static constexpr const char* kClassName = "complementosPAVEN7Monitor";
    static void describe(rt::ClassBuilder<complementosPAVEN7Monitor>& b);

    void desactivaTodo();
    void activaSuperficie();
    /// Flush mounting: hides the surface box and keeps the finish (desactivaTodo also
    /// resets the finish to white, which would leave the finish toggles showing another).
    void desactivaSuperficie();
    void activaCarcasaBlanca();
    void activaCarcasaBlancaAbsoluta();
    void activaCarcasaNegra();
    void activaCarcasaPlateada();

protected:
    void onStart() override;

private:
    void apply(const std::shared_ptr<rt::Material>& carcasa,
               const std::shared_ptr<rt::Material>& apliqueMat,
               const std::shared_ptr<rt::Material>& armazonMat,
               const std::shared_ptr<rt::Texture>& unlit, const std::shared_ptr<rt::Texture>& lit);

    rt::Handle<rt::SceneObject> superficie, aplique, armazon, botones;
    std::shared_ptr<rt::Material> matCarcasaBlancaAbsoluta, matCarcasaBlanca, matCarcasaNegra,
        matCarcasaPlata, matArmazonBlancoAbsoluto, matArmazonBlanco, matArmazonNegro,
        matArmazonPlata, matApliqueBlancoAbsoluto, matApliqueBlanco, matApliqueNegro,
        matApliquePlata;
    std::shared_ptr<rt::Texture> texBotones, texBotonesMonocromo, texBotonesHablando,
        texBotonesMonocromoHablando;
    rt::Handle<botonLED> botonLED_;
};

} // namespace portiqa
