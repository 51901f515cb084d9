// The committed device models: what the content and the docs rely on, checked on the files
// themselves. (That they are what the model maker draws today is the test
// models.committed_files_are_what_the_tool_draws, which runs the tool.)
#include "Devices.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "backends/desktop/TinyGltf.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Ends in a slash so that a device id and ".glb" can be appended directly: "qex" gives
// .../models/qex.glb.
const std::string kModels = std::string(VELMORA_CONTENT_DIR) + "/models/";

// One row per device. The id names both the .glb file and the test instance, and the size limits
// are inclusive.
struct Expected {
    std::string id;
    // A wrong name here cannot pass unnoticed: with no matching part the housing test stops at its
    // count, and the size test sees an extent of -2e9.
    std::string housing;  // closed convex parts, one per primitive, the device's own outline
    glm::vec2 minHousing; // width and height of the housing, metres
    glm::vec2 maxHousing;
    // Compared with the z extent over all parts, whereas minHousing and maxHousing look only at
    // the x and y of the housing node.
    float maxDepth; // of the whole model, accessories included
    // Each name must occur exactly once in the file. Nodes beyond this list are allowed as long as
    // their names are unique too.
    std::vector<std::string> nodes;
};

// Monitors about 0.15 to 0.25 m wide and 10 to 25 mm deep, on a bracket of a few millimetres;
// door panels 0.1 to 0.13 m wide and 0.25 to 0.4 m tall, their visor reaching further out.
const glm::vec2 kMonitorMin{0.15f, 0.08f}, kMonitorMax{0.25f, 0.2f};
const glm::vec2 kPanelMin{0.1f, 0.25f}, kPanelMax{0.13f, 0.4f};
// The nodes that the four door panels (kelvara, kelvaradigital, kelvaraplus, ixo) have in common.
const std::vector<std::string> kAccessories = {"Superficie",        "Esquinera",   "Visera",
                                               "MarcoEmbellecedor", "MarcoSimple", "Junta"};
// The digit keys of the three panels with a keypad; kelvara has buttons instead and leaves them
// out.
const std::vector<std::string> kKeypad = {"Tecla0", "Tecla1", "Tecla2", "Tecla3", "Tecla4",
                                          "Tecla5", "Tecla6", "Tecla7", "Tecla8", "Tecla9"};

