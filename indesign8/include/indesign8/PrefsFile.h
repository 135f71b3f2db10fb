#pragma once
// The settings file in the folder "CorvelSoftware" of the user's
// Preferences folder: exactly the record's bytes. Its name is the
// generation's ("Corvel Lotvane 8.0 for ID Prefs", 7,712 bytes, in
// generation 8). Beside it, the small "Preferences" dictionary (and, in
// generation 8, the "File List") live in the application's own preference
// domain.

#include <string>

#include "engine/core/SettingsTable.h"
#include "indesign8/UserPrefsRecord.h"

namespace indesign8 {

inline constexpr const char* kSettingsFolderName = "CorvelSoftware";

// Names the settings folder and makes the settings store use this
// application's six-key dictionary in its own domain. Called once at start.
void LoadApplicationCGlobals();

// The defaults into G_USERPREFS (kept fields stay).
void LoadDefaultUserPrefs();
// Reads the file over the record: true when all the record's bytes were
// read. A
// missing folder or file changes nothing; a shorter file overwrites the
// record's beginning (older versions' files rely on that) and answers false.
bool GetUserPrefs();
// True when G_USERPREFS fails the range check.
bool CheckPrefRecordForCorruption();
// The start-up load: defaults; the file unless Command, Option and Shift are
// held; the defaults again when the record fails the range check.
//
// A generation without the check takes a file of another size than the
// record for damaged instead. A damaged file is set aside under
// damagedSettingsFileName() (replacing an older one there), so that saving
// the defaults does not destroy it. In generations with a working copy the
// loaded record becomes the saved record too.
void GetPreferences();
std::string damagedSettingsFileName();
// Generations with a working copy: copies its first bytes
// (Generation::workingCopySize) over the saved record; nothing otherwise.
void TransferVariablesToUserPrefs();
// What the settings file is written from: the saved record, or G_USERPREFS
// in generations with one record.
const UserPrefsRecord& savedUserPrefs();
// Writes the record through a temporary file renamed into place, so a
// failed save leaves the old file. Failures are shown as a note alert "Can't
// save Lotvane preferences. (-1)" (no folder), "(-2)" (folder not
// addressable) or "(-3)" (writing failed); the record is never changed.
// Saving transfers the working copy first.
void SaveUserPrefs();

// The small dictionary of the generation in force.
engine::SettingsProfile preferencesProfile();
// Generation 8's six settings, in their default order.
engine::SettingsProfile generation8PreferencesDictionary();
// Builds the dictionary from the defaults and the stored values of its keys
// (others are dropped) and hands it to the settings store.
void loadPreferencesGlobals();

// The settings store's "File List" is generation 8's alone: the older
// generations keep their list in the record, so their domain holds the
// dictionary only. Loading reads the list where it is the store's; saving
// writes the dictionary, and the list where it is the store's, to the
// domain's file (false when the file could not be written).
void loadFileListGlobals();
bool saveAllGlobalsToDisk();

}  // namespace indesign8
