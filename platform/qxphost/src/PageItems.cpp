// Reading a project's spreads, items, layers, pictures and fonts, and the
// records the host makes of an item.

#include "qxphost/PageItems.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "JsonFields.h"
#include "foundation/Clock.h"

namespace qxphost {

namespace {

using nlohmann::json;

// A longer list is refused as a whole; it isn't cut to this length.
constexpr std::size_t kMaxItemsPerSpread = 10000;
constexpr int kMaxTextLines = 100000;
constexpr double kMaxLineWidth = 864;  // points
constexpr double kMaxScale = 100000;   // percent, either sign

// Numbers for items and spreads, unique in the process.
std::atomic<std::uint32_t> gNextID{1};
// Counts from 1, so 0 isn't handed out unless the counter wraps. Layers draw from the same
// counter, so a layer, a spread and an item don't share a number either. Being atomic, it can
// serve several threads.
std::uint32_t nextID() { return gNextID++; }

using jsonfields::boolField;
using jsonfields::member;
using jsonfields::numberField;
using jsonfields::Refusal;
using jsonfields::refuse;

// A missing field gives nullopt so that the caller can choose the default; a field of the wrong
// type is refused. A refusal is thrown as Refusal and caught in parseProjectItems, which is why
// the readers below don't pass errors back.
std::optional<std::string> stringField(const json& o, const char* key, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) refuse(where + ": \"" + key + "\" is not a text");
    return v->get<std::string>();
}

// A missing field gives an empty list. Order and repeated names are kept, but an empty name
// refuses the whole list.
std::vector<std::string> nameList(const json& o, const char* key, const std::string& where) {
    std::vector<std::string> out;
    const json* v = member(o, key);
    if (!v) return out;
    if (!v->is_array()) refuse(where + ": \"" + key + "\" is not a list");
    for (const json& n : *v) {
        if (!n.is_string() || n.get<std::string>().empty())
            refuse(where + ": \"" + key + "\" holds something that is not a name");
        out.push_back(n.get<std::string>());
    }
    return out;
}

std::optional<double> dateField(const json& o, const char* key, const std::string& where) {
    const auto text = stringField(o, key, where);
    if (!text) return std::nullopt;
    const auto date = parseDocumentDate(*text);
    if (!date) refuse(where + ": \"" + key + "\" is not a date like 2016-01-05T15:04:05Z");
    return date;
}

// Accepts a code from 1 to 7 or one of the names below, matched exactly. An item without a shape
// is a rectangle.
std::int16_t shapeCode(const json& item, const std::string& where) {
    const json* v = member(item, "shape");
    if (!v) return shape::kRectangle;
    if (v->is_number_integer()) {
        const auto code = v->get<std::int64_t>();
        // The range is checked on the 64-bit value, before the cast to 16 bits could fold a large
        // number into 1 to 7.
        if (code < 1 || code > 7) refuse(where + ": \"shape\" is not a shape code 1 to 7");
        return static_cast<std::int16_t>(code);
    }
    static const std::pair<const char*, std::int16_t> kShapes[] = {
        {"line", shape::kLine},           {"orthogonalLine", shape::kOrthogonalLine},
        {"rectangle", shape::kRectangle}, {"bezierLine", shape::kBezierLine},
        {"oval", shape::kOval},           {"roundedRectangle", shape::kRoundedRectangle},
        {"polygon", shape::kPolygon},
    };
    if (v->is_string())
        for (const auto& [name, code] : kShapes)
            if (v->get<std::string>() == name) return code;
    // Unknown names end here, and so does a number written with a fraction such as 3.0, which JSON
    // doesn't read as an integer.
    refuse(where + ": \"shape\" is not a shape");
}

// A missing field means the same as "none".
std::int16_t contentCode(const json& item, const std::string& where) {
    const auto text = stringField(item, "content", where);
    if (!text || *text == "none") return xdk::kContentNone;
    if (*text == "text") return xdk::kContentText;
    if (*text == "picture") return xdk::kContentPicture;
    refuse(where + ": \"content\" is not none, text or picture");
}

std::optional<xdk::OSType> codeField(const json& o, const char* key, const std::string& where) {
    const auto text = stringField(o, key, where);
    if (!text) return std::nullopt;
    const auto code = foundation::fourCCFromString(*text);
    if (!code) refuse(where + ": \"" + key + "\" is not a four-character code");
    return code;
}

// Reads how a picture got into its box and how it is scaled. Fields the file leaves out keep the
// values a new PictureLink starts with.
PictureLink parsePicture(const json& p, const std::string& where) {
    if (!p.is_object()) refuse(where + ": \"picture\" is not an object");
    PictureLink link;
    link.pasted = boolField(p, "pasted", false, where);
    link.file = stringField(p, "file", where).value_or("");
    // The two sides are equal when both or neither are given. A file name with pasted true
    // compares true with true and is refused; no file with pasted false compares false with false
    // and is refused too.
    if (link.pasted == !link.file.empty()) refuse(where + ": a picture has either a \"file\" or \"pasted\": true");
    link.linkedDate = dateField(p, "linkedDate", where);
    // One number scales both directions; a list of two gives the horizontal scale first, then the
    // vertical. Negative percentages are allowed.
    if (const json* s = member(p, "scale")) {
        if (s->is_number()) {
            link.horizontalScale = link.verticalScale = numberField(p, "scale", 100, -kMaxScale, kMaxScale, where);
        } else if (s->is_array() && s->size() == 2 && (*s)[0].is_number() && (*s)[1].is_number()) {
            link.horizontalScale = (*s)[0].get<double>();
            link.verticalScale = (*s)[1].get<double>();
            // The pair doesn't go through numberField, so the limits it enforces for a single
            // number are applied here by hand.
            for (double d : {link.horizontalScale, link.verticalScale})
                if (!std::isfinite(d) || std::fabs(d) > kMaxScale) refuse(where + ": \"scale\" is out of range");
        } else {
            refuse(where + ": \"scale\" is neither a percentage nor two of them");
        }
    }
    link.fileType = codeField(p, "fileType", where);
    if (const auto space = stringField(p, "colorSpace", where)) {
        link.colorSpace = colorSpaceFromName(*space);
        if (!link.colorSpace) refuse(where + ": \"colorSpace\" is not a colour space");
    }
    // Presence is tested first so that a missing resolution stays unset and doesn't turn into the
    // default 0 that numberField would return. The same goes for epsFonts, where an empty list
    // says something else than no list.
    if (member(p, "resolution")) link.resolution = numberField(p, "resolution", 0, 0, 1e6, where);
    if (member(p, "epsFonts")) link.epsFonts = nameList(p, "epsFonts", where);
    return link;
}

// Reads one item against its surroundings. The spread must already have its pages, at least one,
// because front() is taken as the default page, and the layout must already have its layers,
// because the item's layer is looked up among them.
PageItem parseItem(const json& i, const Spread& spread, const LayoutItems& layout, const std::string& where) {
    if (!i.is_object()) refuse(where + " is not an object");
    PageItem item;
    item.id = nextID();
    item.shape = shapeCode(i, where);
    item.content = contentCode(i, where);
    item.page = static_cast<int>(numberField(i, "page", spread.pages.front(), 1, 9999, where));
    // An item may name only a page of the spread it is listed under, even if the layout has the
    // page elsewhere.
    if (std::find(spread.pages.begin(), spread.pages.end(), item.page) == spread.pages.end())
        refuse(where + ": page " + std::to_string(item.page) + " is not a page of its spread");
    // The fallback name is sure to be found, since parseLayers puts a layer called "Default" into
    // each layout.
    item.layer = stringField(i, "layer", where).value_or("Default");
    if (!layout.layerNamed(item.layer)) refuse(where + ": no layer \"" + item.layer + "\"");
    item.suppressOutput = boolField(i, "suppressOutput", false, where);
    item.suppressPicture = boolField(i, "suppressPicture", false, where);
    item.lineWidth = numberField(i, "lineWidth", 1, 0, kMaxLineWidth, where);
    // The upper limit is the largest 32-bit value, which a double holds exactly, so the cast keeps
    // each bit.
    item.styleFlags = static_cast<std::uint32_t>(numberField(i, "styleFlags", 0, 0, 0xFFFFFFFFu, where));
    item.shadowBox = boolField(i, "shadowBox", false, where);
    for (const std::string& name : nameList(i, "attributes", where)) {
        const auto code = boxAttributeCode(name);
        if (!code) refuse(where + ": the attribute \"" + name + "\" is not four characters");
        item.attributes.push_back(*code);
    }
    // Line count and overflow make sense only for text content, so the object is refused on other
    // items. An item with text content and no such object keeps the values of a new PageItem.
    if (const json* t = member(i, "text")) {
        if (item.content != xdk::kContentText) refuse(where + ": \"text\" on an item without text content");
        if (!t->is_object()) refuse(where + ": \"text\" is not an object");
        item.textLines = static_cast<int>(numberField(*t, "lines", 1, 0, kMaxTextLines, where));
        item.textOverflows = boolField(*t, "overflow", false, where);
    }
    if (const json* p = member(i, "picture")) {
        if (item.content != xdk::kContentPicture) refuse(where + ": \"picture\" on an item without picture content");
        item.picture = parsePicture(*p, where);
    }
    return item;
}

// Gives the layers in file order behind "Default", which exists even if the file doesn't list it.
// That first position is relied on below to tell the default layer from the others.
std::vector<Layer> parseLayers(const json& l, const std::string& where) {
    std::vector<Layer> layers{{nextID(), "Default", true}};
    const json* v = member(l, "layers");
    if (!v) return layers;
    if (!v->is_array()) refuse(where + ": \"layers\" is not a list");
    for (const json& entry : *v) {
        if (!entry.is_object()) refuse(where + ": a layer is not an object");
        Layer layer;
        layer.id = nextID();
        layer.name = stringField(entry, "name", where).value_or("");
        if (layer.name.empty()) refuse(where + ": a layer has no name");
        layer.visible = boolField(entry, "visible", true, where);
        auto same = std::find_if(layers.begin(), layers.end(), [&](const Layer& x) { return x.name == layer.name; });
        // The default layer may be described to hide it; any other name once.
        if (same != layers.end() && same != layers.begin()) refuse(where + ": two layers named \"" + layer.name + "\"");
        // Writing over the first element keeps "Default" at the front, with the new number and
        // visibility. It may even be described again later, and the last description holds. Other
        // layers are appended.
        if (same == layers.begin())
            *same = layer;
        else
            layers.push_back(layer);
    }
    return layers;
}

// Builds the layers, then the described spreads with their items, then a spread for each page left
// over. The order matters: items look up their layer, and the leftover pages are known only once
// the spreads have been read.
LayoutItems parseLayoutItems(const json& l, const Layout& layout) {
    const std::string where = layout.name;
    LayoutItems items;
    items.layers = parseLayers(l, where);
    const int pageCount = static_cast<int>(layout.pages.size());
    // Pages already on a spread, shared by the loop over the described spreads and the one that
    // fills the gaps.
    std::set<int> placed;
    if (const json* v = member(l, "spreads")) {
        if (!v->is_array()) refuse(where + ": \"spreads\" is not a list");
        for (std::size_t s = 0; s < v->size(); ++s) {
            const json& sj = (*v)[s];
            // Spreads and items are counted from 1 in messages, though the list indexes start at
            // 0.
            const std::string at = where + ", spread " + std::to_string(s + 1);
            if (!sj.is_object()) refuse(at + " is not an object");
            Spread spread;
            spread.id = nextID();
            const json* pages = member(sj, "pages");
            // An empty list is refused because parseItem needs a first page to fall back on.
            if (!pages || !pages->is_array() || pages->empty()) refuse(at + ": \"pages\" must list its pages");
            for (const json& p : *pages) {
                // Compared as 64-bit values, so the cast to int below can't change the number.
                if (!p.is_number_integer() || p.get<std::int64_t>() < 1 || p.get<std::int64_t>() > pageCount)
                    refuse(at + ": a page is not a page of the layout");
                const int page = static_cast<int>(p.get<std::int64_t>());
                // The insert fails for a page already seen, whether in an earlier spread or twice
                // in this one.
                if (!placed.insert(page).second) refuse(at + ": page " + std::to_string(page) + " is in two spreads");
                spread.pages.push_back(page);
            }
            // Read after the pages, since each item is checked against them.
            if (const json* list = member(sj, "items")) {
                if (!list->is_array() || list->size() > kMaxItemsPerSpread) refuse(at + ": \"items\" is not a list");
                for (std::size_t i = 0; i < list->size(); ++i)
                    spread.items.push_back(
                        parseItem((*list)[i], spread, items, at + ", item " + std::to_string(i + 1)));
            }
            items.spreads.push_back(std::move(spread));
        }
    }
    // Pages no spread names stand on spreads of their own, with nothing on them.
    items.spreads.reserve(items.spreads.size() + static_cast<std::size_t>(pageCount) - placed.size());
    // With four pages and one described spread of pages 2 and 3, the result is the spreads 2-3, 1
    // and 4. The spreads are therefore not in page order, and a page's spread has to be found with
    // spreadOfPage.
    for (int page = 1; page <= pageCount; ++page) {
        if (placed.count(page)) continue;
        Spread spread;
        spread.id = nextID();
        spread.pages = {page};
        items.spreads.push_back(std::move(spread));
    }
    return items;
}

// Registered when the host library is loaded, so every project read sees it.
// Of the core fields it reads only where the layouts are, so a file with
// none of its own fields reads to it as an empty object.
struct ItemsParserRegistration {
    ItemsParserRegistration() { addDocumentSectionParser(parseProjectItems, SectionFields::ownOnly); }
} gItemsParserRegistration;

}  // namespace

