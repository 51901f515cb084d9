/*
 * Publishes the fit mode of each axis to content; the layout pass reads them through fit().
 */
#include "platform/ui/layout/ContentSizeFitter.h"

namespace rt {

void ContentSizeFitter::describe(ClassBuilder<ContentSizeFitter>& b) {
    b.field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace rt
