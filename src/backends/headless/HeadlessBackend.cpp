#include "backends/headless/HeadlessBackend.h"

#include "backends/headless/AnalyticsJournalSink.h"
#include "backends/headless/FrameHooks.h"
#include "backends/headless/HeadlessDevices.h"
#include "backends/headless/HeadlessSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerRouter.h"

#include <memory>

namespace rt {

void installPointer(Engine& engine) {
    engine.setService<PointerInput>(std::make_shared<PointerInput>());
    engine.setService<PointerRouter>(std::make_shared<PointerRouter>(engine));
}

void installHeadless(Engine& engine) {
    engine.setService<Screen>(std::make_shared<ScreenSize>());
    engine.setService<LocalClock>(std::make_shared<HeadlessClock>(engine));
    engine.setService<Permissions>(std::make_shared<HeadlessPermissions>(engine));
    engine.setService<UrlOpener>(std::make_shared<HeadlessUrlOpener>(engine));
    engine.setService<CameraDevice>(std::make_shared<AcceptingCameraDevice>(engine.journal()));
    engine.setService<ImageTracker>(std::make_shared<HeadlessImageTracker>(engine));
    engine.setService<InputDevice>(std::make_shared<HeadlessInput>());
    engine.setService<AudioOutput>(std::make_shared<SilentAudioOutput>());
    engine.setService<ScreenCapture>(std::make_shared<NoScreenCapture>());
    engine.setService<RealtimeDisplay>(std::make_shared<PlainDisplay>());
    engine.setService<AnalyticsSink>(std::make_shared<AnalyticsJournalSink>(engine.journal()));
    installPointer(engine);
    // FrameHooks looks up PointerInput, PointerRouter, InputDevice and ImageTracker at once, so it
    // must follow them. No drawing function is passed, so no render hook is added.
    FrameHooks::install(engine);
}

} // namespace rt
