/*
 * Turns a model in a scene into a small transparent picture and lays finished pictures out in a
 * labelled grid. render() drives the main path: boundsOf() measures the model, frame() finds the
 * camera, draw() renders the scene over two backgrounds, and the pixel functions recover the
 * coverage and average the result down. touchesEdge() then decides whether to try again with a
 * wider margin, and bleedColour() runs last, on the picture that is kept. The camera is the shared
 * state: between the drawings of one attempt only its background changes, so their pixels line up.
 * The framing and pixel functions hold no state and work without a CardRenderer.
 */
#include "CardPictures.h"

#include "backends/desktop/DesktopBackend.h"
#include "backends/desktop/GlRenderer.h"
#include "backends/desktop/MeshData.h"
#include "backends/desktop/RenderTarget.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>

namespace cards {

// [SECTION] Bounds and framing --------------------------------------------------------

std::vector<glm::vec3> Bounds::corners() const {
    // The three low bits of i choose min or max for x, y and z: i = 5 is binary 101, which gives
    // max.x, min.y, max.z.
    std::vector<glm::vec3> c;
    for (int i = 0; i < 8; ++i) {
        c.push_back({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    }
    return c;
}

// Walks the tree with an explicit stack and adds every vertex in world space. Transforming the
// vertices, not the corners of a local box, keeps the box tight when an object is turned. One mesh
// that fails to load gives up the whole measurement, since a box without it would frame the model
// wrongly.
Bounds boundsOf(const rt::SceneObject& root, const std::filesystem::path& contentRoot,
                std::string& problem) {
    Bounds b;
    std::vector<const rt::SceneObject*> pending{&root};
    while (!pending.empty()) {
        const rt::SceneObject* o = pending.back();
        pending.pop_back();
        // The children are queued before the object itself is tested, so a plain grouping object
        // without a mesh still leads to the meshes below it.
        for (std::size_t i = 0; i < o->childCount(); ++i) {
            pending.push_back(o->child(i));
        }
        const auto* filter = o->getComponent<rt::MeshFilter>();
        const auto* renderer = o->getComponent<rt::MeshRenderer>();
        if (!o->activeInHierarchy() || filter == nullptr || renderer == nullptr ||
            !renderer->enabled()) {
            continue;
        }
        std::optional<rt::MeshData> data;
        if (rt::MeshFilter::isPrimitive(filter->mesh())) {
            data = rt::MeshData::primitive(filter->mesh());
        } else {
            // "models/x.glb#Node" is that node's mesh alone, in its own frame.
            const std::string& mesh = filter->mesh();
            // `why` holds the loader's reason, and the mesh name is put in front of it before it
            // reaches the caller.
            std::string why;
            data = rt::MeshData::loadGltf(contentRoot / rt::MeshFilter::filePart(mesh), why,
                                          rt::MeshFilter::nodePart(mesh), contentRoot);
            if (!data) {
                problem = filter->mesh() + ": " + why;
                // An empty box, even if earlier meshes had already added points: callers test
                // empty() to notice the failure.
                return {};
            }
        }
        // Only a primitive can still be without data here, because a failed file has already
        // returned above.
        if (!data) {
            problem = "the mesh \"" + filter->mesh() + "\" of " + o->path() + " is not one we draw";
            return {};
        }
        // Taken once per object. The 1 in the fourth component below makes the matrix apply its
        // translation as well as its rotation and scale.
        const glm::mat4 toWorld = o->transform().localToWorld();
        for (const auto& v : data->vertices) {
            b.add(glm::vec3(toWorld * glm::vec4(v.position[0], v.position[1], v.position[2], 1)));
        }
    }
    if (b.empty()) {
        problem = "nothing below " + root.path() + " draws a mesh";
    }
    return b;
}

namespace {

// The camera's axes in world space, each of unit length and at right angles to the others.
struct Basis {
    glm::vec3 right, up, forward;
};

// With both angles 0 the result is the world axes themselves: forward (0, 0, 1), right (1, 0, 0),
// up (0, 1, 0). At the default 32 and 16 degrees forward is about (0.51, -0.28, 0.82). The
// elevation has to stay short of 90 degrees either way, where forward runs along the world's Y
// axis and the cross product for `right` has no direction.
Basis basisOf(const View& view) {
    const float az = glm::radians(view.azimuth);
    const float el = glm::radians(view.elevation);
    // From the camera towards the model: the camera stands in front (-Z), to the viewer's
    // left (-X) and above (+Y), so it looks back along +Z, rightwards and down.
    const glm::vec3 forward = glm::normalize(
        glm::vec3(std::sin(az) * std::cos(el), -std::sin(el), std::cos(az) * std::cos(el)));
    // The order of the operands matters in both cross products: swapping them would mirror the
    // axes, and a mirrored matrix is no rotation that a quaternion can hold.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    return {right, up, forward};
}

// The axes become the matrix's columns, so the rotation takes +X, +Y and +Z to right, up and
// forward. project() reads the same columns back.
glm::quat rotationOf(const Basis& b) {
    return glm::quat_cast(glm::mat3(b.right, b.up, b.forward));
}

} // namespace

// Measures the point along the camera's axes and divides by the half height of the view at its
// depth. With a field of view of 24 degrees t is about 0.2126, so a point 1 unit up at depth 10
// lands at y = 1 / 2.126, about 0.47. The point must lie in front of the camera: the depth z is a
// divisor.
glm::vec2 project(const Shot& shot, float aspect, const glm::vec3& point) {
    const glm::mat3 axes = glm::mat3_cast(shot.rotation);
    const glm::vec3 d = point - shot.position;
    const float x = glm::dot(d, axes[0]);
    const float y = glm::dot(d, axes[1]);
    const float z = glm::dot(d, axes[2]);
    const float t = std::tan(glm::radians(shot.fieldOfView) * 0.5f);
    return {x / (z * t * aspect), y / (z * t)};
}

// Searches for the camera by repeated projection of the box's corners. The direction stays fixed
// throughout; only the sideways offset and the distance change.
Shot frame(const Bounds& bounds, const View& view, float aspect) {
    const Basis b = basisOf(view);
    Shot shot;
    shot.rotation = rotationOf(b);
    shot.fieldOfView = view.fieldOfView;
    const glm::vec3 centre = bounds.centre();
    const float radius = std::max(glm::length(bounds.size()) * 0.5f, 1e-4f);
    const float t = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    // The part of each half that the model may fill: a margin of 0.1 gives 0.9. The clamp keeps it
    // at 0.1 or more, so the divisions by it stay finite. For a picture wider than high, with the
    // default view, the search starts at about 6.2 times the radius.
    const float reach = 1.0f - std::clamp(view.margin, 0.0f, 0.9f);
    // Start where the bounding sphere fits, then move the camera sideways and nearer or
    // farther until the box's projection is centred and its larger extent meets the
    // margin; perspective makes that a few rounds of correction.
    float distance = radius / (t * std::min(1.0f, aspect) * reach) + radius;
    glm::vec2 offset{0.0f};
    const auto corners = bounds.corners();
    for (int round = 0; round < 64; ++round) {
        // The offset moves the aim only along right and up, so the box's centre stays at depth
        // `distance` whatever the offset is.
        const glm::vec3 aim = centre + b.right * offset.x + b.up * offset.y;
        shot.position = aim - b.forward * distance;
        glm::vec2 lo{std::numeric_limits<float>::max()};
        glm::vec2 hi{std::numeric_limits<float>::lowest()};
        for (const auto& c : corners) {
            const glm::vec2 p = project(shot, aspect, c);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Perspective enlarges the nearer corners, so the middle of the projection generally
        // differs from the projected centre of the box.
        const glm::vec2 mid = (lo + hi) * 0.5f;
        const float extent = std::max((hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f);
        // Leaving before the corrections below keeps `distance` in step with the position just
        // tested, and the clip planes are worked out from it.
        if (std::abs(mid.x) < 1e-5f && std::abs(mid.y) < 1e-5f &&
            std::abs(extent - reach) < 1e-5f) {
            break;
        }
        // Turns the error from picture coordinates into world units at the centre's depth, the
        // reverse of the division in project(). At distance 6, an error of 0.1 in y moves the
        // camera by 0.1 * 6 * 0.2126, about 0.13 units.
        offset += glm::vec2(mid.x * distance * t * aspect, mid.y * distance * t);
        // Size on screen falls roughly with distance: an extent of 0.45 where 0.9 is wanted halves
        // the distance.
        distance *= extent / reach;
    }
    // The box lies within one radius of its centre, so two radii leave room on both sides for
    // things beyond the bounds, such as a shadow. The near plane must stay in front of the camera,
    // hence the floor of 2 % of the distance when the camera is close.
    shot.nearClip = std::max(distance - 2.0f * radius, distance * 0.02f);
    shot.farClip = distance + 2.0f * radius;
    return shot;
}

// [SECTION] The renderer of the pictures ----------------------------------------------

std::unique_ptr<CardRenderer> CardRenderer::create(const std::filesystem::path& contentRoot,
                                                   std::string& problem) {
    // The classes are registered before the engine is made and before any component is added;
    // placeModel() also looks one up by name in the registry.
    rt::registerPlatformClasses();
    // The constructor is private, which std::make_unique cannot reach, so the object is made with
    // new.
    std::unique_ptr<CardRenderer> r(new CardRenderer());
    rt::EngineOptions eo;
    eo.contentRoot = contentRoot;
    r->m_engine = std::make_unique<rt::Engine>(eo);
    rt::DesktopOptions o;
    o.window = {64, 64, false, true, false, "cards"};
    o.renderEveryFrame = false;
    o.audio = false;
    o.pollInput = false;
    r->m_backend = rt::installDesktop(*r->m_engine, o, problem);
    if (!r->m_backend) {
        return nullptr;
    }
    r->m_engine->createScene("card");
    rt::SceneObject* camera = r->m_engine->createObject("Camara");
    // A plain pointer that this class does not own: the camera belongs to its scene object in the
    // engine.
    r->m_camera = camera->addComponent<rt::Camera>();
    r->m_camera->clearFlags = rt::Camera::ClearFlags::Color;
    return r;
}

CardRenderer::~CardRenderer() {
    m_backend.reset(); // its GL objects go while the engine it hooks into still exists
}

rt::SceneObject* CardRenderer::placeModel(const std::string& mesh, bool contactShadow) {
    rt::SceneObject* o = m_engine->createObject("modelo");
    o->addComponent<rt::MeshFilter>()->setMesh(mesh);
    o->addComponent<rt::MeshRenderer>();
    // Looked up by name at run time. If the class is not registered the model is placed without a
    // shadow, and no error is raised.
    const rt::ClassInfo* shadow = rt::ClassRegistry::instance().find("ContactShadow");
    if (contactShadow && shadow != nullptr) {
        o->addComponent(*shadow);
    }
    return o;
}

void CardRenderer::remove(rt::SceneObject* object) {
    m_engine->destroyImmediate(object);
}

// Leaves `clear` set as the camera's background and places nothing, so render() must have set the
// shot first. The target lives for this call alone; a null result means it could not be made.
std::shared_ptr<rt::Texture> CardRenderer::draw(int width, int height, const glm::vec4& clear) {
    m_camera->backgroundColor = clear;
    rt::RenderTarget target(width, height);
    if (!target.valid()) {
        return nullptr;
    }
    m_backend->renderer().renderCamera(*m_engine, *m_camera, target);
    return target.readPixels();
}

// Makes at most five attempts, adding 0.06 to the margin after each one that reaches the edge.
// From the default 0.1 the last attempt uses 0.34, and its picture is returned even if it still
// touches.
std::shared_ptr<rt::Texture>
CardRenderer::render(rt::SceneObject& model, const PictureOptions& options, std::string& problem) {
    const Bounds bounds = boundsOf(model, m_engine->contentRoot(), problem);
    if (bounds.empty()) {
        return nullptr;
    }
    // One frame lets the model's components start (a shadow measures its model).
    m_engine->step();
    // At least 1, because the factor is a divisor when the drawing is averaged down. A 512 by 368
    // picture with factor 2 is drawn at 1024 by 736.
    const int s = std::max(1, options.supersample);
    const int w = options.width * s;
    const int h = options.height * s;
    const float aspect = float(options.width) / float(options.height);
    // A copy, so the growing margin does not change the caller's options.
    View view = options.view;
    // The loop has no condition of its own: it ends through the returns, at the latest when
    // attempt is 4.
    for (int attempt = 0;; ++attempt) {
        m_lastShot = frame(bounds, view, aspect);
        auto& t = m_camera->object().transform();
        t.localPosition = m_lastShot.position;
        t.localRotation = m_lastShot.rotation;
        m_camera->fieldOfView = m_lastShot.fieldOfView;
        m_camera->nearClip = m_lastShot.nearClip;
        m_camera->farClip = m_lastShot.farClip;

        // Both drawings use the same shot and differ only in background, which is what lets the
        // coverage be worked out from their difference.
        auto black = draw(w, h, {0, 0, 0, 1});
        auto white = draw(w, h, {1, 1, 1, 1});
        if (!black || !white) {
            problem = "the offscreen render target was refused";
            return nullptr;
        }
        std::shared_ptr<rt::Texture> picture;
        // The margin should leave this corner empty, so it shows what the renderer made of the
        // white background. Anything but pure white would spoil the subtraction, which takes the
        // backgrounds to be exactly 1 apart.
        const glm::u8vec4 corner = white->pixel(0, 0);
        if (corner.r == 255 && corner.g == 255 && corner.b == 255) {
            picture = fromBlackAndWhite(*black, *white, s);
        } else {
            // The renderer changes the clear colour (a tone curve over the whole picture):
            // read the coverage from its alpha instead.
            if (!m_warnedAlpha) {
                rt::Log::warning("the renderer does not keep a white background white; the "
                                 "pictures' transparency comes from its alpha channel");
                m_warnedAlpha = true;
            }
            auto clear = draw(w, h, {0, 0, 0, 0});
            if (!clear) {
                problem = "the offscreen render target was refused";
                return nullptr;
            }
            picture = fromTransparent(*clear, s);
        }
        // Checked on the averaged picture, so the ring of 2 counts final pixels, not those of the
        // larger drawing.
        const bool touches = touchesEdge(*picture, 2);
        if (touches && attempt == 4) {
            rt::Log::warning("the picture of " + model.path() +
                             " still reaches its edge with a margin of " +
                             std::to_string(view.margin) + "; it is kept as it is");
        }
        if (!touches || attempt == 4) {
            // A copy of the pixels for bleedColour() to change in place. The averaged picture has
            // exactly the size in the options, as the drawing was s times larger and is divided by
            // s again.
            auto rgba = picture->pixels();
            bleedColour(rgba, options.width, options.height);
            return std::make_shared<rt::Texture>("card", "", picture->width(), picture->height(),
                                                 std::move(rgba));
        }
        view.margin += 0.06f;
    }
}

// [SECTION] Pixels --------------------------------------------------------------------

namespace {

// Divides the colour by its alpha: a premultiplied 0.25 at alpha 0.5 becomes 0.5, stored as 128.
// Where alpha is 0 the colour is set to black to avoid dividing by zero, and bleedColour()
// replaces it later.
std::shared_ptr<rt::Texture> straightFromPremultiplied(const std::vector<float>& premultiplied,
                                                       int width, int height) {
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const float a = premultiplied[i + 3];
        for (int c = 0; c < 3; ++c) {
            const float v = a > 0.0f ? premultiplied[i + std::size_t(c)] / a : 0.0f;
            out[i + std::size_t(c)] = std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
        out[i + 3] = std::uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return std::make_shared<rt::Texture>("card", "", std::uint32_t(width), std::uint32_t(height),
                                         std::move(out));
}

// Averages factor x factor blocks of premultiplied RGBA (floats, 0..1) given per pixel.
template <class PixelFn>
std::shared_ptr<rt::Texture> downsample(int bigWidth, int bigHeight, int factor, PixelFn pixel) {
    // Whole blocks only: columns or rows left over when the size is not a multiple of the factor
    // are dropped, and the loops below stop at the same limit.
    const int w = bigWidth / factor;
    const int h = bigHeight / factor;
    std::vector<float> acc(std::size_t(w) * std::size_t(h) * 4, 0.0f);
    const float n = float(factor * factor);
    for (int y = 0; y < h * factor; ++y) {
        for (int x = 0; x < w * factor; ++x) {
            const glm::vec4 p = pixel(x, y);
            float* dst =
                &acc[(std::size_t(y / factor) * std::size_t(w) + std::size_t(x / factor)) * 4];
            // Premultiplied colours weigh each pixel by its coverage. One opaque red pixel among
            // three empty ones sums to red 0.25 and alpha 0.25, which comes out as full red at
            // alpha 64; averaging straight colours would darken the edge.
            for (int c = 0; c < 4; ++c) {
                dst[c] += p[c] / n;
            }
        }
    }
    return straightFromPremultiplied(acc, w, h);
}

} // namespace

// Both drawings must have the same size, as the loop takes it from the first. For a grey of 100
// over black and 155 over white the difference is 55, so the alpha is 200 / 255 and the straight
// colour 100 / 200, a half.
std::shared_ptr<rt::Texture> fromBlackAndWhite(const rt::Texture& overBlack,
                                               const rt::Texture& overWhite, int factor) {
    return downsample(int(overBlack.width()), int(overBlack.height()), factor, [&](int x, int y) {
        const glm::vec4 b = glm::vec4(overBlack.pixel(std::uint32_t(x), std::uint32_t(y))) / 255.0f;
        const glm::vec4 w = glm::vec4(overWhite.pixel(std::uint32_t(x), std::uint32_t(y))) / 255.0f;
        // Over black the colour is C a; over white it is C a + (1 - a).
        const float a =
            std::clamp(1.0f - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3.0f, 0.0f, 1.0f);
        // Rounding to 8 bits can leave a colour slightly above the coverage, which no
        // premultiplied colour may be; the cap keeps the later division at 1 or below.
        return glm::vec4(glm::min(glm::vec3(b), glm::vec3(a)), a);
    });
}

std::shared_ptr<rt::Texture> fromTransparent(const rt::Texture& overTransparent, int factor) {
    return downsample(
        int(overTransparent.width()), int(overTransparent.height()), factor, [&](int x, int y) {
            const glm::vec4 p =
                glm::vec4(overTransparent.pixel(std::uint32_t(x), std::uint32_t(y))) / 255.0f;
            return glm::vec4(glm::min(glm::vec3(p), glm::vec3(p.a)), p.a);
        });
}

// Works in passes, each of which gives the unknown pixels next to known ones the mean of those
// neighbours. `rgba` must hold width * height * 4 bytes.
void bleedColour(std::vector<std::uint8_t>& rgba, int width, int height) {
    const auto at = [&](int x, int y) {
        return (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    };
    // Marks the pixels whose colour can be relied on: at first the drawn ones, later also those
    // filled by a pass. Alpha cannot serve for this, since filled pixels keep alpha 0.
    std::vector<std::uint8_t> known(std::size_t(width) * std::size_t(height), 0);
    std::size_t unknown = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            known[std::size_t(y) * std::size_t(width) + std::size_t(x)] = rgba[at(x, y) + 3] > 0;
            unknown += rgba[at(x, y) + 3] == 0;
        }
    }
    if (unknown == known.size()) {
        return; // nothing drawn: nothing to spread
    }
    // A picture shown smaller samples its smaller levels, each pixel of which averages a
    // block of the picture: a few rings of colour round the drawn pixels cover that; the
    // rest takes the mean colour of the drawn ones.
    constexpr int kRings = 16;
    // Each pass reads `known` and marks in `next`. With a single array, a pixel filled in this
    // pass would feed its right and lower neighbours at once, and the colour would smear along the
    // scan direction.
    std::vector<std::uint8_t> next = known;
    for (int ring = 0; ring < kRings && unknown > 0; ++ring) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (known[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height ||
                            !known[std::size_t(ny) * std::size_t(width) + std::size_t(nx)]) {
                            continue;
                        }
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += rgba[at(nx, ny) + std::size_t(c)];
                        }
                        ++count;
                    }
                }
                if (count > 0) {
                    // Adding half the count rounds to nearest: a sum of 5 over 2 neighbours gives
                    // 3 instead of 2.
                    for (int c = 0; c < 3; ++c) {
                        rgba[at(x, y) + std::size_t(c)] =
                            std::uint8_t((sum[c] + count / 2) / count);
                    }
                    next[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 1;
                    --unknown;
                }
            }
        }
        known = next;
    }
    if (unknown == 0) {
        return;
    }
    // 64-bit sums, because an int would overflow after about 8.4 million pixels of value 255.
    long long sum[3] = {0, 0, 0};
    long long count = 0;
    for (std::size_t i = 0; i < known.size(); ++i) {
        // Tests the alpha, not `known`, so that filled pixels do not weigh in the mean. The count
        // is above 0 here because a picture with nothing drawn returned early.
        if (rgba[i * 4 + 3] > 0) {
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += rgba[i * 4 + c];
            }
            ++count;
        }
    }
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (!known[i]) {
            for (std::size_t c = 0; c < 3; ++c) {
                rgba[i * 4 + c] = std::uint8_t(sum[c] / count);
            }
        }
    }
}

