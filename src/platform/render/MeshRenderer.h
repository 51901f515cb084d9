#pragma once
/// Draws the mesh of its object's MeshFilter with its materials, one per sub-mesh.

#include "platform/render/Renderer.h"

namespace rt {

/// A mesh renderer (content class "MeshRenderer"). Its enabled flag is the component's:
/// a disabled renderer draws nothing. Content gives its materials as a list of paths:
/// {"class": "MeshRenderer", "fields": {"materials": ["materials/screen.material.json"]}}.
class MeshRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "MeshRenderer";
    static void describe(ClassBuilder<MeshRenderer>& b);
};

} // namespace rt
