/*
 * Turns the command line into one run of the app and returns the process exit status. Options are
 * checked first, then the data folder is created and a script, if given, is loaded, so that bad
 * input ends with status 2 before the engine is built. From there the run splits: a script is
 * driven by the session runner, whose exit status is passed on, while without one the app starts
 * its scene and runs in real time until the loop ends. In that second case a signal flag asks the
 * loop to stop, and an input hook can record the rectangles of traced objects.
 */
#include "app/SessionMain.h"

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/EngineHost.h"
#include "app/SessionRunner.h"
#include "app/SessionScript.h"

#include "platform/core/SceneObject.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemLocale.h"
#include "platform/ui/CanvasLayout.h"

#include <csignal>
#include <fstream>
#include <iostream>

namespace app {

namespace {

// Set by the handler and polled by the real-time loop; a volatile sig_atomic_t is a type that a
// signal handler may portably write.
volatile std::sig_atomic_t g_interrupted = 0;
void onSignal(int) {
    g_interrupted = 1;
}

// Writes a "rect" entry to the journal whenever the on-screen rectangle of a traced object
// changes (appears, moves, or goes when the object does): where a person would point at it.
int traceRects(App& app, const std::vector<std::string>& paths) {
    // The 0 tells the caller that no hook was added and there is none to remove.
    if (paths.empty()) {
        return 0;
    }
    struct Traced {
        std::string path;
        bool shown = false;
        rt::CanvasLayout::Rect last;
    };
    // The hook runs long after this function has returned, so it shares ownership of the list,
    // which also carries each object's last state from one call to the next.
    auto traced = std::make_shared<std::vector<Traced>>();
    for (const auto& p : paths) {
        traced->push_back({p, false, {}});
    }
    rt::Engine& engine = app.engine();
    return engine.addHook(rt::Engine::Hook::Input, [&engine, traced] {
        const rt::Screen& screen = rt::Screen::of(engine);
        for (Traced& t : *traced) {
            // The path is resolved anew on each call, so no pointer to an object that may since
            // have been destroyed is kept.
            rt::SceneObject* o = resolvePath(engine, t.path);
            const bool shown = o != nullptr && o->activeInHierarchy();
            rt::CanvasLayout::Rect r;
            if (shown) {
                r = rt::CanvasLayout::of(engine).rectOf(*o, float(screen.width()),
                                                        float(screen.height()));
            }
            // While an object stays hidden its rectangle does not count. One that is hidden from
            // the start writes nothing, since `shown` begins false; one moving from x 10 to 11
            // writes an entry, and so does its disappearance, with only `path` and `shown`.
            const bool same = shown == t.shown && (!shown || (r.x == t.last.x && r.y == t.last.y &&
                                                              r.w == t.last.w && r.h == t.last.h));
            if (same) {
                continue;
            }
            t.shown = shown;
            t.last = r;
            nlohmann::json e{{"path", t.path}, {"shown", shown}};
            if (shown) {
                e["x"] = r.x;
                e["y"] = r.y;
                e["w"] = r.w;
                e["h"] = r.h;
                e["screen"] = {screen.width(), screen.height()};
            }
            engine.journal().record("rect", std::move(e));
        }
    });
}

// True when the script takes screenshots, which need the renderer.
bool wantsScreenshots(const SessionScript& script) {
    for (const auto& c : script.commands()) {
        if (c.kind() == CommandKind::Screenshot) {
            return true;
        }
    }
    return false;
}

} // namespace

int sessionMain(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    std::string error;
    auto parsed = parseOptions(words, error);
    if (!parsed) {
        std::cerr << "catalogue: " << error << '\n';
        return 2;
    }
    AppOptions o = *parsed;
    if (o.help) {
        std::cout << usageText();
        return 0;
    }
    if (o.version) {
        std::cout << "catalogue " << VELMORA_VERSION << '\n';
        return 0;
    }
    if (o.content.empty()) {
        o.content = VELMORA_DEFAULT_CONTENT;
    }
    if (!std::filesystem::is_directory(o.content)) {
        std::cerr << "catalogue: the content folder " << o.content << " does not exist\n";
        return 2;
    }
    HostOptions h;
    h.content = o.content;
    h.scene = o.scene.empty() ? std::string("startup") : o.scene;
    h.dataDir = o.dataDir ? *o.dataDir : defaultDataDir();
    h.dt = o.dt;
    h.appArgs = o.appArgs;
    h.width = o.width;
    h.height = o.height;
    h.systemLanguage = rt::systemLanguageFromEnvironment();
    std::error_code ec;
    std::filesystem::create_directories(h.dataDir, ec);
    if (ec) {
        std::cerr << "catalogue: cannot create the data folder " << h.dataDir << ": "
                  << ec.message() << '\n';
        return 2;
    }

    // Loaded before the services are set up, because their mode depends on the commands in it.
    std::optional<SessionScript> script;
    if (o.script) {
        script = SessionScript::load(*o.script);
        if (!script->valid()) {
            std::cerr << script->errorText() << '\n';
            return 2;
        }
    }

    ServicesOptions services;
    services.window.fullscreen = o.fullscreen;
    if (script) {
        // Scripts draw only for their screenshots, offscreen, and stay silent.
        services.mode = wantsScreenshots(*script) ? ServicesMode::Pictures : ServicesMode::Headless;
    } else {
        services.mode = ServicesMode::Window;
        services.window.offscreen = o.headless || rt::GlContext::noDisplay();
    }
    if (o.events) {
        h.events = *o.events;
    }
    App app(h, services);
    if (!app.eventsWritable()) {
        std::cerr << "catalogue: cannot write the events file " << *o.events << '\n';
        return 2;
    }
    if (script) {
        // app.start() is not called on this path: the runner starts the app through the host,
        // after handing over the script's language and args.
        EngineHost host(app, h);
        SessionRunner runner(host, std::cout);
        return runner.run(*script).exitStatus;
    }

    std::string problem;
    if (!app.start(h.scene, problem)) {
        std::cerr << "catalogue: " << problem << '\n';
        return 2;
    }
    const int traceHook = traceRects(app, o.traceRects);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const int status = app.runRealtime([] { return g_interrupted == 0; });
    // The hook refers to the engine by reference, so it is taken out while `app` still exists.
    if (traceHook != 0) {
        app.engine().removeHook(traceHook);
    }
    return status;
}

} // namespace app
