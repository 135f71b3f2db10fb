#pragma once
// The items of a project's spreads, as the box, text-box, picture and font
// groups and the layers and drop-shadow XTensions serve them: spreads with
// their items (lines, boxes, text boxes, picture boxes), the layers the items
// lie on, the text lines of text boxes, the pictures with their links to
// real files, and the fonts the project uses. Read from the "spreads",
// "layers", "fonts" and "savedDate" fields of project files (the format is in
// docs/document-format.md) and kept in Project::extensions.
//
// Items and spreads are known to XTensions by numbers unique in the running
// host (never 0), so a number kept past its document's closing finds nothing
// rather than freed memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qxphost/DocumentModel.h"
#include "qxphost/PictureFile.h"
#include "xdk/HostRecords.h"

namespace qxphost {

// Shape codes of the box record (1, 2 and 4 are lines).
namespace shape {
inline constexpr std::int16_t kLine = 1;
inline constexpr std::int16_t kOrthogonalLine = 2;
inline constexpr std::int16_t kRectangle = 3;
inline constexpr std::int16_t kBezierLine = 4;
inline constexpr std::int16_t kOval = 5;
inline constexpr std::int16_t kRoundedRectangle = 6;
inline constexpr std::int16_t kPolygon = 7;
}  // namespace shape

// Picture link states and source kinds as the picture group answers them.
inline constexpr std::int32_t kLinkOK = 0;
inline constexpr std::int32_t kLinkMissing = 1;
inline constexpr std::int32_t kLinkModified = 2;
inline constexpr std::int32_t kSourceDiskFile = 1;
inline constexpr std::int32_t kSourceNoDiskFile = 3;

// Kinds of the font group's look-up by name: 3 the font's full name
// ("Helvetica Bold"), 259 its PostScript name ("Helvetica-Bold"), 515 its
// family name ("Helvetica").
inline constexpr std::int32_t kFontByName = 3;
inline constexpr std::int32_t kFontByPostScriptName = 259;
inline constexpr std::int32_t kFontByFamilyName = 515;

using ItemID = std::uint32_t;
using SpreadID = std::uint32_t;

struct PictureLink {
    // The file as the project names it: absolute, or relative to the
    // project's folder. Empty for a pasted picture.
    std::string file;
    bool pasted = false;  // no disk file
    // The file date the project recorded for the picture (seconds since
    // 1970, UTC); the project's savedDate when it gives none.
    std::optional<double> linkedDate;
    double horizontalScale = 100;  // percent; negative when flipped
    double verticalScale = 100;
    // What the project says of the picture where it overrides the file's
    // header.
    std::optional<xdk::OSType> fileType;
    std::optional<xdk::OSType> colorSpace;
    std::optional<double> resolution;
    std::optional<std::vector<std::string>> epsFonts;
};

struct PageItem {
    ItemID id = 0;
    std::int16_t shape = shape::kRectangle;
    std::int16_t content = xdk::kContentNone;
    int page = 1;  // sequence number of its page in the layout
    std::string layer = "Default";
    bool suppressOutput = false;
    bool suppressPicture = false;
    double lineWidth = 1;  // points; 0 is a hairline
    std::uint32_t styleFlags = 0;
    bool shadowBox = false;
    // The box's attributes that are set, as the box group's attribute query
    // names them (boxAttributeCode).
    std::vector<xdk::OSType> attributes;
    // Text: the lines the text takes, and whether the last did not fit.
    int textLines = 0;
    bool textOverflows = false;
    // The story of a text box made in the running host (a new project's
    // automatic text box); documents read from files hold none.
    std::u16string story;
    std::optional<PictureLink> picture;

    bool isLine() const { return xdk::isLineShape(shape); }
};

struct Spread {
    SpreadID id = 0;
    std::vector<int> pages;       // sequence numbers, in order
    std::vector<PageItem> items;  // in the host's order (back to front)
};

struct Layer {
    std::uint32_t id = 0;
    std::string name;
    bool visible = true;
};

struct LayoutItems {
    std::vector<Layer> layers;  // "Default" first
    std::vector<Spread> spreads;

    const Layer* layerNamed(const std::string& name) const;
    // The spread holding a page (sequence number); nullptr when none.
    const Spread* spreadOfPage(int page) const;
};

struct ProjectItems {
    std::vector<LayoutItems> layouts;  // one per layout of the project
    std::vector<std::string> fonts;    // fonts the project's text uses
    std::optional<double> savedDate;   // seconds since 1970, UTC
};

// The key under which ProjectItems live in Project::extensions.
inline constexpr const char* kProjectItemsKey = "items";

// The items read for a project; nullptr when it has none. The default items
// of a file without any of their fields (its layers and a spread for each
// page) are made when first asked for, from the layouts as they are then.
ProjectItems* projectItems(Project& project);
const ProjectItems* projectItems(const Project& project);

// The items of a new project: the default layer and a spread for each page
// of its layouts, and, when asked for, an automatic text box on the first
// page of the first layout (the first item of its first spread).
ProjectItems newProjectItems(const Project& project, bool automaticTextBox);

// Reads the fields of a project file into project.extensions; false with a
// reason when they are wrong. Registered as a section parser when the host
// library loads.
bool parseProjectItems(const nlohmann::json& file, Project& project, std::string& error);

// "2016-01-05T15:04:05Z" (UTC; the time may be left out) as seconds since
// 1970; nothing when it is not such a date.
std::optional<double> parseDocumentDate(const std::string& text);

// The code of a box attribute the document names by four characters: the
// 32-bit value whose bytes lie in memory in that order (little-endian), so
// "SHDQ" is 0x51444853. Nothing unless the name is four bytes.
std::optional<xdk::OSType> boxAttributeCode(std::string_view name);

// The box record an XTension copies for an item.
xdk::BoxRecord boxRecordOf(const PageItem& item);
// The text lines of a text item: textLines records, the last not placed
// when the text overflows (one unplaced line for overflowing text with no
// line given).
xdk::Handle textLinesOf(const PageItem& item);

}  // namespace qxphost
