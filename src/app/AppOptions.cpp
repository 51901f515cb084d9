#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <tuple>
#include <utility>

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

// A value the catalogue refuses, with the line that says why.
struct BadValue {
    std::string message;
};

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

int pixels(const std::string& option, const std::string& v) {
    int n = 0;
    if (!parsePixels(v, n)) {
        throw BadValue{option + " expects a whole number of pixels from 16 to 8192, got \"" + v +
                       "\""};
    }
    return n;
}

std::pair<int, int> size(const std::string& v) {
    const auto x = v.find_first_of("xX");
    int w = 0;
    int h = 0;
    if (x == std::string::npos || !parsePixels(std::string_view(v).substr(0, x), w) ||
        !parsePixels(std::string_view(v).substr(x + 1), h)) {
        throw BadValue{"--size expects WxH, two whole numbers of pixels from 16 to 8192 such as "
                       "1280x720, got \"" +
                       v + "\""};
    }
    return {w, h};
}

double frameTime(const std::string& v) {
    double dt = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), dt);
    // Below 0.1 ms a wait of one second is ten thousand frames and more; above one second a
    // frame is no longer a frame.
    if (ec != std::errc() || p != v.data() + v.size() || !(dt >= kMinDt) || !(dt <= kMaxDt)) {
        throw BadValue{"--dt expects a frame time in seconds from 0.0001 to 1, got \"" + v + "\""};
    }
    return dt;
}

} // namespace

std::optional<AppOptions> parseOptions(const std::vector<std::string>& argv, std::string& error) {
    AppOptions o;
    // Words after the first "--" are the catalogue's own command line, whatever they are.
    const auto first = argv.empty() ? argv.end() : argv.begin() + 1;
    const auto separator = std::find(first, argv.end(), std::string("--"));
    std::vector<std::string> words(first, separator);

    // The help text is usageText(), written by hand; the parser only notes that it was asked
    // for. Words it does not know are kept, in order, for the catalogue's command line.
    CLI::App cli("catalogue");
    cli.set_help_flag();
    cli.allow_extras();
    // An option given twice takes its last value, as a later word overrides an earlier one.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Each value is checked as it is read, so that the first bad word is the one reported.
    auto checked = [](auto check) {
        return [check](const std::string& v) {
            (void)check(v);
        };
    };

    std::string content, script, events, dataDir, sizeText, widthText, heightText, dtText;
    cli.add_flag("--help", o.help);
    cli.add_flag("--version", o.version);
    cli.add_flag("--headless", o.headless);
    cli.add_flag("--fullscreen", o.fullscreen);
    cli.add_option("--content", content);
    cli.add_option("--scene", o.scene);
    cli.add_option("--script", script);
    cli.add_option("--events", events);
    cli.add_option("--data-dir", dataDir);
    cli.add_option("--size", sizeText)->each(checked(size));
    cli.add_option("--width", widthText)->each(checked([](const std::string& v) {
        return pixels("--width", v);
    }));
    cli.add_option("--height", heightText)->each(checked([](const std::string& v) {
        return pixels("--height", v);
    }));
    cli.add_option("--dt", dtText)->each(checked(frameTime));
    // Repeatable, one word each time.
    cli.add_option("--trace-rect", o.traceRects)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        cli.parse(reversed);
    } catch (const BadValue& bad) {
        error = bad.message;
        return std::nullopt;
    } catch (const CLI::ArgumentMismatch&) {
        // An option with a value takes the next word, whatever it is: only the last word of
        // the options can be one without its value.
        error = words.back().substr(0, words.back().find('=')) + " needs a value";
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        error = std::string(e.what()) + " (see --help)";
        return std::nullopt;
    }

    for (const std::string& word : cli.remaining()) {
        if (word == "-h") {
            o.help = true;
        } else if (word.rfind("--", 0) == 0) {
            error = "unknown option " + word + " (see --help)";
            return std::nullopt;
        } else {
            // One-dash words belong to the catalogue's own command line.
            o.appArgs.push_back(word);
        }
    }
    o.appArgs.insert(o.appArgs.end(), separator == argv.end() ? separator : separator + 1,
                     argv.end());

    // Which of --size and --width/--height came last sets that side.
    for (const CLI::Option* given : cli.parse_order()) {
        if (given->get_name() == "--size") {
            std::tie(o.width, o.height) = size(sizeText);
        } else if (given->get_name() == "--width") {
            o.width = pixels("--width", widthText);
        } else if (given->get_name() == "--height") {
            o.height = pixels("--height", heightText);
        }
    }
    if (cli.count("--dt")) {
        o.dt = frameTime(dtText);
    }
    o.content = content;
    if (cli.count("--script")) {
        o.script = script;
    }
    if (cli.count("--events")) {
        o.events = events;
    }
    if (cli.count("--data-dir")) {
        o.dataDir = dataDir;
    }
    return o;
}

} // namespace app
