#pragma once
/// Geometry as the renderer uploads it: vertices (position, normal, texture coordinates,
/// tangent), triangle indices, the index ranges of the sub-meshes (one material each) and,
/// for glTF files, their own materials.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Material;

/// Built-in primitives fit the unit cube around the origin: cube and quad of side 1, sphere
/// of diameter 1, cylinder of diameter 1 and height 1 along Y. The quad lies in the XY
/// plane and faces -Z, towards a camera that looks along +Z (which has +X on its right). Texture
/// row 0 (the top of a picture) is at v = 0, so pictures are uploaded as they are stored.
class MeshData {
public:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        /// Along +u on the surface; w is the handedness: the bitangent (along +v) is
        /// cross(normal, tangent) * w.
        float tangent[4];
    };
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        /// Index into `materials`, or -1 when the file gives none.
        int material = -1;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    /// The glTF file's materials, converted, with their textures.
    std::vector<std::shared_ptr<Material>> materials;
    /// Bounds of the positions (zero for an empty mesh).
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};

    /// Tangents from the positions, normals and texture coordinates: per triangle, along
    /// +u, summed at each vertex and made orthogonal to its normal.
    void computeTangents();
    void computeBounds();

    /// The primitive of that name ("cube", "quad", "cylinder", "sphere"), or nothing.
    static std::optional<MeshData> primitive(std::string_view name);

    /// Every triangle primitive of the glTF file's default scene (nodes' transforms
    /// applied), one sub-mesh per glTF primitive in node order; with `node` given, only the
    /// mesh of the node of that name, in its own frame (no transform, no children). glTF's
    /// right-handed frame is turned into the engine's left-handed one by negating z (winding
    /// reversed). Images (embedded, data URIs or files beside it) are decoded as PNG or JPEG;
    /// files must lie below `root` when it is given. Nothing on failure, with `problem`
    /// saying why.
    static std::optional<MeshData> loadGltf(const std::filesystem::path& file, std::string& problem,
                                            std::string_view node = {},
                                            const std::filesystem::path& root = {});
};

} // namespace rt
