#pragma once
/// Sends the usage event mensajeEventHit each time its object is activated.

#include "platform/core/Component.h"

#include <string>

namespace portiqa {

class onEnableAnalytics : public rt::Component {
public:
    static constexpr const char* kClassName = "onEnableAnalytics";
    static void describe(rt::ClassBuilder<onEnableAnalytics>& b);

    std::string mensajeEventHit;

protected:
    void onEnable() override;
};

} // namespace portiqa
