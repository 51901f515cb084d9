/*
 * Gathers helpers for sound and screen pages that keep no state of their own. The sound helpers
 * accept a missing clip as one of zero length, while a missing audio source is an error.
 */
#include "emulators/DeviceParts.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace portiqa {

rt::AudioSource& requireAudioSource(const rt::Component& component, const char* device) {
    rt::AudioSource* a = component.getComponent<rt::AudioSource>();
    if (!a) {
        throw rt::MissingReferenceError(std::string("the ") + device + " on '" +
                                        component.object().path() + "' has no audio source");
    }
    return *a;
}

void showOnlyPage(rt::SceneObject* page, std::initializer_list<rt::SceneObject*> pages) {
    for (rt::SceneObject* p : pages) {
        if (p) {
            // Compares addresses, so a `page` that is null or not in the list leaves the listed
            // pages off.
            p->setActive(p == page);
        }
    }
}

double clipLength(const std::shared_ptr<rt::AudioClip>& clip) {
    return clip ? clip->length() : 0.0;
}

rt::WaitSeconds playOneShotThrough(rt::AudioSource& source,
                                   const std::shared_ptr<rt::AudioClip>& clip, double after) {
    source.playOneShot(clip);
    // A 2-second clip with `after` at 0.5 gives a wait of 2.5 seconds; the caller must co_await
    // it, as nothing blocks here.
    return rt::WaitSeconds{clipLength(clip) + after};
}

} // namespace portiqa
