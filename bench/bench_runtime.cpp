// Costs of the runtime's hot paths, each against its floor:
//  - a frame with 100,000 sleeping routines against a frame with none (ratio < 1.2);
//  - a message by name against a direct virtual call on the same component (ratio < 10),
//    once with one name repeated and once with 16 names in turn sent to an object whose
//    receiver is the 4th of its 4 components.
// Each ratio benchmark times both sides interleaved in the same loop, so machine noise
// hits both alike; main() fails when a ratio is over its limit.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/routine/WaitSeconds.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class Sleeper : public rt::Component {
public:
    static constexpr const char* kClassName = "BenchSleeper";
    static void describe(rt::ClassBuilder<Sleeper>& b) {
        b.routine("sleep", &Sleeper::sleep).method("ping", &Sleeper::ping);
    }
    // A wait of 1.0e9 seconds is about 31 years, so no routine started by a benchmark wakes while
    // it runs and the frame cost is that of waiting alone.
    rt::Routine sleep() { co_await rt::WaitSeconds{1.0e9}; }
    void ping() { ++pings; }
    // Out of line, so the floor is a real call through the vtable.
    [[gnu::noinline]] virtual void virtualPing() { ++pings; }
    int pings = 0;
};

// Shared between the benchmarks, which fill it, and main(), which judges it. The library may run a
// benchmark function several times while it settles the iteration count; assigning by name
// overwrites the earlier figure, so the last run is the one judged. The map also sorts the printed
// lines by name.
std::map<std::string, std::pair<double, double>>& ratios() {
    static std::map<std::string, std::pair<double, double>> r; // name -> (ratio, limit)
    return r;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Steps two engines alternately that differ only in the 100,000 started routines: both hold one
// object with one Sleeper, so the ratio isolates what waiting routines add to a frame.
void BM_FrameWithSleepingRoutines(benchmark::State& state) {
    rt::Log::setConsoleEnabled(false);
    rt::Engine busy;
    auto* s = busy.createObject("sleepers")->addComponent<Sleeper>();
    for (int i = 0; i < 100000; ++i) {
        s->startRoutine("sleep");
    }
    rt::Engine idle;
    idle.createObject("sleepers")->addComponent<Sleeper>();
    // Ten untimed frames on each side keep start-up work, such as that of the freshly started
    // routines, out of the measured steps.
    busy.runFrames(10);
    idle.runFrames(10);
    double tBusy = 0, tIdle = 0;
    for (auto _ : state) {
        // Three clock readings bound two adjacent spans, b closing the first and opening the
        // second. The library's own time covers both engines together, so the useful figures are
        // the counters set after the loop.
        auto a = Clock::now();
        busy.step();
        auto b = Clock::now();
        idle.step();
        auto c = Clock::now();
        tBusy += seconds(b - a);
        tIdle += seconds(c - b);
    }
    const double ratio = tBusy / tIdle;
    state.counters["ns_per_frame_100k"] = 1e9 * tBusy / static_cast<double>(state.iterations());
    state.counters["ns_per_frame_none"] = 1e9 * tIdle / static_cast<double>(state.iterations());
    state.counters["ratio"] = ratio;
    // With 1.10 µs busy and 1.00 µs idle the ratio is 1.1 and passes; exactly 1.2 would fail, as
    // main() compares with a strict less-than.
    ratios()["sleeping routines / none"] = {ratio, 1.2};
}
BENCHMARK(BM_FrameWithSleepingRoutines)->MinTime(0.5);

// Sends one fixed name to an object whose only added component receives it, which leaves out the
// cost of changing names or passing over other components.
void BM_MessageByNameAgainstVirtualCall(benchmark::State& state) {
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("target");
    auto* s = o->addComponent<Sleeper>();
    rt::Component* base = s;
    // Reading the clock costs about as much as a few calls, so 256 calls share each pair of
    // readings. Both sides use the same batch, which keeps the ratio a per-call one.
    constexpr int kBatch = 256;
    double tMessage = 0, tVirtual = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            rt::sendMessage(*o, "ping");
        }
        auto b = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            // Makes the compiler treat base as possibly changed on each pass, so it can neither
            // assume the object's type and bypass the vtable nor load the target once for the
            // whole loop.
            benchmark::DoNotOptimize(base);
            static_cast<Sleeper*>(base)->virtualPing();
        }
        auto c = Clock::now();
        benchmark::ClobberMemory();
        tMessage += seconds(b - a);
        tVirtual += seconds(c - b);
    }
    // Total calls per side, for the per-call counters: 1,000 iterations give 256,000 calls, so
    // 2.56 ms in tMessage would be 10 ns a message.
    const double n = static_cast<double>(state.iterations()) * kBatch;
    const double ratio = tMessage / tVirtual;
    state.counters["ns_message"] = 1e9 * tMessage / n;
    state.counters["ns_virtual"] = 1e9 * tVirtual / n;
    state.counters["ratio"] = ratio;
    ratios()["message by name / virtual call"] = {ratio, 10.0};
}
BENCHMARK(BM_MessageByNameAgainstVirtualCall)->MinTime(0.5);

