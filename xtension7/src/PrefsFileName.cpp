#include "xtension7/UserPrefs.h"

namespace xtension7 {

// Until the string list of the bundle is read here, the name its entry 1
// carries.
std::string preferencesFileName() { return "Corvel Lotvane 7.0 Prefs"; }

}  // namespace xtension7
