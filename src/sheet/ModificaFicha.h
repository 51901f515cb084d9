#pragma once
/// The product sheet builder: one per product, called by the product's card; fills the
/// shared sheet with the product's option toggles, thumbnails, model and texts.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt {
class RectTransform;
class TemplateAsset;
class Texture;
class UIText;
} // namespace rt

namespace portiqa {

class ModificaFicha : public rt::Component {
public:
    static constexpr const char* kClassName = "ModificaFicha";
    static void describe(rt::ClassBuilder<ModificaFicha>& b);

    rt::Handle<rt::SceneObject> fondo3D;
    rt::Handle<rt::UIText> nombreProducto;
    rt::Handle<rt::UIText> textoInformacion;
    rt::Handle<rt::UIText> textoCaracteristicas;
    rt::Handle<rt::SceneObject> toggles;
    rt::Handle<rt::SceneObject> images;
    std::shared_ptr<rt::TemplateAsset> Model3D;
    std::shared_ptr<rt::TemplateAsset> togglePlantilla;
    std::vector<std::string> toggleName;
    std::vector<std::string> toggleFunction;
    int maxGroups = 0;
    std::vector<int> toggleGroup;
    std::shared_ptr<rt::Texture> logo;
    std::vector<std::shared_ptr<rt::Texture>> textures;
    /// Declared, never read.
    rt::Handle<rt::RectTransform> transformFicha;
    rt::Handle<rt::UIText> productCardText2;
    glm::vec3 posModel{0.0f};

    /// Builds the sheet: toggles and thumbnails now, the model and texts 0.3 s later.
    /// While a build of the sheet is under way (this product's or another's), a press is
    /// ignored: a double click gives one sheet. Until the model arrives the option
    /// toggles take no clicks, since their messages would find no model.
    void OnClick();
    /// True from a press until the model and texts have arrived.
    bool building() const;
    /// Stops a build whose model has not arrived yet: no model or texts follow. The
    /// sheet's emptying calls it.
    void detenerConstruccion();

    /// The translation key of an option text, or "" when the table has none.
    static std::string keyForOption(const std::string& optionText);
    /// Checks the arrays' invariants; logs one error per fault, naming the product and the
    /// index, and returns whether the content can be built.
    bool validate() const;

protected:
    void onCreate() override;

private:
    rt::Routine instanciaModel();
    rt::Routine rebuildLayout();
    std::string productName() const;
    void buildThumbnails();

    float alturaLabelUnaLinea = 0.0f;
    int numToggleInvisible = 0;
    bool toggleInvisible = false;
    std::string key;
    std::vector<rt::Handle<rt::SceneObject>> auxToggles;
    std::set<int> listaGruposEmpezados;
};

} // namespace portiqa
