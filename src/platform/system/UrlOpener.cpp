#include "platform/system/UrlOpener.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <memory>

extern char** environ;

namespace rt {

UrlOpener& UrlOpener::of(Engine& engine) {
    return engine.serviceOrMake<UrlOpener>([&] { return std::make_shared<UrlOpener>(engine); });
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
    if (m_backend == Backend::Headless) {
        return true;
    }
    // One argument, no shell: the address cannot turn into a command.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::warning("Cannot start xdg-open to open \"{}\"", address);
        return false;
    }
    // The opener hands the address to the browser and exits; don't leave a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

} // namespace rt
