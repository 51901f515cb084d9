/*
 * Checks the text of a clock label against a set starting time that moves on with the engine's
 * run. Each test builds a Screen, which fills the label by activating its page; the refresh tests
 * then run the engine or toggle the page and read the text again.
 */
#include "emulators/labelHoraFecha.h"
#include "backends/headless/HeadlessSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/system/LocalClock.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/UIText.h"

#include <gtest/gtest.h>

using portiqa::labelHoraFecha;

namespace {

struct Screen {
    rt::Engine engine;
    rt::SceneObject* page = engine.createObject("page");
    rt::SceneObject* label = engine.createObject("label", page);
    rt::UIText* text = nullptr;
    rt::TextLabel3D* label3D = nullptr;

    // The page is off while the clock and the two switches are set, so that the label's activation
    // at the end finds them all in place.
    Screen(bool hora, bool fecha, rt::LocalDateTime at) {
        rt::HeadlessClock& clock = rt::HeadlessClock::of(engine);
        clock.setFixed(at);
        clock.setCulture("es-ES");
        page->setActive(false);
        text = label->addComponent<rt::UIText>();
        label3D = label->addComponent<rt::TextLabel3D>();
        auto* l = label->addComponent<labelHoraFecha>();
        l->hora = hora;
        l->fecha = fecha;
        page->setActive(true);
    }
};

TEST(DateAndTimeLabel, ShowsTwentyFourHourTimeWithLeadingZeros) {
    Screen morning(true, false, {2024, 5, 6, 9, 5, 0});
    EXPECT_EQ(morning.text->text(), "09:05");
    EXPECT_EQ(morning.label3D->text(), "09:05") << "both displays are set";
    Screen evening(true, false, {2024, 5, 6, 21, 30, 0});
    EXPECT_EQ(evening.text->text(), "21:30");
}

TEST(DateAndTimeLabel, TheDateFollowsTheTimeDirectly) {
    Screen both(true, true, {2024, 5, 6, 9, 5, 0});
    EXPECT_EQ(both.text->text(), "09:056/5/2024");
    Screen neither(false, false, {2024, 5, 6, 9, 5, 0});
    EXPECT_EQ(neither.text->text(), "");
}

// Activated at 10:59:30, the label is next refreshed 60 s later, at 11:00:30, so the first run
// stops 0.1 s short of it.
TEST(DateAndTimeLabel, RefreshesEveryMinuteFromActivationNotOnTheMinute) {
    Screen s(true, false, {2024, 5, 6, 10, 59, 30});
    EXPECT_EQ(s.text->text(), "10:59");
    s.engine.runSeconds(59.9, 0.1);
    EXPECT_EQ(s.text->text(), "10:59") << "the clock reads 11:00:29 but the label waits";
    s.engine.runSeconds(0.1, 0.1);
    EXPECT_EQ(s.text->text(), "11:00");
}

// After 40 s the clock is at 11:00:10, but the minute since activation is not up.
TEST(DateAndTimeLabel, ReactivatingThePageRefreshesAtOnce) {
    Screen s(true, false, {2024, 5, 6, 10, 59, 30});
    s.engine.runSeconds(40, 0.1);
    EXPECT_EQ(s.text->text(), "10:59");
    s.page->setActive(false);
    s.page->setActive(true);
    EXPECT_EQ(s.text->text(), "11:00");
}

} // namespace
