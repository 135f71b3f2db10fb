#include "TiffBuilder.h"
#include "pictureheaders/PictureHeaders.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

#include "testsupport/ProcessTest.h"

namespace pictureheaders {
namespace {

using test::buildTiff;
using test::TiffEntry;

constexpr std::uint16_t kShort = 3, kLong = 4, kByte = 1;

// Counts what the reader asks for, so its reading stays within the header
// and the first directory.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    int readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        bytesRead += into.size();
        if (offset > bytes_.size() || bytes_.size() - offset < into.size()) return kEndOfFile;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return 0;
    }
    std::uint64_t bytesRead = 0;

private:
    std::span<const std::uint8_t> bytes_;
};

TiffFacts facts(std::int16_t photometric, std::int32_t num, std::int32_t den, std::int16_t unit,
                std::int16_t compression) {
    return TiffFacts{photometric, num, den, unit, compression};
}

TEST(TiffReader, BothByteOrdersAndEveryValueWidthGiveTheSameFacts) {
    // A big-endian LONG keeps its value in the last two bytes of the field:
    // read as 16 bits it would be 0.
    const std::vector<TiffEntry> entries[] = {
        {{259, kShort, 5}, {262, kShort, 2}, {296, kShort, 3}},
        {{259, kLong, 5}, {262, kLong, 2}, {296, kLong, 3}},
        {{259, kByte, 5}, {262, kByte, 2}, {296, kByte, 3}},
    };
    for (const auto& tags : entries) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "big-endian " << bigEndian << ", type " << tags[0].type);
            const auto file = buildTiff(bigEndian, tags, std::pair{11811u, 100u});
            TiffFacts read;
            EXPECT_EQ(parseTiff(file, read), 0);
            EXPECT_EQ(read, facts(2, 11811, 100, 3, 5));
        }
    }
}

TEST(TiffReader, ValuesAreUnsignedSixteenBitNumbersThatNeverReadAsNotFound) {
    const auto file = buildTiff(true, {{259, kShort, 32773}, {262, kShort, 65535}, {296, kLong, 0x10002}});
    TiffFacts read;
    EXPECT_EQ(parseTiff(file, read), 0);
    EXPECT_EQ(static_cast<std::uint16_t>(read.compression), 32773);
    EXPECT_EQ(static_cast<std::uint16_t>(read.photometric), 65534);
    EXPECT_EQ(static_cast<std::uint16_t>(read.resolutionUnit), 65534);
}

TEST(TiffReader, MissingEntriesStayUnknown) {
    const auto file = buildTiff(false, {{262, kShort, 1}});
    TiffFacts read;
    EXPECT_EQ(parseTiff(file, read), 0);
    EXPECT_EQ(read, facts(1, -1, -1, -1, -1));
}

TEST(TiffReader, TheFirstOfTwoEntriesForOneTagHolds) {
    const auto file = buildTiff(false, {{259, kShort, 1}, {259, kShort, 5}});
    TiffFacts read;
    EXPECT_EQ(parseTiff(file, read), 0);
    EXPECT_EQ(read.compression, 1);
}

TEST(TiffReader, FilesThatAreNotTiffAreReadWithoutFacts) {
    const std::vector<std::vector<std::uint8_t>> files = {
        {'G', 'I', 'F', '8', '9', 'a', 0, 0},
        {'I', 'I', 43, 0, 8, 0, 0, 0},  // BigTIFF
        {'M', 'M', 42, 0, 0, 0, 0, 8},  // 42 in the wrong byte order
    };
    for (const auto& file : files) {
        TiffFacts read;
        EXPECT_EQ(parseTiff(file, read), 0);
        EXPECT_EQ(read, TiffFacts{});
    }
}

