#include "engine/core/LotvaneGlobals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "PathIndex.h"
#include "cf/Preferences.h"
#include "foundation/ProcessReset.h"

namespace engine {

namespace {

// A hash of a setting's name, eight bytes at a time: names are short and
// read many times a document, and the table is rebuilt whenever the settings
// change, so the hash need not resist crafted keys. (Not noexcept, so that
// the table keeps each name's hash and compares names only on a match.)
struct SettingNameHash {
    std::size_t operator()(std::string_view name) const {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        auto mix = [](std::uint64_t hash, std::uint64_t word) {
            hash = (hash ^ word) * kMultiplier;
            return hash ^ (hash >> 29);
        };
        auto wordAt = [&name](std::size_t at) {
            std::uint64_t word;
            std::memcpy(&word, name.data() + at, sizeof word);
            return word;
        };
        std::uint64_t hash = name.size() * kMultiplier;
        if (name.size() < 8) {
            std::uint64_t word = 0;
            for (const char c : name) word = (word << 8) | static_cast<unsigned char>(c);
            return static_cast<std::size_t>(mix(hash, word));
        }
        for (std::size_t at = 0; at + 8 <= name.size(); at += 8) hash = mix(hash, wordAt(at));
        // The last eight bytes, overlapping the words before where the
        // length is no multiple of eight.
        return static_cast<std::size_t>(mix(hash, wordAt(name.size() - 8)));
    }
};

const char* const kPreferencesKey = "Preferences";
const char* const kFileListKey = "File List";
const char* const kPathKey = "filePath";

struct Store {
    // Until a deliverable installs its own: the table, in no domain.
    SettingsProfile profile = lotvaneSettingsProfile(std::string());
    std::unique_ptr<foundation::Dictionary> preferences;
    // The settings found so far by name: views of the dictionary's own keys
    // and its values, which stay where they are while their entries exist.
    // Dropped whenever the dictionary may have lost entries (replaced, or
    // handed out for editing).
    std::unordered_map<std::string_view, const foundation::Value*, SettingNameHash> settingsByName;
    // The last settings found through each slot of the caller's key text's
    // address: the run asks for the same few settings by the same spelled
    // names many times a document. A hit still compares the names. Dropped
    // with settingsByName.
    struct RecentSetting {
        const char* text = nullptr;  // the caller's key text
        std::string_view name;       // the dictionary's own key
        const foundation::Value* value = nullptr;
    };
    std::array<RecentSetting, 256> recentSettings{};
    // The names of settings found missing (a missing setting has no key of
    // the dictionary to view): a run reads some again for every output,
    // such as a name's custom texts never set. Dropped with settingsByName,
    // and when a setting is added.
    std::deque<std::string> missingNames;
    std::unique_ptr<foundation::Array> fileList;
    // The entries' positions by the hash of their path (not copies of the
    // paths). Appends keep it in step; edits that move or remove entries
    // mark it stale and the next look-up rebuilds it.
    PathIndex pathPositions;
    bool pathsIndexed = false;
    // The preference store holds exactly this list (it was saved, or loaded
    // without dropping anything, and not changed since), so a save need not
    // copy it again.
    bool fileListSaved = false;
};

Store& createStore() {
    // Lives until the process ends: taking a long document list apart entry
    // by entry at exit would only hand memory back that the system reclaims
    // anyway. A process reset still empties it below.
    static Store& s = *new Store;
    // Settings go after the run state and the panels, which read them while
    // they reset; the stored profile returns to the one of no deliverable.
    static const foundation::ProcessResetRegistration reset{"engine.settings", foundation::ResetLayer::Product + 2,
                                                            [] { s = Store{}; }};
    return s;
}

// One check of a made store: every setting read starts here.
inline Store& store() {
    static Store& s = createStore();
    return s;
}

// Forgets where settings were found: the dictionary may lose entries.
void forgetFoundSettings() {
    Store& s = store();
    s.settingsByName.clear();
    s.recentSettings.fill({});
    s.missingNames.clear();
}

foundation::Array& fileListStorage() {
    Store& s = store();
    if (!s.fileList) s.fileList = std::make_unique<foundation::Array>();
    return *s.fileList;
}

std::size_t pathHash(std::string_view path) { return std::hash<std::string_view>{}(path); }

const std::string* entryPath(const foundation::Value& entry) {
    const foundation::Value* path = entry.find(kPathKey);
    return path && path->isString() ? &path->stringValue() : nullptr;
}

void fileListChanged(bool positionsMoved) {
    Store& s = store();
    s.fileListSaved = false;
    if (positionsMoved) s.pathsIndexed = false;
}

void indexFileListPaths() {
    Store& s = store();
    if (s.pathsIndexed) return;
    const foundation::Array& list = fileListStorage();
    s.pathPositions.clear();
    s.pathPositions.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const std::string* path = entryPath(list[i])) s.pathPositions.add(pathHash(*path), i);
    s.pathsIndexed = true;
}

// The map lookup needs a std::string key; one kept for the process serves
// every read, so a read allocates only when a key longer than any before
// comes. The store is used from the main thread only, like everything else
// of the application; a function static rather than thread_local keeps the
// plug-in modules free of dynamic TLS, which LeakSanitizer cannot walk once
// a module has been unloaded.
const std::string& lookupKey(std::string_view key) {
    static std::string scratch;
    scratch.assign(key);
    return scratch;
}

foundation::Dictionary& preferencesStorage() {
    Store& s = store();
    // Before the first load the dictionary is empty, never absent, so a
    // caller cannot crash on it.
    if (!s.preferences) s.preferences = std::make_unique<foundation::Dictionary>();
    return *s.preferences;
}

// A stored value is used only when it has the kind of its default: a number
// for a number or flag (the platform stores flags and integers alike), a
// string for a string.
bool sameKind(const foundation::Value& stored, const foundation::Value& def) {
    if (def.isNumber()) return stored.isNumber();
    return stored.type() == def.type();
}

foundation::Value fitToRange(const SettingDefinition& def, const foundation::Value& stored) {
    // Flags count too: the store keeps them as numbers, and NO reads as 0.
    if (!stored.isNumber()) return stored;
    if (!def.minimum && !def.maximum) return stored;
    const double v = stored.doubleValue();
    // No number at all lies in no range, nor is there an end to hold it to.
    if (std::isnan(v)) return def.defaultValue;
    const bool low = def.minimum && v < static_cast<double>(*def.minimum);
    const bool high = def.maximum && v > static_cast<double>(*def.maximum);
    if (!low && !high) return stored;
    if (def.outOfRange == OutOfRange::UseDefault) return def.defaultValue;
    return foundation::Value(static_cast<long long>(low ? *def.minimum : *def.maximum));
}

}  // namespace

