/*
 * Checks the 7712-byte preferences record from two sides: its field table against a hand-kept
 * list, and the record class that reads and writes through those fields. Two of the record tests
 * first load a filler into all the bytes, so that what a routine leaves alone can be told from
 * what it writes. The range test instead starts from stored defaults and alters one number at a
 * time. A new record holds zeros and fails the range check, so defaults or loaded bytes have to
 * come first.
 */
#include <gtest/gtest.h>

#include <set>

#include "indesign8/UserPrefsLayout.h"
#include "indesign8/UserPrefsRecord.h"

namespace indesign8 {
namespace {

// Every field of the record as documented: offset, width, identifier (-1
// none), default (number or text) or kept.
struct Row {
    std::size_t offset;
    std::size_t width;
    int id;
    std::int32_t number;
    const char* text;
    bool kept;
};
constexpr bool K = true;

// clang-format off
const Row kTable1[] = {
    {0, 1, 20, 0, nullptr, false},    {1, 1, 21, 1, nullptr, false},    {2, 1, 22, 0, nullptr, false},
    {3, 1, 23, 0, nullptr, false},    {4, 1, 72, 0, nullptr, false},    {5, 1, 48, 1, nullptr, false},
    {8, 4, 3, 3, nullptr, false},     {12, 4, 4, 13, nullptr, false},   {16, 4, 5, 7, nullptr, false},
    {20, 4, 74, 11, nullptr, false},  {24, 255, 6, 0, "", false},       {279, 255, 7, 0, "_", false},
    {534, 255, 8, 0, "", false},      {789, 255, 75, 0, "", false},     {1044, 2, 9, 0, nullptr, false},
    {1046, 2, 55, 3, nullptr, false}, {1048, 2, 56, 1, nullptr, false}, {1052, 4, 28, 3, nullptr, false},
    {1056, 4, 29, 13, nullptr, false},{1060, 4, 30, 7, nullptr, false}, {1064, 4, 76, 11, nullptr, false},
    {1068, 255, 31, 0, "", false},    {1323, 255, 32, 0, "_", false},   {1578, 255, 33, 0, "", false},
    {1833, 255, 77, 0, "", false},    {2088, 2, 34, 0, nullptr, false}, {2090, 2, 50, 3, nullptr, false},
    {2092, 2, 51, 1, nullptr, false}, {2094, 2, 25, 0, nullptr, false}, {2096, 2, 10, 0, nullptr, false},
    {2100, 4, 19, 0, nullptr, false}, {2104, 4, 24, 0, nullptr, false}, {2108, 255, 27, 0, nullptr, K},
    {2363, 1, 35, 1, nullptr, false}, {2364, 1, 36, 1, nullptr, false}, {2365, 1, 37, 1, nullptr, false},
    {2366, 1, 38, 1, nullptr, false}, {2367, 1, 39, 1, nullptr, false}, {2368, 1, 40, 1, nullptr, false},
    {2369, 1, 41, 1, nullptr, false}, {2372, 4, 42, 300, nullptr, false},{2376, 1, 43, 1, nullptr, false},
    {2380, 4, 44, 4, nullptr, false}, {2384, 4, 45, 0, nullptr, false}, {2388, 4, 46, 1, nullptr, false},
    {2392, 4, 47, 1, nullptr, false}, {2396, 1, 53, 1, nullptr, false}, {2400, 4, 54, 0, nullptr, false},
    {2404, 4, 73, 1, nullptr, false}, {2408, 1, 57, 1, nullptr, false}, {2409, 1, 58, 1, nullptr, false},
    {2412, 4, 59, 4, nullptr, false}, {2416, 1, 60, 1, nullptr, false}, {2420, 4, 61, 1, nullptr, false},
    {2424, 1, 62, 1, nullptr, false}, {2425, 1, 63, 0, nullptr, false}, {2426, 1, 64, 0, nullptr, false},
    {2427, 1, 65, 0, nullptr, false}, {2428, 1, 66, 0, nullptr, false}, {2429, 1, 67, 0, nullptr, false},
    {2430, 1, 68, 0, nullptr, false}, {2431, 1, 69, 1, nullptr, false}, {2432, 255, 70, 0, "", false},
    {2688, 4, 71, 3, nullptr, false}, {2692, 4, 79, 1, nullptr, false}, {2696, 4, 11, 1190, nullptr, false},
    {2700, 4, 12, 776, nullptr, false},{2704, 5000, -1, 0, nullptr, K}, {7704, 1, 78, 0, nullptr, false},
    {7705, 1, 100, 0, nullptr, K},    {7708, 4, 101, 0, nullptr, K},
};
// clang-format on

TEST(UserPrefsLayoutTest, TableMatchesEveryDocumentedFieldAndTheRecordSize) {
    const auto fields = userPrefsFields();
    ASSERT_EQ(fields.size(), std::size(kTable1));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SettingField& f = fields[i];
        const Row& r = kTable1[i];
        SCOPED_TRACE(std::string(f.name));
        EXPECT_EQ(f.offset, r.offset);
        EXPECT_EQ(f.width, r.width);
        EXPECT_EQ(f.scriptId, r.id);
        EXPECT_EQ(f.kept, r.kept);
        if (r.kept) continue;
        // An empty text is a default too and takes this branch; only a null pointer means a
        // number.
        if (r.text) {
            EXPECT_EQ(f.defaultText, r.text);
        } else {
            EXPECT_EQ(f.defaultNumber, r.number);
        }
    }
    // The layout refuses overlapping fields; its end is the record's size.
    EXPECT_EQ(userPrefsRecordLayout().size(), kUserPrefsSize);
    EXPECT_EQ(kUserPrefsSize, 7712u);
    // Identifiers have to be unique: insert returns false in second for a repeat. Fields with a
    // negative identifier have none and are skipped.
    std::set<int> ids;
    for (const auto& f : fields)
        if (f.scriptId >= 0) {
            EXPECT_TRUE(ids.insert(f.scriptId).second) << "identifier " << f.scriptId << " twice";
        }
}

TEST(UserPrefsLayoutTest, DefaultsWriteTheirBytesAndLeaveKeptFields) {
    UserPrefsRecord record;
    // 0xAB differs from all the default bytes expected below, so finding it means the byte was not
    // written.
    record.loadOver(std::vector<std::uint8_t>(kUserPrefsSize, 0xAB));
    record.storeDefaults();
    const auto& b = record.bytes();
    EXPECT_EQ(b[1], 1);
    // Texts are stored as a length byte followed by the characters: the default underscore is a 1
    // and the character, and the empty text at 24 is just a 0.
    EXPECT_EQ(b[279], 1);
    EXPECT_EQ(b[280], '_');
    EXPECT_EQ(b[24], 0);
    // Numbers lie with the low byte first: 1190 is 0x04A6, so A6 comes before 04. The two-byte
    // field at 1046 follows the same order.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 2404, b.begin() + 2408), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 2696, b.begin() + 2700),
              (std::vector<std::uint8_t>{0xA6, 0x04, 0, 0}));  // 1190
    EXPECT_EQ(b[1046], 3);
    EXPECT_EQ(b[1047], 0);
    // Kept fields and unused bytes keep what was there.
    EXPECT_EQ(b[2108], 0xAB);
    EXPECT_EQ(b[7705], 0xAB);
    // The field at 5 is one byte wide and the next starts at 8, so 6 falls in a gap between
    // fields.
    EXPECT_EQ(b[6], 0xAB);
    EXPECT_EQ(b[2704], 0xAB);
    EXPECT_FALSE(record.failsRangeCheck());
}