TEST(TiffReader, AReadPastTheEndIsAnEndOfFileErrorUnlessTheFactsWereAllFoundBefore) {
    auto whole = buildTiff(false, {{259, kShort, 1}, {262, kShort, 2}, {296, kShort, 2}}, std::pair{300u, 1u});
    TiffFacts read;

    // Cut inside the RATIONAL: the entries were read, the resolution not.
    std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 4);
    EXPECT_EQ(parseTiff(cut, read), kEndOfFile);
    EXPECT_EQ(read.compression, 1);

    // Cut inside the directory's second entry.
    cut.assign(whole.begin(), whole.begin() + 8 + 2 + 12 + 6);
    EXPECT_EQ(parseTiff(cut, read), kEndOfFile);
    EXPECT_EQ(read.compression, 1);
    EXPECT_EQ(read.photometric, -1);

    // Nothing but the byte order.
    EXPECT_EQ(parseTiff(std::span(whole).first(3), read), kEndOfFile);
    EXPECT_EQ(parseTiff({}, read), kEndOfFile);

    // The directory claims more entries than there are, but all four tags
    // come first: the walk stops before the missing ones.
    whole[8] = 200;
    EXPECT_EQ(parseTiff(whole, read), 0);
    EXPECT_EQ(read, facts(2, 300, 1, 2, 1));
}

TEST(TiffReader, ReadsAtMostSixtyFourKilobytesWhateverTheEntryCountClaims) {
    std::vector<std::uint8_t> file = buildTiff(false, {});
    file[8] = 0xFF;
    file[9] = 0xFF;  // 65,535 entries
    file.resize(8 + 2 + 65535 * 12, 0);
    CountingSource source(file);
    TiffFacts read;
    EXPECT_EQ(readTiffFacts(source, read), 0);
    EXPECT_LE(source.bytesRead, 64u * 1024);
}

class TiffFileTest : public testsupport::ProcessTest {};

TEST_F(TiffFileTest, AFileGivesTheFactsItsBytesGiveAndMissingFilesTheirError) {
    const auto bytes = buildTiff(true, {{259, kLong, 6}, {262, kShort, 5}, {296, kShort, 2}}, std::pair{72u, 1u});
    const std::string path = home() + "/picture.tif";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    TiffFacts fromFile, fromMemory;
    EXPECT_EQ(readTiffFacts(std::filesystem::path(path), fromFile), 0);
    EXPECT_EQ(parseTiff(bytes, fromMemory), 0);
    EXPECT_EQ(fromFile, fromMemory);
    EXPECT_EQ(fromFile, facts(5, 72, 1, 2, 6));

    EXPECT_EQ(readTiffFacts(std::filesystem::path(home() + "/none.tif"), fromFile), kFileNotFound);
    EXPECT_EQ(fromFile, TiffFacts{});
    EXPECT_EQ(readTiffFacts(std::filesystem::path(home()), fromFile), kFileNotFound);
}

TEST_F(TiffFileTest, AFileCutShortAnywhereGivesWhatItsBytesGive) {
    // The file is read through a window of the bytes read before; whatever
    // the window holds, every answer and every fact is the bytes' own. The
    // resolution's numbers lie past the directory and far from it, and the
    // file ends at every length in turn.
    // Little-endian: the directory at 3,008, the resolution's numbers at 5,000.
    std::vector<std::uint8_t> bytes(5008, 0);
    const auto put = [&bytes](std::size_t at, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = bytes[1] = 'I';
    put(2, 42, 2);
    put(4, 3008, 4);
    put(3008, 4, 2);
    const std::uint32_t entries[4][4] = {
        {259, kShort, 1, 5}, {262, kShort, 1, 2}, {283, 5, 1, 5000}, {296, kShort, 1, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = 3010 + i * 12;
        put(at, entries[i][0], 2);
        put(at + 2, entries[i][1], 2);
        put(at + 4, entries[i][2], 4);
        put(at + 8, entries[i][3], 4);
    }
    put(5000, 300, 4);
    put(5004, 1, 4);
    const std::string path = home() + "/cut.tif";
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        SCOPED_TRACE(::testing::Message() << size << " bytes");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
        const std::span<const std::uint8_t> kept(bytes.data(), size);
        TiffFacts fromFile, fromMemory;
        EXPECT_EQ(readTiffFacts(std::filesystem::path(path), fromFile), parseTiff(kept, fromMemory));
        EXPECT_EQ(fromFile, fromMemory);
        if (size == bytes.size()) EXPECT_EQ(fromFile, facts(2, 300, 1, 2, 5));
    }
}

TEST_F(TiffFileTest, APipeIsNoPictureFileAndNeverWaitedOn) {
    const std::filesystem::path pipe = home() + "/pipe.tif";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TiffFacts tiff;
    EXPECT_EQ(readTiffFacts(pipe, tiff), kFileNotFound);
    PhotoshopEpsFacts eps;
    EXPECT_EQ(readPhotoshopEps(pipe, 0, eps), kFileNotFound);
}

}  // namespace
}  // namespace pictureheaders

