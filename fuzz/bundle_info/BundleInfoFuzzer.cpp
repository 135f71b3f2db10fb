// A bundle whose Info.plist and string table ("Master.strings", which the
// host reads as a property list of key to text) are any bytes. The input is
// a two-byte little-endian length, that many bytes of Info.plist, then the
// string table.
//
// Properties: the bundle opens with exactly the dictionary a plain read of
// Info.plist gives, or fails with a description; its identifier is the
// CFBundleIdentifier text and registers it; the string table is found in
// the bundle, and each of its texts survives the conversion to the host's
// UTF-16 strings and back unchanged.

#include "FuzzSupport.h"
#include "PlistRoundTrip.h"

#include "cf/Bundle.h"
#include "foundation/Strings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool survivesUtf16(const std::string& text) {
    return foundation::utf8FromUtf16(foundation::utf16FromUtf8(text)) == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    if (size < 2) return 0;
    const size_t infoSize = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    const uint8_t* info = data + 2;
    const uint8_t* strings = info + infoSize;
    const size_t stringsSize = size - 2 - infoSize;

    const fs::path bundle = fs::path(fuzz::scratchHome()) / "Fuzz.xnt";
    fs::remove_all(bundle);
    fs::create_directories(bundle / "Contents/Resources");
    const std::string infoPath = (bundle / "Contents/Info.plist").string();
    const std::string stringsPath = (bundle / "Contents/Resources/Master.strings").string();
    writeFile(infoPath, info, infoSize);
    writeFile(stringsPath, strings, stringsSize);

    std::string error;
    const auto plain = cf::readPropertyListFile(infoPath);
    const auto opened = cf::Bundle::open(bundle.string(), &error);
    if (!opened) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(!plain || !plain->isDictionary());
    } else {
        FUZZ_CHECK(plain && plain->isDictionary());
        FUZZ_CHECK(fuzz::samePlistValue(foundation::Value(opened->infoDictionary()), *plain));
        const foundation::Value* id = plain->find("CFBundleIdentifier");
        const std::string identifier = id && id->isString() ? id->stringValue() : std::string();
        FUZZ_CHECK(opened->identifier() == identifier);
        FUZZ_CHECK(survivesUtf16(identifier));
        const auto registered = cf::Bundle::registerBundle(bundle.string(), &error);
        FUZZ_CHECK(static_cast<bool>(registered) == !identifier.empty());
        if (registered) FUZZ_CHECK(cf::Bundle::withIdentifier(identifier) == registered);
        cf::Bundle::resetRegistryForTesting();
        FUZZ_CHECK(opened->pathForResource("Master", "strings") == stringsPath);
    }

    const auto name = cf::infoPlistString(bundle.string(), "CFBundleName", &error);
    if (name) {
        FUZZ_CHECK(plain && plain->find("CFBundleName") && plain->find("CFBundleName")->stringValue() == *name);
        FUZZ_CHECK(survivesUtf16(*name));
    } else {
        FUZZ_CHECK(!error.empty());
    }

    const auto table = cf::readPropertyListFile(stringsPath, &error);
    if (!table) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    if (table->isDictionary())
        for (const auto& [key, value] : table->dictionaryValue()) {
            FUZZ_CHECK(survivesUtf16(key));
            if (value.isString()) FUZZ_CHECK(survivesUtf16(value.stringValue()));
        }
    return 0;
}
