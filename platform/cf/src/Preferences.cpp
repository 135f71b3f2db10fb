#include "cf/Preferences.h"

#include "ErrorText.h"
#include "WatchedWrite.h"
#include "cf/Bundle.h"
#include "cf/PropertyList.h"
#include "foundation/FileIO.h"
#include "foundation/ProcessReset.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cf {

namespace {

using foundation::FileIdentity;

std::optional<FileIdentity> identityOf(const std::string& path) { return foundation::regularFileIdentity(path); }

// A digest of a file's bytes, taken in pieces of any size: the same bytes
// give the same digest however they are cut, so a file this process wrote
// is known by the pieces it wrote, and a file read back by the pieces it
// reads (never held whole). Timestamps alone cannot prove a file unchanged:
// a rewrite of the same size right after ours may keep them. It is compared
// only with digests this process made, so it need only tell a changed file
// from the one known.
class ContentDigest {
public:
    void add(const char* bytes, std::size_t size) {
        size_ += size;
        while (size > 0 && held_ > 0) {
            take(static_cast<unsigned char>(*bytes++));
            --size;
        }
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            mix(word);
        }
        for (; size > 0; --size) take(static_cast<unsigned char>(*bytes++));
    }

    std::size_t value() const {
        std::uint64_t digest = state_;
        if (held_ > 0) digest = std::rotl((digest ^ word_) * kMultiplier, 31);
        digest = (digest ^ size_) * kMultiplier;
        return static_cast<std::size_t>(digest ^ (digest >> 32));
    }

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

    void mix(std::uint64_t word) { state_ = std::rotl((state_ ^ word) * kMultiplier, 31); }
    // One byte into the word being gathered across pieces.
    void take(unsigned char byte) {
        word_ |= std::uint64_t{byte} << (8 * held_);
        if (++held_ == 8) {
            mix(word_);
            word_ = 0;
            held_ = 0;
        }
    }

    std::uint64_t state_ = 0;
    std::uint64_t word_ = 0;
    unsigned held_ = 0;
    std::uint64_t size_ = 0;
};

std::optional<std::size_t> digestOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    // Not zeroed: only what read() fills is used.
    constexpr std::size_t kPiece = std::size_t{64} * 1024;
    const std::unique_ptr<char[]> buffer(new char[kPiece]);
    ContentDigest digest;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kPiece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            if (n < 0) return std::nullopt;
            return digest.value();
        }
        digest.add(buffer.get(), static_cast<std::size_t>(n));
    }
}

// The version of a file known to be a readable list.
struct KnownFile {
    FileIdentity identity;
    std::size_t digest = 0;
};

std::optional<KnownFile> knownFile(const std::string& path) {
    const auto identity = identityOf(path);
    if (!identity) return std::nullopt;
    const auto digest = digestOf(path);
    if (!digest) return std::nullopt;
    return KnownFile{*identity, *digest};
}

bool stillTheKnownFile(const std::string& path, const std::optional<KnownFile>& known) {
    if (!known || identityOf(path) != known->identity) return false;
    return digestOf(path) == known->digest;
}

struct Domain {
    std::string file;  // empty: the domain lives in memory only
    bool loaded = false;
    bool dirty = false;
    foundation::Dictionary values;
    // Keys handed back by takeAppValue: their values are in the file only.
    std::set<std::string> onDisk;
    // The version of the file last read or written here, known to be a
    // readable list: a save need not read it again to decide whether it
    // must be moved aside first.
    std::optional<KnownFile> readableFile;
};

struct Store {
    std::mutex mutex;
    std::map<std::string, Domain> domains;
    std::map<std::string, int> synchronizeCounts;
};

Store& store() {
    static Store instance;
    static const foundation::ProcessResetRegistration reset{"cf.preferences", foundation::ResetLayer::Cf,
                                                            [] { Preferences::resetForTesting(); }};
    return instance;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Without HOME, the account database still knows the user's home folder.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd entry {};
    struct passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return result->pw_dir;
    return {};
}

bool isFileName(const std::string& domain) {
    return !domain.empty() && domain != "." && domain != ".." && domain.find('/') == std::string::npos &&
           domain.find('\0') == std::string::npos;
}

std::string resolveDomain(const std::string& domain) {
    if (domain != Preferences::currentApplication) return domain;
    if (auto main = Bundle::mainBundle(); main && !main->identifier().empty()) return main->identifier();
    return program_invocation_short_name;
}