namespace pictureheaders {
namespace {

std::vector<std::uint8_t> fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(PICTUREHEADERS_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files written by an outside TIFF writer, read from disk and from memory.
TEST(TiffFixtures, FactsKindColourAndResolutionOfRealFiles) {
    struct Case {
        const char* file;
        TiffFacts facts;
        int kind;
        std::optional<ColourSpace> colour;
        std::optional<int> dpi;
    };
    const Case cases[] = {
        {"rgb-none-ii.tif", {2, 300, 1, 2, 1}, kKindTiff, kRgb, 300},
        {"rgb-none-mm.tif", {2, 300, 1, 2, 1}, kKindTiff, kRgb, 300},
        {"rgb-lzw-mm.tif", {2, 150, 1, 2, 5}, kKindTiffLzw, kRgb, 150},
        // Big-endian LONG values, read whole rather than by their first half.
        {"long-values-mm.tif", {2, 150, 1, 2, 5}, kKindTiffLzw, kRgb, 150},
        // JPEG data in the newer encoding (7) is not the JPEG kind (6).
        {"rgb-jpeg-ii.tif", {2, 72, 1, 2, 7}, kKindTiffOtherCompression, kRgb, 72},
        {"rgb-zip-ii.tif", {2, 600, 1, 2, 8}, kKindTiffOtherCompression, kRgb, 600},
        {"rgb-packbits-mm.tif", {2, 200, 1, 2, static_cast<std::int16_t>(32773)}, kKindTiffOtherCompression, kRgb, 200},
        // 118.11 dots per centimetre.
        {"gray-cm-ii.tif", {1, 7740457, 65536, 3, 1}, kKindTiff, kGrayscale, 300},
        // A unit of "none" is read as inches.
        {"gray-nounit-mm.tif", {1, 72, 1, 1, 5}, kKindTiffLzw, kGrayscale, 72},
        {"cmyk-lzw-ii.tif", {5, 300, 1, 2, 5}, kKindTiffLzw, kCmyk, 300},
        {"palette-none-ii.tif", {3, 96, 1, 2, 1}, kKindTiff, kIndexed, 96},
        {"bilevel-group4-mm.tif", {0, 1200, 1, 2, 4}, kKindTiffOtherCompression, kGrayscale, 1200},
        {"bilevel-fax-ii.tif", {0, 80, 1, 3, 3}, kKindTiffOtherCompression, kGrayscale, 203},
        // Without a Compression entry a TIFF counts as compressed.
        {"no-compression-entry-ii.tif", {2, 300, 1, 2, -1}, kKindTiffOtherCompression, kRgb, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TiffFacts fromFile, fromMemory;
        EXPECT_EQ(readTiffFacts(std::filesystem::path(PICTUREHEADERS_FIXTURES) / c.file, fromFile), 0);
        EXPECT_EQ(parseTiff(fixtureBytes(c.file), fromMemory), 0);
        EXPECT_EQ(fromFile, fromMemory);
        EXPECT_EQ(fromFile, c.facts);
        EXPECT_EQ(tiffKind(fromFile.compression), c.kind);
        EXPECT_EQ(tiffColourSpace(fromFile.photometric, false), c.colour);
        EXPECT_EQ(tiffResolutionDpi(fromFile), c.dpi);
    }
}

}  // namespace
}  // namespace pictureheaders
