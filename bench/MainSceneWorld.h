#pragma once
// The main scene of the bundled content in the offscreen renderer at 1280x720, driven by
// clicks as the benchmarks of whole frames need it; one world per run, so that the backend
// and its GL context live as long as it.

#include "app/Registration.h"
#include "backends/desktop/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerClick.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <memory>
#include <string>

struct MainSceneWorld {
    std::unique_ptr<rt::Engine> engine;
    std::shared_ptr<rt::DesktopBackend> backend;
    std::string problem;

    /// Loads the main scene with a data folder of that name in the temporary folder; false
    /// with `problem` said when there is no GL context or the scene does not load.
    bool open(const char* dataFolder) {
        app::registerAllClasses();
        const std::filesystem::path data = std::filesystem::temp_directory_path() / dataFolder;
        std::filesystem::create_directories(data);
        rt::EngineOptions options;
        options.contentRoot = VELMORA_DEFAULT_CONTENT; // the repository's content folder
        engine = std::make_unique<rt::Engine>(options);
        engine->environment().persistentDataPath = data;
        engine->environment().dataPath = options.contentRoot;
        rt::DesktopOptions d;
        d.window = {1280, 720, false, true, false, "bench"};
        d.renderEveryFrame = false;
        d.audio = false;
        backend = rt::installDesktop(*engine, d, problem);
        if (!backend) {
            problem = "no offscreen GL ES 3 context: " + problem;
            return false;
        }
        if (!engine->loadScene("main")) {
            problem = "the scene main does not load (run with the log on to see why)";
            return false;
        }
        return true;
    }

    /// One frame: the world's step and the drawing, finished on the GPU.
    void frame() {
        engine->step();
        backend->drawScreen();
        glFinish();
    }

    void frames(double seconds) {
        const double end = engine->time() + seconds;
        while (engine->time() < end) {
            frame();
        }
    }

    /// Clicks the control at the path (in the next frame's input step); false with `problem`
    /// said when there is none or it takes no click.
    bool click(const char* path) {
        rt::SceneObject* o = engine->findByPath(path);
        std::string why;
        if (!o || !rt::ui::click(*o, &why)) {
            problem = std::string("cannot click ") + path + (why.empty() ? "" : ": " + why);
            return false;
        }
        return true;
    }
};
