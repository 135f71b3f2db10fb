/*
 * Holds one shared folder pointer, null until set and never deleted here.
 */
#include "xtension7/PreferencesFolder.h"

namespace xtension7 {
namespace {

PreferencesFolder* gFolder = nullptr;

}  // namespace

void setPreferencesFolder(PreferencesFolder* folder) { gFolder = folder; }
PreferencesFolder* preferencesFolder() { return gFolder; }

}  // namespace xtension7
