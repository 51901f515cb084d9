#pragma once
/// Fits an interface rectangle to the screen once, at first run: as one page of the
/// horizontal row of menu pages, or as a full-screen panel. The screen is measured by
/// its long and short sides, so the result is the same whichever way it is held.

#include "platform/core/Component.h"

namespace portiqa {

class Position : public rt::Component {
public:
    static constexpr const char* kClassName = "Position";
    static void describe(rt::ClassBuilder<Position>& b);

    float fixedPosition = 0.0f;
    bool isMenu = false;
    float spacing = 0.0f;
    float level = 0.0f;
    float position = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

protected:
    void onStart() override;
};

} // namespace portiqa
