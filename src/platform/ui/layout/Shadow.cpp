/*
 * Registers the shadow's colour, offset and alpha switch so that content can set them.
 */
#include "platform/ui/layout/Shadow.h"

namespace rt {

void Shadow::describe(ClassBuilder<Shadow>& b) {
    b.field("effectColor", &Shadow::effectColor)
        .field("effectDistance", &Shadow::effectDistance)
        .field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

} // namespace rt
