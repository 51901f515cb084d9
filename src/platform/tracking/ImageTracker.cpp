#include "platform/tracking/ImageTracker.h"

#include "platform/Engine.h"
#include "platform/tracking/ImageTarget.h"

#include <memory>

namespace rt {

ImageTracker& ImageTracker::of(Engine& engine) {
    if (ImageTracker* existing = engine.service<ImageTracker>()) {
        return *existing;
    }
    auto tracker = std::make_shared<ImageTracker>(engine);
    ImageTracker* raw = tracker.get();
    engine.setService<ImageTracker>(std::move(tracker));
    return *raw;
}

ImageTarget* ImageTracker::target(std::string_view name) const {
    ImageTarget* found = nullptr;
    m_engine.forEachObject(
        [&](SceneObject& o) {
            if (o.name() == name) {
                found = o.getComponent<ImageTarget>();
            }
            return found == nullptr;
        },
        true);
    return found;
}

bool ImageTracker::found(std::string_view name) {
    ImageTarget* t = target(name);
    if (t) {
        t->found();
    }
    return t != nullptr;
}

bool ImageTracker::lost(std::string_view name) {
    ImageTarget* t = target(name);
    if (t) {
        t->lost();
    }
    return t != nullptr;
}

} // namespace rt
