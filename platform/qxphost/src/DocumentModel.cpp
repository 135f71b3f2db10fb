#include "qxphost/DocumentModel.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "JsonFields.h"
#include "foundation/FileIO.h"
#include "foundation/JsonRead.h"
#include "foundation/Path.h"

namespace qxphost {

namespace {

using nlohmann::json;

constexpr double kMinPageSize = 1;
constexpr double kMaxPageSize = 14400;
constexpr std::size_t kMaxPages = 9999;
constexpr std::size_t kMaxLayouts = 999;
constexpr std::size_t kMaxFileSize = 64u << 20;

struct ParserEntry {
    int id;
    DocumentSectionParser parser;
};

std::vector<ParserEntry>& sectionParsers() {
    static std::vector<ParserEntry> parsers;
    return parsers;
}
int gNextParserID = 1;

using jsonfields::arrayField;
using jsonfields::boolField;
using jsonfields::member;
using jsonfields::Refusal;
using jsonfields::refuse;
using jsonfields::stringField;

double numberField(const json& object, const char* key, double fallback, double min, double max,
                   const std::string& where) {
    const json* v = member(object, key);
    if (v == nullptr) return fallback;
    if (!v->is_number()) refuse(where + ": \"" + key + "\" is not a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        refuse(where + ": \"" + key + "\" is outside " + std::to_string(min) + " to " + std::to_string(max));
    return d;
}

std::pair<double, double> sizeField(const json& object, const char* key, std::pair<double, double> fallback,
                                    const std::string& where) {
    return jsonfields::sizeField(object, key, fallback, kMinPageSize, kMaxPageSize, where);
}

xdk::Fixed pointsField(const json& object, const char* key, const std::string& where) {
    return xdk::Float64ToFixed(numberField(object, key, 0, 0, 1000, where));
}

std::vector<PageText> textsField(const json& object, const std::string& where) {
    std::vector<PageText> texts;
    const json* list = arrayField(object, "texts", where);
    if (list == nullptr) return texts;
    for (const json& t : *list) {
        if (!t.is_object()) refuse(where + ": a text is not an object");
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
        --n;
        out.insert(out.begin(), static_cast<char>((upper ? 'A' : 'a') + n % 26));
        n /= 26;
    }
    return out;
}

Layout parseLayout(const json& j, std::size_t index) {
    const std::string where = "layout " + std::to_string(index + 1);
    if (!j.is_object()) refuse(where + " is not an object");
    Layout layout;
    layout.name = stringField(j, "name", "Layout " + std::to_string(index + 1), where);
    const auto [width, height] = sizeField(j, "pageSize", {612, 792}, where);
    layout.pageWidth = width;
    layout.pageHeight = height;
    layout.showingMasterPages = boolField(j, "showingMasterPages", false, where);

    if (const json* masters = arrayField(j, "masterPages", where)) {
        for (const json& m : *masters) {
            if (!m.is_object()) refuse(where + ": a master page is not an object");
            MasterPage master;
            master.name = stringField(m, "name", "", where);
            if (master.name.empty()) refuse(where + ": a master page has no name");
            master.texts = textsField(m, where);
            layout.masterPages.push_back(std::move(master));
        }
    } else {
        layout.masterPages.push_back({"A-Master A", {}});
    }
    const std::string defaultMaster = layout.masterPages.empty() ? std::string() : layout.masterPages[0].name;

    const json* pages = member(j, "pages");
    if (pages == nullptr) {
        layout.pages.resize(1);
    } else if (pages->is_number_integer()) {
        const auto n = pages->get<std::int64_t>();
        if (n < 1 || n > static_cast<std::int64_t>(kMaxPages)) refuse(where + ": \"pages\" is outside 1 to 9999");
        layout.pages.resize(static_cast<std::size_t>(n));
    } else if (pages->is_array()) {
        if (pages->empty() || pages->size() > kMaxPages) refuse(where + ": \"pages\" must list 1 to 9999 pages");
        for (const json& p : *pages) {
            if (!p.is_object()) refuse(where + ": a page is not an object");
            Page page;
            const std::string pageWhere = where + " page " + std::to_string(layout.pages.size() + 1);
            page.name = stringField(p, "name", "", pageWhere);
            page.master = stringField(p, "master", defaultMaster, pageWhere);
            if (!page.master.empty() && layout.masterNamed(page.master) == nullptr)
                refuse(pageWhere + ": no master page \"" + page.master + "\"");
            std::tie(page.width, page.height) = sizeField(p, "size", {width, height}, pageWhere);
            page.texts = textsField(p, pageWhere);
            page.outsideSection = boolField(p, "outsideSection", false, pageWhere);
            layout.pages.push_back(std::move(page));
        }
    } else {
        refuse(where + ": \"pages\" is neither a number nor a list");
    }
    for (Page& page : layout.pages) {
        if (pages == nullptr || pages->is_number_integer()) {
            page.master = defaultMaster;
            page.width = width;
            page.height = height;
        }
    }

    if (const json* sections = arrayField(j, "sections", where)) {
        for (const json& s : *sections) {
            if (!s.is_object()) refuse(where + ": a section is not an object");
            Section section;
            section.page =
                static_cast<int>(numberField(s, "page", 1, 1, static_cast<double>(layout.pages.size()), where));
            section.start = static_cast<int>(numberField(s, "start", 1, 1, 99999, where));
            section.format = stringField(s, "format", "1", where);
            if (section.format != "1" && section.format != "i" && section.format != "I" && section.format != "a" &&
                section.format != "A")
                refuse(where + ": unknown page number format \"" + section.format + "\"");
            section.prefix = stringField(s, "prefix", "", where);
            layout.sections.push_back(std::move(section));
        }
    }
    std::stable_sort(layout.sections.begin(), layout.sections.end(),
                     [](const Section& a, const Section& b) { return a.page < b.page; });
    if (layout.sections.empty() || layout.sections.front().page != 1)
        layout.sections.insert(layout.sections.begin(), Section{});
    // Each page is named in the section it falls in, unless it has its own name.
    std::size_t s = 0;
    for (std::size_t k = 1; k <= layout.pages.size(); ++k) {
        while (s + 1 < layout.sections.size() && layout.sections[s + 1].page <= static_cast<int>(k)) ++s;
        const Section& section = layout.sections[s];
        Page& page = layout.pages[k - 1];
        page.sectionStart = section.start;
        if (page.name.empty())
            page.name =
                section.prefix + formatPageNumber(section.start + static_cast<int>(k) - section.page, section.format);
    }

    if (const json* print = member(j, "print")) {
        if (!print->is_object()) refuse(where + ": \"print\" is not an object");
        const std::string pw = where + " print";
        layout.print.negative = boolField(*print, "negative", false, pw);
        layout.print.flipHorizontal = boolField(*print, "flipHorizontal", false, pw);
        layout.print.flipVertical = boolField(*print, "flipVertical", false, pw);
        layout.print.scale = xdk::Float64ToFixed(100.0 / numberField(*print, "scale", 100, 1, 1000, pw));
        layout.print.separations = boolField(*print, "separations", false, pw);
        if (const json* plates = arrayField(*print, "plates", pw)) {
            layout.print.plates.clear();
            for (const json& p : *plates) {
                if (!p.is_string()) refuse(pw + ": a plate is not a colour name");
                layout.print.plates.push_back(p.get<std::string>());
            }
        }
    }
    if (const json* bleed = member(j, "bleed")) {
        if (!bleed->is_object()) refuse(where + ": \"bleed\" is not an object");
        const std::string bw = where + " bleed";
        layout.bleed.type = static_cast<std::int16_t>(numberField(*bleed, "type", 0, 0, 2, bw));
        layout.bleed.amount = pointsField(*bleed, "amount", bw);
        if (const json* edges = arrayField(*bleed, "edges", bw)) {
            if (edges->size() != 4) refuse(bw + ": \"edges\" is not four amounts");
            for (std::size_t e = 0; e < 4; ++e) {
                const json& v = (*edges)[e];
                if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1000)
                    refuse(bw + ": an edge is not an amount from 0 to 1000");
                layout.bleed.edges[e] = xdk::Float64ToFixed(v.get<double>());
            }
        }
    }
    return layout;
}

std::optional<json> readJson(const std::string& path) {
    const auto bytes = foundation::readWholeFile(path, kMaxFileSize);
    if (!bytes) return std::nullopt;
    json j = foundation::jsonread::parseJsonOrDiscarded(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (j.is_discarded()) return std::nullopt;
    return j;
}

HostFileKind kindOf(const json& j) {
    if (!j.is_object()) return HostFileKind::notHostFile;
    const auto it = j.find("type");
    if (it == j.end() || !it->is_string()) return HostFileKind::notHostFile;
    const std::string type = it->get<std::string>();
    if (type == "project" || type == "document") return HostFileKind::project;
    if (type == "library") return HostFileKind::library;
    if (type == "book") return HostFileKind::book;
    return HostFileKind::notHostFile;
}

std::optional<Project> projectFromJson(const json& j, std::string* error) {
    if (kindOf(j) != HostFileKind::project) {
        if (error) *error = "not a project";
        return std::nullopt;
    }
    try {
        Project project;
        project.singleLayout = false;
        project.colors = defaultColors();
        if (const json* colors = arrayField(j, "colors", "project")) {
            for (const json& c : *colors) {
                if (!c.is_string() || c.get<std::string>().empty()) refuse("project: a colour is not a name");
                if (project.colors.size() >= 0xFFFF) refuse("project: too many colours");
                project.colors.push_back(c.get<std::string>());
            }
        }
        if (const json* layouts = arrayField(j, "layouts", "project")) {
            if (layouts->empty() || layouts->size() > kMaxLayouts)
                refuse("project: \"layouts\" must list 1 to 999 layouts");
            for (std::size_t i = 0; i < layouts->size(); ++i) project.layouts.push_back(parseLayout((*layouts)[i], i));
        } else {
            project.layouts.push_back(parseLayout(json::object(), 0));
        }
        project.singleLayout = boolField(j, "singleLayout", project.layouts.size() == 1, "project");
        for (const Layout& layout : project.layouts)
            for (const std::string& plate : layout.print.plates)
                if (project.colorNumber(plate) == 0) refuse(layout.name + ": no colour \"" + plate + "\" for a plate");

        std::vector<ParserEntry> parsers = sectionParsers();
        for (const auto& entry : parsers) {
            std::string reason;
            if (!entry.parser(j, project, reason)) refuse(reason.empty() ? "a section cannot be read" : reason);
        }
        return project;
    } catch (const Refusal& r) {
        if (error) *error = r.reason;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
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
    static const std::vector<std::string> colors = {"Black",        "Cyan", "Magenta", "Yellow", "White",
                                                    "Registration", "Red",  "Green",   "Blue"};
    return colors;
}

std::string formatPageNumber(int number, const std::string& format) {
    if (number < 1) return std::to_string(number);
    if (format == "i" || format == "I") return number < 4000 ? roman(number, format == "I") : std::to_string(number);
    if (format == "a" || format == "A") return letters(number, format == "A");
    return std::to_string(number);
}

std::optional<std::string> Layout::pageListName(int index, PageList list) const {
    if (index < 1 || index > pageListSize(list)) return std::nullopt;
    const auto i = static_cast<std::size_t>(index - 1);
    const std::size_t masters = mastersListed(list);
    return i < masters ? masterPages[i].name : pages[i - masters].name;
}

std::optional<xdk::PageNumberRecord> Layout::pageNumberRecord(int index, PageList list) const {
    const int masters = static_cast<int>(mastersListed(list));
    const int k = index - masters;
    if (k < 1 || k > static_cast<int>(pages.size())) return std::nullopt;
    const Page& page = pages[static_cast<std::size_t>(k - 1)];
    xdk::PageNumberRecord r;
    r.sectionStart = static_cast<std::uint32_t>(page.sectionStart);
    // The indexes count document pages from 1, whatever the list begins with.
    r.firstIndex = static_cast<std::uint16_t>(k);
    r.secondIndex = page.outsideSection ? xdk::kPageOutsideSection + 1 : static_cast<std::uint16_t>(k);
    return r;
}

const MasterPage* Layout::masterNamed(const std::string& name) const {
    for (const auto& m : masterPages)
        if (m.name == name) return &m;
    return nullptr;
}

std::optional<std::string> Project::colorName(std::uint16_t number) const {
    if (number == 0 || number > colors.size()) return std::nullopt;
    return colors[number - 1u];
}

std::uint16_t Project::colorNumber(const std::string& name) const {
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == name) return static_cast<std::uint16_t>(i + 1);
    return 0;
}

HostFileKind classifyHostFile(const std::string& path) {
    const auto j = readJson(path);
    return j ? kindOf(*j) : HostFileKind::notHostFile;
}

namespace {

std::optional<Project> projectOfFile(const json& j, const std::string& path, std::string* error) {
    auto project = projectFromJson(j, error);
    if (project) {
        project->path = path;
        project->fileName = foundation::lastPathComponent(path);
    }
    return project;
}

std::string unreadableText(const std::string& path) { return "cannot read \"" + path + "\" as a host document"; }

}  // namespace

std::optional<Project> readProjectFile(const std::string& path, std::string* error) {
    const auto j = readJson(path);
    if (!j) {
        if (error) *error = unreadableText(path);
        return std::nullopt;
    }
    return projectOfFile(*j, path, error);
}

ReadHostFile readHostFile(const std::string& path) {
    ReadHostFile read;
    const auto j = readJson(path);
    if (!j) {
        read.error = unreadableText(path);
        return read;
    }
    read.readable = true;
    read.kind = kindOf(*j);
    if (read.kind == HostFileKind::project) read.project = projectOfFile(*j, path, &read.error);
    return read;
}

std::optional<Project> parseProject(const std::string& text, std::string* error) {
    json j = foundation::jsonread::parseJsonOrDiscarded(text);
    if (j.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return projectFromJson(j, error);
}

int addDocumentSectionParser(DocumentSectionParser parser) {
    const int id = gNextParserID++;
    sectionParsers().push_back({id, std::move(parser)});
    return id;
}

void removeDocumentSectionParser(int id) {
    auto& parsers = sectionParsers();
    parsers.erase(std::remove_if(parsers.begin(), parsers.end(), [&](const ParserEntry& e) { return e.id == id; }),
                  parsers.end());
}

}  // namespace qxphost
