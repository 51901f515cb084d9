// Fuzzes the content loader: the input is a scene (first byte 'S') or a template (first
// byte 'T') built through the bundled content's asset database, so that the paths it
// names are resolved and loaded for real (templates, texts, pictures, materials, clips).
// No input may crash or throw; a file that fails has errors, each naming the file and a
// place in it, and builds nothing; one that succeeds builds its objects.

#include "FuzzFiles.h"

#include "app/Registration.h"
#include "backends/headless/HeadlessBackend.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

rt::Engine& engine() {
    static rt::Engine* instance = [] {
        rt::EngineOptions options;
        options.contentRoot = VELMORA_CONTENT_DIR;
        // Lives for the whole run: its cache is the point. Headless, as a script's engine.
        auto* e = new rt::Engine(options);
        rt::installHeadless(*e);
        return e;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    app::registerAllClasses();
    engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view kind = data[0] == 'T' ? "template" : "scene";
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    rt::AssetDatabase* assets = engine().assets();
    rt::ContentBuild build(
        "fuzz.json", text, kind,
        [assets](const std::string& path, std::string_view assetKind, std::string& whyNot) {
            return assets->tryLoad(path, assetKind, whyNot);
        });
    // Built a few objects at a time, as an asynchronous scene load does.
    for (int steps = 0; !build.step(3) && steps < 1000000; ++steps) {
    }
    const bool ok = build.finish();
    fuzz::require(ok == build.errors().empty(), "finish() agrees with the errors");
    for (const rt::ContentError& e : build.errors()) {
        fuzz::require(e.file == "fuzz.json", "every error names the file");
        fuzz::require(e.pointer.empty() || e.pointer.front() == '/',
                      "every error's place is a JSON pointer");
        fuzz::require(!e.expected.empty(), "every error says what was expected");
    }
    const auto roots = build.takeRoots();
    fuzz::require(ok || roots.empty(), "a file with errors builds nothing");
    fuzz::require(!ok || kind != "template" || roots.size() == 1, "a template has one root");
    return 0;
}
