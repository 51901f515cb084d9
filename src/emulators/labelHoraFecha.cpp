/*
 * Composes a text from the local clock and writes it to the text components found on the same
 * object, a UI text, a 3D label or both. Enabling starts a routine that refreshes in a loop, and
 * disabling stops it.
 */
#include "emulators/labelHoraFecha.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/WaitSeconds.h"
#include "platform/system/LocalClock.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIText.h"

namespace portiqa {

void labelHoraFecha::describe(rt::ClassBuilder<labelHoraFecha>& b) {
    b.field("hora", &labelHoraFecha::hora)
        .field("fecha", &labelHoraFecha::fecha)
        .routine("rutinaActualiza", &labelHoraFecha::rutinaActualiza);
}

void labelHoraFecha::onEnable() {
    startRoutine("rutinaActualiza");
}

void labelHoraFecha::onDisable() {
    stopAllRoutines();
}

rt::Routine labelHoraFecha::rutinaActualiza() {
    for (;;) {
        refresh();
        // The wait counts from the last refresh, not from a full minute: enabled at 10:00:50, the
        // text turns to 10:01 at about 10:01:50.
        co_await rt::WaitSeconds{60.0f};
    }
}

// With both flags off the result is empty, which blanks the text.
std::string labelHoraFecha::compose() const {
    rt::LocalClock& clock = rt::LocalClock::of(engine());
    std::string text;
    // The clock is read anew for each part.
    if (hora) {
        text += rt::LocalClock::formatTime(clock.now());
    }
    if (fecha) {
        text += rt::LocalClock::formatShortDate(clock.now(), clock.culture());
    }
    return text;
}

void labelHoraFecha::refresh() {
    if (auto* t = getComponent<rt::UIText>()) {
        t->setText(compose());
    }
    if (auto* l = getComponent<rt::TextLabel3D>()) {
        l->setText(compose());
    }
}

} // namespace portiqa
