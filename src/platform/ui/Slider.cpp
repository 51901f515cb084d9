/*
 * Keeps a slider's value inside its range and reports its changes. The setters all end in set(),
 * which constrains the request, compares it with the stored value and raises the event only for a
 * real difference. Changing a bound or the rounding sends the stored value through the same path
 * again.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Slider::describe(ClassBuilder<Slider>& b) {
    b.base<Selectable>()
        .field("minValue", &Slider::m_minValue)
        .field("maxValue", &Slider::m_maxValue)
        .field("wholeNumbers", &Slider::m_wholeNumbers)
        .field("value", &Slider::m_value)
        .field("onValueChanged", &Slider::onValueChanged)
        .property("normalizedValue", &Slider::normalizedValue)
        .method("setValue", &Slider::setValue)
        .method("setNormalizedValue", &Slider::setNormalizedValue);
}

float Slider::constrain(float value) const {
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    // Rounded before clamping, so that the value stays in range even between bounds
    // that are not whole numbers.
    return std::clamp(m_wholeNumbers ? std::round(value) : value, lo, hi);
}

void Slider::set(float value, bool notify) {
    const float v = constrain(value);
    // Compared after constraining: in a range of 0 to 1 with the value at 1, a request for 5
    // becomes 1 again and raises nothing.
    if (v == m_value) {
        return;
    }
    // Stored before the event is raised, so that a listener that reads value() gets the new one.
    m_value = v;
    if (notify) {
        onValueChanged.invoke(Value(v));
    }
}

void Slider::setValue(float value) {
    set(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}

void Slider::setMinValue(float value) {
    m_minValue = value;
    set(m_value, true);
}

void Slider::setMaxValue(float value) {
    m_maxValue = value;
    set(m_value, true);
}

void Slider::setWholeNumbers(bool on) {
    m_wholeNumbers = on;
    set(m_value, true);
}

float Slider::normalizedValue() const {
    // Guards the division below. Reversed bounds need no special case, as both differences change
    // sign: bounds 10 and 0 with the value 7.5 give -2.5 / -10 = 0.25.
    if (m_maxValue == m_minValue) {
        return 0.0f;
    }
    return (m_value - m_minValue) / (m_maxValue - m_minValue);
}

void Slider::setNormalizedValue(float fraction) {
    // The fraction is not limited here; constrain() does that later. In a range of 10 to 20, 0.25
    // asks for 12.5, which wholeNumbers turns into 13.
    setValue(m_minValue + (m_maxValue - m_minValue) * fraction);
}

void Slider::onCreate() {
    m_value = constrain(m_value);
}

} // namespace rt
