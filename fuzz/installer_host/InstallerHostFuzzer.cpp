// What the installers read of a host installation: the application's
// Info.plist (its version) and the folder around it (a copy installed
// before). The input is a byte for the lowest accepted version prefix, a
// byte for how many more are accepted, a two-byte little-endian length, that
// many bytes of Info.plist, then the application folder's other entries
// separated by NUL bytes: each entry's first byte says what it is ('d' a
// folder holding the product, 'e' an empty folder, anything else a file),
// the rest is its name.
//
// Properties: the version is the CFBundleShortVersionString text a plain
// read of Info.plist gives, "" when there is none; the major version is 0
// exactly when no accepted prefix starts the version, otherwise an accepted
// prefix that starts it, the lowest such; the copy found before is the
// product inside the first folder, in name order, that holds it.

#include "FuzzSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "cf/PropertyList.h"
#include "installers/HostInstallation.h"

namespace {

namespace fs = std::filesystem;

const char* const kItem = "Corvel Lotvane 9.xnt";

void writeFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A name the file system takes as one entry of the folder.
std::string entryName(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    if (name.empty() || name == "." || name == ".." || name == "Host.app") return {};
    return name.substr(0, 200);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const long lowest = data[0] % 40;
    const long highest = lowest + data[1] % 8;
    const size_t infoSize = std::min<size_t>(size - 4, data[2] | (data[3] << 8));
    const uint8_t* info = data + 4;
    const std::string rest(reinterpret_cast<const char*>(info + infoSize), size - 4 - infoSize);

    const fs::path folder = fs::path(fuzz::scratchHome()) / "Host";
    fs::remove_all(folder);
    const fs::path app = folder / "Host.app";
    fs::create_directories(app / "Contents");
    writeFile(app / "Contents/Info.plist", info, infoSize);

    // The entries as made: the first of each name wins.
    std::map<std::string, char> made;
    std::size_t from = 0;
    while (from < rest.size() && made.size() < 16) {
        std::size_t end = rest.find('\0', from);
        if (end == std::string::npos) end = rest.size();
        const std::string entry = rest.substr(from, end - from);
        from = end + 1;
        if (entry.empty()) continue;
        const std::string name = entryName(entry.substr(1));
        if (name.empty() || made.count(name)) continue;
        const char kind = entry[0] == 'd' || entry[0] == 'e' ? entry[0] : 'f';
        made[name] = kind;
        if (kind == 'f') {
            std::ofstream(folder / name) << "file";
        } else {
            fs::create_directories(folder / name);
            if (kind == 'd') fs::create_directories(folder / name / kItem);
        }
    }

    const auto plain = cf::readPropertyListFile((app / "Contents/Info.plist").string());
    const foundation::Value* key = plain && plain->isDictionary() ? plain->find("CFBundleShortVersionString") : nullptr;
    const std::string expected = key && key->isString() ? key->stringValue() : std::string();
    const std::string version = installers::applicationShortVersion(app.string());
    FUZZ_CHECK(version == expected);

    const long major = installers::majorVersionFromPrefixes(version, lowest, highest);
    if (major == 0) {
        for (long v = lowest; v <= highest; ++v) FUZZ_CHECK(!version.starts_with(std::to_string(v)));
    } else {
        FUZZ_CHECK(major >= lowest && major <= highest);
        FUZZ_CHECK(version.starts_with(std::to_string(major)));
        for (long v = lowest; v < major; ++v) FUZZ_CHECK(!version.starts_with(std::to_string(v)));
    }

    // std::map keeps names in byte order, as the installers sort them.
    std::optional<std::string> first;
    for (const auto& [name, kind] : made)
        if (kind == 'd') {
            first = (folder / name / kItem).string();
            break;
        }
    FUZZ_CHECK(installers::findPreviousProduct(app.string(), kItem) == first);
    return 0;
}
