/*
 * Checks the EPS scan at two levels: parsePhotoshopEps on text held in memory, then
 * readPhotoshopEps on files with a start offset. Expected facts are built by one helper and
 * compared whole, so a field that should have stayed at -1 is checked along with those that were
 * read. The window tests place the comment right at the window's edge, where one byte decides
 * whether it is found. The last test carries the facts of stored files on into the colour space
 * and JPEG decisions.
 */
#include "pictureheaders/PictureHeaders.h"

#include <fstream>
#include <gtest/gtest.h>

#include "testsupport/ProcessTest.h"

namespace pictureheaders {
namespace {

// The span borrows the text, which must outlive the parse call.
std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The comment's second number has no place here: the scan steps over it without storing it, so
// `1000 800 8 3 0 1` is written numbers(1000, 8, 3, 0, 1).
PhotoshopEpsFacts numbers(std::int32_t width, std::int32_t depth, std::int32_t mode, std::int32_t fifth,
                          std::int32_t sixth, std::string plate = {}) {
    return PhotoshopEpsFacts{width, depth, mode, fifth, sixth, std::move(plate)};
}

TEST(EpsReader, ReadsTheImageCommentsNumbersAndThePlateNamedBeforeIt) {
    struct Case {
        const char* text;
        int result;
        PhotoshopEpsFacts facts;
    };
    // The result is 0 when the image comment is found, else -1; a plate name met on the way is
    // kept in both cases. In the row with two spaces the values are an empty word, 10, 20, 8, 3
    // and 0: the width becomes 0, the 10 falls on the skipped place and the depth becomes 20. In
    // the row with signs, 99999999999 is held at the 32-bit maximum and `z`, having no digits,
    // gives 0.
    const Case cases[] = {
        {"%!PS-Adobe-3.0 EPSF-3.0\r%ImageData: 1000 800 8 3 0 1 1 \"beginimage\"\r", 0, numbers(1000, 8, 3, 0, 1)},
        {"%!PS\n%ImageData: 12 34 1 1 1 2 3 \"x\"\n", 0, numbers(12, 1, 1, 1, 2)},
        // Every separator ends a word, so two in a row give an empty word (0).
        {"%ImageData:  10 20 8 3 0 1", 0, numbers(0, 20, 8, 3, 0)},
        // The comment ends the text before all its numbers.
        {"x %ImageData: 640 480", 0, numbers(640, -1, -1, -1, -1)},
        // Signs and text after the digits.
        {"%ImageData: -5 0 8bit +3 99999999999 z", 0, numbers(-5, 8, 3, 2147483647, 0)},
        {"%%ImageData: 1 2 3 4 5 6\n%ImageDatax: 1 2 3 4 5 6\n%imagedata: 1", -1, PhotoshopEpsFacts{}},
        {"", -1, PhotoshopEpsFacts{}},
        // The plate file: the rest of the line after one separator, its last
        // path component only.
        {"%%CyanPlate: pic.C\n%ImageData: 1 2 3 4 5 6", 0, numbers(1, 3, 4, 5, 6, "pic.C")},
        {"%%CyanPlate: pic.C\r%ImageData: 1 2 3 4 5 6", 0, numbers(1, 3, 4, 5, 6, "pic.C")},
        {"%%CyanPlate: ../../etc/passwd\n", -1, numbers(-1, -1, -1, -1, -1, "passwd")},
        {"%%CyanPlate: Disk:Folder:My Pic.C\r\n", -1, numbers(-1, -1, -1, -1, -1, "My Pic.C")},
        {"%%CyanPlate: ..\n", -1, PhotoshopEpsFacts{}},
        {"%%CyanPlate:\nsomething else\n", -1, PhotoshopEpsFacts{}},
        {"%%CyanPlate: first\n%%CyanPlate: second", -1, numbers(-1, -1, -1, -1, -1, "second")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PhotoshopEpsFacts read;
        EXPECT_EQ(parsePhotoshopEps(bytes(c.text), read), c.result);
        EXPECT_EQ(read, c.facts);
    }
}

// Cutting a word shortens only what is compared: the scan still moves past all 300 letters, so the
// image comment after them starts a word of its own. The plate name keeps the first 254 of its 400
// letters.
TEST(EpsReader, LongWordsAndPlateNamesAreCut) {
    const std::string name(400, 'n');
    const std::string text = "%%CyanPlate: " + name + "\n" + std::string(300, 'w') + " %ImageData: 7 0 8 3 0 1";
    PhotoshopEpsFacts read;
    EXPECT_EQ(parsePhotoshopEps(bytes(text), read), 0);
    EXPECT_EQ(read.plateName, std::string(254, 'n'));
    EXPECT_EQ(read.pixelWidth, 7);
}

TEST(EpsReader, OnlyTheFirstTwoMillionBytesAreScanned) {
    const std::string comment = "%ImageData: 1000 800 8 3 0 1 1";
    // The word `%ImageData:` is 11 bytes long. Starting 11 before the window's end it just fits,
    // but no number follows; starting 10 before, its colon is cut off and it no longer matches.
    for (const std::size_t at : {kEpsWindow - comment.size(), kEpsWindow - 11, kEpsWindow - 10, kEpsWindow}) {
        SCOPED_TRACE(at);
        std::string text(at, 'x');
        // Without this separator the comment would be the tail of one long word of x's and never
        // match.
        text[at - 1] = '\n';
        text += comment;
        PhotoshopEpsFacts read;
        // The comment's word must lie whole in the window; its numbers may
        // lie past it only as far as the window reaches.
        const bool found = at + 11 <= kEpsWindow;
        EXPECT_EQ(parsePhotoshopEps(bytes(text), read), found ? 0 : -1);
        EXPECT_EQ(read.pixelWidth, at == kEpsWindow - comment.size() ? 1000 : -1);
    }
}

class EpsFileTest : public testsupport::ProcessTest {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::filesystem::path path = home() + "/" + name;
        // Binary mode keeps CR and LF as given, and the unnamed stream closes at the end of the
        // statement, so the bytes are written before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(EpsFileTest, ReadsFromTheStartOffsetWithinTheWindow) {
    // 30 bytes with the line feed, so offset 30 is exactly the comment's first byte and offset 31
    // leaves `ImageData:`, which does not match.
    const std::string header = std::string(29, 'h') + "\n";
    const auto path = write("picture.eps", header + "%ImageData: 1000 800 8 3 0 1 1\n");
    PhotoshopEpsFacts read;
    EXPECT_EQ(readPhotoshopEps(path, 0, read), 0);
    EXPECT_EQ(read, numbers(1000, 8, 3, 0, 1));
    EXPECT_EQ(readPhotoshopEps(path, 30, read), 0);
    EXPECT_EQ(read.pixelWidth, 1000);
    // Past the comment's start, at the end and past it: nothing to find.
    for (const std::int64_t offset :
         {std::int64_t{31}, std::int64_t{62}, std::int64_t{1000}, std::int64_t{INT64_MAX}}) {
        // An offset past the end gives an empty window, hence "not found" and not an end-of-file
        // error.
        EXPECT_EQ(readPhotoshopEps(path, offset, read), -1) << offset;
        // `read` still held the width 1000 before the loop, so this also shows that a call clears
        // the facts it is given.
        EXPECT_EQ(read, PhotoshopEpsFacts{});
    }
    EXPECT_EQ(readPhotoshopEps(path, -1, read), kPositionError);
    EXPECT_EQ(readPhotoshopEps(home() + "/none.eps", 0, read), kFileNotFound);
}

TEST_F(EpsFileTest, ACommentPastTheWindowFromTheStartOffsetIsNotFound) {
    const std::string filler(kEpsWindow, ' ');
    // The comment starts at 100 + kEpsWindow. From offset 100 the window stops right before it;
    // from 111 it takes in 11 bytes more, the comment's whole word.
    const auto path = write("big.eps", std::string(100, 'p') + filler + "%ImageData: 1000 800 8 3 0 1 1\n");
    PhotoshopEpsFacts read;
    EXPECT_EQ(readPhotoshopEps(path, 0, read), -1);
    EXPECT_EQ(readPhotoshopEps(path, 100, read), -1);
    EXPECT_EQ(readPhotoshopEps(path, 111, read), 0);
}

}  // namespace
}  // namespace pictureheaders

namespace pictureheaders {
namespace {

TEST(EpsFixtures, PhotoshopCommentsOfWrittenFiles) {
    struct Case {
        const char* file;
        std::int64_t start;
        PhotoshopEpsFacts facts;
        ColourSpace colour;
        bool jpeg;
    };
    const Case cases[] = {
        {"photoshop-rgb.eps", 0, numbers(24, 8, 3, 1, 3), kRgb, false},
        {"photoshop-gray-jpeg.eps", 0, numbers(16, 8, 1, 0, 1), kGrayscale, true},
        // The PostScript part starts after a 30-byte binary header.
        {"photoshop-cmyk-dos.eps", 30, numbers(8, 8, 4, 1, 3), kCmyk, false},
        {"photoshop-dcs.eps", 0, numbers(12, 8, 4, 1, 3, "photoshop-dcs.C"), kCmyk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PhotoshopEpsFacts read;
        EXPECT_EQ(readPhotoshopEps(std::filesystem::path(PICTUREHEADERS_FIXTURES) / c.file, c.start, read), 0);
        EXPECT_EQ(read, c.facts);
        // With no multi-file bits and no inks, the colour comes from the mode and depth in the
        // comment alone, for the file naming a plate too.
        EXPECT_EQ(epsColourSpace(read, 0, 0), c.colour);
        EXPECT_EQ(epsIsJpegEncoded(read), c.jpeg);
    }
}

}  // namespace
}  // namespace pictureheaders
