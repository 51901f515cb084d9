#pragma once
/// Small pieces the device emulators share: the one audio source each plays its sounds
/// through, the page of a screen that is on, a clip's length and a wait through it.

#include "platform/core/Component.h"
#include "platform/routine/WaitSeconds.h"

#include <initializer_list>
#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
class SceneObject;
} // namespace rt

namespace portiqa {

/// The audio source of the component's object; throws rt::MissingReferenceError, naming
/// `device` and the object, when there is none.
rt::AudioSource& requireAudioSource(const rt::Component& component, const char* device);

/// Sets every one of a screen's pages, so that exactly `page` is on afterwards; a page the
/// content lacks (null) is skipped.
void showOnlyPage(rt::SceneObject* page, std::initializer_list<rt::SceneObject*> pages);

/// The clip's length in seconds; 0 without a clip.
double clipLength(const std::shared_ptr<rt::AudioClip>& clip);

/// Plays the clip once over whatever sounds; the returned wait lasts to its end and `after`
/// seconds more.
rt::WaitSeconds playOneShotThrough(rt::AudioSource& source,
                                   const std::shared_ptr<rt::AudioClip>& clip, double after = 0.0);

} // namespace portiqa
