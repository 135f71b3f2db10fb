/*
 * Turns the JSON text of a host document into a checked Project with its defaults filled in, and
 * answers questions about page lists, page numbers and colours. Every read comes to readText: a
 * plain text with only core fields is parsed straight from its view, while anything else, or
 * anything refused, goes through the general tree, which supplies the reason. Both routes share
 * the same templates. Within projectFrom a refusal travels as an exception and ends as nullopt
 * with an error text. Registered section parsers run last, on the otherwise finished project.
 */
#include "qxphost/DocumentModel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "JsonFields.h"
#include "PlainPath.h"
#include "foundation/FileIO.h"
#include "foundation/JsonRead.h"
#include "foundation/Path.h"

namespace qxphost {

namespace {

using nlohmann::json;

constexpr double kMinPageSize = 1;
// The limits for both sides of a page. This one also bounds the position of a text, in either
// direction.
constexpr double kMaxPageSize = 14400;
// The refusal texts in parseLayout spell this limit out as 9999, and the one in projectFrom spells
// out 999 for layouts, so they have to change together.
constexpr std::size_t kMaxPages = 9999;
constexpr std::size_t kMaxLayouts = 999;
// 64 times 2^20, which is 67108864 bytes; the limit handed to readWholeFile.
constexpr std::size_t kMaxFileSize = 64u << 20;

struct ParserEntry {
    int id;
    DocumentSectionParser parser;
    // Whether the parser reads only fields of its own. A single entry that does not is enough to
    // send every project through the general tree.
    SectionFields fields;
};

// The registered parsers. A read holds on to the list it started with, so
// a parser may register or remove parsers while it runs: those change a new
// list, never the one being read.
using ParserList = std::vector<ParserEntry>;
// Returns the shared pointer itself by reference, so that adding and removing can put a new list
// in its place. The list is const, so one that a read still holds cannot be altered. It is made on
// first use and so is there for parsers registered during static initialisation.
std::shared_ptr<const ParserList>& sectionParsers() {
    static std::shared_ptr<const ParserList> parsers = std::make_shared<const ParserList>();
    return parsers;
}
// Ids only go up and are not given out again after a removal, so an old id cannot remove a later
// parser.
int gNextParserID = 1;

using jsonfields::arrayField;
using jsonfields::boolField;
using jsonfields::member;
using jsonfields::Refusal;
using jsonfields::refuse;
using jsonfields::stringField;

// The readers below take the general parser's tree or the plain view of a
// text (foundation/JsonRead.h) alike.
using PlainValue = foundation::jsonread::PlainView::Value;

// The argument only picks the overload, so that a template gets an empty object of its own tree
// type.
const json& emptyObject(const json&) {
    static const json empty = json::object();
    return empty;
}
const PlainValue& emptyObject(const PlainValue&) { return foundation::jsonread::PlainView::emptyObject(); }

using jsonfields::whereText;

// Where in a layout a field stands: made into text ("layout 2 page 3") only
// for the reason of a refusal.
struct LayoutPlace {
    // Counts from 0 and is printed plus one, whereas page already counts from 1 and is printed as
    // it is.
    std::size_t layout = 0;      // index in the project
    std::size_t page = 0;        // number in the layout; 0 for the layout itself
    // Borrowed, so it is meant for string literals. It brings its own leading space, because it is
    // appended directly.
    const char* part = nullptr;  // " print", " bleed"

