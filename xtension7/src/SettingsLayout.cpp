/*
 * Describes, for two generations of settings, where each named field lies in the stored record and
 * in the copy the dialog works on. Generation 7's record is a written-out table; generation 6's is
 * computed from it by dropping, resizing and inserting fields, so an edit to the table can change
 * both. Block lists say which byte ranges move between record and dialog, and dialogLayoutOf
 * applies them to get the dialog's layout. The two accessors at the end build all this on first
 * call and hand out one shared description per generation.
 */
#include "xtension7/SettingsLayout.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace xtension7 {
namespace {

using K = SettingKind;
// Gives a whole number as the 16.16 value the fixed rows hold: fx(3) is 3 * 65,536 = 196,608. The
// argument must stay within -32,768 to 32,767, or the product no longer fits 32 bits.
constexpr std::int32_t fx(std::int32_t whole) { return whole * foundation::kFixedOne; }

constexpr std::size_t kText = 256;       // a length byte and up to 255 characters
constexpr std::size_t kShortText = 255;  // a length byte and up to 254 characters
constexpr std::size_t kSpec = 70;

// Generation 7: 1,499,088 bytes. Every byte belongs to one row.
const std::vector<SettingField> kGeneration7Fields = {
    // Rename at print, 0-1055.
    {"renameOn", 0, 1, K::flag, 0, ""},
    {"renamePadding", 1, 3, K::zero, 0, ""},
    {"renameComponent1Type", 4, 4, K::integer, 3, ""},
    {"renameComponent2Type", 8, 4, K::integer, 14, ""},
    {"renameComponent3Type", 12, 4, K::integer, 8, ""},
    {"renameComponent4Type", 16, 4, K::integer, 12, ""},
    {"renameCustomText1", 20, kText, K::text, 0, ""},
    {"renameCustomText2", 276, kText, K::text, 0, "_"},
    {"renameCustomText3", 532, kText, K::text, 0, ""},
    {"renameCustomText4", 788, kText, K::text, 0, ""},
    {"renameSerialStart", 1044, 4, K::fixed, 0, ""},
    {"renameSerialStep", 1048, 4, K::fixed, fx(1), ""},
    {"renameSerialDigits", 1052, 4, K::fixed, fx(3), ""},
    // Preflight, 1056-1079.
    {"preflightOn", 1056, 1, K::flag, 0, ""},
    {"preflightCheck1", 1057, 1, K::flag, 1, ""},
    {"preflightCheck2", 1058, 1, K::flag, 1, ""},
    {"preflightCheck3", 1059, 1, K::flag, 1, ""},
    {"preflightCheck4", 1060, 1, K::flag, 1, ""},
    {"preflightCheck5", 1061, 1, K::flag, 1, ""},
    {"preflightCheck6", 1062, 1, K::flag, 1, ""},
    {"preflightCheck7", 1063, 1, K::flag, 1, ""},
    {"preflightCheck8", 1064, 1, K::flag, 1, ""},
    {"preflightCheck9", 1065, 1, K::flag, 1, ""},
    {"preflightCheck10", 1066, 1, K::flag, 1, ""},
    {"preflightPadding", 1067, 1, K::zero, 0, ""},
    {"preflightMinimumResolution", 1068, 4, K::fixed, fx(300), ""},
    {"preflightOption", 1072, 1, K::flag, 1, ""},
    {"preflightOptionPadding", 1073, 3, K::zero, 0, ""},
    {"preflightAction", 1076, 4, K::integer, 4, ""},
    // Custom slug, 1080-1619.
    {"slugOn", 1080, 1, K::flag, 0, ""},
    {"slugReplacesRegistrationText", 1081, 1, K::flag, 1, ""},
    {"slugLayoutName", 1082, 1, K::flag, 0, ""},
    {"slugProjectName", 1083, 1, K::flag, 0, ""},
    {"slugProjectAndLayoutName", 1084, 1, K::flag, 1, ""},
    {"slugDate", 1085, 1, K::flag, 1, ""},
    {"slugTime", 1086, 1, K::flag, 1, ""},
    {"slugPage", 1087, 1, K::flag, 1, ""},
    {"slugPlate", 1088, 1, K::flag, 1, ""},
    {"slugUserName", 1089, 1, K::flag, 0, ""},
    {"slugMachineName", 1090, 1, K::flag, 0, ""},
    {"slugOutputSettings", 1091, 1, K::flag, 0, ""},
    {"slugRenameName", 1092, 1, K::flag, 0, ""},
    {"slugSaveName", 1093, 1, K::flag, 0, ""},
    {"slugDestinationFolder", 1094, 1, K::flag, 0, ""},
    {"slugCustomTextOn", 1095, 1, K::flag, 0, ""},
    {"slugCustomText", 1096, kShortText, K::text, 0, ""},
    {"slugReservedText", 1351, kText, K::text, 0, ""},
    {"slugPadding", 1607, 1, K::zero, 0, ""},
    {"slugDateFormat", 1608, 4, K::integer, 4, ""},
    {"slugTimeFormat", 1612, 4, K::integer, 1, ""},
    {"slugSeparator", 1616, 4, K::integer, 3, ""},
    // Save to file, 1620-3523.
    {"saveOn", 1620, 1, K::flag, 0, ""},
    {"saveFolderChosen", 1621, 1, K::flag, 0, ""},
    {"saveFolder", 1622, kSpec, K::fileSpec, 0, ""},
    {"saveReservedText", 1692, kText, K::text, 0, ""},
    {"saveComponent1Type", 1948, 4, K::integer, 3, ""},
    {"saveComponent2Type", 1952, 4, K::integer, 14, ""},
    {"saveComponent3Type", 1956, 4, K::integer, 8, ""},
    {"saveComponent4Type", 1960, 4, K::integer, 12, ""},
    {"saveCustomText1", 1964, kText, K::text, 0, ""},
    {"saveCustomText2", 2220, kText, K::text, 0, "_"},
    {"saveCustomText3", 2476, kText, K::text, 0, ""},
    {"saveCustomText4", 2732, kText, K::text, 0, ""},
    {"saveSerialStart", 2988, 4, K::fixed, 0, ""},
    {"saveSerialStep", 2992, 4, K::fixed, fx(1), ""},
    {"saveSerialDigits", 2996, 4, K::fixed, fx(3), ""},
    {"saveFileFormat", 3000, 4, K::integer, 0, ""},
    {"saveStyleNamePostScript", 3004, kShortText, K::text, 0, ""},
    {"saveStyleNamePDF", 3259, kText, K::text, 0, ""},
    {"saveStylePadding", 3515, 1, K::zero, 0, ""},
    {"saveStyleIdPostScript", 3516, 4, K::integer, 0, ""},
    {"saveStyleIdPDF", 3520, 4, K::integer, 0, ""},
    // The batch and its document list, 3524-1494011.
    {"frontDocumentFirst", 3524, 1, K::flag, 1, ""},
    {"everyLayout", 3525, 1, K::flag, 0, ""},
    {"documentList", 3526, std::size_t{10002} * 72, K::bytes, 0, "", true},
    {"documentListPadding", 723670, 2, K::zero, 0, ""},
    {"documentCount", 723672, 4, K::integer, 0, ""},
    {"openDialogFiles", 723676, 11001 * kSpec, K::bytes, 0, "", true},
    {"openDialogPadding", 1493746, 2, K::zero, 0, ""},
    {"sortState", 1493748, 4, K::integer, 0, ""},
    {"printStyleName", 1493752, kText, K::text, 0, ""},
    {"printStyleId", 1494008, 4, K::integer, 0, ""},
    // Output, 1494012-1499047, then the reserved tail.
    {"restartSerialNumbers", 1494012, 1, K::flag, 1, ""},
    {"suppressHostWarnings", 1494013, 1, K::flag, 1, ""},
    {"outputPadding", 1494014, 2, K::zero, 0, ""},
    {"existingFileRule", 1494016, 4, K::integer, 0, ""},
    {"outputKind", 1494020, 4, K::integer, 0, ""},
    {"pageSelection", 1494024, 4, K::integer, 0, ""},
    {"firstPage", 1494028, 4, K::fixed, fx(1), ""},
    {"lastPage", 1494032, 4, K::fixed, fx(1), ""},
    {"pageRangeText", 1494036, 5000, K::zeroEndedText, 0, "1"},
    // A pointer in memory once; never stored: the run-time text lives
    // outside the record and these bytes are always zero.
    {"pageRangeHandle", 1499036, 4, K::zero, 0, ""},
    {"removeProcessedDocuments", 1499040, 1, K::flag, 0, ""},
    {"removeProcessedPadding", 1499041, 3, K::zero, 0, ""},
    {"copies", 1499044, 4, K::fixed, fx(1), ""},
    {"reserved", 1499048, 40, K::zero, 0, ""},
};

// The columns are name, record offset, dialog offset and size. The dialog copy has preflight ahead
// of rename, so preflight moves from 1056 to 0 and rename from 0 to 24; from slug onwards the two
// offsets are equal. The rows stand in dialog order without gaps, which blocksOf relies on when it
// adds up generation 6's dialog offsets. The 40 reserved bytes from 1,499,048 are in no block and
// stay out of the dialog.
const SettingsBlock kGeneration7Blocks[] = {
    {"preflight", 1056, 0, 24},         {"rename", 0, 24, 1056},          {"slug", 1080, 1080, 540},
    {"saveToFile", 1620, 1620, 1904},   {"batch", 3524, 3524, 1'490'228}, {"printStyle", 1493752, 1493752, 260},
    {"output", 1494012, 1494012, 5036},
};

// Generation 6 (738,560 bytes) is generation 7's record less what it lacks:
// three naming components, a switch for the renamed job's extension and a
// flag for a dropped destination folder, 70-byte list entries and a shorter
// open-file list, no page-range text and no removal of processed documents.
// The record covers every byte, so each field's offset follows from the
// widths before it.
constexpr std::string_view kNotInGeneration6[] = {
    "renameComponent4Type", "renameCustomText4", "saveComponent4Type",       "saveCustomText4",
    "pageRangeText",        "pageRangeHandle",   "removeProcessedDocuments", "removeProcessedPadding",
};
// Replaces the widths of fields both generations have. renamePadding gives up one byte to the
// inserted renameOption, so 1 + 1 + 2 still puts renameComponent1Type at 4. The 5,002 entries of
// 70 bytes must match listCapacity and listEntrySize in generation6Settings, because the list is
// walked with those while its offset comes from here.
constexpr std::pair<std::string_view, std::size_t> kGeneration6Widths[] = {
    {"renamePadding", 2},
    {"documentList", 5002 * kSpec},
    {"openDialogFiles", 5501 * kSpec},
};
constexpr std::pair<std::string_view, std::int32_t> kGeneration6Defaults[] = {
    {"renameComponent2Type", 12},
    {"saveComponent2Type", 12},
};
// Fields generation 6 has behind the generation-7 field named first.
const std::pair<std::string_view, SettingField> kGeneration6Added[] = {
    {"renameOn", {"renameOption", 0, 1, K::flag, 1, ""}},
    {"saveFolderChosen", {"saveFolderDropped", 0, 1, K::flag, 0, ""}},
    {"saveFolderChosen", {"saveFlagsPadding", 0, 1, K::zero, 0, ""}},
    {"saveReservedText", {"saveReservedPadding", 0, 2, K::zero, 0, ""}},
};

// Walks the generation-7 rows in order and lays the surviving ones end to end, so row order is
// record order. For example, the rename part shrinks from 1,056 bytes to 796, having one 4-byte
// type and one 256-byte text fewer, and preflightOn lands at 796.
std::vector<SettingField> generation6Fields() {
    std::vector<SettingField> fields;
    std::size_t offset = 0;
    // Overwrites whatever offset the field came with, which is why the rows of kGeneration6Added
    // can carry 0. A width has to be replaced before this call, since the running offset moves on
    // by it.
    const auto append = [&](SettingField field) {
        field.offset = offset;
        offset += field.width;
        fields.push_back(field);
    };
    for (SettingField field : kGeneration7Fields) {
        // Skipping here also passes over kGeneration6Added, so an added field must be anchored to
        // one that survives.
        if (std::ranges::find(kNotInGeneration6, field.name) != std::end(kNotInGeneration6)) continue;
        for (const auto& [name, width] : kGeneration6Widths)
            if (field.name == name) field.width = width;
        for (const auto& [name, value] : kGeneration6Defaults)
            if (field.name == name) field.defaultNumber = value;
        append(field);
        // Does not stop at the first match: saveFolderChosen has two followers, and they go in in
        // table order.
        for (const auto& [after, added] : kGeneration6Added)
            if (field.name == after) append(added);
    }
    return fields;
}

// The blocks of a record derived from another: each spans the fields it
// spanned there, and the dialog copy keeps the blocks in the same order.
std::vector<SettingsBlock> blocksOf(const SettingsLayout& derived, const SettingsLayout& from,
                                    std::span<const SettingsBlock> blocks) {
    std::vector<SettingsBlock> moved;
    std::size_t dialogOffset = 0;
    for (const SettingsBlock& b : blocks) {
        std::size_t first = derived.size();
        std::size_t end = 0;
        for (const SettingField& f : from.fields()) {
            // Takes fields that lie wholly inside the block in the source record. Fields that
            // exist in the derived record alone are not looked up, but are covered when they sit
            // between two that are: renameOption at 1 falls within rename's 0 to 796.
            if (f.offset < b.recordOffset || f.offset + f.width > b.recordOffset + b.size) continue;
            if (const SettingField* d = derived.find(f.name)) {
                first = std::min(first, d->offset);
                end = std::max(end, d->offset + d->width);
            }
        }
        // With no field found, first is still the record's size and end still 0, so this also
        // catches a block whose fields were all dropped.
        if (end <= first) throw std::logic_error("a settings block keeps none of its fields");
        moved.push_back({b.name, first, dialogOffset, end - first});
        // Dialog blocks are packed without gaps, so generation 6 gets preflight at 0, rename at 24
        // and slug at 24 + 796 = 820, which is again slug's record offset.
        dialogOffset += end - first;
    }
    return moved;
}

}  // namespace