// 16 methods; the object's three other components list none of them.
class Switchboard : public rt::Component {
public:
    static constexpr const char* kClassName = "BenchSwitchboard";
    static void describe(rt::ClassBuilder<Switchboard>& b) {
        // All 16 names lead to the same trivial method, so differences between them come from
        // finding the receiver and not from the work done. The names must match kNames, or a
        // message would not reach hit().
        b.method("openDoor", &Switchboard::hit)
            .method("closeDoor", &Switchboard::hit)
            .method("ringBell", &Switchboard::hit)
            .method("hangUp", &Switchboard::hit)
            .method("answerCall", &Switchboard::hit)
            .method("lightOn", &Switchboard::hit)
            .method("lightOff", &Switchboard::hit)
            .method("showMenu", &Switchboard::hit)
            .method("hideMenu", &Switchboard::hit)
            .method("nextPhoto", &Switchboard::hit)
            .method("previousPhoto", &Switchboard::hit)
            .method("selectFinish", &Switchboard::hit)
            .method("zoomIn", &Switchboard::hit)
            .method("zoomOut", &Switchboard::hit)
            .method("startTour", &Switchboard::hit)
            .method("stopTour", &Switchboard::hit);
    }
    void hit() { ++hits; }
    [[gnu::noinline]] virtual void virtualHit() { ++hits; }
    int hits = 0;
};

class Bystander : public rt::Component {
public:
    static constexpr const char* kClassName = "BenchBystander";
    // The one name listed here is not among those sent, so this component never receives a
    // message.
    static void describe(rt::ClassBuilder<Bystander>& b) { b.method("idle", &Bystander::idle); }
    void idle() {}
};

// Same measurement as the single-name benchmark, but the name changes on every send and the
// receiver is added last, behind three components that do not list it.
void BM_MessagesWithVariedNamesAgainstVirtualCall(benchmark::State& state) {
    static const char* const kNames[16] = {
        "openDoor", "closeDoor", "ringBell",  "hangUp",    "answerCall",    "lightOn",
        "lightOff", "showMenu",  "hideMenu",  "nextPhoto", "previousPhoto", "selectFinish",
        "zoomIn",   "zoomOut",   "startTour", "stopTour"};
    rt::Engine engine;
    rt::SceneObject* o = engine.createObject("panel");
    // The order of these four calls matters: Switchboard has to come last to be the 4th component
    // that the ratio's name promises.
    o->addComponent<Bystander>();
    o->addComponent<Sleeper>();
    o->addComponent<Bystander>();
    auto* s = o->addComponent<Switchboard>();
    rt::Component* base = s;
    constexpr int kBatch = 256;
    double tMessage = 0, tVirtual = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            // 256 is a multiple of 16, so each batch sends every name exactly 16 times. The modulo
            // and the array read count towards the message side.
            rt::sendMessage(*o, kNames[i % 16]);
        }
        auto b = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(base);
            static_cast<Switchboard*>(base)->virtualHit();
        }
        auto c = Clock::now();
        benchmark::ClobberMemory();
        tMessage += seconds(b - a);
        tVirtual += seconds(c - b);
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    const double ratio = tMessage / tVirtual;
    state.counters["ns_message"] = 1e9 * tMessage / n;
    state.counters["ns_virtual"] = 1e9 * tVirtual / n;
    state.counters["ratio"] = ratio;
    ratios()["16 message names, 4th component / virtual call"] = {ratio, 10.0};
}
BENCHMARK(BM_MessagesWithVariedNamesAgainstVirtualCall)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    // Status 2 means the benchmarks did not run properly, which keeps it apart from status 1, a
    // ratio over its limit.
    if (!runBenchmarks(argc, argv)) {
        return 2;
    }
    int status = 0;
    for (const auto& [name, r] : ratios()) {
        // A ratio that is not a number, as from 0 / 0, compares false and so counts as over the
        // limit.
        const bool ok = r.first < r.second;
        std::printf("%s: ratio %.3f (limit %.1f) %s\n", name.c_str(), r.first, r.second,
                    ok ? "ok" : "OVER THE LIMIT");
        status |= ok ? 0 : 1;
    }
    return status;
}
