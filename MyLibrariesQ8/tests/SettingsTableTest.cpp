// The settings table every generation's record is described by: what it
// refuses, how it finds fields, and that the byte order is the table's.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "MyLibrariesQ8/SettingsTable.h"

namespace {

using foundation::Endian;
using mylib::Coverage;
using mylib::ScriptReach;
using mylib::SettingField;
using mylib::SettingKind;
using mylib::SettingsTable;

// A field with no default, script identifier or reach.
SettingField plain(std::string_view name, std::size_t offset, std::size_t width, SettingKind kind) {
    // Members not set here keep the defaults that SettingField declares.
    SettingField field;
    field.name = name;
    field.offset = offset;
    field.width = width;
    field.kind = kind;
    return field;
}

// The five fields cover bytes 0 to 11 without a gap: 1 + 1 + 2 + 4 + 4 = 12, the size the tests
// pass in. Changing a width means moving the later offsets and that size too.
const std::vector<SettingField> kFields = {
    {"on", 0, 1, SettingKind::flag, 1, "", false, 20, ScriptReach::getAndSet},
    plain("pad", 1, 1, SettingKind::zero),
    {"count", 2, 2, SettingKind::shortInteger, 3, "", false, 21, ScriptReach::getOnly},
    {"total", 4, 4, SettingKind::integer, 0, "", true, mylib::kNoScriptId, ScriptReach::none},
    {"name", 8, 4, SettingKind::text, 0, "ab", false, mylib::kNoScriptId, ScriptReach::none},
};

TEST(SettingsTableTest, FindsFieldsByNameAndScriptIdentifier) {
    const SettingsTable table("test record", kFields, 12, Endian::Little);
    EXPECT_EQ(table.size(), 12u);
    EXPECT_EQ(table.field("count").offset, 2u);
    EXPECT_EQ(table.find("missing"), nullptr);
    // An unknown name makes field throw where find answers null, so field suits names the caller
    // knows to be in the table.
    EXPECT_THROW(table.field("missing"), std::out_of_range);
    ASSERT_NE(table.fieldWithScriptId(21), nullptr);
    EXPECT_EQ(table.fieldWithScriptId(21)->name, "count");
    EXPECT_EQ(table.fieldWithScriptId(22), nullptr);
    // More than one field carries kNoScriptId, so it is a marker and not an identifier: a lookup
    // must not return the first field that has it, and sharing it is not the duplication that the
    // constructor refuses.
    EXPECT_EQ(table.fieldWithScriptId(mylib::kNoScriptId), nullptr);
}

TEST(SettingsTableTest, TheByteOrderIsTheTables) {
    // Bytes 2 and 3 are 01 02, so count is 0x0201 in little-endian order and 0x0102 in big-endian.
    // Bytes 4 to 7 give a total of 5 in big-endian order. Byte 8 is the length of name, 2,
    // followed by its two characters and one unused byte.
    const std::vector<std::uint8_t> bytes{1, 0, 0x01, 0x02, 0, 0, 0, 5, 2, 'a', 'b', 0};
    const SettingsTable little("little", kFields, 12, Endian::Little);
    const SettingsTable big("big", kFields, 12, Endian::Big);
    const auto fromLittle = little.recordLayout().read(bytes);
    const auto fromBig = big.recordLayout().read(bytes);
    // Stops the test here if either read failed, as both results are dereferenced below.
    ASSERT_TRUE(fromLittle && fromBig);
    EXPECT_EQ(fromLittle->at("count").integerValue(), 0x0201);
    EXPECT_EQ(fromBig->at("count").integerValue(), 0x0102);
    EXPECT_EQ(fromBig->at("total").integerValue(), 5);
    EXPECT_EQ(fromBig->at("name").stringValue(), "ab");
    EXPECT_EQ(big.endian(), Endian::Big);
}

TEST(SettingsTableTest, MalformedTablesAreRefused) {
    // Each case breaks one rule and keeps the others. The overlap and the field past the end allow
    // gaps, so missing coverage can't be what refuses them. The last case covers both of its
    // bytes, but an integer field is 4 bytes wide, not 2.
    const struct {
        const char* what;
        std::vector<SettingField> fields;
        std::size_t size;
        Coverage coverage;
    } cases[] = {
        {"gap", {plain("a", 0, 1, SettingKind::flag), plain("b", 2, 1, SettingKind::flag)}, 3, Coverage::everyByte},
        {"short of the size", {plain("a", 0, 1, SettingKind::flag)}, 2, Coverage::everyByte},
        {"past the end", {plain("a", 0, 4, SettingKind::integer)}, 2, Coverage::gapsAllowed},
        {"overlap",
         {plain("a", 0, 4, SettingKind::integer), plain("b", 2, 2, SettingKind::zero)},
         4,
         Coverage::gapsAllowed},
        {"name twice",
         {plain("a", 0, 1, SettingKind::flag), plain("a", 1, 1, SettingKind::flag)},
         2,
         Coverage::everyByte},
        {"identifier twice",
         {{"a", 0, 1, SettingKind::flag, 0, "", false, 7, ScriptReach::none},
          {"b", 1, 1, SettingKind::flag, 0, "", false, 7, ScriptReach::none}},
         2,
         Coverage::everyByte},
        {"width of another kind", {plain("a", 0, 2, SettingKind::integer)}, 2, Coverage::everyByte},
    };
    // The constructor itself throws, so a table with a bad layout never comes into being and
    // lookups need not check for one.
    for (const auto& c : cases)
        EXPECT_THROW(SettingsTable(c.what, c.fields, c.size, Endian::Little, c.coverage), std::invalid_argument)
            << c.what;
    // A gap is allowed where the table says so.
    EXPECT_NO_THROW(SettingsTable("gap", {plain("a", 0, 1, SettingKind::flag), plain("b", 2, 1, SettingKind::flag)}, 4,
                                  Endian::Little, Coverage::gapsAllowed));
}

}  // namespace
