/*
 * Reads a material's JSON into a Material and makes separate copies of one. parse stops at once
 * when the text does not parse or is not an object; after that a bad value is noted in errors and
 * reading goes on, so one load can report several mistakes. The result of the last errors.log()
 * decides whether the material is returned or dropped. Textures are loaded through the database
 * along the way, so a texture that cannot be loaded fails the whole material.
 */
#include "platform/render/Material.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <vector>

namespace rt {

Material::Material(std::string name, std::string path) : Asset(std::move(name), std::move(path)) {}

// Copies the members one by one, so a new member of Material needs a line here too. Textures are
// shared, since only the pointers are copied: a new colour on the copy leaves the source alone,
// but a change inside a texture shows in both. Cloning a clone adds the suffix again.
std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>(name() + " (Instance)", path());
    copy->m_color = m_color;
    copy->m_texture = m_texture;
    copy->m_lit = m_lit;
    copy->m_surface = m_surface;
    copy->m_instance = true;
    return copy;
}

std::shared_ptr<Material> Material::parse(const AssetSource& source, AssetDatabase& database) {
    ContentErrors errors(source.relativePath);
    auto material = std::make_shared<Material>(source.name, source.relativePath);

    Json j;
    if (ContentJsonError bad; !parseContentJson(source.text(), j, bad)) {
        errors.error(bad.pointer, bad.expected);
        errors.log();
        return nullptr;
    }
    const ContentNode doc(j, "", errors);
    if (!doc.expectObject("an object {\"kind\": \"material\", ...}")) {
        errors.log();
        return nullptr;
    }
    // The keys stand twice, in the list and in the message; a new key belongs in both.
    doc.allowKeys({"kind", "color", "texture", "lit", "metallic", "roughness",
                   "metallicRoughnessTexture", "normalTexture", "normalScale", "occlusionTexture",
                   "occlusionStrength", "emissive", "emissiveTexture", "alphaMode", "alphaCutoff"},
                  "only \"kind\", \"color\", \"texture\", \"lit\", \"metallic\", "
                  "\"roughness\", \"metallicRoughnessTexture\", \"normalTexture\", "
                  "\"normalScale\", \"occlusionTexture\", \"occlusionStrength\", "
                  "\"emissive\", \"emissiveTexture\", \"alphaMode\" and \"alphaCutoff\"");
    if (const auto c = doc.member("color")) {
        if (!c->json().is_array() || (c->size() != 3 && c->size() != 4)) {
            c->fail("[r, g, b, a] or [r, g, b], numbers from 0 to 1");
        } else {
            // Starts at 1 so that a colour of three numbers is opaque: [1, 0, 0] becomes (1, 0, 0,
            // 1).
            glm::vec4 color{1.0f};
            for (std::size_t i = 0; i < c->size(); ++i) {
                const ContentNode e = c->element(i);
                if (!e.json().is_number()) {
                    e.fail("a number from 0 to 1");
                } else if (e.json().get<double>() < 0.0 || e.json().get<double>() > 1.0) {
                    e.fail("a number from 0 to 1, not " + e.json().dump() +
                           " (colours are written 0..1, not 0..255)");
                } else {
                    color[static_cast<int>(i)] = e.json().get<float>();
                }
            }
            material->m_color = color;
        }
    }
    doc.read("lit", material->m_lit, "a boolean (true or false)");
    // Gives null both for a key that is absent or null, which is allowed, and for a failed load;
    // only the failure is noted in errors, so callers can store the result unchecked.
    auto textureAt = [&](std::string_view key) -> std::shared_ptr<Texture> {
        const auto t = doc.member(key);
        if (!t || t->json().is_null()) {
            return nullptr;
        }
        std::string path;
        if (!t->read(path, "a path of a texture below content/, or null")) {
            return nullptr;
        }
        std::string whyNot;
        auto texture = database.tryLoad(path, AssetKinds::kTexture, whyNot);
        if (!texture) {
            t->fail("a texture (\"" + path + "\": " + whyNot + ")");
            return nullptr;
        }
        // The kind asked for does not prove the C++ type, so the cast is checked before the
        // pointer is used as a Texture.
        auto picture = std::dynamic_pointer_cast<Texture>(texture);
        if (!picture) {
            t->fail("a texture (\"" + path + "\" is another kind of asset)");
        }
        return picture;
    };
    // An absent key leaves out at its default. Both bounds are included: a roughness of 1 is
    // taken, while 1.5 fails with "a number from 0 to 1".
    auto numberAt = [&](std::string_view key, float low, float high, float& out) {
        const auto v = doc.member(key);
        if (!v) {
            return;
        }
        if (!v->json().is_number() || v->json().get<double>() < double(low) ||
            v->json().get<double>() > double(high)) {
            char range[48];
            std::snprintf(range, sizeof range, "a number from %g to %g", double(low), double(high));
            v->fail(range);
        } else {
            out = v->json().get<float>();
        }
    };
    Surface& s = material->m_surface;
    material->m_texture = textureAt("texture");
    s.metallicRoughnessTexture = textureAt("metallicRoughnessTexture");
    s.normalTexture = textureAt("normalTexture");
    s.occlusionTexture = textureAt("occlusionTexture");
    s.emissiveTexture = textureAt("emissiveTexture");
    numberAt("metallic", 0.0f, 1.0f, s.metallic);
    numberAt("roughness", 0.0f, 1.0f, s.roughness);
    numberAt("normalScale", -10.0f, 10.0f, s.normalScale);
    numberAt("occlusionStrength", 0.0f, 1.0f, s.occlusionStrength);
    numberAt("alphaCutoff", 0.0f, 1.0f, s.alphaCutoff);
    if (const auto e = doc.member("emissive")) {
        const Json& rgb = e->json();
        // Linear light; above 1 for lamps brighter than a white surface.
        if (!rgb.is_array() || rgb.size() != 3 ||
            !std::all_of(rgb.begin(), rgb.end(), [](const Json& c) {
                return c.is_number() && c.get<double>() >= 0.0 && c.get<double>() <= 100.0;
            })) {
            e->fail("[r, g, b], numbers from 0 to 100 (linear light)");
        } else {
            s.emissive = {rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>()};
        }
    }
    // The order matters, as the index found here is turned into the enumerator below: "mask" is
    // index 2. Without the key alphaMode stays unset, and the colour's alpha decides at each
    // query, so an alpha of 0.5 means blend.
    static constexpr std::array kAlphaModes{"opaque", "blend", "mask"};
    if (const auto a = doc.member("alphaMode")) {
        if (std::size_t mode = 0;
            a->readChoice(kAlphaModes, mode, "\"opaque\", \"blend\" or \"mask\"")) {
            s.alphaMode = mode == 0   ? AlphaMode::Opaque
                          : mode == 1 ? AlphaMode::Blend
                                      : AlphaMode::Mask;
        }
    }
    if (!errors.log()) {
        return nullptr;
    }
    return material;
}

void registerMaterialLoader(AssetDatabase& database) {
    // The loader keeps this plain pointer for its later calls, so the database must stay at the
    // same address for as long as the loader can run.
    AssetDatabase* db = &database;
    database.registerLoader(AssetKinds::kMaterial,
                            [db](const AssetSource& source) -> std::shared_ptr<Asset> {
                                return Material::parse(source, *db);
                            });
}

} // namespace rt
