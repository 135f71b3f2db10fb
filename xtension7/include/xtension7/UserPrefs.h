#pragma once
// The XTension's settings for the life of the plug-in: the stored record
// G_USERPREFS (written whole as the preferences file), the dialog copy
// G_CURDLGSETTINGS that the main dialog edits and the run reads, the
// run-time page-range text, the simulation flag and the session's serial
// numbers; with the load at setup, the save, the transfers between the two
// copies and the serial-number rules.
//
// The preferences file is the record's exact bytes. It is read only when its
// length is exactly the record's, and used only when the record passes the
// damage check (SettingsRecord::damage); otherwise the defaults stay. A save
// writes a temporary file beside it and puts it in place, so the file is
// never torn, never left longer than the record, and a damaged one is
// replaced whole. A file that does not exist yet is not an error; other
// failures go to the host's error report.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "carbon/MacErrors.h"
#include "xtension7/PreferencesFolder.h"
#include "xtension7/PrefsFileName.h"
#include "xtension7/SettingsRecord.h"

namespace xtension7 {

// The session's serial counters: rename at print first, then save to file.
struct serialRec {
    std::int32_t renameSerialNumber = 0;
    std::int32_t saveSerialNumber = 0;
};

// What the name of a layout being output reads of its run: the layout's
// file sequence number, the session's serial numbers and the page-range
// text (UTF-8; nothing when there is none). The run keeps them; an example
// name is given its own.
struct NameRunState {
    std::int32_t fileSequence = 0;
    serialRec serials;
    std::optional<std::string> pageRangeText;
};

// Which generation's records the process keeps (generation 7 until a build
// chooses another). Choosing makes both records anew, all bytes zero.
void useSettingsGeneration(const SettingsGeneration& generation);
const SettingsGeneration& settingsGeneration();

SettingsRecord& G_USERPREFS();
SettingsRecord& G_CURDLGSETTINGS();
// The page-range text while the XTension runs: it replaces the pointer the
// stored record once held, so the record holds no address. "1" after the
// defaults; nothing when there is no text.
std::optional<std::string>& G_PAGERANGESTRING();

// The defaults into G_USERPREFS (the list's bytes stay, its count and sort
// state become 0) and "1" as the page-range text.
void LoadDefaultUserPrefs();
// True when G_USERPREFS may not be used (the damage check).
bool CheckPrefRecordForCorruption();

// Opens the preferences file for reading and writing. A failure other than
// "no such file" is reported through the host's error report; either way it
// is returned and *refNum is kNoPrefsFile.
carbon::OSErr OpenPrefsFile(PrefsRefNum* refNum);
void ClosePrefsFile(PrefsRefNum refNum);

// The load at setup: the defaults; then, unless Command, Option and Shift are
// all held, the file when it has exactly the record's length and passes the
// damage check.
void LoadUserPreferences();
// Writes G_USERPREFS as the preferences file (see above). Returns the first
// failure, or 0.
carbon::OSErr SaveUserPreferences();

// Takes the bytes of a preferences file into `record` when they have exactly
// its length and pass the damage check (the page-range handle's bytes are
// taken as zero); otherwise `record` is left as it was. True when taken.
bool takeRecordFromFile(SettingsRecord& record, std::span<const std::uint8_t> file);

// Block by block, between G_USERPREFS and G_CURDLGSETTINGS.
void TransferUserPreferencesToDialogSettings();
void TransferDialogSettingsToUserPrefs();

// The dialog copy's output kind from its save-to-file and rename switches:
// neither 0, save only 1, rename only 2, both 3.
void UpdatePrintoutType();

// Each counter := its start value (G_USERPREFS) rounded to the nearest whole
// number (halves up) and held within a signed 16-bit value.
void InitializeSerialNumbersForSession(serialRec* serials);
// Each step rounded to the nearest whole number and held within a signed
// 16-bit value, as the counters add them.
struct SerialSteps {
    std::int32_t rename = 0;
    std::int32_t save = 0;
};
SerialSteps serialStepsOf(const SettingsRecord& prefs);
// Adds each rounded step of G_USERPREFS (or `steps`); counters saturate
// instead of wrapping.
void IncreaseSerialNumbers(serialRec* serials);
void IncreaseSerialNumbers(serialRec* serials, const SerialSteps& steps);
// After a run, unless it was a simulation or serial numbers restart: for
// each of rename at print and save to file that is on and names a
// serial-number component (type 8), its start value := its counter of
// `serials`, held within 32,767, as a 16.16 value; the record is saved.
void SaveSerialNumbersForNextSession(const serialRec& serials, bool simulation);

// Clears the processed flag of every listed document of G_USERPREFS.
void ClearAllSuccessfullyProcessedFlags();

}  // namespace xtension7
