#pragma once
/// A picture that follows the current language: sets a material's texture to the one
/// drawn for the current language, for screens whose words are part of the picture.

#include "localisation/iRefresh.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace rt {
class Material;
class Texture;
} // namespace rt

namespace portiqa {

/// While its object is active, keeps `material`'s main texture at `texturas[idiomaActual]`:
/// at each activation and at each change of the current language
/// (uiLocalizacion::CambiarIdioma). The material is the shared asset, so every renderer
/// that shows it (and every emulator that swaps it in later) shows the same picture.
class uiLocalizarTextura : public rt::Component, public iRefresh {
public:
    static constexpr const char* kClassName = "uiLocalizarTextura";
    static void describe(rt::ClassBuilder<uiLocalizarTextura>& b);

    /// The material whose texture is switched.
    std::shared_ptr<rt::Material> material;
    /// One picture per language, in the order of Velmora::LANG (de_DE first).
    std::vector<std::shared_ptr<rt::Texture>> texturas;

    /// Sets the picture of the current language. Without a material, or without a
    /// picture for the language, logs a warning and leaves the material as it is.
    void Refresh();

    ~uiLocalizarTextura() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void refresh() override { Refresh(); }
};

} // namespace portiqa
