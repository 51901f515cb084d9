#pragma once
/// One run of the catalogue: its engine, set up over the content and data folders, with
/// the outside services of the chosen mode (Services). The interactive run gives it the
/// real-time loop (runRealtime); the session host drives it frame by frame (step).

#include "app/Services.h"

#include "platform/core/Engine.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The world an App makes.
struct AppConfig {
    std::filesystem::path content;
    std::filesystem::path dataDir;
    std::string systemLanguage = "English";
    /// The words the catalogue's components see after the program's name.
    std::vector<std::string> appArgs;
    /// The screen the app sees, in pixels, until a window says otherwise: rt::Screen, the
    /// canvas layout, where the pointer commands touch, and the size of screenshots.
    int width = 1280;
    int height = 720;
    /// Where every journal entry, and every log line as a "log" entry, is written as JSON
    /// lines from before the services are installed until the app ends (its shutdown
    /// included); empty for none.
    std::filesystem::path events;
};

class App {
public:
    /// Registers the catalogue's classes, makes the engine, opens the events file and
    /// installs the services of `services.mode` (the window's size is the config's). Notes
    /// on what the desktop could not do go to `notes`. When the events file cannot be
    /// written nothing is installed and eventsWritable() is false: the caller stops.
    explicit App(const AppConfig& config, ServicesOptions services = {});
    App(const AppConfig& config, ServicesOptions services, std::ostream& notes);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    rt::Engine& engine() { return *m_engine; }
    const Services& services() const { return m_services; }

    bool eventsWritable() const { return m_eventsWritable; }

    /// Loads the first scene; false, with `problem` set, when it cannot.
    bool start(std::string_view scene, std::string& problem);
    /// Runs one frame of dt seconds.
    void step(double dt) { m_engine->step(dt); }
    /// Runs the real-time loop until the app quits or keepRunning returns false; the exit
    /// status the app asked for.
    int runRealtime(const std::function<bool()>& keepRunning);

private:
    class JournalLogSink;

    bool writeEventsTo(const std::filesystem::path& file);

    /// Declared before the engine: the engine records the sources it silences as it shuts
    /// down, and the file must still be there to take them.
    std::ofstream m_events;
    std::unique_ptr<rt::Engine> m_engine;
    std::unique_ptr<JournalLogSink> m_journalLog;
    Services m_services;
    bool m_eventsWritable = true;
};

} // namespace app
