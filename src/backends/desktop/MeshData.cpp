/*
 * Builds triangle meshes in the engine's left-handed frame, either from four built-in shapes or
 * from a glTF file read with tinygltf. A file goes through a process-wide cache, is loaded with
 * two callbacks that confine file access and decode pictures into a shared context, and is then
 * checked as a whole before anything indexes its buffers. After that its nodes are walked, each
 * primitive is appended as one sub-mesh to common vertex and index arrays, and the materials in
 * use are converted. Failures come back as an empty result with a message in `problem`.
 */
#include "backends/desktop/MeshData.h"

#include "platform/content/ContentPath.h"
#include "platform/render/JpegTexture.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/desktop/TinyGltf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <numbers>
#include <unordered_map>

namespace rt {

namespace {

// The tangent (1, 0, 0, 1) is a placeholder: computeTangents or the file's own TANGENT values
// overwrite it later.
void addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {1, 0, 0, 1}});
}

// One face of the cube: `n` its outward normal, `u` and `v` the directions of the
// picture's x and downwards y on it.
void addFace(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    // Indices count from the vertices already in the mesh, so faces can be appended one after
    // another: the cube's second face starts at base 4.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    glm::vec3 c = n * 0.5f;
    addVertex(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
    addVertex(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
    addVertex(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
    addVertex(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
    // Two triangles share the diagonal from corner 0 to corner 2. `u` × `v` must equal `n`, so
    // that the cross product of each triangle's edges points the way the normal does; for the quad
    // (1, 0, 0) × (0, -1, 0) = (0, 0, -1).
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        m.indices.push_back(base + i);
    }
}

MeshData quad() {
    MeshData m;
    // Cameras looking along +Z have +X on their right, so the picture's x runs along +X.
    addFace(m, {0, 0, -1}, {1, 0, 0}, {0, -1, 0});
    // addFace pushes a face half a unit out along its normal, to z = -0.5 here. The quad is
    // flattened back so that it lies in the plane through its own origin, facing -Z.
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

// A grid of latitude rings and longitude columns with radius 0.5. It makes 17 × 25 = 425 vertices
// and 16 × 24 × 6 = 2304 indices.
MeshData sphere() {
    constexpr int kRings = 16;
    constexpr int kSegments = 24;
    MeshData m;
    for (int r = 0; r <= kRings; ++r) {
        float v = float(r) / kRings;
        float theta = v * std::numbers::pi_v<float>;
        // The loop includes kSegments itself: the last column lies where the first does but has u
        // = 1 instead of 0. Without it the last strip would run the whole picture backwards from u
        // = 23/24 to 0.
        for (int s = 0; s <= kSegments; ++s) {
            float u = float(s) / kSegments;
            float phi = u * 2.0f * std::numbers::pi_v<float>;
            glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
            addVertex(m, n * 0.5f, n, {u, v});
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // A ring holds kSegments + 1 vertices, so `b` is the vertex straight below `a`: with r
            // = 1 and s = 2, a = 27 and b = 52.
            auto a = std::uint32_t(r * (kSegments + 1) + s);
            auto b = a + kSegments + 1;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) {
                m.indices.push_back(i);
            }
        }
    }
    return m;
}

// A side wall of radius 0.5 and height 1, followed by two caps with vertices of their own, because
// the rim needs a sideways normal for the wall and an upright one for the cap.
MeshData cylinder() {
    constexpr int kSegments = 24;
    MeshData m;
    for (int s = 0; s <= kSegments; ++s) {
        float u = float(s) / kSegments;
        float phi = u * 2.0f * std::numbers::pi_v<float>;
        glm::vec3 n{std::cos(phi), 0, std::sin(phi)};
        // Vertices go in pairs, top then bottom, so segment s has its top at 2s, its bottom at 2s
        // + 1 and the next pair at 2s + 2 and 2s + 3. The index loop below depends on this order.
        addVertex(m, n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 0});
        addVertex(m, n * 0.5f - glm::vec3(0, 0.5f, 0), n, {u, 1});
    }
    for (int s = 0; s < kSegments; ++s) {
        auto a = std::uint32_t(s * 2);
        for (std::uint32_t i : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) {
            m.indices.push_back(i);
        }
    }
    // Each cap is a fan: one centre vertex, then 25 rim vertices of which the last repeats the
    // first place. Segment s uses rim entries centre + 1 + s and centre + 2 + s, so the last one,
    // s = 23, ends at centre + 25. The picture is laid on it as a disc around (0.5, 0.5).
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

// Every buffer view and accessor of the file checked against the bytes the file holds, so
// that the readers below never index past a buffer: "" when all hold, else the first fault,
// naming the element ("accessors[3]: ..."). The arithmetic cannot overflow: each sum is
// compared against what is left rather than computed.
std::string checkModel(const tinygltf::Model& model) {
    // Views come first because the accessor checks below measure against a view's byteLength,
    // which means something only once the view is known to lie inside its buffer.
    for (std::size_t i = 0; i < model.bufferViews.size(); ++i) {
        const auto& view = model.bufferViews[i];
        const std::string at = "bufferViews[" + std::to_string(i) + "]: ";
        if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size()) {
            return at + "its buffer " + std::to_string(view.buffer) +
                   " does not exist (the file has " + std::to_string(model.buffers.size()) + ")";
        }
        const std::size_t size = model.buffers[std::size_t(view.buffer)].data.size();
        if (view.byteOffset > size || view.byteLength > size - view.byteOffset) {
            return at + "bytes " + std::to_string(view.byteOffset) + " + " +
                   std::to_string(view.byteLength) + " lie past the end of buffers[" +
                   std::to_string(view.buffer) + "] (" + std::to_string(size) + " bytes)";
        }
        // A stride of 0 means the elements are tightly packed; 4 to 252 is the range glTF allows
        // for a stated one.
        if (view.byteStride != 0 && (view.byteStride < 4 || view.byteStride > 252)) {
            return at + "its byteStride " + std::to_string(view.byteStride) +
                   " is outside 4 to 252";
        }
    }
    for (std::size_t i = 0; i < model.accessors.size(); ++i) {
        const auto& acc = model.accessors[i];
        const std::string at = "accessors[" + std::to_string(i) + "]: ";
        if (acc.sparse.isSparse) {
            return at + "sparse accessors are not read";
        }
        if (acc.bufferView < 0) {
            continue; // no data: the readers refuse it where it is needed
        }
        if (std::size_t(acc.bufferView) >= model.bufferViews.size()) {
            return at + "its bufferView " + std::to_string(acc.bufferView) +
                   " does not exist (the file has " + std::to_string(model.bufferViews.size()) +
                   ")";
        }
        const int components = tinygltf::GetNumComponentsInType(std::uint32_t(acc.type));
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(std::uint32_t(acc.componentType));
        if (components <= 0 || componentSize <= 0) {
            return at + "its type or componentType is unknown";
        }
        const auto& view = model.bufferViews[std::size_t(acc.bufferView)];
        const std::size_t element = std::size_t(components) * std::size_t(componentSize);
        // The stride is at least the element size after the next test, and the element size is
        // above zero, so the division in `fits` never divides by zero.
        const std::size_t stride = view.byteStride ? view.byteStride : element;
        if (stride < element) {
            return at + "its elements (" + std::to_string(element) +
                   " bytes) are wider than the view's byteStride " + std::to_string(stride);
        }
        // byteOffset + stride * (count - 1) + element <= byteLength
        const std::size_t length = view.byteLength;
        // Each subtraction is guarded by the comparison before it, so the order of the terms
        // matters. With a view of 100 bytes, offset 4, elements of 12 and stride 16, (100 - 4 -
        // 12) / 16 = 5, so count - 1 may be 5: the sixth element ends at byte 96, while a seventh
        // would end at 112. A count of 0 fits anywhere.
        const bool fits =
            acc.count == 0 || (acc.byteOffset <= length && element <= length - acc.byteOffset &&
                               acc.count - 1 <= (length - acc.byteOffset - element) / stride);
        if (!fits) {
            return at + std::to_string(acc.count) + " elements of " + std::to_string(element) +
                   " bytes from byte " + std::to_string(acc.byteOffset) +
                   " do not fit in bufferViews[" + std::to_string(acc.bufferView) + "] (" +
                   std::to_string(length) + " bytes)";
        }
    }
    for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        const auto& prims = model.meshes[m].primitives;
        for (std::size_t p = 0; p < prims.size(); ++p) {
            const std::string at =
                "meshes[" + std::to_string(m) + "].primitives[" + std::to_string(p) + "]: ";
            auto exists = [&](int a) {
                return a >= 0 && std::size_t(a) < model.accessors.size();
            };
            // Only the existence of the accessors is settled here. Whether they have the right
            // shape is decided by readFloats and readIndices, since an attribute that addMesh does
            // not use may have any type.
            for (const auto& [name, accessor] : prims[p].attributes) {
                if (!exists(accessor)) {
                    return at + "its " + name + " accessor " + std::to_string(accessor) +
                           " does not exist";
                }
            }
            // -1 is a primitive without indices, which addMesh draws in vertex order; any other
            // negative number is a fault.
            if (prims[p].indices != -1 && !exists(prims[p].indices)) {
                return at + "its indices accessor " + std::to_string(prims[p].indices) +
                       " does not exist";
            }
        }
    }
    return {};
}

// Reads one accessor as floats, `components` a vertex; false when it is not of that shape.
bool readFloats(const tinygltf::Model& model, int accessorIndex, int components,
                std::vector<float>& out) {
    // On failure `out` keeps what it held before. addMesh reuses its vectors from primitive to
    // primitive, so it must go by the returned value and not by the vector's contents.
    if (accessorIndex < 0 || std::size_t(accessorIndex) >= model.accessors.size()) {
        return false;
    }
    const auto& acc = model.accessors[std::size_t(accessorIndex)];
    // Only 32-bit floats are taken. Texture coordinates stored as normalised integers, for
    // example, make this return false, and addMesh then goes on as if the primitive had none.
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        tinygltf::GetNumComponentsInType(std::uint32_t(acc.type)) != components ||
        acc.bufferView < 0) {
        return false;
    }
    const auto& view = model.bufferViews[std::size_t(acc.bufferView)];
    const auto& buffer = model.buffers[std::size_t(view.buffer)];
    std::size_t stride =
        view.byteStride ? view.byteStride : sizeof(float) * std::size_t(components);
    // The accessor was checked against its view and the view against its buffer.
    std::size_t start = view.byteOffset + acc.byteOffset;
    out.resize(acc.count * std::size_t(components));
    // Steps by the stride and not by the element size, because a view may interleave several
    // attributes. Copying with memcpy puts no alignment demand on the file's bytes.
    for (std::size_t i = 0; i < acc.count; ++i) {
        std::memcpy(&out[i * std::size_t(components)], &buffer.data[start + i * stride],
                    sizeof(float) * std::size_t(components));
    }
    return true;
}

