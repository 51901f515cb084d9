/*
 * Turns pointer presses and releases into delayed fades of a scroll bar's two images. onUpdate
 * records the latest pointer state in mouseButtonUp and starts a routine; the routine waits, then
 * reads that flag again before it fades.
 */
#include "shell/hideScrollbar.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/ui/Image.h"

namespace portiqa {

void hideScrollbar::describe(rt::ClassBuilder<hideScrollbar>& b) {
    b.field("scroll", &hideScrollbar::scroll)
        .field("background", &hideScrollbar::background)
        .field("handle", &hideScrollbar::handle)
        .field("mouseButtonUp", &hideScrollbar::mouseButtonUp)
        .routine("show", &hideScrollbar::show)
        .routine("hide", &hideScrollbar::hide);
}

void hideScrollbar::fade(float alpha) {
    background->crossFadeAlpha(alpha, 0.2f, false);
    handle->crossFadeAlpha(alpha, 0.2f, false);
}

void hideScrollbar::onCreate() {
    // A duration of zero hides the images at once, without a visible fade at start.
    background->crossFadeAlpha(0.0f, 0.0f, false);
    handle->crossFadeAlpha(0.0f, 0.0f, false);
}

void hideScrollbar::onUpdate() {
    const rt::Input& input = engine().input();
    if (input.getMouseButtonUp(0)) {
        mouseButtonUp = true;
        startRoutine("hide");
    } else if (mouseButtonUp && input.getMouseButtonDown(0)) {
        mouseButtonUp = false;
        startRoutine("show");
    }
}

rt::Routine hideScrollbar::hide() {
    co_await rt::WaitSeconds{0.7f};
    // A touch begun 0.3 s after the release and still held has cleared the flag by now, so the bar
    // stays.
    if (mouseButtonUp) {
        fade(0.0f);
    }
}

rt::Routine hideScrollbar::show() {
    co_await rt::WaitSeconds{0.15f};
    // A tap released within 0.15 s has set the flag again, so the bar does not flash up.
    if (!mouseButtonUp) {
        fade(1.0f);
    }
}

} // namespace portiqa
