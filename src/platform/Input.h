#pragma once
/// Keyboard state as components read it: keys that went down in this frame. Keys
/// queued by a backend or a script go down in the input step of the next frame.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Input {
public:
    /// Queues a key press (by name: "escape", "space", "a", ...) for the next frame.
    void queueKeyDown(std::string key) { m_queued.push_back(std::move(key)); }
    /// True when the key went down in the current frame.
    bool getKeyDown(std::string_view key) const {
        for (const auto& k : m_down) {
            if (k == key) {
                return true;
            }
        }
        return false;
    }
    /// The input step: this frame's keys are the ones queued since the last frame.
    void beginFrame() {
        m_down.clear();
        m_down.swap(m_queued);
    }

private:
    std::vector<std::string> m_queued;
    std::vector<std::string> m_down;
};

} // namespace rt
