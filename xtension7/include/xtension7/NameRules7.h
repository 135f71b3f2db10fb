#pragma once
// The rules of this XTension's output names and page ranges, over plain
// facts: no host. The names are composed by the engine's one name composer
// (engine/core NameComposer.h) with this generation's numbering of the
// naming pop-up as data; the page-range text is read by the engine's reader
// (engine/core PageRange.h). The host layer (OutputNames7.h, PageRange7.h)
// gathers the facts and hands them in.
//
// Names are Mac Roman bytes, as the record's texts and the host's
// length-prefixed strings are, and at most 255 of them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/NameComposer.h"
#include "engine/core/PageRange.h"
#include "xtension7/SettingsRecord.h"

namespace xtension7 {

// The two names the XTension builds, each from its own block of the record.
enum class NameBlock { renameAtPrint, saveToFile };

// The naming pop-up's indexes (menu 22501): 0 none; 1, 5, 9, 11 and 13
// separators; 2 project; 3 layout; 4 project and layout; 6 file sequence;
// 7 page range; 8 serial number; 10 user name; 12 extension; 14 custom
// text; anything else none. Sequence and serial numbers are padded, the page
// range is not; a renamed job ends in ".qxd", a saved file in ".ps" or
// ".pdf" by its file format.
const engine::NamingComponentTable& namingComponents7();

inline constexpr long kComponentNone = 0;
inline constexpr long kComponentSerialNumber = 8;
inline constexpr long kComponentCustomText = 14;

// What the names of one generation differ in, as data: its pop-up
// numbering, the custom-text type (what typing into a component's field
// makes it), and the generation-6 rules (three components cut to a fixed
// length, fixed extensions, both ends of every page range, ":" kept out of
// saved files' components).
struct NameGeneration {
    const engine::NamingComponentTable* table = nullptr;
    long customTextType = 14;
    // The length the joined components of each block are cut to, in
    // cutOrder (engine::composeCutJoin); 0: only the name's capacity.
    std::size_t renameLength = 0;
    std::size_t saveLength = 0;
    std::span<const engine::ComponentCut> cutOrder;
    // A renamed job ends in the document extension only while the record's
    // "renameOption" switch is on.
    bool renameExtensionSwitch = false;
    // A from-to of one page still shows "first-last".
    bool pageRangeAlwaysBothEnds = false;
    // A ":" in a saved file's component is replaced with this character
    // before the name can join a colon-separated path; 0 keeps it.
    char savedNameColon = 0;
};
const NameGeneration& nameGeneration7();
const NameGeneration& nameGeneration6();
// The name rules of the record's generation.
const NameGeneration& nameGenerationOf(const SettingsRecord& record);

// The generation-6 numbering: 0 none; 1, 5, 9, 11 separators; 2 project;
// 3 layout; 4 project and layout; 6 file sequence; 7 page range; 8 serial
// number; 10 user name; 12 custom text; anything else none.
const engine::NamingComponentTable& namingComponents6();

// The name used when every component gives nothing.
inline constexpr std::string_view kUntitledName = "Untitled";
// Names are held in length-prefixed strings.
inline constexpr std::size_t kNameCapacity = 255;

// The record's field prefix of a block ("rename", "save").
std::string_view blockPrefix(NameBlock block);
// The block's switch ("renameOn", "saveOn").
std::string blockSwitch(NameBlock block);

// The components, custom texts and digits (rounded) a record's block holds.
// A generation with fewer components leaves the rest as none.
engine::NameComponentSettings nameComponentSettings(const SettingsRecord& record, NameBlock block);

// The extension a block's names end in: ".qxd" for a renamed job
// (generation 6: only while its switch is on); ".ps", ".pdf" or nothing by
// the save-to-file format (generation 6: ".pdf" for every format but 0).
std::string blockExtension(const SettingsRecord& record, NameBlock block);

// The components joined, cut to 255 bytes, "Untitled" when nothing is left.
// Generation 6, whose table has no extension component: three components
// cut to the block's length, component 3 first, then 2 while it has 19 or
// more characters, then 1, "Untitled" when nothing is left, then the
// extension (blockExtension).
std::string composeName7(const SettingsRecord& record, NameBlock block, const engine::NameFacts& facts);

// The page selection of an output block, as the name's page-range component
// shows it: all pages 0, from-to 1, page-range text 2.
struct PageSelection7 {
    std::int32_t selection = 0;
    foundation::Fixed firstPage = 0;
    foundation::Fixed lastPage = 0;
    // The run-time page-range text (a platform string); nothing when there is
    // none.
    std::optional<std::string> rangeText;
};
PageSelection7 pageSelectionOf(const SettingsRecord& record, const std::optional<std::string>& rangeText);

// The formatted page range (Mac Roman): all pages as the first and last
// displayed page numbers ("1" and "X" in an example); from-to by the rounded
// pages (displayed numbers, or the whole layout when one lies past its end);
// one number when both are the same text, else "first-last"; the page-range
// text cut to 255 bytes, "?" when there is none. `displayedPages` are the
// layout's displayed page numbers in Mac Roman, page 1 first. Another
// selection gives nothing.
std::string formattedPageRange7(const PageSelection7& pages, bool example,
                                const engine::LayoutPageNames& displayedPages);
// Generation 6 (no page-range text): all pages and from-to as above, but
// always "first-last", also for one page; any other selection gives "-".
std::string formattedPageRange6(const PageSelection7& pages, bool example,
                                const engine::LayoutPageNames& displayedPages);

// The output pages of a from-to or all-pages selection: 1 and the page
// count, or the rounded first and last page when both are at most the count.
// Nothing for the page-range text (the caller leaves the host's choice).
struct PageSpan {
    std::int16_t first = 1;
    std::int16_t last = 1;
};
std::optional<PageSpan> validPageSpan(std::int32_t selection, foundation::Fixed firstPage, foundation::Fixed lastPage,
                                      std::int32_t pageCount);

// The page-range text against the layout's pages (their displayed names, in
// UTF-8, page 1 first): the pages it names, or the print-log message of its
// first bad item. A page written "+n" is the n-th page of the layout and
// must be one of its pages.
engine::PageRangeResult pageRangePageIndexes7(const std::string& text, const engine::LayoutPageNames& pageNames);

// The number of comma-separated items; an empty text counts one.
std::int32_t pageRangeComponentCount(std::string_view text);

// Where a saved file goes: the destination folder (a POSIX path) joined
// with the name (Mac Roman) made safe as one file name ("/" and ":" become
// "_", NUL too). Nothing when the name is empty, "." or "..", or the folder
// is not an absolute path.
std::optional<std::string> outputFilePath7(const std::string& folder, std::string_view macRomanName);

}  // namespace xtension7
