/*
 * Builds a product's sheet: option toggles, thumbnails, the 3D model and its texts. OnClick()
 * checks the content arrays, starts instanciaModel() and fills the option column and thumbnails in
 * the same call; the routine makes the model and sets the texts after a short wait, keeping the
 * column locked meanwhile. rebuildLayout() runs beside it to lay out the options. toggleName,
 * toggleFunction and toggleGroup are parallel arrays joined by index, so validate() must pass
 * before they are read together. key, the label height and the filler count are members that serve
 * as scratch values for one option at a time.
 */
#include "sheet/ModificaFicha.h"

#include "localisation/uiLocalizacion.h"
#include "localisation/uiLocalizar.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Messages.h"
#include "platform/render/Texture.h"
#include "platform/routine/EndOfFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/TextDisplay.h"
#include "platform/text/UIText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutSystem.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/Toggle.h"
#include "platform/ui/layout/ToggleGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "sheet/ImageThumbnail.h"
#include "sheet/SheetBuild.h"
#include "shell/ProductIdentifier.h"
#include "shell/application.h"

#include <array>
#include <exception>
#include <utility>

namespace portiqa {

void ModificaFicha::describe(rt::ClassBuilder<ModificaFicha>& b) {
    b.field("fondo3D", &ModificaFicha::fondo3D)
        .field("nombreProducto", &ModificaFicha::nombreProducto)
        .field("textoInformacion", &ModificaFicha::textoInformacion)
        .field("textoCaracteristicas", &ModificaFicha::textoCaracteristicas)
        .field("toggles", &ModificaFicha::toggles)
        .field("images", &ModificaFicha::images)
        .field("Model3D", &ModificaFicha::Model3D)
        .field("togglePlantilla", &ModificaFicha::togglePlantilla)
        .field("toggleName", &ModificaFicha::toggleName)
        .field("toggleFunction", &ModificaFicha::toggleFunction)
        .field("maxGroups", &ModificaFicha::maxGroups)
        .field("toggleGroup", &ModificaFicha::toggleGroup)
        .field("logo", &ModificaFicha::logo)
        .field("textures", &ModificaFicha::textures)
        .field("transformFicha", &ModificaFicha::transformFicha)
        .field("productCardText2", &ModificaFicha::productCardText2)
        .field("posModel", &ModificaFicha::posModel)
        .field("alturaLabelUnaLinea", &ModificaFicha::alturaLabelUnaLinea)
        .method("OnClick", &ModificaFicha::OnClick)
        .routine("instanciaModel", &ModificaFicha::instanciaModel)
        .routine("rebuildLayout", &ModificaFicha::rebuildLayout);
}

// Finds the localisation key of an option by its exact text, so case, accents and spaces count.
// Several texts may share a key: "Frontal oro" and "Frontal dorado" both give
// "toggleFrontalDorado". An unknown text gives an empty string, and OnClick() then leaves the text
// itself on the label.
std::string ModificaFicha::keyForOption(const std::string& text) {
    static const std::array<std::pair<const char*, const char*>, 22> table{{
        {"Frontal estandar", "toggleFrontalBasico"},
        {"Frontal básico", "toggleFrontalBasico"},
        {"Frontal blanco", "toggleFrontalBlanco"},
        {"Frontal blanco absoluto", "toggleFrontalBlancoAbsoluto"},
        {"Frontal negro", "toggleFrontalNegro"},
        {"Frontal rojo", "toggleFrontalRojo"},
        {"Frontal azul", "toggleFrontalAzul"},
        {"Frontal dorado", "toggleFrontalDorado"},
        {"Frontal oro", "toggleFrontalDorado"},
        {"Frontal plata", "toggleFrontalPlateado"},
        {"Frontal acero", "toggleFrontalAcero"},
        {"Superficie", "toggleSuperficie"},
        {"Empotrado", "toggleEmpotrado"},
        {"Angular", "toggleAngular"},
        {"Visera", "toggleVisera"},
        {"Marco", "toggleMarco"},
        {"Simple", "toggleMarcoSimple"},
        {"Embellecedor", "toggleMarcoEmbellecedor"},
        {"BrimExtra", "toggleBrimExtra"},
        {"BrimSimple", "toggleBrimSimple"},
        // The OZU's two variants.
        {"Con Wi-Fi", "toggleWifi"},
        {"Sin Wi-Fi", "toggleSinWifi"},
    }};
    for (const auto& [option, k] : table) {
        if (text == option) {
            return k;
        }
    }
    return {};
}

// Names the product in error messages; without a model template the object's path, in quotes,
// stands in for it.
std::string ModificaFicha::productName() const {
    return Model3D ? Model3D->root().name() : "'" + object().path() + "'";
}

// Goes through every check instead of stopping at the first fault, so one run reports all that it
// finds.
bool ModificaFicha::validate() const {
    bool ok = true;
    auto fault = [&](const std::string& what) {
        rt::Log::error("ModificaFicha of the product " + productName() + " on '" + object().path() +
                       "': " + what + "; the sheet is not built");
        ok = false;
    };
    // An empty toggleFunction is valid: OnClick() then makes one inert toggle and does not index
    // the arrays. A partly filled one is a fault, and its size is the index of the first option
    // left out.
    if (toggleFunction.size() < toggleName.size() && !toggleFunction.empty()) {
        fault("toggleFunction has no entry for the option at index " +
              std::to_string(toggleFunction.size()) + " (\"" + toggleName[toggleFunction.size()] +
              "\"); give every option a function, \"\" for none");
    }
    if (!toggleFunction.empty() && toggleGroup.size() < toggleName.size()) {
        fault("toggleGroup has no entry for the option at index " +
              std::to_string(toggleGroup.size()) + " (\"" + toggleName[toggleGroup.size()] +
              "\"); give every option a group, 0 for none");
    }
    if (maxGroups < 0) {
        fault("maxGroups is " + std::to_string(maxGroups) + "; it must be 0 or more");
    }
    // Entries beyond the last option are ignored. With maxGroups 2 the values 0, 1 and 2 pass, and
    // 3 is reported with its index; OnClick() uses these values to index auxToggles.
    for (std::size_t i = 0; i < toggleGroup.size() && i < toggleName.size(); ++i) {
        if (toggleGroup[i] < 0 || toggleGroup[i] > maxGroups) {
            fault("toggleGroup at index " + std::to_string(i) + " is " +
                  std::to_string(toggleGroup[i]) + ", outside 0 to maxGroups (" +
                  std::to_string(maxGroups) + ")");
        }
    }
    return ok;
}

void ModificaFicha::onCreate() {
    validate();
}

bool ModificaFicha::building() const {
    // The routine itself is the flag, so there is no separate state to reset when it returns early
    // or is stopped.
    return routineCount("instanciaModel") > 0;
}

void ModificaFicha::detenerConstruccion() {
    // Only the model's routine is stopped: toggles and thumbnails already made stay, and a running
    // rebuildLayout() goes on.
    stopRoutine("instanciaModel");
}

namespace {

// The option column takes no clicks while the build that filled it waits for its model;
// the lock ends with the routine that holds it, also when the routine is stopped.
class OptionsLock {
public:
    explicit OptionsLock(rt::SceneObject* toggles) {
        if (!toggles) {
            return;
        }
        // The canvas group sits on the column, so it also covers toggles added after the lock is
        // taken. It is created on first need and stays on the column for later builds.
        rt::CanvasGroup* group = toggles->getComponent<rt::CanvasGroup>();
        if (!group) {
            group = toggles->addComponent<rt::CanvasGroup>();
        }
        group->setInteractable(false);
        m_group.reset(group);
    }
    // A copy would unlock the column on its own destruction while the first lock was still held.
    OptionsLock(const OptionsLock&) = delete;
    OptionsLock& operator=(const OptionsLock&) = delete;
    ~OptionsLock() {
        if (rt::CanvasGroup* group = m_group.get()) {
            // The column becomes interactable whatever its setting was before the lock.
            group->setInteractable(true);
        }
    }

private:
    rt::Handle<rt::CanvasGroup> m_group;
};

} // namespace

void ModificaFicha::OnClick() {
    // Content that breaks the arrays' invariants would index past them; it was reported
    // when loaded and is reported again here.
    if (!validate()) {
        return;
    }
    rt::Engine& e = engine();
    SheetBuild& build = SheetBuild::of(e);
    if (build.pending()) {
        return; // a second press while the sheet is being built
    }
    build.begin(*this);
    startRoutine("instanciaModel");

    if (!togglePlantilla || !toggles) {
        rt::Log::error(label() + ": togglePlantilla or toggles is missing; no option toggles");
    } else if (toggleName.empty() || toggleFunction.empty()) {
        rt::SceneObject* t = e.instantiate(togglePlantilla->root(), toggles.get());
        t->transform().localScale = glm::vec3(1.0f);
        if (auto* toggle = t->getComponent<rt::Toggle>()) {
            toggle->setInteractable(false);
        }
    } else {
        // One slot more than there are groups, so that a group number is its own index: maxGroups
        // 2 gives slots 0 to 2, and slot 0 stays empty because 0 means no group. Assigning also
        // drops the handles of an earlier build.
        auxToggles.assign(static_cast<std::size_t>(maxGroups) + 1, {});
        const auto* columnLayout = toggles->getComponent<rt::VerticalLayoutGroup>();
        for (int g = 1; g <= maxGroups; ++g) {
            rt::SceneObject* group =
                e.createObject("toggleGroup" + std::to_string(g), toggles.get());
            auxToggles[static_cast<std::size_t>(g)].reset(group);
            group->transform().localScale = glm::vec3(1.0f);
            group->addComponent<rt::RectTransform>();
            group->addComponent<rt::ToggleGroup>();
            group->addComponent<rt::ContentSizeFitter>()->verticalFit =
                rt::ContentSizeFitter::FitMode::PreferredSize;
            auto* layout = group->addComponent<rt::VerticalLayoutGroup>();
            // Options inside a group keep the same spacing as those placed directly in the column.
            layout->spacing = columnLayout ? columnLayout->spacing : 0.0f;
            layout->childForceExpandHeight = false;
            layout->childControlHeight = false;
            layout->childControlWidth = false;
        }

        for (std::size_t i = 0; i < toggleName.size(); ++i) {
            rt::SceneObject* t = e.instantiate(togglePlantilla->root());
            rt::SceneObject* labelObject = t->findChild("label");
            // Measured while the label still holds the template's text; this is the one-line
            // height that the option's own text is compared with below.
            alturaLabelUnaLinea = labelObject ? rt::layout::preferredHeight(*labelObject) : 0.0f;
            if (labelObject) {
                if (auto* display = labelObject->getComponent<rt::TextDisplay>()) {
                    display->setText(toggleName[i]);
                }
            }
            key = keyForOption(toggleName[i]);
            if (!key.empty()) {
                auto* binding = labelObject ? labelObject->getComponent<uiLocalizar>() : nullptr;
                if (binding) {
                    // Shows the key's text now, so the label measured below holds it.
                    binding->SetClave(key);
                } else {
                    // The option is still built; its label keeps the text from toggleName.
                    rt::Log::error("Failed Find(Label) " + t->name() + " key=" + key);
                }
            }
            const float height = labelObject ? rt::layout::preferredHeight(*labelObject) : 0.0f;
            // A changed height means that the text does not fill the label as the template's did.
            // With 20 for one line and 40 now, 40 / 20 asks for two fillers. A one-line height
            // below 1 gives none, which also avoids dividing by zero. Without a label both heights
            // are 0 and the block is skipped.
            if (height != alturaLabelUnaLinea) {
                toggleInvisible = true;
                const int oneLine = static_cast<int>(alturaLabelUnaLinea);
                numToggleInvisible = oneLine < 1 ? 0 : static_cast<int>(height) / oneLine;
            }

            const int g = toggleGroup[i];
            rt::SceneObject* group =
                g != 0 ? auxToggles[static_cast<std::size_t>(g)].get() : nullptr;
            auto* toggle = t->getComponent<rt::Toggle>();
            const std::string& function = toggleFunction[i];
            // The initial state is set before the toggle joins its group: an on toggle
            // joining would switch the group's first toggle off.
            if (toggle) {
                // The first option of each group starts on and later ones start off. An option
                // with no function that is not first in a group keeps the template's state.
                if (g != 0 && !listaGruposEmpezados.contains(g)) {
                    toggle->setIsOnWithoutNotify(true);
                    listaGruposEmpezados.insert(g);
                } else if (!function.empty()) {
                    toggle->setIsOnWithoutNotify(false);
                }
            } else if (g != 0) {
                // The group counts as started even without a Toggle on the copy, so the clean-up
                // after the loop does not destroy it along with this option.
                listaGruposEmpezados.insert(g);
            }
            t->setParent(group ? group : toggles.get(), true);
            if (group && toggle) {
                toggle->setGroup(group->getComponent<rt::ToggleGroup>());
            }
            // Set after the change of parent, so it replaces whatever scale the move left.
            t->transform().localScale = glm::vec3(1.0f);
            t->setName("toggle" + std::to_string(i));

            if (toggle) {
                if (!function.empty()) {
                    rt::Engine* engine = &e;
                    // Added after the initial state is set and the group joined, so filling the
                    // column sends nothing to the model. Switching from one option to another
                    // sends one message, as the toggle going off returns early. The model is
                    // looked up at each change because it does not exist yet when the listener is
                    // made; the function name is captured by value to outlive this loop.
                    toggle->onValueChanged.addListener([engine, function](const rt::Value& v) {
                        if (!v.asBool()) {
                            return;
                        }
                        if (rt::SceneObject* modelo = engine->findWithTag("modelo")) {
                            rt::sendMessage(*modelo, function);
                        }
                    });
                } else {
                    // An option without a function is only information: it is shown but takes no
                    // clicks.
                    toggle->setInteractable(false);
                }
            }

            if (toggleInvisible) {
                // Fillers go into the same parent straight after their option, before the next one
                // is added, so the room they take lies beside the tall label. Their label and
                // "uncheck" parts are switched off.
                rt::SceneObject* parent = t->parent();
                for (int n = 0; n < numToggleInvisible; ++n) {
                    rt::SceneObject* filler = e.instantiate(togglePlantilla->root());
                    filler->setParent(parent, true);
                    if (rt::SceneObject* l = filler->findChild("label")) {
                        l->setActive(false);
                    }
                    if (rt::SceneObject* u = filler->findChild("uncheck")) {
                        u->setActive(false);
                    }
                }
                // Both members are reset here, or the next option would get fillers too.
                numToggleInvisible = 0;
                toggleInvisible = false;
            }
        }

        // Removes groups that no option used, such as group 2 when toggleGroup holds only 0, 1 and
        // 3. It has to come before listaGruposEmpezados is cleared.
        for (int g = 1; g <= maxGroups; ++g) {
            if (!listaGruposEmpezados.contains(g)) {
                if (rt::SceneObject* group = auxToggles[static_cast<std::size_t>(g)].get()) {
                    e.destroy(group);
                }
            }
        }
        startRoutine("rebuildLayout");
        // A group number left in the set would keep the first option of that group from starting
        // on in the next build.
        listaGruposEmpezados.clear();
    }

    buildThumbnails();
    // The static calls on application are made only while an instance exists.
    if (application::instance) {
        application::SetSnapshotLogo(logo);
    }
}

void ModificaFicha::buildThumbnails() {
    // A product without photographs is a normal case, so it returns before the template is loaded
    // and logs nothing.
    if (textures.empty()) {
        return;
    }
    rt::Engine& e = engine();
    auto thumbnail =
        e.resources() ? e.resources()->load<rt::TemplateAsset>("ImageThumbnail") : nullptr;
    if (!thumbnail || !images) {
        rt::Log::error(label() + ": the template resource \"ImageThumbnail\" or images is "
                                 "missing; no thumbnails");
        return;
    }
    for (std::size_t j = 0; j < textures.size(); ++j) {
        rt::SceneObject* copy = e.instantiate(thumbnail->root());
        copy->setName("Image" + std::to_string(j));
        copy->setParent(images.get(), true);
        copy->transform().localScale = glm::vec3(1.0f);
        if (auto* thumb = copy->getComponent<ImageThumbnail>()) {
            // setTexture() also sets the copy's aspect ratio, so the thumbnails need no sizing
            // here.
            thumb->setTexture(textures[j]);
            thumb->OnClick.addListener([](const rt::Value&) {
                if (application::instance) {
                    application::MostrarGaleria();
                }
                rt::Log::info("imageThumbnail.OnClick Callback");
            });
        }
    }
}

namespace {
// A missing value and a failed lookup both become an empty text. Catching here keeps one bad key
// from ending instanciaModel() before the remaining texts are set.
std::string translation(const std::string& k) {
    try {
        return uiLocalizacion::GetValue(k).value_or("");
    } catch (const std::exception& ex) {
        rt::Log::exception("ModificaFicha: no translation of " + k + ": " + ex.what());
        return {};
    }
}
} // namespace

rt::Routine ModificaFicha::instanciaModel() {
    // Declared first, so it lives in the routine's frame across the wait and is released on both
    // ways out, including the early return for a missing model.
    const OptionsLock lock(toggles.get());
    co_await rt::WaitSeconds{0.3f};
    if (!Model3D) {
        rt::Log::error(label() + ": Model3D is missing; no model is shown");
        co_return;
    }
    rt::SceneObject* model = engine().instantiate(Model3D->root());
    model->setLayer(5);
    rt::SceneObject* modelo = engine().findWithTag("modelo");
    // The tagged object's name is preferred, and the new instance's name serves when nothing
    // carries the tag. The identifier is the suffix of every key below: an id of "X1" would read
    // "fichaTituloX1", "informacionX1" and "caracteristicasX1".
    const std::string id = productIdentifier(modelo ? modelo->name() : model->name());
    // Each text target is optional; one that is not set is skipped without a message.
    if (nombreProducto) {
        nombreProducto->setText(translation("fichaTitulo" + id));
    }
    if (textoInformacion) {
        textoInformacion->setText(translation("informacion" + id));
    }
    if (textoCaracteristicas) {
        textoCaracteristicas->setText(translation("caracteristicas" + id));
    }
    if (fondo3D) {
        fondo3D->setActive(true);
    }
    rt::sendUsageEvent("ficha" + id);
}

rt::Routine ModificaFicha::rebuildLayout() {
    // Waiting here puts the rebuild after the rest of OnClick(), thumbnails included.
    co_await rt::EndOfFrame{};
    // A handle and not a plain pointer, because the object is used again after the second wait and
    // may be gone by then.
    rt::Handle<rt::SceneObject> contenido;
    if (rt::SceneObject* opciones = engine().find("opciones")) {
        contenido.reset(opciones->findChild("contenido"));
    }
    if (contenido) {
        // The content is made active for the rebuild and stays so until the end of a frame, then
        // is switched off whatever its state was before.
        contenido->setActive(true);
        rt::layout::rebuildLayout(*contenido);
    }
    co_await rt::EndOfFrame{};
    if (contenido) {
        contenido->setActive(false);
    }
}

} // namespace portiqa
