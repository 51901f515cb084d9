/*
 * Filters links by scheme before the platform sees them. openURL rejects control characters, then
 * asks isAllowed about the scheme. An accepted address enters the list and the journal before hand
 * runs, so both keep it even when hand returns false.
 */
#include "platform/system/UrlOpener.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cctype>

namespace rt {

UrlOpener& UrlOpener::of(Engine& engine) {
    return engine.require<UrlOpener>();
}

bool UrlOpener::isAllowed(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    }
    if (scheme == "mailto" || scheme == "tel") {
        return !rest.empty();
    }
    return false;
}

bool UrlOpener::openURL(std::string_view url) {
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20) {
            Log::warning("Refusing to open a link with control characters in it");
            return false;
        }
    }
    if (!isAllowed(url)) {
        if (url.empty()) {
            Log::warning("Refusing to open an empty link");
        } else {
            Log::warning("Refusing to open \"{}\": only http, https, mailto and tel links are "
                         "opened",
                         url);
        }
        return false;
    }
    m_opened.emplace_back(url);
    m_engine.journal().record("url", {{"url", std::string(url)}});
    return hand(std::string(url));
}

} // namespace rt
