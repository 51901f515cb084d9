#pragma once
/// Keeps a screen text set to the device's local time ("HH:mm"), date (the culture's
/// short date) or both, refreshed on activation and every 60 seconds while active.

#include "platform/core/Component.h"

namespace portiqa {

class labelHoraFecha : public rt::Component {
public:
    static constexpr const char* kClassName = "labelHoraFecha";
    static void describe(rt::ClassBuilder<labelHoraFecha>& b);

    bool hora = false;
    bool fecha = false;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    rt::Routine rutinaActualiza();
    void refresh();
    std::string compose() const;
};

} // namespace portiqa
