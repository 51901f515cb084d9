#pragma once
/// Geometry as the renderer uploads it: vertices (position, normal, texture coordinates),
/// triangle indices and the index ranges of the sub-meshes (one material each).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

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
    };
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    /// The primitive of that name ("cube", "quad", "cylinder", "sphere"), or nothing.
    static std::optional<MeshData> primitive(std::string_view name);

    /// Every triangle primitive of the glTF file's default scene (nodes' transforms
    /// applied), one sub-mesh per glTF primitive in node order. Nothing on failure, with
    /// `problem` saying why.
    static std::optional<MeshData> loadGltf(const std::filesystem::path& file,
                                            std::string& problem);
};

} // namespace rt
