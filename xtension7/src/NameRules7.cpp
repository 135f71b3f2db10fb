/*
 * Turns naming settings into file names for two generations of settings records. nameGenerationOf
 * picks the rules from the record, nameComponentSettings reads one block's fields by building
 * their names from a prefix, and composeName7 passes the settings to the engine and limits the
 * length. The page range functions turn a page selection into text or into a checked span of
 * pages. Names are built in Mac Roman, one byte per character, and become UTF-8 only when the
 * output path is made.
 */
#include "xtension7/NameRules7.h"

#include <algorithm>

#include "engine/core/OutputFileName.h"
#include "foundation/MacRoman.h"

namespace xtension7 {

namespace {

using K = engine::NamingComponentKind;

// Maps the numbers kept in the component type fields, which are also the values read from the
// pop-ups, to kinds of component. Renumbering an entry would change the meaning of settings
// already stored.
engine::NamingComponentTable makeTable() {
    engine::NamingComponentTable table;
    table.items = {
        {0, K::none},      {1, K::separator},    {2, K::projectName}, {3, K::layoutName},   {4, K::projectAndLayout},
        {5, K::separator}, {6, K::fileSequence}, {7, K::pageRange},   {8, K::serialNumber}, {9, K::separator},
        {10, K::userName}, {11, K::separator},   {12, K::extension},  {13, K::separator},   {14, K::customText}};
    table.unlisted = K::none;
    table.projectSample = "[Project]";
    table.documentExtension = ".qxd";
    table.outputTypeExtensions = {".ps", ".pdf"};
    table.paddedKinds = {K::fileSequence, K::serialNumber};
    table.paddingLimit = static_cast<long>(kNameCapacity);
    return table;
}

// Replaces only the item list. There is no extension component here, so custom text is 12 instead
// of 14, and a stored 12 means an extension in one generation and custom text in the other.
engine::NamingComponentTable makeTable6() {
    engine::NamingComponentTable table = makeTable();
    table.items = {
        {0, K::none},      {1, K::separator},    {2, K::projectName}, {3, K::layoutName},   {4, K::projectAndLayout},
        {5, K::separator}, {6, K::fileSequence}, {7, K::pageRange},   {8, K::serialNumber}, {9, K::separator},
        {10, K::userName}, {11, K::separator},   {12, K::customText}};
    return table;
}

// A generation-6 name loses characters from component 3, then 2, each down to
// 18, then from component 1.
constexpr engine::ComponentCut kCutOrder6[] = {{2, 18}, {1, 18}, {0, 0}};

// Counts bytes, so the text must already be Mac Roman; UTF-8 could be split within a character.
std::string cutToName(std::string text) {
    if (text.size() > kNameCapacity) text.resize(kNameCapacity);
    return text;
}

}  // namespace

const engine::NamingComponentTable& namingComponents7() {
    static const engine::NamingComponentTable table = makeTable();
    return table;
}

const engine::NamingComponentTable& namingComponents6() {
    static const engine::NamingComponentTable table = makeTable6();
    return table;
}

const NameGeneration& nameGeneration7() {
    static const NameGeneration generation{.table = &namingComponents7(), .customTextType = kComponentCustomText};
    return generation;
}

// The custom text type has to equal the customText entry in makeTable6. A saveLength other than
// zero also marks this generation in blockExtension and composeName7, so it must not become zero.
const NameGeneration& nameGeneration6() {
    // A file specification's name holds 63 characters: a saved file's
    // components leave room for ".pdf".
    static const NameGeneration generation{.table = &namingComponents6(),
                                           .customTextType = 12,
                                           .renameLength = 63,
                                           .saveLength = 59,
                                           .cutOrder = kCutOrder6,
                                           .renameExtensionSwitch = true,
                                           .pageRangeAlwaysBothEnds = true,
                                           .savedNameColon = '-'};
    return generation;
}

const NameGeneration& nameGenerationOf(const SettingsRecord& record) {
    return record.generation().generation == 6 ? nameGeneration6() : nameGeneration7();
}

std::string_view blockPrefix(NameBlock block) { return block == NameBlock::renameAtPrint ? "rename" : "save"; }

std::string blockSwitch(NameBlock block) { return std::string(blockPrefix(block)) + "On"; }

// Fields count from 1 and the arrays from 0: for the save block, i = 1 reads saveComponent2Type
// and saveCustomText2 into slot 1. The count is held to the engine's limit, and slots past it keep
// their defaults.
engine::NameComponentSettings nameComponentSettings(const SettingsRecord& record, NameBlock block) {
    const std::string prefix(blockPrefix(block));
    const int count = std::min(record.generation().componentCount, engine::kNamingComponentCount);
    engine::NameComponentSettings settings;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<std::size_t>(i);
        settings.components[at] = record.number(prefix + "Component" + n + "Type");
        settings.customTexts[at] = record.text(prefix + "CustomText" + n);
    }
    settings.numberWidth = foundation::FixedToInt(record.number(prefix + "SerialDigits"));
    return settings;
}

// A renamed document gets ".qxd", except in generation 6 with renameOption off, where the
// extension is empty. For saved files generation 6 treats each format other than 0 as 1, so 3
// gives ".pdf", while generation 7 passes the number on unchanged.
std::string blockExtension(const SettingsRecord& record, NameBlock block) {
    const NameGeneration& generation = nameGenerationOf(record);
    const auto& table = *generation.table;
    if (block == NameBlock::renameAtPrint)
        return !generation.renameExtensionSwitch || record.flag("renameOption") ? table.documentExtension : "";
    const std::int32_t format = record.number("saveFileFormat");
    if (generation.saveLength != 0) return table.outputTypeExtension(format == 0 ? 0 : 1);
    return table.outputTypeExtension(format);
}

