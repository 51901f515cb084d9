/*
 * Combines the canvas groups above an object into one opacity and two yes-or-no answers. All three
 * queries share one upward walk that begins at the object itself, and each decides through its
 * callback whether to go on. Nothing is stored, so a changed group counts at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace rt {

namespace {

/// Calls f for each enabled group from the object upwards until f returns false or a
/// group that ignores its parents has been seen.
template <class F> void forEachGroupUp(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* g = dynamic_cast<const CanvasGroup*>(o->componentAt(i));
            if (!g || !g->enabled() || g->isDestroyed()) {
                continue;
            }
            if (!f(*g)) {
                return;
            }
            // Only noted here, so the remaining groups on the same object still count before the
            // walk ends.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::describe(ClassBuilder<CanvasGroup>& b) {
    b.field("alpha", &CanvasGroup::m_alpha)
        .field("interactable", &CanvasGroup::m_interactable)
        .field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups)
        .method("setAlpha", &CanvasGroup::setAlpha);
}

void CanvasGroup::setAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::onCreate() {
    // The field writes m_alpha directly, past the clamp, so an authored 1.5 becomes 1 here.
    setAlpha(m_alpha);
}

float CanvasGroup::groupAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    forEachGroupUp(object, [&](const CanvasGroup& g) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::groupsAllowInteraction(const SceneObject& object) {
    bool allowed = true;
    forEachGroupUp(object, [&](const CanvasGroup& g) {
        // The first group that refuses ends the walk, and its answer stands.
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::groupsBlockRaycasts(const SceneObject& object) {
    bool blocks = true;
    forEachGroupUp(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace rt
