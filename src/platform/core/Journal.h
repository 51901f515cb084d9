#pragma once
/// The record of what happened in a run: log lines, usage events, sound operations,
/// permission requests, scene changes and saved files, each one JSON object with the
/// game time and frame. Tests and the session runner subscribe; `--events FILE`
/// writes it as JSON lines.

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace rt {

class Journal {
public:
    using Listener = std::function<void(const nlohmann::json&)>;

    /// Records an entry of a type ("log", "event", "sound", "permission", "scene",
    /// "file", ...) with its fields; time and frame are added.
    void record(std::string_view type, nlohmann::json fields);
    /// Subscribes; returns an id for unsubscribe.
    int subscribe(Listener listener);
    void unsubscribe(int id);

    void setNow(double time, std::int64_t frame) {
        m_time = time;
        m_frame = frame;
    }

private:
    double m_time = 0.0;
    std::int64_t m_frame = 0;
    int m_nextId = 1;
    std::vector<std::pair<int, Listener>> m_listeners;
};

} // namespace rt
