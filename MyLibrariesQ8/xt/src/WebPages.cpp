/*
 * Keeps one process-wide set of addresses and hands the one chosen by index to the workspace;
 * replacing the set affects later launches only.
 */
#include "MyLibrariesQ8XT/WebPages.h"

#include "cocoa/Workspace.h"
#include "foundation/ProcessReset.h"

namespace mylib {
namespace {

WebAddresses& addresses() {
    static WebAddresses a;
    // Registered once, on the first call; the reset puts the default addresses back.
    static const foundation::ProcessResetRegistration reset{"mylib.webaddresses", foundation::ResetLayer::Product,
                                                            [] { a = WebAddresses{}; }};
    return a;
}

}  // namespace

void setWebAddresses(const WebAddresses& a) { addresses() = a; }
const WebAddresses& webAddresses() { return addresses(); }

bool LaunchWebPageURL(std::int16_t index) {
    const WebAddresses& a = addresses();
    switch (index) {
        case 0: return cocoa::Workspace::shared().openURL(a.site);
        case 4: return cocoa::Workspace::shared().openURL(a.bugReport);
        case 5: return cocoa::Workspace::shared().openURL(a.productPage);
        case 6: return cocoa::Workspace::shared().openURL("");
        // Indexes 1 to 3 end here too, as do negative ones.
        default: return false;
    }
}

}  // namespace mylib
