// The main scene's interface laid out again after the window changes size: every text is
// measured anew at the new scale (best fit tries sizes from its largest down), every group
// and grid placed again. Reports the time of one such pass with the QEX sheet open, and of a
// steady pass at an unchanged size (the texts' kept layouts). main() fails when a pass after
// a resize takes longer than kResizeLimitMs, a quarter of a 60 Hz frame, so that dragging a
// window's edge stays smooth.

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/PointerClick.h"
#include "platform/ui/layout/Canvas.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr double kResizeLimitMs = 4.0;

struct Figures {
    bool ran = false;
    double resizeMs = 0.0;
};
Figures& figures() {
    static Figures f;
    return f;
}

// The main scene headless with the QEX sheet open, as a person reaches it.
struct Scene {
    std::unique_ptr<rt::Engine> engine;
    rt::Canvas* canvas = nullptr;

    bool open(benchmark::State& state) {
        app::registerAllClasses();
        const auto data = std::filesystem::temp_directory_path() / "portiqa-bench-layout";
        std::filesystem::create_directories(data);
        rt::EngineOptions options;
        options.contentRoot = VELMORA_DEFAULT_CONTENT;
        engine = std::make_unique<rt::Engine>(options);
        engine->environment().persistentDataPath = data;
        engine->environment().dataPath = options.contentRoot;
        rt::Log::setConsoleEnabled(false);
        if (!engine->loadScene("main")) {
            state.SkipWithError("the scene main does not load");
            return false;
        }
        engine->runFrames(2);
        for (const char* path :
             {"Canvas/Menu/Fila/Nivel1/Monitores", "Canvas/Menu/Fila/Nivel2/GamaQEX",
              "Canvas/Menu/Fila/Nivel3/TarjetaQEX"}) {
            rt::SceneObject* o = engine->find(path);
            if (o == nullptr || !rt::ui::click(*o)) {
                state.SkipWithError((std::string("cannot click ") + path).c_str());
                return false;
            }
            engine->runFrames(40);
        }
        rt::SceneObject* c = engine->find("Canvas");
        canvas = c ? c->getComponent<rt::Canvas>() : nullptr;
        if (canvas == nullptr) {
            state.SkipWithError("no Canvas");
            return false;
        }
        return true;
    }
};

void BM_LayoutAfterAWindowResize(benchmark::State& state) {
    Scene s;
    if (!s.open(state)) {
        return;
    }
    // Widths one pixel apart: every pass is at a scale the texts have not been measured at.
    int step = 0;
    for (auto _ : state) {
        const float w = 800.0f + float(step % 1000);
        s.canvas->layoutFor(w, w * 0.75f);
        ++step;
    }
    figures().ran = true;
}
BENCHMARK(BM_LayoutAfterAWindowResize)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SteadyLayoutPass(benchmark::State& state) {
    Scene s;
    if (!s.open(state)) {
        return;
    }
    for (auto _ : state) {
        s.canvas->layoutFor(1280.0f, 720.0f);
    }
}
BENCHMARK(BM_SteadyLayoutPass)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The pass time after a resize from the reporter, kept for main()'s check.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_name.function_name == "BM_LayoutAfterAWindowResize" && !r.error_occurred &&
                r.iterations > 0) {
                figures().resizeMs = r.GetAdjustedRealTime(); // in the benchmark's unit, ms
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const Figures& f = figures();
    if (!f.ran) {
        std::printf("the layout after a resize did not run\n");
        return 1;
    }
    const bool ok = f.resizeMs <= kResizeLimitMs;
    std::printf("layout after a resize: %.2f ms a pass (limit %.0f ms) %s\n", f.resizeMs,
                kResizeLimitMs, ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
