#pragma once
/// The voice prompts of the device models follow the current language: each assigned
/// voice clip is replaced, when the emulator first runs, by the clip named after it
/// without its last two characters followed by the language code.

#include "localisation/LANG.h"

#include <memory>
#include <string>

namespace rt {
class AudioClip;
class ResourceStore;
} // namespace rt

namespace portiqa {

/// The shared table: de_DE "DE", en_US "EN", es_ES "ES", fr_FR "FR", pl_PL "PO",
/// ru_RU "RU"; it_IT, pt_PT and anything else "EN".
std::string languageCode(Velmora::LANG lang);
/// The keypad door panels' narrower table for their door-opened clip: fr_FR "FR",
/// es_ES "ES", anything else "EN".
std::string doorPanelLanguageCode(Velmora::LANG lang);

/// The name of the localised clip: `assignedName` without its last two 16-bit text units,
/// followed by `code`.
std::string localisedClipName(const std::string& assignedName, const std::string& code);

/// The localised clip from the resource store; when it is missing (or there is no store)
/// the assigned clip is kept and a warning names the missing clip. A missing assigned clip
/// stays missing.
std::shared_ptr<rt::AudioClip> localiseClip(const std::shared_ptr<rt::AudioClip>& assigned,
                                            const std::string& code, rt::ResourceStore* resources);

/// localiseClip with the shared table and the current language.
std::shared_ptr<rt::AudioClip> localiseClip(const std::shared_ptr<rt::AudioClip>& assigned,
                                            rt::ResourceStore* resources);

/// Which table a device's door-opened clip follows: the shared one, or the keypad door
/// panels' narrower one.
enum class DoorClipLanguages { shared, doorPanel };

/// The localisation of a device's two voice clips where it starts: the visitor's request
/// follows the shared table and the current language, the door-opened clip `door`'s table.
void localiseCallClips(std::shared_ptr<rt::AudioClip>& request,
                       std::shared_ptr<rt::AudioClip>& doorOpened, rt::ResourceStore* resources,
                       DoorClipLanguages door = DoorClipLanguages::shared);

} // namespace portiqa
