#pragma once
/// The session host over the runtime: drives the catalogue's App at a fixed dt and
/// answers a session script's commands and expectations.

#include "app/App.h"
#include "app/SessionHost.h"

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

/// The App's world (AppConfig) and what the host does with it.
struct HostOptions : AppConfig {
    std::string scene;
    double dt = 1.0 / 60.0;
};

class EngineHost : public SessionHost {
public:
    /// Drives `app`, which must outlive the host; `options` give the scene and the dt
    /// (the App was made with their AppConfig).
    EngineHost(App& app, HostOptions options);
    ~EngineHost() override;

    rt::Engine& engine() { return *m_engine; }
    App& app() { return m_app; }

    /// Resolves a script PATH: names from a scene root, or "#tag" (the first active object
    /// with the tag) optionally followed by "/child/path". Inactive objects are found.
    rt::SceneObject* resolve(std::string_view path) const;

    Result language(std::string_view name) override;
    Result args(const std::vector<std::string>& words) override;
    Result start() override;
    Result runFrame() override;
    double time() const override { return m_engine->time(); }

    Result click(std::string_view path) override;
    Result press(std::string_view path) override;
    Result release(std::string_view path) override;
    Result leave(std::string_view path) override;
    Result drag(std::string_view path, double dx) override;
    Result dragAt(double x, double y, double dx) override;
    Result clickAt(double x, double y) override;
    Result pressAt(double x, double y) override;
    Result releaseAt(double x, double y) override;
    Result key(std::string_view name) override;
    Result clock(const rt::LocalDateTime& at) override;
    Result send(std::string_view path, std::string_view method,
                const std::optional<std::string>& argument) override;
    Result spawn(std::string_view templateName, const std::optional<std::string>& parent) override;
    Result grant(std::string_view permission) override;
    Result deny(std::string_view permission) override;
    Result found(std::string_view target) override;
    Result lost(std::string_view target) override;
    Result screenshot(std::string_view file) override;

    Result expectActive(std::string_view path) override;
    Result expectInactive(std::string_view path) override;
    Result expectText(std::string_view path, std::string_view text) override;
    Result expectField(std::string_view path, std::string_view className, std::string_view field,
                       std::string_view value) override;
    Result expectSound(std::string_view path, std::string_view clip) override;
    Result expectSilent(std::string_view path) override;
    Result expectEnabled(std::string_view path, std::string_view className, bool enabled) override;
    Result expectChildren(std::string_view path, std::int64_t count) override;

    std::size_t logLineCount() const override { return m_log.records().size(); }
    rt::LogRecord logLine(std::size_t index) const override { return m_log.records()[index]; }
    std::size_t usageEventCount() const override { return m_events.size(); }
    UsageEvent usageEvent(std::size_t index) const override { return m_events[index]; }

    /// Where the pointer commands touch the object at PATH, checked as they check it: the
    /// point, or an error naming what is wrong (no object, off the screen, covered by
    /// another object, whose path it gives).
    Result touchPoint(std::string_view path, glm::vec2& at);

private:
    Result pointOnScreen(double x, double y) const;
    /// Lifts the pointer of an unfinished drag, so that the next gesture starts afresh.
    void endDrag();

    struct DragGesture {
        rt::Handle<rt::SceneObject> object;
        /// Went down at a screen point (drag-at), not on an object.
        bool atPoint = false;
        glm::vec2 at{0.0f};
        bool active = false;
        bool draggedSinceFrame = false;
    };

    App& m_app;
    HostOptions m_options;
    rt::Engine* m_engine;
    rt::CaptureLogSink m_log;
    std::vector<UsageEvent> m_events;
    int m_journalListener = 0;
    DragGesture m_drag;
    /// The PATH of the last `press`, while the pointer may still be down from it.
    std::string m_pressedPath;
};

/// Resolves a script PATH in the engine, as EngineHost::resolve does.
rt::SceneObject* resolvePath(const rt::Engine& engine, std::string_view path);

/// Compares a written field value with a script's VALUE: numbers within 1e-4 (relative
/// for large ones), booleans and null by value, strings exactly, arrays element-wise.
/// VALUE is read as JSON when it parses, otherwise as a string.
bool fieldValueMatches(const nlohmann::json& actual, std::string_view expected);

} // namespace app
