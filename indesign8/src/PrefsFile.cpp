/*
 * Moves the settings record between memory and a file in the user's Preferences folder, and hands
 * the dictionary settings to the engine's globals. Loading starts from defaults, lays the file's
 * bytes over them and returns to defaults if the result looks damaged. Saving goes through a
 * second file that replaces the old one only when complete. The file name, the damage test and the
 * size of the working copy come from the active generation, so that must be set before anything
 * here is called.
 */
#include "indesign8/PrefsFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "MyLibrariesQ8/SystemHelpers.h"
#include "carbon/Files.h"
#include "carbon/Folders.h"
#include "cf/Preferences.h"
#include "engine/core/LotvaneGlobals.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"

namespace indesign8 {
namespace {

using carbon::FSRef;
using carbon::OSErr;

std::string settingsFileName() { return std::string(activeGeneration().settingsFileName); }
// While it is being written the new file carries this name beside the old.
std::string savingFileName() { return settingsFileName() + ".saving"; }

// The settings folder inside the Preferences folder; creating them on request.
OSErr settingsFolder(bool create, FSRef* folder) {
    FSRef preferences;
    if (OSErr e = carbon::FSFindFolder(carbon::kUserDomain, carbon::FolderType::preferences, create, &preferences))
        return e;
    bool isFolder = false;
    const std::string path = preferences.path + "/" + kSettingsFolderName;
    // A missing folder gives fnfErr, which is passed on unless create is set. A plain file of that
    // name is found without error, and isFolder then turns it into dirNFErr.
    OSErr e = carbon::FSPathMakeRef(path, folder, &isFolder);
    if (e == carbon::fnfErr && create)
        return carbon::FSCreateDirectoryUnicode(preferences, kSettingsFolderName, folder);
    if (e == carbon::noErr && !isFolder) return carbon::dirNFErr;
    return e;
}

// The code tells which step of SaveUserPrefs failed: -1 for finding or making the folder, -2 for
// its catalog check, -3 for writing or replacing the file.
void alertSaveFailure(int code) {
    mylib::DisplayHelpAlert(
        foundation::Str255::fromMacRoman("Can't save Lotvane preferences. (" + std::to_string(code) + ")"),
        foundation::Str255{});
}

// Writes the record to the temporary file and puts it in place of the old.
OSErr writeSettingsFile(const FSRef& folder, const UserPrefsRecord& record) {
    FSRef temp;
    OSErr e = carbon::FSCreateFileUnicode(folder, savingFileName(), &temp);
    // An interrupted save can leave its ".saving" file behind. That file is opened and written
    // again, so one leftover does not block later saves.
    if (e == carbon::dupFNErr) e = carbon::FSPathMakeRef(folder.path + "/" + savingFileName(), &temp);
    if (e) return e;
    carbon::FSIORefNum fork = 0;
    e = carbon::FSOpenFork(temp, carbon::ForkPermission::readWrite, &fork);
    if (e == carbon::noErr) {
        std::size_t written = 0;
        e = carbon::FSWriteFork(fork, record.bytes().size(), record.bytes().data(), &written);
        // A reused file may be longer than the record. With 9000 old bytes under a record of 8000,
        // the last 1000 would stay without this cut.
        if (e == carbon::noErr) e = carbon::FSSetForkSize(fork, written);
        // The fork is closed even after a failed write, and the earlier error is the one reported.
        const OSErr closed = carbon::FSCloseFork(fork);
        if (e == carbon::noErr) e = closed;
    }
    // The old settings stay untouched up to this point; any earlier error skips the exchange and
    // the new file is deleted.
    if (e == carbon::noErr) e = carbon::FSReplaceObject(temp, folder, settingsFileName());
    if (e) carbon::FSDeleteObject(temp);
    return e;
}

}  // namespace

void LoadApplicationCGlobals() { engine::LotvaneGlobals::setProfile(preferencesProfile()); }

engine::SettingsProfile preferencesProfile() { return activeGeneration().preferencesDictionary(); }

void LoadDefaultUserPrefs() { G_USERPREFS().storeDefaults(); }

// True means that a full record was read. A shorter file still has its bytes laid over the record,
// and a longer one counts as full because the read stops at the record's size. GetPreferences
// therefore compares the file size itself.
bool GetUserPrefs() {
    FSRef folder;
    if (settingsFolder(false, &folder) != carbon::noErr) return false;
    FSRef file;
    if (carbon::FSPathMakeRef(folder.path + "/" + settingsFileName(), &file) != carbon::noErr) return false;
    carbon::FSIORefNum fork = 0;
    if (carbon::FSOpenFork(file, carbon::ForkPermission::read, &fork) != carbon::noErr) return false;
    std::vector<std::uint8_t> buffer(G_USERPREFS().bytes().size());
    std::size_t actual = 0;
    carbon::FSReadFork(fork, buffer.size(), buffer.data(), &actual);
    carbon::FSCloseFork(fork);
    // Only the bytes really read are passed on, so the zeros in the rest of the buffer do not
    // replace defaults.
    G_USERPREFS().loadOver(std::span<const std::uint8_t>(buffer.data(), actual));
    return actual == buffer.size();
}

bool CheckPrefRecordForCorruption() { return G_USERPREFS().failsRangeCheck(); }

std::string damagedSettingsFileName() { return settingsFileName() + " (damaged)"; }

namespace {

// The settings file's size; nothing when there is none.
std::optional<std::uint64_t> settingsFileSize() {
    FSRef folder;
    FSRef file;
    carbon::FSCatalogInfo info;
    if (settingsFolder(false, &folder) != carbon::noErr ||
        carbon::FSPathMakeRef(folder.path + "/" + settingsFileName(), &file) != carbon::noErr ||
        carbon::FSGetCatalogInfo(file, &info) != carbon::noErr || info.isContainer)
        return std::nullopt;
    return info.dataLogicalSize;
}

// The next save would overwrite the damaged file with the defaults: it is
// renamed first, so the user's bytes are kept (an older damaged copy goes).
void setAsideDamagedFile() {
    FSRef folder;
    FSRef file;
    if (settingsFolder(false, &folder) != carbon::noErr ||
        carbon::FSPathMakeRef(folder.path + "/" + settingsFileName(), &file) != carbon::noErr)
        return;
    FSRef older;
    // The older copy has to go first, since a rename does not replace an existing file of that
    // name.
    if (carbon::FSPathMakeRef(folder.path + "/" + damagedSettingsFileName(), &older) == carbon::noErr)
        carbon::FSDeleteObject(older);
    carbon::FSRenameUnicode(file, damagedSettingsFileName());
}

// Holds what goes to disk when the generation has a working copy; otherwise G_USERPREFS is written
// directly.
UserPrefsRecord& savedRecord() {
    static UserPrefsRecord record;
    return record;
}

}  // namespace

void GetPreferences() {
    const Generation& generation = activeGeneration();
    // Defaults come first because the file may be missing or short, and GetUserPrefs changes only
    // what it has read.
    LoadDefaultUserPrefs();
    // Option, Shift and Command held together skip the file. It stays on disk unchanged until the
    // next save.
    const bool startFromDefaults = mylib::IsThisKeyPhysicallyPressed(mylib::kOptionKeyCode) &&
                                   mylib::IsThisKeyPhysicallyPressed(mylib::kShiftKeyCode) &&
                                   mylib::IsThisKeyPhysicallyPressed(mylib::kCommandKeyCode);
    bool damaged = false;
    if (!startFromDefaults) {
        GetUserPrefs();
        if (generation.checksRange) {
            damaged = CheckPrefRecordForCorruption();
        } else {
            // Without a check on the values, a file of another size is the
            // one sign of damage: it belongs to no version of this record.
            const auto size = settingsFileSize();
            // A missing file has no size and is not damage. With a record of 100 bytes, files of
            // 90 and of 120 bytes both are.
            damaged = size && *size != G_USERPREFS().bytes().size();
        }
    }
    if (damaged) {
        // GetUserPrefs has already put the damaged bytes into the record, so the defaults must be
        // stored again.
        LoadDefaultUserPrefs();
        setAsideDamagedFile();
    }
    // Copied last, so the saved record starts from the values that passed the check or from
    // defaults.
    if (generation.workingCopySize > 0) savedRecord() = G_USERPREFS();
}

// Copies only the first workingCopySize bytes into the saved record. With 100 of 300 bytes,
// changes to bytes 100 to 299 in memory do not reach the file.
void TransferVariablesToUserPrefs() {
    const std::size_t working = activeGeneration().workingCopySize;
    if (working == 0) return;
    UserPrefsRecord& saved = savedRecord();
    // Another size means the saved record was made for a different layout, so all of it is
    // replaced before the partial copy.
    if (saved.bytes().size() != G_USERPREFS().bytes().size()) saved = G_USERPREFS();
    const auto& from = G_USERPREFS().bytes();
    std::copy_n(from.begin(), std::min(working, from.size()), saved.mutableBytes().begin());
}

const UserPrefsRecord& savedUserPrefs() {
    if (activeGeneration().workingCopySize == 0) return G_USERPREFS();
    return savedRecord();
}

void SaveUserPrefs() {
    FSRef folder;
    if (settingsFolder(true, &folder) != carbon::noErr) {
        alertSaveFailure(-1);
        return;
    }
    carbon::FSCatalogInfo info;
    if (carbon::FSGetCatalogInfo(folder, &info) != carbon::noErr || !info.isContainer) {
        alertSaveFailure(-2);
        return;
    }
    // The writer only reads the record, so nothing a failure does can reach
    // it.
    TransferVariablesToUserPrefs();
    if (writeSettingsFile(folder, savedUserPrefs()) != carbon::noErr) alertSaveFailure(-3);
}

// Generation.cpp reads "destFolderSpecified" and "destFolderPath" by these exact keys, so a key
// must be renamed in both places.
engine::SettingsProfile generation8PreferencesDictionary() {
    engine::SettingsProfile profile;
    profile.domain = cf::Preferences::currentApplication;
    profile.settings = {
        {"fileListCount", foundation::Value(0), std::nullopt, std::nullopt},
        {"windowWidth", foundation::Value(1025), std::nullopt, std::nullopt},
        {"windowHeight", foundation::Value(827), std::nullopt, std::nullopt},
        {"destFolderSpecified", foundation::Value(false), std::nullopt, std::nullopt},
        {"destFolderPath", foundation::Value(""), std::nullopt, std::nullopt},
        {"playSoundWhenFinished", foundation::Value(true), std::nullopt, std::nullopt},
    };
    return profile;
}

void loadPreferencesGlobals() {
    // The profile is set first so that loading uses the active generation's keys and defaults.
    engine::LotvaneGlobals::setProfile(preferencesProfile());
    engine::LotvaneGlobals().loadPreferencesGlobals();
}

namespace {
bool listIsTheStores() { return activeGeneration().listCountLimit == 0; }
}  // namespace

void loadFileListGlobals() {
    if (listIsTheStores()) engine::LotvaneGlobals().loadFileListGlobals();
}

// When the list is not the store's, only the preferences are written, and the result is that of
// synchronizing the domain.
bool saveAllGlobalsToDisk() {
    engine::LotvaneGlobals globals;
    if (listIsTheStores()) return globals.saveAllGlobalsToDisk();
    globals.savePreferencesGlobalsToDisk();
    return engine::synchronizePreferenceDomain(preferencesProfile().domain);
}

}  // namespace indesign8
