#pragma once
/// The catalogue's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The range of --dt, in seconds.
inline constexpr double kMinDt = 1e-4;
inline constexpr double kMaxDt = 1.0;

struct AppOptions {
    std::filesystem::path content;
    std::string scene;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> events;
    std::optional<std::filesystem::path> dataDir;
    double dt = 1.0 / 60.0;
    /// The screen size in pixels (--size WxH, or --width and --height): the window's, or
    /// for a script the screen its app sees and its screenshots have; and fullscreen.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Objects whose screen rectangle the real-time run writes to the events file each time
    /// it changes (--trace-rect PATH, repeatable), so that a test driving the real window
    /// knows where to point.
    std::vector<std::string> traceRects;
    bool help = false;
    bool version = false;
    /// Words after "--" (or unknown words starting with "-" that the app passes on, such
    /// as "-forceLanguage fr_FR"): the command line the catalogue's components see.
    std::vector<std::string> appArgs;
};

/// Parses argv. On a bad option returns nothing and sets `error` to a line naming it.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& argv, std::string& error);

/// The text of --help.
std::string usageText();

/// The default persistent data folder: $XDG_DATA_HOME/portiqa, else ~/.local/share/portiqa.
std::filesystem::path defaultDataDir();

} // namespace app
