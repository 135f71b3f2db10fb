/*
 * Compares the generation-6 settings table with a hand-kept list of offsets, widths, identifiers
 * and defaults, then checks generation 5 against it. Some absolute offsets pin generation 5 down,
 * and its fields must also be their generation-6 counterparts moved back by a fixed shift. The
 * last test holds the fields with a script identifier against the smaller working size. A changed
 * offset or width in the tables therefore has to be repeated in the expected rows, and in the
 * shifts if it alters the distance between the generations.
 */
#include <gtest/gtest.h>

#include <string>

#include "indesign8/UserPrefsLayout65.h"

namespace indesign8 {
namespace {

using mylib::SettingField;
using mylib::SettingsTable;

// The generation-6 record as documented: offset, width, identifier (-1
// none), default number or text, or kept.
struct Row {
    std::size_t offset;
    std::size_t width;
    int id;
    std::int32_t number;
    // Null means the default is compared as a number; an empty string is still a text default and
    // is compared as one.
    const char* text;
    // The default of a kept row goes unchecked, so the 0 in its number column says nothing.
    bool kept;
};
constexpr bool K = true;
constexpr bool S = false;

// clang-format off
const Row kGeneration6[] = {
    {0, 1, 0, 0, nullptr, S},         {1, 1, 20, 0, nullptr, S},        {2, 1, 21, 1, nullptr, S},
    {3, 1, 22, 0, nullptr, S},        {4, 1, 23, 0, nullptr, S},        {5, 1, 72, 0, nullptr, S},
    {6, 70, -1, 0, nullptr, K},       {76, 4, 3, 3, nullptr, S},        {80, 4, 4, 11, nullptr, S},
    {84, 4, 5, 7, nullptr, S},        {88, 255, 6, 0, "", S},           {343, 255, 7, 0, "_", S},
    {598, 255, 8, 0, "", S},          {854, 2, 9, 0, nullptr, S},       {856, 2, 55, 3, nullptr, S},
    {858, 2, 56, 1, nullptr, S},      {860, 4, 28, 3, nullptr, S},      {864, 4, 29, 11, nullptr, S},
    {868, 4, 30, 7, nullptr, S},      {872, 255, 31, 0, "", S},         {1127, 255, 32, 0, "_", S},
    {1382, 255, 33, 0, "", S},        {1638, 2, 34, 0, nullptr, S},     {1640, 2, 50, 3, nullptr, S},
    {1642, 2, 51, 1, nullptr, S},     {1644, 2, 25, 0, nullptr, S},     {1646, 2, 10, 0, nullptr, S},
    {1648, 1, -1, 0, nullptr, K},     {1649, 1, 48, 1, nullptr, S},     {1650, 360144, -1, 0, nullptr, K},
    {361796, 4, 14, 0, nullptr, S},   {361800, 4, 19, 0, nullptr, S},   {361804, 4, 24, 0, nullptr, S},
    {361808, 255, 27, 0, nullptr, K}, {362063, 1, 35, 1, nullptr, S},   {362064, 1, 36, 1, nullptr, S},
    {362065, 1, 37, 1, nullptr, S},   {362066, 1, 38, 1, nullptr, S},   {362067, 1, 39, 1, nullptr, S},
    {362068, 1, 40, 1, nullptr, S},   {362069, 1, 41, 1, nullptr, S},   {362072, 4, 42, 300, nullptr, S},
    {362076, 1, 43, 1, nullptr, S},   {362080, 4, 44, 4, nullptr, S},   {362084, 4, 45, 1, nullptr, S},
    {362088, 4, 46, 1, nullptr, S},   {362092, 4, 47, 1, nullptr, S},   {362096, 1, -1, 1, nullptr, S},
    {362097, 1, 53, 1, nullptr, S},   {362100, 4, 54, 0, nullptr, S},   {362104, 4, 73, 1, nullptr, S},
    {362108, 1, 57, 1, nullptr, S},   {362109, 1, 58, 1, nullptr, S},   {362112, 4, 59, 4, nullptr, S},
    {362116, 1, 60, 1, nullptr, S},   {362120, 4, 61, 1, nullptr, S},   {362124, 1, 62, 1, nullptr, S},
    {362125, 1, 63, 0, nullptr, S},   {362126, 1, 64, 0, nullptr, S},   {362127, 1, 65, 0, nullptr, S},
    {362128, 1, 66, 0, nullptr, S},   {362129, 1, 67, 0, nullptr, S},   {362130, 1, 68, 0, nullptr, S},
    {362131, 1, 69, 1, nullptr, S},   {362132, 255, 70, 0, "", S},      {362388, 4, 71, 3, nullptr, S},
    {363164, 4, 11, 770, nullptr, S}, {363168, 4, 12, 758, nullptr, S}, {363172, 128, -1, 0, nullptr, S},
};
// clang-format on

TEST(UserPrefsLayout65Test, Generation6TableMatchesEveryDocumentedFieldAndTheRecordSize) {
    const SettingsTable& table = generation6UserPrefsTable();
    const auto fields = table.fields();
    // Rows are matched by position, so the counts have to agree before the loop indexes the array.
    // A field inserted in the table needs its row at the same place.
    ASSERT_EQ(fields.size(), std::size(kGeneration6));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SettingField& f = fields[i];
        const Row& r = kGeneration6[i];
        SCOPED_TRACE(std::string(f.name));
        EXPECT_EQ(f.offset, r.offset);
        EXPECT_EQ(f.width, r.width);
        EXPECT_EQ(f.scriptId, r.id);
        EXPECT_EQ(f.kept, r.kept);
        if (r.kept) continue;
        if (r.text) {
            EXPECT_EQ(f.defaultText, r.text);
        } else {
            EXPECT_EQ(f.defaultNumber, r.number);
        }
    }
    // The last row starts at 363172 and is 128 wide, which gives 363300. The working size of
    // 363224 ends 52 bytes into that row, past all the fields that have an identifier.
    EXPECT_EQ(table.size(), 363300u);
    EXPECT_EQ(table.recordLayout().size(), 363300u);  // the last field ends the record
    EXPECT_EQ(kGeneration6RecordSizes.working, 363224u);
}

// Generation 5 documents only what its name builders read; the rest is
// generation 6 without the two number-width and increment shorts of each
// name block and with 296 fewer unused bytes before the window size.
TEST(UserPrefsLayout65Test, Generation5IsGeneration6ShiftedAtItsThreeShortenings) {
    const SettingsTable& five = generation5UserPrefsTable();
    const SettingsTable& six = generation6UserPrefsTable();
    EXPECT_EQ(five.size(), 362996u);
    EXPECT_EQ(five.recordLayout().size(), 362996u);
    EXPECT_EQ(kGeneration5RecordSizes.working, 362920u);

    // Absolute offsets catch a mistake shared by both tables, which the comparison by shifts below
    // could not see.
    const struct {
        const char* name;
        std::size_t offset;
    } documented[] = {
        {"saveComponent1Type", 76},    {"saveComponent2Type", 80},
        {"saveComponent3Type", 84},    {"saveCustomText1", 88},
        {"saveCustomText2", 343},      {"saveCustomText3", 598},
        {"renameComponent1Type", 856}, {"renameComponent2Type", 860},
        {"renameComponent3Type", 864}, {"renameCustomText1", 868},
        {"renameCustomText2", 1123},   {"renameCustomText3", 1378},
        {"saveOutputType", 361796},    {"renameAddsDocumentExtension", 362088},
    };
    for (const auto& d : documented) EXPECT_EQ(five.field(d.name).offset, d.offset) << d.name;

    for (const SettingField& f : six.fields()) {
        const std::string name(f.name);
        SCOPED_TRACE(name);
        const SettingField* g = five.find(name);
        if (name.find("NumberWidth") != std::string::npos || name.find("SerialIncrement") != std::string::npos) {
            // These are the two shorts of each name block, four fields in all, which the field
            // count after the loop accounts for.
            EXPECT_EQ(g, nullptr);
            continue;
        }
        // A missing field ends the whole test here, before g is dereferenced.
        ASSERT_NE(g, nullptr);
        // The thresholds are generation-6 offsets. Each dropped pair of shorts takes 4 bytes and
        // the shorter gap 296, so the shift grows from 0 to 4 to 8 to 304. The field at 860 lies
        // at 856 in generation 5, the one at 1644 at 1636, and the one at 363164 at 362860. The
        // thresholds sit at the dropped pairs and at the start of the gap, so they have to follow
        // if fields before them change.
        const std::size_t shift = f.offset < 856 ? 0 : f.offset <= 1638 ? 4 : f.offset < 362392 ? 8 : 304;
        EXPECT_EQ(g->offset + shift, f.offset);
        EXPECT_EQ(g->width, f.width);
        EXPECT_EQ(g->kind, f.kind);
        EXPECT_EQ(g->scriptId, f.scriptId);
        EXPECT_EQ(g->reach, f.reach);
        EXPECT_EQ(g->kept, f.kept);
        // The component types are numbered differently; every other default
        // is generation 6's.
        if (name.find("Component") == std::string::npos) {
            EXPECT_EQ(g->defaultNumber, f.defaultNumber);
            EXPECT_EQ(g->defaultText, f.defaultText);
        }
    }
    EXPECT_EQ(five.fields().size() + 4, six.fields().size());
    // Document, custom text and serial number in generation 5's numbering.
    EXPECT_EQ(five.field("saveComponent1Type").defaultNumber, 1);
    // Generation 6's defaults of 3, 11 and 7 become 1, 7 and 5, which is why the loop leaves the
    // component types out of its comparison of defaults.
    EXPECT_EQ(five.field("renameComponent2Type").defaultNumber, 7);
    EXPECT_EQ(five.field("renameComponent3Type").defaultNumber, 5);
}

// The scripts reach the working copy only, so every field they reach must
// lie inside it; the print-log size is the last.
TEST(UserPrefsLayout65Test, ScriptFieldsLieInsideTheWorkingCopy) {
    const struct {
        const SettingsTable& table;
        std::size_t working;
    } generations[] = {{generation6UserPrefsTable(), kGeneration6RecordSizes.working},
                       {generation5UserPrefsTable(), kGeneration5RecordSizes.working}};
    for (const auto& g : generations) {
        for (const SettingField& f : g.table.fields()) {
            // Fields without an identifier may run past the working copy, as the last one of
            // generation 6 does by ending at 363300.
            if (f.scriptId == mylib::kNoScriptId) continue;
            EXPECT_LE(f.offset + f.width, g.working) << f.name;
        }
        // The field has room for exactly the list's capacity, so a new entry size or capacity also
        // changes this width and the offsets behind it.
        EXPECT_EQ(g.table.field("documentList").width, kScriptWindowListCapacity * kListEntryBytes);
    }
}

}  // namespace
}  // namespace indesign8
