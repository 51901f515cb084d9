#pragma once
/// Builds scene objects from the JSON content files: scenes ({"kind": "scene",
/// "objects": [...]}) and templates ({"kind": "template", "root": {...}}). Validation
/// errors name the file, the place (a JSON pointer) and what was expected. The format
/// is described in docs/content-format.md.
///
/// A build can run in steps of a few objects, so that an asynchronous scene load
/// spreads its work over frames; references inside the file are resolved at the end.

#include "platform/reflect/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Asset;
class SceneObject;

class ContentBuild : private LoadContext {
public:
    /// Loads an asset by content path and kind, or gives nullptr and says why.
    using AssetLoader = std::function<std::shared_ptr<Asset>(
        const std::string& path, std::string_view kind, std::string& whyNot)>;

    /// Parses the text of the file `file` (its name in messages), which must be of
    /// the kind "scene" or "template".
    ContentBuild(std::string file, std::string_view text, std::string_view expectedKind,
                 AssetLoader assets = {});
    ~ContentBuild() override;

    /// Objects in the file, and how many are built so far.
    std::size_t total() const { return m_total; }
    std::size_t built() const { return m_built; }
    /// Builds up to `budget` more objects; true when every object is built or the
    /// file failed to parse.
    bool step(std::size_t budget);
    /// Builds what is left, resolves references; false when the file has errors.
    bool finish();
    bool ok() const { return m_errors.empty(); }
    const std::vector<ContentError>& errors() const { return m_errors; }
    /// The built roots (dormant: no engine, no calls made).
    std::vector<std::unique_ptr<SceneObject>> takeRoots();

    /// Reads a file and builds it at once; errors go to `errors`. Empty on failure.
    static std::vector<std::unique_ptr<SceneObject>>
    buildFile(const std::string& absolutePath, const std::string& displayName,
              std::string_view expectedKind, AssetLoader assets, std::vector<ContentError>& errors);

private:
    struct Work {
        const Json* json;
        std::string pointer;
        SceneObject* parent;
    };
    struct Deferred {
        std::string pointer;
        std::string path;
        std::function<void(SceneObject*)> assign;
    };

    void error(const std::string& pointer, const std::string& expected) override;
    void resolveObject(const std::string& pointer, const std::string& path,
                       std::function<void(SceneObject*)> assign) override;
    std::shared_ptr<Asset> loadAsset(const std::string& pointer, const std::string& path,
                                     std::string_view kind) override;

    void countObjects(const Json& object);
    void buildObject(const Work& work);
    void buildComponent(SceneObject& object, const ContentNode& component);
    SceneObject* lookup(const std::string& path) const;

    std::string m_file;
    Json m_json;
    std::string m_kind;
    AssetLoader m_assets;
    std::vector<ContentError> m_errors;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<Work> m_stack;
    std::vector<Deferred> m_deferred;
    std::size_t m_total = 0;
    std::size_t m_built = 0;
    bool m_parsed = false;
    bool m_finished = false;
};

} // namespace rt
