// How the InDesign application finds InDesign CC 2015: the Info.plist of an
// application bundle and the list of running applications. The input is a
// two-byte little-endian length, that many bytes of Info.plist (of the one
// bundle that exists), then running applications separated by NUL bytes:
// each one's first byte says whether it is that bundle (odd) or a bundle
// that is not there (even), the rest is its bundle identifier.
//
// Properties: the version read is the CFBundleShortVersionString text a
// plain read of Info.plist gives, "" when there is none; a version is
// CC 2015's exactly when it has three characters or more and starts with
// "11"; the InDesign found is the first running application with InDesign's
// identifier whose version is CC 2015's, and nothing for any other flag.

#include "FuzzSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cf/PropertyList.h"
#include "indesign9/InDesignDetection.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t infoSize = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    const uint8_t* info = data + 2;
    const std::string rest(reinterpret_cast<const char*>(info + infoSize), size - 2 - infoSize);

    const fs::path app = fs::path(fuzz::scratchHome()) / "Adobe InDesign CC 2015.app";
    fs::remove_all(app);
    fs::create_directories(app / "Contents");
    writeFile(app / "Contents/Info.plist", info, infoSize);
    const std::string missing = (fs::path(fuzz::scratchHome()) / "Missing.app").string();

    const auto plain = cf::readPropertyListFile((app / "Contents/Info.plist").string());
    const foundation::Value* key = plain && plain->isDictionary() ? plain->find("CFBundleShortVersionString") : nullptr;
    const std::string expected = key && key->isString() ? key->stringValue() : std::string();
    const std::string version = indesign9::applicationShortVersion(app.string());
    FUZZ_CHECK(version == expected);
    FUZZ_CHECK(indesign9::applicationShortVersion(missing).empty());
    const bool isCC2015 = version.size() >= 3 && version.starts_with("11");
    FUZZ_CHECK(indesign9::isInDesignCC2015Version(version) == isCC2015);

    std::vector<cocoa::RunningApplication> running;
    std::size_t from = 0;
    while (from < rest.size() && running.size() < 16) {
        std::size_t end = rest.find('\0', from);
        if (end == std::string::npos) end = rest.size();
        const std::string entry = rest.substr(from, end - from);
        from = end + 1;
        if (entry.empty()) continue;
        cocoa::RunningApplication a;
        a.bundlePath = (entry[0] & 1) != 0 ? app.string() : missing;
        a.bundleIdentifier = entry.substr(1);
        running.push_back(a);
    }
    std::optional<std::string> first;
    for (const auto& a : running)
        if (a.bundleIdentifier == indesign9::kInDesignBundleIdentifier && a.bundlePath == app.string() && isCC2015) {
            first = a.bundlePath;
            break;
        }
    FUZZ_CHECK(indesign9::findInDesign(running, indesign9::kInDesignCC2015) == first);
    FUZZ_CHECK(!indesign9::findInDesign(running, indesign9::kInDesignCC2015 + 1 + data[0] % 4));
    return 0;
}