foundation::Dictionary mergeStoredPreferences(const SettingsProfile& profile, const foundation::Value* stored) {
    if (stored && profile.storedEntriesRequired &&
        (!stored->isDictionary() || stored->dictionaryValue().size() != *profile.storedEntriesRequired))
        stored = nullptr;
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

void LotvaneGlobals::setProfile(SettingsProfile profile) {
    store().profile = std::move(profile);
    store().fileListSaved = false;  // another domain holds another list
}
const SettingsProfile& LotvaneGlobals::profile() { return store().profile; }

void LotvaneGlobals::loadPreferencesGlobals() {
    const auto stored = cf::Preferences::copyAppValue(kPreferencesKey, store().profile.domain);
    const foundation::Value* dictionary = stored && stored->isDictionary() ? &*stored : nullptr;
    setPreferencesValue(mergeStoredPreferences(store().profile, dictionary));
}

void LotvaneGlobals::savePreferencesGlobalsToDisk() {
    cf::Preferences::setAppValue(kPreferencesKey, foundation::Value(preferencesStorage()), store().profile.domain);
}

void LotvaneGlobals::loadFileListGlobals() {
    const auto stored = cf::Preferences::copyAppValue(kFileListKey, store().profile.domain);
    setFileListValue(sanitizeStoredFileList(stored ? &*stored : nullptr));
    // Only a stored list kept whole is what a save would write.
    store().fileListSaved = stored && stored->isArray() && stored->arrayValue().size() == fileList().size();
}

void LotvaneGlobals::saveFileListGlobalsToDisk() {
    Store& s = store();
    if (s.fileListSaved) return;
    // The store's earlier copy goes first: a long list is then held twice
    // while the new copy is made, not three times.
    cf::Preferences::setAppValue(kFileListKey, std::nullopt, s.profile.domain);
    cf::Preferences::setAppValue(kFileListKey, foundation::Value(fileList()), s.profile.domain);
    s.fileListSaved = true;
}

bool LotvaneGlobals::saveAllGlobalsToDisk() {
    savePreferencesGlobalsToDisk();
    Store& s = store();
    const std::string domain = s.profile.domain;
    // The list goes to the store for the write and comes back after it, so
    // that a long list is never held twice, not even while the store reads
    // it back for a later write; a store that could not write it keeps its
    // own copy for the next save.
    cf::Preferences::setAppValue(kFileListKey, foundation::Value(std::move(fileListStorage())), domain);
    s.fileListSaved = true;
    const bool saved = synchronizePreferenceDomain(domain);
    auto back = cf::Preferences::takeAppValue(kFileListKey, domain);
    fileListStorage() = back && back->isArray() ? std::move(back->mutableArray()) : foundation::Array();
    return saved;
}

bool synchronizePreferenceDomain(const std::string& domain) {
    if (cf::Preferences::appSynchronize(domain)) return true;
    // Named by its file: the host's own domain is asked for by a stand-in name.
    const std::string file = cf::Preferences::fileForDomain(domain);
    const std::string where = file.empty() ? "the domain \"" + domain + "\", which has no file" : file;
    std::fprintf(stderr, "settings: could not save the preferences in %s; the changes are kept until the next save\n",
                 where.c_str());
    return false;
}

void LotvaneGlobals::setPreferencesValue(const foundation::Dictionary& preferences) {
    forgetFoundSettings();
    store().preferences = std::make_unique<foundation::Dictionary>(preferences);
}

foundation::Dictionary& LotvaneGlobals::getPreferencesValue() {
    // The caller may remove or add settings through the reference (at once:
    // reads made while it holds the reference may remember what it changes).
    forgetFoundSettings();
    return preferencesStorage();
}

void LotvaneGlobals::setFileListValue(const foundation::Array& fileList) {
    store().fileList = std::make_unique<foundation::Array>(fileList);
    fileListChanged(true);
}

foundation::Array& LotvaneGlobals::getFileListValue() {
    // The caller may change anything through the reference.
    fileListChanged(true);
    return fileListStorage();
}

const foundation::Array& LotvaneGlobals::fileList() { return fileListStorage(); }

bool LotvaneGlobals::fileListContainsPath(std::string_view path) {
    indexFileListPaths();
    const foundation::Array& list = fileListStorage();
    return store().pathPositions.contains(pathHash(path), [&list, path](std::size_t position) {
        const std::string* held = position < list.size() ? entryPath(list[position]) : nullptr;
        return held && *held == path;
    });
}

void LotvaneGlobals::reserveFileListEntries(std::size_t count) {
    Store& s = store();
    fileListStorage().reserve(count);
    if (s.pathsIndexed) s.pathPositions.reserve(count);
}

void LotvaneGlobals::appendFileListEntry(foundation::Value entry) {
    Store& s = store();
    foundation::Array& list = fileListStorage();
    if (s.pathsIndexed)
        if (const std::string* path = entryPath(entry)) s.pathPositions.add(pathHash(*path), list.size());
    list.push_back(std::move(entry));
    fileListChanged(false);
}

void LotvaneGlobals::setFileListEntryValue(std::size_t index, std::string_view key, foundation::Value value) {
    foundation::Array& list = fileListStorage();
    if (index >= list.size()) return;
    const bool wasDictionary = list[index].isDictionary();
    foundation::Dictionary& entry = list[index].mutableDictionary();
    const auto it = entry.find(lookupKey(key));
    // The run and the panel set every entry's flags each time; most already
    // hold the value.
    if (wasDictionary && it != entry.end() && it->second == value) return;
    if (it != entry.end())
        it->second = std::move(value);
    else
        entry.emplace(std::string(key), std::move(value));
    fileListChanged(key == kPathKey);
}

void LotvaneGlobals::removeFileListEntriesIf(
    const std::function<bool(std::size_t index, const foundation::Value& entry)>& remove) {
    foundation::Array& list = fileListStorage();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (remove(i, list[i])) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    if (kept == list.size()) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    fileListChanged(true);
}

void LotvaneGlobals::reorderFileList(const std::vector<std::size_t>& order) {
    foundation::Array& list = fileListStorage();
    if (order.size() != list.size()) return;
    bool moved = false;
    for (std::size_t i = 0; i < order.size(); ++i) moved = moved || order[i] != i;
    if (!moved) return;
    foundation::Array reordered;
    reordered.reserve(list.size());
    for (std::size_t from : order) reordered.push_back(std::move(list.at(from)));
    list = std::move(reordered);
    fileListChanged(true);
}

void LotvaneGlobals::swapFileListEntries(std::size_t a, std::size_t b) {
    foundation::Array& list = fileListStorage();
    if (a == b || a >= list.size() || b >= list.size()) return;
    std::swap(list[a], list[b]);
    fileListChanged(true);
}

namespace {

const foundation::Value kMissingSetting;

// Whether the two texts of `size` bytes are the same, eight bytes at a time:
// settings names are a few words long, too short to be worth a call.
bool sameText(const char* a, const char* b, std::size_t size) {
    auto word = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (size < 8) {
        for (std::size_t at = 0; at < size; ++at)
            if (a[at] != b[at]) return false;
        return true;
    }
    for (std::size_t at = 0; at + 8 < size; at += 8)
        if (word(a + at) != word(b + at)) return false;
    // The last eight bytes, overlapping the word before.
    return word(a + size - 8) == word(b + size - 8);
}

// A setting not in the recent slot of its name's text.
[[gnu::noinline]] const foundation::Value& findSetting(Store& s, Store::RecentSetting& recent, std::string_view key) {
    auto& known = s.settingsByName;
    if (const auto found = known.find(key); found != known.end()) {
        recent = {key.data(), found->first, found->second};
        return *found->second;
    }
    const foundation::Dictionary& prefs = preferencesStorage();
    const auto it = prefs.find(lookupKey(key));
    if (it == prefs.end()) {
        // Remembered until a setting is added (a bounded number of names).
        constexpr std::size_t kMissingNames = 256;
        if (s.missingNames.size() < kMissingNames)
            known.emplace(std::string_view(s.missingNames.emplace_back(key)), &kMissingSetting);
        return kMissingSetting;
    }
    known.emplace(std::string_view(it->first), &it->second);
    return it->second;
}

}  // namespace

const foundation::Value& GlobalsAccess::globalValue(std::string_view key) {
    Store& s = store();
    // The address's bits mixed: names spelled in one file lie a few bytes apart.
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(key.data());
    auto& recent = s.recentSettings[(address * 0x9E3779B97F4A7C15ull) >> 56];
    if (recent.value != nullptr && recent.text == key.data() && recent.name.size() == key.size() &&
        sameText(recent.name.data(), key.data(), key.size()))
        return *recent.value;
    return findSetting(s, recent, key);
}

foundation::Value GlobalsAccess::getGlobal(std::string_view key) const { return globalValue(key); }

bool GlobalsAccess::boolGlobal(std::string_view key) { return globalValue(key).boolValue(); }

std::int64_t GlobalsAccess::intGlobal(std::string_view key) { return globalValue(key).integerValue(); }

std::string GlobalsAccess::stringGlobal(std::string_view key) { return globalValue(key).stringValue(); }

void GlobalsAccess::setGlobal(const foundation::Value& value, const std::string& key) const {
    // Values are copied in, so later edits of a field's text never reach the
    // stored setting.
    foundation::Dictionary& prefs = preferencesStorage();
    if (const auto it = prefs.find(key); it != prefs.end()) {
        it->second = value;
        return;
    }
    prefs.emplace(key, value);
    // A setting found missing before is there now.
    if (!store().missingNames.empty()) forgetFoundSettings();
}

}  // namespace engine
