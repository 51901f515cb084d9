/*
 * Registers the fitter's mode and ratio so that content can set them by name.
 */
#include "platform/ui/layout/ProportionFitter.h"

namespace rt {

void ProportionFitter::describe(ClassBuilder<ProportionFitter>& b) {
    b.field("aspectMode", &ProportionFitter::aspectMode)
        .field("aspectRatio", &ProportionFitter::aspectRatio);
}

} // namespace rt
