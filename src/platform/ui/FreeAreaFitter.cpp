/*
 * Fits an element into the largest part of its parent that the listed elements leave free. Each
 * call to fit brings the canvas layout up to date, turns the padded parent and the shown elements
 * into rectangles in canvas units, searches them with largestFree and writes the winner to the
 * element's own RectTransform. The search tries each candidate against the obstacles, so its cost
 * climbs steeply with their number. Its buffers live in the component and are refilled on each
 * call.
 */
#include "platform/ui/FreeAreaFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/system/Screen.h"
#include "platform/ui/CanvasLayout.h"

#include <algorithm>

namespace rt {

void FreeAreaFitter::describe(ClassBuilder<FreeAreaFitter>& b) {
    b.field("padding", &FreeAreaFitter::padding)
        .field("spacing", &FreeAreaFitter::spacing)
        .field("aspectRatio", &FreeAreaFitter::aspectRatio)
        .field("keepClear", &FreeAreaFitter::keepClear)
        .method("fit", &FreeAreaFitter::fit);
}

UiRect FreeAreaFitter::largestFree(const UiRect& area, const std::vector<UiRect>& obstacles,
                                   float aspectRatio) {
    // Callers without a Scratch pay for fresh buffers on each call; fit passes the component's
    // own.
    Scratch scratch;
    return largestFree(area, obstacles, aspectRatio, scratch);
}

UiRect FreeAreaFitter::largestFree(const UiRect& area, const std::vector<UiRect>& obstacles,
                                   float aspectRatio, Scratch& scratch) {
    const float ax1 = area.x + area.width;
    const float ay1 = area.y + area.height;
    // A largest free rectangle has each side on the area's edge or on an obstacle's edge:
    // try every pair of such edges along each axis.
    std::vector<float>& xs = scratch.xs;
    std::vector<float>& ys = scratch.ys;
    std::vector<UiRect>& inside = scratch.inside;
    xs.assign({area.x, ax1});
    ys.assign({area.y, ay1});
    inside.clear();
    for (const UiRect& o : obstacles) {
        // Obstacles that are empty, outside the area or merely touching its edge are dropped,
        // since each one kept adds up to two edges per axis to the search.
        if (o.width <= 0.0f || o.height <= 0.0f || o.x >= ax1 || o.x + o.width <= area.x ||
            o.y >= ay1 || o.y + o.height <= area.y) {
            continue;
        }
        inside.push_back(o);
        // Clamping keeps candidates inside the area: an obstacle from -10 to 20 in an area
        // starting at 0 gives the edges 0 and 20.
        xs.push_back(std::clamp(o.x, area.x, ax1));
        xs.push_back(std::clamp(o.x + o.width, area.x, ax1));
        ys.push_back(std::clamp(o.y, area.y, ay1));
        ys.push_back(std::clamp(o.y + o.height, area.y, ay1));
    }
    // Sorted, distinct edges make each later pair a rectangle of positive width and height.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    UiRect best{area.x, area.y, 0.0f, 0.0f};
    float bestScore = 0.0f;
    float bestArea = 0.0f;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        for (std::size_t j = i + 1; j < xs.size(); ++j) {
            for (std::size_t k = 0; k < ys.size(); ++k) {
                for (std::size_t l = k + 1; l < ys.size(); ++l) {
                    const UiRect r{xs[i], ys[k], xs[j] - xs[i], ys[l] - ys[k]};
                    const bool free =
                        std::none_of(inside.begin(), inside.end(), [&](const UiRect& o) {
                            // Strict comparisons let a candidate share an edge with an obstacle.
                            return r.x < o.x + o.width && o.x < r.x + r.width &&
                                   r.y < o.y + o.height && o.y < r.y + r.height;
                        });
                    if (!free) {
                        continue;
                    }
                    const float a = r.width * r.height;
                    // The score is the width that content of this shape reaches. At ratio 1.5, 300
                    // by 100 scores min(300, 150) = 150 and loses to 160 by 120, which scores
                    // min(160, 180) = 160 despite its smaller area.
                    const float score =
                        aspectRatio > 0.0f ? std::min(r.width, r.height * aspectRatio) : a;
                    if (score > bestScore || (score == bestScore && a > bestArea)) {
                        best = r;
                        bestScore = score;
                        bestArea = a;
                    }
                }
            }
        }
    }
    return best;
}

void FreeAreaFitter::fit() {
    auto* own = object().getComponent<RectTransform>();
    const SceneObject* parent = object().parent();
    const RectTransform* parentRect = parent ? parent->getComponent<RectTransform>() : nullptr;
    if (own == nullptr || parentRect == nullptr) {
        return;
    }
    // What it avoids must be placed for the screen of this frame (a window just resized).
    const Screen& screen = Screen::of(engine());
    // Called for its side effect: the canvas is laid out again if its last pass was for another
    // screen size. The returned pixel rectangle is not needed.
    CanvasLayout::of(engine()).rectOf(object(), float(screen.width()), float(screen.height()));
    const UiRect p = parentRect->canvasRect();
    // With y up, the bottom padding (w) shifts the origin and the top one (z) only shortens the
    // height: 800 by 600 at 0,0 with padding 10, 20, 30, 40 gives 770 by 530 at 10,40.
    const UiRect area{p.x + padding.x, p.y + padding.w,
                      std::max(0.0f, p.width - padding.x - padding.y),
                      std::max(0.0f, p.height - padding.z - padding.w)};
    std::vector<UiRect>& obstacles = m_scratch.obstacles;
    obstacles.clear();
    for (const auto& h : keepClear) {
        const SceneObject* o = h.get();
        const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
        // The element skips itself, or the place it took last time would count as occupied.
        if (rt == nullptr || !o->activeInHierarchy() || o == &object()) {
            continue;
        }
        const UiRect r = rt->canvasRect();
        obstacles.push_back(
            {r.x - spacing, r.y - spacing, r.width + 2 * spacing, r.height + 2 * spacing});
    }
    // The obstacles sit in the same Scratch that is passed along, so the search must leave that
    // one buffer alone.
    const UiRect free = largestFree(area, obstacles, aspectRatio, m_scratch);
    // Anchored at the parent's lower left, so the rectangle is exactly the one found.
    own->anchorMin = glm::vec2(0.0f);
    own->anchorMax = glm::vec2(0.0f);
    own->pivot = glm::vec2(0.0f);
    own->anchoredPosition = {free.x - p.x, free.y - p.y};
    own->sizeDelta = {free.width, free.height};
}

} // namespace rt
