/*
 * Produces renderer-ready geometry in two ways: it computes four built-in shapes, or flattens a
 * glTF scene into one vertex array and one index array. For glTF, loadGltf picks the root nodes,
 * addNode walks down from each one multiplying the transforms, and readFloats and readIndices copy
 * the accessors out of the file's buffers. Positions and normals are stored already transformed,
 * so the result needs no node matrices. A failure below addNode ends the whole walk, and loadGltf
 * then drops the partly filled mesh.
 */
#include "platform/desktop/MeshData.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_INCLUDE_JSON
#include <nlohmann/json.hpp>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <numbers>

namespace rt {

namespace {

void addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
}

// One face of the cube: `n` its outward normal, `u` and `v` the directions of the
// picture's x and downwards y on it.
void addFace(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    // Taken before the four corners are added, so the indices refer to this face's own corners.
    // The cube's second face has base 4 and gets 4, 5, 6, 4, 6, 7.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The face lies half a unit out along its normal. With n = (0, 0, -1), u = (1, 0, 0) and v =
    // (0, -1, 0) the first corner is (-0.5, 0.5, -0.5), the picture's top left.
    glm::vec3 c = n * 0.5f;
    addVertex(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
    addVertex(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
    addVertex(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
    addVertex(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
    // Both triangles wind in the direction of u × v, so callers must pass axes with u × v = n, as
    // quad and cube do; swapping u and v would turn the winding round.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        m.indices.push_back(base + i);
    }
}

MeshData quad() {
    MeshData m;
    // Cameras looking along +Z have +X on their right, so the picture's x runs along +X.
    addFace(m, {0, 0, -1}, {1, 0, 0}, {0, -1, 0});
    // addFace puts the face at z = -0.5; the quad has to pass through the origin, so its corners
    // are moved back. Their normals stay as they are.
    for (auto& vtx : m.vertices) {
        vtx.position[2] = 0.0f;
    }
    return m;
}

MeshData cube() {
    MeshData m;
    // Each face's picture reads the right way round from outside: x runs to the right of a
    // viewer looking at the face (up × viewing direction, as the cameras' convention has it).
    addFace(m, {0, 0, -1}, {1, 0, 0}, {0, -1, 0});
    addFace(m, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0});
    addFace(m, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    addFace(m, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    addFace(m, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    addFace(m, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1});
    return m;
}

// A grid of 17 rows by 25 columns, 425 vertices, with the rows running from the top pole (v = 0)
// to the bottom one (v = 1).
MeshData sphere() {
    constexpr int kRings = 16;
    constexpr int kSegments = 24;
    MeshData m;
    for (int r = 0; r <= kRings; ++r) {
        float v = float(r) / kRings;
        float theta = v * std::numbers::pi_v<float>;
        // The last column repeats the first one's positions with u = 1 instead of 0. Without it
        // the closing segment would run its picture backwards from u = 23/24 to 0.
        for (int s = 0; s <= kSegments; ++s) {
            float u = float(s) / kSegments;
            float phi = u * 2.0f * std::numbers::pi_v<float>;
            // A direction of length 1, which serves as the normal as it is and, halved, as the
            // position on a sphere of diameter 1.
            glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
            addVertex(m, n * 0.5f, n, {u, v});
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // a is a grid point and b the one below it, a row of 25 further on. For r = 1 and s =
            // 2 they are 27 and 52, giving the triangles 27, 52, 28 and 28, 52, 53. Next to a pole
            // one of the two has practically no area, as that row's points coincide.
            auto a = std::uint32_t(r * (kSegments + 1) + s);
            auto b = a + kSegments + 1;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) {
                m.indices.push_back(i);
            }
        }
    }
    return m;
}

// The side and the two caps share no vertices, because a point on the rim needs a horizontal
// normal for the side and a vertical one for the cap. That makes 50 vertices for the side and 26
// for each cap.
MeshData cylinder() {
    constexpr int kSegments = 24;
    MeshData m;
    for (int s = 0; s <= kSegments; ++s) {
        float u = float(s) / kSegments;
        float phi = u * 2.0f * std::numbers::pi_v<float>;
        glm::vec3 n{std::cos(phi), 0, std::sin(phi)};
        addVertex(m, n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 0});
        addVertex(m, n * 0.5f - glm::vec3(0, 0.5f, 0), n, {u, 1});
    }
    for (int s = 0; s < kSegments; ++s) {
        // Side vertices come in pairs, top then bottom, so segment s starts at 2s. Segment 3 gives
        // the triangles 6, 7, 8 and 8, 7, 9.
        auto a = std::uint32_t(s * 2);
        for (std::uint32_t i : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) {
            m.indices.push_back(i);
        }
    }
    // Each cap is a fan: the centre, then 25 rim points of which the last repeats the first, so
    // the final triangle needs no wrap-around. Its texture coordinates cut the circle out of the
    // middle of the picture.
    for (float y : {0.5f, -0.5f}) {
        auto centre = static_cast<std::uint32_t>(m.vertices.size());
        glm::vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= kSegments; ++s) {
            float phi = float(s) / kSegments * 2.0f * std::numbers::pi_v<float>;
            addVertex(m, {0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n,
                      {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (int s = 0; s < kSegments; ++s) {
            for (std::uint32_t i :
                 {centre, centre + 1 + std::uint32_t(s), centre + 2 + std::uint32_t(s)}) {
                m.indices.push_back(i);
            }
        }
    }
    return m;
}

// Reads one accessor as floats, `components` a vertex; false when it is not of that shape.
bool readFloats(const tinygltf::Model& model, int accessorIndex, int components,
                std::vector<float>& out) {
    // addNode passes -1 for an attribute the primitive lacks, so a missing attribute ends here as
    // an ordinary false.
    if (accessorIndex < 0 || std::size_t(accessorIndex) >= model.accessors.size()) {
        return false;
    }
    const auto& acc = model.accessors[std::size_t(accessorIndex)];
    // Texture coordinates stored as normalised bytes or shorts are refused too; addNode then
    // treats them as absent.
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(std::uint32_t(acc.type)) != components ||
        acc.bufferView < 0) {
        return false;
    }
    const auto& view = model.bufferViews[std::size_t(acc.bufferView)];
    const auto& buffer = model.buffers[std::size_t(view.buffer)];
    // A byteStride of 0 means that the elements are tightly packed.
    std::size_t stride =
        view.byteStride ? view.byteStride : sizeof(float) * std::size_t(components);
    std::size_t start = view.byteOffset + acc.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 positions at stride 32 take
    // 2 * 32 + 12 = 76 bytes, not 96. The test on count keeps count - 1 from wrapping round for an
    // empty accessor.
    if (start + stride * (acc.count ? acc.count - 1 : 0) + sizeof(float) * std::size_t(components) >
        buffer.data.size()) {
        return false;
    }
    out.resize(acc.count * std::size_t(components));
    for (std::size_t i = 0; i < acc.count; ++i) {
        // Copied bytewise, since the buffer is a plain byte array that promises no alignment for
        // floats.
        std::memcpy(&out[i * std::size_t(components)], &buffer.data[start + i * stride],
                    sizeof(float) * std::size_t(components));
    }
    return true;
}

// Widens 8, 16 or 32-bit indices to 32 bits. The values are still relative to the primitive;
// addNode checks and shifts them.
bool readIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out) {
    const auto& acc = model.accessors[std::size_t(accessorIndex)];
    if (acc.bufferView < 0) {
        return false;
    }
    const auto& view = model.bufferViews[std::size_t(acc.bufferView)];
    const auto& buffer = model.buffers[std::size_t(view.buffer)];
    // Size 0 marks a component type that cannot be an index, and is refused below before anything
    // is read.
    std::size_t size = acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                       : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                       : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                     : 0;
    std::size_t stride = view.byteStride ? view.byteStride : size;
    std::size_t start = view.byteOffset + acc.byteOffset;
    // The padding after the last index may be missing, hence the allowance of stride - size. Three
    // 16-bit indices at stride 4 need 10 bytes, not 12.
    if (size == 0 || start + stride * acc.count > buffer.data.size() + (stride - size)) {
        return false;
    }
    out.resize(acc.count);
    for (std::size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = &buffer.data[start + i * stride];
        std::uint32_t v = 0;
        if (size == 1) {
            v = p[0];
        } else if (size == 2) {
            std::uint16_t s = 0;
            std::memcpy(&s, p, 2);
            v = s;
        } else {
            std::memcpy(&v, p, 4);
        }
        out[i] = v;
    }
    return true;
}

// A full matrix takes precedence over separate translation, rotation and scale. glTF and glm both
// store matrices by column, so the 16 numbers are copied in order.
glm::mat4 nodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) {
            glm::value_ptr(m)[i] = float(node.matrix[std::size_t(i)]);
        }
        return m;
    }
    // Each part is multiplied on the right, so a point is scaled first, then rotated, then moved.
    // With scale 2 and translation 3 along x, x = 1 becomes 5, not 8.
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3) {
        m = glm::translate(
            m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
        glm::quat q(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                    float(node.rotation[2]));
        m *= glm::mat4_cast(q);
    }
    if (node.scale.size() == 3) {
        m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    }
    return m;
}

// Appends a node's triangles and then, depth first, those of its children, which fixes the order
// of the sub-meshes. On false, `out` may hold part of the scene.
bool addNode(const tinygltf::Model& model, int nodeIndex, const glm::mat4& parent, MeshData& out,
             std::string& problem, int depth) {
    // The depth limit is what ends a tree that loops back on itself. Roots have depth 0, so 65
    // levels pass and a deeper tree is refused even without a loop.
    if (nodeIndex < 0 || std::size_t(nodeIndex) >= model.nodes.size() || depth > 64) {
        problem = "a node index is out of range or the node tree loops";
        return false;
    }
    const auto& node = model.nodes[std::size_t(nodeIndex)];
    glm::mat4 world = parent * nodeMatrix(node);
    // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 takes
    // the normal (1, 1, 0) to the direction (0.5, 1, 0); the plain matrix would give (2, 1, 0),
    // which leans off the surface.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    if (node.mesh >= 0 && std::size_t(node.mesh) < model.meshes.size()) {
        // Reused from one primitive to the next. A refused read leaves the previous primitive's
        // values in place, so nrm and uv may be used only when hasNormals and hasUv say so.
        std::vector<float> pos;
        std::vector<float> nrm;
        std::vector<float> uv;
        std::vector<std::uint32_t> idx;
        for (const auto& prim : model.meshes[std::size_t(node.mesh)].primitives) {
            // Mode -1 is tinygltf's mark for a mode that is not set, taken as triangles. Triangle
            // strips and fans are passed over as well.
            if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
                continue; // lines and points have no surface to draw
            }
            auto attr = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            if (!readFloats(model, attr("POSITION"), 3, pos)) {
                problem = "a primitive has no readable POSITION (float VEC3)";
                return false;
            }
            std::size_t count = pos.size() / 3;
            // Normals or texture coordinates of another count than the positions are ignored
            // rather than reported; using them would read past their end.
            bool hasNormals = readFloats(model, attr("NORMAL"), 3, nrm) && nrm.size() == pos.size();
            bool hasUv = readFloats(model, attr("TEXCOORD_0"), 2, uv) && uv.size() == count * 2;
            if (prim.indices >= 0) {
                if (!readIndices(model, prim.indices, idx)) {
                    problem = "a primitive's indices cannot be read";
                    return false;
                }
            } else {
                // Without indices, each three vertices in stored order form a triangle.
                idx.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    idx[i] = std::uint32_t(i);
                }
            }
            auto base = static_cast<std::uint32_t>(out.vertices.size());
            for (std::size_t i = 0; i < count; ++i) {
                glm::vec3 p =
                    glm::vec3(world * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1));
                glm::vec3 n =
                    hasNormals ? glm::normalize(normalMatrix * glm::vec3(nrm[i * 3], nrm[i * 3 + 1],
                                                                         nrm[i * 3 + 2]))
                               : glm::vec3(0, 0, -1);
                glm::vec2 t = hasUv ? glm::vec2(uv[i * 2], uv[i * 2 + 1]) : glm::vec2(0);
                addVertex(out, p, n, t);
            }
            MeshData::SubMesh sub{static_cast<std::uint32_t>(out.indices.size()),
                                  static_cast<std::uint32_t>(idx.size())};
            for (auto i : idx) {
                // Checked before base is added: afterwards a bad index could land on another
                // primitive's vertex and go unnoticed.
                if (i >= count) {
                    problem = "an index points past the primitive's vertices";
                    return false;
                }
                out.indices.push_back(base + i);
            }
            out.subMeshes.push_back(sub);
        }
    }
    for (int child : node.children) {
        if (!addNode(model, child, world, out, problem, depth + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<MeshData> MeshData::primitive(std::string_view name) {
    MeshData m;
    if (name == "cube") {
        m = cube();
    } else if (name == "quad") {
        m = quad();
    } else if (name == "sphere") {
        m = sphere();
    } else if (name == "cylinder") {
        m = cylinder();
    } else {
        return std::nullopt;
    }
    // The whole shape is one sub-mesh and so takes one material; for the cube the range is {0,
    // 36}.
    m.subMeshes.push_back({0, static_cast<std::uint32_t>(m.indices.size())});
    return m;
}

std::optional<MeshData> MeshData::loadGltf(const std::filesystem::path& file,
                                           std::string& problem) {
    // The callback below decodes nothing and returns true, so that pictures in a file do not make
    // the load fail; tinygltf's own decoder is left out by the defines above.
    tinygltf::TinyGLTF loader;
    // Textures of glTF files are not used: materials come from the renderer's list.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string err;
    std::string warn;
    std::string ext = file.extension().string();
    bool ok = (ext == ".glb" || ext == ".GLB")
                  ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                  : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    if (!ok) {
        problem = err.empty() ? "tinygltf could not read it" : err;
        return std::nullopt;
    }
    MeshData out;
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // A file that names no default scene has -1 here and gets its first scene; an index past
        // the end is brought back to the last one.
        std::size_t s = model.defaultScene >= 0 ? std::size_t(model.defaultScene) : 0;
        roots = model.scenes[std::min(s, model.scenes.size() - 1)].nodes;
    } else {
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            roots.push_back(int(i));
        }
    }
    for (int n : roots) {
        if (!addNode(model, n, glm::mat4(1.0f), out, problem, 0)) {
            return std::nullopt;
        }
    }
    // The walk also succeeds when the nodes hold only lines, points or no mesh at all, so an empty
    // result is caught here.
    if (out.subMeshes.empty()) {
        problem = "it holds no triangle mesh";
        return std::nullopt;
    }
    return out;
}

} // namespace rt
