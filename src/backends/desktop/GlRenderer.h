#pragma once
/// The OpenGL ES 3.0 renderer: draws the cameras of an engine's loaded scenes and then the
/// interface canvas over them, into the screen or a render target. Lit materials are shaded
/// physically (metallic-roughness, lit by a prefiltered studio environment and one key
/// light, tone mapped to sRGB); models with a ContactShadow stand on a soft shadow. The AR
/// camera shows the printed page of every image target lying on a virtual table
/// (SimulatedTracker).
///
/// [SECTION] Caches: meshes by name, textures by picture, texts by display
/// [SECTION] Per frame: the draw lists, refilled without allocating once a scene is steady
/// [SECTION] Contact shadows
/// [SECTION] The AR view: the table and the printed pages

#include "backends/desktop/Environment.h"
#include "platform/render/Camera.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/CanvasLayout.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class Camera;
class ContactShadow;
class Engine;
class Material;
class MeshFilter;
class MeshRenderer;
class RenderTarget;
class SceneObject;
class TextDisplay;
class Texture;

/// Needs a current GL ES 3.0 context for its whole life (GlContext).
class GlRenderer {
public:
    /// What the last render drew.
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// False when the shaders did not build (logged once); nothing is drawn then.
    bool valid() const { return m_valid; }

    /// Draws every enabled camera in draw order, then the canvas, into the default
    /// framebuffer of the given size.
    void renderScreen(Engine& engine, int width, int height);
    /// Draws one camera (the scene only, no canvas) into the target.
    void renderCamera(Engine& engine, const Camera& camera, RenderTarget& target);

    /// Rectangles of the interface elements of the last render: the engine's layout,
    /// which the pointer's hit test shares.
    CanvasLayout& layout() { return *m_layout; }
    /// The interface elements of the last render, in drawing order (topmost last).
    const std::vector<SceneObject*>& canvasElements() const { return m_elements; }
    const Stats& stats() const { return m_stats; }
    /// How many text displays have a bitmap in the renderer's cache.
    std::size_t cachedTextCount() const { return m_texts.size(); }

    /// What the AR camera clears to: the virtual table the printed pages lie on.
    static constexpr glm::vec4 kTableColour{0.55f, 0.41f, 0.28f, 1.0f};
    /// A page without a picture: plain paper, √2 times as long as it is wide (A4).
    static constexpr glm::vec4 kPaperColour{0.96f, 0.96f, 0.93f, 1.0f};
    /// Where a target's page picture is, relative to the content folder, before its name.
    static constexpr const char* kPagesFolder = "textures/pages/";

    /// The environment that lights every lit material, relative to the content folder; read
    /// and prefiltered once, on the first render (a uniform grey room when it is missing).
    static constexpr const char* kEnvironmentFile = "environments/studio.hdr";

    /// The key light: the direction it travels in world space and its colour (linear).
    glm::vec3 lightDirection{0.35f, -0.55f, 0.75f};
    glm::vec3 lightColor{1.6f, 1.58f, 1.54f};
    /// How strongly the environment lights (1: as the file says).
    float environmentIntensity = 1.0f;
    /// Multiplies the light before tone mapping: 2 is one stop brighter.
    float exposure = 1.0f;

    /// How the screen is anti-aliased: with the window's own multisampling (its samples per
    /// pixel), or, where the window has none, by smoothing the edges of the part where
    /// cameras draw meshes (1). 0 before the first render.
    int screenSamples() const { return m_windowSamples < 0 ? 0 : m_windowSamples; }