// Widens 8, 16 or 32-bit indices to 32 bits. The values are not compared with the vertex count
// here; addMesh does that. Returns false, with `out` untouched, for an accessor that has no view,
// is not scalar or has another component type.
bool readIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out) {
    if (accessorIndex < 0 || std::size_t(accessorIndex) >= model.accessors.size()) {
        return false;
    }
    const auto& acc = model.accessors[std::size_t(accessorIndex)];
    if (acc.bufferView < 0) {
        return false;
    }
    const auto& view = model.bufferViews[std::size_t(acc.bufferView)];
    const auto& buffer = model.buffers[std::size_t(view.buffer)];
    // 0 marks a component type that cannot be an index; it is refused before the stride or the
    // start is used to read.
    std::size_t size = acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                       : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                       : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                     : 0;
    std::size_t stride = view.byteStride ? view.byteStride : size;
    std::size_t start = view.byteOffset + acc.byteOffset;
    // The accessor was checked against its view and the view against its buffer.
    if (size == 0 || acc.type != TINYGLTF_TYPE_SCALAR) {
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

// The node's transform relative to its parent, still in glTF's right-handed frame. A full matrix
// wins over separate translation, rotation and scale; parts that are absent count as identity.
glm::mat4 nodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        // glTF and glm both store matrices column by column, so the 16 numbers are copied in order
        // without transposing.
        for (int i = 0; i < 16; ++i) {
            glm::value_ptr(m)[i] = float(node.matrix[std::size_t(i)]);
        }
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3) {
        m = glm::translate(
            m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // glTF writes a quaternion as x, y, z, w, while this glm constructor takes w first.
        glm::quat q(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                    float(node.rotation[2]));
        m *= glm::mat4_cast(q);
    }
    // Each step multiplies on the right, so a vertex is scaled first, then rotated, then moved.
    // Changing the order of these blocks would change the result.
    if (node.scale.size() == 3) {
        m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    }
    return m;
}

// glTF is right-handed, the engine left-handed: z is negated (a mirror), so the winding of
// every triangle turns round and the tangents' handedness flips.
glm::vec3 mirrored(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}

// Adds the primitives of one glTF mesh, placed by `world` (in glTF's frame).
bool addMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, const glm::mat4& world,
             MeshData& out, std::string& problem) {
    // Normals need the inverse transpose to stay at right angles to the surface under uneven
    // scale. Scaling x by 2 turns a slope's normal (1, 1, 0) into the direction of (0.5, 1, 0),
    // where the plain matrix would give (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // A transform that mirrors by itself turns the winding once more.
    const bool flips = glm::determinant(glm::mat3(world)) < 0.0f;
    std::vector<float> pos;
    std::vector<float> nrm;
    std::vector<float> uv;
    std::vector<float> tan;
    std::vector<std::uint32_t> idx;
    for (const auto& prim : mesh.primitives) {
        // A mode left at -1 counts as triangles, glTF's default. Primitives of other modes are
        // passed over without setting `problem`; loadGltf reports it if nothing is left.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
            continue; // lines and points have no surface to draw
        }
        auto attr = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        // Positions are the one attribute a primitive cannot do without. On this and the later
        // failures `out` may already hold earlier primitives, so the caller has to throw it away.
        if (!readFloats(model, attr("POSITION"), 3, pos)) {
            problem = "a primitive has no readable POSITION (float VEC3)";
            return false;
        }
        std::size_t count = pos.size() / 3;
        // An optional attribute counts only when it has one entry for each position. One of
        // another length is treated as absent, so the vertex loop can index all the arrays with
        // the same i.
        bool hasNormals = readFloats(model, attr("NORMAL"), 3, nrm) && nrm.size() == pos.size();
        bool hasUv = readFloats(model, attr("TEXCOORD_0"), 2, uv) && uv.size() == count * 2;
        bool hasTangents = readFloats(model, attr("TANGENT"), 4, tan) && tan.size() == count * 4;
        if (prim.indices >= 0) {
            if (!readIndices(model, prim.indices, idx)) {
                problem = "a primitive's indices cannot be read";
                return false;
            }
        } else {
            idx.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                idx[i] = std::uint32_t(i);
            }
        }
        if (idx.size() % 3 != 0) {
            problem = "a primitive's index count is not a multiple of 3";
            return false;
        }
        // The primitive's own indices start at 0, but all primitives share one vertex array. After
        // a first primitive of 24 vertices, index 5 of the second is stored as 29.
        auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec3 p = mirrored(
                glm::vec3(world * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1)));
            glm::vec3 n =
                hasNormals
                    ? mirrored(glm::normalize(
                          normalMatrix * glm::vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2])))
                    : glm::vec3(0, 0, -1);
            glm::vec2 t = hasUv ? glm::vec2(uv[i * 2], uv[i * 2 + 1]) : glm::vec2(0);
            addVertex(out, p, n, t);
            if (hasTangents) {
                glm::vec3 tg = mirrored(glm::normalize(
                    glm::mat3(world) * glm::vec3(tan[i * 4], tan[i * 4 + 1], tan[i * 4 + 2])));
                // The sign says on which side the bitangent lies, and each mirror reverses it. The
                // mirror into the engine's frame turns a file's +1 into -1; a `world` that mirrors
                // too, such as a scale of (-1, 1, 1), turns it back to +1.
                float w = (tan[i * 4 + 3] < 0.0f ? -1.0f : 1.0f) * (flips ? 1.0f : -1.0f);
                auto& v = out.vertices.back();
                v.tangent[0] = tg.x;
                v.tangent[1] = tg.y;
                v.tangent[2] = tg.z;
                v.tangent[3] = w;
            }
        }
        MeshData::SubMesh sub{static_cast<std::uint32_t>(out.indices.size()),
                              static_cast<std::uint32_t>(idx.size()), -1};
        // A material index the file does not have leaves -1, which means no material, so loadGltf
        // can index the material list with any value that is not negative.
        if (prim.material >= 0 && std::size_t(prim.material) < model.materials.size()) {
            sub.material = prim.material;
        }
        for (std::size_t k = 0; k < idx.size(); k += 3) {
            // This must come before the indices are stored: an index past this primitive's
            // vertices would, once `base` is added, reach another primitive's vertices or run off
            // the array.
            if (idx[k] >= count || idx[k + 1] >= count || idx[k + 2] >= count) {
                problem = "an index points past the primitive's vertices";
                return false;
            }
            // The mirror into the engine's frame reverses the winding (twice: kept).
            const std::uint32_t b = flips ? idx[k + 1] : idx[k + 2];
            const std::uint32_t c = flips ? idx[k + 2] : idx[k + 1];
            // Indices 0, 1, 2 of the file go out as 0, 2, 1, and as 0, 1, 2 when `flips` is set.
            // The first corner stays in place either way.
            out.indices.push_back(base + idx[k]);
            out.indices.push_back(base + b);
            out.indices.push_back(base + c);
        }
        if (!hasTangents) {
            // Only this primitive's triangles and vertices.
            MeshData part;
            // The primitive is copied out with its indices counted from 0 again, so that
            // computeTangents leaves alone the tangents that earlier primitives brought from the
            // file.
            part.vertices.assign(out.vertices.begin() + base, out.vertices.end());
            part.indices.reserve(idx.size());
            for (std::size_t k = sub.firstIndex; k < out.indices.size(); ++k) {
                part.indices.push_back(out.indices[k] - base);
            }
            // Positions and normals are already mirrored at this point, so the handedness comes
            // out right for the engine's frame and needs none of the sign changes made for the
            // file's tangents.
            part.computeTangents();
            std::copy(part.vertices.begin(), part.vertices.end(), out.vertices.begin() + base);
        }
        out.subMeshes.push_back(sub);
    }
    return true;
}

