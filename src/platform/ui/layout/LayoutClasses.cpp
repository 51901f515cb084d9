/*
 * Enters the layout component classes in the shared class registry, from which content loading
 * takes them.
 */
#include "platform/ui/layout/LayoutClasses.h"

#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/ProportionFitter.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/ScrollRect.h"
#include "platform/ui/layout/Shadow.h"
#include "platform/ui/layout/Toggle.h"
#include "platform/ui/layout/ToggleGroup.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace rt {

// A new layout component class needs its own line here to be registered along with the others.
void registerLayoutClasses() {
    auto& r = ClassRegistry::instance();
    r.add<Canvas>();
    r.add<RectTransform>();
    r.add<LayoutElement>();
    // Abstract, so no object is ever just a LayoutGroup; HorizontalLayoutGroup names it as its
    // base in describe() and takes its published fields from it.
    r.add<LayoutGroup>();
    r.add<VerticalLayoutGroup>();
    r.add<HorizontalLayoutGroup>();
    r.add<GridLayoutGroup>();
    r.add<ContentSizeFitter>();
    r.add<ProportionFitter>();
    r.add<ToggleGroup>();
    r.add<Toggle>();
    r.add<Shadow>();
    r.add<ScrollRect>();
}

} // namespace rt
