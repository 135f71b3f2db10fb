/*
 * Pins the binary form of the stored settings for generations 7 and 6. Two hand-written tables
 * give the expected offsets, and the first test walks them against the layout of the stored record
 * and that of the dialog copy. The later tests build records on those layouts, write through the
 * named setters or straight into the bytes, and check defaults, slot limits, damage detection and
 * the block copies between the two forms. Numeric offsets are used on purpose: a moved field would
 * make existing preference files unreadable, and access by name alone would not show it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "xtension7/SettingsLayout.h"
#include "xtension7/SettingsRecord.h"

namespace xtension7 {
namespace {

// One table row. No width is stored; it follows from the next row, so renamePadding at 1 before a
// field at 4 is 3 bytes wide. A row left out or out of order therefore also fails the width check
// of its neighbour.
struct Expected {
    const char* name;
    std::size_t offset;
};

// Every field of the stored records at its documented offset, in order; each
// field's width runs to the next row (the last to the record's end).
// clang-format off
const std::vector<Expected> kGeneration7 = {
    {"renameOn", 0}, {"renamePadding", 1}, {"renameComponent1Type", 4}, {"renameComponent2Type", 8},
    {"renameComponent3Type", 12}, {"renameComponent4Type", 16}, {"renameCustomText1", 20}, {"renameCustomText2", 276},
    {"renameCustomText3", 532}, {"renameCustomText4", 788}, {"renameSerialStart", 1044}, {"renameSerialStep", 1048},
    {"renameSerialDigits", 1052}, {"preflightOn", 1056}, {"preflightCheck1", 1057}, {"preflightCheck2", 1058},
    {"preflightCheck3", 1059}, {"preflightCheck4", 1060}, {"preflightCheck5", 1061}, {"preflightCheck6", 1062},
    {"preflightCheck7", 1063}, {"preflightCheck8", 1064}, {"preflightCheck9", 1065}, {"preflightCheck10", 1066},
    {"preflightPadding", 1067}, {"preflightMinimumResolution", 1068}, {"preflightOption", 1072},
    {"preflightOptionPadding", 1073}, {"preflightAction", 1076}, {"slugOn", 1080},
    {"slugReplacesRegistrationText", 1081}, {"slugLayoutName", 1082}, {"slugProjectName", 1083},
    {"slugProjectAndLayoutName", 1084}, {"slugDate", 1085}, {"slugTime", 1086}, {"slugPage", 1087},
    {"slugPlate", 1088}, {"slugUserName", 1089}, {"slugMachineName", 1090}, {"slugOutputSettings", 1091},
    {"slugRenameName", 1092}, {"slugSaveName", 1093}, {"slugDestinationFolder", 1094}, {"slugCustomTextOn", 1095},
    {"slugCustomText", 1096}, {"slugReservedText", 1351}, {"slugPadding", 1607}, {"slugDateFormat", 1608},
    {"slugTimeFormat", 1612}, {"slugSeparator", 1616}, {"saveOn", 1620}, {"saveFolderChosen", 1621},
    {"saveFolder", 1622}, {"saveReservedText", 1692}, {"saveComponent1Type", 1948}, {"saveComponent2Type", 1952},
    {"saveComponent3Type", 1956}, {"saveComponent4Type", 1960}, {"saveCustomText1", 1964}, {"saveCustomText2", 2220},
    {"saveCustomText3", 2476}, {"saveCustomText4", 2732}, {"saveSerialStart", 2988}, {"saveSerialStep", 2992},
    {"saveSerialDigits", 2996}, {"saveFileFormat", 3000}, {"saveStyleNamePostScript", 3004},
    {"saveStyleNamePDF", 3259}, {"saveStylePadding", 3515}, {"saveStyleIdPostScript", 3516},
    {"saveStyleIdPDF", 3520}, {"frontDocumentFirst", 3524}, {"everyLayout", 3525}, {"documentList", 3526},
    {"documentListPadding", 723670}, {"documentCount", 723672}, {"openDialogFiles", 723676},
    {"openDialogPadding", 1493746}, {"sortState", 1493748}, {"printStyleName", 1493752}, {"printStyleId", 1494008},
    {"restartSerialNumbers", 1494012}, {"suppressHostWarnings", 1494013}, {"outputPadding", 1494014},
    {"existingFileRule", 1494016}, {"outputKind", 1494020}, {"pageSelection", 1494024}, {"firstPage", 1494028},
    {"lastPage", 1494032}, {"pageRangeText", 1494036}, {"pageRangeHandle", 1499036},
    {"removeProcessedDocuments", 1499040}, {"removeProcessedPadding", 1499041}, {"copies", 1499044},
    {"reserved", 1499048},
};
// This generation has three name components instead of four, so its rename block ends at 796
// rather than 1056. It also has renameOption and saveFolderDropped, and no page-range text,
// page-range handle or remove-processed switch. Nearly all offsets differ from generation 7, so
// the two tables cannot share rows.
const std::vector<Expected> kGeneration6 = {
    {"renameOn", 0}, {"renameOption", 1}, {"renamePadding", 2}, {"renameComponent1Type", 4},
    {"renameComponent2Type", 8}, {"renameComponent3Type", 12}, {"renameCustomText1", 16}, {"renameCustomText2", 272},
    {"renameCustomText3", 528}, {"renameSerialStart", 784}, {"renameSerialStep", 788}, {"renameSerialDigits", 792},
    {"preflightOn", 796}, {"preflightCheck1", 797}, {"preflightCheck2", 798}, {"preflightCheck3", 799},
    {"preflightCheck4", 800}, {"preflightCheck5", 801}, {"preflightCheck6", 802}, {"preflightCheck7", 803},
    {"preflightCheck8", 804}, {"preflightCheck9", 805}, {"preflightCheck10", 806}, {"preflightPadding", 807},
    {"preflightMinimumResolution", 808}, {"preflightOption", 812}, {"preflightOptionPadding", 813},
    {"preflightAction", 816}, {"slugOn", 820}, {"slugReplacesRegistrationText", 821}, {"slugLayoutName", 822},
    {"slugProjectName", 823}, {"slugProjectAndLayoutName", 824}, {"slugDate", 825}, {"slugTime", 826},
    {"slugPage", 827}, {"slugPlate", 828}, {"slugUserName", 829}, {"slugMachineName", 830},
    {"slugOutputSettings", 831}, {"slugRenameName", 832}, {"slugSaveName", 833}, {"slugDestinationFolder", 834},
    {"slugCustomTextOn", 835}, {"slugCustomText", 836}, {"slugReservedText", 1091}, {"slugPadding", 1347},
    {"slugDateFormat", 1348}, {"slugTimeFormat", 1352}, {"slugSeparator", 1356}, {"saveOn", 1360},
    {"saveFolderChosen", 1361}, {"saveFolderDropped", 1362}, {"saveFlagsPadding", 1363}, {"saveFolder", 1364},
    {"saveReservedText", 1434}, {"saveReservedPadding", 1690}, {"saveComponent1Type", 1692},
    {"saveComponent2Type", 1696}, {"saveComponent3Type", 1700}, {"saveCustomText1", 1704}, {"saveCustomText2", 1960},
    {"saveCustomText3", 2216}, {"saveSerialStart", 2472}, {"saveSerialStep", 2476}, {"saveSerialDigits", 2480},
    {"saveFileFormat", 2484}, {"saveStyleNamePostScript", 2488}, {"saveStyleNamePDF", 2743},
    {"saveStylePadding", 2999}, {"saveStyleIdPostScript", 3000}, {"saveStyleIdPDF", 3004},
    {"frontDocumentFirst", 3008}, {"everyLayout", 3009}, {"documentList", 3010}, {"documentListPadding", 353150},
    {"documentCount", 353152}, {"openDialogFiles", 353156}, {"openDialogPadding", 738226}, {"sortState", 738228},
    {"printStyleName", 738232}, {"printStyleId", 738488}, {"restartSerialNumbers", 738492},
    {"suppressHostWarnings", 738493}, {"outputPadding", 738494}, {"existingFileRule", 738496},
    {"outputKind", 738500}, {"pageSelection", 738504}, {"firstPage", 738508}, {"lastPage", 738512},
    {"copies", 738516}, {"reserved", 738520},
};
// clang-format on

// Where a field of the stored record sits in the dialog copy: the preflight
// block first, the rename block behind it, the rest in place, no reserved tail.
std::optional<std::size_t> dialogOffset(std::size_t offset, std::size_t renameSize, std::size_t dialogSize) {
    // The rename block moves back by the 24 bytes of the preflight block now in front of it. In
    // generation 7, renameComponent1Type goes from 4 to 28.
    if (offset < renameSize) return offset + 24;
    // The preflight block moves to the start. In generation 7, preflightAction goes from 1076 to
    // 1076 - 1056 = 20, and in generation 6 from 816 to 816 - 796 = 20. This test relies on the
    // one above having taken the smaller offsets, or the subtraction would wrap.
    if (offset < renameSize + 24) return offset - renameSize;
    // The reserved tail starts exactly at the dialog size, so it has no place in the copy.
    if (offset >= dialogSize) return std::nullopt;
    return offset;
}

// The sizes that differ between generations. The record is 40 bytes longer than the dialog copy in
// both, which is the reserved tail. The references point at tables and settings that outlive the
// test.
struct GenerationCase {
    const SettingsGeneration& generation;
    const std::vector<Expected>& expected;
    std::size_t recordSize;
    std::size_t dialogSize;
    std::size_t renameSize;
};

// Checks names, offsets and widths of the record row by row, then finds the same field by name in
// the dialog layout and compares its place with the computed one.
TEST(SettingsLayoutTest, EveryFieldSitsAtItsOffsetInBothLayoutsOfBothGenerations) {
    const GenerationCase cases[] = {
        {generation7Settings(), kGeneration7, 1'499'088, 1'499'048, 1056},
        {generation6Settings(), kGeneration6, 738'560, 738'520, 796},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.generation.generation);
        const SettingsLayout& record = *c.generation.record;
        const SettingsLayout& dialog = *c.generation.dialog;
        EXPECT_EQ(record.size(), c.recordSize);
        EXPECT_EQ(dialog.size(), c.dialogSize);
        // Fatal on purpose: the loop below indexes the fields by table row and would run past the
        // end of a shorter list.
        ASSERT_EQ(record.fields().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const SettingField& f = record.fields()[i];
            const Expected& e = c.expected[i];
            // The last row has no successor, so it runs to the record size: 1,499,088 - 1,499,048
            // = 40 bytes for the generation 7 tail.
            const std::size_t end = i + 1 < c.expected.size() ? c.expected[i + 1].offset : c.recordSize;
            SCOPED_TRACE(e.name);
            EXPECT_EQ(f.name, e.name);
            EXPECT_EQ(f.offset, e.offset);
            EXPECT_EQ(f.width, end - e.offset);
            const auto moved = dialogOffset(e.offset, c.renameSize, c.dialogSize);
            const SettingField* d = dialog.find(e.name);
            if (!moved) {
                // A field of the tail must be unknown to the dialog layout, not merely placed
                // elsewhere.
                EXPECT_EQ(d, nullptr);
                continue;
            }
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->offset, *moved);
            // Moving a block changes offsets but not widths, so a field can be copied byte for
            // byte.
            EXPECT_EQ(d->width, f.width);
        }
        // The transfers move every byte of the dialog copy exactly once.
        std::size_t moved = 0;
        for (const auto& b : c.generation.blocks) moved += b.size;
        EXPECT_EQ(moved, c.dialogSize);
    }
}

// Each table has one fault and still ends at its stated size, so a check of the total alone would
// accept all three. The constructor has to compare neighbouring fields and names.
TEST(SettingsLayoutTest, ATableWithAGapOrAnOverlapIsRefused) {
    // Field a ends at 1 and b starts at 2, which leaves byte 1 without an owner.
    EXPECT_THROW(SettingsLayout("gap", {{"a", 0, 1, SettingKind::flag, 0, ""}, {"b", 2, 1, SettingKind::flag, 0, ""}},
                                3, kSettingsByteOrder),
                 std::invalid_argument);
    // Field a covers bytes 0 to 3, while b already starts at 2.
    EXPECT_THROW(
        SettingsLayout("overlap", {{"a", 0, 4, SettingKind::integer, 0, ""}, {"b", 2, 2, SettingKind::zero, 0, ""}}, 4,
                       kSettingsByteOrder),
        std::invalid_argument);
    // The two fields join without a gap, but the repeated name would make a lookup by name
    // ambiguous.
    EXPECT_THROW(SettingsLayout("twice", {{"a", 0, 1, SettingKind::flag, 0, ""}, {"a", 1, 1, SettingKind::flag, 0, ""}},
                                2, kSettingsByteOrder),
                 std::invalid_argument);
}

// Copies a run of bytes so that it can be compared with a literal. It does no range check: offset
// plus count must lie within the record.
std::vector<std::uint8_t> slice(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

// Compares raw bytes rather than values read back, since a setter and getter that shared a wrong
// byte order would still agree with each other.
TEST(SettingsLayoutTest, DefaultsWriteTheirBytesLittleEndian) {
    const SettingsGeneration& g = generation7Settings();
    SettingsRecord record(g, *g.record);
    record.storeDefaults();
    const auto b = record.bytes();
    using V = std::vector<std::uint8_t>;
    // The four component types 3, 14, 8 and 12, as 32-bit numbers with the low byte first.
    EXPECT_EQ(slice(b, 4, 16), (V{3, 0, 0, 0, 14, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0}));
    // Custom texts are stored with a length byte in front: length 1, then the underscore.
    EXPECT_EQ(slice(b, 276, 2), (V{1, '_'}));
    // Serial numbers are 16.16 fixed point, so a step of 1.0 is 0x00010000 and its low half comes
    // first as two zero bytes.
    EXPECT_EQ(slice(b, 1048, 4), (V{0, 0, 1, 0}));
    EXPECT_EQ(slice(b, 1052, 4), (V{0, 0, 3, 0}));
    // The parentheses matter: this is ten bytes of value 1, where braces would give the two bytes
    // 10 and 1.
    EXPECT_EQ(slice(b, 1057, 10), V(10, 1));
    // A minimum resolution of 300 in 16.16 fixed point is 0x012C0000.
    EXPECT_EQ(slice(b, 1068, 4), (V{0, 0, 0x2C, 0x01}));
    EXPECT_EQ(slice(b, 1076, 4), (V{4, 0, 0, 0}));
    // One byte per switch from slugReplacesRegistrationText to slugDestinationFolder. The ones are
    // the replace switch, project and layout name, date, time, page and plate.
    EXPECT_EQ(slice(b, 1081, 14), (V{1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(b, 1608, 12), (V{4, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(slice(b, 1948, 16), (V{3, 0, 0, 0, 14, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(slice(b, 2220, 2), (V{1, '_'}));
    EXPECT_EQ(b[3524], 1);
    EXPECT_EQ(slice(b, 1494012, 2), (V{1, 1}));
    // First and last page are both 1.0 in fixed point.
    EXPECT_EQ(slice(b, 1494028, 8), (V{0, 0, 1, 0, 0, 0, 1, 0}));
    // The page range ends with a zero byte and has no length byte, unlike the other texts.
    EXPECT_EQ(slice(b, 1494036, 2), (V{'1', 0}));
    EXPECT_EQ(slice(b, 1499036, 4), V(4, 0));  // no pointer in the record
    EXPECT_EQ(slice(b, 1499044, 4), (V{0, 0, 1, 0}));
    EXPECT_EQ(slice(b, 1499048, 40), V(40, 0));
    // Defaults have to pass the damage check, because they are what a refused file is replaced
    // with.
    EXPECT_FALSE(record.damage());

    const SettingsGeneration& g6 = generation6Settings();
    SettingsRecord old(g6, *g6.record);
    old.storeDefaults();
    const auto o = old.bytes();
    // Generation 6 begins with the rename switch off, renameOption at 1 and two padding bytes. Its
    // three component types are 3, 12 and 8.
    EXPECT_EQ(slice(o, 0, 16), (V{0, 1, 0, 0, 3, 0, 0, 0, 12, 0, 0, 0, 8, 0, 0, 0}));
    EXPECT_EQ(slice(o, 272, 2), (V{1, '_'}));
    EXPECT_EQ(slice(o, 808, 4), (V{0, 0, 0x2C, 0x01}));
    EXPECT_EQ(slice(o, 3008, 2), (V{1, 0}));
    EXPECT_EQ(slice(o, 738492, 2), (V{1, 1}));
    EXPECT_EQ(slice(o, 738516, 4), (V{0, 0, 1, 0}));
    EXPECT_FALSE(old.damage());
}

// The large list areas are left as they were, and the zero count alone makes the list empty. Code
// that reads entries must therefore go by the count and not by what the bytes hold.
TEST(SettingsLayoutTest, DefaultsKeepTheListBytesButEmptyTheList) {
    const SettingsGeneration& g = generation7Settings();
    SettingsRecord record(g, *g.record);
    // A pattern that no default uses shows which bytes storeDefaults leaves alone.
    std::fill(record.mutableBytes().begin(), record.mutableBytes().end(), 0xAB);
    record.storeDefaults();
    EXPECT_EQ(record.bytes()[3526], 0xAB);
    EXPECT_EQ(record.bytes()[723676 + 5], 0xAB);
    EXPECT_EQ(record.number("documentCount"), 0);
    EXPECT_EQ(record.number("sortState"), 0);
    EXPECT_EQ(record.bytes()[1], 0);  // padding zeroed
    EXPECT_FALSE(record.damage());
}

TEST(SettingsLayoutTest, TextsAndEntriesStayInsideTheirSlots) {
    const SettingsGeneration& g = generation7Settings();
    SettingsRecord record(g, *g.record);
    record.storeDefaults();
    // A 255-byte slot holds 254 characters; a 256-byte slot 255.
    record.setText("saveStyleNamePostScript", std::string(254, 'p'));
    EXPECT_EQ(record.text("saveStyleNamePostScript"), std::string(254, 'p'));
    // Longer text is cut to fit. The length byte takes one of the 255 bytes, so 254 characters
    // remain of the 300.
    record.setText("saveStyleNamePostScript", std::string(300, 'q'));
    EXPECT_EQ(record.text("saveStyleNamePostScript").size(), 254u);
    EXPECT_EQ(record.bytes()[3259], 0);  // the next slot is untouched
    record.setText("saveStyleNamePDF", std::string(300, 'r'));
    EXPECT_EQ(record.text("saveStyleNamePDF").size(), 255u);
    // The page range has a 5,000-byte slot and needs one byte for its closing zero, so 4,999
    // characters fit. That zero is the slot's last byte, at 1494036 + 4999 = 1499035.
    record.setText("pageRangeText", std::string(6000, '1'));
    EXPECT_EQ(record.text("pageRangeText").size(), 4999u);
    EXPECT_EQ(record.bytes()[1499035], 0);

    carbon::FSSpec spec{-100, 2, foundation::Str63::fromMacRoman("Layout.qxp")};
    // The list area holds (723670 - 3526) / 72 = 10,002 entries, so 10001 is the last index. The
    // next one is refused instead of being written over the count that follows the list.
    ASSERT_TRUE(record.setDocument(10001, {spec, true, true}));
    EXPECT_FALSE(record.setDocument(10002, {spec, false, false}));
    const auto back = record.document(10001);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->spec, spec);
    EXPECT_TRUE(back->selected && back->processed);
    // An entry is a 70-byte file spec followed by two one-byte flags, at 70 and 71.
    EXPECT_EQ(record.bytes()[3526 + 10001 * 72 + 70], 1);
    EXPECT_EQ(record.bytes()[3526 + 10001 * 72 + 71], 1);
    EXPECT_FALSE(record.document(10002));
    // The raw number may hold anything, but documentCount keeps it between 0 and the number of
    // slots, so a loop over the list stays inside it.
    record.setNumber("documentCount", 20000);
    EXPECT_EQ(record.documentCount(), 10002u);
    record.setNumber("documentCount", -3);
    EXPECT_EQ(record.documentCount(), 0u);
}

// Tries values on both sides of the limits. The limit for the document count is 10,000 in
// generation 7, two fewer than there are slots, and 5,000 in generation 6.
TEST(SettingsLayoutTest, DamageCheckNamesEachUnsoundField) {
    const SettingsGeneration& g7 = generation7Settings();
    const SettingsGeneration& g6 = generation6Settings();
    struct Case {
        const SettingsGeneration& generation;
        const char* field;
        std::int32_t value;
        bool damaged;
    };
    const Case cases[] = {
        {g7, "saveFileFormat", 1, false},    {g7, "saveFileFormat", 2, true},    {g7, "saveFileFormat", -1, true},
        {g7, "existingFileRule", 3, false},  {g7, "existingFileRule", 4, true},  {g7, "existingFileRule", -1, true},
        {g7, "pageSelection", 2, false},     {g7, "pageSelection", 3, true},     {g7, "pageSelection", -2, true},
        {g7, "documentCount", 10000, false}, {g7, "documentCount", 10001, true}, {g7, "documentCount", -1, true},
        {g6, "documentCount", 5000, false},  {g6, "documentCount", 5001, true},  {g7, "sortState", 2, false},
        {g7, "sortState", 3, true},          {g6, "sortState", -1, true},        {g7, "outputKind", 3, false},
        {g7, "outputKind", 4, true},         {g6, "outputKind", -1, true},       {g6, "existingFileRule", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value) + " generation " +
                     std::to_string(c.generation.generation));
        SettingsRecord record(c.generation, *c.generation.record);
        // Starting again from sound defaults makes the field under test the only possible reason
        // for damage.
        record.storeDefaults();
        record.setNumber(c.field, c.value);
        EXPECT_EQ(record.damage().has_value(), c.damaged);
    }
}

// Covers lengths that the setters would have cut, which can reach a record only as raw file bytes.
TEST(SettingsLayoutTest, DamageCheckFindsLengthBytesPastTheirSlotsAndAnUnendedPageRange) {
    const SettingsGeneration& g = generation7Settings();
    struct Case {
        std::size_t offset;
        std::uint8_t byte;
        bool damaged;
        const char* what;
    };
    // The offsets are those of length bytes. In a file spec the name follows a 2-byte volume
    // number and a 4-byte folder number, hence the 6. The same length 255 is damage in a 255-byte
    // slot and sound in a 256-byte one.
    const Case cases[] = {
        {1096, 254, false, "slug text of 254 characters"},
        {1096, 255, true, "slug text length past its 255-byte slot"},
        {3004, 255, true, "PostScript style name past its slot"},
        {3259, 255, false, "PDF style name fills its 256-byte slot"},
        {1622 + 6, 63, false, "folder name of 63 characters"},
        {1622 + 6, 64, true, "folder name past its 64-byte slot"},
        {3526 + 72 + 6, 200, true, "second listed document's name past its slot"},
        {3526 + 2 * 72 + 6, 200, false, "an unlisted entry is not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord record(g, *g.record);
        record.storeDefaults();
        // With two documents listed, entries 0 and 1 are checked and entry 2 is not, which
        // separates the last two cases.
        record.setNumber("documentCount", 2);
        record.mutableBytes()[c.offset] = c.byte;
        EXPECT_EQ(record.damage().has_value(), c.damaged);
    }
    SettingsRecord record(g, *g.record);
    record.storeDefaults();
    // Fills the whole slot, including the byte that should hold the closing zero.
    std::fill_n(record.mutableBytes().begin() + 1494036, 5000, '7');
    EXPECT_EQ(record.damage(), "pageRangeText end");
    EXPECT_EQ(record.text("pageRangeText").size(), 4999u);  // still read within the slot
}

// Sends a record to the dialog form and back, using one changed field from each moved block and
// one from the part that stays in place.
TEST(SettingsLayoutTest, TransfersMoveThePreflightBlockFrontAndBack) {
    const SettingsGeneration& g = generation7Settings();
    SettingsRecord record(g, *g.record);
    record.storeDefaults();
    record.setNumber("preflightAction", 2);
    record.setNumber("renameComponent4Type", 6);
    record.setText("renameCustomText1", "Proof");
    // Copies are fixed point too, so this is 3.0.
    record.setNumber("copies", 3 << 16);
    SettingsRecord dialog(g, *g.dialog);
    copyBlocksToDialog(record, dialog);
    EXPECT_EQ(dialog.bytes()[20], 2);  // preflight action at 20
    // The fourth component type sits at 16 in the record and behind the 24 preflight bytes in the
    // dialog copy, so at 40.
    EXPECT_EQ(dialog.bytes()[16 + 24], 6);
    EXPECT_EQ(dialog.text("renameCustomText1"), "Proof");
    EXPECT_EQ(dialog.number("copies"), 3 << 16);

    SettingsRecord back(g, *g.record);
    // The pattern marks bytes that the copy back does not write, which is how the untouched tail
    // is recognised below.
    std::fill(back.mutableBytes().begin(), back.mutableBytes().end(), 0xEE);
    copyBlocksToRecord(dialog, back);
    // Every byte but the reserved tail comes back.
    EXPECT_TRUE(std::equal(record.bytes().begin(), record.bytes().begin() + 1'499'048, back.bytes().begin()));
    EXPECT_EQ(back.bytes()[1'499'048], 0xEE);
    // Each copy checks the layouts of its arguments; here a dialog copy is given where a record is
    // expected.
    EXPECT_THROW(copyBlocksToDialog(dialog, back), std::invalid_argument);
}

}  // namespace
}  // namespace xtension7
