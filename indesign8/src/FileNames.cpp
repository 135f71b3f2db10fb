/*
 * Builds output and duplicate names from the settings record and the facts the caller passes.
 * GetFileName and GetRenamedFileName pick the builder: a generation with a short-name style uses
 * buildShortName, the others buildName, which reads the block's fields by identifier and lets the
 * engine join the components. The record is read at each call, so a changed setting shows in the
 * next name. The result is still Mac Roman and may hold path separators; fileNameFromBuiltName is
 * the separate step that makes one UTF-8 file name of it.
 */
#include "indesign8/FileNames.h"

#include "MyLibrariesQ8/PascalStrings.h"
#include "MyLibrariesQ8/SystemHelpers.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/NameComposer.h"
#include "engine/core/OutputFileName.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/ShortNames.h"

namespace indesign8 {
namespace {

using foundation::Str255;

// This application's component numbering: 3 the document, 5 the sequence,
// 6 the page range, 7 the serial number of the component's position, 9 the
// user, 11 the extension, 13 the custom text; numbers are padded, within
// the name's 255 characters.
const engine::NamingComponentTable& componentTable() {
    static const engine::NamingComponentTable table = [] {
        using K = engine::NamingComponentKind;
        engine::NamingComponentTable t;
        t.items = {{3, K::projectName}, {5, K::fileSequence}, {6, K::pageRange},  {7, K::serialNumber},
                   {9, K::userName},    {11, K::extension},   {13, K::customText}};
        // Only these two kinds are padded; a page range is text and goes in as the caller gave it.
        t.paddedKinds = {K::fileSequence, K::serialNumber};
        t.paddingLimit = static_cast<long>(Str255::capacity);
        t.outputTypeExtensions = {".ps", ".pdf", ".idml"};
        return t;
    }();
    return table;
}

constexpr const char* kSampleDocumentName = "[Document]";
constexpr const char* kEmptyName = "Untitled";
constexpr std::size_t kDateTextCapacity = 254;

bool endsWith(const std::string& text, std::string_view end) {
    // The size test must come first: the subtraction is unsigned and would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string extension(const UserPrefsRecord& record, const NameBlock& block) {
    // A negative identifier means there is no output type to read, so the record is not touched.
    if (block.outputTypeId < 0) return std::string(block.fixedExtension);
    return componentTable().outputTypeExtension(static_cast<long>(record.number(*userPrefsField(block.outputTypeId))));
}

std::string toMacRomanText(const std::string& utf8) {
    std::string text = foundation::macRomanFromUtf8(utf8);
    if (text.size() > kDateTextCapacity) text.resize(kDateTextCapacity);
    return text;
}

}  // namespace

// Case counts in the extension.
std::string documentNameShown(const NameArguments& arguments) {
    if (arguments.forSample) return kSampleDocumentName;
    // Passing through Str255 cuts the name to 255 characters before the endings are tested, so a
    // longer name that loses its ending in the cut keeps what is left of it.
    std::string name = Str255::fromMacRoman(arguments.documentName).macRoman();
    // At most one ending goes: "ab.ind" (six characters) becomes "ab" and "a.ind.indd" becomes
    // "a.ind", while "a.ind" and ".indd" (five each) stay whole.
    if (name.size() > 5) {
        if (endsWith(name, ".indd"))
            name.resize(name.size() - 5);
        else if (endsWith(name, ".ind"))
            name.resize(name.size() - 4);
    }
    return name;
}

const NameBlock& saveToFileBlock() {
    // In order: component types, custom texts, number width, output type. The fourth component's
    // identifiers, 74 and 75, do not follow on from the first three. buildName dereferences each
    // lookup, so every identifier listed needs a field in the table in force.
    static const NameBlock block{{3, 4, 5, 74}, {6, 7, 8, 75}, 55, 24, ""};
    return block;
}

const NameBlock& renameAtPrintBlock() {
    static const NameBlock block{{28, 29, 30, 76}, {31, 32, 33, 77}, 50, -1, ".indd"};
    return block;
}

std::string buildName(const UserPrefsRecord& record, const NameBlock& block, const NameArguments& arguments) {
    engine::NameComponentSettings settings;
    // Position k ties a component's type, custom text and serial number together: in the
    // save-to-file block, k = 1 reads its type from 4 and its text from 7, and pairs with serial2.
    for (std::size_t k = 0; k < settings.components.size(); ++k) {
        settings.components[k] = static_cast<long>(record.number(*userPrefsField(block.componentTypeIds[k])));
        settings.customTexts[k] = record.text(*userPrefsField(block.customTextIds[k]));
    }
    settings.numberWidth = static_cast<std::int16_t>(record.number(*userPrefsField(block.numberWidthId)));
    engine::NameFacts facts;
    facts.documentName = documentNameShown(arguments);
    facts.fileSequence = arguments.sequenceNumber;
    // The lambda holds a reference to the arguments, which is enough because composeName runs
    // before this function returns.
    facts.pageRange = [&arguments] { return arguments.pageRange; };
    for (std::size_t k = 0; k < facts.serialNumbers.size(); ++k) facts.serialNumbers[k] = arguments.serials[k];
    // The user's name is asked of the system only when a component shows it.
    for (long component : settings.components) {
        // One component of this type is enough; the loop stops there, so the system is asked at
        // most once even if several show the name.
        if (componentTable().kindOf(component) != engine::NamingComponentKind::userName) continue;
        Str255 userName;
        mylib::GetUserNameShortString(userName);
        facts.userName = userName.macRoman();
        break;
    }
    // The extension appears only through a component of type 11. With types 3, 5, 11 and 0, width
    // 3, document "Flyer.indd" and sequence 7, the components are "Flyer", "007" and the
    // extension, and the fourth gives nothing.
    facts.extension = extension(record, block);
    // A Pascal string: the name ends at its 255th character.
    const Str255 name = Str255::fromMacRoman(engine::composeName(componentTable(), settings, facts));
    return name.empty() ? kEmptyName : name.macRoman();
}

std::string GetFileName(std::int16_t, const std::string& documentName, const std::string& pageRange,
                        std::int32_t sequenceNumber, std::int32_t serial1, std::int32_t serial2, std::int32_t serial3,
                        std::int32_t serial4, bool forSample) {
    // Read in place: building a name changes no setting, and the older
    // generations' records are hundreds of kilobytes, asked for every file.
    const UserPrefsRecord& prefs = G_USERPREFS();
    // The style is tested first because the identifiers in saveToFileBlock() belong to the
    // four-component scheme.
    if (const NameStyle* style = activeGeneration().shortNames)
        return buildShortName(
            *style, shortNameSettings(prefs, *style, ShortNameBlock::saveToFile),
            {documentName, pageRange, sequenceNumber, {serial1, serial2, serial3, serial4}, forSample});
    return buildName(prefs, saveToFileBlock(),
                     {documentName, pageRange, sequenceNumber, {serial1, serial2, serial3, serial4}, forSample});
}

std::string GetRenamedFileName(std::int16_t, const std::string& documentName, const std::string& pageRange,
                               std::int32_t sequenceNumber, std::int32_t serial1, std::int32_t serial2,
                               std::int32_t serial3, std::int32_t serial4, bool forSample) {
    const UserPrefsRecord& prefs = G_USERPREFS();
    // Same choice as in GetFileName, with the rename block's settings. Here the short names take
    // ".indd" only when the record's flag asks for it, while renameAtPrintBlock() fixes it as the
    // extension.
    if (const NameStyle* style = activeGeneration().shortNames)
        return buildShortName(
            *style, shortNameSettings(prefs, *style, ShortNameBlock::renameAtPrint),
            {documentName, pageRange, sequenceNumber, {serial1, serial2, serial3, serial4}, forSample});
    return buildName(prefs, renameAtPrintBlock(),
                     {documentName, pageRange, sequenceNumber, {serial1, serial2, serial3, serial4}, forSample});
}

std::string GetFormattedDateString(std::int16_t code) { return toMacRomanText(engine::formattedDateString(code)); }
std::string GetFormattedTimeString(std::int16_t code) { return toMacRomanText(engine::formattedTimeString(code)); }

std::optional<std::string> fileNameFromBuiltName(const std::string& macRomanName) {
    const std::string name = engine::sanitizeOutputName(foundation::utf8FromMacRoman(macRomanName));
    // Tested after the replacement, on the final text: "A/B" has become "A_B" and passes, but "."
    // and ".." hold nothing to replace and would name directories.
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return name;
}

}  // namespace indesign8
