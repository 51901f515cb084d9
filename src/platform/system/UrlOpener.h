#pragma once
/// Opening a link in the browser. Only the schemes http, https, mailto and tel are
/// opened: an address can come from an editable translation file, and must not open local
/// files or programs. Anything else, and an empty address, is refused with a warning.
/// An allowed address is recorded (a "url" journal entry and opened()) and handed to the
/// backend (hand): the headless one only records it, the desktop one gives it to the
/// desktop's opener.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Engine;

class UrlOpener {
public:
    static constexpr const char* kServiceName = "UrlOpener";

    /// The engine's installed link opener; MissingService when there is none.
    static UrlOpener& of(Engine& engine);
    explicit UrlOpener(Engine& engine) : m_engine(engine) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// True when the address was handed on (recorded or started).
    bool openURL(std::string_view url);
    /// Addresses opened so far.
    const std::vector<std::string>& opened() const { return m_opened; }

    /// Whether the address has an allowed scheme ("https://...", "mailto:...").
    static bool isAllowed(std::string_view url);

protected:
    /// Hands an allowed address, already recorded, to the platform; false (after logging
    /// why) when it could not.
    virtual bool hand(const std::string& url) = 0;

private:
    Engine& m_engine;
    std::vector<std::string> m_opened;
};

} // namespace rt
