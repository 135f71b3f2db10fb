/*
 * Holds the preferences file name in process-wide state, which a process reset empties, and
 * derives the name with .saving at its end.
 */
#include "xtension7/PrefsFileName.h"

#include "foundation/ProcessReset.h"

namespace xtension7 {
namespace {

std::string& name() {
    static std::string n;
    static const foundation::ProcessResetRegistration reset{"xtension7.prefsfilename", foundation::ResetLayer::Product,
                                                            [] { n.clear(); }};
    return n;
}

}  // namespace

void setPreferencesFileName(std::string fileName) { name() = std::move(fileName); }
std::string preferencesFileName() { return name(); }
// "Prefs" gives "Prefs.saving", while an unset name stays empty instead of becoming a bare
// ".saving".
std::string preferencesSavingFileName() { return name().empty() ? std::string() : name() + ".saving"; }

}  // namespace xtension7
