#include "platform/content/ContentLoader.h"

#include "platform/content/Asset.h"
#include "platform/content/ContentJson.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rt {

namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string list(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

const std::vector<std::string> kObjectKeys = {"name",      "tag",        "layer",   "active",
                                              "transform", "components", "children"};

} // namespace

std::string ContentError::text() const {
    return file + " at " + (pointer.empty() ? std::string("/") : pointer) + ": expected " +
           expected;
}

ContentBuild::ContentBuild(std::string file, std::string_view text, std::string_view expectedKind,
                           AssetLoader assets)
    : m_file(std::move(file)), m_assets(std::move(assets)) {
    if (ContentJsonError bad; !parseContentJson(text, m_json, bad)) {
        error(bad.pointer, bad.expected);
        return;
    }
    if (!m_json.is_object()) {
        error("", "a JSON object with a \"kind\"");
        return;
    }
    if (!m_json.contains("kind") || !m_json["kind"].is_string()) {
        error("/kind", "the string " + inQuotes(expectedKind));
        return;
    }
    m_kind = m_json["kind"].get<std::string>();
    if (m_kind != expectedKind) {
        error("/kind", inQuotes(expectedKind) + ", not " + inQuotes(m_kind));
        return;
    }
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        const bool known = it.key() == "kind" || (m_kind == "scene" && it.key() == "objects") ||
                           (m_kind == "template" && it.key() == "root");
        if (!known) {
            error("/" + jsonPointerToken(it.key()), m_kind == "scene"
                                                        ? "only \"kind\" and \"objects\""
                                                        : "only \"kind\" and \"root\"");
        }
    }
    if (m_kind == "scene") {
        if (!m_json.contains("objects") || !m_json["objects"].is_array()) {
            error("/objects", "an array of objects");
            return;
        }
        const Json& objects = m_json["objects"];
        for (std::size_t i = objects.size(); i-- > 0;) {
            m_stack.push_back(Work{&objects[i], "/objects/" + std::to_string(i), nullptr});
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            countObjects(objects[i]);
        }
    } else {
        if (!m_json.contains("root") || !m_json["root"].is_object()) {
            error("/root", "an object");
            return;
        }
        m_stack.push_back(Work{&m_json["root"], "/root", nullptr});
        countObjects(m_json["root"]);
    }
    m_parsed = m_errors.empty();
}

ContentBuild::~ContentBuild() = default;

void ContentBuild::countObjects(const Json& object) {
    std::vector<const Json*> pending{&object};
    while (!pending.empty()) {
        const Json* o = pending.back();
        pending.pop_back();
        ++m_total;
        if (o->is_object() && o->contains("children") && (*o)["children"].is_array()) {
            for (const Json& child : (*o)["children"]) {
                pending.push_back(&child);
            }
        }
    }
}

void ContentBuild::error(const std::string& pointer, const std::string& expected) {
    m_errors.push_back(ContentError{m_file, pointer, expected});
}

void ContentBuild::resolveObject(const std::string& pointer, const std::string& path,
                                 std::function<void(SceneObject*)> assign) {
    m_deferred.push_back(Deferred{pointer, path, std::move(assign)});
}

std::shared_ptr<Asset> ContentBuild::loadAsset(const std::string& pointer, const std::string& path,
                                               std::string_view kind) {
    if (!m_assets) {
        error(pointer, "no asset here: this content is loaded without an asset database");
        return nullptr;
    }
    std::string whyNot;
    auto asset = m_assets(path, kind, whyNot);
    if (!asset) {
        error(pointer, "a " + std::string(kind) + " asset; " + inQuotes(path) + " " +
                           (whyNot.empty() ? "cannot be loaded" : whyNot));
    }
    return asset;
}

bool ContentBuild::step(std::size_t budget) {
    if (!m_parsed) {
        return true;
    }
    while (budget-- > 0 && !m_stack.empty()) {
        Work work = std::move(m_stack.back());
        m_stack.pop_back();
        // Whatever goes wrong while building from content is a content error at that
        // object: nothing thrown by a field reader or a component leaves the loader.
        try {
            buildObject(work);
        } catch (const std::exception& e) {
            error(work.pointer, std::string("content that can be built (") + e.what() + ")");
        } catch (...) {
            error(work.pointer, "content that can be built");
        }
    }
    return m_stack.empty();
}

