#pragma once
// The settings store: the preferences dictionary and the source-document list,
// held once per process and loaded from / saved to the platform preference
// store in the deliverable's own domain.

#include <cstdint>
#include <string>

#include "engine/SettingsTable.h"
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
    void saveAllGlobalsToDisk();

    static void setPreferencesValue(const foundation::Dictionary& preferences);
    static foundation::Dictionary& getPreferencesValue();
    static void setFileListValue(const foundation::Array& fileList);
    static foundation::Array& getFileListValue();

    // Drops the in-memory containers (as before the first load).
    static void resetForTesting();
};

// The getGlobal: / setGlobal:forKey: pair every panel controller has.
class GlobalsAccess {
public:
    foundation::Value getGlobal(const std::string& key) const;
    void setGlobal(const foundation::Value& value, const std::string& key) const;

    // A setting read as its kind; a missing key reads as NO, 0 or "".
    static bool boolGlobal(const std::string& key);
    static std::int64_t intGlobal(const std::string& key);
    static std::string stringGlobal(const std::string& key);
};

// Builds the preferences dictionary: defaults overlaid with the usable values
// of a stored dictionary (wrong kinds fall back, numbers are held to range).
foundation::Dictionary mergeStoredPreferences(const SettingsProfile& profile, const foundation::Value* stored);

// Keeps only file-list entries that are dictionaries with a string path.
foundation::Array sanitizeStoredFileList(const foundation::Value* stored);

}  // namespace engine
