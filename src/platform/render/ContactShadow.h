#pragma once
/// A soft shadow on the floor under a model: the plane at the bottom of the model's bounds.

#include "platform/core/Component.h"

namespace rt {

/// Content class "ContactShadow", on a model's root object. The renderer looks at the
/// subtree's meshes from below, blurs what covers the floor (the parts nearest the floor
/// count most) and lays it, dark, on the horizontal plane at the subtree's lowest world y,
/// for every camera that sees the object's layer. Sizes are fractions of the footprint's
/// larger side, so one setting suits models of any size.
class ContactShadow : public Component {
public:
    static constexpr const char* kClassName = "ContactShadow";
    static void describe(ClassBuilder<ContactShadow>& b);

    /// How dark the shadow is where it is darkest, 0..1.
    float opacity = 0.6f;
    /// How far beyond the footprint's edge the shadow fades out (twice the blur's sigma).
    float blur = 0.25f;
    /// How far the shadow's square reaches beyond the footprint on each side; the blur
    /// needs room to fade out, so keep it above `blur`.
    float padding = 0.4f;
    /// The height above the floor, as a fraction of the model's height, over which its
    /// parts fade from the darkest shadow to a faint one.
    float fade = 0.35f;
};

} // namespace rt
