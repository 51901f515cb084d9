#pragma once
/// Keyboard state as components read it: keys that went down in this frame. Keys
/// queued by a backend or a script go down in the input step of the next frame.
/// Axes ("Mouse X") hold one value a frame: what was set since the last frame, else 0.

#include <string>
#include <string_view>
#include <utility>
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
    /// The primary pointer (the first mouse button or touch) went down or up anywhere on
    /// the screen; seen in the next frame by getMouseButtonDown(0) / getMouseButtonUp(0).
    void queuePointerDown() { m_pointerDownQueued = true; }
    void queuePointerUp() { m_pointerUpQueued = true; }
    /// True when the button (0: the primary pointer) went down / up during this frame.
    bool getMouseButtonDown(int button) const { return button == 0 && m_pointerDown; }
    bool getMouseButtonUp(int button) const { return button == 0 && m_pointerUp; }

    /// Input waits for the next frame (a key, a pointer change, an axis value), or this
    /// frame had some: a frame loop that sleeps while nothing moves runs the next frame.
    bool hasActivity() const {
        if (!m_queued.empty() || !m_down.empty() || m_pointerDownQueued || m_pointerUpQueued ||
            m_pointerDown || m_pointerUp) {
            return true;
        }
        for (const auto& a : m_axes) {
            if (a.current != 0.0f || a.pending != 0.0f) {
                return true;
            }
        }
        return false;
    }

    /// The input step: this frame's keys are the ones queued since the last frame, and
    /// each axis takes the value set for it (0 when none was).
    void beginFrame() {
        m_down.clear();
        m_down.swap(m_queued);
        m_pointerDown = std::exchange(m_pointerDownQueued, false);
        m_pointerUp = std::exchange(m_pointerUpQueued, false);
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
    bool m_pointerDownQueued = false;
    bool m_pointerUpQueued = false;
    bool m_pointerDown = false;
    bool m_pointerUp = false;
    std::vector<std::string> m_queued;
    std::vector<std::string> m_down;
};

} // namespace rt
