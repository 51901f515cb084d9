/*
 * Turns the text of a JSON content file into trees of scene objects. The constructor parses the
 * text, checks the outer shape, counts the objects and puts the first work items on a stack; step
 * pops items, builds one object for each and pushes its children; finish empties the stack and
 * then sets the references between objects. Problems are collected in one error list instead of
 * stopping at the first, and a single entry makes finish drop the roots. Work items point into the
 * parsed JSON held by the build, so that JSON must not change while items are waiting.
 */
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

ContentBuild::ContentBuild(std::string file, std::string_view text, std::string_view expectedKind,
                           AssetLoader assets)
    : m_file(std::move(file)), m_assets(std::move(assets)) {
    // A failed parse returns with m_parsed still false, so step reports that it is done at once
    // and finish gives false.
    if (ContentJsonError bad; !parseContentJson(text, m_json, bad)) {
        error(bad.pointer, bad.expected);
        return;
    }
    const ContentNode doc(m_json, "", *this);
    if (!doc.expectObject("a JSON object with a \"kind\"") ||
        !doc.read("kind", m_kind, "the string " + inQuotes(expectedKind), Need::Required)) {
        return;
    }
    if (m_kind != expectedKind) {
        error("/kind", inQuotes(expectedKind) + ", not " + inQuotes(m_kind));
        return;
    }
    if (m_kind == "scene") {
        doc.allowKeys({"kind", "objects"}, "only \"kind\" and \"objects\"");
        const auto objects = doc.member("objects", Need::Required, "an array of objects");
        if (!objects || !objects->expectArray("an array of objects")) {
            return;
        }
        // Pushed from last to first because step takes items from the back: for objects A, B, C
        // the stack holds C, B, A, so A is built first and m_roots keeps the order of the file.
        for (std::size_t i = objects->size(); i-- > 0;) {
            const ContentNode object = objects->element(i);
            m_stack.push_back(Work{&object.json(), object.pointer(), nullptr});
        }
        // Counting the whole tree now makes total() complete before the first step, so built() can
        // be measured against it from the start.
        objects->eachElement([this](const ContentNode& object) { countObjects(object.json()); });
    } else {
        doc.allowKeys({"kind", "root"}, "only \"kind\" and \"root\"");
        const auto root = doc.member("root", Need::Required, "an object");
        if (!root || !root->expectObject("an object")) {
            return;
        }
        m_stack.push_back(Work{&root->json(), root->pointer(), nullptr});
        countObjects(root->json());
    }
    // An error that didn't return early may leave work on the stack; m_parsed stays false then,
    // and step never touches that work.
    m_parsed = m_errors.empty();
}

ContentBuild::~ContentBuild() = default;

// Walks the tree with its own list instead of recursion, so deep nesting doesn't use up the call
// stack. A root with two children, one of which has a child, adds 4. Elements that aren't objects
// count as well, just as buildObject counts them before it checks them.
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

// Only records the request, because the path may name an object that isn't built yet. The assign
// function runs in finish, so whatever it captures must live until then.
void ContentBuild::resolveObject(const std::string& pointer, const std::string& path,
                                 std::function<void(SceneObject*)> assign) {
    m_deferred.push_back(Deferred{pointer, path, std::move(assign)});
}

