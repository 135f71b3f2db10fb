#include "engine/LotvaneGlobals.h"

#include <algorithm>
#include <memory>

#include "cf/Preferences.h"

namespace engine {

namespace {

const char* const kPreferencesKey = "Preferences";
const char* const kFileListKey = "File List";

struct Store {
    // Until a deliverable installs its own: the table, in no domain.
    SettingsProfile profile = lotvaneSettingsProfile(std::string());
    std::unique_ptr<foundation::Dictionary> preferences;
    std::unique_ptr<foundation::Array> fileList;
};

Store& store() {
    static Store s;
    return s;
}

// A stored value is used only when it has the kind of its default: a number
// for a number or flag (the platform stores flags and integers alike), a
// string for a string.
bool sameKind(const foundation::Value& stored, const foundation::Value& def) {
    if (def.isNumber()) return stored.isNumber();
    return stored.type() == def.type();
}

foundation::Value fitToRange(const SettingDefinition& def, const foundation::Value& stored) {
    if (!stored.isInteger() && !stored.isReal()) return stored;
    if (!def.minimum && !def.maximum) return stored;
    const double v = stored.doubleValue();
    const bool low = def.minimum && v < static_cast<double>(*def.minimum);
    const bool high = def.maximum && v > static_cast<double>(*def.maximum);
    if (!low && !high) return stored;
    if (def.outOfRange == OutOfRange::UseDefault) return def.defaultValue;
    return foundation::Value(static_cast<long long>(low ? *def.minimum : *def.maximum));
}

}  // namespace

foundation::Dictionary mergeStoredPreferences(const SettingsProfile& profile, const foundation::Value* stored) {
    foundation::Dictionary merged;
    for (const auto& def : profile.settings) {
        const foundation::Value* value = stored ? stored->find(def.key) : nullptr;
        if (value && sameKind(*value, def.defaultValue))
            merged[def.key] = fitToRange(def, *value);
        else
            merged[def.key] = def.defaultValue;
    }
    return merged;
}

foundation::Array sanitizeStoredFileList(const foundation::Value* stored) {
    foundation::Array list;
    if (!stored || !stored->isArray()) return list;
    for (const auto& entry : stored->arrayValue()) {
        const foundation::Value* path = entry.find("filePath");
        if (path && path->isString()) list.push_back(entry);
    }
    return list;
}

void LotvaneGlobals::setProfile(SettingsProfile profile) { store().profile = std::move(profile); }
const SettingsProfile& LotvaneGlobals::profile() { return store().profile; }

void LotvaneGlobals::loadPreferencesGlobals() {
    const auto stored = cf::Preferences::copyAppValue(kPreferencesKey, store().profile.domain);
    const foundation::Value* dictionary = stored && stored->isDictionary() ? &*stored : nullptr;
    setPreferencesValue(mergeStoredPreferences(store().profile, dictionary));
}

void LotvaneGlobals::savePreferencesGlobalsToDisk() {
    cf::Preferences::setAppValue(kPreferencesKey, foundation::Value(getPreferencesValue()), store().profile.domain);
}

void LotvaneGlobals::loadFileListGlobals() {
    const auto stored = cf::Preferences::copyAppValue(kFileListKey, store().profile.domain);
    setFileListValue(sanitizeStoredFileList(stored ? &*stored : nullptr));
}

void LotvaneGlobals::saveFileListGlobalsToDisk() {
    cf::Preferences::setAppValue(kFileListKey, foundation::Value(getFileListValue()), store().profile.domain);
}

void LotvaneGlobals::saveAllGlobalsToDisk() {
    savePreferencesGlobalsToDisk();
    saveFileListGlobalsToDisk();
    cf::Preferences::appSynchronize(store().profile.domain);
}

void LotvaneGlobals::setPreferencesValue(const foundation::Dictionary& preferences) {
    store().preferences = std::make_unique<foundation::Dictionary>(preferences);
}

foundation::Dictionary& LotvaneGlobals::getPreferencesValue() {
    // Before the first load the dictionary is empty, never absent, so a
    // caller cannot crash on it.
    if (!store().preferences) store().preferences = std::make_unique<foundation::Dictionary>();
    return *store().preferences;
}

void LotvaneGlobals::setFileListValue(const foundation::Array& fileList) {
    store().fileList = std::make_unique<foundation::Array>(fileList);
}

foundation::Array& LotvaneGlobals::getFileListValue() {
    if (!store().fileList) store().fileList = std::make_unique<foundation::Array>();
    return *store().fileList;
}

void LotvaneGlobals::resetForTesting() {
    store().preferences.reset();
    store().fileList.reset();
    store().profile = lotvaneSettingsProfile(std::string());
}

foundation::Value GlobalsAccess::getGlobal(const std::string& key) const {
    const auto& prefs = LotvaneGlobals::getPreferencesValue();
    auto it = prefs.find(key);
    return it == prefs.end() ? foundation::Value() : it->second;
}

bool GlobalsAccess::boolGlobal(const std::string& key) { return GlobalsAccess().getGlobal(key).boolValue(); }

std::int64_t GlobalsAccess::intGlobal(const std::string& key) {
    return GlobalsAccess().getGlobal(key).integerValue();
}

std::string GlobalsAccess::stringGlobal(const std::string& key) { return GlobalsAccess().getGlobal(key).stringValue(); }

void GlobalsAccess::setGlobal(const foundation::Value& value, const std::string& key) const {
    // Values are copied in, so later edits of a field's text never reach the
    // stored setting.
    LotvaneGlobals::getPreferencesValue()[key] = value;
}

}  // namespace engine
