#include "indesign8/UserPrefsLayout.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace indesign8 {
namespace {

using K = PrefsKind;
using R = Reach;
constexpr bool kKept = true;
constexpr bool kSet = false;

// Offsets, kinds, identifiers and defaults of the settings record. Bytes not
// listed are unused and saved as they lie in memory.
constexpr PrefsField kFields[] = {
    {"scriptFlagA", 0, K::flag, 20, R::getAndSet, kSet, 0, ""},
    {"scriptFlagB", 1, K::flag, 21, R::getAndSet, kSet, 1, ""},
    {"scriptFlagC", 2, K::flag, 22, R::getAndSet, kSet, 0, ""},
    {"scriptFlagD", 3, K::flag, 23, R::getAndSet, kSet, 0, ""},
    {"scriptFlagE", 4, K::flag, 72, R::getAndSet, kSet, 0, ""},
    {"includeOpenDocument", 5, K::flag, 48, R::getAndSet, kSet, 1, ""},
    {"saveComponent1Type", 8, K::integer, 3, R::getAndSet, kSet, 3, ""},
    {"saveComponent2Type", 12, K::integer, 4, R::getAndSet, kSet, 13, ""},
    {"saveComponent3Type", 16, K::integer, 5, R::getAndSet, kSet, 7, ""},
    {"saveComponent4Type", 20, K::integer, 74, R::getAndSet, kSet, 11, ""},
    {"saveCustomText1", 24, K::shortText, 6, R::getAndSet, kSet, 0, ""},
    {"saveCustomText2", 279, K::shortText, 7, R::getAndSet, kSet, 0, "_"},
    {"saveCustomText3", 534, K::shortText, 8, R::getAndSet, kSet, 0, ""},
    {"saveCustomText4", 789, K::shortText, 75, R::getAndSet, kSet, 0, ""},
    {"saveSerialStart", 1044, K::shortInteger, 9, R::getAndSet, kSet, 0, ""},
    {"saveNumberWidth", 1046, K::shortInteger, 55, R::getAndSet, kSet, 3, ""},
    {"saveSerialIncrement", 1048, K::shortInteger, 56, R::getAndSet, kSet, 1, ""},
    {"renameComponent1Type", 1052, K::integer, 28, R::getAndSet, kSet, 3, ""},
    {"renameComponent2Type", 1056, K::integer, 29, R::getAndSet, kSet, 13, ""},
    {"renameComponent3Type", 1060, K::integer, 30, R::getAndSet, kSet, 7, ""},
    {"renameComponent4Type", 1064, K::integer, 76, R::getAndSet, kSet, 11, ""},
    {"renameCustomText1", 1068, K::shortText, 31, R::getAndSet, kSet, 0, ""},
    {"renameCustomText2", 1323, K::shortText, 32, R::getAndSet, kSet, 0, "_"},
    {"renameCustomText3", 1578, K::shortText, 33, R::getAndSet, kSet, 0, ""},
    {"renameCustomText4", 1833, K::shortText, 77, R::getAndSet, kSet, 0, ""},
    {"renameSerialStart", 2088, K::shortInteger, 34, R::getAndSet, kSet, 0, ""},
    {"renameNumberWidth", 2090, K::shortInteger, 50, R::getAndSet, kSet, 3, ""},
    {"renameSerialIncrement", 2092, K::shortInteger, 51, R::getAndSet, kSet, 1, ""},
    {"scriptNumberA", 2094, K::shortInteger, 25, R::getAndSet, kSet, 0, ""},
    {"scriptNumberB", 2096, K::shortInteger, 10, R::getAndSet, kSet, 0, ""},
    {"fileListSortOrder", 2100, K::integer, 19, R::getAndSet, kSet, 0, ""},
    {"saveOutputType", 2104, K::integer, 24, R::getAndSet, kSet, 0, ""},
    {"duplicateNewName", 2108, K::shortText, 27, R::setOnly, kKept, 0, ""},
    {"preflightCheck1", 2363, K::flag, 35, R::getAndSet, kSet, 1, ""},
    {"preflightCheck2", 2364, K::flag, 36, R::getAndSet, kSet, 1, ""},
    {"preflightCheck3", 2365, K::flag, 37, R::getAndSet, kSet, 1, ""},
    {"preflightCheck4", 2366, K::flag, 38, R::getAndSet, kSet, 1, ""},
    {"preflightCheck5", 2367, K::flag, 39, R::getAndSet, kSet, 1, ""},
    {"preflightCheck6", 2368, K::flag, 40, R::getAndSet, kSet, 1, ""},
    {"preflightCheck7", 2369, K::flag, 41, R::getAndSet, kSet, 1, ""},
    {"preflightResolution", 2372, K::integer, 42, R::getAndSet, kSet, 300, ""},
    {"preflightOption", 2376, K::flag, 43, R::getAndSet, kSet, 1, ""},
    {"preflightAction", 2380, K::integer, 44, R::getAndSet, kSet, 4, ""},
    {"pageSelection", 2384, K::integer, 45, R::getAndSet, kSet, 0, ""},
    {"fromPage", 2388, K::integer, 46, R::getAndSet, kSet, 1, ""},
    {"toPage", 2392, K::integer, 47, R::getAndSet, kSet, 1, ""},
    {"restartSerialNumbers", 2396, K::flag, 53, R::getAndSet, kSet, 1, ""},
    {"duplicateFileRule", 2400, K::integer, 54, R::getAndSet, kSet, 0, ""},
    {"copies", 2404, K::integer, 73, R::getAndSet, kSet, 1, ""},
    {"slugPart1", 2408, K::flag, 57, R::getAndSet, kSet, 1, ""},
    {"slugPart2", 2409, K::flag, 58, R::getAndSet, kSet, 1, ""},
    {"dateFormat", 2412, K::integer, 59, R::getAndSet, kSet, 4, ""},
    {"slugPart3", 2416, K::flag, 60, R::getAndSet, kSet, 1, ""},
    {"timeFormat", 2420, K::integer, 61, R::getAndSet, kSet, 1, ""},
    {"slugPart4", 2424, K::flag, 62, R::getAndSet, kSet, 1, ""},
    {"slugPart5", 2425, K::flag, 63, R::getAndSet, kSet, 0, ""},
    {"slugPart6", 2426, K::flag, 64, R::getAndSet, kSet, 0, ""},
    {"slugPart7", 2427, K::flag, 65, R::getAndSet, kSet, 0, ""},
    {"slugPart8", 2428, K::flag, 66, R::getAndSet, kSet, 0, ""},
    {"slugPart9", 2429, K::flag, 67, R::getAndSet, kSet, 0, ""},
    {"slugPart10", 2430, K::flag, 68, R::getAndSet, kSet, 0, ""},
    {"slugPart11", 2431, K::flag, 69, R::getAndSet, kSet, 1, ""},
    {"slugCustomText", 2432, K::shortText, 70, R::getAndSet, kSet, 0, ""},
    {"slugSeparator", 2688, K::integer, 71, R::getAndSet, kSet, 3, ""},
    {"slugPosition", 2692, K::integer, 79, R::getAndSet, kSet, 1, ""},
    {"printLogWidth", 2696, K::integer, 11, R::getAndSet, kSet, 1190, ""},
    {"printLogHeight", 2700, K::integer, 12, R::getAndSet, kSet, 776, ""},
    {"pageRangeText", 2704, K::pageRangeText, -1, R::none, kKept, 0, ""},
    {"removeProcessedDocuments", 7704, K::flag, 78, R::getOnly, kSet, 0, ""},
    {"scriptFlagF", 7705, K::flag, 100, R::getOnly, kKept, 0, ""},
    {"scriptNumberC", 7708, K::integer, 101, R::getOnly, kKept, 0, ""},
};

foundation::FieldKind recordKind(PrefsKind kind) {
    switch (kind) {
        case K::flag: return foundation::FieldKind::Unsigned;
        case K::integer:
        case K::shortInteger: return foundation::FieldKind::Signed;
        case K::shortText: return foundation::FieldKind::PascalString;
        case K::pageRangeText: return foundation::FieldKind::CString;
    }
    return foundation::FieldKind::Bytes;
}

}  // namespace

std::size_t widthOf(PrefsKind kind) {
    switch (kind) {
        case K::flag: return 1;
        case K::integer: return 4;
        case K::shortInteger: return 2;
        case K::shortText: return kShortTextWidth;
        case K::pageRangeText: return kPageRangeWidth;
    }
    return 0;
}

std::span<const PrefsField> userPrefsFields() { return kFields; }

const PrefsField* userPrefsField(int id) {
    if (id < 0) return nullptr;
    for (const auto& f : kFields)
        if (f.id == id) return &f;
    return nullptr;
}

const PrefsField& userPrefsFieldNamed(std::string_view name) {
    for (const auto& f : kFields)
        if (f.name == name) return f;
    throw std::out_of_range("no settings field " + std::string(name));
}

const foundation::RecordLayout& userPrefsRecordLayout() {
    static const foundation::RecordLayout layout = [] {
        std::vector<foundation::RecordField> fields;
        for (const auto& f : kFields)
            fields.push_back({std::string(f.name), f.offset, widthOf(f.kind), recordKind(f.kind)});
        return foundation::RecordLayout(std::move(fields), foundation::Endian::Little);
    }();
    return layout;
}

}  // namespace indesign8