// Packs the four bytes with the first one lowest, so "ABCD" gives 0x44434241. The length is
// counted in bytes: an accented letter in UTF-8 takes two of the four. The cast to unsigned char
// keeps a byte above 0x7F from spreading its sign into the others.
std::optional<xdk::OSType> boxAttributeCode(std::string_view name) {
    if (name.size() != 4) return std::nullopt;
    xdk::OSType code = 0;
    for (std::size_t i = 0; i < 4; ++i) code |= xdk::OSType(static_cast<unsigned char>(name[i])) << (8 * i);
    return code;
}

// The names are compared exactly. The pointer goes into the layers vector and is no longer good
// once that vector grows.
const Layer* LayoutItems::layerNamed(const std::string& name) const {
    for (const Layer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

// In parsed items a page stands on one spread, so the first match is the only one. Null means the
// layout has no such page.
const Spread* LayoutItems::spreadOfPage(int page) const {
    for (const Spread& s : spreads)
        if (std::find(s.pages.begin(), s.pages.end(), page) != s.pages.end()) return &s;
    return nullptr;
}

namespace {

// What a project read from a file with none of the items' fields holds
// until its items are first asked for: most documents have none, and most
// readers never ask.
struct DefaultItemsLater {};

// The items of an entry, made now when they were left for later: the
// default layer and a spread for each page of the layouts as they are.
ProjectItems* itemsOf(std::any& entry, const Project& project) {
    // The pointer form of any_cast gives null for another type instead of throwing, so it serves
    // as the test for the marker. The marker is overwritten below, so the defaults are made once
    // and their numbers stay the same on later calls.
    if (std::any_cast<DefaultItemsLater>(&entry) != nullptr) {
        static const json undescribed = json::object();
        ProjectItems items;
        items.layouts.reserve(project.layouts.size());
        for (const Layout& layout : project.layouts) items.layouts.push_back(parseLayoutItems(undescribed, layout));
        entry = std::move(items);
    }
    // Null when the entry holds something other than ProjectItems.
    return std::any_cast<ProjectItems>(&entry);
}

}  // namespace

// Makes the items at once, without the marker, because the automatic text box needs a spread to go
// on.
ProjectItems newProjectItems(const Project& project, bool automaticTextBox) {
    static const json undescribed = json::object();
    ProjectItems items;
    for (const Layout& layout : project.layouts) items.layouts.push_back(parseLayoutItems(undescribed, layout));
    // The box goes to the front of the first spread of the first layout. With nothing described,
    // that spread is the one for page 1, which is why the box can name page 1 outright. The other
    // layouts get no box.
    if (automaticTextBox && !items.layouts.empty() && !items.layouts[0].spreads.empty()) {
        PageItem box;
        box.id = nextID();
        box.content = xdk::kContentText;
        box.page = 1;
        items.layouts[0].spreads[0].items.insert(items.layouts[0].spreads[0].items.begin(), std::move(box));
    }
    return items;
}

// Null when the project has no entry for items. Otherwise the items are made here if they were
// still left for later.
ProjectItems* projectItems(Project& project) {
    const auto it = project.extensions.find(kProjectItemsKey);
    return it == project.extensions.end() ? nullptr : itemsOf(it->second, project);
}

// A const project can still have its entry replaced at the first call, when the marker gives way
// to real items. First calls from several threads have to be kept apart by the caller.
const ProjectItems* projectItems(const Project& project) {
    const auto it = project.extensions.find(kProjectItemsKey);
    return it == project.extensions.end() ? nullptr : itemsOf(it->second, project);
}

bool parseProjectItems(const nlohmann::json& file, Project& project, std::string& error) {
    // The reader hands an empty object for a file with nothing but the core
    // fields: its items are all defaults, made when first asked for.
    if (file.is_object() && file.empty()) {
        // Nothing is checked or numbered yet; itemsOf replaces this marker when projectItems is
        // first called.
        project.extensions[kProjectItemsKey] = DefaultItemsLater{};
        return true;
    }
    try {
        ProjectItems items;
        // These two are read before the layouts, so a fault in them is the one reported when there
        // are several.
        items.fonts = nameList(file, "fonts", "project");
        items.savedDate = dateField(file, "savedDate", "project");
        const json* layouts = member(file, "layouts");
        // Both branches are references, so a described layout is read where
        // it is instead of being copied.
        static const json undescribed = json::object();
        items.layouts.reserve(project.layouts.size());
        for (std::size_t i = 0; i < project.layouts.size(); ++i) {
            // Layouts are matched by position, not by name. If the project has three and the list
            // only two, or an entry isn't an object, the layout concerned gets the default items
            // and no error.
            const bool described = layouts && layouts->is_array() && i < layouts->size() && (*layouts)[i].is_object();
            const json& layout = described ? (*layouts)[i] : undescribed;
            items.layouts.push_back(parseLayoutItems(layout, project.layouts[i]));
        }
        // Stored only after the last layout has been read, so a refusal midway leaves the
        // project's entry as it was.
        project.extensions[kProjectItemsKey] = std::move(items);
        return true;
    } catch (const Refusal& r) {
        error = r.reason;
    } catch (const json::exception& e) {
        // Catches what the JSON library itself throws, so that a failure in it also ends in false
        // with a reason.
        error = e.what();
    }
    return false;
}

namespace {

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Whether `text` has the shape of `pattern`: an ASCII digit wherever the
// pattern has "9", the pattern's own character elsewhere, nothing more.
bool hasShape(std::string_view text, std::string_view pattern) {
    // Equal lengths are settled first, so the loop can index both texts with i.
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool fits = pattern[i] == '9' ? text[i] >= '0' && text[i] <= '9' : text[i] == pattern[i];
        if (!fits) return false;
    }
    return true;
}

// The number of the digits at [at, at + width), which hasShape has checked.
int number(std::string_view text, std::size_t at, std::size_t width) {
    // "2016" grows as 2, 20, 201, 2016. The widest field has four digits, so an int is ample.
    int value = 0;
    for (const char c : text.substr(at, width)) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::optional<double> parseDocumentDate(const std::string& text) {
    // Every field has its exact count of ASCII digits: no sign, blank or
    // other script's digit, and nothing before or after.
    const bool full = hasShape(text, "9999-99-99T99:99:99Z");
    // A date without a time is accepted and stands for midnight UTC, as hour, minute and second
    // then stay 0.
    if (!full && !hasShape(text, "9999-99-99")) return std::nullopt;
    const int year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    const int hour = full ? number(text, 11, 2) : 0;
    const int minute = full ? number(text, 14, 2) : 0;
    const int second = full ? number(text, 17, 2) : 0;
    // The month is tested before daysInMonth is called, and the chain stops there if it is wrong.
    // 2016-02-29 passes, 2015-02-29 doesn't.
    if (year < 1904 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    // A second of 60 is let through, as UTC writes a leap second.
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    return foundation::timePointFromUtc(year, month, day, hour, minute, second);
}

// Translates an item into the record form of the XTension interface: lengths and scales become
// Fixed, and the two suppress settings become bits of one field. Without a picture, the picture
// fields and scales keep the values of a new record.
xdk::BoxRecord boxRecordOf(const PageItem& item) {
    xdk::BoxRecord r;
    r.shape = item.shape;
    r.content = item.content;
    r.outputFlags =
        (item.suppressOutput ? xdk::kBoxSuppressOutput : 0u) | (item.suppressPicture ? xdk::kBoxSuppressPicture : 0u);
    r.lineWidth = xdk::Float64ToFixed(item.lineWidth);
    r.styleFlags = item.styleFlags;
    if (item.picture) {
        // The host's own reference to the picture: never all zero.
        r.pictureFields = {1u, item.id, item.picture->pasted ? 3u : 1u, 0u};
        // Items keep scales as percentages and the record as factors, so 50 becomes 0.5 and -100
        // becomes -1.
        r.horizontalScale = xdk::Float64ToFixed(item.picture->horizontalScale / 100.0);
        r.verticalScale = xdk::Float64ToFixed(item.picture->verticalScale / 100.0);
    }
    return r;
}

xdk::Handle textLinesOf(const PageItem& item) {
    if (item.content != xdk::kContentText) return {};
    // Overflowing text needs at least one line, so a count of 0 is raised to 1; otherwise
    // lines.back() below would be called on an empty vector.
    const int count = std::max(item.textLines, item.textOverflows ? 1 : 0);
    std::vector<xdk::TextLine> lines;
    lines.reserve(static_cast<std::size_t>(count));
    constexpr std::int32_t kCharactersPerLine = 40;
    // Three lines start at characters 0, 40 and 80. At the limit of 100000 lines the offsets stay
    // below 4000000, well inside 32 bits.
    for (int n = 0; n < count; ++n) lines.push_back({n * kCharactersPerLine, kCharactersPerLine, true});
    // Overflow is shown by the last line alone: of three lines, the first two stay placed and the
    // third does not.
    if (item.textOverflows) lines.back().placed = false;
    return xdk::makeTextLineList(lines);
}

}  // namespace qxphost
