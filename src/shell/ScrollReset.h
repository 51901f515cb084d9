#pragma once
/// Returns the scroll view of its object to the top-left position each time it is shown.

#include "platform/core/Component.h"

namespace portiqa {

class ScrollReset : public rt::Component {
public:
    static constexpr const char* kClassName = "ScrollReset";
    static void describe(rt::ClassBuilder<ScrollReset>& b);

protected:
    void onEnable() override { ResetPosition(); }

private:
    void ResetPosition();
};

} // namespace portiqa
