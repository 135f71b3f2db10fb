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
bool& G_ISSIMULATIONMODE();
serialRec& G_SERIALNUMBERS();
// The file sequence number of the layout being output (a name's sequence
// component).
std::int32_t& G_FILESEQUENCE();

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
// Adds each rounded step (held within a signed 16-bit value); counters
// saturate instead of wrapping.
void IncreaseSerialNumbers(serialRec* serials);
// After a run, unless simulating or restarting serial numbers: for each of
// rename at print and save to file that is on and names a serial-number
// component (type 8), its start value := its counter, held within 32,767,
// as a 16.16 value; the record is saved.
void SaveSerialNumbersForNextSession();

// Clears the processed flag of every listed document of G_USERPREFS.
void ClearAllSuccessfullyProcessedFlags();

}  // namespace xtension7
