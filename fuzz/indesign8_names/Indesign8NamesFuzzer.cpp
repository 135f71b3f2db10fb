// The generation-8 file-name builders over arbitrary settings. The input is
// 21 bytes of arguments (sequence number and four serials, 32-bit
// little-endian, then the sample flag), the document name, a NUL, the page
// range, a NUL, then bytes laid over the record's beginning. The same bytes
// are laid over the rename block too (it sits 1,044 bytes after the save
// block), so a short input reaches both.
//
// Properties: a built name is never empty and at most 255 characters; a
// name that becomes a file name holds no "/", ":" or NUL and is not "." or
// ".."; the date and time texts stay within 254 characters.

#include "FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "indesign8/CGlobals.h"
#include "indesign8/FileNames.h"

namespace {

constexpr std::size_t kArgumentBytes = 21;
constexpr std::size_t kRenameBlockShift = 1044;

std::int32_t int32At(const uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}

void checkName(const std::string& name) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.size() <= 255);
    if (auto file = indesign8::fileNameFromBuiltName(name)) {
        FUZZ_CHECK(file->find_first_of(std::string("/:\0", 3)) == std::string::npos);
        FUZZ_CHECK(*file != "." && *file != ".." && !file->empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        fuzz::scratchHome();
        return true;
    }();
    (void)started;

    std::array<uint8_t, kArgumentBytes> arguments{};
    std::memcpy(arguments.data(), data, std::min(size, kArgumentBytes));
    const std::size_t used = std::min(size, kArgumentBytes);
    const auto [document, rest] = fuzz::splitAtNul(data + used, size - used);
    const auto [pageRange, recordBytes] = fuzz::splitAtNul(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());

    indesign8::UserPrefsRecord& record = indesign8::G_USERPREFS();
    record = indesign8::UserPrefsRecord{};
    record.storeDefaults();
    const std::vector<std::uint8_t> bytes(recordBytes.begin(), recordBytes.end());
    if (bytes.size() < indesign8::kUserPrefsSize - kRenameBlockShift) {
        std::vector<std::uint8_t> shifted(record.bytes().begin(), record.bytes().end());
        std::copy(bytes.begin(), bytes.end(), shifted.begin() + kRenameBlockShift);
        record.loadOver(shifted);
    }
    record.loadOver(bytes);

    const std::int32_t sequence = int32At(&arguments[0]);
    const std::int32_t s1 = int32At(&arguments[4]), s2 = int32At(&arguments[8]), s3 = int32At(&arguments[12]),
                       s4 = int32At(&arguments[16]);
    const bool sample = arguments[20] & 1;
    const std::string doc(document), range(pageRange);
    checkName(indesign8::GetFileName(0, doc, range, sequence, s1, s2, s3, s4, sample));
    checkName(indesign8::GetRenamedFileName(0, doc, range, sequence, s1, s2, s3, s4, sample));
    FUZZ_CHECK(indesign8::GetFormattedDateString(static_cast<std::int16_t>(sequence)).size() <= 254);
    FUZZ_CHECK(indesign8::GetFormattedTimeString(static_cast<std::int16_t>(s1)).size() <= 254);
    return 0;
}