// Takes the first list by value, so it extends its own copy and the shared lists stay as they are.
// Calls nest: kelvaradigital joins 11 names of its own, 10 digits and 6 accessories into 27.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built on the first call and then shared by reference. The order of the rows counts: ModelMaker
// compares their ids with models::deviceIds() position by position, so a new device must go in the
// same place in both.
const std::vector<Expected>& expected() {
    static const std::vector<Expected> table = {
        {"qex",
         "Carcasa",
         kMonitorMin,
         kMonitorMax,
         0.03f,
         {"Carcasa", "Marco", "Pantalla", "Cristal", "Teclas", "TeclaAbrir", "Luz", "TeclaMenu",
          "TeclaApagar", "LED_noMolestar", "Altavoz", "Microfono", "SoportePared"}},
        {"ivra",
         "Carcasa",
         kMonitorMin,
         kMonitorMax,
         0.03f,
         {"Carcasa", "Marco", "Pantalla", "Cristal", "BotonUnico", "Altavoz", "Microfono",
          "SoportePared"}},
        {"brim",
         "Carcasa",
         kMonitorMin,
         kMonitorMax,
         0.03f,
         {"Carcasa", "Marco", "Pantalla", "Cristal", "Teclas", "TeclaContestar", "TeclaAbrir",
          "TeclaCamara", "TeclaF1", "TeclaMenu", "pilotoON", "Altavoz", "Microfono",
          "SoportePared"}},
        {"brimphone",
         "Carcasa",
         {0.07f, 0.15f},
         {0.12f, 0.25f},
         0.045f,
         {"Carcasa", "Auricular", "Auricular_Altavoz", "Auricular_Microfono", "Botones",
          "BotonContestar", "BotonAbrir", "BotonesExtra", "BotonExtra1", "BotonExtra2",
          "BotonExtra3", "BotonExtra4", "Altavoz", "SoportePared"}},
        {"paven7",
         "Armazon",
         kMonitorMin,
         kMonitorMax,
         0.03f,
         {"Superficie", "Armazon", "Aplique", "Pantalla", "Cristal", "Botones", "botonMenu",
          "botonContestarLED", "BotonAbrir", "BotonMenuRapido", "BotonWildcard", "Tecla0", "Tecla1",
          "Tecla2", "Tecla3", "Altavoz"}},
        {"ozu",
         "Carcasa",
         kMonitorMin,
         kMonitorMax,
         0.03f,
         {"Carcasa", "Frente", "Pantalla", "Cristal", "Teclas", "TeclaContestar", "TeclaAbrir",
          "TeclaCamara", "TeclaF1", "TeclaMenu", "pilotoON", "led_wifi", "Altavoz", "Microfono",
          "SoportePared"}},
        {"kesta",
         "CarcasaBlanca",
         kMonitorMin,
         kMonitorMax,
         0.03f,
         {"CarcasaBlanca", "CarcasaDorada", "CarcasaNegra", "CarcasaPlateada", "Superficie",
          "MarcoEmbellecedor", "Marco", "Pantalla", "Cristal", "Teclas", "TeclaContestar",
          "TeclaAbrir", "TeclaMenu", "Altavoz", "Microfono"}},
        {"kelvara", "Carcasa", kPanelMin, kPanelMax, 0.055f,
         with({"Carcasa", "Camara", "luzCamara", "Altavoz", "Microfono", "Tarjetero",
               "ModuloBotones", "Botones", "Boton1", "Boton2", "Boton3"},
              kAccessories)},
        {"kelvaradigital", "Carcasa", kPanelMin, kPanelMax, 0.055f,
         with(with({"Carcasa", "Camara", "luzCamara", "PantallaLED", "Cristal", "Teclado",
                    "TeclaAtras", "TeclaAdelante", "TeclaCampana", "Altavoz", "Microfono"},
                   kKeypad),
              kAccessories)},
        {"kelvaraplus", "Carcasa", kPanelMin, kPanelMax, 0.055f,
         with(with({"Carcasa", "Camara", "luzCamara", "Marco", "Pantalla", "Cristal", "Teclado",
                    "TeclaAtras", "TeclaAdelante", "TeclaCampana", "Altavoz", "Microfono"},
                   kKeypad),
              kAccessories)},
        {"ixo", "Carcasa", kPanelMin, kPanelMax, 0.055f,
         with(with({"Carcasa", "Camara", "camaraEncendida", "camaraApagada", "Pantalla", "Cristal",
                    "Teclado", "TeclaMarcar", "TeclaAgenda", "TeclaBorrar", "TeclaLlamar",
                    "Altavoz", "Microfono"},
                   kKeypad),
              kAccessories)},
    };
    return table;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Expected. A failure then names the device instead of dumping the bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.id;
}

// Returns false with the reason in error when the file cannot be loaded; warnings are dropped.
bool loadModel(const std::string& file, tinygltf::Model& model, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Accepts every picture without decoding it. The tests look only at how pictures are stored,
    // never at their pixels, so no image decoder is needed.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    std::string warning;
    return loader.LoadBinaryFromFile(&model, &error, &warning, file);
}

// Copies one accessor out of its buffer in a single run of count * sizeof(T) bytes. The data must
// therefore be tightly packed and its component type must match T: 12 bytes for each vec3 of
// floats, 4 for each 32-bit index.
template <class T> std::vector<T> read(const tinygltf::Model& m, int accessor) {
    const auto& a = m.accessors[std::size_t(accessor)];
    const auto& v = m.bufferViews[std::size_t(a.bufferView)];
    // Both offsets add up: the view starts somewhere in the buffer, and the accessor somewhere in
    // the view.
    const auto* p = m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    std::vector<T> out(a.count);
    std::memcpy(out.data(), p, a.count * sizeof(T));
    return out;
}

struct Geometry {
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
};

// The offset moves positions only, since a translation leaves directions such as normals
// unchanged. The primitive must be indexed, and at() throws if it lacks positions or normals.
Geometry primitiveGeometry(const tinygltf::Model& m, const tinygltf::Primitive& p,
                           glm::vec3 offset) {
    Geometry g;
    g.positions = read<glm::vec3>(m, p.attributes.at("POSITION"));
    for (auto& q : g.positions)
        q += offset;
    g.normals = read<glm::vec3>(m, p.attributes.at("NORMAL"));
    g.indices = read<std::uint32_t>(m, p.indices);
    return g;
}

