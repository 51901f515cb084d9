#pragma once
/// Opening a link in the browser. Only the schemes http, https, mailto and tel are
/// opened: an address can come from an editable translation file, and must not open local
/// files or programs. Anything else, and an empty address, is refused with a warning.
/// The headless backend records the address in the journal; the desktop backend hands it
/// to the desktop's opener (xdg-open) as one argument, started without a shell.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Engine;

class UrlOpener {
public:
    enum class Backend { Headless, Desktop };

    static UrlOpener& of(Engine& engine);
    explicit UrlOpener(Engine& engine) : m_engine(engine) {}

    void setBackend(Backend backend) { m_backend = backend; }

    /// True when the address was handed on (recorded or started).
    bool openURL(std::string_view url);
    /// Addresses opened so far.
    const std::vector<std::string>& opened() const { return m_opened; }

    /// Whether the address has an allowed scheme ("https://...", "mailto:...").
    static bool isAllowed(std::string_view url);

private:
    Engine& m_engine;
    Backend m_backend = Backend::Headless;
    std::vector<std::string> m_opened;
};

} // namespace rt
