// A preference domain's file of any bytes, found in a scratch HOME: the
// store loads it, the settings store builds its settings and document list
// from it, and both save.
//
// Properties: the store holds what a plain read of the file gives when that
// is a dictionary, and nothing otherwise; a save after a change always
// succeeds, and the file then reads back to exactly what the store holds; a
// file the store could not use is moved aside with its bytes unchanged.

#include "FuzzSupport.h"
#include "PlistRoundTrip.h"

#include "cf/Preferences.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/SettingsTable.h"
#include "foundation/ProcessReset.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

const std::string kDomain = "com.corvelsoftware.XTension.Lotvane9.Bundle";

foundation::Dictionary storeContents() {
    foundation::Dictionary held;
    for (const auto& key : cf::Preferences::copyKeyList(kDomain)) {
        auto value = cf::Preferences::copyAppValue(key, kDomain);
        FUZZ_CHECK(value);
        held.emplace(key, std::move(*value));
    }
    return held;
}

void checkFileHoldsTheStore(const std::string& file) {
    std::string error;
    const auto onDisk = cf::readPropertyListFile(file, &error);
    FUZZ_CHECK(onDisk && onDisk->isDictionary());
    FUZZ_CHECK(fuzz::samePlistValue(*onDisk, foundation::Value(storeContents())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(fuzz::scratchHome()) / "Library/Preferences";
    const std::string file = (folder / (kDomain + ".plist")).string();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    foundation::resetProcess();
    engine::LotvaneGlobals::setProfile(engine::lotvaneSettingsProfile(kDomain));

    const auto plain = cf::readPropertyListFile(file);
    const bool usable = plain && plain->isDictionary();
    FUZZ_CHECK(fuzz::samePlistValue(foundation::Value(storeContents()),
                                    usable ? *plain : foundation::Value(foundation::Dictionary{})));

    cf::Preferences::setAppValue("fuzz.touched", foundation::Value(1), kDomain);
    FUZZ_CHECK(cf::Preferences::appSynchronize(kDomain));
    checkFileHoldsTheStore(file);
    if (!usable) {
        const auto aside = foundation::readWholeFile(file + ".unreadable", size + 1);
        FUZZ_CHECK(aside && *aside == foundation::Data(data, data + size));
    }

    // The settings store on top: its load keeps what it can use, and its
    // save reaches disk.
    engine::LotvaneGlobals globals;
    globals.loadPreferencesGlobals();
    globals.loadFileListGlobals();
    FUZZ_CHECK(globals.saveAllGlobalsToDisk());
    checkFileHoldsTheStore(file);
    return 0;
}
