#include "app/AppOptions.h"

#include <charconv>
#include <cstdlib>

namespace app {

std::string usageText() {
    return "Usage: catalogue [options] [-- app arguments]\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --content DIR       the content folder (default: the bundled content)\n"
           "  --scene NAME        the first scene (default: startup)\n"
           "  --headless          run without a window (offscreen rendering)\n"
           "  --size WxH          the screen size in pixels, of the window or of a script's\n"
           "                      headless screen (default 1280x720)\n"
           "  --width N, --height N  the same, one side at a time\n"
           "  --fullscreen        fill the display\n"
           "  --script FILE       run a session script headless at a fixed dt and exit\n"
           "                      with its status (0 passed, 1 failed, 2 rejected)\n"
           "  --events FILE       write every log line, event, sound, permission request,\n"
           "                      scene change and saved file as JSON lines\n"
           "  --dt SECONDS        the fixed frame time of scripts, 0.0001 to 1 (default 1/60)\n"
           "  --data-dir DIR      the persistent data folder (default\n"
           "                      $XDG_DATA_HOME/portiqa or ~/.local/share/portiqa)\n"
           "  --trace-rect PATH   in a window, write the screen rectangle of the object at\n"
           "                      PATH to the events file whenever it changes (repeatable)\n"
           "\n"
           "Arguments after \"--\", and options with one dash such as -forceLanguage fr_FR,\n"
           "are handed to the catalogue as its command line.\n";
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "portiqa";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "portiqa";
    }
    return std::filesystem::temp_directory_path() / "portiqa";
}

namespace {

// A side of the window: a whole number of pixels from 16 to 8192, and nothing else.
bool parsePixels(std::string_view text, int& out) {
    int n = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || p != text.data() + text.size() || n < 16 || n > 8192) {
        return false;
    }
    out = n;
    return true;
}

} // namespace

std::optional<AppOptions> parseOptions(const std::vector<std::string>& argv, std::string& error) {
    AppOptions o;
    auto value = [&](std::size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= argv.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        return argv[++i];
    };
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (a == "--") {
            o.appArgs.insert(o.appArgs.end(), argv.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             argv.end());
            break;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            auto v = value(i, a);
            if (!v) {
                return std::nullopt;
            }
            const auto x = v->find_first_of("xX");
            int w = 0;
            int h = 0;
            if (x == std::string::npos || !parsePixels(std::string_view(*v).substr(0, x), w) ||
                !parsePixels(std::string_view(*v).substr(x + 1), h)) {
                error = "--size expects WxH, two whole numbers of pixels from 16 to 8192 such "
                        "as 1280x720, got \"" +
                        *v + "\"";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--width" || a == "--height") {
            auto v = value(i, a);
            if (!v) {
                return std::nullopt;
            }
            int n = 0;
            if (!parsePixels(*v, n)) {
                error = a + " expects a whole number of pixels from 16 to 8192, got \"" + *v + "\"";
                return std::nullopt;
            }
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--trace-rect") {
            auto v = value(i, a);
            if (!v) {
                return std::nullopt;
            }
            o.traceRects.push_back(*v);
        } else if (a == "--content" || a == "--scene" || a == "--script" || a == "--events" ||
                   a == "--data-dir" || a == "--dt") {
            auto v = value(i, a);
            if (!v) {
                return std::nullopt;
            }
            if (a == "--content") {
                o.content = *v;
            } else if (a == "--scene") {
                o.scene = *v;
            } else if (a == "--script") {
                o.script = *v;
            } else if (a == "--events") {
                o.events = *v;
            } else if (a == "--data-dir") {
                o.dataDir = *v;
            } else {
                double dt = 0;
                auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), dt);
                // Below 0.1 ms a wait of one second is ten thousand frames and more; above
                // one second a frame is no longer a frame.
                if (ec != std::errc() || p != v->data() + v->size() || !(dt >= kMinDt) ||
                    !(dt <= kMaxDt)) {
                    error =
                        "--dt expects a frame time in seconds from 0.0001 to 1, got \"" + *v + "\"";
                    return std::nullopt;
                }
                o.dt = dt;
            }
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        } else {
            // One-dash words belong to the catalogue's own command line.
            o.appArgs.push_back(a);
        }
    }
    return o;
}

} // namespace app
