/*
 * Gives the headless devices their few non-empty answers: captures fail with one shared message,
 * and waiting just sleeps.
 */
#include "backends/headless/HeadlessDevices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <chrono>
#include <thread>

namespace rt {

HeadlessImageTracker& HeadlessImageTracker::of(Engine& engine) {
    // The cast fails when another backend's tracker is installed, which throws just as a missing
    // service does.
    if (auto* h = dynamic_cast<HeadlessImageTracker*>(&engine.require<ImageTracker>())) {
        return *h;
    }
    throw MissingService("the engine's ImageTracker service is not the headless one, which "
                         "hears only what it is told");
}

bool NoScreenCapture::captureNow(const std::filesystem::path&, std::string& problem) {
    problem = kProblem;
    return false;
}

void NoScreenCapture::captureAtEndOfFrame(const std::filesystem::path&) {
    // There is no result to return here, so the problem goes to the log.
    Log::error(std::string("the screen capture failed: ") + kProblem);
}

bool PlainDisplay::waitForEvent(double seconds) {
    // Zero or negative waits return at once.
    if (seconds > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    return false;
}

} // namespace rt