// Adds a node and everything below it, depth first. `parent` is the product of all the transforms
// above the node, so a child is placed relative to its parent.
bool addNode(const tinygltf::Model& model, int nodeIndex, const glm::mat4& parent, MeshData& out,
             std::string& problem, int depth) {
    // glTF asks for a tree, but the file may hold a node that is its own descendant. The depth
    // limit ends such a loop; it also refuses a proper tree whose nodes lie more than 64 levels
    // below the root.
    if (nodeIndex < 0 || std::size_t(nodeIndex) >= model.nodes.size() || depth > 64) {
        problem = "a node index is out of range or the node tree loops";
        return false;
    }
    const auto& node = model.nodes[std::size_t(nodeIndex)];
    glm::mat4 world = parent * nodeMatrix(node);
    // A node without a mesh, or with a mesh index out of range, adds no triangles, but its
    // transform still applies to its children.
    if (node.mesh >= 0 && std::size_t(node.mesh) < model.meshes.size()) {
        if (!addMesh(model, model.meshes[std::size_t(node.mesh)], world, out, problem)) {
            return false;
        }
    }
    for (int child : node.children) {
        if (!addNode(model, child, world, out, problem, depth + 1)) {
            return false;
        }
    }
    return true;
}

// What the loader hands the image callback and the file reader.
struct LoadContext {
    std::filesystem::path root; // empty: no confinement
    std::string file;           // for names and messages
    // By the glTF image index, filled by decodeImage; an entry is null where no picture was
    // decoded.
    std::vector<std::shared_ptr<Texture>> images;
    // Set by readConfined. parse treats a text here as failure even when tinygltf itself reports
    // success.
    std::string problem;
};

