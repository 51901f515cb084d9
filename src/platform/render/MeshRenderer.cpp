/*
 * Exposes no fields of its own, only those of Renderer.
 */
#include "platform/render/MeshRenderer.h"

namespace rt {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& b) {
    b.base<Renderer>();
}

} // namespace rt
