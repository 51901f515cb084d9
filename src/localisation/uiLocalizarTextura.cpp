/*
 * Switches a material's main texture to the picture at the current language's index. Activation
 * registers the object in the shared chain and refreshes it, and later language changes arrive
 * through that chain. Deactivation only leaves the chain: the material keeps the last picture set.
 */
#include "localisation/uiLocalizarTextura.h"

#include "localisation/Localizacion.h"
#include "localisation/uiLocalizacion.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <cstddef>

namespace portiqa {

void uiLocalizarTextura::describe(rt::ClassBuilder<uiLocalizarTextura>& b) {
    b.field("material", &uiLocalizarTextura::material)
        .field("texturas", &uiLocalizarTextura::texturas)
        .method("Refresh", &uiLocalizarTextura::Refresh);
}

void uiLocalizarTextura::Refresh() {
    const Velmora::LANG idioma = Velmora::Localizacion::idiomaActual;
    if (!material) {
        rt::Log::warning("uiLocalizarTextura on " + label() +
                         ": no material to switch; set the field material");
        return;
    }
    const auto index = static_cast<std::size_t>(idioma);
    // The bound is tested first, so the element is read only if it exists: with three pictures,
    // index 3 stops here. A null entry counts as a missing picture too.
    if (index >= texturas.size() || !texturas[index]) {
        rt::Log::warning("uiLocalizarTextura on " + label() + ": no picture for " +
                         Velmora::langName(idioma) + "; " + material->name() +
                         " keeps its texture (give texturas one picture per language)");
        return;
    }
    material->setMainTexture(texturas[index]);
}

// The chain outlives this object, so the destructor leaves it as well; a later language change
// must not reach a destroyed binding.
uiLocalizarTextura::~uiLocalizarTextura() {
    uiLocalizacion::bindings().unregisterFromChain(*this);
}

void uiLocalizarTextura::onEnable() {
    uiLocalizacion::bindings().registerToChain(*this);
    Refresh();
}

void uiLocalizarTextura::onDisable() {
    uiLocalizacion::bindings().unregisterFromChain(*this);
}

} // namespace portiqa
