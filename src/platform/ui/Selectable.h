#pragma once
/// The base of the interface controls that take user input (buttons, sliders, and the
/// toggles to come): the interactable switch, and whether the canvas groups above let
/// the control take input.

#include "platform/core/Component.h"

namespace rt {

/// A control that takes user input. Abstract: content adds one of its concrete kinds.
class Selectable : public Component {
public:
    static constexpr const char* kClassName = "Selectable";
    static void describe(ClassBuilder<Selectable>& b);

    ~Selectable() override = 0;

    /// The control's own switch; the canvas groups above it may still refuse input.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    /// The own switch and every enabled canvas group above allow input.
    bool isInteractable() const;

    /// A pointer click reached the control (ui::click has checked that it may take it).
    /// Returns whether the control does something with clicks.
    virtual bool onPointerClick() { return false; }

private:
    bool m_interactable = true;
};

} // namespace rt
