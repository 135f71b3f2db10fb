// The settings file of every InDesign application generation over any bytes
// of any length. The input's first byte picks the generation (its value
// modulo the number of generations below); the rest is the file's content.
//
// Properties: loading reads only the bytes given (a copy of exactly that
// size, so a read past it is caught) and gives what a plain model of the
// load gives: the defaults with the file's bytes over their beginning, the
// page-range text zero-ended within its slot, and in the generations that
// keep their documents in the record (7, 6 and 5) the document count held
// to 0..the generation's limit and every stored name (the destination
// folder's and each 72-byte list entry's) held to the 63 characters of a
// file specification; after a load every field read is
// within its slot (short texts at most 254 characters, the page-range text
// at most 4,999, texts by identifier at most 999 bytes, the list count
// within the generation's limit); a save writes exactly the record's size,
// and loading it back gives the same record (the round trip); in the
// generations with a working copy (6 and 5) its bytes past the copied ones
// never reach the file.
//
// The records are large (generation 7's is 727,932 bytes): the defaults of
// each generation are made once, and a record is reset by copying them.

#include "FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// The file's bytes, in a buffer reused from input to input.
const std::vector<std::uint8_t>& readFile(const std::string& path) {
    static std::vector<std::uint8_t> bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The defaults of the generation in force, made once per generation.
const indesign8::UserPrefsRecord& defaultsRecord() {
    static std::map<int, indesign8::UserPrefsRecord> made;
    const int number = indesign8::activeGeneration().number;
    auto it = made.find(number);
    if (it == made.end()) {
        indesign8::UserPrefsRecord record;
        record.storeDefaults();
        it = made.emplace(number, std::move(record)).first;
    }
    return it->second;
}

// `record` becomes the generation's defaults (or, with `zero`, all zero as
// at the process's start), reusing its storage when it has the right size.
void reset(indesign8::UserPrefsRecord& record, bool zero) {
    const indesign8::UserPrefsRecord& defaults = defaultsRecord();
    if (&record.table() != &defaults.table() || record.bytes().size() != defaults.bytes().size()) {
        record = defaults;
    } else {
        std::copy(defaults.bytes().begin(), defaults.bytes().end(), record.mutableBytes().begin());
    }
    if (zero) std::fill(record.mutableBytes().begin(), record.mutableBytes().end(), 0);
}

std::uint32_t u32le(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// What loading `file` over the defaults must give, from the rules alone.
// Places come from the generation's layout table (data); an FSSpec keeps its
// name's length byte after a 2-byte volume and a 4-byte folder id.
const std::vector<std::uint8_t>& modelLoad(const std::vector<std::uint8_t>& file) {
    static std::vector<std::uint8_t> b;
    b = defaultsRecord().bytes();
    std::copy_n(file.begin(), std::min(file.size(), b.size()), b.begin());
    const mylib::SettingsTable& table = defaultsRecord().table();
    if (const auto* range = table.find("pageRangeText")) {
        const auto begin = b.begin() + static_cast<std::ptrdiff_t>(range->offset);
        if (std::find(begin, begin + 5000, 0) == begin + 5000) *(begin + 4999) = 0;
    }
    // The generations that keep their documents in the record (7, 6, 5).
    if (table.find("documentList") != nullptr && table.find("destinationFolder") != nullptr) {
        const std::int32_t limit = std::max(indesign8::activeGeneration().listCountLimit, 0);
        const std::size_t countAt = table.field("documentCount").offset;
        const auto count = static_cast<std::int32_t>(u32le(b, countAt));
        const std::int32_t held = count < 0 ? 0 : count > limit ? limit : count;
        for (int i = 0; i < 4; ++i)
            b[countAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(held >> (8 * i));
        const auto holdName = [](std::size_t spec) {
            if (b[spec + 6] > 63) b[spec + 6] = 63;
        };
        holdName(table.field("destinationFolder").offset);
        const auto& list = table.field("documentList");
        for (std::size_t at = list.offset; at + 72 <= list.offset + list.width; at += 72) holdName(at);
    }
    return b;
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
    // A new generation makes a new record; the same one keeps the record's
    // storage (reset below).
    const indesign8::Generation& generation = kGenerations[data[0] % kGenerations.size()]();
    if (&indesign8::activeGeneration() != &generation) indesign8::setActiveGeneration(generation);
    indesign8::LoadApplicationCGlobals();
    ++data;
    --size;
    const std::size_t recordSize = G_USERPREFS().bytes().size();

    // In memory, from a buffer of exactly the input's size.
    const std::vector<std::uint8_t> input(data, data + size);
    static indesign8::UserPrefsRecord direct;
    reset(direct, false);
    FUZZ_CHECK(direct.loadOver(input) == std::min(size, recordSize));
    FUZZ_CHECK(direct.bytes() == modelLoad(input));

    // Through the settings file, as the application starts.
    writeFile(settingsFile(), input);
    reset(G_USERPREFS(), true);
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
    static indesign8::UserPrefsRecord loaded;
    loaded = G_USERPREFS();
    // Past a working copy's size nothing of it reaches the file.
    if (const std::size_t working = indesign8::activeGeneration().workingCopySize; working > 0)
        G_USERPREFS().mutableBytes()[working] ^= 0xFF;
    indesign8::SaveUserPrefs();
    const std::vector<std::uint8_t>& saved = readFile(settingsFile());
    FUZZ_CHECK(saved.size() == recordSize);
    FUZZ_CHECK(std::equal(saved.begin(), saved.end(), loaded.bytes().begin()));
    reset(G_USERPREFS(), true);
    FUZZ_CHECK(indesign8::GetUserPrefs());
    FUZZ_CHECK(G_USERPREFS() == loaded);
    return 0;
}
