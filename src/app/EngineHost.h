#pragma once
/// The session host over the runtime: runs the catalogue's engine at a fixed dt and
/// answers a session script's commands and expectations.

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

struct HostOptions {
    std::filesystem::path content;
    std::string scene;
    std::filesystem::path dataDir;
    double dt = 1.0 / 60.0;
    std::string systemLanguage = "English";
    std::vector<std::string> appArgs;
    /// The screen the app sees, in pixels: rt::Screen, the canvas layout, where the pointer
    /// commands touch, and the size of screenshots.
    int width = 1280;
    int height = 720;
};

class EngineHost : public SessionHost {
public:
    explicit EngineHost(HostOptions options);
    ~EngineHost() override;

    rt::Engine& engine() { return *m_engine; }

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

    HostOptions m_options;
    std::unique_ptr<rt::Engine> m_engine;
    rt::CaptureLogSink m_log;
    std::vector<UsageEvent> m_events;
    int m_journalListener = 0;
    DragGesture m_drag;
    /// The PATH of the last `press`, while the pointer may still be down from it.
    std::string m_pressedPath;
};

/// Compares a written field value with a script's VALUE: numbers within 1e-4 (relative
/// for large ones), booleans and null by value, strings exactly, arrays element-wise.
/// VALUE is read as JSON when it parses, otherwise as a string.
bool fieldValueMatches(const nlohmann::json& actual, std::string_view expected);

} // namespace app