// tinygltf calls this for the files it opens: the model itself and the buffers and images it
// names. With a root set, a file must exist and lie inside the root once links are resolved; with
// an empty root the path is used as given.
bool readConfined(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                  void* user) {
    auto* ctx = static_cast<LoadContext*>(user);
    // Links included: the file the path leads to must lie inside the (canonical) root.
    std::error_code error;
    const auto canonical = std::filesystem::canonical(path, error);
    if (!ctx->root.empty() && error) {
        if (err) {
            *err += "the file " + path + " it names does not exist";
        }
        // Kept besides `err` because tinygltf can carry on without an external picture; the entry
        // in the context makes the whole load fail all the same.
        ctx->problem = "it names a file that does not exist (" + path + ")";
        return false;
    }
    if (!ctx->root.empty() && !isInsideFolder(ctx->root, canonical)) {
        if (err) {
            *err += "the file " + path +
                    " lies outside the content folder; keep the model's "
                    "images and buffers below content/";
        }
        ctx->problem = "it names a file outside the content folder (" + path + ")";
        return false;
    }
    // Opens the resolved path, so the file that is read is the one that was compared with the
    // root.
    return tinygltf::ReadWholeFile(out, err, ctx->root.empty() ? path : canonical.string(),
                                   nullptr);
}

