#pragma once
/// A running asynchronous operation (scene load or unload): a progress between 0 and
/// 1 and one completion event, raised between frames by the engine.

#include <functional>
#include <string>
#include <vector>

namespace rt {

class AsyncOperation {
public:
    using Handler = std::function<void(AsyncOperation&)>;

    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    /// True when the operation ended without doing its work (a content error).
    bool failed() const { return m_failed; }
    const std::string& sceneName() const { return m_sceneName; }
    /// For a failed load, its first error ("scenes/main.json at /objects/2: expected ...").
    const std::string& problem() const { return m_problem; }

    /// Subscribes to the completion event; a handler added after completion is not called.
    void onCompleted(Handler handler) { m_handlers.push_back(std::move(handler)); }

private:
    friend class Engine;
    void complete(bool failed) {
        m_progress = 1.0f;
        m_done = true;
        m_failed = failed;
        auto handlers = std::move(m_handlers);
        m_handlers.clear();
        for (auto& h : handlers) {
            h(*this);
        }
    }

    float m_progress = 0.0f;
    bool m_done = false;
    bool m_failed = false;
    std::string m_sceneName;
    std::string m_problem;
    std::vector<Handler> m_handlers;
};

} // namespace rt
