/*
 * Draws the engine's scene with OpenGL ES: meshes, contact shadows, 3D labels, the pages of the AR
 * view and the interface on top. Each render call first walks the scene once in collect(), which
 * fills per-frame lists; the environment and the shadow pictures are made ready next, and then
 * drawCamera() runs for each camera in depth order. Meshes, pictures, text bitmaps and shader
 * variants are made on first use and kept in caches owned by the renderer. The GL program in use
 * is mirrored in m_program, so code that calls glUseProgram by itself must reset that pointer
 * before useProgram() is relied on again. The context must be current for every call, the
 * destructor included.
 */
#include "backends/desktop/GlRenderer.h"

#include "backends/desktop/MeshData.h"
#include "backends/desktop/PbrShaders.h"
#include "backends/desktop/RenderTarget.h"
#include "platform/content/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ARCameraBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"
#include "platform/text/TextLabel3D.h"
#include "platform/text/TextLayout.h"
#include "platform/text/UIText.h"
#include "platform/tracking/ImageTarget.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace rt {

namespace {

// Interface quads: a unit quad placed by uRect in pixels (y down), textured by uUv.
// uMode 0: plain tint; 1: RGBA picture; 2: coverage in the red channel (text).
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec4 uUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    vUv = mix(uUv.xy, uUv.zw, aCorner);
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The colour leaves here not multiplied by its alpha, so drawCanvas() blends with GL_SRC_ALPHA,
// unlike the mesh pass, which expects premultiplied colours.
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform int uMode;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = uColor;
    if (uMode == 1) {
        c *= texture(uTex, vUv);
    } else if (uMode == 2) {
        c.a *= texture(uTex, vUv).r;
    }
    outColor = c;
}
)";

