#include "platform/render/Material.h"

#include "platform/AssetDatabase.h"
#include "platform/ContentLoader.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <nlohmann/json.hpp>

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
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "kind" && k != "color" && k != "texture" && k != "lit") {
                error("/" + pointerToken(k), "only \"kind\", \"color\", \"texture\" and \"lit\"");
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
        if (j.contains("texture") && !j["texture"].is_null()) {
            if (!j["texture"].is_string()) {
                error("/texture", "a path of a texture below content/, or null");
            } else {
                std::string whyNot;
                const std::string path = j["texture"].get<std::string>();
                auto texture = database.tryLoad(path, AssetKinds::kTexture, whyNot);
                if (!texture) {
                    error("/texture", "a texture (\"" + path + "\": " + whyNot + ")");
                } else if (auto t = std::dynamic_pointer_cast<Texture>(texture)) {
                    material->m_texture = std::move(t);
                } else {
                    error("/texture", "a texture (\"" + path + "\" is another kind of asset)");
                }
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