std::shared_ptr<Asset> ContentBuild::loadAsset(const std::string& pointer, const std::string& path,
                                               std::string_view kind) {
    // Content that names an asset is an error when the build was given no loader, which is the
    // constructor's default; the field isn't left empty silently.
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
    // A budget of 3 with five items waiting builds three and returns false; a budget of 0 builds
    // nothing and only reports whether work is left.
    while (budget-- > 0 && !m_stack.empty()) {
        // Moved out of the stack before building, because buildObject pushes children onto the
        // same vector and may reallocate it. The catch blocks below also still need the pointer.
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
    // Counted before any check, so an object with errors still moves the progress on.
    ++m_built;
    const ContentNode node(*work.json, work.pointer, *this);
    if (!node.expectObject("an object with at least a \"name\"")) {
        return;
    }
    node.allowKeys(kObjectKeys, "one of the object keys " + list(kObjectKeys));
    std::string name;
    node.read("name", name, "the object's name, a string", Need::Required);
    // The object is created even when its name couldn't be read, so the rest of its content is
    // still checked and one run can report more errors.
    auto owned = std::make_unique<SceneObject>(name);
    SceneObject* o = owned.get();
    // Ownership passes to the parent or to m_roots before the object is filled. The raw pointer o
    // stays valid, since moving a unique_ptr doesn't move the object it owns.
    if (work.parent) {
        work.parent->adoptChild(std::move(owned));
    } else {
        m_roots.push_back(std::move(owned));
    }
    if (std::string tag; node.read("tag", tag, "a string")) {
        o->setTag(tag);
    }
    if (const auto layerNode = node.member("layer")) {
        // The range is tested only after numberFits has accepted the value: 0 and 31 are set,
        // while 32, -1 or a string is reported.
        if (int layer = -1;
            detail::numberFits(layerNode->json(), layer) && layer >= 0 && layer < 32) {
            o->setLayer(layer);
        } else {
            layerNode->fail("an integer from 0 to 31");
        }
    }
    if (bool active = true; node.read("active", active, "a boolean")) {
        // Written straight to the field, as the tree is dormant during the build and no hooks are
        // to run.
        o->m_activeSelf = active;
    }
    if (const auto t = node.member("transform");
        t && t->expectObject("an object with \"position\", \"rotation\" and \"scale\"")) {
        // A part that isn't listed keeps the value the new object already has, so content may give
        // a position alone.
        t->eachMember([&](const std::string& key, const ContentNode& value) {
            Transform& tr = o->transform();
            if (key == "position") {
                FieldTraits<glm::vec3>::read(value.json(), tr.localPosition, *this,
                                             value.pointer());
            } else if (key == "rotation") {
                FieldTraits<glm::quat>::read(value.json(), tr.localRotation, *this,
                                             value.pointer());
            } else if (key == "scale") {
                FieldTraits<glm::vec3>::read(value.json(), tr.localScale, *this, value.pointer());
            } else {
                value.fail("one of \"position\", \"rotation\", \"scale\"");
            }
        });
    }
    if (const auto cs = node.member("components");
        cs && cs->expectArray("an array of components")) {
        // A component with a content error doesn't keep the next ones from being built. An
        // exception that gets out of here does end buildObject, so the children below aren't
        // queued; the error that step records makes finish drop the tree anyway.
        cs->eachElement([&](const ContentNode& c) { buildComponent(*o, c); });
    }
    if (const auto ch = node.member("children"); ch && ch->expectArray("an array of objects")) {
        // Reversed like the roots: the first child and everything below it are built before the
        // second child, and siblings are adopted in file order. The items keep o as a raw parent,
        // which the tree in m_roots owns.
        for (std::size_t i = ch->size(); i-- > 0;) {
            const ContentNode child = ch->element(i);
            m_stack.push_back(Work{&child.json(), child.pointer(), o});
        }
    }
}

void ContentBuild::buildComponent(SceneObject& object, const ContentNode& node) {
    const auto clsNode = node.member("class");
    // Without a class name there is nothing to look the fields up in, so the whole component is
    // reported and skipped.
    if (!clsNode || !clsNode->json().is_string()) {
        node.fail("a component: {\"class\": NAME, \"fields\": {...}}");
        return;
    }
    const std::string cls = clsNode->json().get<std::string>();
    const ClassInfo* info = ClassRegistry::instance().find(cls);
    if (!info) {
        clsNode->fail("a known component class, not " + inQuotes(cls) +
                      " (known: " + list(ClassRegistry::instance().names()) + ")");
        return;
    }
    Component* c = object.addComponent(*info);
    if (!c) {
        clsNode->fail("a class that can be created; " + inQuotes(cls) + " is abstract");
        return;
    }
    node.allowKeys({"class", "enabled", "fields"}, "only \"class\", \"enabled\" and \"fields\"");
    if (bool enabled = true; node.read("enabled", enabled, "a boolean")) {
        // Set directly and not through setEnabled, which can call onEnable or onDisable.
        c->m_enabled = enabled;
    }
    const auto fields = node.member("fields");
    if (!fields || !fields->expectObject("an object of field values")) {
        return;
    }
    fields->eachMember([&](const std::string& key, const ContentNode& value) {
        const FieldInfo* f = info->findField(key);
        // Unknown and read-only fields are refused alike, and the message lists just the fields
        // that content may set.
        if (!f || f->readOnly) {
            std::vector<std::string> names;
            for (const FieldInfo* x : info->fields()) {
                if (!x->readOnly) {
                    names.push_back(x->name);
                }
            }
            value.fail("a field of " + cls + " (" + (names.empty() ? "it has none" : list(names)) +
                       "), not " + inQuotes(key));
            return;
        }
        // The build is passed along as the context, through which a field reader can ask for an
        // asset or put off an object reference.
        f->read(*c, value.json(), *this, value.pointer());
    });
}

// Splits the path at the first slash: "A/B/C" looks for a root named A and asks it for the child
// "B/C". Several roots may share a name, so the search goes on to the next when one lacks the
// child; for a bare name the first match wins.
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
    // References are resolved once; a second call only repeats the result.
    if (m_finished) {
        return ok();
    }
    m_finished = true;
    // Each step builds up to 1048576 objects, and the loop repeats until the stack is empty,
    // including children pushed on the way.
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
            // Each reference has its own try block, so one that can't be set is reported and the
            // others are still resolved.
            try {
                d.assign(o);
            } catch (const std::exception& e) {
                error(d.pointer, std::string("a reference that can be set (") + e.what() + ")");
            }
        }
    }
    if (!ok()) {
        // Partly built trees are never handed out: after a failure takeRoots gives an empty list.
        m_roots.clear();
    }
    return ok();
}

// Take the roots only after finish. Waiting work items hold raw parents inside these trees, and
// lookup searches m_roots to resolve references.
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
    // The temporary string from text.str() lives until the end of this statement, which is enough
    // because the constructor does all the parsing.
    ContentBuild build(displayName, text.str(), expectedKind, std::move(assets));
    build.finish();
    // Appended and not assigned, so a caller can collect the errors of several files in one list.
    errors.insert(errors.end(), build.errors().begin(), build.errors().end());
    return build.takeRoots();
}

} // namespace rt
