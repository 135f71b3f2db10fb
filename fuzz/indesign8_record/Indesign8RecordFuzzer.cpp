// The settings file of every InDesign application generation over any bytes
// of any length. The input's first byte picks the generation (its value
// modulo the number of generations below); the rest is the file's content.
//
// Properties: loading reads only the bytes given (a copy of exactly that
// size, so a read past it is caught); after a load every field read is
// within its slot (short texts at most 254 characters, the page-range text
// at most 4,999, texts by identifier at most 999 bytes, the list count
// within the generation's limit); a save writes exactly the record's size,
// and loading it back gives the same record (the round trip); in the
// generations with a working copy (6 and 5) its bytes past the copied ones
// never reach the file.

#include "FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "indesign7/Generation65.h"
#include "indesign7/Generation7.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/PrefsFile.h"

namespace {

using indesign8::G_USERPREFS;

// One entry per generation; a new generation adds its own.
const std::array<const indesign8::Generation& (*)(), 4> kGenerations = {
    indesign8::generation8,
    indesign7::generation7,
    indesign7::generation6,
    indesign7::generation5,
};

std::string settingsFile() {
    return fuzz::scratchHome() + "/Library/Preferences/CorvelSoftware/" +
           std::string(indesign8::activeGeneration().settingsFileName);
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
    const indesign8::Generation& generation = indesign8::activeGeneration();
    const std::int32_t count = indesign8::GetIntValueFromCGlobal(14);
    if (generation.listCountLimit > 0) FUZZ_CHECK(count >= 0 && count <= generation.listCountLimit);
    // Every entry the count admits, and a few it does not, read safely.
    for (const std::int32_t index : {-1, 0, count - 1, count, generation.listCountLimit, 2147483647}) {
        indesign8::SetIntValueToCGlobal(15, index);
        FUZZ_CHECK(indesign8::GetStringValueFromCGlobal(16).size() <= indesign8::kCGlobalTextCapacity);
        FUZZ_CHECK(indesign8::GetStringValueFromCGlobal(17).size() <= indesign8::kCGlobalTextCapacity);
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
        return true;
    }();
    (void)started;
    if (size == 0) return 0;
    indesign8::setActiveGeneration(kGenerations[data[0] % kGenerations.size()]());
    indesign8::LoadApplicationCGlobals();
    ++data;
    --size;
    const std::size_t recordSize = G_USERPREFS().bytes().size();

    // In memory, from a buffer of exactly the input's size.
    const std::vector<std::uint8_t> input(data, data + size);
    indesign8::UserPrefsRecord direct;
    direct.storeDefaults();
    FUZZ_CHECK(direct.loadOver(input) == std::min(size, recordSize));

    // Through the settings file, as the application starts.
    writeFile(settingsFile(), input);
    G_USERPREFS() = indesign8::UserPrefsRecord{};
    indesign8::LoadDefaultUserPrefs();
    FUZZ_CHECK(indesign8::GetUserPrefs() == (size >= recordSize));
    FUZZ_CHECK(G_USERPREFS() == direct);
    checkFieldsWithinSlots();
    indesign8::GetPreferences();
    // Generations 6 and 5 check no values: a record of their size is used
    // as it is.
    if (indesign8::activeGeneration().checksRange) FUZZ_CHECK(!indesign8::CheckPrefRecordForCorruption());
    checkFieldsWithinSlots();

    // What is saved is the record, and it loads back equal.
    const indesign8::UserPrefsRecord loaded = G_USERPREFS();
    // Past a working copy's size nothing of it reaches the file.
    if (const std::size_t working = indesign8::activeGeneration().workingCopySize; working > 0)
        G_USERPREFS().mutableBytes()[working] ^= 0xFF;
    indesign8::SaveUserPrefs();
    const std::vector<std::uint8_t> saved = readFile(settingsFile());
    FUZZ_CHECK(saved.size() == recordSize);
    FUZZ_CHECK(std::equal(saved.begin(), saved.end(), loaded.bytes().begin()));
    G_USERPREFS() = indesign8::UserPrefsRecord{};
    FUZZ_CHECK(indesign8::GetUserPrefs());
    FUZZ_CHECK(G_USERPREFS() == loaded);
    return 0;
}
