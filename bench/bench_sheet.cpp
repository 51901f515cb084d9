// The frames around building the QEX sheet, in the offscreen renderer: the main scene of the
// bundled content, the menu walked to the QEX card by clicks, then the card clicked and the
// next second of frames timed one by one (the world's step and the drawing, finished on the
// GPU). The figure is the longest of those frames; main() fails when it is over 50 ms, the
// longest a sheet may hold the screen still.

#include "platform/core/Log.h"

#include "BenchMain.h"
#include "MainSceneWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr double kLongestAllowedMs = 50.0;

struct Figures {
    bool ran = false;
    double longestMs = 0.0;
    double longestStepMs = 0.0;
    double longestDrawMs = 0.0;
    long long longestFrame = 0; // frames after the click
};

Figures& figures() {
    static Figures f;
    return f;
}

void BM_LongestFrameOfBuildingTheQexSheet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        MainSceneWorld w;
        if (!w.open("portiqa-bench-sheet")) {
            state.SkipWithError(w.problem.c_str());
            return;
        }
        w.frames(1.0);
        rt::Log::setConsoleEnabled(false); // what the scene logs while it runs is not timed
        const bool walked = w.click("Canvas/Menu/Fila/Nivel1/Monitores") && (w.frames(0.6), true) &&
                            w.click("Canvas/Menu/Fila/Nivel2/GamaQEX") && (w.frames(0.6), true);
        if (!walked) {
            state.SkipWithError(w.problem.c_str());
            return;
        }
        state.ResumeTiming();

        // The click lands in a frame's input step, as the pointer's does.
        double longest = 0.0;
        double longestStep = 0.0;
        double longestDraw = 0.0;
        long long longestAt = 0;
        const double end = w.engine->time() + 1.0;
        bool clicked = false;
        for (long long i = 0; w.engine->time() < end; ++i) {
            const auto t0 = Clock::now();
            if (!clicked) {
                clicked = true;
                if (!w.click("Canvas/Menu/Fila/Nivel3/TarjetaQEX")) {
                    state.SkipWithError(w.problem.c_str());
                    return;
                }
            }
            w.engine->step();
            const auto t1 = Clock::now();
            w.backend->drawScreen();
            glFinish();
            const auto t2 = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(t2 - t0).count();
            if (ms > longest) {
                longest = ms;
                longestAt = i;
                longestStep = std::chrono::duration<double, std::milli>(t1 - t0).count();
                longestDraw = std::chrono::duration<double, std::milli>(t2 - t1).count();
            }
        }
        state.PauseTiming();
        auto& f = figures();
        f.ran = true;
        if (longest > f.longestMs) {
            f.longestMs = longest;
            f.longestStepMs = longestStep;
            f.longestDrawMs = longestDraw;
            f.longestFrame = longestAt;
        }
        rt::Log::setConsoleEnabled(true);
        state.counters["longest_frame_ms"] = f.longestMs;
        state.counters["its_step_ms"] = f.longestStepMs;
        state.counters["its_draw_ms"] = f.longestDrawMs;
        state.counters["frame_after_click"] = double(f.longestFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongestFrameOfBuildingTheQexSheet)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) {
        return 2;
    }
    const Figures& f = figures();
    if (!f.ran) {
        std::printf("the QEX sheet was not built\n");
        return 1;
    }
    const bool ok = f.longestMs <= kLongestAllowedMs;
    std::printf("building the QEX sheet: longest frame %.1f ms (step %.1f, drawing %.1f), "
                "%lld frames after the click; limit %.0f ms %s\n",
                f.longestMs, f.longestStepMs, f.longestDrawMs, f.longestFrame, kLongestAllowedMs,
                ok ? "ok" : "OVER");
    return ok ? 0 : 1;
}