    std::string operator()() const {
        std::string text = "layout " + std::to_string(layout + 1);
        if (page != 0) text += " page " + std::to_string(page);
        if (part != nullptr) text += part;
        return text;
    }
};

template <class Json, class Where>
double numberField(const Json& object, const char* key, double fallback, double min, double max, const Where& where) {
    const Json* v = member(object, key);
    // Only a missing field gives the fallback, and that is not checked against the range. A field
    // that is there with a wrong type or value refuses the whole project.
    if (v == nullptr) return fallback;
    if (!v->is_number()) refuse(whereText(where) + ": \"" + key + "\" is not a number");
    const double d = v->template get<double>();
    // Both bounds are allowed values. The test for a finite number is needed because NaN compares
    // false with either bound and would pass.
    if (!std::isfinite(d) || d < min || d > max)
        refuse(whereText(where) + ": \"" + key + "\" is outside " + std::to_string(min) + " to " + std::to_string(max));
    return d;
}

template <class Json, class Where>
std::pair<double, double> sizeField(const Json& object, const char* key, std::pair<double, double> fallback,
                                    const Where& where) {
    return jsonfields::sizeField(object, key, fallback, kMinPageSize, kMaxPageSize, where);
}

template <class Json, class Where>
xdk::Fixed pointsField(const Json& object, const char* key, const Where& where) {
    // The range of 0 to 1000 is enforced before the conversion to Fixed, and a missing amount is
    // 0.
    return xdk::Float64ToFixed(numberField(object, key, 0, 0, 1000, where));
}

template <class Json, class Where>
std::vector<PageText> textsField(const Json& object, const Where& where) {
    std::vector<PageText> texts;
    const Json* list = arrayField(object, "texts", where);
    // No list means no texts. In a list, an entry {} is still a text: an empty one at 36, 100 in
    // size 12.
    if (list == nullptr) return texts;
    texts.reserve(list->size());
    for (const Json& t : *list) {
        if (!t.is_object()) refuse(whereText(where) + ": a text is not an object");
        PageText text;
        text.text = stringField(t, "text", "", where);
        text.x = numberField(t, "x", 36, -kMaxPageSize, kMaxPageSize, where);
        text.y = numberField(t, "y", 100, -kMaxPageSize, kMaxPageSize, where);
        text.size = numberField(t, "size", 12, 1, 720, where);
        texts.push_back(std::move(text));
    }
    return texts;
}

std::string roman(int n, bool upper) {
    static const std::pair<int, const char*> kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                          {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                          {5, "v"},    {4, "iv"},   {1, "i"}};
    std::string out;
    // Takes the largest value that still fits, again and again, so the table must run downwards
    // and hold the pairs such as 900 and 4. For 1994 it takes m, cm, xc and iv, which gives
    // "mcmxciv".
    for (const auto& [value, text] : kDigits)
        while (n >= value) {
            out += text;
            n -= value;
        }
    if (upper) std::transform(out.begin(), out.end(), out.begin(), [](char c) { return char(c - 'a' + 'A'); });
    return out;
}

// a, b, ..., z, aa, ab, ...
std::string letters(int n, bool upper) {
    std::string out;
    while (n > 0) {
        // There is no digit for zero, so each step first shifts 1..26 to 0..25. For 28: 27 % 26 is
        // 1, "b", and 27 / 26 is 1; the next step gives "a", so the result is "ab".
        --n;
        out.insert(out.begin(), static_cast<char>((upper ? 'A' : 'a') + n % 26));
        n /= 26;
    }
    return out;
}

// The order of the steps matters: size and master pages come first because pages take their
// defaults from them, then the pages, then the sections, whose page is checked against the page
// count, and the page names last. The index counts from 0 and serves the default name and the
// reasons of refusals.
template <class Json>
Layout parseLayout(const Json& j, std::size_t index) {
    const LayoutPlace where{index};
    if (!j.is_object()) refuse(where() + " is not an object");
    Layout layout;
    // Missing and empty are different: without the field the layout at index 1 is called "Layout
    // 2", while a given "" stays empty.
    if (member(j, "name") != nullptr)
        layout.name = stringField(j, "name", std::string(), where);
    else
        layout.name = "Layout " + std::to_string(index + 1);
    const auto [width, height] = sizeField(j, "pageSize", {612, 792}, where);
    layout.pageWidth = width;
    layout.pageHeight = height;
    layout.showingMasterPages = boolField(j, "showingMasterPages", false, where);
    layout.web = boolField(j, "web", false, where);

    // Only a missing list brings in the default master page. An empty list is kept and makes a
    // layout without any.
    if (const Json* masters = arrayField(j, "masterPages", where)) {
        for (const Json& m : *masters) {
            if (!m.is_object()) refuse(where() + ": a master page is not an object");
            MasterPage master;
            master.name = stringField(m, "name", "", where);
            if (master.name.empty()) refuse(where() + ": a master page has no name");
            master.texts = textsField(m, where);
            layout.masterPages.push_back(std::move(master));
        }
    } else {
        layout.masterPages.push_back({"A-Master A", {}});
    }
    // Empty when the layout has no master pages; a page with an empty master then has none, and
    // the check below lets it through.
    const std::string defaultMaster = layout.masterPages.empty() ? std::string() : layout.masterPages[0].name;

    // Three forms are accepted: nothing for one page, a number for that many alike pages, or a
    // list in which each page has fields of its own.
    const Json* pages = member(j, "pages");
    if (pages == nullptr) {
        layout.pages.resize(1);
    } else if (pages->is_number_integer()) {
        // Taken as 64 bits so that the range check sees the whole number: cut to 32 bits,
        // 4294967297 would pass as 1.
        const auto n = pages->template get<std::int64_t>();
        if (n < 1 || n > static_cast<std::int64_t>(kMaxPages)) refuse(where() + ": \"pages\" is outside 1 to 9999");
        layout.pages.resize(static_cast<std::size_t>(n));
    } else if (pages->is_array()) {
        if (pages->empty() || pages->size() > kMaxPages) refuse(where() + ": \"pages\" must list 1 to 9999 pages");
        layout.pages.reserve(pages->size());
        for (const Json& p : *pages) {
            if (!p.is_object()) refuse(where() + ": a page is not an object");
            Page page;
            // The page is not in the list yet, so its number is the current size plus one.
            const LayoutPlace pageWhere{index, layout.pages.size() + 1};
            page.name = stringField(p, "name", "", pageWhere);
            // A given "" means a page without a master, while a missing field takes the layout's
            // first one.
            page.master = stringField(p, "master", defaultMaster, pageWhere);
            if (!page.master.empty() && layout.masterNamed(page.master) == nullptr)
                refuse(pageWhere() + ": no master page \"" + page.master + "\"");
            std::tie(page.width, page.height) = sizeField(p, "size", {width, height}, pageWhere);
            page.texts = textsField(p, pageWhere);
            page.outsideSection = boolField(p, "outsideSection", false, pageWhere);
            layout.pages.push_back(std::move(page));
        }
    } else {
        refuse(where() + ": \"pages\" is neither a number nor a list");
    }
    // Pages made by resize are still blank and get their master and size here. Listed pages have
    // both already, perhaps different from the layout's, and must not be overwritten.
    for (Page& page : layout.pages) {
        if (pages == nullptr || pages->is_number_integer()) {
            page.master = defaultMaster;
            page.width = width;
            page.height = height;
        }
    }

    // Sections may stand in any order in the file. The upper bound for the page is the number of
    // pages, so none can begin after the last one.
    if (const Json* sections = arrayField(j, "sections", where)) {
        for (const Json& s : *sections) {
            if (!s.is_object()) refuse(where() + ": a section is not an object");
            Section section;
            section.page =
                static_cast<int>(numberField(s, "page", 1, 1, static_cast<double>(layout.pages.size()), where));
            section.start = static_cast<int>(numberField(s, "start", 1, 1, 99999, where));
            section.format = stringField(s, "format", "1", where);
            if (section.format != "1" && section.format != "i" && section.format != "I" && section.format != "a" &&
                section.format != "A")
                refuse(where() + ": unknown page number format \"" + section.format + "\"");
            section.prefix = stringField(s, "prefix", "", where);
            layout.sections.push_back(std::move(section));
        }
    }
    // The sort is stable so that sections on the same page keep their order in the file; the loop
    // below then settles on the last of them.
    std::stable_sort(layout.sections.begin(), layout.sections.end(),
                     [](const Section& a, const Section& b) { return a.page < b.page; });
    // The naming loop starts with the first section and needs it to cover page 1, so a default one
    // is put in front when none begins there.
    if (layout.sections.empty() || layout.sections.front().page != 1)
        layout.sections.insert(layout.sections.begin(), Section{});
    // Each page is named in the section it falls in, unless it has its own name.
    std::size_t s = 0;
    // Pages and sections both run forward once. With "i" from page 1 and "1" from page 4, each
    // starting at 1, page 3 gets 1 + 3 - 1 = 3, "iii", and page 5 gets 1 + 5 - 4 = 2, "2".
    for (std::size_t k = 1; k <= layout.pages.size(); ++k) {
        while (s + 1 < layout.sections.size() && layout.sections[s + 1].page <= static_cast<int>(k)) ++s;
        const Section& section = layout.sections[s];
        Page& page = layout.pages[k - 1];
        // Set for pages with a name of their own too, because pageNumberRecord hands it out for
        // each page.
        page.sectionStart = section.start;
        if (page.name.empty())
            page.name =
                section.prefix + formatPageNumber(section.start + static_cast<int>(k) - section.page, section.format);
    }

    if (const Json* print = member(j, "print")) {
        if (!print->is_object()) refuse(where() + ": \"print\" is not an object");
        const LayoutPlace pw{index, 0, " print"};
        layout.print.negative = boolField(*print, "negative", false, pw);
        layout.print.flipHorizontal = boolField(*print, "flipHorizontal", false, pw);
        layout.print.flipVertical = boolField(*print, "flipVertical", false, pw);
        // The file gives a percentage and the layout keeps its inverse: 50 becomes 2, 200 becomes
        // 0.5 and a missing scale 1. The lower bound of 1 also keeps the division away from zero.
        layout.print.scale = xdk::Float64ToFixed(100.0 / numberField(*print, "scale", 100, 1, 1000, pw));
        layout.print.separations = boolField(*print, "separations", false, pw);
        if (const Json* plates = arrayField(*print, "plates", pw)) {
            // A given list replaces the plates the layout starts with and does not add to them, so
            // an empty list leaves none.
            layout.print.plates.clear();
            for (const Json& p : *plates) {
                if (!p.is_string()) refuse(pw() + ": a plate is not a colour name");
                layout.print.plates.push_back(p.template get<std::string>());
            }
        }
    }
    if (const Json* bleed = member(j, "bleed")) {
        if (!bleed->is_object()) refuse(where() + ": \"bleed\" is not an object");
        const LayoutPlace bw{index, 0, " bleed"};
        layout.bleed.type = static_cast<std::int16_t>(numberField(*bleed, "type", 0, 0, 2, bw));
        layout.bleed.amount = pointsField(*bleed, "amount", bw);
        if (const Json* edges = arrayField(*bleed, "edges", bw)) {
            // The loop below counts through the edges without a check of its own, so the number of
            // entries has to be settled first.
            if (edges->size() != 4) refuse(bw() + ": \"edges\" is not four amounts");
            std::size_t e = 0;
            for (const Json& v : *edges) {
                // A value that is no number becomes -1, which the range test then refuses along
                // with real negatives.
                const double amount = v.is_number() ? v.template get<double>() : -1;
                if (!std::isfinite(amount) || amount < 0 || amount > 1000)
                    refuse(bw() + ": an edge is not an amount from 0 to 1000");
                layout.bleed.edges[e++] = xdk::Float64ToFixed(amount);
            }
        }
    }
    return layout;
}

// A text value, looked at where it is.
std::string_view textOf(const json& j) { return j.get_ref<const std::string&>(); }
std::string_view textOf(const PlainValue& v) { return v.get<std::string_view>(); }

template <class Json>
HostFileKind kindOf(const Json& j) {
    // Finding no known type is an answer here and not a refusal: a list at the root, a missing
    // "type" or one that is not a string all give notHostFile.
    if (!j.is_object()) return HostFileKind::notHostFile;
    const auto it = j.find("type");
    if (it == j.end() || !it->is_string()) return HostFileKind::notHostFile;
    const std::string_view type = textOf(*it);
    if (type == "project" || type == "document") return HostFileKind::project;
    if (type == "library") return HostFileKind::library;
    if (type == "book") return HostFileKind::book;
    return HostFileKind::notHostFile;
}

// The section parsers' view of a file: the whole tree, or (for a plain text
// with only the core fields) an empty object, which every parser that reads
// only fields of its own reads as it would read that file.
const json& sectionsOf(const json& j) { return j; }
// Used only after sectionsReadOwnFieldsOnly has agreed, since a parser that looks at core fields
// would find none of them here.
const json& sectionsOf(const PlainValue&) {
    static const json empty = json::object();
    return empty;
}

template <class Json>
std::optional<Project> projectFrom(const Json& j, std::string* error) {
    if (kindOf(j) != HostFileKind::project) {
        if (error) *error = "not a project";
        return std::nullopt;
    }
    // Refusals from the field readers and exceptions of the JSON library both end in the handlers
    // below, so the half-built project is dropped and the caller sees nullopt.
    try {
        Project project;
        project.singleLayout = false;
        project.colors = NameList(defaultColors());
        // Colours of the file follow the nine default ones, so the first of them gets number 10.
        if (const Json* colors = arrayField(j, "colors", "project")) {
            for (const Json& c : *colors) {
                if (!c.is_string() || c.template get<std::string>().empty()) refuse("project: a colour is not a name");
                // Colour numbers have 16 bits and 0 means no such colour, so the table ends at
                // 65535 entries.
                if (project.colors.size() >= 0xFFFF) refuse("project: too many colours");
                project.colors.push_back(c.template get<std::string>());
            }
        }
        // A missing list gives one layout made of defaults, by parsing an empty object; a list
        // that is there but empty is refused.
        if (const Json* layouts = arrayField(j, "layouts", "project")) {
            if (layouts->empty() || layouts->size() > kMaxLayouts)
                refuse("project: \"layouts\" must list 1 to 999 layouts");
            project.layouts.reserve(layouts->size());
            std::size_t i = 0;
            for (const Json& layout : *layouts) project.layouts.push_back(parseLayout(layout, i++));
        } else {
            project.layouts.push_back(parseLayout(emptyObject(j), 0));
        }
        // Without the field, having exactly one layout decides; a given value wins whatever the
        // number of layouts.
        project.singleLayout = boolField(j, "singleLayout", project.layouts.size() == 1, "project");
        // Colours are only ever added to the default table, so the default
        // plates are always in it.
        for (const Layout& layout : project.layouts)
            if (!layout.print.plates.shares(defaultPlates()))
                for (const std::string& plate : layout.print.plates)
                    if (project.colorNumber(plate) == 0)
                        refuse(layout.name + ": no colour \"" + plate + "\" for a plate");

        const std::shared_ptr<const ParserList> parsers = sectionParsers();
        // Parsers run in the order they were registered, each on the project as the one before
        // left it. The first to return false refuses the whole project.
        for (const auto& entry : *parsers) {
            std::string reason;
            if (!entry.parser(sectionsOf(j), project, reason))
                refuse(reason.empty() ? "a section cannot be read" : reason);
        }
        return project;
    } catch (const Refusal& r) {
        if (error) *error = r.reason;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

// The fields of a project file this reader knows, by where they stand.
bool onlyKnownFields(const PlainValue& object, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) return true;  // the reader refuses it, or it is no project
    for (const PlainValue& field : object)
        if (std::find(known.begin(), known.end(), field.key()) == known.end()) return false;
    return true;
}

// Every entry of a list (anything else passes: the reader refuses it) with
// only the fields this reader knows, checked by `check`.
template <class Check>
bool eachEntry(const PlainValue& object, const char* key, Check check) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return true;
    for (const PlainValue& entry : *it)
        if (!check(entry)) return false;
    return true;
}

// Repeats the field names that projectFrom, parseLayout and textsField read, so a new core field
// belongs here as well; until then, files that use it take the slower way through the tree. A
// section's field must not be listed, or its parser would be given an empty object.
bool onlyCoreFields(const PlainValue& file) {
    const auto texts = [](const PlainValue& o) {
        return eachEntry(o, "texts", [](const PlainValue& t) {
            return onlyKnownFields(t, {"text", "x", "y", "size"});
        });
    };
    const auto layout = [&](const PlainValue& l) {
        if (!onlyKnownFields(l, {"name", "pageSize", "showingMasterPages", "web", "masterPages", "pages", "sections",
                                 "print", "bleed"}))
            return false;
        // The lookups below need an object. A layout that is none passes, for the reader to
        // refuse.
        if (!l.is_object()) return true;
        const auto print = l.find("print");
        const auto bleed = l.find("bleed");
        // A number in "pages" is no list and so passes, since it has no fields to check.
        return eachEntry(l, "masterPages",
                         [&](const PlainValue& m) {
                             return onlyKnownFields(m, {"name", "texts"}) && texts(m);
                         }) &&
               eachEntry(
                   l, "pages",
                   [&](const PlainValue& p) {
                       return onlyKnownFields(p, {"name", "master", "size", "texts", "outsideSection"}) && texts(p);
                   }) &&
               eachEntry(l, "sections",
                         [](const PlainValue& s) {
                             return onlyKnownFields(s, {"page", "start", "format", "prefix"});
                         }) &&
               (print == l.end() || onlyKnownFields(*print, {"negative", "flipHorizontal", "flipVertical", "scale",
                                                             "separations", "plates"})) &&
               (bleed == l.end() || onlyKnownFields(*bleed, {"type", "amount", "edges"}));
    };
    return onlyKnownFields(file, {"type", "singleLayout", "colors", "layouts"}) && eachEntry(file, "layouts", layout);
}

// Whether every section parser reads only fields of its own.
bool sectionsReadOwnFieldsOnly() {
    // A plain reference is enough here, because no parser runs during the check and so none can
    // replace the list. With no parsers registered the answer is true.
    const ParserList& parsers = *sectionParsers();
    return std::all_of(parsers.begin(), parsers.end(),
                       [](const ParserEntry& entry) { return entry.fields == SectionFields::ownOnly; });
}

// What one reading of a document's text makes of it.
struct TextRead {
    // When this is false the other members keep their defaults, error included, and the callers
    // put in a text of their own.
    bool json = false;  // the text is JSON at all
    HostFileKind kind = HostFileKind::notHostFile;
    std::optional<Project> project;
    std::string error;  // why it is no project
};

// Reads a document's text once. A plain text with only the core fields is
// read straight into the project; any other text, and any the project
// refuses, goes through the general parser's tree, whose reading and
// reasons are the host's own.
TextRead readText(std::string_view text) {
    TextRead read;
    foundation::jsonread::PlainView view;
    // A false here does not mean that the text is no JSON; that is for the general parser below to
    // decide.
    if (view.read(text)) {
        read.json = true;
        read.kind = kindOf(view.root());
        // For a library or a book the kind is all there is to find out, so the general tree is
        // never built.
        if (read.kind != HostFileKind::project) {
            read.error = "not a project";
            return read;
        }
        if (onlyCoreFields(view.root()) && sectionsReadOwnFieldsOnly()) {
            // The reason is not asked for, since a refused text is read again below and gets it
            // there. Section parsers can thus run twice for one text, each time on a new project.
            read.project = projectFrom(view.root(), nullptr);
            if (read.project) return read;
        }
    }
    const json j = foundation::jsonread::parseJsonOrDiscarded(text);
    if (j.is_discarded()) return read;
    read.json = true;
    read.kind = kindOf(j);
    read.project = projectFrom(j, &read.error);
    return read;
}

std::optional<TextRead> readFile(const std::string& path) {
    const auto bytes = foundation::readWholeFile(path, kMaxFileSize);
    // No value means that the file could not be read at all, as opposed to a TextRead whose json
    // is false.
    if (!bytes) return std::nullopt;
    // The view borrows the bytes, which stay alive until readText has returned.
    return readText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

xdk::OSType fileTypeOf(HostFileKind kind) {
    switch (kind) {
        case HostFileKind::project: return xdk::kFileTypeProject;
        case HostFileKind::library: return xdk::kFileTypeLibrary;
        case HostFileKind::book: return xdk::kFileTypeBook;
        case HostFileKind::notHostFile: break;
    }
    return kFileTypeText;
}

const std::vector<std::string>& defaultColors() {
    // A colour's number is its place in this list plus one, Black 1 and Registration 6, so a
    // change of order would renumber the colours of every project.
    static const std::vector<std::string> colors = {"Black",        "Cyan", "Magenta", "Yellow", "White",
                                                    "Registration", "Red",  "Green",   "Blue"};
    return colors;
}

const std::vector<std::string>& defaultPlates() {
    // Each name here must also be a default colour, because projectFrom skips the colour check for
    // a layout that still shares this list.
    static const std::vector<std::string> plates = {"Cyan", "Magenta", "Yellow", "Black"};
    return plates;
}

std::string formatPageNumber(int number, const std::string& format) {
    // Below 1 there is no roman or letter form, and both helpers would return an empty text, so 0
    // stays "0". The subscript below needs the format to have a character.
    if (number < 1 || format.size() != 1) return std::to_string(number);
    switch (format[0]) {
        case 'i':
        // From 4000 on the number stays decimal: the largest roman digit in the table is 1000, so
        // it would take four or more in a row.
        case 'I': return number < 4000 ? roman(number, format[0] == 'I') : std::to_string(number);
        case 'a':
        case 'A': return letters(number, format[0] == 'A');
        default: return std::to_string(number);
    }
}

std::optional<std::string> Layout::pageListName(int index, PageList list) const {
    // The index counts from 1, and this check is what keeps both subscripts below in range. With
    // one master listed first and three pages, 1 is masterPages[0] and 4 is pages[2].
    if (index < 1 || index > pageListSize(list)) return std::nullopt;
    const auto i = static_cast<std::size_t>(index - 1);
    const std::size_t masters = mastersListed(list);
    return i < masters ? masterPages[i].name : pages[i - masters].name;
}

std::optional<xdk::PageNumberRecord> Layout::pageNumberRecord(int index, PageList list) const {
    // Kept signed, so that for a master page k comes out as 0 or less and fails the test below
    // instead of wrapping round.
    const int masters = static_cast<int>(mastersListed(list));
    const int k = index - masters;
    if (k < 1 || k > static_cast<int>(pages.size())) return std::nullopt;
    const Page& page = pages[static_cast<std::size_t>(k - 1)];
    xdk::PageNumberRecord r;
    r.sectionStart = static_cast<std::uint32_t>(page.sectionStart);
    // The indexes count document pages from 1, whatever the list begins with.
    r.firstIndex = static_cast<std::uint16_t>(k);
    // The two indexes are equal for a page inside its section; for one outside, the second is
    // built from the marker constant and no longer tells the page.
    r.secondIndex = page.outsideSection ? xdk::kPageOutsideSection + 1 : static_cast<std::uint16_t>(k);
    return r;
}

const MasterPage* Layout::masterNamed(const std::string& name) const {
    // Where two master pages share a name, the first one wins. The pointer leads into masterPages
    // and is good only until that list changes.
    for (const auto& m : masterPages)
        if (m.name == name) return &m;
    return nullptr;
}

std::optional<std::string> Project::colorName(std::uint16_t number) const {
    // Numbers count from 1, so with the default table 5 is White, while 0 and anything past the
    // end have no name.
    if (number == 0 || number > colors.size()) return std::nullopt;
    return colors[number - 1u];
}

std::uint16_t Project::colorNumber(const std::string& name) const {
    // Compares exactly, upper and lower case included, and gives the first of equal names. The 0
    // for an unknown name is what projectFrom tests plates by.
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == name) return static_cast<std::uint16_t>(i + 1);
    return 0;
}

HostFileKind classifyHostFile(const std::string& path) {
    // Parses the whole file just to learn its kind, so for a project this costs as much as
    // readProjectFile.
    const auto read = readFile(path);
    return read ? read->kind : HostFileKind::notHostFile;
}

namespace {

void placeInFile(Project& project, const std::string& path) {
    // Only the readers of files come here, so a project from parseProject is not given a path or a
    // file name.
    project.path = path;
    // A normal absolute path's name is simply what follows its last "/".
    project.fileName =
        isPlainAbsolutePath(path) ? path.substr(path.rfind('/') + 1) : foundation::lastPathComponent(path);
}

std::string unreadableText(const std::string& path) { return "cannot read \"" + path + "\" as a host document"; }

}  // namespace

std::optional<Project> readProjectFile(const std::string& path, std::string* error) {
    auto read = readFile(path);
    // A file that cannot be read and one that is not JSON get the same text; only a JSON file has
    // a reason of its own.
    if (!read || !read->json) {
        if (error) *error = unreadableText(path);
        return std::nullopt;
    }
    if (read->project)
        placeInFile(*read->project, path);
    else if (error)
        *error = std::move(read->error);
    // When the project was refused this moves an empty optional, so the caller gets nullopt along
    // with the reason set above.
    return std::move(read->project);
}

ReadHostFile readHostFile(const std::string& path) {
    ReadHostFile result;
    auto read = readFile(path);
    if (!read || !read->json) {
        result.error = unreadableText(path);
        return result;
    }
    result.readable = true;
    result.kind = read->kind;
    // A library or a book ends here as readable, with neither a project nor an error. A refused
    // project is readable too, but comes with its reason.
    if (result.kind != HostFileKind::project) return result;
    result.project = std::move(read->project);
    if (result.project)
        placeInFile(*result.project, path);
    else
        result.error = std::move(read->error);
    return result;
}

std::optional<Project> parseProject(const std::string& text, std::string* error) {
    TextRead read = readText(text);
    if (!read.json) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    // On success *error is left as it was, so the returned optional has to be tested and not the
    // text.
    if (!read.project && error) *error = std::move(read.error);
    return std::move(read.project);
}

int addDocumentSectionParser(DocumentSectionParser parser, SectionFields fields) {
    const int id = gNextParserID++;
    // Works on a copy and swaps it in last, so a read under way keeps its own list, and the
    // current one stays whole if copying throws.
    auto parsers = std::make_shared<ParserList>(*sectionParsers());
    parsers->push_back({id, std::move(parser), fields});
    sectionParsers() = std::move(parsers);
    return id;
}

void removeDocumentSectionParser(int id) {
    // A read that has already started still calls the removed parser, so what that parser uses
    // must stay alive until the read ends. An unknown id removes nothing and is no error.
    auto parsers = std::make_shared<ParserList>(*sectionParsers());
    parsers->erase(std::remove_if(parsers->begin(), parsers->end(), [&](const ParserEntry& e) { return e.id == id; }),
                   parsers->end());
    sectionParsers() = std::move(parsers);
}

}  // namespace qxphost
