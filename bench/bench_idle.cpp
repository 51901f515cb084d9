// The catalogue left alone, through the real-time loop: the start-up scene as the app starts
// it (it loads the main scene, fades and unloads itself), the offscreen renderer drawing and
// presenting every frame the loop runs, and nothing touched. After the start-up has settled,
// the frames the loop runs per second and the process's CPU time are measured; then, for
// comparison, the same loop while something moves (a routine waiting frame after frame),
// which the loop keeps to 60 frames a second at most. main() fails when the idle catalogue
// runs more than one frame a second, uses 5 % of a core or more, or a moving one runs
// faster than 60 frames a second.

#include "app/App.h"
#include "app/EngineHost.h"
#include "app/Registration.h"
#include "backends/desktop/DesktopBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/routine/NextFrame.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

constexpr double kSettleSeconds = 4.0;
constexpr double kMeasureSeconds = 5.0;
constexpr double kMovingSeconds = 2.0;

struct Figures {
    bool ran = false;
    double idleFramesPerSecond = 0.0;
    double idleCpuPercent = 0.0;
    double movingFramesPerSecond = 0.0;
    double movingCpuPercent = 0.0;
};

Figures& figures() {
    static Figures f;
    return f;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Something that moves: a routine that waits frame after frame, as a fade does.
class Ticker : public rt::Component {
public:
    static constexpr const char* kClassName = "BenchTicker";
    static void describe(rt::ClassBuilder<Ticker>&) {}
    rt::Routine tick() {
        for (;;) {
            co_await rt::NextFrame{};
        }
    }
};

struct Measured {
    double framesPerSecond;
    double cpuPercent;
};

// Runs the real-time loop for `settle` and then `seconds` more of wall time, in one run of
// the loop, and measures what the second part cost.
Measured runFor(rt::Engine& engine, double settle, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now() + std::chrono::duration<double>(settle);
    const auto end = start + std::chrono::duration<double>(seconds);
    bool started = false;
    std::int64_t frames0 = 0;
    double cpu0 = 0.0;
    Clock::time_point t0;
    engine.runRealtime([&] {
        const auto now = Clock::now();
        if (!started && now >= start) {
            started = true;
            frames0 = engine.frameCount();
            cpu0 = cpuSeconds();
            t0 = now;
        }
        return now < end;
    });
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return {double(engine.frameCount() - frames0) / wall, (cpuSeconds() - cpu0) * 100.0 / wall};
}

void BM_IdleCatalogueThroughTheRealtimeLoop(benchmark::State& state) {
    app::registerAllClasses();
    for (auto _ : state) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "portiqa-bench-idle";
        std::filesystem::create_directories(data);
        app::HostOptions h;
        h.content = VELMORA_DEFAULT_CONTENT;
        h.scene = "startup";
        h.dataDir = data;
        app::App catalogue(h);
        app::EngineHost host(catalogue, h);
        rt::DesktopOptions d;
        d.window = {1280, 720, false, true, false, "bench"};
        d.renderEveryFrame = true; // the loop draws and presents each frame it runs
        d.audio = false;
        std::string problem;
        auto backend = rt::installDesktop(host.engine(), d, problem);
        if (!backend) {
            state.SkipWithError(("no offscreen GL ES 3 context: " + problem).c_str());
            return;
        }
        rt::Log::setConsoleEnabled(false);
        if (!host.start().isOk()) {
            state.SkipWithError("the catalogue does not start");
            return;
        }
        const Measured idle = runFor(host.engine(), kSettleSeconds, kMeasureSeconds);
        if (host.engine().sceneByName("main") == nullptr) {
            state.SkipWithError("the main scene is not loaded after the start-up");
            return;
        }

        auto* ticker = host.engine().createObject("ticker")->addComponent<Ticker>();
        ticker->startRoutine(ticker->tick());
        const Measured moving = runFor(host.engine(), 0.0, kMovingSeconds);
        rt::Log::setConsoleEnabled(true);

        auto& f = figures();
        f.ran = true;
        f.idleFramesPerSecond = idle.framesPerSecond;
        f.idleCpuPercent = idle.cpuPercent;
        f.movingFramesPerSecond = moving.framesPerSecond;
        f.movingCpuPercent = moving.cpuPercent;
        state.counters["idle_frames_per_s"] = f.idleFramesPerSecond;
        state.counters["idle_cpu_percent"] = f.idleCpuPercent;
        state.counters["moving_frames_per_s"] = f.movingFramesPerSecond;
        state.counters["moving_cpu_percent"] = f.movingCpuPercent;
    }
}
BENCHMARK(BM_IdleCatalogueThroughTheRealtimeLoop)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) {
        return 2;
    }
    const Figures& f = figures();
    if (!f.ran) {
        std::printf("the idle catalogue did not run\n");
        return 1;
    }
    const bool idleOk = f.idleFramesPerSecond <= 1.0 && f.idleCpuPercent < 5.0;
    const bool movingOk = f.movingFramesPerSecond <= 61.0;
    std::printf("idle catalogue: %.2f frames/s, %.2f%% of one core %s; moving: %.1f frames/s, "
                "%.1f%% of one core %s\n",
                f.idleFramesPerSecond, f.idleCpuPercent, idleOk ? "ok" : "OVER",
                f.movingFramesPerSecond, f.movingCpuPercent, movingOk ? "ok" : "TOO FAST");
    return idleOk && movingOk ? 0 : 1;
}
