#pragma once
// The settings file "Corvel Lotvane 8.0 for ID Prefs" in the folder
// "CorvelSoftware" of the user's Preferences folder: exactly the record's
// 7,712 bytes. Beside it, the small "Preferences" dictionary and the "File
// List" live in the application's own preference domain.

#include "engine/core/SettingsTable.h"

namespace indesign8 {

inline constexpr const char* kSettingsFolderName = "CorvelSoftware";
inline constexpr const char* kSettingsFileName = "Corvel Lotvane 8.0 for ID Prefs";

// Names the settings folder and makes the settings store use this
// application's six-key dictionary in its own domain. Called once at start.
void LoadApplicationCGlobals();

// The defaults into G_USERPREFS (kept fields stay).
void LoadDefaultUserPrefs();
// Reads the file over the record: true when all 7,712 bytes were read. A
// missing folder or file changes nothing; a shorter file overwrites the
// record's beginning (older versions' files rely on that) and answers false.
bool GetUserPrefs();
// True when G_USERPREFS fails the range check.
bool CheckPrefRecordForCorruption();
// The start-up load: defaults; the file unless Command, Option and Shift are
// held; the defaults again when the record fails the range check.
void GetPreferences();
// Writes the record through a temporary file renamed into place, so a
// failed save leaves the old file. Failures are shown as a note alert "Can't
// save Lotvane preferences. (-1)" (no folder), "(-2)" (folder not
// addressable) or "(-3)" (writing failed); the record is never changed.
void SaveUserPrefs();

// The six settings of the small dictionary, in their default order.
engine::SettingsProfile preferencesProfile();
// Builds the dictionary from the defaults and the stored values of the six
// keys (others are dropped) and hands it to the settings store.
void loadPreferencesGlobals();

}  // namespace indesign8
