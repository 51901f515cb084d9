// A steady frame of the QEX scene in the offscreen renderer: the main scene of the bundled
// content with the QEX model spawned on its stage, run until it settles, then timed frame by
// frame. Reports the frame time (the world's step and the drawing, finished on the GPU), the
// draw calls, and the heap allocations per frame, counted by the replaced global operator
// new below. main() fails when a steady frame allocates.

#include "app/Registration.h"
#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/GlRenderer.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

// Both allocation helpers raise this count and nothing lowers it, so the difference between two
// readings is the number of allocations made between them, on whichever thread. Atomic because
// operator new may run on several threads at once; relaxed order is enough as only the total
// matters and no other data is published through it.
std::atomic<long long> g_allocations{0};

void* allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a non-null pointer even for size 0; hence one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at alignment
    // 64 give (100 + 63) / 64 * 64 = 128. Size 0 stays 0 and is replaced by one whole alignment
    // unit below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

struct Figures {
    bool ran = false;
    double allocationsPerFrame = 0; // world step and drawing together
    double renderAllocationsPerFrame = 0;
    int drawCalls = 0;
};

// Carries the results from the benchmark to main(), which runs its check after the library has
// returned. `ran` stays false when the benchmark is filtered out or skips with an error.
Figures& figures() {
    static Figures f;
    return f;
}

// To reach the minimum time the library may call this function several times with more iterations;
// each call builds its own engine and backend, and the last one to finish leaves its figures.
void BM_SteadyFrameOfTheQexScene(benchmark::State& state) {
    app::registerAllClasses();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "portiqa-bench-render";
    std::filesystem::create_directories(data);
    rt::EngineOptions options;
    options.contentRoot = VELMORA_DEFAULT_CONTENT; // the repository's content folder
    rt::Engine engine(options);
    engine.environment().persistentDataPath = data;
    engine.environment().dataPath = options.contentRoot;

    rt::DesktopOptions d;
    d.window = {1280, 720, false, true, false, "bench"};
    d.renderEveryFrame = false;
    d.audio = false;
    std::string problem;
    auto backend = rt::installDesktop(engine, d, problem);
    if (!backend) {
        state.SkipWithError(("no offscreen GL ES 3 context: " + problem).c_str());
        return;
    }
    if (!engine.loadScene("main")) {
        state.SkipWithError("the scene main does not load (run with the log on to see why)");
        return;
    }
    engine.runFrames(10);
    rt::Log::setConsoleEnabled(false); // what the scene logs while it runs is not timed
    auto tmpl = engine.resources()->load<rt::TemplateAsset>("modeloQEX");
    if (!tmpl) {
        state.SkipWithError("no template resource modeloQEX");
        return;
    }
    engine.instantiate(tmpl->root());
    // Settle: first runs, layout passes, mesh and texture uploads, text bitmaps.
    for (int i = 0; i < 30; ++i) {
        engine.step();
        backend->drawScreen();
    }
    // Waits for the GPU work of the settling frames, which would otherwise be paid for in the
    // first timed frame.
    glFinish();

    long long frames = 0;
    long long allocations = 0;
    long long renderAllocations = 0;
    for (auto _ : state) {
        // Three readings split a frame: at 100, 103 and 108 the step made 3 allocations and the
        // drawing 5, so 8 go to the total and 5 to the drawing. They are taken inside the loop
        // body, which keeps the library's own work between iterations out of the count.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        engine.step();
        const long long stepped = g_allocations.load(std::memory_order_relaxed);
        backend->drawScreen();
        glFinish();
        const long long after = g_allocations.load(std::memory_order_relaxed);
        allocations += after - before;
        renderAllocations += after - stepped;
        ++frames;
    }
    auto& f = figures();
    f.ran = true;
    f.drawCalls = backend->renderer().stats().drawCalls;
    f.allocationsPerFrame = double(allocations) / double(frames);
    f.renderAllocationsPerFrame = double(renderAllocations) / double(frames);
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["allocs_per_frame"] = f.allocationsPerFrame;
    state.counters["render_allocs_per_frame"] = f.renderAllocationsPerFrame;
    state.counters["cameras"] = backend->renderer().stats().cameras;
}
BENCHMARK(BM_SteadyFrameOfTheQexScene)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

// The replacements must stand in the global namespace to take effect for the whole program. The
// aligned nothrow forms are left to the standard library, whose defaults call the aligned ones
// replaced here.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// This form reports failure by null, so the exception from allocate() must not leave it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is both released with free, which also accepts null,
// so the sized and aligned forms can ignore their extra arguments. A new form that took memory
// elsewhere would break this pairing.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    if (!runBenchmarks(argc, argv)) {
        return 2;
    }
    const Figures& f = figures();
    if (!f.ran) {
        std::printf("the steady QEX frame did not run\n");
        return 1;
    }
    // Compared exactly with zero: a single allocation in 400 frames averages 0.0025 and fails,
    // though it prints as 0.00.
    const bool ok = f.allocationsPerFrame == 0.0;
    std::printf("steady QEX frame: %d draw calls, %.2f allocations per frame (%.2f in drawing) "
                "%s\n",
                f.drawCalls, f.allocationsPerFrame, f.renderAllocationsPerFrame,
                ok ? "ok" : "ALLOCATES");
    return ok ? 0 : 1;
}
