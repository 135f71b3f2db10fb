// The generation-8 file-name builders over arbitrary settings. The input is
// 21 bytes of arguments (sequence number and four serials, 32-bit
// little-endian, then the sample flag), the document name, a NUL, the page
// range, a NUL, then bytes laid over the record's beginning. The same bytes
// are laid over the rename block too (it sits 1,044 bytes after the save
// block), so a short input reaches both.
//
// An input that starts with byte 0xFE instead describes a block's settings
// and arguments (see `described`), and the name is compared with the one the
// naming rules give, written out here on their own: the four components
// joined in order, each and the whole cut to 255 characters; type 3 the
// document name without one ".indd" or ".ind" when longer than 5 characters
// ("[Document]" for a sample), 5 the sequence number and 7 serial k padded
// on the left with "0" to the number width, 6 the page range, 9 the user's
// name, 11 the block's extension (save to file by output type: ".ps", ".pdf",
// ".idml", else nothing; rename at print ".indd"), 13 custom text k, any
// other type nothing; "Untitled" when empty.
//
// Properties: a built name is never empty and at most 255 characters; a
// name that becomes a file name holds no "/", ":" or NUL and is not "." or
// ".."; the date and time texts stay within 254 characters.

#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "MyLibrariesQ8/SystemHelpers.h"
#include "indesign8/CGlobals.h"
#include "indesign8/FileNames.h"
#include "indesign8/UserPrefsLayout.h"
#include "indesign8/UserPrefsRecord.h"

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

std::string cut255(std::string text) {
    if (text.size() > 255) text.resize(255);
    return text;
}

std::string padded(std::int32_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width - text.size()), '0');
    return text;
}

struct Reader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    // A length byte (doubled, so names can pass 255) and that many bytes.
    std::string text(bool doubled) {
        std::size_t n = byte();
        if (doubled) n *= 2;
        n = std::min(n, size - std::min(at, size));
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
};

// The description: the block (bit 0 of the first byte: rename at print), the
// four component types (each byte picks one of the types or, from 8 on, any
// number), the number width, the output type, the four custom texts, the
// document name (with ".indd", ".ind" or ".INDD" added by a byte), the page
// range, the sequence number, the four serials and the sample flag.
void described(const uint8_t* data, std::size_t size) {
    static const std::int32_t kTypes[] = {3, 5, 6, 7, 9, 11, 13, 0};
    static const char* const kEndings[] = {"", ".indd", ".ind", ".INDD"};
    Reader in{data, size};
    const bool rename = (in.byte() & 1) != 0;
    const indesign8::NameBlock& block = rename ? indesign8::renameAtPrintBlock() : indesign8::saveToFileBlock();
    indesign8::UserPrefsRecord record;
    record.storeDefaults();
    std::array<std::int32_t, 4> types{};
    for (auto& type : types) {
        const uint8_t b = in.byte();
        type = b < 8 ? kTypes[b] : static_cast<std::int8_t>(b);
    }
    const int width = in.byte() % 10;
    const std::int32_t outputType = in.byte() % 6;
    std::array<std::string, 4> custom;
    for (auto& text : custom) text = in.text(false).substr(0, 254);
    std::string document = in.text(true);
    document += kEndings[in.byte() % 4];
    const std::string pageRange = in.text(true);
    indesign8::NameArguments arguments{
        document, pageRange, in.int32(), {in.int32(), in.int32(), in.int32(), in.int32()}, (in.byte() & 1) != 0};
    for (std::size_t k = 0; k < 4; ++k) {
        record.setNumber(*indesign8::userPrefsField(block.componentTypeIds[k]), types[k]);
        record.setText(*indesign8::userPrefsField(block.customTextIds[k]), custom[k]);
    }
    record.setNumber(*indesign8::userPrefsField(block.numberWidthId), width);
    if (block.outputTypeId >= 0) record.setNumber(*indesign8::userPrefsField(block.outputTypeId), outputType);

    std::string base = arguments.forSample ? "[Document]" : cut255(document);
    if (!arguments.forSample && base.size() > 5) {
        if (base.ends_with(".indd"))
            base.resize(base.size() - 5);
        else if (base.ends_with(".ind"))
            base.resize(base.size() - 4);
    }
    static const char* const kExtensions[] = {".ps", ".pdf", ".idml", "", "", ""};
    const std::string extension = rename ? ".indd" : kExtensions[outputType];
    foundation::Str255 user;
    mylib::GetUserNameShortString(user);
    std::string expected;
    for (std::size_t k = 0; k < 4; ++k) {
        std::string component;
        switch (types[k]) {
            case 3: component = base; break;
            case 5: component = padded(arguments.sequenceNumber, width); break;
            case 6: component = pageRange; break;
            case 7: component = padded(arguments.serials[k], width); break;
            case 9: component = user.macRoman(); break;
            case 11: component = extension; break;
            case 13: component = custom[k]; break;
            default: break;
        }
        expected = cut255(expected + cut255(component));
    }
    if (expected.empty()) expected = "Untitled";
    const std::string built = indesign8::buildName(record, block, arguments);
    FUZZ_CHECK(built == expected);
    checkName(built);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        fuzz::scratchHome();
        return true;
    }();
    (void)started;
    if (size > 0 && data[0] == 0xFE) {
        described(data + 1, size - 1);
        return 0;
    }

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
