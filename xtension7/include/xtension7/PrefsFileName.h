#pragma once
// The name of the preferences file: entry 1 of the XTension's string list
// 22500, read once at setup (the bundle's resources do not change while the
// host runs) and kept for every later open and save.

#include <string>

namespace xtension7 {

inline constexpr int kPreferencesFileNameEntry = 1;

void setPreferencesFileName(std::string fileName);
// "" until set: opening then finds nothing and saving is refused (bdNamErr).
std::string preferencesFileName();
// The file beside it that a save writes first.
std::string preferencesSavingFileName();

}  // namespace xtension7
