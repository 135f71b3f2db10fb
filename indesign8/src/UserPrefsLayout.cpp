/*
 * Lays out the settings record of generation 8 byte by byte and answers lookups on the table of
 * whichever generation is active. The list of fields is turned into a table once, and the
 * generation's description carries the function that returns it. The record is saved and loaded as
 * raw bytes, so these offsets are also the format of the settings file. The lookup functions go
 * through activeGeneration() at each call, and their results describe the layout in force at that
 * moment.
 */
#include "indesign8/UserPrefsLayout.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "indesign8/Generation.h"

namespace indesign8 {
namespace {

using K = SettingKind;
using R = ScriptReach;
// Gives the seventh value of a row. A row holds name, offset, width, kind, default number, default
// text, this flag, script identifier and script reach. A text field takes its default from the
// sixth value: "saveCustomText2" starts as "_" although its number is 0. The rows with true are
// duplicateNewName, pageRangeText, scriptFlagF and scriptNumberC.
constexpr bool kKept = true;
// Offsets are written by hand and must not overlap. The custom texts lie 255 bytes apart, 24, 279,
// 534 and 789, while four-byte integers start at multiples of 4 and short ones at even offsets.
// That leaves holes such as bytes 6 and 7 before "saveComponent1Type" at 8. Moving a field would
// make existing settings files load into the wrong places, so a new one belongs in a hole or at
// the end.
constexpr bool kSet = false;

// Offsets, kinds, identifiers and defaults of the settings record. Bytes not
// listed are unused and saved as they lie in memory.
const std::vector<SettingField> kFields = {
    {"scriptFlagA", 0, 1, K::flag, 0, "", kSet, 20, R::getAndSet},
    {"scriptFlagB", 1, 1, K::flag, 1, "", kSet, 21, R::getAndSet},
    {"scriptFlagC", 2, 1, K::flag, 0, "", kSet, 22, R::getAndSet},
    {"scriptFlagD", 3, 1, K::flag, 0, "", kSet, 23, R::getAndSet},
    {"scriptFlagE", 4, 1, K::flag, 0, "", kSet, 72, R::getAndSet},
    {"includeOpenDocument", 5, 1, K::flag, 1, "", kSet, 48, R::getAndSet},
    {"saveComponent1Type", 8, 4, K::integer, 3, "", kSet, 3, R::getAndSet},
    {"saveComponent2Type", 12, 4, K::integer, 13, "", kSet, 4, R::getAndSet},
    {"saveComponent3Type", 16, 4, K::integer, 7, "", kSet, 5, R::getAndSet},
    {"saveComponent4Type", 20, 4, K::integer, 11, "", kSet, 74, R::getAndSet},
    {"saveCustomText1", 24, kShortTextWidth, K::text, 0, "", kSet, 6, R::getAndSet},
    {"saveCustomText2", 279, kShortTextWidth, K::text, 0, "_", kSet, 7, R::getAndSet},
    {"saveCustomText3", 534, kShortTextWidth, K::text, 0, "", kSet, 8, R::getAndSet},
    {"saveCustomText4", 789, kShortTextWidth, K::text, 0, "", kSet, 75, R::getAndSet},
    {"saveSerialStart", 1044, 2, K::shortInteger, 0, "", kSet, 9, R::getAndSet},
    {"saveNumberWidth", 1046, 2, K::shortInteger, 3, "", kSet, 55, R::getAndSet},
    {"saveSerialIncrement", 1048, 2, K::shortInteger, 1, "", kSet, 56, R::getAndSet},
    {"renameComponent1Type", 1052, 4, K::integer, 3, "", kSet, 28, R::getAndSet},
    {"renameComponent2Type", 1056, 4, K::integer, 13, "", kSet, 29, R::getAndSet},
    {"renameComponent3Type", 1060, 4, K::integer, 7, "", kSet, 30, R::getAndSet},
    {"renameComponent4Type", 1064, 4, K::integer, 11, "", kSet, 76, R::getAndSet},
    {"renameCustomText1", 1068, kShortTextWidth, K::text, 0, "", kSet, 31, R::getAndSet},
    {"renameCustomText2", 1323, kShortTextWidth, K::text, 0, "_", kSet, 32, R::getAndSet},
    {"renameCustomText3", 1578, kShortTextWidth, K::text, 0, "", kSet, 33, R::getAndSet},
    {"renameCustomText4", 1833, kShortTextWidth, K::text, 0, "", kSet, 77, R::getAndSet},
    {"renameSerialStart", 2088, 2, K::shortInteger, 0, "", kSet, 34, R::getAndSet},
    {"renameNumberWidth", 2090, 2, K::shortInteger, 3, "", kSet, 50, R::getAndSet},
    {"renameSerialIncrement", 2092, 2, K::shortInteger, 1, "", kSet, 51, R::getAndSet},
    {"scriptNumberA", 2094, 2, K::shortInteger, 0, "", kSet, 25, R::getAndSet},
    {"scriptNumberB", 2096, 2, K::shortInteger, 0, "", kSet, 10, R::getAndSet},
    {"fileListSortOrder", 2100, 4, K::integer, 0, "", kSet, 19, R::getAndSet},
    {"saveOutputType", 2104, 4, K::integer, 0, "", kSet, 24, R::getAndSet},
    {"duplicateNewName", 2108, kShortTextWidth, K::text, 0, "", kKept, 27, R::setOnly},
    {"preflightCheck1", 2363, 1, K::flag, 1, "", kSet, 35, R::getAndSet},
    {"preflightCheck2", 2364, 1, K::flag, 1, "", kSet, 36, R::getAndSet},
    {"preflightCheck3", 2365, 1, K::flag, 1, "", kSet, 37, R::getAndSet},
    {"preflightCheck4", 2366, 1, K::flag, 1, "", kSet, 38, R::getAndSet},
    {"preflightCheck5", 2367, 1, K::flag, 1, "", kSet, 39, R::getAndSet},
    {"preflightCheck6", 2368, 1, K::flag, 1, "", kSet, 40, R::getAndSet},
    {"preflightCheck7", 2369, 1, K::flag, 1, "", kSet, 41, R::getAndSet},
    {"preflightResolution", 2372, 4, K::integer, 300, "", kSet, 42, R::getAndSet},
    {"preflightOption", 2376, 1, K::flag, 1, "", kSet, 43, R::getAndSet},
    {"preflightAction", 2380, 4, K::integer, 4, "", kSet, 44, R::getAndSet},
    {"pageSelection", 2384, 4, K::integer, 0, "", kSet, 45, R::getAndSet},
    {"fromPage", 2388, 4, K::integer, 1, "", kSet, 46, R::getAndSet},
    {"toPage", 2392, 4, K::integer, 1, "", kSet, 47, R::getAndSet},
    {"restartSerialNumbers", 2396, 1, K::flag, 1, "", kSet, 53, R::getAndSet},
    {"duplicateFileRule", 2400, 4, K::integer, 0, "", kSet, 54, R::getAndSet},
    {"copies", 2404, 4, K::integer, 1, "", kSet, 73, R::getAndSet},
    {"slugPart1", 2408, 1, K::flag, 1, "", kSet, 57, R::getAndSet},
    {"slugPart2", 2409, 1, K::flag, 1, "", kSet, 58, R::getAndSet},
    {"dateFormat", 2412, 4, K::integer, 4, "", kSet, 59, R::getAndSet},
    {"slugPart3", 2416, 1, K::flag, 1, "", kSet, 60, R::getAndSet},
    {"timeFormat", 2420, 4, K::integer, 1, "", kSet, 61, R::getAndSet},
    {"slugPart4", 2424, 1, K::flag, 1, "", kSet, 62, R::getAndSet},
    {"slugPart5", 2425, 1, K::flag, 0, "", kSet, 63, R::getAndSet},
    {"slugPart6", 2426, 1, K::flag, 0, "", kSet, 64, R::getAndSet},
    {"slugPart7", 2427, 1, K::flag, 0, "", kSet, 65, R::getAndSet},
    {"slugPart8", 2428, 1, K::flag, 0, "", kSet, 66, R::getAndSet},
    {"slugPart9", 2429, 1, K::flag, 0, "", kSet, 67, R::getAndSet},
    {"slugPart10", 2430, 1, K::flag, 0, "", kSet, 68, R::getAndSet},
    {"slugPart11", 2431, 1, K::flag, 1, "", kSet, 69, R::getAndSet},
    {"slugCustomText", 2432, kShortTextWidth, K::text, 0, "", kSet, 70, R::getAndSet},
    {"slugSeparator", 2688, 4, K::integer, 3, "", kSet, 71, R::getAndSet},
    {"slugPosition", 2692, 4, K::integer, 1, "", kSet, 79, R::getAndSet},
    {"printLogWidth", 2696, 4, K::integer, 1190, "", kSet, 11, R::getAndSet},
    {"printLogHeight", 2700, 4, K::integer, 776, "", kSet, 12, R::getAndSet},
    {"pageRangeText", 2704, kPageRangeWidth, K::zeroEndedText, 0, "", kKept, -1, R::none},
    {"removeProcessedDocuments", 7704, 1, K::flag, 0, "", kSet, 78, R::getOnly},
    {"scriptFlagF", 7705, 1, K::flag, 0, "", kKept, 100, R::getOnly},
    {"scriptNumberC", 7708, 4, K::integer, 0, "", kKept, 101, R::getOnly},
};

}  // namespace

// Built at the first call and then shared, so references to its fields stay valid while the
// process runs. kFields is filled during static initialization, and the first call has to come
// after that. Numbers lie in the record in little-endian order. A change of kUserPrefsSize changes
// the length of the saved file, which GetPreferences takes as damage when the generation has no
// range check.
const mylib::SettingsTable& generation8SettingsTable() {
    // Bytes no field names are unused, so the table may leave gaps.
    static const mylib::SettingsTable t("settings record", kFields, kUserPrefsSize, foundation::Endian::Little,
                                        mylib::Coverage::gapsAllowed);
    return t;
}

namespace {

// Nothing is cached here, so the next lookup after setActiveGeneration already uses the new table.
const mylib::SettingsTable& table() { return activeGeneration().settingsTable(); }

}  // namespace

const mylib::SettingsTable& userPrefsTable() { return table(); }

// The span looks into the active table and copies nothing; fetch it again after the generation
// changes.
std::span<const SettingField> userPrefsFields() { return table().fields(); }

// Negative identifiers are turned away first because "pageRangeText" carries -1 to stay out of
// reach of scripts. Looking up -1 could otherwise find it.
const SettingField* userPrefsField(int id) { return id < 0 ? nullptr : table().fieldWithScriptId(id); }

// For names the code itself relies on: an unknown one throws instead of returning null, so callers
// use the result without a test. A name can exist in one generation's table and be missing from
// another's.
const SettingField& userPrefsFieldNamed(std::string_view name) {
    if (const SettingField* f = table().find(name)) return *f;
    // The view is turned into a string first, as a literal and a string_view cannot be joined with
    // a plus sign.
    throw std::out_of_range("no settings field " + std::string(name));
}

const foundation::RecordLayout& userPrefsRecordLayout() { return table().recordLayout(); }

}  // namespace indesign8
