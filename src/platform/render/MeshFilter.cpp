#include "platform/render/MeshFilter.h"

#include "platform/AssetDatabase.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>

namespace rt {

void MeshFilter::describe(ClassBuilder<MeshFilter>& b) {
    b.field("mesh", &MeshFilter::m_mesh);
}

bool MeshFilter::isPrimitive(std::string_view mesh) {
    return std::find(kPrimitives.begin(), kPrimitives.end(), mesh) != kPrimitives.end();
}

bool MeshFilter::isGltfPath(std::string_view mesh) {
    auto endsWith = [&](std::string_view ext) {
        if (mesh.size() < ext.size()) {
            return false;
        }
        return std::equal(
            ext.begin(), ext.end(), mesh.end() - static_cast<long>(ext.size()),
            [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".gltf") || endsWith(".glb");
}

void MeshFilter::onCreate() {
    if (m_mesh.empty() || isPrimitive(m_mesh)) {
        return;
    }
    if (!isGltfPath(m_mesh)) {
        Log::error(label() + ": the mesh \"" + m_mesh +
                   "\" is neither a built-in primitive (cube, quad, cylinder, sphere) nor a "
                   "glTF file (.gltf, .glb); name one of those");
        return;
    }
    const AssetDatabase* assets = engine().assets();
    if (assets && !assets->contains(m_mesh)) {
        Log::error(label() + ": the mesh file \"" + m_mesh +
                   "\" is not in the content folder; give its path below content/");
    }
}

} // namespace rt
