#include "app/Registration.h"

#include "analytics/RegisterAnalytics.h"
#include "emulators/RegisterEmulators.h"
#include "localisation/RegisterLocalisation.h"
#include "platform/PlatformClasses.h"
#include "platform/text/TextClasses.h"
#include "sheet/RegisterSheet.h"
#include "shell/RegisterShell.h"
#include "viewing/RegisterViewing.h"

namespace app {

void registerAllClasses() {
    static const bool done = [] {
        rt::registerPlatformClasses();
        rt::registerPlatformTextClasses();
        portiqa::registerLocalisationClasses();
        portiqa::registerShellClasses();
        portiqa::registerEmulatorClasses();
        portiqa::registerSheetClasses();
        portiqa::registerViewingClasses();
        portiqa::registerAnalyticsClasses();
        return true;
    }();
    (void)done;
}

} // namespace app