// glTF lets a node leave its translation out, and the loader then keeps an empty vector, which
// counts as no movement.
glm::vec3 translation(const tinygltf::Node& n) {
    if (n.translation.size() != 3)
        return glm::vec3(0.0f);
    return {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
}

// Every primitive in the model frame, with the node it belongs to (nodes only translate).
struct Placed {
    // Not a unique key: a mesh with several primitives gives several entries with the same node
    // name.
    std::string node;
    Geometry g;
};

// Walks the tree depth first and passes the summed translation down: a child at z 0.002 under a
// parent at z 0.01 has its vertices moved by 0.012. Results are appended to out, so one vector can
// gather all roots of a scene.
void collect(const tinygltf::Model& m, int index, glm::vec3 at, std::vector<Placed>& out) {
    const auto& n = m.nodes[std::size_t(index)];
    // Only translations are added up below, so a rotation, scale or matrix would give wrong
    // positions in every test that uses them; it is reported here with the node's name.
    EXPECT_TRUE(n.rotation.empty() && n.scale.empty() && n.matrix.empty()) << n.name;
    glm::vec3 here = at + translation(n);
    // A node without a mesh has index -1. It adds no part, but its translation still counts for
    // its children.
    if (n.mesh >= 0)
        for (const auto& p : m.meshes[std::size_t(n.mesh)].primitives)
            out.push_back({n.name, primitiveGeometry(m, p, here)});
    for (int c : n.children)
        collect(m, c, here, out);
}

// Loads the device's file anew for each test and flattens its default scene into parts. A failed
// load is fatal in SetUp, so the test body does not run on an empty model.
class ModelFile : public ::testing::TestWithParam<Expected> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(loadModel(kModels + GetParam().id + ".glb", model, error)) << error;
        // The index is -1 when the file names no default scene; at() turns that into an exception
        // instead of a read out of range.
        for (int r : model.scenes.at(std::size_t(model.defaultScene)).nodes)
            collect(model, r, glm::vec3(0.0f), parts);
    }
    tinygltf::Model model;
    std::vector<Placed> parts;
};

TEST_P(ModelFile, has_every_node_the_docs_promise_once) {
    std::map<std::string, int> count;
    // Counts model.nodes rather than parts, because a group node without a mesh never appears in
    // parts and a node with several primitives appears more than once.
    for (const auto& n : model.nodes)
        ++count[n.name];
    // For a name that is not in the file, operator[] yields 0, so the comparison with 1 fails and
    // prints the name.
    for (const auto& name : GetParam().nodes)
        EXPECT_EQ(count[name], 1) << name;
    for (const auto& [name, c] : count)
        EXPECT_EQ(c, 1) << "node name used twice: " << name;
}

TEST_P(ModelFile, is_real_size_with_its_back_at_z_zero_and_nothing_behind_it) {
    // The limits start inverted and far beyond any model, so the first vertex replaces them all.
    glm::vec3 lo(1e9f), hi(-1e9f), housingLo(1e9f), housingHi(-1e9f);
    for (const auto& p : parts)
        for (auto q : p.g.positions) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
            if (p.node == GetParam().housing) {
                housingLo = glm::min(housingLo, q);
                housingHi = glm::max(housingHi, q);
            }
        }
    glm::vec3 housing = housingHi - housingLo;
    // Axes 0 and 1 are width and height. Depth is left to the check on the whole model, because
    // accessories reach further out than the housing.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(housing[k], GetParam().minHousing[k]) << "axis " << k;
        EXPECT_LE(housing[k], GetParam().maxHousing[k]) << "axis " << k;
    }
    EXPECT_GE(hi.z - lo.z, 0.01f);
    EXPECT_LE(hi.z - lo.z, GetParam().maxDepth);
    // The lowest z has to be zero within a micrometre both ways: nothing lies behind the wall
    // plane, and something touches it.
    EXPECT_NEAR(lo.z, 0.0f, 1e-6f);
}

