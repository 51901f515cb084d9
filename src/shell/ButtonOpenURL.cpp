#include "shell/ButtonOpenURL.h"

#include "localisation/uiLocalizacion.h"
#include "platform/analytics/UsageEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/system/UrlOpener.h"

namespace portiqa {

void ButtonOpenURL::describe(rt::ClassBuilder<ButtonOpenURL>& b) {
    b.field("key", &ButtonOpenURL::key)
        .field("theURL", &ButtonOpenURL::theURL)
        .method("OnClick", &ButtonOpenURL::OnClick);
}

void ButtonOpenURL::onEnable() {
    theURL = uiLocalizacion::GetValue(key);
}

void ButtonOpenURL::OnClick() {
    if (!theURL) {
        // The key had no text in the language of the last activation: there is no address
        // to report or open.
        rt::Log::warning("ButtonOpenURL on '" + object().path() + "': no address for the key \"" +
                         key + "\" in the current language");
        return;
    }
    rt::sendUsageEvent(*theURL, "visitURL");
    rt::UrlOpener::of(engine()).openURL(*theURL);
}

} // namespace portiqa
