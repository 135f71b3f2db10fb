#include "engine/core/SettingsTable.h"

namespace engine {

const SettingDefinition* SettingsProfile::find(const std::string& key) const {
    for (const auto& s : settings)
        if (s.key == key) return &s;
    return nullptr;
}

namespace {

constexpr std::int64_t kFieldMax = 9999;
constexpr std::int64_t kSerialMax = 2147483647;

SettingDefinition flag(const char* key, bool value) { return {key, value, {}, {}, OutOfRange::Clamp}; }
SettingDefinition text(const char* key, const char* value) { return {key, value, {}, {}, OutOfRange::Clamp}; }
SettingDefinition number(const char* key, int value) { return {key, value, {}, {}, OutOfRange::Clamp}; }
SettingDefinition real(const char* key, double value) { return {key, value, {}, {}, OutOfRange::Clamp}; }
// An entry field with a formatter range.
SettingDefinition field(const char* key, int value, int min) { return {key, value, min, kFieldMax, OutOfRange::Clamp}; }
// A choice among a fixed set of values; anything else falls back to the default.
SettingDefinition choice(const char* key, int value, int max) { return {key, value, 0, max, OutOfRange::UseDefault}; }

}  // namespace

SettingsProfile lotvaneSettingsProfile(const std::string& domain) {
    SettingsProfile p;
    p.domain = domain;
    p.settings = {
        real("windowWidth", 1025.0),
        real("windowHeight", 819.0),
        // Values outside 0..14 are read as F15 by the menu, so they pass.
        number("menuKeystrokeType", 14),
        flag("menuKeystrokeUseShift", false),
        flag("menuKeystrokeUseOption", false),
        flag("menuKeystrokeUseControl", false),
        number("fileListCount", 0),
        flag("destFolderSpecified", false),
        text("destFolderPath", ""),
        flag("playSoundWhenFinished", true),
        flag("includeCurrentProject", true),
        choice("sortOrder", 0, 2),
        field("fromPage", 1, 1),
        field("toPage", 1, 1),
        text("pageRangeString", ""),
        field("numberOfCopies", 1, 1),
        choice("pageType", 0, 2),
        text("pdfPresetName", ""),
        text("printerPresetName", ""),
        flag("activatePreflighting", false),
        flag("preflightTextOverflows", false),
        flag("preflightMissingFonts", false),
        flag("preflightSuppressedImages", false),
        flag("preflightRGB", false),
        flag("preflightCompressedImages", false),
        flag("preflightMissingFontsInEPS", false),
        flag("preflightMissingLinks", false),
        flag("preflightModifiedLinks", false),
        flag("preflightAutoUpdateModified", false),
        flag("preflightHairlines", false),
        flag("preflightLowResolution", false),
        field("preflightResolutionAmount", 300, 0),
        choice("preflightWhatToDoType", 4, 4),
        flag("activateCustomSlug", false),
        flag("slugLayout", false),
        flag("slugProject", false),
        flag("slugProjectLayout", true),
        flag("slugDate", true),
        flag("slugTime", true),
        flag("slugPage", true),
        flag("slugPlateColor", false),
        flag("slugPrintInfo", false),
        flag("slugUserName", false),
        flag("slugMachineName", false),
        flag("slugRenamedName", false),
        flag("slugSaveToFileName", false),
        flag("slugDestinationFolder", false),
        flag("slugCustom", false),
        text("slugCustomText", ""),
        // The slug's pop-ups give every other value a meaning of its own.
        number("slugDateType", 4),
        number("slugTimeType", 1),
        number("slugSeparatorType", 3),
        number("slugPositionType", 1),
    };
    // The two naming panels share one shape.
    for (const char* prefix : {"rename", "save"}) {
        const std::string pre = prefix;
        if (pre == "rename")
            p.settings.push_back(flag("activateRenameAtPrint", false));
        else {
            p.settings.push_back(flag("activateSaveToFile", false));
            p.settings.push_back(choice("saveOutputType", 1, 1));
        }
        const int types[4] = {3, 14, 8, 12};
        const char* customs[4] = {"", "_", "", ""};
        // Component indexes outside the table contribute nothing, so they pass.
        for (int i = 0; i < 4; ++i)
            p.settings.push_back({pre + "FileType" + std::to_string(i + 1), types[i], {}, {}, OutOfRange::Clamp});
        for (int i = 0; i < 4; ++i)
            p.settings.push_back({pre + "CustomString" + std::to_string(i + 1), customs[i], {}, {}, OutOfRange::Clamp});
        // A run carries the serial number past the field's 9999; held there at
        // the next start, the numbers of the last run would be given again.
        // The narrowest counter (32 bits) bounds it.
        p.settings.push_back({pre + "SerialNumberStart", 0, 0, kSerialMax, OutOfRange::Clamp});
        p.settings.push_back({pre + "SerialNumberStep", 1, 1, kFieldMax, OutOfRange::Clamp});
        p.settings.push_back({pre + "LeadingZeros", 3, 0, kFieldMax, OutOfRange::Clamp});
    }
    p.settings.push_back(flag("printAllLayouts", false));
    p.settings.push_back(flag("removeSuccessfulFiles", false));
    p.settings.push_back(flag("restartSerials", true));
    p.settings.push_back(choice("duplicateFilesType", 0, 3));
    p.settings.push_back(flag("suppressWarnings", true));
    return p;
}

}  // namespace engine
