/*
 * Loads a named scene asynchronously and hands over to it, or turns the start-up screen into a
 * failure notice. onStart requests the load and starts cargaNivel, which polls sceneReady each
 * frame while the completion callback sets it. Each load failure goes through fail, which stops
 * the running routines and starts sinCatalogo, ending in a quit. On success the fades run one
 * after another, and only then are the scenes switched.
 */
#include "shell/loader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/NextFrame.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/text/UIText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"

#include <charconv>

namespace portiqa {

namespace {
// A float as its shortest decimal text: 1 is "1", 0.5 is "0.5".
std::string decimal(float f) {
    // The shortest form of a float fits well within 32 characters; to_string is only the fallback.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(f);
}
} // namespace

void loader::describe(rt::ClassBuilder<loader>& b) {
    b.field("barraProgreso", &loader::barraProgreso)
        .field("fadeGroup", &loader::fadeGroup)
        .field("fondo", &loader::fondo)
        .field("levelName", &loader::levelName)
        .property("currentScene", &loader::currentSceneName)
        .property("loadedScene", &loader::loadedSceneName)
        .property("loadOperation", &loader::progress)
        .field("sceneReady", &loader::sceneReady)
        .field("loadFailed", &loader::loadFailed)
        .field("failureText", &loader::failureText)
        .field("titulo", &loader::titulo)
        .field("subtitulo", &loader::subtitulo)
        .routine("cargaNivel", &loader::cargaNivel)
        .routine("sinCatalogo", &loader::sinCatalogo);
}

std::string loader::sceneName(rt::SceneHandle h) const {
    // The scene is looked up by handle at each call, so a scene that is gone gives an empty name,
    // as does a component that is no longer live.
    const rt::Scene* s = isLive() ? engine().scene(h) : nullptr;
    return s ? s->name() : std::string();
}

void loader::onCreate() {
    if (levelName.empty()) {
        rt::Log::error("Falta nombre de nivel para cargar!");
        setEnabled(false);
    }
}

void loader::onStart() {
    rt::Engine& e = engine();
    // Recorded before the load is requested, because this is the scene cargaNivel unloads at the
    // end.
    if (rt::Scene* active = e.activeScene()) {
        currentScene = rt::SceneHandle{active->id()};
    }
    loadOperation = e.loadSceneAsync(levelName);
    if (!loadOperation) {
        fail(e.lastLoadProblem());
        return;
    }
    // The load can outlive this component, so the callback also captures a handle and tests it
    // before it touches a member through this.
    loadOperation->onCompleted([this, self = rt::Handle<loader>(this)](rt::AsyncOperation& op) {
        if (!self) {
            return;
        }
        if (op.failed()) {
            fail(op.problem());
            return;
        }
        sceneReady = true;
        rt::Log::info("Op completed" + decimal(op.progress()));
    });
    if (rt::Scene* s = e.sceneByName(levelName)) {
        loadedScene = rt::SceneHandle{s->id()};
    }
    startRoutine("cargaNivel");
}

void loader::fail(const std::string& problem) {
    // The first problem wins; a later one neither replaces the text nor restarts the notice.
    if (loadFailed) {
        return;
    }
    loadFailed = true;
    // Without a reported reason, a levelName of "main" gives "scenes/main.json could not be
    // loaded".
    failureText = problem.empty() ? "scenes/" + levelName + ".json could not be loaded" : problem;
    // Must come before sinCatalogo is started, or it would stop that routine too.
    stopAllRoutines();
    startRoutine("sinCatalogo");
}

rt::Routine loader::sinCatalogo() {
    // The texts are set here, not by a translation: the catalogue's texts may be what
    // failed, and the file and place are for whoever mends the content.
    if (!titulo && !subtitulo && fadeGroup) {
        // Unnamed: the first two texts of the fading group, the title and the subtitle.
        std::vector<rt::UIText*> texts;
        fadeGroup->object().getComponentsInChildren(texts);
        // With fewer texts the handles stay empty, and the steps below skip them.
        if (texts.size() >= 1) {
            titulo.reset(texts[0]);
        }
        if (texts.size() >= 2) {
            subtitulo.reset(texts[1]);
        }
    }
    for (rt::UIText* t : {titulo.get(), subtitulo.get()}) {
        if (!t) {
            continue;
        }
        for (std::size_t i = 0; i < t->object().componentCount(); ++i) {
            rt::Component* c = t->object().componentAt(i);
            // Matched by class name, so the loader needs no header of that class. It is switched
            // off before the texts are set.
            if (c != t && c->classInfo().name() == "uiLocalizar") {
                c->setEnabled(false);
            }
        }
    }
    if (titulo) {
        titulo->setText("The catalogue could not start");
    }
    if (subtitulo) {
        subtitulo->setText(failureText + "\nPress the back key to close; it closes by itself in " +
                           std::to_string(static_cast<int>(kFailureTimeout)) + " s.");
    }
    if (barraProgreso) {
        barraProgreso->object().setActive(false);
    }
    if (fadeGroup) {
        fadeGroup->setAlpha(1.0f);
    }
    rt::Log::error("The catalogue could not start: " + failureText);
    // A deadline in engine time: started at 12.5 s, the notice closes at 42.5 s unless the key
    // comes first.
    const double until = engine().time() + kFailureTimeout;
    while (engine().time() < until && !engine().input().getKeyDown("escape")) {
        co_await rt::NextFrame{};
    }
    engine().quit(1);
}

rt::Routine loader::cargaNivel() {
    barraProgreso->setValue(0.0f);
    while (!sceneReady) {
        // fail stops a routine already running; this test ends one started after the failure was
        // reported.
        if (loadFailed) {
            co_return;
        }
        barraProgreso->setValue(progress());
        co_await rt::NextFrame{};
    }
    barraProgreso->setValue(1.0f);
    co_await rt::WaitSeconds{0.2f};

    // Stage 1: the bar's images fade out.
    barraProgreso->setEnabled(false);
    for (rt::Image* image : rt::ui::imagesInObjectAndActiveChildren(barraProgreso->object())) {
        image->crossFadeAlpha(0.0f, 1.0f, false);
    }
    // The images take 1 s to fade, so this leaves 0.1 s of margin before the next stage.
    co_await rt::WaitSeconds{1.1f};

    // Stage 2: the interface group, linear in time, ending at exactly 0.
    const float duration = 1.0f;
    float timeleft = 1.0f;
    while (timeleft > 0.0f) {
        // The alpha equals the time left: frames of 0.25 s give 1, 0.75, 0.5 and 0.25, then the
        // loop ends.
        const float t = 1.0f - timeleft / duration;
        fadeGroup->setAlpha(1.0f + (0.0f - 1.0f) * t);
        timeleft -= static_cast<float>(engine().deltaTime());
        co_await rt::NextFrame{};
    }
    // The loop writes only alphas above 0, so the end value is set here.
    fadeGroup->setAlpha(0.0f);
    co_await rt::WaitSeconds{0.2f};

    // Stage 3: the background.
    fondo->crossFadeAlpha(0.0f, 1.0f, false);
    co_await rt::WaitSeconds{1.0f};

    // The new scene becomes active before the old one goes. Unloading comes last because this
    // component belongs to the scene being unloaded.
    engine().setActiveScene(loadedScene);
    engine().unloadSceneAsync(currentScene);
}

} // namespace portiqa
