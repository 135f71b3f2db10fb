/*
 * Opens bundle folders from disk, answers questions about their Info.plist and resources, and
 * keeps a process-wide table of known bundles. A bundle is read once when opened and handed out as
 * a shared const object, so later changes to its Info.plist show only in a new open. Resource
 * lookups fill caches inside each bundle under its own mutex, while the table and the cache of
 * parsed dictionaries have mutexes of their own. File work for an open finishes before the table
 * is locked, so a slow disk does not hold up lookups by identifier.
 */
#include "cf/Bundle.h"

#include "ErrorText.h"
#include "cf/PropertyList.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"

#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

namespace cf {

namespace fs = std::filesystem;

namespace {

// The mutex guards both the map and `main`. Bundles are shared, so one that is replaced or erased
// here lives on for callers still holding it.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Bundle>> byIdentifier;
    std::shared_ptr<const Bundle> main;
};

Registry& registry() {
    static Registry instance;
    // Made on the first call, so the reset is registered once and only in a process that uses the
    // registry.
    static const foundation::ProcessResetRegistration reset{"cf.bundles", foundation::ResetLayer::Cf,
                                                            [] { Bundle::resetRegistryForTesting(); }};
    return instance;
}

bool pathExists(const fs::path& path) {
    // With an error code the call does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

// A single path component that stays where it is put.
bool isPlainName(const std::string& name) {
    // A NUL is refused because system calls take C strings: "a\0b" would be looked up as "a".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// A relative path that does not climb out of its starting folder.
bool isContainedSubpath(const std::string& sub) {
    if (sub.empty()) return true;
    if (sub.find('\0') != std::string::npos) return false;
    fs::path p(sub);
    if (p.is_absolute()) return false;
    // Compares whole components: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside the folder.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// The info dictionaries read lately, by Info.plist path, each with the file
// identity it was read at. The host opens a plug-in's bundle more than once
// while loading it, and parsing the property list is most of an open.
class InfoCache {
public:
    // Returns a copy made under the lock, so the caller may move from it. An entry with another
    // identity counts as a miss and stays until keep() overwrites it.
    std::optional<foundation::Dictionary> find(const std::string& path, const foundation::FileIdentity& identity) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(path);
        if (it == entries_.end() || !(it->second.identity == identity)) return std::nullopt;
        return it->second.info;
    }
    void keep(const std::string& path, const foundation::FileIdentity& identity, const foundation::Dictionary& info) {
        std::lock_guard lock(mutex_);
        // A bound on what a process that opens ever new bundles keeps.
        constexpr std::size_t kMostKept = 32;
        // Everything is dropped at once, not the oldest entry: with 32 held, a new path leaves
        // just itself. Refreshing a path already held drops nothing.
        if (entries_.size() >= kMostKept && !entries_.count(path)) entries_.clear();
        entries_[path] = Entry{identity, info};
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    struct Entry {
        foundation::FileIdentity identity;
        foundation::Dictionary info;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

InfoCache& infoCache() {
    static InfoCache cache;
    return cache;
}

// The Info.plist's dictionary: kept from an earlier open while the file is
// the same, else read (and kept only when the file did not change while it
// was read). Nothing, with the reason in `error`, when it cannot be read as
// a dictionary.
std::optional<foundation::Dictionary> readInfoDictionary(const std::string& infoPath, std::string* error) {
    // Taken before the read, to be compared again afterwards. Without an identity the file is
    // still read, but the cache is neither asked nor filled.
    const std::optional<foundation::FileIdentity> before = foundation::regularFileIdentity(infoPath);
    if (before)
        if (auto known = infoCache().find(infoPath, *before)) return known;
    std::string reason;
    auto value = readPropertyListFile(infoPath, &reason);
    if (!value || !value->isDictionary()) {
        detail::setError(error, value ? "\"" + infoPath + "\" does not hold a dictionary" : reason);
        return std::nullopt;
    }
    // If the file was replaced or removed during the read, the identities differ and the
    // dictionary is returned without being kept, so old content is not filed under a new identity.
    if (before && foundation::regularFileIdentity(infoPath) == before)
        infoCache().keep(infoPath, *before, value->dictionaryValue());
    return value->dictionaryValue();
}

// A missing key and a value that is not a string both give an empty string, so callers cannot tell
// them apart.
std::string stringFor(const foundation::Dictionary& info, const std::string& key) {
    auto it = info.find(key);
    return it != info.end() && it->second.isString() ? it->second.stringValue() : std::string();
}

}  // namespace

std::shared_ptr<const Bundle> Bundle::open(const std::string& path, std::string* error) {
    if (path.empty()) {
        detail::setError(error, "no bundle path given");
        return nullptr;
    }
    std::error_code ec;
    // Normalising works on the text alone: "/x/a/../b" becomes "/x/b" and symbolic links are not
    // resolved.
    fs::path folder = fs::absolute(fs::path(path), ec).lexically_normal();
    if (ec || !fs::is_directory(folder, ec)) {
        detail::setError(error, "\"" + path + "\" is not a bundle folder");
        return nullptr;
    }
    std::string normalised = foundation::withoutTrailingSlashes(folder.string());

    foundation::Dictionary info;
    const std::string infoPath = (folder / "Contents" / "Info.plist").string();
    // A folder without an Info.plist still opens, with an empty dictionary. One whose Info.plist
    // cannot be read as a dictionary fails, with the reason already set.
    if (pathExists(infoPath)) {
        auto read = readInfoDictionary(infoPath, error);
        if (!read) return nullptr;
        info = std::move(*read);
    }
    return std::make_shared<const Bundle>(std::move(normalised), std::move(info));
}

std::string Bundle::identifier() const { return stringFor(info_, "CFBundleIdentifier"); }

std::optional<foundation::Value> Bundle::infoValue(const std::string& key) const {
    auto it = info_.find(key);
    if (it == info_.end()) return std::nullopt;
    return it->second;
}

std::string Bundle::resourcesPath() const { return path_ + "/Contents/Resources"; }

std::string Bundle::executablePath() const {
    std::string name = stringFor(info_, "CFBundleExecutable");
    // Also catches a missing CFBundleExecutable, which arrives here as an empty name.
    if (!isPlainName(name)) return {};
    fs::path exe = fs::path(path_) / "Contents" / "MacOS" / name;
    return pathExists(exe) ? exe.string() : std::string();
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type,
                                    const std::string& subdirectory) const {
    std::string extension = type;
    // One leading dot is dropped, so "png" and ".png" both turn "icon" into "icon.png" and share a
    // cache entry.
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    if (!isPlainName(name) || (!extension.empty() && extension.find('/') != std::string::npos) ||
        extension.find('\0') != std::string::npos || !isContainedSubpath(subdirectory))
        return {};
    const std::string file = extension.empty() ? name : name + "." + extension;
    // Held through locateResource() and folderNames(), which use folders_ without locking it
    // themselves.
    std::lock_guard lock(resourcesMutex_);
    auto key = std::make_pair(subdirectory, file);
    auto it = resources_.find(key);
    // Misses are cached too, as empty strings: a file added after a failed lookup is not found
    // through this object.
    if (it == resources_.end()) it = resources_.emplace(std::move(key), locateResource(file, subdirectory)).first;
    return it->second;
}

namespace {

// Resources shared by every language first, then the development language.
constexpr const char* kLocalisations[] = {"", "English.lproj", "en.lproj"};

}  // namespace

std::string Bundle::locateResource(const std::string& file, const std::string& subdirectory) const {
    // The first match wins, so a file directly in Resources hides one of the same name in a
    // language folder.
    for (int i = 0; i < static_cast<int>(std::size(kLocalisations)); ++i) {
        // The cached listing spares a file check for each folder that lacks the name. It also
        // compares exact spelling, whatever the file system thinks of letter case.
        if (folderNames(i, subdirectory).count(file) == 0) continue;
        fs::path candidate = fs::path(resourcesPath()) / kLocalisations[i] / subdirectory / file;
        // A listed name may be a dangling link or a file removed since; the search then goes on to
        // the next folder.
        if (pathExists(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

// Needs resourcesMutex_ held by the caller. The returned reference stays valid as further folders
// are added, because map insertions do not move existing entries.
const std::set<std::string>& Bundle::folderNames(int localisation, const std::string& subdirectory) const {
    auto key = std::make_pair(localisation, subdirectory);
    auto it = folders_.find(key);
    if (it != folders_.end()) return it->second;
    std::set<std::string> names;
    std::error_code ec;
    // A folder that does not exist sets the error code and yields an empty set, which is cached
    // like any other.
    for (fs::directory_iterator entry(fs::path(resourcesPath()) / kLocalisations[localisation] / subdirectory, ec), end;
         !ec && entry != end; entry.increment(ec))
        names.insert(entry->path().filename().string());
    return folders_.emplace(std::move(key), std::move(names)).first->second;
}

std::shared_ptr<const Bundle> Bundle::registerBundle(const std::string& path, std::string* error) {
    auto bundle = open(path, error);
    if (!bundle) return nullptr;
    // The identifier is the table's key, so a bundle without one can be opened but not registered.
    if (bundle->identifier().empty()) {
        detail::setError(error, "\"" + path + "\" has no CFBundleIdentifier");
        return nullptr;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A later bundle with the same identifier takes the earlier one's place.
    r.byIdentifier[bundle->identifier()] = bundle;
    return bundle;
}

// Leaves `main` alone: mainBundle() still returns a main bundle that withIdentifier() no longer
// finds.
void Bundle::unregisterBundle(const std::string& identifier) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.byIdentifier.erase(identifier);
}

std::shared_ptr<const Bundle> Bundle::withIdentifier(const std::string& identifier) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byIdentifier.find(identifier);
    return it == r.byIdentifier.end() ? nullptr : it->second;
}

std::shared_ptr<const Bundle> Bundle::mainBundle() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.main;
}

bool Bundle::setMainBundle(const std::string& path, std::string* error) {
    auto bundle = open(path, error);
    if (!bundle) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.main = bundle;
    // Unlike registerBundle(), an identifier is optional here; without one the bundle is reachable
    // only through mainBundle().
    if (!bundle->identifier().empty()) r.byIdentifier[bundle->identifier()] = bundle;
    return true;
}

void Bundle::resetRegistryForTesting() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.byIdentifier.clear();
    r.main.reset();
    // The cache's mutex is taken while the registry's is held. Nothing takes them in the opposite
    // order, and new code must keep it so to avoid a deadlock.
    infoCache().clear();
}

std::optional<std::string> infoPlistString(const std::string& path, const std::string& key, std::string* error) {
    std::error_code ec;
    fs::path file(path);
    // Accepts either a bundle folder or the property list itself.
    if (fs::is_directory(file, ec)) file = file / "Contents" / "Info.plist";
    const std::string filePath = file.string();
    // Reads the file on each call and bypasses the dictionary cache.
    auto value = readPropertyListFile(filePath, error);
    if (!value) return std::nullopt;
    const foundation::Value* entry = value->find(key);
    if (!entry || !entry->isString()) {
        detail::setError(error, "\"" + filePath + "\" has no text under " + key);
        return std::nullopt;
    }
    return entry->stringValue();
}

}  // namespace cf