// For a width of 512 and a ring of 2 the columns 0, 1, 510 and 511 count, and the rows likewise.
// Even the faintest alpha is enough.
bool touchesEdge(const rt::Texture& picture, int ring) {
    const int w = int(picture.width());
    const int h = int(picture.height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < ring || y < ring || x >= w - ring || y >= h - ring;
            if (edge && picture.pixel(std::uint32_t(x), std::uint32_t(y)).a > 0) {
                return true;
            }
        }
    }
    return false;
}

// Every item must have a picture, as the pointers are used unchecked. Ten pictures of 512 by 368
// in 4 columns need (10 + 3) / 4 = 3 rows, on a canvas of 24 + 4 * 536 = 2168 by 24 + 3 * 436 =
// 1332 pixels.
std::shared_ptr<rt::Texture> gallery(const std::vector<GalleryItem>& items, int columns) {
    constexpr int kPad = 24;
    constexpr int kLabel = 44;
    constexpr glm::vec3 kBackground{243, 244, 247};
    constexpr glm::vec3 kInk{40, 44, 52};
    int cellW = 1;
    int cellH = 1;
    for (const auto& item : items) {
        cellW = std::max(cellW, int(item.picture->width()));
        cellH = std::max(cellH, int(item.picture->height()));
    }
    columns = std::max(1, columns);
    const int rows = (int(items.size()) + columns - 1) / columns;
    const int width = kPad + columns * (cellW + kPad);
    const int height = kPad + rows * (cellH + kLabel + kPad);
    // Floats from 0 to 255, so that blending adds no rounding before the final conversion.
    std::vector<float> canvas(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < canvas.size(); i += 3) {
        canvas[i] = kBackground.r;
        canvas[i + 1] = kBackground.g;
        canvas[i + 2] = kBackground.b;
    }
    // Mixes a straight-alpha colour over the canvas: ink 40 at half coverage over 243 gives 141.5.
    // Pixels outside the canvas are skipped, so glyphs of a long name are cut at its edge instead
    // of writing out of range.
    const auto blend = [&](int x, int y, glm::vec3 colour, float a) {
        if (x < 0 || y < 0 || x >= width || y >= height || a <= 0.0f) {
            return;
        }
        float* p = &canvas[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        for (int c = 0; c < 3; ++c) {
            p[c] = p[c] * (1.0f - a) + colour[c] * a;
        }
    };
    const auto font = rt::Font::get(22);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int col = int(i) % columns;
        const int row = int(i) / columns;
        const int x0 = kPad + col * (cellW + kPad);
        const int y0 = kPad + row * (cellH + kLabel + kPad);
        const rt::Texture& pic = *items[i].picture;
        // Smaller pictures are centred in their cell: one 200 wide in a cell of 512 starts 156
        // pixels in.
        const int px = x0 + (cellW - int(pic.width())) / 2;
        const int py = y0 + (cellH - int(pic.height())) / 2;
        for (std::uint32_t y = 0; y < pic.height(); ++y) {
            for (std::uint32_t x = 0; x < pic.width(); ++x) {
                const glm::u8vec4 p = pic.pixel(x, y);
                blend(px + int(x), py + int(y), glm::vec3(p), float(p.a) / 255.0f);
            }
        }
        // Without the font the gallery still comes out, only without names.
        if (!font) {
            continue;
        }
        float pen = float(x0) + (float(cellW) - font->measure(items[i].name)) * 0.5f;
        // The ascent puts the tops of the letters, not their baseline, 8 pixels below the cell.
        const int baseline = y0 + cellH + int(std::lround(font->ascent())) + 8;
        for (char32_t ch : rt::Font::decode(items[i].name)) {
            const auto& g = font->glyph(ch);
            // Only the drawing position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the name.
            const int gx = int(std::lround(pen)) + g.bearingX;
            const int gy = baseline - g.bearingY;
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    blend(gx + x, gy + y, kInk,
                          float(g.alpha[std::size_t(y) * std::size_t(g.width) + std::size_t(x)]) /
                              255.0f);
                }
            }
            pen += g.advance;
        }
    }
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0, j = 0; j < canvas.size(); i += 4, j += 3) {
        for (int c = 0; c < 3; ++c) {
            rgba[i + std::size_t(c)] =
                std::uint8_t(std::lround(std::clamp(canvas[j + std::size_t(c)], 0.0f, 255.0f)));
        }
        rgba[i + 3] = 255;
    }
    return std::make_shared<rt::Texture>("gallery", "", std::uint32_t(width), std::uint32_t(height),
                                         std::move(rgba));
}

} // namespace cards
