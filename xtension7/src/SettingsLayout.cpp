#include "xtension7/SettingsLayout.h"

#include <algorithm>
#include <stdexcept>

namespace xtension7 {
namespace {

using K = SettingKind;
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
    {"documentList", 3526, 10002 * 72, K::bytes, 0, "", true},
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

const SettingsBlock kGeneration7Blocks[] = {
    {"preflight", 1056, 0, 24},         {"rename", 0, 24, 1056},          {"slug", 1080, 1080, 540},
    {"saveToFile", 1620, 1620, 1904},   {"batch", 3524, 3524, 1'490'228}, {"printStyle", 1493752, 1493752, 260},
    {"output", 1494012, 1494012, 5036},
};

// Generation 6: 738,560 bytes, three naming components, 70-byte list entries.
const std::vector<SettingField> kGeneration6Fields = {
    {"renameOn", 0, 1, K::flag, 0, ""},
    {"renameOption", 1, 1, K::flag, 1, ""},
    {"renamePadding", 2, 2, K::zero, 0, ""},
    {"renameComponent1Type", 4, 4, K::integer, 3, ""},
    {"renameComponent2Type", 8, 4, K::integer, 12, ""},
    {"renameComponent3Type", 12, 4, K::integer, 8, ""},
    {"renameCustomText1", 16, kText, K::text, 0, ""},
    {"renameCustomText2", 272, kText, K::text, 0, "_"},
    {"renameCustomText3", 528, kText, K::text, 0, ""},
    {"renameSerialStart", 784, 4, K::fixed, 0, ""},
    {"renameSerialStep", 788, 4, K::fixed, fx(1), ""},
    {"renameSerialDigits", 792, 4, K::fixed, fx(3), ""},
    {"preflightOn", 796, 1, K::flag, 0, ""},
    {"preflightCheck1", 797, 1, K::flag, 1, ""},
    {"preflightCheck2", 798, 1, K::flag, 1, ""},
    {"preflightCheck3", 799, 1, K::flag, 1, ""},
    {"preflightCheck4", 800, 1, K::flag, 1, ""},
    {"preflightCheck5", 801, 1, K::flag, 1, ""},
    {"preflightCheck6", 802, 1, K::flag, 1, ""},
    {"preflightCheck7", 803, 1, K::flag, 1, ""},
    {"preflightCheck8", 804, 1, K::flag, 1, ""},
    {"preflightCheck9", 805, 1, K::flag, 1, ""},
    {"preflightCheck10", 806, 1, K::flag, 1, ""},
    {"preflightPadding", 807, 1, K::zero, 0, ""},
    {"preflightMinimumResolution", 808, 4, K::fixed, fx(300), ""},
    {"preflightOption", 812, 1, K::flag, 1, ""},
    {"preflightOptionPadding", 813, 3, K::zero, 0, ""},
    {"preflightAction", 816, 4, K::integer, 4, ""},
    {"slugOn", 820, 1, K::flag, 0, ""},
    {"slugReplacesRegistrationText", 821, 1, K::flag, 1, ""},
    {"slugLayoutName", 822, 1, K::flag, 0, ""},
    {"slugProjectName", 823, 1, K::flag, 0, ""},
    {"slugProjectAndLayoutName", 824, 1, K::flag, 1, ""},
    {"slugDate", 825, 1, K::flag, 1, ""},
    {"slugTime", 826, 1, K::flag, 1, ""},
    {"slugPage", 827, 1, K::flag, 1, ""},
    {"slugPlate", 828, 1, K::flag, 1, ""},
    {"slugUserName", 829, 1, K::flag, 0, ""},
    {"slugMachineName", 830, 1, K::flag, 0, ""},
    {"slugOutputSettings", 831, 1, K::flag, 0, ""},
    {"slugRenameName", 832, 1, K::flag, 0, ""},
    {"slugSaveName", 833, 1, K::flag, 0, ""},
    {"slugDestinationFolder", 834, 1, K::flag, 0, ""},
    {"slugCustomTextOn", 835, 1, K::flag, 0, ""},
    {"slugCustomText", 836, kShortText, K::text, 0, ""},
    {"slugReservedText", 1091, kText, K::text, 0, ""},
    {"slugPadding", 1347, 1, K::zero, 0, ""},
    {"slugDateFormat", 1348, 4, K::integer, 4, ""},
    {"slugTimeFormat", 1352, 4, K::integer, 1, ""},
    {"slugSeparator", 1356, 4, K::integer, 3, ""},
    {"saveOn", 1360, 1, K::flag, 0, ""},
    {"saveFolderChosen", 1361, 1, K::flag, 0, ""},
    {"saveFolderDropped", 1362, 1, K::flag, 0, ""},
    {"saveFlagsPadding", 1363, 1, K::zero, 0, ""},
    {"saveFolder", 1364, kSpec, K::fileSpec, 0, ""},
    {"saveReservedText", 1434, kText, K::text, 0, ""},
    {"saveReservedPadding", 1690, 2, K::zero, 0, ""},
    {"saveComponent1Type", 1692, 4, K::integer, 3, ""},
    {"saveComponent2Type", 1696, 4, K::integer, 12, ""},
    {"saveComponent3Type", 1700, 4, K::integer, 8, ""},
    {"saveCustomText1", 1704, kText, K::text, 0, ""},
    {"saveCustomText2", 1960, kText, K::text, 0, "_"},
    {"saveCustomText3", 2216, kText, K::text, 0, ""},
    {"saveSerialStart", 2472, 4, K::fixed, 0, ""},
    {"saveSerialStep", 2476, 4, K::fixed, fx(1), ""},
    {"saveSerialDigits", 2480, 4, K::fixed, fx(3), ""},
    {"saveFileFormat", 2484, 4, K::integer, 0, ""},
    {"saveStyleNamePostScript", 2488, kShortText, K::text, 0, ""},
    {"saveStyleNamePDF", 2743, kText, K::text, 0, ""},
    {"saveStylePadding", 2999, 1, K::zero, 0, ""},
    {"saveStyleIdPostScript", 3000, 4, K::integer, 0, ""},
    {"saveStyleIdPDF", 3004, 4, K::integer, 0, ""},
    {"frontDocumentFirst", 3008, 1, K::flag, 1, ""},
    {"everyLayout", 3009, 1, K::flag, 0, ""},
    {"documentList", 3010, 5002 * kSpec, K::bytes, 0, "", true},
    {"documentListPadding", 353150, 2, K::zero, 0, ""},
    {"documentCount", 353152, 4, K::integer, 0, ""},
    {"openDialogFiles", 353156, 5501 * kSpec, K::bytes, 0, "", true},
    {"openDialogPadding", 738226, 2, K::zero, 0, ""},
    {"sortState", 738228, 4, K::integer, 0, ""},
    {"printStyleName", 738232, kText, K::text, 0, ""},
    {"printStyleId", 738488, 4, K::integer, 0, ""},
    {"restartSerialNumbers", 738492, 1, K::flag, 1, ""},
    {"suppressHostWarnings", 738493, 1, K::flag, 1, ""},
    {"outputPadding", 738494, 2, K::zero, 0, ""},
    {"existingFileRule", 738496, 4, K::integer, 0, ""},
    {"outputKind", 738500, 4, K::integer, 0, ""},
    {"pageSelection", 738504, 4, K::integer, 0, ""},
    {"firstPage", 738508, 4, K::fixed, fx(1), ""},
    {"lastPage", 738512, 4, K::fixed, fx(1), ""},
    {"copies", 738516, 4, K::fixed, fx(1), ""},
    {"reserved", 738520, 40, K::zero, 0, ""},
};

const SettingsBlock kGeneration6Blocks[] = {
    {"preflight", 796, 0, 24},        {"rename", 0, 24, 796},         {"slug", 820, 820, 540},
    {"saveToFile", 1360, 1360, 1648}, {"batch", 3008, 3008, 735'224}, {"printStyle", 738232, 738232, 260},
    {"output", 738492, 738492, 28},
};

}  // namespace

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
    std::sort(fields.begin(), fields.end(),
              [](const SettingField& a, const SettingField& b) { return a.offset < b.offset; });
    return SettingsLayout(std::move(name), std::move(fields), size, kSettingsByteOrder);
}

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

const SettingsGeneration& generation6Settings() {
    static const SettingsLayout record("generation-6 settings record", kGeneration6Fields, kGeneration6RecordSize,
                                       kSettingsByteOrder);
    static const SettingsLayout dialog =
        dialogLayoutOf(record, kGeneration6Blocks, "generation-6 dialog settings", kGeneration6DialogSize);
    static const SettingsGeneration generation{
        .generation = 6,
        .record = &record,
        .dialog = &dialog,
        .blocks = kGeneration6Blocks,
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