TEST_P(ModelFile, housing_is_centred_closed_and_its_normals_point_away_from_its_centre) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    std::size_t found = 0;
    for (const auto& p : parts) {
        if (p.node != GetParam().housing)
            continue;
        ++found;
        for (auto q : p.g.positions) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    }
    // Without this, a model lacking the housing node would skip the loop below and leave the
    // closed check untested.
    ASSERT_GT(found, 0u);
    // The centre is that of all housing primitives together, in x and y only; in z the model
    // starts at the wall instead.
    EXPECT_NEAR((lo.x + hi.x) / 2.0f, 0.0f, 1e-5f);
    EXPECT_NEAR((lo.y + hi.y) / 2.0f, 0.0f, 1e-5f);
    for (const auto& p : parts) {
        if (p.node != GetParam().housing)
            continue;
        // Each primitive gets its own box, as each is a convex part by itself. The centre of the
        // whole housing could lie outside a part, and correct normals would then fail.
        glm::vec3 plo(1e9f), phi(-1e9f);
        for (auto q : p.g.positions) {
            plo = glm::min(plo, q);
            phi = glm::max(phi, q);
        }
        glm::vec3 centre = (plo + phi) / 2.0f;
        for (std::size_t i = 0; i < p.g.positions.size(); ++i)
            ASSERT_GT(glm::dot(p.g.normals[i], p.g.positions[i] - centre), 0.0f)
                << "vertex " << i << " of " << p.node;
        // Closed: with the positions welded, every edge is shared by two triangles that run
        // it in opposite directions.
        std::map<std::tuple<long, long, long>, std::uint32_t> weld;
        // Maps each vertex to the number of its position. Vertices are stored apart where their
        // normals differ, so raw indices would show open edges at every sharp corner. A box with
        // 24 vertices comes down to ids 0 to 7.
        std::vector<std::uint32_t> id;
        for (auto q : p.g.positions) {
            // Rounds to whole micrometres, so 0.0125 m becomes 12500 and tiny float differences do
            // not keep vertices apart.
            auto key = std::make_tuple(std::lround(q.x * 1e6), std::lround(q.y * 1e6),
                                       std::lround(q.z * 1e6));
            // A new position takes the number of positions known so far as its id. For a known one
            // emplace inserts nothing and returns the entry with the earlier id.
            id.push_back(weld.emplace(key, std::uint32_t(weld.size())).first->second);
        }
        // Keys are directed: triangle 0, 1, 2 adds (0,1), (1,2) and (2,0), the last through the
        // modulo. Its neighbour across the first edge must add (1,0).
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t t = 0; t + 2 < p.g.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k)
                ++edges[{id[p.g.indices[t + std::size_t(k)]],
                         id[p.g.indices[t + std::size_t((k + 1) % 3)]]}];
        for (const auto& [e, c] : edges) {
            ASSERT_EQ(c, 1) << "edge run twice the same way";
            ASSERT_EQ(edges.count({e.second, e.first}), 1u) << "open edge";
        }
    }
}

TEST_P(ModelFile, every_triangle_has_area_and_faces_the_way_its_normals_do) {
    for (const auto& p : parts) {
        const auto& g = p.g;
        // Starts at zero for each primitive, so that one part turned inside out cannot be hidden
        // by the volume of the others.
        double volume = 0.0;
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
            auto a = g.indices[t], b = g.indices[t + 1], c = g.indices[t + 2];
            // Double precision, because the areas and volumes compared here go down to 1e-12.
            glm::dvec3 pa(g.positions[a]), pb(g.positions[b]), pc(g.positions[c]);
            // Points to the side from which the corners run counter-clockwise. Its length is twice
            // the area of the triangle, hence the division by two; the limit is one square
            // micrometre.
            glm::dvec3 face = glm::cross(pb - pa, pc - pa);
            ASSERT_GT(glm::length(face) / 2.0, 1e-12) << "degenerate triangle in " << p.node;
            for (auto v : {a, b, c})
                ASSERT_GT(glm::dot(face, glm::dvec3(g.normals[v])), 0.0)
                    << "normal against the winding in " << p.node;
            // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
            // surface the pieces outside the body cancel, so a box of 0.2 by 0.1 by 0.02 m sums to
            // 0.0004 wherever it stands, and to -0.0004 with its faces reversed.
            volume += glm::dot(pa, glm::cross(pb, pc)) / 6.0;
        }
        // Closed parts enclose a positive volume when their faces point outwards; open
        // panels (screens) enclose none.
        EXPECT_GE(volume, -1e-12) << p.node;
    }
}

TEST_P(ModelFile, embeds_its_pictures_as_png_and_keeps_materials_physical) {
    for (const auto& im : model.images) {
        EXPECT_EQ(im.mimeType, "image/png") << im.name;
        // A picture inside the .glb refers to a buffer view and has no uri, so the model needs no
        // other file beside it.
        EXPECT_GE(im.bufferView, 0) << im.name;
        EXPECT_TRUE(im.uri.empty()) << im.name;
    }
    std::set<std::string> names;
    for (const auto& m : model.materials) {
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(m.name).second) << "two materials named " << m.name;
        const auto& pbr = m.pbrMetallicRoughness;
        // Exact comparison is fine here, as 0 and 1 have exact floating-point values. In between
        // would be a surface half metal, half not.
        EXPECT_TRUE(pbr.metallicFactor == 0.0 || pbr.metallicFactor == 1.0) << m.name;
        EXPECT_GE(pbr.roughnessFactor, 0.04) << m.name;
        EXPECT_LE(pbr.roughnessFactor, 0.9) << m.name;
        // Blended materials must be mostly see-through, and all others fully opaque, so an alpha
        // of 0.7 fails in either mode.
        if (m.alphaMode == "BLEND")
            EXPECT_LT(pbr.baseColorFactor[3], 0.5) << m.name;
        else
            EXPECT_EQ(pbr.baseColorFactor[3], 1.0) << m.name;
    }
}

