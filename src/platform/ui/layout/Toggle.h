#pragma once
/// An on/off control, optionally one of a toggle group.

#include "platform/core/Handle.h"
#include "platform/reflect/Messages.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace rt {

class ToggleGroup;

/// A toggle (content class "Toggle"). A click flips it (unless its group keeps the last
/// one on); every change of isOn raises onValueChanged with the new value as a bool,
/// authored calls first, then run-time listeners.
class Toggle : public Selectable {
public:
    static constexpr const char* kClassName = "Toggle";
    static void describe(ClassBuilder<Toggle>& b);

    /// Raised with the new value on every change.
    PersistentEvent onValueChanged;

    bool isOn() const { return m_isOn; }
    /// Sets the value; a change raises onValueChanged and, when it turns on, switches the
    /// group's other toggles off (each raising its own event).
    void setIsOn(bool on);
    /// Sets the value without raising the event; the group still keeps one on.
    void setIsOnWithoutNotify(bool on);

    /// The group this toggle belongs to, or nullptr.
    ToggleGroup* group() const { return m_group.get(); }
    /// Joins a group (leaving the previous one); an on toggle joining switches the
    /// group's other toggles off.
    void setGroup(ToggleGroup* group);

    /// Flips the value, as a user's click does.
    bool onPointerClick() override;

    /// The check mark: shown while the toggle is on, hidden while it is off.
    Handle<Graphic> graphic;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool m_isOn = true;
    Handle<ToggleGroup> m_group;
};

} // namespace rt
