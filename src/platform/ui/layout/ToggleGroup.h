#pragma once
/// Keeps at most one of its toggles on.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace rt {

class Toggle;

/// A toggle group (content class "ToggleGroup"). When one member turns on, every other
/// member that is on turns off. With allowSwitchOff false a click cannot turn the last
/// toggle off.
class ToggleGroup : public Component {
public:
    static constexpr const char* kClassName = "ToggleGroup";
    static void describe(ClassBuilder<ToggleGroup>& b);

    bool allowSwitchOff = false;

    /// Members, in joining order; destroyed ones are dropped.
    std::vector<Toggle*> toggles() const;
    /// The members that are on.
    std::vector<Toggle*> activeToggles() const;
    bool anyTogglesOn() const { return !activeToggles().empty(); }

    /// Used by Toggle.
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    /// Switches every member but `on` off, raising their events when `notify`.
    void notifyToggleOn(Toggle& on, bool notify);

private:
    std::vector<Handle<Toggle>> m_toggles;
};

} // namespace rt
