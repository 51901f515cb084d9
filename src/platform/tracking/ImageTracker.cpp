/*
 * Brings two sources of sightings to a target's handlers: found() and lost() look the target up by
 * name, while report() is handed it directly. They share the list of told names, which only grows.
 */
#include "platform/tracking/ImageTracker.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tracking/ImageTarget.h"

#include <algorithm>

namespace rt {

ImageTracker& ImageTracker::of(Engine& engine) {
    return engine.require<ImageTracker>();
}

ImageTarget* ImageTracker::target(std::string_view name) const {
    ImageTarget* found = nullptr;
    m_engine.forEachObject(
        [&](SceneObject& o) {
            // An object of this name without an ImageTarget leaves the result null, so the walk
            // goes on.
            if (o.name() == name) {
                found = o.getComponent<ImageTarget>();
            }
            return found == nullptr;
        },
        true);
    return found;
}

bool ImageTracker::found(std::string_view name) {
    // Marked before the lookup, so a name without a target still blocks later reports.
    markTold(name);
    ImageTarget* t = target(name);
    if (t) {
        t->found();
    }
    return t != nullptr;
}

bool ImageTracker::lost(std::string_view name) {
    markTold(name);
    ImageTarget* t = target(name);
    if (t) {
        t->lost();
    }
    return t != nullptr;
}

bool ImageTracker::told(std::string_view name) const {
    return std::find(m_told.begin(), m_told.end(), name) != m_told.end();
}

void ImageTracker::markTold(std::string_view name) {
    if (!told(name)) {
        m_told.emplace_back(name);
    }
}

void ImageTracker::report(ImageTarget& target, bool inView) {
    // Of three frames in view, only the first calls found(); after it tracked() equals inView.
    if (inView == target.tracked() || told(target.object().name())) {
        return;
    }
    if (inView) {
        target.found();
    } else {
        target.lost();
    }
}

} // namespace rt