void ContentBuild::buildObject(const Work& work) {
    ++m_built;
    const Json& j = *work.json;
    const std::string& p = work.pointer;
    if (!j.is_object()) {
        error(p, "an object with at least a \"name\"");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
            error(p + "/" + jsonPointerToken(it.key()),
                  "one of the object keys " + list(kObjectKeys));
        }
    }
    std::string name;
    if (!j.contains("name") || !j["name"].is_string()) {
        error(p + "/name", "the object's name, a string");
    } else {
        name = j["name"].get<std::string>();
    }
    auto owned = std::make_unique<SceneObject>(name);
    SceneObject* o = owned.get();
    if (work.parent) {
        work.parent->adoptChild(std::move(owned));
    } else {
        m_roots.push_back(std::move(owned));
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string()) {
            o->setTag(j["tag"].get<std::string>());
        } else {
            error(p + "/tag", "a string");
        }
    }
    if (j.contains("layer")) {
        if (int layer = -1; detail::numberFits(j["layer"], layer) && layer >= 0 && layer < 32) {
            o->setLayer(layer);
        } else {
            error(p + "/layer", "an integer from 0 to 31");
        }
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) {
            o->m_activeSelf = j["active"].get<bool>();
        } else {
            error(p + "/active", "a boolean");
        }
    }
    if (j.contains("transform")) {
        const Json& t = j["transform"];
        const std::string tp = p + "/transform";
        if (!t.is_object()) {
            error(tp, "an object with \"position\", \"rotation\" and \"scale\"");
        } else {
            for (auto it = t.begin(); it != t.end(); ++it) {
                const std::string kp = tp + "/" + jsonPointerToken(it.key());
                if (it.key() == "position") {
                    FieldTraits<glm::vec3>::read(it.value(), o->transform().localPosition, *this,
                                                 kp);
                } else if (it.key() == "rotation") {
                    FieldTraits<glm::quat>::read(it.value(), o->transform().localRotation, *this,
                                                 kp);
                } else if (it.key() == "scale") {
                    FieldTraits<glm::vec3>::read(it.value(), o->transform().localScale, *this, kp);
                } else {
                    error(kp, "one of \"position\", \"rotation\", \"scale\"");
                }
            }
        }
    }
    if (j.contains("components")) {
        const Json& cs = j["components"];
        if (!cs.is_array()) {
            error(p + "/components", "an array of components");
        } else {
            for (std::size_t i = 0; i < cs.size(); ++i) {
                buildComponent(*o, cs[i], p + "/components/" + std::to_string(i));
            }
        }
    }
    if (j.contains("children")) {
        const Json& ch = j["children"];
        if (!ch.is_array()) {
            error(p + "/children", "an array of objects");
        } else {
            for (std::size_t i = ch.size(); i-- > 0;) {
                m_stack.push_back(Work{&ch[i], p + "/children/" + std::to_string(i), o});
            }
        }
    }
}

void ContentBuild::buildComponent(SceneObject& object, const Json& j, const std::string& p) {
    if (!j.is_object() || !j.contains("class") || !j["class"].is_string()) {
        error(p, "a component: {\"class\": NAME, \"fields\": {...}}");
        return;
    }
    const std::string cls = j["class"].get<std::string>();
    const ClassInfo* info = ClassRegistry::instance().find(cls);
    if (!info) {
        error(p + "/class", "a known component class, not " + inQuotes(cls) +
                                " (known: " + list(ClassRegistry::instance().names()) + ")");
        return;
    }
    Component* c = object.addComponent(*info);
    if (!c) {
        error(p + "/class", "a class that can be created; " + inQuotes(cls) + " is abstract");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "class" && it.key() != "enabled" && it.key() != "fields") {
            error(p + "/" + jsonPointerToken(it.key()),
                  "only \"class\", \"enabled\" and \"fields\"");
        }
    }
    if (j.contains("enabled")) {
        if (j["enabled"].is_boolean()) {
            c->m_enabled = j["enabled"].get<bool>();
        } else {
            error(p + "/enabled", "a boolean");
        }
    }
    if (!j.contains("fields")) {
        return;
    }
    const Json& fields = j["fields"];
    if (!fields.is_object()) {
        error(p + "/fields", "an object of field values");
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string fp = p + "/fields/" + jsonPointerToken(it.key());
        const FieldInfo* f = info->findField(it.key());
        if (!f || f->readOnly) {
            std::vector<std::string> names;
            for (const FieldInfo* x : info->fields()) {
                if (!x->readOnly) {
                    names.push_back(x->name);
                }
            }
            error(fp, "a field of " + cls + " (" + (names.empty() ? "it has none" : list(names)) +
                          "), not " + inQuotes(it.key()));
            continue;
        }
        f->read(*c, it.value(), *this, fp);
    }
}

SceneObject* ContentBuild::lookup(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& r : m_roots) {
        if (r->name() == rootName) {
            if (slash == std::string::npos) {
                return r.get();
            }
            if (SceneObject* found = r->findChild(std::string_view(path).substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

bool ContentBuild::finish() {
    if (m_finished) {
        return ok();
    }
    m_finished = true;
    while (!step(1 << 20)) {
    }
    if (m_parsed) {
        // Resolving may add errors (a component of the wrong class), never new deferrals.
        auto deferred = std::move(m_deferred);
        for (auto& d : deferred) {
            SceneObject* o = lookup(d.path);
            if (!o) {
                error(d.pointer, "a path of an object in this file; " + inQuotes(d.path) +
                                     " names none (paths start at a root object's name)");
                continue;
            }
            try {
                d.assign(o);
            } catch (const std::exception& e) {
                error(d.pointer, std::string("a reference that can be set (") + e.what() + ")");
            }
        }
    }
    if (!ok()) {
        m_roots.clear();
    }
    return ok();
}

std::vector<std::unique_ptr<SceneObject>> ContentBuild::takeRoots() {
    return std::move(m_roots);
}

std::vector<std::unique_ptr<SceneObject>>
ContentBuild::buildFile(const std::string& absolutePath, const std::string& displayName,
                        std::string_view expectedKind, AssetLoader assets,
                        std::vector<ContentError>& errors) {
    std::ifstream in(absolutePath, std::ios::binary);
    if (!in) {
        errors.push_back(ContentError{displayName, "", "a readable file"});
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    ContentBuild build(displayName, text.str(), expectedKind, std::move(assets));
    build.finish();
    errors.insert(errors.end(), build.errors().begin(), build.errors().end());
    return build.takeRoots();
}

} // namespace rt
