// Fuzzes the glTF reader: each input is written as a model of a scratch content folder
// (binary when it starts with the binary magic, text otherwise) and read as the renderer
// reads it. No input may crash, throw or read outside the file; a refused model says why,
// and a read one has every index inside its vertices and every sub-mesh inside its indices.

#include "FuzzFiles.h"

#include "backends/desktop/MeshData.h"
#include "platform/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    rt::Texture::setSideLimit(512);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool binary = bytes.starts_with("glTF");
    const std::filesystem::path file = fuzz::writeInput(binary ? "model.glb" : "model.gltf", bytes);
    std::string problem;
    const auto mesh = rt::MeshData::loadGltf(file, problem, {}, fuzz::scratch());
    if (!mesh) {
        fuzz::require(!problem.empty(), "a refused model says why");
        return 0;
    }
    for (std::uint32_t i : mesh->indices) {
        fuzz::require(i < mesh->vertices.size(), "every index is inside the vertices");
    }
    for (const auto& sub : mesh->subMeshes) {
        fuzz::require(std::size_t(sub.firstIndex) + sub.indexCount <= mesh->indices.size(),
                      "every sub-mesh is inside the indices");
    }
    return 0;
}
