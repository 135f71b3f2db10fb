/*
 * Packs host records into handles and reads them back: page lists, page numbers, text lines,
 * missing fonts, boxes and picture usage. A case builds its handle with a make function, may check
 * the size or raw bytes, and then passes it to the matching read function. Several cases damage
 * the handle by cutting it or writing false lengths and counts. The readers must then give up the
 * record, or keep just the entries that lie whole inside the handle.
 */
#include <gtest/gtest.h>

#include "xdk/HostRecords.h"

namespace {

using namespace xdk;

// The handle with its last `n` bytes cut off, as a short read would leave it.
Handle cutShort(const Handle& h, std::size_t n) {
    // Sizes are unsigned, so the comparison comes before the subtraction: 16 bytes cut by 6 keep
    // 10, while 4 bytes cut by 6 keep 0 instead of wrapping round.
    const std::size_t keep = h.size() > n ? h.size() - n : 0;
    return Handle(std::vector<std::uint8_t>(h.bytes().begin(), h.bytes().begin() + static_cast<std::ptrdiff_t>(keep)));
}

TEST(HostRecords, PageListIsEightLittleEndianBytesPerEntry) {
    // Both entries share their first value on purpose: duplicates must stay separate and in order.
    Handle h = makePageList({{0x01020304, 2}, {0x01020304, 7}});
    ASSERT_EQ(h.size(), 16u);
    const std::vector<std::uint8_t> first(h.bytes().begin(), h.bytes().begin() + 8);
    EXPECT_EQ(first, (std::vector<std::uint8_t>{0x04, 0x03, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(readPageList(h), (std::vector<PageListEntry>{{0x01020304, 2}, {0x01020304, 7}}));
}

TEST(HostRecords, PageListIgnoresATrailingPartialEntry) {
    Handle h = makePageList({{5, 1}});
    // 13 bytes hold one entry of 8 and 5 bytes of a second, so one entry is read.
    h.resize(13);
    EXPECT_EQ(readPageList(h).size(), 1u);
    EXPECT_TRUE(readPageList(Handle(7)).empty());
}

TEST(HostRecords, PageNumberRecordNeedsEightBytes) {
    auto r = readPageNumberRecord(makePageNumberRecord({1, 3, 2001}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->firstIndex, 3);
    EXPECT_EQ(r->secondIndex, 2001);
    EXPECT_FALSE(readPageNumberRecord(Handle(6)));
}

TEST(HostRecords, OverflowIsReadFromTheLastLineOnly) {
    EXPECT_FALSE(lastTextLineNotPlaced(Handle()));
    // The third value is true for a placed line, so a list whose last line has true reports no
    // overflow.
    EXPECT_FALSE(lastTextLineNotPlaced(makeTextLineList({{0, 10, false}, {10, 5, true}})));
    Handle over = makeTextLineList({{0, 10, true}, {10, 5, false}});
    EXPECT_EQ(over.size(), 2 * kTextLineRecordSize);
    EXPECT_TRUE(lastTextLineNotPlaced(over));
    over = cutShort(over, 1);  // a cut record is not read
    // The first line is now the last whole one, and its flag is true, so the answer below turns to
    // false.
    EXPECT_EQ(textLineCount(over), 1u);
    EXPECT_FALSE(lastTextLineNotPlaced(over));
}

TEST(HostRecords, MissingFontListRoundTrips) {
    const std::vector<std::u16string> names{u"Helvetica", u"", u"Caf\u00e9 Sans"};
    EXPECT_EQ(readMissingFontList(makeMissingFontList(names)), names);
}

TEST(HostRecords, CorruptMissingFontListsYieldOnlyWholeFonts) {
    Handle list = makeMissingFontList({u"Alpha", u"Beta"});
    // A count claiming more fonts than the data holds.
    Handle overCount = list;
    // The count is the 16-bit value at offset 0. The reader stops at the end of the data, so a
    // count of 40 still yields two fonts.
    overCount.writer().setU16(0, 40);
    EXPECT_EQ(readMissingFontList(overCount), (std::vector<std::u16string>{u"Alpha", u"Beta"}));
    // A name length running past the end.
    Handle badLength = list;
    // This length belongs to the first font. Once it fails, the start of the second font cannot be
    // found either, so the result is empty.
    badLength.writer().setU32(2 + kMissingFontRecordSize, 0xFFFFFFFF);
    EXPECT_TRUE(readMissingFontList(badLength).empty());
    // Cut inside the second name.
    const Handle cut = cutShort(list, 6);
    EXPECT_EQ(readMissingFontList(cut), (std::vector<std::u16string>{u"Alpha"}));
    // Cut inside the second font's short name, after its whole UTF-16 name.
    EXPECT_EQ(readMissingFontList(cutShort(list, 2)), (std::vector<std::u16string>{u"Alpha"}));
    EXPECT_TRUE(readMissingFontList(Handle(1)).empty());
}

TEST(HostRecords, BoxRecordIsFortyEightLittleEndianBytes) {
    BoxRecord box;
    box.shape = 2;
    box.content = kContentText;
    box.outputFlags = kBoxSuppressOutput | kBoxSuppressPicture;
    box.lineWidth = -foundation::kFixedOne;
    box.styleFlags = kLineStyleFirstFlag;
    // The fourth value fills bytes 28 to 31, lowest byte first, which the checks on 0x04 and 0x01
    // below pin down.
    box.pictureFields = {1, 0, 0, 0x01020304};
    box.horizontalScale = 2 * foundation::kFixedOne;
    box.verticalScale = -foundation::kFixedOne / 2;
    box.oneBitPicture = true;
    const Handle h = makeBoxRecord(box);
    ASSERT_EQ(h.size(), kBoxRecordSize);
    EXPECT_EQ(h.bytes()[0], 2);
    EXPECT_EQ(h.bytes()[28], 0x04);
    EXPECT_EQ(h.bytes()[31], 0x01);
    EXPECT_EQ(h.bytes()[40], 1);
    EXPECT_EQ(readBoxRecord(h), box);
    // One byte short is no record at all.
    Handle cut = h;
    cut.resize(kBoxRecordSize - 1);
    EXPECT_FALSE(readBoxRecord(cut));
    // The line shapes are 1, 2 and 4 exactly. A range test would let 3 through, and a bit test
    // would accept both 3 and 5.
    EXPECT_TRUE(isLineShape(1) && isLineShape(2) && isLineShape(4));
    EXPECT_FALSE(isLineShape(0) || isLineShape(3) || isLineShape(5));
}

TEST(HostRecords, PictureUsageKeepsItsOffsetsAndBoundsItsListsByTheHandle) {
    PictureUsage usage;
    usage.plateFlags = kUsagePlatesAsFiles;
    usage.postScriptOffset = 30;
    usage.boundsLeft = foundation::kFixedOne;
    usage.boundsRight = 241 * foundation::kFixedOne;
    usage.previewOffset = 7;
    usage.previewLength = 9;
    usage.fonts = {"Helvetica", "Times-Roman"};
    usage.inks = {"PANTONE 300 C"};
    const Handle h = makePictureUsage(usage);
    // Each string takes one byte more than its characters: 9 + 1, 11 + 1 and 13 + 1.
    ASSERT_EQ(h.size(), kPictureUsageRecordSize + 10 + 12 + 14);
    EXPECT_EQ(h.bytes()[0], kUsagePlatesAsFiles);
    // Literal offsets catch a field that moved in both the writer and the reader, which the round
    // trip alone would miss.
    EXPECT_EQ(*h.reader().u32(12), 30u);
    EXPECT_EQ(*h.reader().fixed(540), foundation::kFixedOne);
    EXPECT_EQ(*h.reader().fixed(548), 241 * foundation::kFixedOne);
    EXPECT_EQ(*h.reader().u32(572), 7u);
    EXPECT_EQ(*h.reader().u32(576), 9u);
    EXPECT_EQ(readPictureUsage(h), usage);

    // Cut inside the second font: the first font alone, no inks.
    Handle cut = h;
    // 15 bytes hold the 10 of the first font and 5 of the second font's 12.
    cut.resize(kPictureUsageRecordSize + 15);
    const auto shortened = readPictureUsage(cut);
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->fonts, std::vector<std::string>{"Helvetica"});
    EXPECT_TRUE(shortened->inks.empty());
    // Lengths and counts that claim more than the handle holds.
    Handle lying = h;
    lying.writer().setU32(900, 0xFFFFFFF0u);
    lying.writer().setU32(904, 1000);
    const auto bounded = readPictureUsage(lying);
    ASSERT_TRUE(bounded);
    EXPECT_EQ(bounded->fonts.size(), 3u);  // the inks read as fonts, then the block ends
    EXPECT_TRUE(bounded->inks.empty());
    Handle counted = h;
    // The ink bytes are still in the handle, but a zero at offset 904 keeps them from being read.
    counted.writer().setU32(904, 0);
    EXPECT_TRUE(readPictureUsage(counted)->inks.empty());
    // Shorter than the record: none.
    cut.resize(kPictureUsageRecordSize - 1);
    EXPECT_FALSE(readPictureUsage(cut));
}

}  // namespace
