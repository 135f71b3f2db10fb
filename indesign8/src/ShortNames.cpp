/*
 * Builds short file names from up to three components, for saving and for renaming.
 * shortNameSettings reads the chosen components, custom texts, number width and extension from a
 * settings record; buildShortName adds the facts of one document and leaves joining and cutting to
 * the engine. The style must belong to the same generation as the record, because the stored
 * component numbers differ in meaning between styles.
 */
#include "indesign8/ShortNames.h"

#include <algorithm>

#include "MyLibrariesQ8/PascalStrings.h"
#include "MyLibrariesQ8/SystemHelpers.h"

namespace indesign8 {
namespace {

using K = engine::NamingComponentKind;

// A name longer than 63 characters with its extension loses characters from
// component 1, then 2, then 3, none below 18.
constexpr engine::ComponentCut kCutOrder[] = {{0, 18}, {1, 18}, {2, 18}};
// Only a name empty with its extension is untitled: the builders join the
// extension before they look.
constexpr engine::ComponentCutRule kShortNameRule{.componentCount = 3,
                                                  .length = 63,
                                                  .order = kCutOrder,
                                                  .extensionCounts = true,
                                                  .untitledBeforeExtension = false,
                                                  .capacity = foundation::Str255::capacity};

// The styles differ in their number-to-kind map; padding and output extensions are shared.
engine::NamingComponentTable componentTable(std::map<long, K> items) {
    engine::NamingComponentTable t;
    t.items = std::move(items);
    t.paddedKinds = {K::fileSequence, K::serialNumber};
    t.paddingLimit = static_cast<long>(foundation::Str255::capacity);
    t.outputTypeExtensions = {".ps", ".pdf", ".inx"};
    return t;
}

bool showsUserName(const NameStyle& style, const ShortNameSettings& settings) {
    return std::any_of(settings.componentTypes.begin(), settings.componentTypes.end(),
                       [&style](long type) { return style.components.kindOf(type) == K::userName; });
}

}  // namespace

// Number 3 is the project name here but the file sequence in generation 5. The closing 0 leaves
// the number width to the settings, and true allows sample names.
const NameStyle& generation6NameStyle() {
    static const NameStyle style{componentTable({{3, K::projectName},
                                                 {5, K::fileSequence},
                                                 {6, K::pageRange},
                                                 {7, K::serialNumber},
                                                 {9, K::userName},
                                                 {11, K::customText}}),
                                 0, true};
    return style;
}

// Numbers are fixed at width 3, whatever the settings hold, and a request for a sample is ignored.
const NameStyle& generation5NameStyle() {
    static const NameStyle style{
        componentTable(
            {{1, K::projectName}, {3, K::fileSequence}, {4, K::pageRange}, {5, K::serialNumber}, {7, K::customText}}),
        3, false};
    return style;
}

ShortNameSettings shortNameSettings(const UserPrefsRecord& record, const NameStyle& style, ShortNameBlock block) {
    const mylib::SettingsTable& table = record.table();
    const std::string prefix = block == ShortNameBlock::saveToFile ? "save" : "rename";
    ShortNameSettings settings;
    for (std::size_t k = 0; k < 3; ++k) {
        // Field names count from 1: for renaming, k = 1 reads "renameComponent2Type" and
        // "renameCustomText2".
        const std::string position = std::to_string(k + 1);
        settings.componentTypes[k] = record.number(table.field(prefix + "Component" + position + "Type"));
        settings.customTexts[k] = record.text(table.field(prefix + "CustomText" + position));
    }
    // Looked up with find because a table may lack this field; numberWidth then keeps its initial
    // value.
    if (const mylib::SettingField* width = table.find(prefix + "NumberWidth"))
        settings.numberWidth = record.number(*width);
    // A saved file takes its extension from the output type. A renamed one gets ".indd" only if
    // the record asks for it, otherwise none.
    if (block == ShortNameBlock::saveToFile)
        settings.extension = style.components.outputTypeExtension(record.number(table.field("saveOutputType")));
    else if (record.number(table.field("renameAddsDocumentExtension")) != 0)
        settings.extension = ".indd";
    return settings;
}

std::string buildShortName(const NameStyle& style, const ShortNameSettings& settings, const NameArguments& arguments) {
    engine::NameComponentSettings composer;
    for (std::size_t k = 0; k < settings.componentTypes.size(); ++k) {
        composer.components[k] = settings.componentTypes[k];
        composer.customTexts[k] = settings.customTexts[k];
    }
    composer.numberWidth = style.fixedNumberWidth > 0 ? style.fixedNumberWidth : settings.numberWidth;

    NameArguments shown = arguments;
    // Both the caller and the style must agree to a sample. Only the copy is changed, and it
    // serves only to choose the document name.
    shown.forSample = arguments.forSample && style.samples;
    engine::NameFacts facts;
    facts.documentName = documentNameShown(shown);
    facts.fileSequence = arguments.sequenceNumber;
    // Holds a reference to arguments, so facts must not be kept beyond this call.
    facts.pageRange = [&arguments] { return arguments.pageRange; };
    for (std::size_t k = 0; k < 3; ++k) facts.serialNumbers[k] = arguments.serials[k];
    // The system is asked for the user name only when a chosen component shows it.
    if (showsUserName(style, settings)) {
        foundation::Str255 userName;
        mylib::GetUserNameShortString(userName);
        facts.userName = userName.macRoman();
    }

    // Components of 30, 30 and 10 characters with ".indd" make 75, 12 over the limit; the first is
    // cut to 18 and the name is 63 long.
    return engine::composeCutJoin(style.components, composer, facts, kShortNameRule, settings.extension);
}

}  // namespace indesign8
