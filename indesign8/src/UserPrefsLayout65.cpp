#include "indesign8/UserPrefsLayout65.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace indesign8 {
namespace {

using K = mylib::SettingKind;
using R = mylib::ScriptReach;
using mylib::SettingField;
constexpr bool kKept = true;
constexpr bool kSet = false;
constexpr int kNone = mylib::kNoScriptId;
constexpr std::size_t kText = 255;  // a length byte and 254 characters
constexpr std::size_t kListBytes = kScriptWindowListCapacity * kListEntryBytes;

// The destination folder's file specification lies right after the flags,
// 2-aligned: the fields that follow it leave it no room at 8 as in
// generation 7. The 255 bytes after the output type are the duplicate
// document's new name, which the scripts set as in generation 8. The
// destination, the list and the document-open flag are not defaults'
// business: the chosen flag and the count say whether they hold anything.
// clang-format off
const std::vector<SettingField> kGeneration6Fields = {
    {"destinationFolderChosen", 0, 1, K::flag, 0, "", kSet, 0, R::getAndSet},
    {"scriptFlagA", 1, 1, K::flag, 0, "", kSet, 20, R::getAndSet},
    {"scriptFlagB", 2, 1, K::flag, 1, "", kSet, 21, R::getAndSet},
    {"scriptFlagC", 3, 1, K::flag, 0, "", kSet, 22, R::getAndSet},
    {"scriptFlagD", 4, 1, K::flag, 0, "", kSet, 23, R::getAndSet},
    {"scriptFlagE", 5, 1, K::flag, 0, "", kSet, 72, R::getAndSet},
    {"destinationFolder", 6, 70, K::fileSpec, 0, "", kKept, kNone, R::none},
    {"saveComponent1Type", 76, 4, K::integer, 3, "", kSet, 3, R::getAndSet},
    {"saveComponent2Type", 80, 4, K::integer, 11, "", kSet, 4, R::getAndSet},
    {"saveComponent3Type", 84, 4, K::integer, 7, "", kSet, 5, R::getAndSet},
    {"saveCustomText1", 88, kText, K::text, 0, "", kSet, 6, R::getAndSet},
    {"saveCustomText2", 343, kText, K::text, 0, "_", kSet, 7, R::getAndSet},
    {"saveCustomText3", 598, kText, K::text, 0, "", kSet, 8, R::getAndSet},
    {"saveSerialStart", 854, 2, K::shortInteger, 0, "", kSet, 9, R::getAndSet},
    {"saveNumberWidth", 856, 2, K::shortInteger, 3, "", kSet, 55, R::getAndSet},
    {"saveSerialIncrement", 858, 2, K::shortInteger, 1, "", kSet, 56, R::getAndSet},
    {"renameComponent1Type", 860, 4, K::integer, 3, "", kSet, 28, R::getAndSet},
    {"renameComponent2Type", 864, 4, K::integer, 11, "", kSet, 29, R::getAndSet},
    {"renameComponent3Type", 868, 4, K::integer, 7, "", kSet, 30, R::getAndSet},
    {"renameCustomText1", 872, kText, K::text, 0, "", kSet, 31, R::getAndSet},
    {"renameCustomText2", 1127, kText, K::text, 0, "_", kSet, 32, R::getAndSet},
    {"renameCustomText3", 1382, kText, K::text, 0, "", kSet, 33, R::getAndSet},
    {"renameSerialStart", 1638, 2, K::shortInteger, 0, "", kSet, 34, R::getAndSet},
    {"renameNumberWidth", 1640, 2, K::shortInteger, 3, "", kSet, 50, R::getAndSet},
    {"renameSerialIncrement", 1642, 2, K::shortInteger, 1, "", kSet, 51, R::getAndSet},
    {"scriptNumberA", 1644, 2, K::shortInteger, 0, "", kSet, 25, R::getAndSet},
    {"scriptNumberB", 1646, 2, K::shortInteger, 0, "", kSet, 10, R::getAndSet},
    {"documentOpen", 1648, 1, K::flag, 0, "", kKept, kNone, R::none},
    {"includeOpenDocument", 1649, 1, K::flag, 1, "", kSet, 48, R::getAndSet},
    {"documentList", 1650, kListBytes, K::bytes, 0, "", kKept, kNone, R::none},
    {"documentCount", 361796, 4, K::integer, 0, "", kSet, 14, R::getOnly},
    {"fileListSortOrder", 361800, 4, K::integer, 0, "", kSet, 19, R::getAndSet},
    {"saveOutputType", 361804, 4, K::integer, 0, "", kSet, 24, R::getAndSet},
    {"duplicateNewName", 361808, kText, K::text, 0, "", kKept, 27, R::setOnly},
    {"preflightCheck1", 362063, 1, K::flag, 1, "", kSet, 35, R::getAndSet},
    {"preflightCheck2", 362064, 1, K::flag, 1, "", kSet, 36, R::getAndSet},
    {"preflightCheck3", 362065, 1, K::flag, 1, "", kSet, 37, R::getAndSet},
    {"preflightCheck4", 362066, 1, K::flag, 1, "", kSet, 38, R::getAndSet},
    {"preflightCheck5", 362067, 1, K::flag, 1, "", kSet, 39, R::getAndSet},
    {"preflightCheck6", 362068, 1, K::flag, 1, "", kSet, 40, R::getAndSet},
    {"preflightCheck7", 362069, 1, K::flag, 1, "", kSet, 41, R::getAndSet},
    {"preflightResolution", 362072, 4, K::integer, 300, "", kSet, 42, R::getAndSet},
    {"preflightOption", 362076, 1, K::flag, 1, "", kSet, 43, R::getAndSet},
    {"preflightAction", 362080, 4, K::integer, 4, "", kSet, 44, R::getAndSet},
    // Pages 1 to 1 of type 1 by default: this generation has no page-range
    // text and numbers its page types its own way.
    {"pageSelection", 362084, 4, K::integer, 1, "", kSet, 45, R::getAndSet},
    {"fromPage", 362088, 4, K::integer, 1, "", kSet, 46, R::getAndSet},
    {"toPage", 362092, 4, K::integer, 1, "", kSet, 47, R::getAndSet},
    {"renameAddsDocumentExtension", 362096, 1, K::flag, 1, "", kSet, kNone, R::none},
    {"restartSerialNumbers", 362097, 1, K::flag, 1, "", kSet, 53, R::getAndSet},
    {"duplicateFileRule", 362100, 4, K::integer, 0, "", kSet, 54, R::getAndSet},
    {"copies", 362104, 4, K::integer, 1, "", kSet, 73, R::getAndSet},
    {"slugPart1", 362108, 1, K::flag, 1, "", kSet, 57, R::getAndSet},
    {"slugPart2", 362109, 1, K::flag, 1, "", kSet, 58, R::getAndSet},
    {"dateFormat", 362112, 4, K::integer, 4, "", kSet, 59, R::getAndSet},
    {"slugPart3", 362116, 1, K::flag, 1, "", kSet, 60, R::getAndSet},
    {"timeFormat", 362120, 4, K::integer, 1, "", kSet, 61, R::getAndSet},
    {"slugPart4", 362124, 1, K::flag, 1, "", kSet, 62, R::getAndSet},
    {"slugPart5", 362125, 1, K::flag, 0, "", kSet, 63, R::getAndSet},
    {"slugPart6", 362126, 1, K::flag, 0, "", kSet, 64, R::getAndSet},
    {"slugPart7", 362127, 1, K::flag, 0, "", kSet, 65, R::getAndSet},
    {"slugPart8", 362128, 1, K::flag, 0, "", kSet, 66, R::getAndSet},
    {"slugPart9", 362129, 1, K::flag, 0, "", kSet, 67, R::getAndSet},
    {"slugPart10", 362130, 1, K::flag, 0, "", kSet, 68, R::getAndSet},
    {"slugPart11", 362131, 1, K::flag, 1, "", kSet, 69, R::getAndSet},
    {"slugCustomText", 362132, kText, K::text, 0, "", kSet, 70, R::getAndSet},
    {"slugSeparator", 362388, 4, K::integer, 3, "", kSet, 71, R::getAndSet},
    {"printLogWidth", 363164, 4, K::integer, 770, "", kSet, 11, R::getAndSet},
    {"printLogHeight", 363168, 4, K::integer, 758, "", kSet, 12, R::getAndSet},
    // Nine flags and 29 integers no routine reads; the defaults zero them.
    {"reservedTail", 363172, 128, K::zero, 0, "", kSet, kNone, R::none},
};

// clang-format on

// Generation 5's record is generation 6's without the number-width and step
// fields of each name block, with 296 fewer unused bytes before the print-log
// size, and with its own component numbering: 1 the document, 7 the custom
// text, 5 the serial number make the same name as generation 6's 3, 11, 7.
std::vector<SettingField> generation5Fields() {
    constexpr std::string_view kNotInGeneration5[] = {"saveNumberWidth", "saveSerialIncrement", "renameNumberWidth",
                                                      "renameSerialIncrement"};
    constexpr std::size_t kShorterUnusedStretch = 296;
    constexpr std::pair<std::string_view, std::int32_t> kComponentDefaults[] = {
        {"saveComponent1Type", 1},   {"saveComponent2Type", 7},   {"saveComponent3Type", 5},
        {"renameComponent1Type", 1}, {"renameComponent2Type", 7}, {"renameComponent3Type", 5}};
    std::vector<SettingField> fields;
    std::size_t removed = 0;
    for (SettingField field : kGeneration6Fields) {
        if (std::ranges::find(kNotInGeneration5, field.name) != std::end(kNotInGeneration5)) {
            removed += field.width;
            continue;
        }
        if (field.name == "printLogWidth") removed += kShorterUnusedStretch;
        field.offset -= removed;
        for (const auto& [name, type] : kComponentDefaults)
            if (field.name == name) field.defaultNumber = type;
        fields.push_back(field);
    }
    return fields;
}

}  // namespace

const mylib::SettingsTable& generation6UserPrefsTable() {
    static const mylib::SettingsTable t("generation-6 settings record", kGeneration6Fields,
                                        kGeneration6RecordSizes.saved, foundation::Endian::Little,
                                        mylib::Coverage::gapsAllowed);
    return t;
}

const mylib::SettingsTable& generation5UserPrefsTable() {
    static const mylib::SettingsTable t("generation-5 settings record", generation5Fields(),
                                        kGeneration5RecordSizes.saved, foundation::Endian::Little,
                                        mylib::Coverage::gapsAllowed);
    return t;
}

}  // namespace indesign8
