/*
 * Keeps the user's settings in memory, moves them to and from the preferences file and the dialog,
 * and carries serial numbers from one session to the next. The functions share one state, made on
 * first use, that holds the stored record, the dialog copy and the page-range text of one
 * generation. Loading starts from defaults and takes a file over them whole or not at all; saving
 * goes through a second file that replaces the first at the end. useSettingsGeneration has to come
 * before loading, since it discards what is there.
 */
#include "xtension7/UserPrefs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "MyLibrariesQ8/SystemHelpers.h"
#include "foundation/Fixed.h"
#include "foundation/ProcessReset.h"

namespace xtension7 {
namespace {

using carbon::OSErr;

struct State {
    explicit State(const SettingsGeneration& g) : generation(&g), prefs(g, *g.record), dialog(g, *g.dialog) {}

    const SettingsGeneration* generation;
    SettingsRecord prefs;
    SettingsRecord dialog;
    std::optional<std::string> pageRange;
};

// The reset is registered on the first call. After it has run the slot is empty, and the next
// state() starts afresh with generation 7.
std::unique_ptr<State>& stateSlot() {
    static std::unique_ptr<State> state;
    static const foundation::ProcessResetRegistration reset{"xtension7.userprefs", foundation::ResetLayer::Product,
                                                            [] { state.reset(); }};
    return state;
}

State& state() {
    auto& slot = stateSlot();
    if (!slot) slot = std::make_unique<State>(generation7Settings());
    return *slot;
}

std::int32_t heldInShort(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// Adds in 64 bits, so the sum cannot overflow before it is clamped: 2,147,483,647 + 1 stays
// 2,147,483,647.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A Fixed value rounded to the nearest whole number, halves up.
std::int32_t rounded(foundation::Fixed f) { return heldInShort(foundation::FixedToInt(f)); }

bool startupKeysHeld(StartupKeyOrder order) {
    // One reading per key, in the generation's order.
    const std::array<unsigned, 3> keys =
        order == StartupKeyOrder::commandOptionShift
            ? std::array<unsigned, 3>{mylib::kCommandKeyCode, mylib::kOptionKeyCode, mylib::kShiftKeyCode}
            : std::array<unsigned, 3>{mylib::kOptionKeyCode, mylib::kShiftKeyCode, mylib::kCommandKeyCode};
    bool held = true;
    // The call stands left of && so that every key is read even after one was found up.
    for (unsigned key : keys) held = mylib::IsThisKeyPhysicallyPressed(key) && held;
    return held;
}

void report(PreferencesFolder& folder, OSErr error) {
    if (error != carbon::noErr && error != carbon::fnfErr) folder.reportError(error);
}

// Looks for type 8 among the block's components, up to the generation's own count, since
// generation 6 has no field for a fourth. With the defaults, renameComponent3Type holds 8 and the
// answer is true.
bool namesSerialComponent(const SettingsRecord& record, const std::string& block) {
    for (int i = 1; i <= record.generation().componentCount; ++i)
        if (record.number(block + "Component" + std::to_string(i) + "Type") == 8) return true;
    return false;
}

}  // namespace

// Throws the old state away, so references got earlier from G_USERPREFS and the accessors beside
// it dangle. The new records are zero bytes, not defaults, and the page range is unset until
// LoadDefaultUserPrefs or LoadUserPreferences runs.
void useSettingsGeneration(const SettingsGeneration& generation) { stateSlot() = std::make_unique<State>(generation); }

const SettingsGeneration& settingsGeneration() { return *state().generation; }
SettingsRecord& G_USERPREFS() { return state().prefs; }
SettingsRecord& G_CURDLGSETTINGS() { return state().dialog; }
std::optional<std::string>& G_PAGERANGESTRING() { return state().pageRange; }

void LoadDefaultUserPrefs() {
    G_USERPREFS().storeDefaults();
    G_PAGERANGESTRING() = "1";
}

bool CheckPrefRecordForCorruption() { return G_USERPREFS().damage().has_value(); }

OSErr OpenPrefsFile(PrefsRefNum* refNum) {
    *refNum = kNoPrefsFile;
    PreferencesFolder* folder = preferencesFolder();
    if (!folder || preferencesFileName().empty()) return carbon::fnfErr;
    const OSErr e = folder->open(preferencesFileName(), refNum);
    if (e != carbon::noErr) {
        *refNum = kNoPrefsFile;
        report(*folder, e);
    }
    return e;
}

void ClosePrefsFile(PrefsRefNum refNum) {
    if (refNum == kNoPrefsFile) return;
    if (PreferencesFolder* folder = preferencesFolder()) report(*folder, folder->close(refNum));
}

bool takeRecordFromFile(SettingsRecord& record, std::span<const std::uint8_t> file) {
    // The handle's bytes are not looked at by the check, so the file is
    // checked as it is and taken with them zeroed.
    if (SettingsRecord::damageOf(record.generation(), record.layout(), file)) return false;
    // The check has made sure the lengths are equal, so the copy fills the record exactly; a
    // refusal above leaves the record untouched.
    std::copy(file.begin(), file.end(), record.mutableBytes().begin());
    if (const SettingField* handle = record.layout().find("pageRangeHandle"))
        std::fill_n(record.mutableBytes().begin() + static_cast<std::ptrdiff_t>(handle->offset), handle->width, 0);
    return true;
}

// Defaults go in first, so held keys, a missing file, a wrong length or damaged content all leave
// a usable record. A wrong length or damage is passed over without a message, while errors from
// the folder's calls are reported, apart from a missing file.
void LoadUserPreferences() {
    LoadDefaultUserPrefs();
    if (startupKeysHeld(settingsGeneration().startupKeys)) return;
    PrefsRefNum refNum = kNoPrefsFile;
    if (OpenPrefsFile(&refNum) != carbon::noErr) return;
    PreferencesFolder& folder = *preferencesFolder();
    SettingsRecord& prefs = G_USERPREFS();
    std::uint64_t length = 0;
    OSErr e = folder.length(refNum, &length);
    // Comparing lengths before reading means a file of the other generation is not read at all:
    // 738,560 bytes against 1,499,088.
    if (e == carbon::noErr && length == prefs.layout().size()) {
        std::vector<std::uint8_t> file(prefs.layout().size());
        std::size_t actual = 0;
        e = folder.read(refNum, 0, file, &actual);
        if (e == carbon::noErr && actual == file.size()) takeRecordFromFile(prefs, file);
    }
    report(folder, e);
    ClosePrefsFile(refNum);
}

// Writes a separate file and puts it in the place of the real one as the last step, so an error in
// writing or closing leaves the existing preferences as they were. The first error is the one
// returned and reported.
OSErr SaveUserPreferences() {
    PreferencesFolder* folder = preferencesFolder();
    if (!folder) return carbon::fnfErr;
    if (preferencesFileName().empty()) {
        folder->reportError(carbon::bdNamErr);
        return carbon::bdNamErr;
    }
    const std::string saving = preferencesSavingFileName();
    PrefsRefNum refNum = kNoPrefsFile;
    OSErr e = folder->open(saving, &refNum);
    if (e == carbon::fnfErr) {
        e = folder->create(saving);
        if (e == carbon::noErr) e = folder->open(saving, &refNum);
    }
    if (e != carbon::noErr) {
        report(*folder, e);
        return e;
    }
    const auto bytes = G_USERPREFS().bytes();
    e = folder->write(refNum, 0, bytes);
    // A saving file left from earlier may be longer; without this its tail would stay, and loading
    // would refuse the file for its length.
    if (e == carbon::noErr) e = folder->setLength(refNum, bytes.size());
    // Closed even after a failed write, but its own error counts only if nothing went wrong
    // before.
    const OSErr closed = folder->close(refNum);
    if (e == carbon::noErr) e = closed;
    if (e == carbon::noErr) e = folder->replace(saving, preferencesFileName());
    if (e != carbon::noErr) {
        folder->remove(saving);
        report(*folder, e);
    }
    return e;
}

void TransferUserPreferencesToDialogSettings() { copyBlocksToDialog(G_USERPREFS(), G_CURDLGSETTINGS()); }
void TransferDialogSettingsToUserPrefs() { copyBlocksToRecord(G_CURDLGSETTINGS(), G_USERPREFS()); }

void UpdatePrintoutType() {
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    const bool save = dialog.flag("saveOn");
    const bool rename = dialog.flag("renameOn");
    // Gives 0 for neither, 1 for saving, 2 for renaming and 3 for both, which is the range
    // damageOf accepts.
    dialog.setNumber("outputKind", save ? (rename ? 3 : 1) : (rename ? 2 : 0));
}

void InitializeSerialNumbersForSession(serialRec* serials) {
    const SettingsRecord& prefs = G_USERPREFS();
    serials->renameSerialNumber = rounded(prefs.number("renameSerialStart"));
    serials->saveSerialNumber = rounded(prefs.number("saveSerialStart"));
}

SerialSteps serialStepsOf(const SettingsRecord& prefs) {
    return {rounded(prefs.number("renameSerialStep")), rounded(prefs.number("saveSerialStep"))};
}

void IncreaseSerialNumbers(serialRec* serials, const SerialSteps& steps) {
    serials->renameSerialNumber = saturatingAdd(serials->renameSerialNumber, steps.rename);
    serials->saveSerialNumber = saturatingAdd(serials->saveSerialNumber, steps.save);
}

void IncreaseSerialNumbers(serialRec* serials) { IncreaseSerialNumbers(serials, serialStepsOf(G_USERPREFS())); }

// Turns the counters into the next session's start values. A block takes part when it is switched
// on and one of its components is the serial number; otherwise its start value stays as it was.
// Each block that takes part causes a save of its own. A counter of 40,000 is stored as 32,767.
void SaveSerialNumbersForNextSession(const serialRec& serials, bool simulation) {
    SettingsRecord& prefs = G_USERPREFS();
    if (simulation || prefs.flag("restartSerialNumbers")) return;
    const struct {
        const char* block;
        std::int32_t counter;
    } carried[] = {{"rename", serials.renameSerialNumber}, {"save", serials.saveSerialNumber}};
    for (const auto& c : carried) {
        const std::string block = c.block;
        if (!prefs.flag(block + "On") || !namesSerialComponent(prefs, block)) continue;
        // Held within 32,767 first: a larger counter would not fit a 16.16
        // value and would come back as another number.
        prefs.setNumber(block + "SerialStart", foundation::IntToFixed(heldInShort(c.counter)));
        SaveUserPreferences();
    }
}

void ClearAllSuccessfullyProcessedFlags() {
    SettingsRecord& prefs = G_USERPREFS();
    // Generation 6 entries have no flags, so there is nothing to clear. For generation 7 the
    // change is made in memory and is not written to the file here.
    if (!prefs.generation().listEntryHasFlags) return;
    for (std::size_t i = 0; i < prefs.documentCount(); ++i) {
        DocumentEntry entry = *prefs.document(i);
        entry.processed = false;
        prefs.setDocument(i, entry);
    }
}

}  // namespace xtension7