namespace {

// Generation 6: three components, each built alone and cut together, then
// the fixed extension.
std::string composeName6(const SettingsRecord& record, NameBlock block, const engine::NameFacts& facts) {
    const NameGeneration& generation = nameGeneration6();
    const bool saved = block == NameBlock::saveToFile;
    // Positions in the cut order count from 0. If a saved name has three components of 25
    // characters, 75 must come down to 59: the third and second drop to 18 each and the first
    // loses 2, leaving 23 + 18 + 18. Colons are replaced in saved names only; a zero character
    // means no replacement.
    const engine::ComponentCutRule rule{.componentCount = 3,
                                        .length = saved ? generation.saveLength : generation.renameLength,
                                        .order = generation.cutOrder,
                                        .replaced = saved && generation.savedNameColon != 0 ? ':' : '\0',
                                        .replacement = generation.savedNameColon};
    return engine::composeCutJoin(*generation.table, nameComponentSettings(record, block), facts, rule,
                                  blockExtension(record, block));
}

}  // namespace

// Generation 6 records leave at the first test for both blocks, renaming included, although it
// looks at saveLength. On the other route an empty name becomes kUntitledName.
std::string composeName7(const SettingsRecord& record, NameBlock block, const engine::NameFacts& facts) {
    if (nameGenerationOf(record).saveLength != 0) return composeName6(record, block, facts);
    std::string name = cutToName(engine::composeName(namingComponents7(), nameComponentSettings(record, block), facts));
    return name.empty() ? std::string(kUntitledName) : name;
}

PageSelection7 pageSelectionOf(const SettingsRecord& record, const std::optional<std::string>& rangeText) {
    return {.selection = record.number("pageSelection"),
            .firstPage = record.number("firstPage"),
            .lastPage = record.number("lastPage"),
            .rangeText = rangeText};
}

std::string formattedPageRange7(const PageSelection7& pages, bool example,
                                const engine::LayoutPageNames& displayedPages) {
    // A typed range is converted before the cut, which counts bytes. A missing text gives "?",
    // while an empty one stays empty.
    if (pages.selection == 2)
        return pages.rangeText ? cutToName(foundation::macRomanFromUtf8(*pages.rangeText)) : std::string("?");
    if (pages.selection != 0 && pages.selection != 1) return {};
    // The engine's reading of all pages and from-to (a from-to past the
    // layout names the whole layout) over the rounded page numbers.
    return cutToName(engine::formattedPageRangeString(pages.selection, example, foundation::FixedToInt(pages.firstPage),
                                                      foundation::FixedToInt(pages.lastPage), {}, displayedPages));
}

// The numbers are positions in the layout, not page names: with pages i, ii, 1 and 2, a range from
// 2 to 3 gives "ii-1", and one from 3 to 9 falls back to the whole layout, "i-2". A single page is
// still named twice, as in "5-5".
std::string formattedPageRange6(const PageSelection7& pages, bool example,
                                const engine::LayoutPageNames& displayedPages) {
    if (pages.selection != 0 && pages.selection != 1) return "-";
    const std::int32_t from = foundation::FixedToInt(pages.firstPage);
    const std::int32_t to = foundation::FixedToInt(pages.lastPage);
    if (example) return pages.selection == 0 ? "1-X" : std::to_string(from) + "-" + std::to_string(to);
    if (displayedPages.empty()) return "-";
    const auto count = static_cast<std::int32_t>(displayedPages.size());
    std::int32_t first = 1;
    std::int32_t last = count;
    if (pages.selection == 1 && from >= 1 && to >= 1 && from <= count && to <= count) {
        first = from;
        last = to;
    }
    return cutToName(displayedPages[static_cast<std::size_t>(first - 1)] + "-" +
                     displayedPages[static_cast<std::size_t>(last - 1)]);
}

// A typed range gives no span. With 10 pages, 3 to 5 gives {3, 5}, while 3 to 12 gives {1, 10}. A
// layout without pages gives {1, 0}, so a caller must not assume that page 1 exists.
std::optional<PageSpan> validPageSpan(std::int32_t selection, foundation::Fixed firstPage, foundation::Fixed lastPage,
                                      std::int32_t pageCount) {
    if (selection != 0 && selection != 1) return std::nullopt;
    // Held to the 16-bit range first, so that the casts below cannot change a page number.
    const std::int32_t count = std::clamp<std::int32_t>(pageCount, 0, INT16_MAX);
    PageSpan span{1, static_cast<std::int16_t>(count)};
    const std::int32_t first = foundation::FixedToInt(firstPage);
    const std::int32_t last = foundation::FixedToInt(lastPage);
    // Pages below 1 name no page either, so they count as outside too.
    if (selection == 1 && first >= 1 && last >= 1 && first <= count && last <= count)
        span = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(last)};
    return span;
}

engine::PageRangeResult pageRangePageIndexes7(const std::string& text, const engine::LayoutPageNames& pageNames) {
    return engine::pageRangePageIndexes(text, pageNames);
}

// Counts commas, not valid entries: "1-3,7" gives 2, and an empty text still gives 1.
std::int32_t pageRangeComponentCount(std::string_view text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

std::optional<std::string> outputFilePath7(const std::string& folder, std::string_view macRomanName) {
    return engine::outputPathInFolder(folder, foundation::utf8FromMacRoman(macRomanName));
}

}  // namespace xtension7
