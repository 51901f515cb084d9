/*
 * Adds the platform's component classes to the one shared class registry, with the layout classes
 * added by a function of their own.
 */
#include "platform/PlatformClasses.h"

#include "platform/analytics/Analytics.h"
#include "platform/animation/Animation.h"
#include "platform/animator/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Collider.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFraming.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewportFollower.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/tracking/TablePan.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FreeAreaFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/layout/LayoutClasses.h"

namespace rt {

// A class listed here needs its header included above, because add is instantiated with the full
// type. Nothing is returned or checked, so a class left out of the list goes unnoticed at this
// point.
void registerPlatformClasses() {
    // Bound by reference so that the entries go into the shared registry; plain auto would ask for
    // a copy.
    auto& r = ClassRegistry::instance();
    r.add<Graphic>();
    r.add<Image>();
    r.add<RawImage>();
    r.add<CanvasGroup>();
    r.add<Selectable>();
    r.add<Slider>();
    r.add<Button>();
    r.add<Camera>();
    r.add<ARCameraBehaviour>();
    r.add<ViewportFollower>();
    r.add<ModelFraming>();
    r.add<FreeAreaFitter>();
    r.add<Renderer>();
    r.add<MeshRenderer>();
    r.add<MeshFilter>();
    r.add<ContactShadow>();
    r.add<AudioSource>();
    r.add<Animation>();
    r.add<Animator>();
    r.add<Collider>();
    r.add<Analytics>();
    r.add<ImageTarget>();
    r.add<TablePan>();
    // Layout components are registered behind this call, so a new one belongs there and not in the
    // list above.
    registerLayoutClasses();
}

} // namespace rt
