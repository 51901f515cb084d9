#include "platform/render/Material.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace rt {

namespace {

// A key as a JSON pointer token: "~" and "/" are escaped.
std::string pointerToken(const std::string& key) {
    std::string out;
    for (char ch : key) {
        out += ch == '~' ? std::string("~0") : ch == '/' ? std::string("~1") : std::string(1, ch);
    }
    return out;
}

} // namespace

Material::Material(std::string name, std::string path) : Asset(std::move(name), std::move(path)) {}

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
    std::vector<ContentError> errors;
    auto error = [&](std::string pointer, std::string expected) {
        errors.push_back({source.relativePath, std::move(pointer), std::move(expected)});
    };
    auto material = std::make_shared<Material>(source.name, source.relativePath);

    Json j;
    try {
        j = Json::parse(source.text());
    } catch (const Json::parse_error& e) {
        error("", std::string("valid JSON (") + e.what() + ")");
    }
    if (errors.empty() && !j.is_object()) {
        error("", "an object {\"kind\": \"material\", ...}");
    }
    if (errors.empty()) {
        static const char* const kKeys[] = {"kind",
                                            "color",
                                            "texture",
                                            "lit",
                                            "metallic",
                                            "roughness",
                                            "metallicRoughnessTexture",
                                            "normalTexture",
                                            "normalScale",
                                            "occlusionTexture",
                                            "occlusionStrength",
                                            "emissive",
                                            "emissiveTexture",
                                            "alphaMode",
                                            "alphaCutoff"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (std::find(std::begin(kKeys), std::end(kKeys), k) == std::end(kKeys)) {
                error("/" + pointerToken(k),
                      "only \"kind\", \"color\", \"texture\", \"lit\", \"metallic\", "
                      "\"roughness\", \"metallicRoughnessTexture\", \"normalTexture\", "
                      "\"normalScale\", \"occlusionTexture\", \"occlusionStrength\", "
                      "\"emissive\", \"emissiveTexture\", \"alphaMode\" and \"alphaCutoff\"");
            }
        }
        if (j.contains("color")) {
            const Json& c = j["color"];
            if (!c.is_array() || (c.size() != 3 && c.size() != 4)) {
                error("/color", "[r, g, b, a] or [r, g, b], numbers from 0 to 1");
            } else {
                glm::vec4 color{1.0f};
                for (std::size_t i = 0; i < c.size(); ++i) {
                    const auto p = "/color/" + std::to_string(i);
                    if (!c[i].is_number()) {
                        error(p, "a number from 0 to 1");
                    } else if (c[i].get<double>() < 0.0 || c[i].get<double>() > 1.0) {
                        error(p, "a number from 0 to 1, not " + c[i].dump() +
                                     " (colours are written 0..1, not 0..255)");
                    } else {
                        color[static_cast<int>(i)] = c[i].get<float>();
                    }
                }
                material->m_color = color;
            }
        }
        if (j.contains("lit")) {
            if (j["lit"].is_boolean()) {
                material->m_lit = j["lit"].get<bool>();
            } else {
                error("/lit", "a boolean (true or false)");
            }
        }
        auto textureAt = [&](const char* key) -> std::shared_ptr<Texture> {
            const std::string p = std::string("/") + key;
            if (!j.contains(key) || j[key].is_null()) {
                return nullptr;
            }
            if (!j[key].is_string()) {
                error(p, "a path of a texture below content/, or null");
                return nullptr;
            }
            std::string whyNot;
            const std::string path = j[key].get<std::string>();
            auto texture = database.tryLoad(path, AssetKinds::kTexture, whyNot);
            if (!texture) {
                error(p, "a texture (\"" + path + "\": " + whyNot + ")");
                return nullptr;
            }
            auto t = std::dynamic_pointer_cast<Texture>(texture);
            if (!t) {
                error(p, "a texture (\"" + path + "\" is another kind of asset)");
            }
            return t;
        };
        auto numberAt = [&](const char* key, float low, float high, float& out) {
            if (!j.contains(key)) {
                return;
            }
            const std::string p = std::string("/") + key;
            const Json& v = j[key];
            if (!v.is_number() || v.get<double>() < double(low) || v.get<double>() > double(high)) {
                char range[48];
                std::snprintf(range, sizeof range, "a number from %g to %g", double(low),
                              double(high));
                error(p, range);
            } else {
                out = v.get<float>();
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
        if (j.contains("emissive")) {
            const Json& e = j["emissive"];
            // Linear light; above 1 for lamps brighter than a white surface.
            if (!e.is_array() || e.size() != 3 ||
                !std::all_of(e.begin(), e.end(), [](const Json& c) {
                    return c.is_number() && c.get<double>() >= 0.0 && c.get<double>() <= 100.0;
                })) {
                error("/emissive", "[r, g, b], numbers from 0 to 100 (linear light)");
            } else {
                s.emissive = {e[0].get<float>(), e[1].get<float>(), e[2].get<float>()};
            }
        }
        if (j.contains("alphaMode")) {
            const Json& a = j["alphaMode"];
            const std::string mode = a.is_string() ? a.get<std::string>() : std::string();
            if (mode == "opaque") {
                s.alphaMode = AlphaMode::Opaque;
            } else if (mode == "blend") {
                s.alphaMode = AlphaMode::Blend;
            } else if (mode == "mask") {
                s.alphaMode = AlphaMode::Mask;
            } else {
                error("/alphaMode", "\"opaque\", \"blend\" or \"mask\"");
            }
        }
    }
    if (!errors.empty()) {
        for (const auto& e : errors) {
            Log::error(e.text());
        }
        return nullptr;
    }
    return material;
}

void registerMaterialLoader(AssetDatabase& database) {
    AssetDatabase* db = &database;
    database.registerLoader(AssetKinds::kMaterial,
                            [db](const AssetSource& source) -> std::shared_ptr<Asset> {
                                return Material::parse(source, *db);
                            });
}

} // namespace rt
