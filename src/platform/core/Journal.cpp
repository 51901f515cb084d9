/*
 * Stamps each entry with the time and frame last given to setNow and hands it to the listeners in
 * subscription order; with no listeners the entry is dropped.
 */
#include "platform/core/Journal.h"

#include <algorithm>

namespace rt {

void Journal::record(std::string_view type, nlohmann::json fields) {
    if (m_listeners.empty()) {
        return;
    }
    nlohmann::json entry = nlohmann::json::object();
    entry["time"] = m_time;
    entry["frame"] = m_frame;
    entry["type"] = type;
    // Copied last, so a field named time, frame or type replaces the stamped value.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        entry[it.key()] = it.value();
    }
    const auto listeners = m_listeners; // a listener may unsubscribe while called
    for (const auto& [id, l] : listeners) {
        l(entry);
    }
}

int Journal::subscribe(Listener listener) {
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

// Unknown ids are ignored.
void Journal::unsubscribe(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const auto& p) { return p.first == id; }),
                      m_listeners.end());
}

} // namespace rt
