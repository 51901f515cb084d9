// Frame time of the QEX sheet during a call, in the offscreen renderer at 1280x720 (llvmpipe
// without a GPU): the main scene of the bundled content, the menu walked to the QEX card by
// clicks, the sheet opened, a call started with the sheet's call emulation button, then a few
// hundred frames timed one by one (the world's step and the drawing, finished on the GPU).
// Reports the mean and the 95th percentile of the frame time and the draw calls; main() fails
// when the mean is over twice what the flat renderer took on the same machine before the
// physically based one replaced it (kFlatRendererMeanMs, measured with this program).

#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/GlRenderer.h"
#include "platform/core/Log.h"

#include "BenchMain.h"
#include "MainSceneWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// The flat renderer's mean frame of this scene (release build, llvmpipe, 1280x720), measured
// in runs alternating with the physically based renderer's on the same machine: 6.2, 6.1 and
// 6.0 ms (p95 6.8 ms, 42 draw calls); on a more loaded machine the same program gave 9.6 to
// 14.1 ms.
constexpr double kFlatRendererMeanMs = 6.2;
constexpr int kTimedFrames = 300;

struct Figures {
    bool ran = false;
    double meanMs = 0.0;
    double p95Ms = 0.0;
    int drawCalls = 0;
    double environmentSeconds = 0.0; // reading and prefiltering the studio, once
    int samples = 0;
};

Figures& figures() {
    static Figures f;
    return f;
}

void BM_FrameOfTheQexSheetDuringACall(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    MainSceneWorld w;
    if (!w.open("portiqa-bench-call-frame")) {
        state.SkipWithError(w.problem.c_str());
        return;
    }
    w.frames(1.0);
    rt::Log::setConsoleEnabled(false); // what the scene logs while it runs is not timed
    // Each click, then the time its move takes.
    const auto clickThenWait = [&w](const char* path, double seconds) {
        if (!w.click(path)) {
            return false;
        }
        w.frames(seconds);
        return true;
    };
    const bool walked = clickThenWait("Canvas/Menu/Fila/Nivel1/Monitores", 0.6) &&
                        clickThenWait("Canvas/Menu/Fila/Nivel2/GamaQEX", 0.6) &&
                        clickThenWait("Canvas/Menu/Fila/Nivel3/TarjetaQEX", 1.5) &&
                        clickThenWait("Canvas/Ficha/BotonEmularLlamada", 1.0);
    if (!walked) {
        state.SkipWithError(w.problem.c_str());
        return;
    }
    std::vector<double> ms;
    ms.reserve(kTimedFrames);
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < kTimedFrames; ++i) {
            const auto t0 = Clock::now();
            w.frame();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    auto& f = figures();
    f.ran = true;
    f.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    f.p95Ms = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    f.drawCalls = w.backend->renderer().stats().drawCalls;
    f.environmentSeconds = w.backend->renderer().environment().prefilterSeconds();
    f.samples = w.backend->renderer().screenSamples();
    state.counters["mean_ms"] = f.meanMs;
    state.counters["p95_ms"] = f.p95Ms;
    state.counters["draw_calls"] = f.drawCalls;
    rt::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_FrameOfTheQexSheetDuringACall)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) {
        return 2;
    }
    const Figures& f = figures();
    if (!f.ran) {
        std::printf("the QEX sheet during a call was not reached\n");
        return 1;
    }
    const double limit = 2.0 * kFlatRendererMeanMs;
    const bool ok = kFlatRendererMeanMs <= 0.0 || f.meanMs <= limit;
    std::printf("QEX sheet during a call, 1280x720, %s: mean frame %.2f ms, "
                "p95 %.2f ms, %d draw calls (environment prefiltered in %.0f ms); limit %.2f ms "
                "(twice the flat renderer's %.2f ms) %s\n",
                f.samples > 1 ? "multisampled" : "edges smoothed", f.meanMs, f.p95Ms, f.drawCalls,
                f.environmentSeconds * 1000.0, limit, kFlatRendererMeanMs, ok ? "ok" : "OVER");
    return ok ? 0 : 1;
}
