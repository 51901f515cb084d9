/*
 * Collects materials, images and nodes, then turns them into a binary glTF in one pass. The add
 * functions hand out positions in their lists as indices, and glb() writes each list in the same
 * order, so those indices hold in the output without translation. Packer gathers the image and
 * mesh data into one shared buffer, while the model's other lists refer to it by index.
 */
#include "Document.h"

#include "backends/desktop/TinyGltf.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace models {

int Document::addMaterial(const Material& m) {
    materials_.push_back(m);
    return int(materials_.size() - 1);
}

int Document::addImage(const std::string& name, std::vector<std::uint8_t> png) {
    images_.push_back({name, std::move(png)});
    return int(images_.size() - 1);
}

// The name check comes before any change, so a duplicate leaves the document as it was. A parent
// must already have been added, since its index is used at once to record the child; a negative
// parent makes a root.
int Document::addNode(const std::string& name, glm::vec3 at, std::vector<Part> parts, int parent) {
    for (const auto& n : nodes_)
        if (n.name == name)
            throw std::invalid_argument("two nodes named " + name);
    nodes_.push_back({name, at, std::move(parts), {}});
    int index = int(nodes_.size() - 1);
    if (parent < 0)
        roots_.push_back(index);
    else
        nodes_[std::size_t(parent)].children.push_back(index);
    return index;
}

namespace {

// Appends raw data to buffer 0 of a model and records the views and accessors that describe it. It
// keeps a reference, so the model must outlive it.
class Packer {
public:
    explicit Packer(tinygltf::Model& model) : model_(model) { model_.buffers.resize(1); }

    int view(const void* data, std::size_t size, int target) {
        auto& bytes = model_.buffers[0].data;
        // glTF wants accessor data aligned to its component size, which is 4 bytes for both floats
        // and 32-bit indices. After a 10 byte image, two zeros are added and the next view starts
        // at 12; the padding belongs to neither view's length.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = bytes.size();
        v.byteLength = size;
        v.target = target;
        auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        model_.bufferViews.push_back(v);
        return int(model_.bufferViews.size() - 1);
    }

    // The component type follows from T: unsigned integers for indices, floats for the glm
    // vectors. With bounds set, values must not be empty, because the search starts from its first
    // element.
    template <class T>
    int accessor(const std::vector<T>& values, int type, int target, bool bounds = false) {
        tinygltf::Accessor a;
        a.bufferView = view(values.data(), values.size() * sizeof(T), target);
        a.count = values.size();
        a.type = type;
        // The choice must be made at compile time, as a plain integer has no T::length() for the
        // other branch to compile with.
        if constexpr (std::is_same_v<T, std::uint32_t>) {
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        } else {
            a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
            if (bounds) {
                T lo = values.front(), hi = values.front();
                // Minimum and maximum are taken per component, so (1, 5, 0) and (3, 2, 0) give (1,
                // 2, 0) and (3, 5, 0), which need not be vertices of the mesh.
                for (const auto& v : values) {
                    lo = glm::min(lo, v);
                    hi = glm::max(hi, v);
                }
                for (int k = 0; k < T::length(); ++k) {
                    a.minValues.push_back(double(lo[k]));
                    a.maxValues.push_back(double(hi[k]));
                }
            }
        }
        model_.accessors.push_back(a);
        return int(model_.accessors.size() - 1);
    }

private:
    tinygltf::Model& model_;
};

std::vector<double> doubles(const float* v, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(double(v[i]));
    return out;
}

} // namespace

// Builds a new model on each call and leaves the document unchanged, so more can be added and
// written again afterwards.
std::vector<std::uint8_t> Document::glb() const {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Portiqa model maker";
    Packer pack(model);

    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    if (!images_.empty())
        model.samplers.push_back(sampler);
    // Each image gets exactly one texture, pushed in step with it, so an image and its texture
    // share the same index. The target of 0 marks the view as neither vertex nor index data.
    for (const auto& im : images_) {
        tinygltf::Image image;
        image.name = im.name;
        image.mimeType = "image/png";
        image.bufferView = pack.view(im.png.data(), im.png.size(), 0);
        model.images.push_back(image);
        tinygltf::Texture texture;
        texture.name = im.name;
        texture.sampler = 0;
        texture.source = int(model.images.size() - 1);
        model.textures.push_back(texture);
    }
    for (const auto& m : materials_) {
        tinygltf::Material mat;
        mat.name = m.name;
        mat.pbrMetallicRoughness.baseColorFactor = doubles(&m.colour[0], 4);
        mat.pbrMetallicRoughness.metallicFactor = double(m.metallic);
        mat.pbrMetallicRoughness.roughnessFactor = double(m.roughness);
        // The image index serves directly as the texture index. With -1 the field keeps its
        // default, which means no texture.
        if (m.image >= 0)
            mat.pbrMetallicRoughness.baseColorTexture.index = m.image;
        mat.emissiveFactor = doubles(&m.emissive[0], 3);
        mat.alphaMode = m.blend ? "BLEND" : "OPAQUE";
        model.materials.push_back(mat);
    }
    for (const auto& n : nodes_) {
        tinygltf::Node node;
        node.name = n.name;
        // A missing translation means zero in glTF, so nodes at their parent's origin leave it
        // out.
        if (n.at != glm::vec3(0.0f))
            node.translation = doubles(&n.at[0], 3);
        node.children = n.children;
        // A node without parts gets no mesh but still places its children.
        if (!n.parts.empty()) {
            tinygltf::Mesh mesh;
            mesh.name = n.name;
            for (const auto& part : n.parts) {
                const auto& m = part.mesh;
                if (m.empty())
                    throw std::invalid_argument("empty part in node " + n.name);
                tinygltf::Primitive prim;
                prim.mode = TINYGLTF_MODE_TRIANGLES;
                prim.material = part.material;
                // Bounds are requested for positions only, because glTF requires minimum and
                // maximum there.
                prim.attributes["POSITION"] = pack.accessor(m.positions, TINYGLTF_TYPE_VEC3,
                                                            TINYGLTF_TARGET_ARRAY_BUFFER, true);
                prim.attributes["NORMAL"] =
                    pack.accessor(m.normals, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
                prim.attributes["TEXCOORD_0"] =
                    pack.accessor(m.uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
                // Every part has its own vertex accessors, so its indices go on counting from its
                // own first vertex and need no shift.
                prim.indices = pack.accessor(m.indices, TINYGLTF_TYPE_SCALAR,
                                             TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
                mesh.primitives.push_back(prim);
            }
            model.meshes.push_back(mesh);
            node.mesh = int(model.meshes.size() - 1);
        }
        model.nodes.push_back(node);
    }
    tinygltf::Scene scene;
    // Only the roots are listed; the other nodes are reached through their parents' children.
    scene.nodes = roots_;
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The last two arguments turn off pretty printing and select the binary container.
    if (!writer.WriteGltfSceneToStream(&model, out, false, true))
        throw std::runtime_error("glTF writing failed");
    auto s = out.str();
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

} // namespace models
