#pragma once
/// Keyboard state as components read it: keys that went down in this frame. Keys
/// queued by a backend or a script go down in the input step of the next frame.
/// Axes ("Mouse X") hold one value a frame: what was set since the last frame, else 0.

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
    /// The axis's value in the current frame (the horizontal pointer movement of this
    /// frame for "Mouse X"); 0 for an axis nobody set for this frame.
    float axis(std::string_view name) const {
        for (const auto& a : m_axes) {
            if (a.name == name) {
                return a.current;
            }
        }
        return 0.0f;
    }
    /// Sets the axis's value for the next frame; a later call before that frame replaces it.
    void setAxis(std::string_view name, float value) {
        for (auto& a : m_axes) {
            if (a.name == name) {
                a.pending = value;
                return;
            }
        }
        m_axes.push_back({std::string(name), 0.0f, value});
    }
    /// The input step: this frame's keys are the ones queued since the last frame, and
    /// each axis takes the value set for it (0 when none was).
    void beginFrame() {
        m_down.clear();
        m_down.swap(m_queued);
        // Entries stay once made, so that a steady drag does not allocate.
        for (auto& a : m_axes) {
            a.current = a.pending;
            a.pending = 0.0f;
        }
    }

private:
    struct Axis {
        std::string name;
        float current = 0.0f;
        float pending = 0.0f;
    };
    std::vector<Axis> m_axes;
    std::vector<std::string> m_queued;
    std::vector<std::string> m_down;
};

} // namespace rt
