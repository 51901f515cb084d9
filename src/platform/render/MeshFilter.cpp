/*
 * Splits a mesh reference at its first "#" into file and node, and sorts it by exact name
 * (primitives) or by file ending (glTF). On creation the reference goes through these tests in
 * turn, and what fails is only logged: the name is kept and creation goes on. setMesh() stores a
 * later name without repeating the check.
 */
#include "platform/render/MeshFilter.h"

#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace rt {

void MeshFilter::describe(ClassBuilder<MeshFilter>& b) {
    b.field("mesh", &MeshFilter::m_mesh);
}

bool MeshFilter::isPrimitive(std::string_view mesh) {
    return std::find(kPrimitives.begin(), kPrimitives.end(), mesh) != kPrimitives.end();
}

std::string_view MeshFilter::filePart(std::string_view mesh) {
    return mesh.substr(0, mesh.find('#'));
}

std::string_view MeshFilter::nodePart(std::string_view mesh) {
    const auto hash = mesh.find('#');
    // "a.glb#" gives an empty node just as "a.glb" does, so callers cannot tell the two apart.
    return hash == std::string_view::npos ? std::string_view{} : mesh.substr(hash + 1);
}

bool MeshFilter::isGltfPath(std::string_view mesh) {
    // The node goes first, since the ending is tested: "models/qex.glb#Carcasa" must be judged by
    // "models/qex.glb".
    mesh = filePart(mesh);
    auto endsWith = [&](std::string_view ext) {
        if (mesh.size() < ext.size()) {
            return false;
        }
        // Only the path's character is lowered, so `ext` must be given in lower case.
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
        Log::error("{}: the mesh \"{}\" is neither a built-in primitive (cube, quad, cylinder, "
                   "sphere) nor a glTF file (.gltf, .glb); name one of those",
                   label(), m_mesh);
        return;
    }
    const AssetDatabase* assets = engine().assets();
    const std::string file(filePart(m_mesh));
    // With no asset database the file cannot be looked up, and the name passes unchecked.
    if (assets && !assets->contains(file)) {
        Log::error("{}: the mesh file \"{}\" is not in the content folder; give its path below "
                   "content/",
                   label(), file);
    }
}

} // namespace rt