// Runs each ModelFile test once per row. The id becomes the end of the test name, so ids must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, ModelFile, ::testing::ValuesIn(expected()),
                         [](const auto& param) { return param.param.id; });

TEST(ModelMaker, draws_every_device_of_the_catalogue_and_refuses_an_unknown_one) {
    std::vector<std::string> ids;
    for (const auto& e : expected())
        ids.push_back(e.id);
    // Compares order as well as content, so a device added to only one of the two lists fails
    // here.
    EXPECT_EQ(models::deviceIds(), ids);
    // One letter more than the real id "qex", so a lookup that matched only the beginning would be
    // caught.
    EXPECT_THROW(models::buildDevice("qexx"), std::invalid_argument);
}

// Screens: the content lays its pages as quads over the screen node, so its size and centre
// are a promise of the docs.
struct Screen {
    std::string id;
    std::string node;
    // In the model frame, with all parent translations added, and in metres like the size.
    glm::vec2 centre;
    glm::vec2 size;
};

TEST(ModelScreens, lie_where_the_docs_say_with_the_aspect_of_their_pictures) {
    // Only devices with a screen node have a row; brimphone and kelvara have none.
    const std::vector<Screen> screens = {
        {"qex", "Pantalla", {-0.025f, 0.0f}, {0.125f, 0.0775f}},
        {"ivra", "Pantalla", {0.0f, 0.007f}, {0.1536f, 0.09f}},
        {"brim", "Pantalla", {-0.026f, 0.01f}, {0.0952f, 0.054f}},
        {"paven7", "Pantalla", {-0.01f, 0.008f}, {0.1536f, 0.09f}},
        {"ozu", "Pantalla", {-0.021f, 0.0f}, {0.15f, 0.09f}},
        {"kesta", "Pantalla", {-0.022f, 0.006f}, {0.0952f, 0.054f}},
        {"kelvaradigital", "PantallaLED", {0.0f, 0.07f}, {0.072f, 0.02f}},
        {"kelvaraplus", "Pantalla", {0.0f, 0.068f}, {0.052f, 0.039f}},
        {"ixo", "Pantalla", {0.0f, 0.078f}, {0.056f, 0.042f}},
    };
    for (const auto& s : screens) {
        tinygltf::Model m;
        std::string error;
        ASSERT_TRUE(loadModel(kModels + s.id + ".glb", m, error)) << error;
        std::vector<Placed> parts;
        for (int r : m.scenes[0].nodes)
            collect(m, r, glm::vec3(0.0f), parts);
        glm::vec2 lo(1e9f), hi(-1e9f);
        int found = 0;
        for (const auto& p : parts)
            if (p.node == s.node) {
                ++found;
                for (auto q : p.g.positions) {
                    // The conversion to vec2 drops z: only the outline seen from the front is
                    // compared.
                    lo = glm::min(lo, glm::vec2(q));
                    hi = glm::max(hi, glm::vec2(q));
                    // The first normal must point along +z, out of the wall, within about 8
                    // degrees (cosine 0.99).
                    EXPECT_GT(glm::dot(p.g.normals[0], glm::vec3(0, 0, 1)), 0.99f);
                }
            }
        // Exactly one primitive, since lo and hi would otherwise span several surfaces. It also
        // catches a missing node before the inverted start limits are compared.
        ASSERT_EQ(found, 1) << s.id << " " << s.node;
        // For qex the screen runs from x -0.0875 to 0.0375, which gives the centre -0.025 and the
        // width 0.125.
        EXPECT_NEAR((lo.x + hi.x) / 2.0f, s.centre.x, 1e-5f) << s.id;
        EXPECT_NEAR((lo.y + hi.y) / 2.0f, s.centre.y, 1e-5f) << s.id;
        EXPECT_NEAR(hi.x - lo.x, s.size.x, 1e-5f) << s.id;
        EXPECT_NEAR(hi.y - lo.y, s.size.y, 1e-5f) << s.id;
    }
}

} // namespace
