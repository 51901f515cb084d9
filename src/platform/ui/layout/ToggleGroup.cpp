/*
 * Keeps the member list and switches the others off when one turns on. Toggle calls in when it
 * joins, leaves or turns on; notifyToggleOn() calls back into the toggles, which do not report
 * turning off to the group, so the exchange ends there.
 */
#include "platform/ui/layout/ToggleGroup.h"

#include "platform/ui/layout/Toggle.h"

#include <algorithm>

namespace rt {

void ToggleGroup::describe(ClassBuilder<ToggleGroup>& b) {
    b.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : m_toggles) {
        if (Toggle* t = h.get(); t && !t->isDestroyed()) {
            out.push_back(t);
        }
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    // Joining twice keeps a single entry.
    for (const auto& h : m_toggles) {
        if (h.get() == &toggle) {
            return;
        }
    }
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    // Empty handles are cleared out in the same sweep.
    std::erase_if(m_toggles, [&](const Handle<Toggle>& h) { return !h || h.get() == &toggle; });
}

void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
    // A copy: an event handler may join or leave toggles.
    for (Toggle* t : toggles()) {
        // isOn() is read at each step, so a toggle that a handler has already switched off is
        // skipped.
        if (t != &on && t->isOn()) {
            if (notify) {
                t->setIsOn(false);
            } else {
                t->setIsOnWithoutNotify(false);
            }
        }
    }
}

} // namespace rt
