/*
 * Sets up one engine for a run and connects it to the journal, the log and the services of the
 * chosen mode. The constructor registers the classes, fills the environment, opens the events file
 * if one is configured and only then installs the services. After that, start() loads a scene and
 * runRealtime() hands the loop to the engine and returns its exit status.
 */
#include "app/App.h"

#include "app/Registration.h"
#include "app/SessionCommand.h"

#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/system/Screen.h"

#include <iostream>

namespace app {

// Log lines join the journal, so that the events file holds them in order with the rest.
class App::JournalLogSink : public rt::LogSink {
public:
    explicit JournalLogSink(rt::Journal& journal) : m_journal(journal) {}
    void write(const rt::LogRecord& r) override {
        m_journal.record(
            "log", {{"level", std::string(rt::logLevelName(r.level))}, {"message", r.message}});
    }

private:
    rt::Journal& m_journal;
};

App::App(const AppConfig& config, ServicesOptions services) : App(config, services, std::cerr) {}

App::App(const AppConfig& config, ServicesOptions services, std::ostream& notes) {
    registerAllClasses();
    rt::EngineOptions eo;
    eo.contentRoot = config.content;
    eo.defaultServices = false; // the services of the mode, below
    m_engine = std::make_unique<rt::Engine>(eo);
    auto& env = m_engine->environment();
    env.systemLanguage = config.systemLanguage;
    env.persistentDataPath = config.dataDir;
    env.dataPath = config.content;
    env.args = {"catalogue"};
    env.args.insert(env.args.end(), config.appArgs.begin(), config.appArgs.end());
    // Comes before the services so that whatever is journalled while they install reaches the
    // file. On failure construction stops here, without services or a screen size, and
    // m_eventsWritable records it.
    if (!config.events.empty() && !writeEventsTo(config.events)) {
        m_eventsWritable = false;
        return;
    }
    services.window.width = config.width;
    services.window.height = config.height;
    m_services = Services::install(*m_engine, services, notes);
    // Until a window's drawable says otherwise.
    rt::Screen::of(*m_engine).setSize(config.width, config.height);
}

App::~App() {
    // The sink holds a reference to the engine's journal, so it must leave the log before the
    // engine is destroyed.
    if (m_journalLog) {
        rt::Log::removeSink(m_journalLog.get());
    }
    m_engine.reset();
}

bool App::writeEventsTo(const std::filesystem::path& file) {
    m_events.open(file, std::ios::binary | std::ios::trunc);
    if (!m_events) {
        return false;
    }
    m_engine->journal().subscribe([this](const nlohmann::json& e) {
        m_events << e.dump() << '\n';
        // Flushing after each event keeps the lines written so far readable if the process ends
        // abruptly.
        m_events.flush();
    });
    if (!m_journalLog) {
        m_journalLog = std::make_unique<JournalLogSink>(m_engine->journal());
        rt::Log::addSink(m_journalLog.get());
    }
    return true;
}

bool App::start(std::string_view scene, std::string& problem) {
    if (!m_engine->loadScene(scene)) {
        problem = "the scene " + quote(scene) + " could not be loaded (see the log)";
        return false;
    }
    return true;
}

int App::runRealtime(const std::function<bool()>& keepRunning) {
    m_engine->runRealtime(keepRunning);
    return m_engine->exitStatus();
}

} // namespace app