// Called by tinygltf with the encoded bytes of each image. The decoded picture goes into the
// context, not into the tinygltf model, which gets only the width and height.
bool decodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto* ctx = static_cast<LoadContext*>(user);
    std::vector<std::uint8_t> data(bytes, bytes + size);
    const std::string name = image->name.empty() ? "image" + std::to_string(index) : image->name;
    std::string problem;
    std::shared_ptr<Texture> t;
    // The format is told by the bytes and not by the declared type: a JPEG stream begins with FF
    // D8, and everything else is handed to the PNG decoder.
    const bool jpeg = size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    t = jpeg ? JpegTexture::decode(name, ctx->file, data, problem)
             : Texture::decodePng(name, ctx->file, data, problem);
    if (!t) {
        if (err) {
            *err += "image " + std::to_string(index) + " (" + name +
                    ") cannot be decoded: " + problem + "\n";
        }
        return false;
    }
    t->mipmaps(); // made now, so that the renderer only uploads them
    // Entries are placed by image index, not in order of arrival, because convertMaterial looks
    // them up by that index. Growing the list leaves null in any gap.
    if (ctx->images.size() <= std::size_t(index)) {
        ctx->images.resize(std::size_t(index) + 1);
    }
    ctx->images[std::size_t(index)] = std::move(t);
    image->width = int(ctx->images[std::size_t(index)]->width());
    image->height = int(ctx->images[std::size_t(index)]->height());
    return true;
}

