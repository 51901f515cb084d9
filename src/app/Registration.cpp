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
    // Each call registers what is missing: tests remove the classes a test registered
    // when it ends, and the next one registers them again.
    rt::registerPlatformClasses();
    rt::registerPlatformTextClasses();
    portiqa::registerLocalisationClasses();
    portiqa::registerShellClasses();
    portiqa::registerEmulatorClasses();
    portiqa::registerSheetClasses();
    portiqa::registerViewingClasses();
    portiqa::registerAnalyticsClasses();
}

} // namespace app
