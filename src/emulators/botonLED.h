#pragma once
/// An indicator lamp: off, on or blinking, shown by swapping its renderer's material.

#include "platform/core/Component.h"

#include <array>
#include <memory>

namespace rt {
class Material;
}

namespace portiqa {

class botonLED : public rt::Component {
public:
    enum class estados : std::int32_t { off = 0, on = 1, blink = 2 };

    static constexpr const char* kClassName = "botonLED";
    static void describe(rt::ClassBuilder<botonLED>& b);

    std::shared_ptr<rt::Material> ledOn;
    std::shared_ptr<rt::Material> ledOff;
    float blinkFrequency = 1.0f;
    estados _estadoActual = estados::off;

    estados estadoActual() const { return _estadoActual; }
    /// Stores the state, then shows it: off and on stop the blinking, blink restarts it lit.
    void setEstadoActual(estados value);

protected:
    void onStart() override;

private:
    rt::Routine rutinaParpadeo();
    void show(const std::shared_ptr<rt::Material>& material);
};

} // namespace portiqa

template <> struct rt::EnumNames<portiqa::botonLED::estados> {
    static constexpr std::array names{"off", "on", "blink"};
};
