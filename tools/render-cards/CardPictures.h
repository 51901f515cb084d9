#pragma once
/// Pictures of the products for the menu's cards and the models gallery: a model alone in a
/// small scene, seen from the front-left and slightly from above, framed from its bounds so
/// that the whole of it fits with a margin, rendered offscreen through the GL renderer on a
/// transparent background.
///
/// [SECTION] Bounds and framing (no GL)
/// [SECTION] The renderer of the pictures
/// [SECTION] Pixels: straight alpha, colour bled under transparent pixels, the gallery

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Camera;
class DesktopBackend;
class Engine;
class SceneObject;
class Texture;
} // namespace rt

namespace cards {

// [SECTION] Bounds and framing --------------------------------------------------------

/// An axis-aligned box in world space; empty until a point is added.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    void add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    /// The eight corners.
    std::vector<glm::vec3> corners() const;
};

/// The world box of every mesh drawn below `root` (root included): built-in primitives and
/// glTF files below `contentRoot`, loaded as the renderer loads them, through each object's
/// transform. Empty with `problem` set when a mesh cannot be loaded or nothing is drawn.
Bounds boundsOf(const rt::SceneObject& root, const std::filesystem::path& contentRoot,
                std::string& problem);

/// Where the camera looks from. Models face -Z (towards a camera at negative z looking
/// along +Z, which has +X on its right) with +Y up.
struct View {
    /// Degrees the camera stands round from straight in front, towards the viewer's left.
    float azimuth = 32.0f;
    /// Degrees above the model's centre.
    float elevation = 16.0f;
    /// Vertical field of view in degrees.
    float fieldOfView = 24.0f;
    /// The part of each half of the picture kept empty round the model, e.g. 0.1: the
    /// model's projection spans at most 90 % of the way from the centre to every edge.
    float margin = 0.1f;
};

/// A perspective camera's placement.
struct Shot {
    glm::vec3 position{0.0f};
    /// Turns the camera's +Z (its viewing direction) to look at the model, +Y up.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 24.0f;
    float nearClip = 0.01f;
    float farClip = 10.0f;
};

/// The camera that shows the box from the view's direction, centred in a picture of that
/// aspect (width / height), its largest extent reaching exactly the margin.
Shot frame(const Bounds& bounds, const View& view, float aspect);

/// Where a point lands in the shot's picture, in normalised coordinates (-1 to 1 from the
/// left and bottom edges to the right and top ones).
glm::vec2 project(const Shot& shot, float aspect, const glm::vec3& point);

// [SECTION] The renderer of the pictures ----------------------------------------------

struct PictureOptions {
    int width = 512;
    int height = 368;
    /// Each side drawn this many times larger and averaged down: smooth edges.
    int supersample = 2;
    View view;
};

/// An engine of its own over the content folder, with an offscreen desktop backend. One
/// model at a time is placed, drawn and removed.
class CardRenderer {
public:
    /// nullptr with `problem` set when no GL ES 3 context can be made.
    static std::unique_ptr<CardRenderer> create(const std::filesystem::path& contentRoot,
                                                std::string& problem);
    ~CardRenderer();
    CardRenderer(const CardRenderer&) = delete;
    CardRenderer& operator=(const CardRenderer&) = delete;

    rt::Engine& engine() { return *m_engine; }

    /// A root object that draws `mesh` (e.g. "models/qex.glb") with the glTF's own
    /// materials (a MeshRenderer without materials), and carries a ContactShadow when asked
    /// and the platform has that class. Remove it with remove() when drawn.
    rt::SceneObject* placeModel(const std::string& mesh, bool contactShadow = true);
    /// Destroys a placed object at once.
    void remove(rt::SceneObject* object);

    /// The picture of `model` (a root of this engine, the only thing drawn besides the
    /// camera): 8-bit RGBA with straight alpha, 0 where nothing is drawn, the colour of the
    /// nearest drawn pixel under the transparent ones (no dark fringe when the picture is
    /// scaled down). When the model's pixels would touch the picture's edge (a shadow
    /// reaching past the bounds) the margin grows until they do not. nullptr with
    /// `problem` set when the model has no bounds or the drawing fails.
    std::shared_ptr<rt::Texture> render(rt::SceneObject& model, const PictureOptions& options,
                                        std::string& problem);

    /// The shot of the last render (for checks of the framing).
    const Shot& lastShot() const { return m_lastShot; }

private:
    CardRenderer() = default;
    std::shared_ptr<rt::Texture> draw(int width, int height, const glm::vec4& clear);

    std::unique_ptr<rt::Engine> m_engine;
    std::shared_ptr<rt::DesktopBackend> m_backend;
    rt::Camera* m_camera = nullptr;
    Shot m_lastShot;
    bool m_warnedAlpha = false;
};

// [SECTION] Pixels --------------------------------------------------------------------

/// Straight-alpha pixels from two drawings of the same scene over black and over white
/// (rows of 8-bit RGBA of equal size): where the backgrounds differ by d the coverage is
/// 1 - d, and the colour is the drawing over black divided by the coverage. Averaged down
/// by `factor` in each direction on premultiplied colours.
std::shared_ptr<rt::Texture> fromBlackAndWhite(const rt::Texture& overBlack,
                                               const rt::Texture& overWhite, int factor);

/// The same from one drawing over transparent black whose colours are premultiplied by
/// its alpha (used when a renderer does not keep the white background white).
std::shared_ptr<rt::Texture> fromTransparent(const rt::Texture& overTransparent, int factor);

/// Gives every fully transparent pixel of the rows of 8-bit RGBA the colour of its nearest
/// drawn neighbours (growing outwards one pixel a pass), alpha untouched.
void bleedColour(std::vector<std::uint8_t>& rgba, int width, int height);

/// Whether any pixel of the outer `ring` pixels of the picture has alpha above 0.
bool touchesEdge(const rt::Texture& picture, int ring);

/// One cell of the gallery: a picture and the name written under it.
struct GalleryItem {
    std::shared_ptr<rt::Texture> picture;
    std::string name;
};

/// The pictures in a grid of `columns` on a light background, each name centred under its
/// picture in dark grey (DejaVu Sans); cells as large as the largest picture.
std::shared_ptr<rt::Texture> gallery(const std::vector<GalleryItem>& items, int columns);

} // namespace cards
