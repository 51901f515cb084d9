#pragma once
/// Sends "ficha" + the shown product's identifier + "_" + accion each time its object is
/// activated (the information tab of a sheet, for example).

#include "platform/core/Component.h"

#include <string>

namespace portiqa {

class analyticsOnEnable : public rt::Component {
public:
    static constexpr const char* kClassName = "analyticsOnEnable";
    static void describe(rt::ClassBuilder<analyticsOnEnable>& b);

    std::string categoria = "AppButtonClick";
    std::string accion = "info";

protected:
    void onEnable() override;
};

} // namespace portiqa
