#pragma once
/// Keeps a scroll bar invisible while the screen is not touched: it fades the bar in
/// shortly after a touch starts and out a while after the touch ends. The pointer is
/// watched on the whole screen.

#include "platform/core/Component.h"

namespace rt {
class Image;
class Slider;
} // namespace rt

namespace portiqa {

class hideScrollbar : public rt::Component {
public:
    static constexpr const char* kClassName = "hideScrollbar";
    static void describe(rt::ClassBuilder<hideScrollbar>& b);

    rt::Handle<rt::Component> scroll; // the scroll bar; the behaviour does not use it
    rt::Handle<rt::Image> background;
    rt::Handle<rt::Image> handle;
    bool mouseButtonUp = false;

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    rt::Routine show();
    rt::Routine hide();
    void fade(float alpha);
};

} // namespace portiqa
