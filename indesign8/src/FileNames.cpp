#include "indesign8/FileNames.h"

#include "MyLibrariesQ8/PascalStrings.h"
#include "MyLibrariesQ8/SystemHelpers.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/OutputFileName.h"
#include "indesign8/CGlobals.h"

namespace indesign8 {
namespace {

using foundation::Str255;

enum ComponentType {
    kDocumentName = 3,
    kSequenceNumber = 5,
    kPageRange = 6,
    kSerialNumber = 7,
    kUserName = 9,
    kExtension = 11,
    kCustomText = 13,
};

constexpr const char* kSampleDocumentName = "[Document]";
constexpr const char* kEmptyName = "Untitled";
constexpr std::size_t kDateTextCapacity = 254;

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The document name without one InDesign extension, when it is longer than
// five characters; case counts.
Str255 documentBaseName(const NameArguments& arguments) {
    if (arguments.forSample) return Str255::fromMacRoman(kSampleDocumentName);
    std::string name = Str255::fromMacRoman(arguments.documentName).macRoman();
    if (name.size() > 5) {
        if (endsWith(name, ".indd"))
            name.resize(name.size() - 5);
        else if (endsWith(name, ".ind"))
            name.resize(name.size() - 4);
    }
    return Str255::fromMacRoman(name);
}

Str255 paddedNumber(std::int32_t value, std::int16_t width) {
    Str255 text = Str255::fromMacRoman(std::to_string(value));
    mylib::AddLeadingZerosToString(text, width);
    return text;
}

std::string extension(const UserPrefsRecord& record, const NameBlock& block) {
    if (block.outputTypeId < 0) return std::string(block.fixedExtension);
    switch (record.number(*userPrefsField(block.outputTypeId))) {
        case 0: return ".ps";
        case 1: return ".pdf";
        case 2: return ".idml";
        default: return "";
    }
}

std::string toMacRomanText(const std::string& utf8) {
    std::string text = foundation::macRomanFromUtf8(utf8);
    if (text.size() > kDateTextCapacity) text.resize(kDateTextCapacity);
    return text;
}

}  // namespace

const NameBlock& saveToFileBlock() {
    static const NameBlock block{{3, 4, 5, 74}, {6, 7, 8, 75}, 55, 24, ""};
    return block;
}

const NameBlock& renameAtPrintBlock() {
    static const NameBlock block{{28, 29, 30, 76}, {31, 32, 33, 77}, 50, -1, ".indd"};
    return block;
}

std::string buildName(const UserPrefsRecord& record, const NameBlock& block, const NameArguments& arguments) {
    const auto width = static_cast<std::int16_t>(record.number(*userPrefsField(block.numberWidthId)));
    const Str255 documentName = documentBaseName(arguments);
    const Str255 pageRange = Str255::fromMacRoman(arguments.pageRange);
    Str255 name;
    for (std::size_t k = 0; k < 4; ++k) {
        Str255 component;
        switch (record.number(*userPrefsField(block.componentTypeIds[k]))) {
            case kDocumentName: component = documentName; break;
            case kSequenceNumber: component = paddedNumber(arguments.sequenceNumber, width); break;
            case kPageRange: component = pageRange; break;
            case kSerialNumber: component = paddedNumber(arguments.serials[k], width); break;
            case kUserName: mylib::GetUserNameShortString(component); break;
            case kExtension: component = Str255::fromMacRoman(extension(record, block)); break;
            case kCustomText:
                component = Str255::fromMacRoman(record.text(*userPrefsField(block.customTextIds[k])));
                break;
            default: break;
        }
        mylib::pstrconcat(name, component);
    }
    return name.empty() ? kEmptyName : name.macRoman();
}

std::string GetFileName(std::int16_t, const std::string& documentName, const std::string& pageRange,
                        std::int32_t sequenceNumber, std::int32_t serial1, std::int32_t serial2, std::int32_t serial3,
                        std::int32_t serial4, bool forSample) {
    const UserPrefsRecord copy = G_USERPREFS();
    return buildName(copy, saveToFileBlock(),
                     {documentName, pageRange, sequenceNumber, {serial1, serial2, serial3, serial4}, forSample});
}

std::string GetRenamedFileName(std::int16_t, const std::string& documentName, const std::string& pageRange,
                               std::int32_t sequenceNumber, std::int32_t serial1, std::int32_t serial2,
                               std::int32_t serial3, std::int32_t serial4, bool forSample) {
    const UserPrefsRecord copy = G_USERPREFS();
    return buildName(copy, renameAtPrintBlock(),
                     {documentName, pageRange, sequenceNumber, {serial1, serial2, serial3, serial4}, forSample});
}

std::string GetFormattedDateString(std::int16_t code) { return toMacRomanText(engine::formattedDateString(code)); }
std::string GetFormattedTimeString(std::int16_t code) { return toMacRomanText(engine::formattedTimeString(code)); }

std::optional<std::string> fileNameFromBuiltName(const std::string& macRomanName) {
    const std::string name = engine::sanitizeOutputName(foundation::utf8FromMacRoman(macRomanName));
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return name;
}

}  // namespace indesign8
