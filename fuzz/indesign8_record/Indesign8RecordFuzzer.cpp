// The generation-8 settings file over any bytes of any length. The input is
// the file's content.
//
// Properties: loading reads only the bytes given (a copy of exactly that
// size, so a read past it is caught); after a load every field read is
// within its slot (short texts at most 254 characters, the page-range text
// at most 4,999, texts by identifier at most 999 bytes); a save writes
// exactly 7,712 bytes, and loading them back gives the same record.

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"

namespace {

using indesign8::G_USERPREFS;
using indesign8::kUserPrefsSize;

std::string settingsFile() {
    return fuzz::scratchHome() + "/Library/Preferences/CorvelSoftware/Corvel Lotvane 8.0 for ID Prefs";
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void checkFieldsWithinSlots() {
    const indesign8::UserPrefsRecord& record = G_USERPREFS();
    for (const auto& f : indesign8::userPrefsFields()) {
        const std::string text = record.text(f);
        if (f.kind == indesign8::SettingKind::text) FUZZ_CHECK(text.size() <= indesign8::kShortTextMaxLength);
        if (f.kind == indesign8::SettingKind::zeroEndedText) {
            FUZZ_CHECK(text.size() <= indesign8::kPageRangeWidth - 1);
            FUZZ_CHECK(text.find('\0') == std::string::npos);
        }
        if (f.kind == indesign8::SettingKind::flag) FUZZ_CHECK(record.number(f) >= 0 && record.number(f) <= 255);
    }
    for (int id = -2; id <= 110; ++id) {
        FUZZ_CHECK(indesign8::GetStringValueFromCGlobal(id).size() <= indesign8::kCGlobalTextCapacity);
        (void)indesign8::GetIntValueFromCGlobal(id);
        (void)indesign8::GetBoolValueFromCGlobal(id);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        fuzz::scratchHome();
        indesign8::LoadApplicationCGlobals();
        return true;
    }();
    (void)started;

    // In memory, from a buffer of exactly the input's size.
    const std::vector<std::uint8_t> input(data, data + size);
    indesign8::UserPrefsRecord direct;
    direct.storeDefaults();
    FUZZ_CHECK(direct.loadOver(input) == std::min(size, kUserPrefsSize));

    // Through the settings file, as the application starts.
    writeFile(settingsFile(), input);
    G_USERPREFS() = indesign8::UserPrefsRecord{};
    indesign8::LoadDefaultUserPrefs();
    FUZZ_CHECK(indesign8::GetUserPrefs() == (size >= kUserPrefsSize));
    FUZZ_CHECK(G_USERPREFS() == direct);
    checkFieldsWithinSlots();
    indesign8::GetPreferences();
    FUZZ_CHECK(!indesign8::CheckPrefRecordForCorruption());
    checkFieldsWithinSlots();

    // What is saved is the record, and it loads back equal.
    const indesign8::UserPrefsRecord loaded = G_USERPREFS();
    indesign8::SaveUserPrefs();
    const std::vector<std::uint8_t> saved = readFile(settingsFile());
    FUZZ_CHECK(saved.size() == kUserPrefsSize);
    FUZZ_CHECK(std::equal(saved.begin(), saved.end(), loaded.bytes().begin()));
    G_USERPREFS() = indesign8::UserPrefsRecord{};
    FUZZ_CHECK(indesign8::GetUserPrefs());
    FUZZ_CHECK(G_USERPREFS() == loaded);
    return 0;
}