// Turns a glTF material into the engine's. Missing textures become null, and the pictures are
// shared: two materials, or two roles in one material, that name the same image get the same
// Texture.
std::shared_ptr<Material> convertMaterial(const tinygltf::Model& model, const tinygltf::Material& m,
                                          const LoadContext& ctx, std::size_t index) {
    auto out = std::make_shared<Material>(
        m.name.empty() ? "material" + std::to_string(index) : m.name, ctx.file);
    // Two steps: a material names a texture, and the texture names an image. If either index leads
    // nowhere the result is null. The texture's sampler settings are not carried over.
    auto textureOf = [&](int textureIndex) -> std::shared_ptr<Texture> {
        if (textureIndex < 0 || std::size_t(textureIndex) >= model.textures.size()) {
            return nullptr;
        }
        const int source = model.textures[std::size_t(textureIndex)].source;
        if (source < 0 || std::size_t(source) >= ctx.images.size()) {
            return nullptr;
        }
        return ctx.images[std::size_t(source)];
    };
    const auto& pbr = m.pbrMetallicRoughness;
    glm::vec4 color{1.0f};
    for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i) {
        color[int(i)] = std::clamp(float(pbr.baseColorFactor[i]), 0.0f, 1.0f);
    }
    out->setColor(color);
    out->setMainTexture(textureOf(pbr.baseColorTexture.index));
    auto& s = out->surface();
    s.metallic = std::clamp(float(pbr.metallicFactor), 0.0f, 1.0f);
    s.roughness = std::clamp(float(pbr.roughnessFactor), 0.0f, 1.0f);
    s.metallicRoughnessTexture = textureOf(pbr.metallicRoughnessTexture.index);
    s.normalTexture = textureOf(m.normalTexture.index);
    s.normalScale = float(m.normalTexture.scale);
    s.occlusionTexture = textureOf(m.occlusionTexture.index);
    s.occlusionStrength = float(m.occlusionTexture.strength);
    // The factor is multiplied by the extension's strength and not clamped, so a surface can emit
    // more than 1: a factor of 0.5 with a strength of 4 gives 2.
    float strength = 1.0f;
    if (auto it = m.extensions.find("KHR_materials_emissive_strength");
        it != m.extensions.end() && it->second.Has("emissiveStrength")) {
        strength = float(it->second.Get("emissiveStrength").GetNumberAsDouble());
    }
    for (std::size_t i = 0; i < 3 && i < m.emissiveFactor.size(); ++i) {
        s.emissive[int(i)] = float(m.emissiveFactor[i]) * strength;
    }
    s.emissiveTexture = textureOf(m.emissiveTexture.index);
    // A mode other than BLEND or MASK, an unknown word included, is drawn opaque.
    s.alphaMode = m.alphaMode == "BLEND"  ? Material::AlphaMode::Blend
                  : m.alphaMode == "MASK" ? Material::AlphaMode::Mask
                                          : Material::AlphaMode::Opaque;
    s.alphaCutoff = float(m.alphaCutoff);
    // The mere presence of the extension makes the material unlit; it has no values to read.
    out->setLit(m.extensions.find("KHR_materials_unlit") == m.extensions.end());
    return out;
}

} // namespace

// Returns nothing for a name that is not one of the four shapes. The shape becomes a single
// sub-mesh without a material: the cube has 24 vertices and the sub-mesh (0, 36, -1).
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
    m.subMeshes.push_back({0, static_cast<std::uint32_t>(m.indices.size()), -1});
    m.computeTangents();
    m.computeBounds();
    return m;
}