TEST(UserPrefsLayoutTest, LoadedTextsAreReadWithinTheirSlots) {
    std::vector<std::uint8_t> bytes(kUserPrefsSize, 'x');
    bytes[24] = 255;  // a length byte past the 254 characters the slot holds
    UserPrefsRecord record;
    record.loadOver(bytes);
    // The slot is 255 bytes, one of them the length, so the claimed 255 is held to 254.
    EXPECT_EQ(record.text(userPrefsFieldNamed("saveCustomText1")).size(), 254u);
    // A page-range text without its zero is cut and zero-ended in its slot.
    EXPECT_EQ(record.pageRangeText(), std::string(4999, 'x'));
    // The page-range slot starts at 2704 and is 5000 bytes long, so its last byte is 7703 and 4999
    // characters fit before the zero. The byte at 7704 belongs to the next field and must keep its
    // x.
    EXPECT_EQ(record.bytes()[7703], 0);
    EXPECT_EQ(record.bytes()[7704], 'x');
    // A longer text set is cut the same way.
    record.setPageRangeText(std::string(6000, '1'));
    EXPECT_EQ(record.pageRangeText().size(), 4999u);
    EXPECT_EQ(record.bytes()[7704], 'x');
}

TEST(UserPrefsLayoutTest, RangeCheckFailures) {
    // Values on either side of a limit show where it lies: 1189 against 1190 for the width, 3
    // against 4 for the duplicate rule. The height is tried only below its limit, at 775; its
    // default of 776 passes along with the other defaults.
    struct Case {
        const char* field;
        std::int32_t value;
        bool fails;
    } cases[] = {
        {"printLogWidth", 1189, true},
        {"printLogWidth", 1190, false},
        {"printLogHeight", 775, true},
        {"duplicateFileRule", -1, true},
        {"duplicateFileRule", 4, true},
        {"duplicateFileRule", 3, false},
        {"pageSelection", 3, true},
        {"pageSelection", -2, true},
        {"pageSelection", 2, false},
        {"copies", -1, true},
        {"copies", 0, false},
        {"fromPage", 0, true},
        {"toPage", 0, true},
        {"toPage", 9999, false},
    };
    for (const auto& c : cases) {
        UserPrefsRecord record;
        // The defaults pass the check, so a failure comes from the one number set next.
        record.storeDefaults();
        record.setNumber(userPrefsFieldNamed(c.field), c.value);
        EXPECT_EQ(record.failsRangeCheck(), c.fails) << c.field << " = " << c.value;
    }
    // Zeros fail because, for one, a width of 0 is below 1190.
    EXPECT_TRUE(UserPrefsRecord().failsRangeCheck());  // all zero
}

}  // namespace
}  // namespace indesign8
