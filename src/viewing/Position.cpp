/*
 * Measures the screen and sets the offsets of its own rectangle once in onStart. The measured
 * sizes and the computed position are kept in fields that describe also exposes.
 */
#include "viewing/Position.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/layout/RectTransform.h"

#include <algorithm>

namespace portiqa {

void Position::describe(rt::ClassBuilder<Position>& b) {
    b.field("fixedPosition", &Position::fixedPosition)
        .field("isMenu", &Position::isMenu)
        .field("spacing", &Position::spacing)
        .field("level", &Position::level)
        .field("position", &Position::position)
        .field("width", &Position::width)
        .field("height", &Position::height);
}

void Position::onStart() {
    const rt::Screen& screen = rt::Screen::of(engine());
    // A screen of 1080 by 1920 gives width 1920 and height 1080.
    width = static_cast<float>(std::max(screen.width(), screen.height()));
    height = static_cast<float>(std::min(screen.width(), screen.height()));
    auto* rect = getComponent<rt::RectTransform>();
    if (!rect) {
        rt::Log::error("Position on '" + object().path() + "' needs a RectTransform to place");
        return;
    }
    if (isMenu) {
        // A fixedPosition of 0 counts as unset. With width 1920, spacing 80 and level 2 the page
        // lands at 4000.
        position = fixedPosition != 0.0f ? fixedPosition : (width + spacing) * level;
        // Equal offsets shift the rectangle sideways without adding to the size its anchors give
        // it.
        rect->setOffsetMax({position, 0.0f});
        rect->setOffsetMin({position, 0.0f});
    } else {
        rect->setOffsetMax({width, height});
        rect->setOffsetMin({0.0f, 0.0f});
    }
}

} // namespace portiqa