// Rebases each field from its block's place in the record to that block's place in the dialog
// copy; name, width, kind and default stay the same, so either layout can be asked for the same
// setting. With generation 7, preflightMinimumResolution goes from 1068 to 12 and
// renameSerialStart from 1044 to 1068. A field in no block, or crossing a block's edge, is left
// out.
SettingsLayout dialogLayoutOf(const SettingsLayout& record, std::span<const SettingsBlock> blocks, std::string name,
                              std::size_t size) {
    std::vector<SettingField> fields;
    for (const auto& f : record.fields()) {
        const auto block = std::find_if(blocks.begin(), blocks.end(), [&](const SettingsBlock& b) {
            return f.offset >= b.recordOffset && f.offset + f.width <= b.recordOffset + b.size;
        });
        if (block == blocks.end()) continue;
        SettingField moved = f;
        moved.offset = f.offset - block->recordOffset + block->dialogOffset;
        fields.push_back(moved);
    }
    // The fields were gathered in record order, which is not dialog order once preflight and
    // rename trade places.
    std::sort(fields.begin(), fields.end(),
              [](const SettingField& a, const SettingField& b) { return a.offset < b.offset; });
    return SettingsLayout(std::move(name), std::move(fields), size, kSettingsByteOrder);
}

// The statics are built on the first call, each after those it depends on, and live until the
// program ends, so the pointers in the result stay valid and copyBlocks can compare them.
// listCapacity and listEntrySize repeat the 10002 * 72 of the documentList row and must change
// with it; listLimit is two entries below the capacity.
const SettingsGeneration& generation7Settings() {
    static const SettingsLayout record("generation-7 settings record", kGeneration7Fields, kGeneration7RecordSize,
                                       kSettingsByteOrder);
    static const SettingsLayout dialog =
        dialogLayoutOf(record, kGeneration7Blocks, "generation-7 dialog settings", kGeneration7DialogSize);
    static const SettingsGeneration generation{
        .generation = 7,
        .record = &record,
        .dialog = &dialog,
        .blocks = kGeneration7Blocks,
        .componentCount = 4,
        .listCapacity = 10002,
        .listLimit = 10000,
        .listEntrySize = 72,
        .listEntryHasFlags = true,
        .hasPageRangeText = true,
        .startupKeys = StartupKeyOrder::commandOptionShift,
    };
    return generation;
}

// Needs generation 7's record to derive the blocks, so the first call builds that generation too.
// The block list is a static like the layouts, since the description refers to it after this call
// returns.
const SettingsGeneration& generation6Settings() {
    static const SettingsLayout record("generation-6 settings record", generation6Fields(), kGeneration6RecordSize,
                                       kSettingsByteOrder);
    static const std::vector<SettingsBlock> blocks =
        blocksOf(record, *generation7Settings().record, kGeneration7Blocks);
    static const SettingsLayout dialog =
        dialogLayoutOf(record, blocks, "generation-6 dialog settings", kGeneration6DialogSize);
    static const SettingsGeneration generation{
        .generation = 6,
        .record = &record,
        .dialog = &dialog,
        .blocks = blocks,
        .componentCount = 3,
        .listCapacity = 5002,
        .listLimit = 5000,
        .listEntrySize = 70,
        .listEntryHasFlags = false,
        .hasPageRangeText = false,
        .startupKeys = StartupKeyOrder::optionShiftCommand,
    };
    return generation;
}

}  // namespace xtension7