// Gives every vertex the direction in which the picture's x runs across the surface, plus a sign
// for the bitangent. It adds up directions over the triangles that share a vertex, then makes the
// sum perpendicular to the normal, so normals and texture coordinates must be set first.
void MeshData::computeTangents() {
    std::vector<glm::vec3> tan(vertices.size(), glm::vec3(0.0f));
    std::vector<glm::vec3> bit(vertices.size(), glm::vec3(0.0f));
    // The bound k + 2 ignores an incomplete triple at the end, and a triangle with an index out of
    // range is passed over.
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        const std::uint32_t i[3] = {indices[k], indices[k + 1], indices[k + 2]};
        if (i[0] >= vertices.size() || i[1] >= vertices.size() || i[2] >= vertices.size()) {
            continue;
        }
        auto p = [&](int n) {
            return glm::make_vec3(vertices[i[n]].position);
        };
        auto t = [&](int n) {
            return glm::make_vec2(vertices[i[n]].uv);
        };
        const glm::vec3 e1 = p(1) - p(0);
        const glm::vec3 e2 = p(2) - p(0);
        const glm::vec2 d1 = t(1) - t(0);
        const glm::vec2 d2 = t(2) - t(0);
        // Twice the triangle's signed area in the picture. Near zero, as when a primitive has no
        // texture coordinates and they are all (0, 0), no direction can be solved for and the
        // division would blow up.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) {
            continue;
        }
        // Larger triangles weigh more: the sums are not normalised per triangle.
        const glm::vec3 tu = (e1 * d2.y - e2 * d1.y) / det;
        // The two edges are solved for the directions of u and v. On the quad's first triangle e1
        // = (1, 0, 0), e2 = (1, -1, 0), d1 = (1, 0) and d2 = (1, 1), so det = 1, tu = (1, 0, 0)
        // and tv = (0, -1, 0).
        const glm::vec3 tv = (e2 * d1.x - e1 * d2.x) / det;
        for (std::uint32_t v : i) {
            tan[v] += tu;
            bit[v] += tv;
        }
    }
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        const glm::vec3 n = glm::make_vec3(vertices[v].normal);
        // Removes the part of the sum that points along the normal; what remains lies in the
        // surface.
        glm::vec3 t = tan[v] - n * glm::dot(n, tan[v]);
        if (glm::dot(t, t) < 1e-20f) {
            // No texture direction here: any direction across the normal.
            t = glm::cross(std::abs(n.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), n);
        }
        // The fallback crosses the normal with the y axis, or with the x axis when the normal is
        // nearly vertical, because parallel vectors would give zero and normalising that would
        // give no valid direction.
        t = glm::normalize(t);
        // -1 where the picture is mirrored on the surface. For the quad, cross(n, t) = (0, -1, 0)
        // agrees with the summed v direction, so w = 1. A vertex with no v direction gets 1.
        const float w = glm::dot(glm::cross(n, t), bit[v]) < 0.0f ? -1.0f : 1.0f;
        vertices[v].tangent[0] = t.x;
        vertices[v].tangent[1] = t.y;
        vertices[v].tangent[2] = t.z;
        vertices[v].tangent[3] = w;
    }
}

// With no vertices the bounds stay as they were.
void MeshData::computeBounds() {
    if (vertices.empty()) {
        return;
    }
    // Starts from the first vertex and not from zero, or the box of a mesh that lies away from the
    // origin would stretch to include the origin.
    for (int a = 0; a < 3; ++a) {
        boundsMin[a] = boundsMax[a] = vertices[0].position[a];
    }
    for (const auto& v : vertices) {
        for (int a = 0; a < 3; ++a) {
            boundsMin[a] = std::min(boundsMin[a], v.position[a]);
            boundsMax[a] = std::max(boundsMax[a], v.position[a]);
        }
    }
}

namespace {

// A glTF file as read: its model, its decoded pictures and the materials converted so far.
// Several node references to one file read and decode it once and share its materials.
struct ParsedFile {
    tinygltf::Model model;
    // The loader's callbacks get a pointer to this member, so it has to stay at one address while
    // the file is read; parse creates the ParsedFile on the heap before it hands the pointer over.
    LoadContext ctx;
    // By glTF material index; null until a loaded mesh first uses the material. Meshes from the
    // same file hold the same Material objects, so a change to one shows in all of them.
    std::vector<std::shared_ptr<Material>> materials;
};

std::shared_ptr<ParsedFile> parse(const std::filesystem::path& file,
                                  const std::filesystem::path& root, std::string& problem) {
    // Kept by path, size and time written, for the life of the process.
    // One entry per file: a file written again replaces its entry rather than adding one.
    struct Entry {
        std::string stamp;
        std::shared_ptr<ParsedFile> parsed;
    };
    // Shared by all calls and not locked, so calls must not overlap.
    static std::unordered_map<std::string, Entry> cache;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    const auto written = std::filesystem::last_write_time(file, ec);
    // The root is part of the key because the names kept in the context and the confinement both
    // depend on it.
    const std::string key = file.string() + "|" + root.string();
    const std::string stamp =
        std::to_string(size) + "|" + std::to_string(written.time_since_epoch().count());
    if (auto it = cache.find(key); it != cache.end()) {
        if (!ec && it->second.stamp == stamp) {
            return it->second.parsed;
        }
        // Dropping the entry does not destroy the old ParsedFile while a caller still holds it.
        cache.erase(it);
    }
    auto parsed = std::make_shared<ParsedFile>();
    LoadContext& ctx = parsed->ctx;
    std::error_code rootError;
    ctx.root = root.empty() ? root : std::filesystem::canonical(root, rootError);
    if (rootError) {
        problem = "the content folder '" + root.string() + "' cannot be opened";
        return nullptr;
    }
    // Names in messages are relative to the content folder, with forward slashes. Both paths are
    // resolved first, as lexically_relative only compares text and a link in one of them would
    // give a wrong result.
    ctx.file = root.empty() ? file.string()
                            : std::filesystem::weakly_canonical(file, rootError)
                                  .lexically_relative(ctx.root)
                                  .generic_string();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&decodeImage, &ctx);
    tinygltf::FsCallbacks fs{&tinygltf::FileExists, &tinygltf::ExpandFilePath, &readConfined,
                             &tinygltf::WriteWholeFile, &ctx};
    loader.SetFsCallbacks(fs);
    std::string err;
    std::string warn;
    std::string ext = file.extension().string();
    bool ok = false;
    try {
        ok = (ext == ".glb" || ext == ".GLB")
                 ? loader.LoadBinaryFromFile(&parsed->model, &err, &warn, file.string())
                 : loader.LoadASCIIFromFile(&parsed->model, &err, &warn, file.string());
    } catch (const std::exception& e) {
        // tinygltf indexes some of a file's arrays with at(): a file that names an element
        // it lacks can throw out of the reader instead of failing.
        problem = std::string("the glTF reader stopped on a malformed file (") + e.what() + ")";
        return nullptr;
    }
    if (!ok || !ctx.problem.empty()) {
        // The context's message comes first because it names the cause in plain words, while `err`
        // may hold several lines from tinygltf. The trailing line breaks are cut so that the text
        // can stand inside a longer message.
        problem = !ctx.problem.empty() ? ctx.problem
                  : err.empty()        ? "tinygltf could not read it"
                                       : err;
        while (!problem.empty() && problem.back() == '\n') {
            problem.pop_back();
        }
        return nullptr;
    }
    // This has to come before the file is cached or any reader runs: readFloats and readIndices
    // rely on it and do not check the buffer ranges themselves.
    if (std::string fault = checkModel(parsed->model); !fault.empty()) {
        problem = std::move(fault);
        return nullptr;
    }
    parsed->materials.resize(parsed->model.materials.size());
    // When `ec` is set the stamp does not describe the file, so the result is used once and not
    // kept. Failed loads are not kept either; the next call reads the file again.
    if (!ec) {
        cache[key] = {stamp, parsed};
    }
    return parsed;
}

} // namespace