// Returns 0 on failure, with the driver's log in `problem`, cut to 1023 characters. The failed
// shader is deleted here, so the caller gets either a usable name or nothing to free.
unsigned compile(unsigned kind, const char* source, std::string& problem) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        problem = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources, or returns 0 with the log of the step that failed. The
// fragment source is not tried after a failed vertex source, so the first log is not overwritten.
unsigned link(const char* vertex, const char* fragment, std::string& problem) {
    unsigned v = compile(GL_VERTEX_SHADER, vertex, problem);
    unsigned f = v ? compile(GL_FRAGMENT_SHADER, fragment, problem) : 0;
    if (!v || !f) {
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader that is deleted lives on until its program goes. Doing this before the
    // link check means that glDeleteProgram below releases the shaders of a failed link too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        problem = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Alignment as a pair: horizontal 0 left, 1 centre, 2 right; vertical 0 upper, 1 middle,
// 2 lower, packed as h + 3 * v.
int parseAlignment(std::string_view a) {
    // Works by searching for words, so several spellings give the same result: "LowerRight" gives
    // h = 2 and v = 2, packed as 8; "MiddleCenter" gives 1 + 3 * 1 = 4. Searching for "enter"
    // finds both "Center" and "center". Text with none of the words gives 0, upper left.
    auto has = [&](std::string_view w) {
        return a.find(w) != std::string_view::npos;
    };
    int h = has("Left") || has("left")     ? 0
            : has("Right") || has("right") ? 2
            : has("enter")                 ? 1
                                           : 0;
    int v = has("Upper") || has("upper") || has("Top")                         ? 0
            : has("Lower") || has("lower") || has("Bottom")                    ? 2
            : has("Middle") || has("middle") || a == "center" || a == "Center" ? 1
                                                                               : 0;
    return h + 3 * v;
}

// Only a UIText carries an alignment; other displays are set from the upper left.
int alignmentOf(const TextDisplay& t) {
    if (const auto* ui = dynamic_cast<const UIText*>(&t)) {
        return parseAlignment(ui->alignment);
    }
    return 0;
}

// The AR camera is the camera on the object of an enabled ARCameraBehaviour.
bool showsArView(const Camera& camera) {
    // The answer steers three places: drawsScene() then counts the camera as drawing even without
    // meshes, sceneRect() takes its whole viewport, and drawCamera() clears to the table colour
    // and draws the pages.
    const auto* ar = camera.object().getComponent<ARCameraBehaviour>();
    return camera.enabled() && ar != nullptr && ar->enabled();
}

} // namespace

GlRenderer::GlRenderer() {
    std::string problem;
    // The variants the catalogue's own content uses are made now, the others when first
    // drawn: compiling costs a software driver a few tens of milliseconds each.
    for (int v : {0, 1, kVariantLit, kVariantLit | 1}) {
        // useProgram() logs the driver's message for a variant itself, so `problem` only names the
        // group here.
        if (!useProgram(v)) {
            problem = "the mesh shaders";
            break;
        }
    }
    // Each program is tried only when the one before it was built, so `problem` keeps the log of
    // the first failure.
    if (m_programs[0].id) {
        m_uiProgram = link(kUiVertex, kUiFragment, problem);
    }
    if (m_uiProgram) {
        m_coverageProgram = link(shaders::kCoverageVertex, shaders::kCoverageFragment, problem);
    }
    if (m_coverageProgram) {
        m_blurProgram = link(shaders::kBlurVertex, shaders::kBlurFragment, problem);
    }
    if (m_blurProgram) {
        m_shadowProgram = link(shaders::kShadowVertex, shaders::kShadowFragment, problem);
    }
    if (m_shadowProgram) {
        m_smoothProgram = link(shaders::kSmoothVertex, shaders::kSmoothFragment, problem);
    }
    // The loop above stops at the first variant that fails and makes this one last, so an id here
    // means that all four were built. Returning leaves m_valid unset, and both render methods then
    // do nothing.
    if (!m_programs[kVariantLit | 1].id || !m_uiProgram || !m_coverageProgram || !m_blurProgram ||
        !m_shadowProgram || !m_smoothProgram) {
        Log::error("the renderer's shaders do not build on this GL ES driver (" + problem +
                   "); update Mesa or run with --headless");
        return;
    }
    auto uu = [&](const char* n) {
        return glGetUniformLocation(m_uiProgram, n);
    };
    // Filled by position: the order here must follow the order of the fields.
    m_uu = {uu("uRect"), uu("uUv"), uu("uScreen"), uu("uColor"), uu("uMode"), uu("uTex")};
    m_su = {glGetUniformLocation(m_coverageProgram, "uMvp"),
            glGetUniformLocation(m_coverageProgram, "uModel"),
            glGetUniformLocation(m_coverageProgram, "uFloor"),
            glGetUniformLocation(m_blurProgram, "uStep"),
            glGetUniformLocation(m_blurProgram, "uTex"),
            glGetUniformLocation(m_shadowProgram, "uMvp"),
            glGetUniformLocation(m_shadowProgram, "uRect"),
            glGetUniformLocation(m_shadowProgram, "uOpacity"),
            glGetUniformLocation(m_shadowProgram, "uTex")};
    m_smoothRect = glGetUniformLocation(m_smoothProgram, "uRect");
    m_smoothTexel = glGetUniformLocation(m_smoothProgram, "uTexel");
    // A sampler's unit is stored in the program, so setting it once is enough for every later
    // smoothing draw.
    glUseProgram(m_smoothProgram);
    glUniform1i(glGetUniformLocation(m_smoothProgram, "uTex"), 0);
    glUseProgram(0);

    // Two triangles over the unit square, (0,0) to (1,1), with only attribute 0. The interface,
    // the smoothing, the blur, the shadow planes and warmUp() all draw these same six vertices.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &m_quadVao);
    glBindVertexArray(m_quadVao);
    glGenBuffers(1, &m_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    // Room for a usual scene, so that the lists need not grow during the first frames; clear()
    // keeps it from then on. A larger scene still works.
    m_cameras.reserve(8);
    m_items.reserve(256);
    m_labels.reserve(32);
    m_elements.reserve(128);
    m_pages.reserve(16);
    m_blended.reserve(64);
    m_shadowItems.reserve(8);
    // From here on the render methods draw. warmUp() comes last because it needs the quad and the
    // programs made above.
    m_valid = true;
    warmUp();
}

// GL ignores the name 0 in these calls, so entries that were never filled, such as a failed mesh
// or a picture used in only one colour space, need no check.
GlRenderer::~GlRenderer() {
    for (auto& [name, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : m_textures) {
        glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &t.srgbId);
    }
    for (auto& [key, s] : m_shadowMaps) {
        glDeleteFramebuffers(2, s.framebuffer);
        glDeleteTextures(2, s.texture);
    }
    glDeleteProgram(m_coverageProgram);
    glDeleteProgram(m_blurProgram);
    glDeleteProgram(m_shadowProgram);
    glDeleteProgram(m_smoothProgram);
    for (auto& [key, t] : m_texts) {
        glDeleteTextures(1, &t.id);
    }
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteBuffers(1, &m_quadVbo);
    for (auto& p : m_programs) {
        if (p.id) {
            glDeleteProgram(p.id);
        }
    }
    glDeleteProgram(m_uiProgram);
}

// Turns a material into the number of its shader variant, one bit for each feature. A lit material
// with a main texture and a normal map gives 1 | 4 | kVariantLit. An unlit one ignores its other
// maps, so that it shares a program with plain pictures. Blending has no bit: it reaches the
// shader as a uniform in setMaterial().
int GlRenderer::variantOf(const Material* mat) {
    if (mat == nullptr) {
        return 0;
    }
    const Material::Surface& s = mat->surface();
    int v = mat->mainTexture() ? 1 : 0;
    if (mat->alphaMode() == Material::AlphaMode::Mask) {
        v |= kVariantMask;
    }
    if (mat->lit()) {
        v |= kVariantLit;
        v |= s.metallicRoughnessTexture ? 2 : 0;
        v |= s.normalTexture ? 4 : 0;
        v |= s.occlusionTexture ? 8 : 0;
        v |= s.emissiveTexture ? 16 : 0;
    }
    return v;
}

// Makes the variant on first use, makes it current and brings its per-camera uniforms up to date.
// Returns nullptr when it does not build; `failed` remembers that, so the compile is not repeated
// and the error is logged once. Callers skip the draw then.
GlRenderer::MeshProgram* GlRenderer::useProgram(int variant) {
    MeshProgram& p = m_programs[std::size_t(variant)];
    if (p.id == 0 && !p.failed) {
        static const char* const kDefines[] = {
            "BASE_TEX",     "METAL_ROUGH_TEX", "NORMAL_TEX", "OCCLUSION_TEX",
            "EMISSIVE_TEX", "ALPHA_MASK",      "LIT"};
        std::string source = "#version 300 es\n";
        // Bit i switches on kDefines[i], so this table and the bits set in variantOf() must keep
        // the same order. Variant 5 is 1 + 4 and defines BASE_TEX and NORMAL_TEX.
        for (int bit = 0; bit < 7; ++bit) {
            if (variant & (1 << bit)) {
                source += std::string("#define ") + kDefines[bit] + "\n";
            }
        }
        source += shaders::kMeshFragmentBody;
        std::string problem;
        p.id = link(shaders::kMeshVertex, source.c_str(), problem);
        if (p.id == 0) {
            p.failed = true;
            Log::error("a variant of the mesh shader (" + std::to_string(variant) +
                       ") does not build on this GL ES driver: " + problem);
            return nullptr;
        }
        auto u = [&](const char* n) {
            return glGetUniformLocation(p.id, n);
        };
        p.u = {u("uMvp"),       u("uModel"),       u("uNormal"),
               u("uColor"),     u("uLight"),       u("uLightColor"),
               u("uCamera"),    u("uExposure"),    u("uEnvIntensity"),
               u("uEnvMaxLod"), u("uSh"),          u("uMetallic"),
               u("uRoughness"), u("uNormalScale"), u("uOcclusionStrength"),
               u("uEmissive"),  u("uAlphaMode"),   u("uAlphaCutoff")};
        // glUniform1i writes to the current program, so the new one must be in use before its
        // samplers are set.
        glUseProgram(p.id);
        // The position in this list is the texture unit. setMaterial() binds its five maps to
        // units 0 to 4 in the same order, and drawCamera() puts the environment on unit 5.
        const char* units[] = {"uBase",      "uMetalRough",  "uNormalMap",
                               "uOcclusion", "uEmissiveMap", "uEnv"};
        for (int i = 0; i < 6; ++i) {
            glUniform1i(u(units[i]), i);
        }
        m_program = &p;
    }
    if (p.id == 0) {
        return nullptr;
    }
    if (m_program != &p) {
        glUseProgram(p.id);
        m_program = &p;
    }
    // Uniform values belong to one program, so each program needs these once per camera.
    // drawCamera() raises m_cameraStamp, and a program whose stamp differs uploads them at its
    // first use; later draws for the same camera skip this block.
    if (p.stamp != m_cameraStamp) {
        // This camera's light, view and environment.
        p.stamp = m_cameraStamp;
        glUniform3fv(p.u.light, 1, glm::value_ptr(glm::normalize(lightDirection)));
        glUniform3fv(p.u.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(p.u.camera, 1, glm::value_ptr(m_eye));
        glUniform1f(p.u.exposure, exposure);
        glUniform1f(p.u.envIntensity, environmentIntensity);
        glUniform1f(p.u.envMaxLod, m_environment.maxLevel());
        // The nine vectors lie one after the other in the array, so the address of the first
        // reaches all 27 floats.
        glUniform3fv(p.u.sh, 9, glm::value_ptr(m_environment.sh()[0]));
    }
    return &p;
}

void GlRenderer::warmUp() {
    // A software driver compiles code for each program with each drawing state on its first
    // draw: drawn once here into a small picture, the first frames of a model on the screen
    // (a sheet opening) do not pay for it.
    RenderTarget target(8, 8, 1);
    // Without a picture to draw into, the warm-up is left out and the renderer stays valid; the
    // first frames then pay the cost.
    if (!target.valid()) {
        return;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    unsigned tex[2] = {0, 0};
    glGenTextures(2, tex);
    // One plain and one sRGB texture, because setMaterial() uses an sRGB copy of the main texture
    // for lit materials and a plain one for unlit materials.
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, tex[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, i == 0 ? GL_RGBA8 : GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // With the highest level set to 0 the single level is a complete texture. Otherwise the
        // mipmapped filter above would ask for levels that do not exist.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    EnvironmentMaps flat;
    flat.loadUniform(glm::vec3(0.5f));
    target.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, flat.specularTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_quadVao);
    // The four variants made by the constructor, each opaque and blended with the depth writes
    // that drawCamera() uses for that pass: eight draws in all.
    for (int v : {0, 1, kVariantLit, kVariantLit | 1}) {
        MeshProgram* p = useProgram(v);
        if (p == nullptr) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, tex[(v & kVariantLit) ? 1 : 0]);
        for (bool blend : {false, true}) {
            if (blend) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glDepthMask(blend ? GL_FALSE : GL_TRUE);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(m_smoothProgram);
    glBindTexture(GL_TEXTURE_2D, tex[0]);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Waits until the driver has done the draws, so that their cost falls here and not in the
    // first frame.
    glFinish();
    glBindVertexArray(0);
    glUseProgram(0);
    // The program was unbound without useProgram(); a stale pointer would make it skip the next
    // glUseProgram.
    m_program = nullptr;
    glDeleteTextures(2, tex);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// [SECTION] Caches ----------------------------------------------------------------------

const GlRenderer::GpuMesh* GlRenderer::mesh(Engine& engine, const std::string& name) {
    // Looks the mesh up by name and loads it on the first request. An entry without a vertex array
    // marks a name that failed before, which gives nullptr again without another try or another
    // log line. The returned address is kept in m_items and m_labelQuad, so entries must stay
    // where they are.
    if (auto it = m_meshes.find(name); it != m_meshes.end()) {
        return it->second.vao ? &it->second : nullptr;
    }
    // A name that is neither a primitive nor a glTF path leaves this empty and ends as a failed
    // entry without a log line.
    std::optional<MeshData> data;
    if (MeshFilter::isPrimitive(name)) {
        data = MeshData::primitive(name);
    } else if (MeshFilter::isGltfPath(name)) {
        // The file is opened only through the content folder's confinement check: no
        // absolute names, no "..", no links that lead out of the folder.
        std::string problem;
        // With an error code, a content folder that does not exist becomes a logged problem and
        // not an exception.
        std::error_code error;
        const std::filesystem::path root = std::filesystem::canonical(engine.contentRoot(), error);
        std::optional<std::filesystem::path> file;
        if (error) {
            problem = "the content folder '" + engine.contentRoot().string() + "' cannot be opened";
        } else {
            file = confineToContent(root, MeshFilter::filePart(name), problem);
        }
        if (!file) {
            Log::error("the mesh " + name + " cannot be read: " + problem);
        } else {
            data = MeshData::loadGltf(*file, problem, MeshFilter::nodePart(name), root);
            if (!data) {
                Log::error("the mesh " + name + " cannot be loaded: " + problem +
                           "; export it again as glTF 2.0 with triangles");
            }
        }
    }
    GpuMesh& m = m_meshes[name]; // an empty entry keeps a failed mesh from being retried
    if (!data) {
        return nullptr;
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->vertices.size() * sizeof(MeshData::Vertex)),
                 data->vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The index buffer's binding is stored in the vertex array that is bound now, so the draw
    // methods bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data->indices.size() * sizeof(std::uint32_t)),
                 data->indices.data(), GL_STATIC_DRAW);
    // The attribute numbers 0 to 3 are position, normal, texture coordinate and tangent; the
    // tangent has four floats, the others three, three and two.
    auto stride = GLsizei(sizeof(MeshData::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, tangent)));
    glBindVertexArray(0);
    // Both lists get one entry per submesh, so that materialOf() can use the same index for
    // either. A material index that is negative or past the end becomes nullptr.
    for (const auto& s : data->subMeshes) {
        m.subMeshes.emplace_back(s.firstIndex, s.indexCount);
        m.materials.push_back(s.material >= 0 && std::size_t(s.material) < data->materials.size()
                                  ? data->materials[std::size_t(s.material)]
                                  : nullptr);
    }
    m.boundsMin = glm::make_vec3(data->boundsMin);
    m.boundsMax = glm::make_vec3(data->boundsMax);
    return &m;
}

unsigned GlRenderer::texture(const std::shared_ptr<Texture>& picture, bool srgb) {
    // The cache is keyed by the picture's address and holds the picture only weakly, so it does
    // not keep one alive. As a freed address can be used again, the stored owner is compared with
    // the caller's before the entry is trusted. The new texture is bound to whichever unit is
    // active, so a caller that needs a certain unit selects it first.
    auto it = m_textures.find(picture.get());
    if (it != m_textures.end() && it->second.source.lock() != picture) {
        // A new picture at the address of a freed one: its GL names are reused.
        it->second.source = picture;
        for (unsigned id : {it->second.id, it->second.srgbId}) {
            if (id) {
                glDeleteTextures(1, &id);
            }
        }
        // With both names at 0, the code below uploads the new picture under a new name.
        it->second.id = 0;
        it->second.srgbId = 0;
    }
    if (it == m_textures.end()) {
        it = m_textures.emplace(picture.get(), GpuTexture{picture, 0, 0}).first;
    }
    // The same pixels may be uploaded twice, once for each colour space, when both a lit and an
    // unlit material show the picture.
    unsigned& id = srgb ? it->second.srgbId : it->second.id;
    if (id) {
        return id;
    }
    glGenTextures(1, &id);
    const GLenum format = srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(picture->width()),
                 GLsizei(picture->height()), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->pixels().data());
    // The chain made when the picture was decoded: glGenerateMipmap would stall a
    // software driver (llvmpipe) for about 0.1 s the first times it runs.
    const auto& levels = picture->mipmaps();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GLint(format), GLsizei(levels[i].width),
                     GLsizei(levels[i].height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     levels[i].rgba.data());
    }
    // Limits sampling to the levels that were uploaded: with 8 smaller levels the highest is 8,
    // and with none it is 0, so the texture is complete in either case.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GlRenderer::dropDestroyedTexts() {
    // Frees the bitmaps of displays that no longer exist. collect() runs this first, before new
    // bitmaps are asked for.
    std::erase_if(m_texts, [](auto& entry) {
        if (!entry.second.display.expired()) {
            return false;
        }
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

GlRenderer::TextBitmap& GlRenderer::textBitmap(const TextDisplay& text, const text::Block& block,
                                               int width, int align) {
    // Returns the bitmap of a text and draws it on the CPU only when something it depends on has
    // changed. A new entry has an expired display and so takes the branch below. Callers must
    // check texWidth: 0 means that there is nothing to draw.
    TextBitmap& b = m_texts[&text];
    if (b.display.expired()) {
        // A new entry, or a new display at the address of one destroyed since the last
        // render: its bitmap is drawn anew.
        b.display = text.lifetime().token();
        b.text.clear();
        b.lines = 0;
        b.size = 0;
    }
    // These are the inputs of the bitmap. Colour and opacity are not among them, because they are
    // applied as a tint when the quad is drawn, and a fading text keeps its bitmap.
    if (b.id != 0 && b.size == block.pixelSize && b.width == width && b.align == align &&
        b.text == text.text() && b.lines == block.lines.size()) {
        return b;
    }
    b.text = text.text();
    b.size = block.pixelSize;
    b.width = width;
    b.align = align;
    b.lines = block.lines.size();
    auto font = Font::get(block.pixelSize);
    if (!font || block.lines.empty()) {
        // Tells the callers to skip this text; the texture from an earlier text, if there is one,
        // is kept for reuse.
        b.texWidth = 0;
        return b;
    }
    // The lines are the layout's own (rt::text::layoutText), never broken again here.
    // width 0: one block as wide as its widest line (3D labels).
    const auto& lines = block.lines;
    b.lineHeight = block.lineHeight;
    // At least one pixel each way, so that the buffer and the texture are not empty. With a given
    // width, the alignment is worked out inside that width.
    b.texWidth = std::max(1, width > 0 ? width : int(std::ceil(block.width)));
    b.texHeight = std::max(1, int(std::ceil(block.height)));
    m_scratch.assign(std::size_t(b.texWidth) * std::size_t(b.texHeight), 0);
    float baseline = font->ascent();
    for (const auto& l : lines) {
        // Start of the line for left, centred and right text. In a bitmap 100 wide a line of 61
        // starts at floor(39 * 0.5) = 19 when centred and at 39 when right-aligned.
        float pen = (align % 3) == 0   ? 0.0f
                    : (align % 3) == 1 ? std::floor((float(b.texWidth) - l.width) * 0.5f)
                                       : float(b.texWidth) - l.width;
        for (char32_t c : Font::decode(l.text)) {
            // The glyph's place is rounded to whole pixels, but `pen` keeps its fraction, so
            // rounding errors do not add up along the line.
            const auto& g = font->glyph(c);
            int gx = int(std::lround(pen)) + g.bearingX;
            int gy = int(std::lround(baseline)) - g.bearingY;
            for (int y = 0; y < g.height; ++y) {
                int ty = gy + y;
                // Glyphs may reach past the measured block; what lies outside is cut off, as
                // writing it would leave the buffer.
                if (ty < 0 || ty >= b.texHeight) {
                    continue;
                }
                for (int x = 0; x < g.width; ++x) {
                    int tx = gx + x;
                    if (tx < 0 || tx >= b.texWidth) {
                        continue;
                    }
                    auto& dst =
                        m_scratch[std::size_t(ty) * std::size_t(b.texWidth) + std::size_t(tx)];
                    // Where neighbouring glyphs overlap, the stronger coverage wins, so the empty
                    // margin of one does not erase the edge of the other.
                    dst = std::max(dst,
                                   g.alpha[std::size_t(y) * std::size_t(g.width) + std::size_t(x)]);
                }
            }
            pen += g.advance;
        }
        baseline += font->lineHeight();
    }
    if (b.id == 0) {
        glGenTextures(1, &b.id);
    }
    glBindTexture(GL_TEXTURE_2D, b.id);
    // Rows have one byte per pixel and no padding. With GL's default alignment of 4, a bitmap 5
    // pixels wide would be read as rows of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, b.texWidth, b.texHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 m_scratch.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return b;
}

// [SECTION] Per frame -------------------------------------------------------------------

void GlRenderer::collect(Engine& engine) {
    // Rebuilds the per-frame lists from the scene. They hold plain pointers to objects and
    // components, so they are good only until the scene changes and are filled anew in each render
    // call.
    dropDestroyedTexts();
    m_cameras.clear();
    m_items.clear();
    m_labels.clear();
    m_elements.clear();
    m_pages.clear();
    m_shadowItems.clear();
    // Captures fit std::function's small buffer, so the walk does not allocate.
    Engine* e = &engine;
    engine.forEachObject(
        [this, e](SceneObject& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                Component* c = o.componentAt(i);
                if (c->isDestroyed() || !c->enabled()) {
                    continue;
                }
                // A component lands in at most one list because the tests are chained, but an
                // object with several components can appear in several lists.
                if (auto* cam = dynamic_cast<Camera*>(c)) {
                    m_cameras.push_back(cam);
                } else if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
                    auto* filter = o.getComponent<MeshFilter>();
                    const GpuMesh* m = filter ? mesh(*e, filter->mesh()) : nullptr;
                    if (m) {
                        m_items.push_back({&o, r, m});
                    }
                } else if (dynamic_cast<TextLabel3D*>(c)) {
                    m_labels.push_back(&o);
                } else if (auto* shadow = dynamic_cast<ContactShadow*>(c)) {
                    m_shadowItems.push_back({&o, shadow});
                } else if (dynamic_cast<ImageTarget*>(c)) {
                    // Keeps the address of the cached picture, so entries of m_pagePictures must
                    // not move while the page list is in use.
                    m_pages.push_back({&o, &pagePicture(*e, o.name())});
                }
            }
            // Asked once per object and not per component, so an object enters the interface list
            // once, in the order of the walk.
            if (CanvasLayout::isElement(o)) {
                m_elements.push_back(&o);
            }
            return true;
        },
        true);
    // Both the labels and the pages are drawn on this quad; it is fetched only when the scene has
    // one of them.
    if ((!m_labels.empty() || !m_pages.empty()) && m_labelQuad == nullptr) {
        m_labelQuad = mesh(engine, m_quadName);
    }
    // Stable by depth without std::stable_sort's buffer: cameras are few.
    for (std::size_t i = 1; i < m_cameras.size(); ++i) {
        // The strict comparison leaves cameras of equal depth in scene order: depths 1, 0, 1
        // become 0, 1, 1 with the first 1 still ahead of the second.
        for (std::size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j) {
            std::swap(m_cameras[j], m_cameras[j - 1]);
        }
    }
}

void GlRenderer::renderScreen(Engine& engine, int width, int height) {
    m_stats = {};
    if (!m_valid) {
        return;
    }
    // collect() must come first, as the shadows and the cameras read its lists. The shadows are
    // drawn into pictures of their own and change the framebuffer and the viewport, so both are
    // set again after them.
    collect(engine);
    ensureEnvironment(engine);
    prepareShadows();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Asked once and kept. GL_SAMPLES describes the framebuffer bound at the time, so the window's
    // must be bound before this.
    if (m_windowSamples < 0) {
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        m_windowSamples = std::max(1, int(samples));
    }
    glViewport(0, 0, width, height);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without multisampling of its own, the part of the screen where cameras draw meshes is
    // drawn into a picture and smoothed into the window (4x multisampling costs llvmpipe
    // more than the frame can spare; the interface and the cameras that only clear need
    // neither).
    int x0 = width;
    // The rectangle starts inside out, with its low edges at the far side and its high ones at 0.
    // If no camera widens it, or the window has multisampling, it stays empty and `smoothed` is
    // false.
    int y0 = height;
    int x1 = 0;
    int y1 = 0;
    if (m_windowSamples < 2) {
        for (const Camera* cam : m_cameras) {
            const Camera::PixelRect vp = cam->pixelRect(width, height);
            if (vp.w > 0 && vp.h > 0 && drawsScene(*cam)) {
                // GL rows from the bottom.
                const glm::ivec4 r = sceneRect(*cam, vp, height);
                // Grows to cover the parts of all cameras that draw meshes, and is cut to the
                // screen after the loop.
                x0 = std::min(x0, r.x);
                y0 = std::min(y0, r.y);
                x1 = std::max(x1, r.z);
                y1 = std::max(y1, r.w);
            }
        }
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width);
        y1 = std::min(y1, height);
    }
    bool smoothed = x1 > x0 && y1 > y0;
    // As large as the screen, so that cameras draw at their own places and a stage that moves
    // or grows costs no new picture.
    if (smoothed && (!m_screenTarget || m_screenTarget->width() != width ||
                     m_screenTarget->height() != height)) {
        // The old picture is released before the new one is made, so that the two do not take
        // memory at the same time.
        m_screenTarget.reset();
        m_screenTarget = std::make_unique<RenderTarget>(width, height, 1);
    }
    // If the picture could not be made, every camera draws straight into the window, without
    // smoothing.
    smoothed = smoothed && m_screenTarget->valid();
    // Into the window: every camera, those of that part only clearing (the rest of their
    // viewport shows their clear).
    for (Camera* cam : m_cameras) {
        // A camera with meshes in it only clears here when the smoothed pass will draw it; the
        // others do all their work now.
        drawCamera(*cam, width, height, smoothed && drawsScene(*cam));
    }
    if (smoothed) {
        // Every camera again, in order, over that part and a margin the smoothing reads.
        constexpr int kMargin = 10;
        // A part starting at x = 100 is drawn from 90 on, and one starting at 4 from 0, as the
        // margin is cut at the screen's edge.
        const int mx0 = std::max(0, x0 - kMargin);
        const int my0 = std::max(0, y0 - kMargin);
        const int mx1 = std::min(width, x1 + kMargin);
        const int my1 = std::min(height, y1 + kMargin);
        m_screenTarget->bind();
        // While its width is above 0, drawCamera() confines both clears and drawing to this box.
        // It has to be emptied after the loop, because renderCamera() shares that method.
        m_clip = {mx0, my0, mx1 - mx0, my1 - my0};
        glScissor(mx0, my0, mx1 - mx0, my1 - my0);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        for (Camera* cam : m_cameras) {
            drawCamera(*cam, width, height);
        }
        m_clip = {0, 0, 0, 0};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Only the part without its margin is copied into the window. Blending is off, so it
        // replaces what the first pass left there.
        glViewport(x0, y0, x1 - x0, y1 - y0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(m_smoothProgram);
        m_program = nullptr;
        // The same part as fractions of the picture: with a width of 1280, x0 = 320 becomes 0.25.
        glUniform4f(m_smoothRect, float(x0) / float(width), float(y0) / float(height),
                    float(x1) / float(width), float(y1) / float(height));
        glUniform2f(m_smoothTexel, 1.0f / float(width), 1.0f / float(height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_screenTarget->colorTexture());
        glBindVertexArray(m_quadVao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glViewport(0, 0, width, height);
    }
    // The interface goes into the window last, after the smoothing, so its edges and its text are
    // not softened.
    m_layout = &CanvasLayout::of(engine);
    drawCanvas(*m_layout, width, height);
}

glm::ivec4 GlRenderer::sceneRect(const Camera& camera, const Camera::PixelRect& vp,
                                 int height) const {
    // The viewport in GL rows: x0, y0, x1, y1.
    const glm::ivec4 whole{vp.x, height - vp.y - vp.h, vp.x + vp.w, height - vp.y};
    // Pages, labels and shadows are not measured by the loop below, so with any of them the whole
    // viewport counts.
    if (showsArView(camera) || !m_labels.empty() || !m_shadowItems.empty()) {
        return whole;
    }
    // The screen bounds of the meshes' bounds, a pixel or two wider for their edges.
    const glm::mat4 viewProj =
        camera.projectionMatrix(float(vp.w) / float(vp.h)) * camera.viewMatrix();
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const auto& item : m_items) {
        if (!camera.seesLayer(item.object->layer())) {
            continue;
        }
        const glm::mat4 m = viewProj * item.object->transform().localToWorld();
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner{(c & 1) ? item.mesh->boundsMax.x : item.mesh->boundsMin.x,
                                   (c & 2) ? item.mesh->boundsMax.y : item.mesh->boundsMin.y,
                                   (c & 4) ? item.mesh->boundsMax.z : item.mesh->boundsMin.z};
            const glm::vec4 p = m * glm::vec4(corner, 1.0f);
            // Dividing by a w of zero or less would put the corner in the wrong place on the
            // screen, so the estimate is given up and the whole viewport used.
            if (p.w <= 1e-6f) {
                return whole; // reaches behind the camera
            }
            const glm::vec2 ndc = glm::vec2(p) / p.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    }
    // No mesh on a layer of this camera: `lo` and `hi` still have their starting values.
    if (lo.x > hi.x) {
        return {0, 0, 0, 0};
    }
    // From -1..1 to pixels, rounded outwards: in a viewport 200 wide, lo.x = -0.5 gives 0.25 * 200
    // - 2 = 48 from its left edge. Both y axes point up here, so rows need no flip. The result is
    // then cut to the viewport.
    const int rx0 = whole.x + int(std::floor((lo.x * 0.5f + 0.5f) * float(vp.w))) - 2;
    const int rx1 = whole.x + int(std::ceil((hi.x * 0.5f + 0.5f) * float(vp.w))) + 2;
    const int ry0 = whole.y + int(std::floor((lo.y * 0.5f + 0.5f) * float(vp.h))) - 2;
    const int ry1 = whole.y + int(std::ceil((hi.y * 0.5f + 0.5f) * float(vp.h))) + 2;
    return {std::max(rx0, whole.x), std::max(ry0, whole.y), std::min(rx1, whole.z),
            std::min(ry1, whole.w)};
}

// Goes by layers alone, not by what is really in view, so a camera looking away from its meshes
// still counts as drawing.
bool GlRenderer::drawsScene(const Camera& camera) const {
    if (showsArView(camera)) {
        return true;
    }
    for (const auto& item : m_items) {
        if (camera.seesLayer(item.object->layer())) {
            return true;
        }
    }
    for (const SceneObject* o : m_labels) {
        if (camera.seesLayer(o->layer())) {
            return true;
        }
    }
    return false;
}

// Draws a single camera into a picture, without the interface and without the smoothing pass. The
// picture is cleared to alpha 0 first, so what the camera leaves untouched stays transparent.
void GlRenderer::renderCamera(Engine& engine, const Camera& camera, RenderTarget& target) {
    m_stats = {};
    if (!m_valid || !target.valid()) {
        return;
    }
    collect(engine);
    ensureEnvironment(engine);
    prepareShadows();
    target.bind();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCamera(camera, target.width(), target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one camera into the framebuffer that is bound: it clears, then draws the opaque meshes,
// the shadows, the transparent meshes and the labels. With `clearOnly` it stops after the clear.
// On each way out the viewport is the whole target again.
void GlRenderer::drawCamera(const Camera& camera, int width, int height, bool clearOnly) {
    const Camera::PixelRect vp = camera.pixelRect(width, height);
    if (vp.w <= 0 || vp.h <= 0) {
        return; // a viewport with no area on this screen shows nothing
    }
    if (!clearOnly && (m_clip.z == 0 || drawsScene(camera))) {
        ++m_stats.cameras; // once, though a camera may clear in both passes
    }
    // The camera draws and clears only inside its viewport; GL counts rows from the bottom.
    // The viewport confines what is drawn; clears ignore it and need a scissor box, used
    // only around them and only for part of the screen (llvmpipe's first scissored clear
    // costs it a second or two of compiling, which a whole-screen camera need never pay).
    glViewport(vp.x, height - vp.y - vp.h, vp.w, vp.h);
    if (m_clip.z > 0) {
        // Only the clip's part of the viewport, clears and drawing alike.
        const int sx0 = std::max(vp.x, m_clip.x);
        const int sy0 = std::max(height - vp.y - vp.h, m_clip.y);
        const int sx1 = std::min(vp.x + vp.w, m_clip.x + m_clip.z);
        const int sy1 = std::min(height - vp.y, m_clip.y + m_clip.w);
        // The viewport lies outside the clip. The scissor test is still off here, so only the
        // viewport has to be put back.
        if (sx1 <= sx0 || sy1 <= sy0) {
            glViewport(0, 0, width, height);
            return;
        }
        glScissor(sx0, sy0, sx1 - sx0, sy1 - sy0);
        glEnable(GL_SCISSOR_TEST);
    } else if (vp.x != 0 || vp.y != 0 || vp.w != width || vp.h != height) {
        glScissor(vp.x, height - vp.y - vp.h, vp.w, vp.h);
        glEnable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    const bool arView = showsArView(camera);
    if (arView) {
        // Until a camera tracker brings the device camera's picture, the AR view looks
        // at a table whatever the camera's own clear settings say.
        glClearColor(kTableColour.r, kTableColour.g, kTableColour.b, kTableColour.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // A skybox is cleared to the background colour like a plain colour. With Depth or Nothing,
        // the picture of the cameras before this one stays visible behind it.
        switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::Color: {
            const auto& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
        }
    }
    // Without a clip the scissor box was needed for the clear alone. With one it stays on until
    // the end of the method, so that drawing is confined too.
    if (m_clip.z == 0) {
        glDisable(GL_SCISSOR_TEST);
    }
    if (clearOnly) {
        glViewport(0, 0, width, height);
        return;
    }
    // The aspect ratio comes from the whole viewport, not from the clipped part, so both passes
    // place things at the same pixels.
    glm::mat4 viewProj = camera.projectionMatrix(float(vp.w) / float(vp.h)) * camera.viewMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // quads are seen from either side
    m_eye = camera.object().transform().position();
    const glm::vec3 eye = m_eye;
    // Makes each program upload this camera's values at its next use. m_eye must be set before
    // that, as useProgram() reads it.
    ++m_cameraStamp;
    m_program = nullptr;
    // The environment stays on unit 5 for the whole camera. Unit 0 is selected again because the
    // page and label draws bind without choosing a unit.
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, m_environment.specularTexture());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    if (arView) {
        drawPages(viewProj);
    }
    for (const auto& item : m_items) {
        if (camera.seesLayer(item.object->layer())) {
            drawMesh(item, viewProj, false);
        }
    }
    // Premultiplied colours: glass keeps its reflections where it lets the light through.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows, transparent meshes and labels are still hidden by opaque surfaces in front of them,
    // but do not hide one another.
    glDepthMask(GL_FALSE);
    drawShadows(viewProj, camera);
    // Transparent surfaces (glass) after every opaque one and the shadows, without writing
    // depth, the farthest first (by their mesh's centre along the camera's view).
    m_blended.clear();
    const glm::vec3 forward = camera.object().transform().forward();
    for (const auto& item : m_items) {
        if (!camera.seesLayer(item.object->layer())) {
            continue;
        }
        const glm::mat4 model = item.object->transform().localToWorld();
        const glm::vec3 centre = glm::vec3(
            model * glm::vec4((item.mesh->boundsMin + item.mesh->boundsMax) * 0.5f, 1.0f));
        // Distance along the view direction, not straight from the eye: with the eye at the origin
        // and forward (0, 0, 1), a centre at (0, 3, 4) has depth 4, not 5.
        const float depth = glm::dot(centre - eye, forward);
        for (std::size_t i = 0; i < item.mesh->subMeshes.size(); ++i) {
            const Material* mat = materialOf(item, i);
            if (mat && mat->alphaMode() == Material::AlphaMode::Blend) {
                // Holds a pointer into m_items, so that list must not grow until these draws are
                // done.
                m_blended.push_back({&item, std::uint32_t(i), depth});
            }
        }
    }
    // Insertion sort: stable (scene order among equals) and without a buffer.
    for (std::size_t i = 1; i < m_blended.size(); ++i) {
        for (std::size_t j = i; j > 0 && m_blended[j].depth > m_blended[j - 1].depth; --j) {
            std::swap(m_blended[j], m_blended[j - 1]);
        }
    }
    m_program = nullptr; // the shadows used theirs
    for (const auto& b : m_blended) {
        drawMesh(*b.item, viewProj, true, b.subMesh);
    }
    drawLabels3D(viewProj, camera.cullingMask);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // What is drawn next (another camera, the interface) starts from the whole screen.
    glViewport(0, 0, width, height);
}

// A renderer with fewer materials than the mesh has submeshes repeats its last: with two, submesh
// 5 uses number 1. The result may be nullptr, which setMaterial() draws in the colour for a
// missing material.
const Material* GlRenderer::materialOf(const DrawItem& item, std::size_t i) const {
    const auto& materials = item.renderer->sharedMaterials();
    if (!materials.empty()) {
        return materials[std::min(i, materials.size() - 1)].get();
    }
    // Without materials of its own, a glTF mesh is drawn with the file's materials.
    return i < item.mesh->materials.size() ? item.mesh->materials[i].get() : nullptr;
}

// Sets the colour, maps and factors of one material. The program must be current and be the
// variant that variantOf() gives for the same material, as the variant decides which maps the
// shader reads.
void GlRenderer::setMaterial(const MeshProgram& p, const Material* mat) {
    static const glm::vec4 kMissing{1.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 color = mat ? mat->color() : kMissing;
    glUniform4fv(p.u.color, 1, glm::value_ptr(color));
    if (mat) {
        const Material::Surface& s = mat->surface();
        const std::shared_ptr<Texture>* textures[5] = {
            &mat->mainTexture(), &s.metallicRoughnessTexture, &s.normalTexture, &s.occlusionTexture,
            &s.emissiveTexture};
        // Colours are sRGB when lit; data is linear; an unlit picture is shown as stored.
        const bool srgb[5] = {mat->lit(), false, false, false, true};
        // The unit is selected before texture() runs, because that call binds to the active unit
        // when it uploads. Maps that are absent leave an old binding in place, which does no harm,
        // as the variant does not sample them.
        for (int i = 0; i < 5; ++i) {
            if (*textures[i] && (i == 0 || mat->lit())) {
                glActiveTexture(GLenum(GL_TEXTURE0 + i));
                glBindTexture(GL_TEXTURE_2D, texture(*textures[i], srgb[i]));
            }
        }
        glActiveTexture(GL_TEXTURE0);
        glUniform1f(p.u.metallic, s.metallic);
        glUniform1f(p.u.roughness, s.roughness);
        glUniform1f(p.u.normalScale, s.normalScale);
        glUniform1f(p.u.occlusionStrength, s.occlusionStrength);
        glUniform3fv(p.u.emissive, 1, glm::value_ptr(s.emissive));
        glUniform1f(p.u.alphaCutoff, s.alphaCutoff);
        glUniform1i(p.u.alphaMode, int(mat->alphaMode()));
    } else {
        glUniform1i(p.u.alphaMode, 0);
    }
}

// Draws the submeshes that belong to the pass asked for, opaque or transparent. The opaque pass
// takes all of them in one call; the transparent pass calls once for each sorted submesh and names
// it in `onlySubMesh`, where ~0u stands for all.
void GlRenderer::drawMesh(const DrawItem& item, const glm::mat4& viewProj, bool transparent,
                          std::uint32_t onlySubMesh) {
    const glm::mat4 model = item.object->transform().localToWorld();
    const glm::mat4 mvp = viewProj * model;
    // Under uneven scaling, normals need the inverse transpose to stay at right angles to the
    // surface: a scale of (2, 1, 1) multiplies a normal's x by 0.5.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    bool uniformsSet = false;
    const MeshProgram* last = nullptr;
    for (std::size_t i = 0; i < item.mesh->subMeshes.size(); ++i) {
        if (onlySubMesh != ~0u && i != onlySubMesh) {
            continue;
        }
        const Material* mat = materialOf(item, i);
        const bool blended = mat && mat->alphaMode() == Material::AlphaMode::Blend;
        // Puts each submesh in exactly one of the two passes; one without a material counts as
        // opaque.
        if (blended != transparent) {
            continue;
        }
        if (blended && mat->color().a <= 0.0f && mat->surface().emissive == glm::vec3(0.0f) &&
            !mat->lit()) {
            continue; // fully clear and unlit: a hit area, nothing to see
        }
        MeshProgram* program = useProgram(variantOf(mat));
        if (program == nullptr) {
            continue;
        }
        // Matrices belong to the program, so they are sent again only when a submesh needs another
        // variant than the one before. The vertex array is the same for all and is bound once.
        if (!uniformsSet || program != last) {
            glUniformMatrix4fv(program->u.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(program->u.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(program->u.normal, 1, GL_FALSE, glm::value_ptr(normal));
            if (!uniformsSet) {
                glBindVertexArray(item.mesh->vao);
            }
            uniformsSet = true;
            last = program;
        }
        setMaterial(*program, mat);
        const auto& [first, count] = item.mesh->subMeshes[i];
        // GL takes the start as a byte offset into the index buffer: first index 300 is byte 1200.
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(first) * sizeof(std::uint32_t)));
        ++m_stats.drawCalls;
    }
}

void GlRenderer::drawLabels3D(const glm::mat4& viewProj, int cullingMask) {
    const GpuMesh* quad = m_labelQuad;
    if (m_labels.empty() || quad == nullptr) {
        return;
    }
    for (SceneObject* o : m_labels) {
        // The same kind of layer test as for meshes, from the mask itself: a mask of 32 shows
        // layer 5, since 32 >> 5 is 1, and hides layer 6.
        if (((unsigned(cullingMask) >> unsigned(o->layer() & 31)) & 1u) == 0) {
            continue;
        }
        const auto* label = o->getComponent<TextLabel3D>();
        if (label == nullptr || label->text().empty()) {
            continue;
        }
        // Labels are drawn at 64 px and scaled so that one line is one local unit high.
        const text::Block& block =
            text::cachedLayout(static_cast<const TextDisplay*>(label), label->text(),
                               text::Style::ofSize(64.0f), 1.0f, 0, 0);
        // Width 0 makes the bitmap as wide as the widest line, and alignment 1 centres the shorter
        // lines in it.
        TextBitmap& b = textBitmap(*label, block, 0, 1);
        if (b.texWidth == 0) {
            continue;
        }
        // Two lines in a bitmap of 320 by 160 pixels with a line height of 80 give a quad of 4 by
        // 2 local units. The scale stands on the right, so it acts before the object's own
        // transform.
        glm::mat4 model =
            o->transform().localToWorld() *
            glm::scale(glm::mat4(1.0f), glm::vec3(float(b.texWidth) / b.lineHeight,
                                                  float(b.texHeight) / b.lineHeight, 1.0f));
        glm::mat4 mvp = viewProj * model;
        MeshProgram* p = useProgram(1); // unlit, textured
        if (p == nullptr) {
            return;
        }
        glUniformMatrix4fv(p->u.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniform4f(p->u.color, 1, 1, 1, 1);
        glUniform1i(p->u.alphaMode, 1);
        // textBitmap() may have returned a cached bitmap without binding it, and the swizzles
        // below change whichever texture is bound.
        glBindTexture(GL_TEXTURE_2D, b.id);
        // The coverage is in red: swizzle it into every channel for the mesh shader.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        glBindVertexArray(quad->vao);
        glDrawElements(GL_TRIANGLES, GLsizei(quad->subMeshes[0].second), GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
    }
}

// [SECTION] Contact shadows ------------------------------------------------------------

void GlRenderer::ensureEnvironment(Engine& engine) {
    if (m_environmentLoaded) {
        return;
    }
    // Set before the attempt, so that a missing file is tried and reported once and not in every
    // frame.
    m_environmentLoaded = true;
    std::string problem;
    if (!m_environment.load(engine.contentRoot() / kEnvironmentFile, problem)) {
        Log::warning(std::string("the environment content/") + kEnvironmentFile +
                     " cannot be read (" + problem +
                     "); lit materials are lit by a plain grey room. Make it with "
                     "tools/environment/make_studio.py");
        // The maps must hold something, as drawCamera() binds them and useProgram() reads their
        // harmonics for every camera.
        m_environment.loadUniform(glm::vec3(0.6f));
    }
}

namespace {

constexpr int kShadowSize = 128;

// The root itself counts as part of its subtree, so a mesh on the object that has the shadow casts
// into it too.
bool inSubtree(const SceneObject* o, const SceneObject* root) {
    for (; o != nullptr; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

} // namespace

void GlRenderer::prepareShadows() {
    // `seen` tells whether the shadow is still in the scene, `ready` whether its picture may be
    // shown in this frame, and `drawn` whether the picture has ever been made.
    for (auto& [key, map] : m_shadowMaps) {
        map.ready = false;
        map.seen = false;
    }
    for (const ShadowItem& s : m_shadowItems) {
        // The subtree's bounds in the world, from its meshes' bounds.
        glm::vec3 lo(std::numeric_limits<float>::max());
        // The bounds start inside out, so that the first corner sets both. All eight corners are
        // transformed because a turned box reaches other extremes than its two named corners.
        glm::vec3 hi(-std::numeric_limits<float>::max());
        for (const auto& item : m_items) {
            if (!inSubtree(item.object, s.object)) {
                continue;
            }
            const glm::mat4 m = item.object->transform().localToWorld();
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner{(c & 1) ? item.mesh->boundsMax.x : item.mesh->boundsMin.x,
                                       (c & 2) ? item.mesh->boundsMax.y : item.mesh->boundsMin.y,
                                       (c & 4) ? item.mesh->boundsMax.z : item.mesh->boundsMin.z};
                const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        }
        ShadowMap& map = m_shadowMaps[s.shadow];
        map.seen = true;
        // Drawn again only when the subtree or the settings changed since the last frame.
        std::uint64_t signature = 1469598103934665603ull;
        // Folds bytes into a running hash, each one mixed in before the multiplication, so their
        // order matters. A mesh enters by its address and its world matrix, not by its vertices.
        auto mix = [&signature](const void* data, std::size_t size) {
            const auto* b = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) {
                signature = (signature ^ b[i]) * 1099511628211ull;
            }
        };
        for (const auto& item : m_items) {
            if (inSubtree(item.object, s.object)) {
                const glm::mat4 m = item.object->transform().localToWorld();
                mix(&m, sizeof m);
                mix(&item.mesh, sizeof item.mesh);
            }
        }
        const float settings[4] = {s.shadow->opacity, s.shadow->blur, s.shadow->padding,
                                   s.shadow->fade};
        mix(settings, sizeof settings);
        if (map.drawn && map.signature == signature) {
            map.ready = true;
            continue;
        }
        map.signature = signature;
        const float side = std::max(hi.x - lo.x, hi.z - lo.z);
        // With no mesh in the subtree, `lo` is still the largest float and `hi` the smallest, so
        // the side is negative. The negated test catches a NaN as well.
        if (!(side > 0.0f)) {
            continue; // nothing drawn below it
        }
        // Made once per shadow and drawn over later. There are two pictures because the blur
        // cannot read the one it writes to.
        if (map.framebuffer[0] == 0) {
            glGenFramebuffers(2, map.framebuffer);
            glGenTextures(2, map.texture);
            for (int i = 0; i < 2; ++i) {
                glBindTexture(GL_TEXTURE_2D, map.texture[i]);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kShadowSize, kShadowSize, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer[i]);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                       map.texture[i], 0);
            }
        }
        // A completely flat subtree has no height, and the projection below divides by it.
        const float height = std::max(hi.y - lo.y, 1e-6f);
        // Padding is a share of the side: a side of 0.2 with padding 0.25 gives 0.2 * 0.75 = 0.15,
        // so the square is 0.3 wide.
        map.halfSide = side * (0.5f + std::max(0.0f, s.shadow->padding));
        map.centre = {(lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f};
        map.y = lo.y + side * 0.002f; // just above the floor it lies on
        // Seen from below: world x to the texture's u, world z to its v, height to depth.
        glm::mat4 view(0.0f);
        // The first index is the column. Height runs from -1 at the lowest point to 1 at the
        // highest: with lo.y = 1 and a height of 2, y = 1 gives 1 - 1 - 1 = -1 and y = 3 gives 3 -
        // 1 - 1 = 1.
        view[0][0] = 1.0f / map.halfSide;
        view[2][1] = 1.0f / map.halfSide;
        view[1][2] = 2.0f / height;
        view[3] = {-map.centre.x / map.halfSide, -map.centre.y / map.halfSide,
                   -2.0f * lo.y / height - 1.0f, 1.0f};

        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer[0]);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendEquation(GL_MAX); // the part nearest the floor counts
        glUseProgram(m_coverageProgram);
        // The fade is a share of the subtree's height: a height of 2 with a fade of 0.25 passes
        // 0.5.
        glUniform2f(m_su.coverageFloor, lo.y, std::max(height * s.shadow->fade, 1e-6f));
        for (const auto& item : m_items) {
            if (!inSubtree(item.object, s.object) || item.mesh->subMeshes.empty()) {
                continue;
            }
            const glm::mat4 model = item.object->transform().localToWorld();
            const glm::mat4 mvp = view * model;
            glUniformMatrix4fv(m_su.coverageMvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(m_su.coverageModel, 1, GL_FALSE, glm::value_ptr(model));
            glBindVertexArray(item.mesh->vao);
            // One draw covers the whole mesh, whatever its materials: the end of the last submesh
            // is taken as the index count, so 300 + 60 draws 360. This needs the submeshes to lie
            // in order from index 0.
            const auto& last = item.mesh->subMeshes.back();
            glDrawElements(GL_TRIANGLES, GLsizei(last.first + last.second), GL_UNSIGNED_INT,
                           nullptr);
            ++m_stats.drawCalls;
        }
        // No other drawing here sets the blend equation, so a GL_MAX left behind would spoil every
        // later blended draw.
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_BLEND);
        // Blurred across, then along: a Gaussian whose sigma is half the asked fade, in
        // texture coordinates of the square.
        const float sigma = std::max(0.0f, s.shadow->blur) * side / (2.0f * map.halfSide) / 2.0f;
        glUseProgram(m_blurProgram);
        glUniform1i(m_su.blurTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(m_quadVao);
        // Pass 0 reads picture 0 and writes picture 1, and pass 1 goes back. The result ends in
        // picture 0, the one that drawShadows() binds.
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer[1 - pass]);
            glBindTexture(GL_TEXTURE_2D, map.texture[pass]);
            glUniform2f(m_su.blurStep, pass == 0 ? sigma : 0.0f, pass == 0 ? 0.0f : sigma);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            ++m_stats.drawCalls;
        }
        glDepthMask(GL_TRUE);
        map.ready = true;
        map.drawn = true;
    }
    // Pictures of shadows that were not in this frame's list are freed. erase() returns the next
    // entry, so the loop steps forward only when it keeps one.
    for (auto it = m_shadowMaps.begin(); it != m_shadowMaps.end();) {
        if (!it->second.seen) {
            glDeleteFramebuffers(2, it->second.framebuffer);
            glDeleteTextures(2, it->second.texture);
            it = m_shadowMaps.erase(it);
        } else {
            ++it;
        }
    }
    glBindVertexArray(0);
}

// Lays each ready shadow picture on its square. It expects the blending and the depth state of
// drawCamera(), which also resets m_program afterwards, since the program is changed here
// directly.
void GlRenderer::drawShadows(const glm::mat4& viewProj, const Camera& camera) {
    bool any = false;
    for (const ShadowItem& s : m_shadowItems) {
        auto it = m_shadowMaps.find(s.shadow);
        if (it == m_shadowMaps.end() || !it->second.ready || !camera.seesLayer(s.object->layer())) {
            continue;
        }
        const ShadowMap& map = it->second;
        if (!any) {
            glUseProgram(m_shadowProgram);
            // The squares are given in world coordinates, so the camera's matrix is enough and one
            // upload serves them all.
            glUniformMatrix4fv(m_su.planeMvp, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform1i(m_su.planeTex, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(m_quadVao);
            any = true;
        }
        glUniform4f(m_su.planeRect, map.centre.x, map.centre.y, map.halfSide, map.y);
        glUniform1f(m_su.planeOpacity, std::clamp(s.shadow->opacity, 0.0f, 1.0f));
        glBindTexture(GL_TEXTURE_2D, map.texture[0]);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++m_stats.drawCalls;
    }
    if (any) {
        glBindVertexArray(0);
    }
}

// [SECTION] The AR view -----------------------------------------------------------------

const std::shared_ptr<Texture>& GlRenderer::pagePicture(Engine& engine, const std::string& target) {
    // Reads the page's picture on first request. A failure is stored as an empty pointer, so the
    // warning comes once per target and drawPages() shows a plain page from then on.
    if (auto it = m_pagePictures.find(target); it != m_pagePictures.end()) {
        return it->second;
    }
    const std::string relative = kPagesFolder + target + ".png";
    const std::filesystem::path file = engine.contentRoot() / relative;
    std::shared_ptr<Texture> picture;
    // This text stands when the file cannot be opened; the decoder is handed the same string for
    // its own message.
    std::string problem = "there is no such file";
    if (std::ifstream in{file, std::ios::binary}) {
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        picture = Texture::decodePng(target, relative, bytes, problem);
    }
    if (!picture) {
        Log::warning("the image target " + target + " has no page picture (content/" + relative +
                     ": " + problem +
                     "); the AR view shows a plain page. Draw the pages with "
                     "tools/catalogue-pages/draw_pages.sh");
    }
    return m_pagePictures.emplace(target, std::move(picture)).first->second;
}

void GlRenderer::drawPages(const glm::mat4& viewProj) {
    const GpuMesh* quad = m_labelQuad;
    if (quad == nullptr) {
        return;
    }
    // The page lies in the target's XY plane, facing its -Z, one local unit wide, its top
    // towards +Y: the quad stretched to the picture's length. A target lying on a table is
    // turned so that its -Z points up; a model placed at the target with no rotation of its
    // own then lies on the page face up, its back on the paper.
    glBindVertexArray(quad->vao);
    for (const PageItem& page : m_pages) {
        // A picture of 800 by 1200 gives a length of 1.5. Without one the page has the proportions
        // of an A4 sheet, 1 to the square root of 2.
        const Texture* picture = page.picture->get();
        const float length = picture && picture->width() > 0
                                 ? float(picture->height()) / float(picture->width())
                                 : std::sqrt(2.0f);
        glm::mat4 model = page.target->transform().localToWorld() *
                          glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, length, 1.0f));
        glm::mat4 mvp = viewProj * model;
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        // Variant 1 reads the main texture, variant 0 is the plain colour. Pages are drawn before
        // the meshes with depth writes on, so models can stand in front of them.
        MeshProgram* p = useProgram(picture ? 1 : 0); // unlit
        if (p == nullptr) {
            return;
        }
        glUniformMatrix4fv(p->u.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(p->u.normal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform1i(p->u.alphaMode, 0);
        if (picture) {
            glUniform4f(p->u.color, 1, 1, 1, 1);
            glBindTexture(GL_TEXTURE_2D, texture(*page.picture));
        } else {
            glUniform4fv(p->u.color, 1, glm::value_ptr(kPaperColour));
        }
        glDrawElements(GL_TRIANGLES, GLsizei(quad->subMeshes[0].second), GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
    }
}

// Needs the state set up by drawCanvas(): the interface program, the quad's vertex array and unit
// 0. Without a texture the old binding stays, which is harmless in mode 0, as that mode does not
// sample.
void GlRenderer::drawQuad(float x, float y, float w, float h, const glm::vec4& color, unsigned tex,
                          int mode, const glm::vec4& uv) {
    glUniform4f(m_uu.rect, x, y, w, h);
    glUniform4fv(m_uu.uv, 1, glm::value_ptr(uv));
    glUniform4fv(m_uu.color, 1, glm::value_ptr(color));
    glUniform1i(m_uu.mode, mode);
    if (tex) {
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++m_stats.drawCalls;
}

void GlRenderer::drawCanvas(CanvasLayout& layout, int width, int height) {
    if (m_elements.empty()) {
        return;
    }
    // With the depth test off, order alone decides what covers what: later elements lie over
    // earlier ones and over the whole scene.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent over alpha
    // 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_uiProgram);
    m_program = nullptr;
    glUniform2f(m_uu.screen, float(width), float(height));
    glUniform1i(m_uu.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_quadVao);
    const glm::vec4 fullUv{0, 0, 1, 1};
    bool scissor = false;
    for (SceneObject* o : m_elements) {
        auto r = layout.rectOf(*o, float(width), float(height));
        CanvasLayout::Rect clip;
        if (layout.clipOf(*o, float(width), float(height), clip)) {
            if (clip.w <= 0.0f || clip.h <= 0.0f) {
                continue;
            }
            // Scissor boxes count rows from the bottom of the framebuffer.
            const int x0 = int(std::lround(clip.x));
            const int y0 = int(std::lround(clip.y));
            const int x1 = int(std::lround(clip.x + clip.w));
            const int y1 = int(std::lround(clip.y + clip.h));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
            scissor = true;
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        // A text is a graphic too, but it draws its glyphs, not a rectangle.
        if (const auto* g = o->getComponent<Graphic>();
            g && g->enabled() && !dynamic_cast<const TextDisplay*>(g)) {
            glm::vec4 c = g->color();
            c.a = g->effectiveOpacity();
            if (c.a > 0.0f) {
                std::shared_ptr<Texture> pic;
                glm::vec4 uv = fullUv;
                if (const auto* img = dynamic_cast<const Image*>(g)) {
                    pic = img->sprite();
                    // Fits the picture inside the rectangle and centres it: a square picture in
                    // 200 by 100 becomes 100 by 100, moved 50 to the right.
                    if (pic && img->preserveAspect() && pic->height() > 0) {
                        float aspect = float(pic->width()) / float(pic->height());
                        float w = std::min(r.w, r.h * aspect);
                        float h = w / aspect;
                        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
                    }
                } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                    pic = raw->texture();
                    // A rectangle of x 0, y 0.25, width 1 and height 0.5 becomes v from 1 - 0.75 =
                    // 0.25 to 1 - 0.25 = 0.75.
                    const auto& u = raw->uvRect();
                    // uvRect counts y from the bottom of the picture; rows are stored from the top.
                    uv = {u.x, 1.0f - (u.y + u.w), u.x + u.z, 1.0f - u.y};
                }
                drawQuad(r.x, r.y, r.w, r.h, c, pic ? texture(pic) : 0, pic ? 1 : 0, uv);
            }
        }
        if (const auto* t = CanvasLayout::interfaceText(*o);
            t && t->enabled() && !t->text().empty()) {
            // Dark grey for displays that have no colour of their own; these take their opacity
            // from the canvas groups around them.
            glm::vec4 c{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
            if (const auto* ui = dynamic_cast<const UIText*>(t)) {
                c = ui->color();
                c.a = ui->effectiveOpacity();
            } else {
                c.a *= CanvasGroup::groupAlpha(*o);
            }
            int align = alignmentOf(*t);
            const text::Block& block = CanvasLayout::textBlock(*t, r.w, r.h);
            // The bitmap is as wide as the rectangle, so horizontal alignment is already in its
            // pixels. Only the vertical part is left for the placing below.
            TextBitmap& b = textBitmap(*t, block, int(std::ceil(r.w)), align);
            if (b.texWidth > 0 && c.a > 0.0f) {
                float h = float(b.texHeight);
                // Unpacks h + 3 * v. In a rectangle 100 high, a middle-aligned bitmap of 41 rows
                // starts at floor(59 * 0.5) = 29; whole steps keep the glyphs sharp.
                int v = align / 3;
                float y = v == 0   ? r.y
                          : v == 1 ? r.y + std::floor((r.h - h) * 0.5f)
                                   : r.y + r.h - h;
                drawQuad(r.x, y, float(b.texWidth), h, c, b.id, 2, fullUv);
            }
        }
    }
    // The last element may have left its clip on, and the next frame's full clear would be cut to
    // it.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace rt
