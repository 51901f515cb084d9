#pragma once
/// A slider: a value between a minimum and a maximum, optionally whole numbers, that
/// raises onValueChanged with the new value whenever it changes.

#include "platform/reflect/Messages.h"
#include "platform/ui/Selectable.h"

namespace rt {

/// An interface slider (content class "Slider"). The value is always within the range
/// (the bounds in either order) and, with wholeNumbers, rounded to the nearest integer.
/// Setting it from code works whether the slider is interactable or not: interactable
/// only concerns the user's input.
class Slider : public Selectable {
public:
    static constexpr const char* kClassName = "Slider";
    static void describe(ClassBuilder<Slider>& b);

    /// Raised with the new value (a float) each time the value changes.
    PersistentEvent onValueChanged;

    /// The current value, always within the range.
    float value() const { return m_value; }
    /// Clamps (and rounds) the value; raises onValueChanged when it changed.
    void setValue(float value);
    /// As setValue, without raising onValueChanged.
    void setValueWithoutNotify(float value);

    /// The bounds of the range, as authored (either may be the larger).
    float minValue() const { return m_minValue; }
    /// Changes a bound; the value is clamped again and the change, if any, raised.
    void setMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float value);
    /// Whether the value is rounded to whole numbers; changing it clamps again.
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool on);

    /// The value as a fraction of the range, 0 at minValue and 1 at maxValue; 0 for an
    /// empty range.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

protected:
    /// The authored value may lie outside the authored range; it is clamped here
    /// without raising the event, as nothing has changed from the author's view.
    void onCreate() override;

private:
    float constrain(float value) const;
    void set(float value, bool notify);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
};

} // namespace rt
