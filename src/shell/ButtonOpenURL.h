#pragma once
/// A link button whose address is a translated text: the address of the current
/// language is looked up on each activation; a press reports the usage event and opens
/// the address in the browser.

#include "platform/core/Component.h"

#include <optional>
#include <string>

namespace portiqa {

class ButtonOpenURL : public rt::Component {
public:
    static constexpr const char* kClassName = "ButtonOpenURL";
    static void describe(rt::ClassBuilder<ButtonOpenURL>& b);

    std::string key;
    std::optional<std::string> theURL;

    void OnClick();

protected:
    void onEnable() override;
};

} // namespace portiqa
