/*
 * Counts the requested update checks and records the time of the latest; a process reset puts a
 * fresh checker in place of the shared one.
 */
#include "indesign8/UpdateChecker.h"

#include "foundation/Clock.h"
#include "foundation/ProcessReset.h"

namespace indesign8 {

UpdateChecker& UpdateChecker::shared() {
    static UpdateChecker checker;
    static const foundation::ProcessResetRegistration reset{"indesign8.updates", foundation::ResetLayer::Product,
                                                            [] { checker = UpdateChecker{}; }};
    return checker;
}

void UpdateChecker::checkForUpdates(cocoa::Object*) {
    ++checks_;
    lastCheck_ = foundation::Clock::now();
}

}  // namespace indesign8
