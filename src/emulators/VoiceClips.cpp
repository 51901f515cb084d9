/*
 * Swaps a device's assigned voice clips for those of the current language. The language becomes a
 * two-letter code, the code replaces the end of the assigned clip's name, and the resulting name
 * is looked up in the resource store. A failed lookup falls back to the assigned clip, so a
 * missing translation leaves the device speaking its original language instead of falling silent.
 */
#include "emulators/VoiceClips.h"

#include "localisation/Localizacion.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"

#include <unicode/unistr.h>

namespace portiqa {

std::string languageCode(Velmora::LANG lang) {
    switch (lang) {
    case Velmora::LANG::de_DE:
        return "DE";
    case Velmora::LANG::en_US:
        return "EN";
    case Velmora::LANG::es_ES:
        return "ES";
    case Velmora::LANG::fr_FR:
        return "FR";
    case Velmora::LANG::pl_PL:
        // The codes are clip name endings, not ISO codes: Polish is "PO", so the clips must be
        // named that way.
        return "PO";
    case Velmora::LANG::ru_RU:
        return "RU";
    default:
        return "EN";
    }
}

std::string doorPanelLanguageCode(Velmora::LANG lang) {
    switch (lang) {
    case Velmora::LANG::fr_FR:
        return "FR";
    case Velmora::LANG::es_ES:
        return "ES";
    default:
        return "EN";
    }
}

std::string localisedClipName(const std::string& assignedName, const std::string& code) {
    icu::UnicodeString name = icu::UnicodeString::fromUTF8(assignedName);
    // Counting in UTF-16 units keeps an accented letter from being cut in half, as trimming UTF-8
    // bytes could. "abreES" with "FR" gives "abreFR"; a name shorter than two units gives just the
    // code.
    name.truncate(name.length() >= 2 ? name.length() - 2 : 0);
    std::string base;
    name.toUTF8String(base);
    return base + code;
}

std::shared_ptr<rt::AudioClip> localiseClip(const std::shared_ptr<rt::AudioClip>& assigned,
                                            const std::string& code, rt::ResourceStore* resources) {
    // An empty slot is passed through silently, before its name would be read.
    if (!assigned) {
        return assigned;
    }
    const std::string wanted = localisedClipName(assigned->name(), code);
    std::shared_ptr<rt::AudioClip> clip =
        resources ? resources->load<rt::AudioClip>(wanted) : nullptr;
    if (!clip) {
        rt::Log::warning("Voice clip \"" + wanted + "\" is missing from the resources; keeping \"" +
                         assigned->name() + "\"");
        return assigned;
    }
    return clip;
}

std::shared_ptr<rt::AudioClip> localiseClip(const std::shared_ptr<rt::AudioClip>& assigned,
                                            rt::ResourceStore* resources) {
    return localiseClip(assigned, languageCode(Velmora::Localizacion::idiomaActual), resources);
}

void localiseCallClips(std::shared_ptr<rt::AudioClip>& request,
                       std::shared_ptr<rt::AudioClip>& doorOpened, rt::ResourceStore* resources,
                       DoorClipLanguages door) {
    // Both clips are replaced in the caller's own variables. With the doorPanel table and German,
    // the request ends in "DE" but the door-opened clip in "EN".
    const Velmora::LANG lang = Velmora::Localizacion::idiomaActual;
    request = localiseClip(request, languageCode(lang), resources);
    doorOpened = localiseClip(doorOpened,
                              door == DoorClipLanguages::doorPanel ? doorPanelLanguageCode(lang)
                                                                   : languageCode(lang),
                              resources);
}

} // namespace portiqa