// With a node name, loads only that node's mesh; otherwise the whole default scene. `root` is the
// folder the file and everything it names must lie in, or empty for no such limit. Returns nothing
// and sets `problem` on failure.
std::optional<MeshData> MeshData::loadGltf(const std::filesystem::path& file, std::string& problem,
                                           std::string_view node,
                                           const std::filesystem::path& root) {
    auto parsed = parse(file, root, problem);
    if (!parsed) {
        return std::nullopt;
    }
    const tinygltf::Model& model = parsed->model;
    const LoadContext& ctx = parsed->ctx;
    MeshData out;
    if (!node.empty()) {
        // The first node with this name is taken. Its children are not added, and its own
        // transform is not applied.
        auto it = std::find_if(model.nodes.begin(), model.nodes.end(),
                               [&](const tinygltf::Node& n) { return n.name == node; });
        if (it == model.nodes.end()) {
            problem = "it has no node named \"" + std::string(node) + "\"";
            return std::nullopt;
        }
        if (it->mesh < 0 || std::size_t(it->mesh) >= model.meshes.size()) {
            problem = "its node \"" + std::string(node) + "\" holds no mesh";
            return std::nullopt;
        }
        // The node's own frame: the content object's transform places it.
        if (!addMesh(model, model.meshes[std::size_t(it->mesh)], glm::mat4(1.0f), out, problem)) {
            return std::nullopt;
        }
    } else {
        std::vector<int> roots;
        if (!model.scenes.empty()) {
            // A default scene that is not given means the first one, and a number past the end is
            // held to the last: 5 in a file of two scenes gives scene 1. The test for an empty
            // list above keeps size() - 1 from wrapping round.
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
    }
    // Reached when the chosen nodes have no mesh, or only primitives that addMesh passes over.
    if (out.subMeshes.empty()) {
        problem = "it holds no triangle mesh";
        return std::nullopt;
    }
    // Only the materials the sub-meshes use are converted (once per file); the others stay
    // null.
    for (auto& sub : out.subMeshes) {
        if (sub.material < 0) {
            continue;
        }
        // A reference into the shared ParsedFile, so the converted material is stored there and
        // later loads of the same file find it.
        auto& m = parsed->materials[std::size_t(sub.material)];
        if (!m) {
            m = convertMaterial(model, model.materials[std::size_t(sub.material)], ctx,
                                std::size_t(sub.material));
        }
    }
    // The list is copied at full length, with its null entries, because each sub-mesh refers to
    // its material by the index in the file. The copy shares the Material objects with the cache.
    out.materials = parsed->materials;
    out.computeBounds();
    return out;
}

} // namespace rt
