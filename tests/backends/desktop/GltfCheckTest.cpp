// glTF files whose indices, offsets, strides or counts do not match the bytes they hold are
// refused naming the element at fault, before any of their data is read. The fixtures are
// one valid triangle written with tinygltf's writer, each spoilt in one place.

#include "backends/desktop/MeshData.h"

#include "backends/desktop/TinyGltf.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// One triangle: positions in bufferViews[0] / accessors[0], indices in bufferViews[1] /
// accessors[1].
tinygltf::Model triangle() {
    tinygltf::Model model;
    model.asset.version = "2.0";
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t indices[] = {0, 1, 2, 0};
    tinygltf::Buffer buffer;
    buffer.data.resize(sizeof positions + sizeof indices);
    std::memcpy(buffer.data.data(), positions, sizeof positions);
    std::memcpy(buffer.data.data() + sizeof positions, indices, sizeof indices);
    model.buffers.push_back(buffer);
    tinygltf::BufferView pv;
    pv.buffer = 0;
    pv.byteLength = sizeof positions;
    tinygltf::BufferView iv;
    iv.buffer = 0;
    iv.byteOffset = sizeof positions;
    iv.byteLength = 6;
    model.bufferViews = {pv, iv};
    tinygltf::Accessor pa;
    pa.bufferView = 0;
    pa.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    pa.type = TINYGLTF_TYPE_VEC3;
    pa.count = 3;
    pa.minValues = {0, 0, 0};
    pa.maxValues = {1, 1, 0};
    tinygltf::Accessor ia;
    ia.bufferView = 1;
    ia.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    ia.type = TINYGLTF_TYPE_SCALAR;
    ia.count = 3;
    model.accessors = {pa, ia};
    tinygltf::Primitive prim;
    prim.attributes["POSITION"] = 0;
    prim.indices = 1;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = "Tri";
    node.mesh = 0;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    return model;
}

class GltfCheckTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_content / "models"); }

    // Writes the model (buffers embedded) under a new name and loads it.
    std::optional<rt::MeshData> load(const tinygltf::Model& model, std::string& problem) {
        const fs::path file = m_content / "models" / ("m" + std::to_string(m_next++) + ".gltf");
        tinygltf::TinyGLTF writer;
        EXPECT_TRUE(writer.WriteGltfSceneToFile(&model, file.string(), true, true, false, false));
        return rt::MeshData::loadGltf(file, problem, {}, m_content);
    }

    testsupport::TempFolder m_folder{"gltf-check"};
    fs::path m_content = m_folder.path();
    int m_next = 0;
};

TEST_F(GltfCheckTest, TheIntactTriangleLoads) {
    std::string problem;
    auto data = load(triangle(), problem);
    ASSERT_TRUE(data) << problem;
    EXPECT_EQ(data->vertices.size(), 3u);
    EXPECT_EQ(data->indices.size(), 3u);
}

TEST_F(GltfCheckTest, EachIndexOffsetStrideOrCountThatDoesNotFitIsRefusedNamingItsElement) {
    struct Case {
        const char* what;
        std::function<void(tinygltf::Model&)> spoil;
        const char* named; // what the problem must say
    };
    constexpr std::size_t kHuge = std::size_t{1} << 62;
    const Case cases[] = {
        {"a view's buffer that does not exist", [](auto& m) { m.bufferViews[1].buffer = 5; },
         "bufferViews[1]: its buffer 5"},
        {"a view longer than its buffer", [](auto& m) { m.bufferViews[1].byteLength = 64; },
         "bufferViews[1]: bytes"},
        {"a view whose offset wraps round", [](auto& m) { m.bufferViews[0].byteOffset = kHuge; },
         "bufferViews[0]: bytes"},
        {"an accessor's view that does not exist", [](auto& m) { m.accessors[0].bufferView = 9; },
         "accessors[0]: its bufferView 9"},
        {"an accessor count of 2^62", [](auto& m) { m.accessors[0].count = kHuge; },
         "accessors[0]: 4611686018427387904 elements"},
        {"one element too many", [](auto& m) { m.accessors[1].count = 4; },
         "accessors[1]: 4 elements"},
        {"an accessor offset past its view", [](auto& m) { m.accessors[0].byteOffset = 4; },
         "accessors[0]: 3 elements of 12 bytes from byte 4"},
        {"a stride narrower than the element",
         [](auto& m) {
             m.bufferViews[0].byteStride = 4;
             m.accessors[0].count = 1;
         },
         "accessors[0]: its elements (12 bytes)"},
        {"a stride that runs the elements past the view",
         [](auto& m) { m.bufferViews[0].byteStride = 16; }, "accessors[0]: 3 elements"},
        {"a position accessor that does not exist",
         [](auto& m) { m.meshes[0].primitives[0].attributes["POSITION"] = 42; },
         "meshes[0].primitives[0]: its POSITION accessor 42"},
        {"an indices accessor that does not exist",
         [](auto& m) { m.meshes[0].primitives[0].indices = 42; },
         "indices accessor"}, // tinygltf's own reader refuses this one first
        {"an index past the vertices",
         [](auto& m) {
             const std::uint16_t seven = 7;
             std::memcpy(m.buffers[0].data.data() + 36 + 2, &seven, 2);
         },
         "an index points past the primitive's vertices"},
    };
    for (const Case& c : cases) {
        tinygltf::Model model = triangle();
        c.spoil(model);
        std::string problem;
        EXPECT_FALSE(load(model, problem)) << c.what;
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
    }
}

// A binary file found by fuzzing: its buffer has no length and the file no binary chunk,
// and the glTF library's own reader threw out of the load instead of failing.
TEST(GltfMalformedFile, AnExceptionOfTheReaderIsALoadErrorNamingTheFault) {
    std::string problem;
    const auto data = rt::MeshData::loadGltf(
        fs::path(VELMORA_TEST_DATA_DIR) / "gltf" / "buffer-without-length.glb", problem);
    EXPECT_FALSE(data);
    EXPECT_NE(problem.find("malformed"), std::string::npos) << problem;
}

} // namespace