    /// The environment in use (loaded on the first render).
    const EnvironmentMaps& environment() const { return m_environment; }

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> subMeshes; // first, count
        // The glTF file's own material of each sub-mesh (null where it has none).
        std::vector<std::shared_ptr<Material>> materials;
        glm::vec3 boundsMin{0.0f};
        glm::vec3 boundsMax{0.0f};
    };
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        unsigned id = 0;     // the bytes as they are (data, unlit pictures)
        unsigned srgbId = 0; // the bytes as sRGB colours, decoded to linear when sampled
    };
    struct TextBitmap {
        std::weak_ptr<char> display; // the display's lifetime: expired once it is destroyed
        std::string text;
        int size = 0;
        int width = 0;
        int align = 0;
        unsigned id = 0;
        int texWidth = 0;
        int texHeight = 0;
        float lineHeight = 0;
        std::size_t lines = 0;
    };
    struct DrawItem {
        const SceneObject* object;
        MeshRenderer* renderer;
        const GpuMesh* mesh;
    };

    // One transparent sub-mesh to draw, back to front.
    struct BlendItem {
        const DrawItem* item;
        std::uint32_t subMesh;
        float depth;
    };
    struct ShadowMap {
        unsigned framebuffer[2] = {0, 0};
        unsigned texture[2] = {0, 0};
        bool ready = false;          // drawn this frame
        bool seen = false;           // its component was found this frame
        bool drawn = false;          // the textures hold a shadow
        std::uint64_t signature = 0; // of the subtree and the settings it was drawn for
        float y = 0;                 // the floor's height
        glm::vec2 centre{0.0f};
        float halfSide = 0;
    };
    struct ShadowItem {
        const SceneObject* object;
        const ContactShadow* shadow;
    };

    struct PageItem {
        const SceneObject* target;
        const std::shared_ptr<Texture>* picture; // an entry of m_pagePictures; may hold null
    };

    void collect(Engine& engine);
    void warmUp();
    const std::shared_ptr<Texture>& pagePicture(Engine& engine, const std::string& target);
    void drawPages(const glm::mat4& viewProj);
    void drawCamera(const Camera& camera, int width, int height, bool clearOnly = false);
    void drawCanvas(CanvasLayout& layout, int width, int height);
    void drawMesh(const DrawItem& item, const glm::mat4& viewProj, bool transparent,
                  std::uint32_t onlySubMesh = ~0u);
    void ensureEnvironment(Engine& engine);
    void prepareShadows();
    void drawShadows(const glm::mat4& viewProj, const Camera& camera);
    const Material* materialOf(const DrawItem& item, std::size_t subMesh) const;
    void drawLabels3D(const glm::mat4& viewProj, int layerMaskCamera);
    void drawQuad(float x, float y, float w, float h, const glm::vec4& color, unsigned texture,
                  int mode, const glm::vec4& uv);
    const GpuMesh* mesh(Engine& engine, const std::string& name);
    unsigned texture(const std::shared_ptr<Texture>& picture, bool srgb = false);
    TextBitmap& textBitmap(const TextDisplay& text, const text::Block& block, int width, int align);
    /// Frees the bitmaps of text displays destroyed since the last render.
    void dropDestroyedTexts();

    bool m_valid = false;
    unsigned m_uiProgram = 0;
    unsigned m_quadVao = 0;
    unsigned m_quadVbo = 0;
    struct MeshUniforms {
        int mvp, model, normal, color, light, lightColor, camera, exposure, envIntensity, envMaxLod,
            sh, metallic, roughness, normalScale, occlusionStrength, emissive, alphaMode,
            alphaCutoff;
    };
    // One variant of the mesh program (see PbrShaders.h), made on first use.
    struct MeshProgram {
        unsigned id = 0;
        bool failed = false;
        unsigned stamp = 0; // the camera whose uniforms it holds
        MeshUniforms u{};
    };
    // Variant bits: the material's textures (1 base colour ... 16 emissive, as texture units
    // 0..4), 32 alpha mask, 64 lit.
    static constexpr int kVariantMask = 32;
    static constexpr int kVariantLit = 64;
    static constexpr int kVariants = 128;
    std::array<MeshProgram, kVariants> m_programs{};
    MeshProgram* m_program = nullptr; // in use, or null after other programs
    unsigned m_cameraStamp = 0;
    glm::vec3 m_eye{0.0f};
    MeshProgram* useProgram(int variant);
    static int variantOf(const Material* material);
    void setMaterial(const MeshProgram& program, const Material* material);
    unsigned m_coverageProgram = 0; // contact shadows: the model seen from below
    unsigned m_blurProgram = 0;
    unsigned m_shadowProgram = 0; // the blurred coverage laid on the floor
    unsigned m_smoothProgram = 0; // edge smoothing of the screen
    int m_smoothRect = -1;
    int m_smoothTexel = -1;
    struct ShadowUniforms {
        int coverageMvp, coverageModel, coverageFloor, blurStep, blurTex, planeMvp, planeRect,
            planeOpacity, planeTex;
    } m_su{};
    std::unique_ptr<RenderTarget> m_screenTarget; // smoothed into a window without multisampling
    glm::ivec4 m_clip{0, 0, 0, 0}; // x, y, w, h in GL rows: cameras draw only there (w > 0)
    bool drawsScene(const Camera& camera) const;
    // Where a camera's meshes can be on the screen: x0, y0, x1, y1 in GL rows.
    glm::ivec4 sceneRect(const Camera& camera, const Camera::PixelRect& viewport, int height) const;
    int m_windowSamples = -1; // unknown before the first render
    EnvironmentMaps m_environment;
    bool m_environmentLoaded = false;
    struct UiUniforms {
        int rect, uv, screen, color, mode, tex;
    } m_uu{};

    std::unordered_map<std::string, GpuMesh> m_meshes;
    std::unordered_map<const Texture*, GpuTexture> m_textures;
    std::unordered_map<const TextDisplay*, TextBitmap> m_texts;
    std::vector<std::uint8_t> m_scratch; // text bitmaps are composed here

    std::vector<Camera*> m_cameras;
    std::vector<DrawItem> m_items;
    std::vector<SceneObject*> m_labels;
    std::vector<SceneObject*> m_elements;
    std::vector<PageItem> m_pages;
    std::vector<BlendItem> m_blended;
    std::vector<ShadowItem> m_shadowItems;
    std::unordered_map<const ContactShadow*, ShadowMap> m_shadowMaps;
    // By target name, loaded once; a null picture is a target without one (logged once).
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_pagePictures;
    const GpuMesh* m_labelQuad = nullptr; // 3D labels and pages are drawn on the quad primitive
    std::string m_quadName = "quad";
    CanvasLayout* m_layout = nullptr; // the engine's, set by renderScreen
    Stats m_stats;
};

} // namespace rt
