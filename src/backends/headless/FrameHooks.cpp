#include "backends/headless/FrameHooks.h"

#include "platform/core/Engine.h"
#include "platform/input/InputDevice.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerRouter.h"
#include "platform/routine/Wake.h"
#include "platform/tracking/ImageTracker.h"

#include <memory>

namespace rt {

FrameHooks& FrameHooks::install(Engine& engine, std::function<void()> drawScreen) {
    // Every part is looked up before anything is hooked in: a missing one leaves the
    // engine as it was.
    PointerInput& pointerEvents = engine.require<PointerInput>();
    PointerRouter& pointerClicks = engine.require<PointerRouter>();
    InputDevice& device = engine.require<InputDevice>();
    ImageTracker& pages = engine.require<ImageTracker>();

    auto hooks = std::make_shared<FrameHooks>(engine);
    // The engine owns the services and these hooks, and the hooks go with this service
    // before the others are dropped: plain references are safe.
    hooks->m_inputHook =
        engine.addHook(Engine::Hook::Input, [&pointerEvents, &pointerClicks, &device, &pages] {
            pointerEvents.dispatch(); // "pointer events"
            pointerClicks.dispatch(); // "pointer clicks"
            device.poll();            // "device input"
            pages.recognise();        // "page recognition"
        });
    if (drawScreen) {
        hooks->m_renderHook = engine.addHook(Engine::Hook::Render, std::move(drawScreen));
    }
    hooks->m_wakeSource =
        engine.addWakeSource([&device] { return device.hadEvents() ? wake::kNow : wake::kNever; });
    FrameHooks& ref = *hooks;
    engine.setService<FrameHooks>(std::move(hooks));
    return ref;
}

FrameHooks::~FrameHooks() {
    if (m_inputHook) {
        m_engine.removeHook(m_inputHook);
    }
    if (m_renderHook) {
        m_engine.removeHook(m_renderHook);
    }
    if (m_wakeSource) {
        m_engine.removeWakeSource(m_wakeSource);
    }
}

} // namespace rt
