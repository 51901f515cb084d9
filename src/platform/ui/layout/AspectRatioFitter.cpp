/*
 * Publishes an aspect mode and an aspect ratio to content; no sizing happens here.
 */
#include "platform/ui/layout/AspectRatioFitter.h"

namespace rt {

void AspectRatioFitter::describe(ClassBuilder<AspectRatioFitter>& b) {
    b.field("aspectMode", &AspectRatioFitter::aspectMode)
        .field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

} // namespace rt
