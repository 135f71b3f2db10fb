#pragma once
// The settings store: the preferences dictionary and the source-document list,
// held once per process and loaded from / saved to the platform preference
// store in the deliverable's own domain.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SettingsTable.h"
#include "foundation/Value.h"

namespace engine {

class LotvaneGlobals {
public:
    // Which table and domain the store uses; set once by the deliverable
    // before the first load (the generation-9 table and domain by default).
    static void setProfile(SettingsProfile profile);
    static const SettingsProfile& profile();

    void loadPreferencesGlobals();
    void savePreferencesGlobalsToDisk();
    void loadFileListGlobals();
    void saveFileListGlobalsToDisk();
    // Both containers, then the domain is synchronised. False when the
    // domain could not be written (the failure is logged); the settings stay
    // in memory and the next save tries again.
    bool saveAllGlobalsToDisk();

    static void setPreferencesValue(const foundation::Dictionary& preferences);
    static foundation::Dictionary& getPreferencesValue();
    static void setFileListValue(const foundation::Array& fileList);
    // The list for editing as a whole; the index of its paths is rebuilt at
    // the next look-up. The list's own operations below keep it in step.
    static foundation::Array& getFileListValue();

    // ---- the document list, its entries' "filePath" kept in an index ----
    static const foundation::Array& fileList();
    // Whether an entry holds this path; O(1) on average.
    static bool fileListContainsPath(std::string_view path);
    static void appendFileListEntry(foundation::Value entry);
    // Room for `count` entries in all, so that adding many documents at once
    // moves none of the entries (nor their index) while the list grows.
    static void reserveFileListEntries(std::size_t count);
    // Sets one key of the entry at the index (nothing outside the list).
    static void setFileListEntryValue(std::size_t index, std::string_view key, foundation::Value value);
    // Removes the entries for which `remove(index, entry)` holds; the others
    // keep their order. One pass, however many go.
    static void removeFileListEntriesIf(
        const std::function<bool(std::size_t index, const foundation::Value& entry)>& remove);
    // Puts the entries in a new order: order[i] is the old index of the
    // entry that goes to place i (a permutation of 0..size-1).
    static void reorderFileList(const std::vector<std::size_t>& order);
    static void swapFileListEntries(std::size_t a, std::size_t b);
};

// The getGlobal: / setGlobal:forKey: pair every panel controller has.
class GlobalsAccess {
public:
    foundation::Value getGlobal(std::string_view key) const;
    void setGlobal(const foundation::Value& value, const std::string& key) const;

    // The stored setting itself, found without allocating; a null value for
    // a missing key. Valid until the setting is next set or the settings are
    // replaced: read it, do not keep it.
    static const foundation::Value& globalValue(std::string_view key);

    // A setting read as its kind; a missing key reads as NO, 0 or "".
    static bool boolGlobal(std::string_view key);
    static std::int64_t intGlobal(std::string_view key);
    static std::string stringGlobal(std::string_view key);
};

// Synchronises a preference domain. A failure is logged with the domain's
// file and returned: a save that is lost must not pass unnoticed.
bool synchronizePreferenceDomain(const std::string& domain);

// Builds the preferences dictionary: defaults overlaid with the usable values
// of a stored dictionary (wrong kinds fall back, numbers are held to range).
foundation::Dictionary mergeStoredPreferences(const SettingsProfile& profile, const foundation::Value* stored);

// Keeps only file-list entries that are dictionaries with a string path.
foundation::Array sanitizeStoredFileList(const foundation::Value* stored);

}  // namespace engine