// The domain's state, created on first touch; that is when HOME is read.
Domain& touch(Store& s, const std::string& name) {
    auto [it, inserted] = s.domains.try_emplace(name);
    if (inserted && isFileName(name)) {
        std::string home = homeFolder();
        if (!home.empty()) it->second.file = home + "/Library/Preferences/" + name + ".plist";
    }
    return it->second;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A preference file we can use: a property list with a dictionary at its root.
std::optional<foundation::Dictionary> readDomainFile(const std::string& path, std::string* error) {
    auto value = readPropertyListFile(path, error);
    if (!value) return std::nullopt;
    if (!value->isDictionary()) {
        detail::setError(error, "\"" + path + "\" does not hold a dictionary");
        return std::nullopt;
    }
    return value->dictionaryValue();
}

void load(Domain& domain) {
    if (domain.loaded) return;
    domain.loaded = true;
    domain.values.clear();
    domain.onDisk.clear();
    if (domain.file.empty() || !pathExists(domain.file)) return;
    // Taken before reading: should the file change meanwhile, what is known
    // is an older version and the next save checks the file again.
    std::optional<KnownFile> known = knownFile(domain.file);
    std::string error;
    if (auto values = readDomainFile(domain.file, &error)) {
        domain.values = std::move(*values);
        domain.readableFile = known;
    } else {
        std::fprintf(stderr, "preferences: ignoring unreadable file: %s\n", error.c_str());
    }
}

// Brings back from the file the values handed back by takeAppValue. The file
// is the one last written here unless something else replaced it since;
// then its values are the newer ones.
void readHandedBack(Domain& domain) {
    if (domain.onDisk.empty()) return;
    std::string error;
    auto values = readDomainFile(domain.file, &error);
    if (!values) std::fprintf(stderr, "preferences: cannot read back saved values: %s\n", error.c_str());
    for (const std::string& key : domain.onDisk) {
        if (!values) break;
        auto it = values->find(key);
        if (it != values->end()) domain.values[key] = std::move(it->second);
    }
    domain.onDisk.clear();
}

// Moves a preference file that cannot be read out of the way, under a name
// that does not replace an earlier one.
bool moveAside(const std::string& path) {
    for (int n = 0; n < 100; ++n) {
        std::string target = path + ".unreadable";
        if (n > 0) target.append(".").append(std::to_string(n));
        if (pathExists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            std::fprintf(stderr, "preferences: moved unreadable file aside to %s\n", target.c_str());
            return true;
        }
        std::fprintf(stderr, "preferences: cannot move %s aside: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::fprintf(stderr, "preferences: no free name to move %s aside\n", path.c_str());
    return false;
}

bool write(Domain& domain) {
    if (domain.file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(domain.file).parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "preferences: cannot create the folder of %s: %s\n", domain.file.c_str(),
                     ec.message().c_str());
        return false;
    }
    if (pathExists(domain.file)) {
        if (!stillTheKnownFile(domain.file, domain.readableFile) && !readDomainFile(domain.file, nullptr) &&
            !moveAside(domain.file))
            return false;
    }
    domain.readableFile.reset();
    std::string error;
    ContentDigest written;
    if (!detail::writePropertyListFile(domain.file, domain.values, PlistFormat::Xml, &error,
                                       [&written](std::string_view text) { written.add(text.data(), text.size()); })) {
        std::fprintf(stderr, "preferences: cannot write %s: %s\n", domain.file.c_str(), error.c_str());
        return false;
    }
    // Known by what was written: the file was replaced whole by it.
    if (const auto identity = identityOf(domain.file)) domain.readableFile = KnownFile{*identity, written.value()};
    return true;
}

// The domain's value for `key`, as its file and this process's changes give
// it; null when there is none.
foundation::Value* currentValue(Domain& d, const std::string& key) {
    load(d);
    if (d.onDisk.count(key)) readHandedBack(d);
    auto it = d.values.find(key);
    return it == d.values.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<foundation::Value> Preferences::copyAppValue(const std::string& key, const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const foundation::Value* value = currentValue(touch(s, name), key);
    if (!value) return std::nullopt;
    return *value;
}

void Preferences::setAppValue(const std::string& key, std::optional<foundation::Value> value,
                              const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    Domain& d = touch(s, name);
    load(d);
    d.onDisk.erase(key);
    if (!value || value->isNull())
        d.values.erase(key);
    else
        d.values[key] = std::move(*value);
    d.dirty = true;
}

bool Preferences::appSynchronize(const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ++s.synchronizeCounts[name];
    Domain& d = touch(s, name);
    if (!d.dirty) {
        // Nothing to write: forget the cached copy so that the next read
        // sees what is on disk now.
        d.loaded = false;
        d.values.clear();
        d.onDisk.clear();
        return !d.file.empty();
    }
    readHandedBack(d);
    if (!write(d)) return false;
    d.dirty = false;
    return true;
}

std::optional<foundation::Value> Preferences::takeAppValue(const std::string& key, const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    Domain& d = touch(s, name);
    foundation::Value* current = currentValue(d, key);
    if (!current) return std::nullopt;
    // Only a value known to be in the file as written may leave memory.
    if (d.dirty || !d.readableFile) return *current;
    std::optional<foundation::Value> value = std::move(*current);
    d.values.erase(key);
    d.onDisk.insert(key);
    return value;
}

std::vector<std::string> Preferences::copyKeyList(const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    Domain& d = touch(s, name);
    load(d);
    readHandedBack(d);
    std::vector<std::string> keys;
    keys.reserve(d.values.size());
    for (const auto& entry : d.values) keys.push_back(entry.first);
    return keys;
}

int Preferences::synchronizeCount(const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.synchronizeCounts.find(name);
    return it == s.synchronizeCounts.end() ? 0 : it->second;
}

std::string Preferences::fileForDomain(const std::string& domain) {
    const std::string name = resolveDomain(domain);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return touch(s, name).file;
}

void Preferences::resetForTesting() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.domains.clear();
    s.synchronizeCounts.clear();
}

}  // namespace cf
