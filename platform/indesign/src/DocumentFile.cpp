/*
 * Turns the JSON text of a document file into a checked Document, or into a reason for refusing
 * it. readDocumentFile() loads the bytes under a size limit and passes them to parseDocument(),
 * which parses the JSON and lets parseObject() run the field readers in turn. A reader that meets
 * a bad field throws Refusal, and parseDocument() turns that into an empty optional and a message.
 * Pages are read before the rest, because their count bounds the page numbers of sections, text
 * frames and links. newDocument() builds a Document without any JSON.
 */
#include "indesign/DocumentFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "foundation/FileIO.h"
#include "foundation/JsonFields.h"
#include "foundation/JsonRead.h"
#include "foundation/Path.h"

namespace indesign {

namespace {

using nlohmann::json;

// 64 shifted left by 20 bits is 67,108,864 bytes, or 64 MiB.
constexpr std::size_t kMaxFileSize = 64u << 20;
// Lists the file may hold: bounded so that a small file cannot ask for
// a great deal of memory through repetition the reader would copy.
constexpr std::size_t kMaxItems = 100000;

using foundation::jsonfields::boolField;
using foundation::jsonfields::member;
using foundation::jsonfields::numberField;
using foundation::jsonfields::Refusal;
using foundation::jsonfields::refuse;
using foundation::jsonfields::stringField;

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

// Whole numbers only: a page number of 1.5 is a broken file, not page 1.
int intField(const json& object, const char* key, int fallback, int min, int max, const std::string& where) {
    const json* v = member(object, key);
    // The fallback skips the range check, so callers must pass one that lies within min and max.
    // The callers here pass 1, which fits because a document has at least one page.
    if (v == nullptr) return fallback;
    if (!v->is_number_integer()) refuse(where + ": " + quoted(key) + " is not a whole number");
    // Read as 64 bits and checked before it is narrowed. Narrowed first, 4294967297 would turn
    // into 1 and pass.
    const auto n = v->get<std::int64_t>();
    if (n < min || n > max)
        refuse(where + ": " + quoted(key) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(n);
}

// Puts the kMaxItems limit on each list read through it. A null result means the key is absent,
// which callers treat as an empty list.
const json* arrayField(const json& object, const char* key, const std::string& where) {
    return foundation::jsonfields::arrayField(object, key, where, kMaxItems);
}

std::pair<double, double> sizeField(const json& object, const char* key, std::pair<double, double> fallback,
                                    const std::string& where) {
    return foundation::jsonfields::sizeField(object, key, fallback, kMinPageSize, kMaxPageSize, where);
}

std::vector<PageText> textsField(const json& object, const std::string& where) {
    std::vector<PageText> texts;
    const json* list = arrayField(object, "texts", where);
    if (list == nullptr) return texts;
    for (const json& t : *list) {
        if (!t.is_object()) refuse(where + ": a text is not an object");
        PageText text;
        text.text = stringField(t, "text", "", where);
        // Negative positions are accepted down to -kMaxPageSize, so a text may start outside the
        // page.
        text.x = numberField(t, "x", 36, -kMaxPageSize, kMaxPageSize, where);
        text.y = numberField(t, "y", 100, -kMaxPageSize, kMaxPageSize, where);
        text.size = numberField(t, "size", 12, 1, 720, where);
        texts.push_back(std::move(text));
    }
    return texts;
}

// Accepts three forms of "pages": absent for a single page, a number for that many alike pages, or
// a list that describes each page. The document's "pageSize" serves as the size of any page that
// states none.
void readPages(const json& j, Document& doc) {
    const auto [width, height] = sizeField(j, "pageSize", {612, 792}, "document");
    const json* pages = member(j, "pages");
    if (pages == nullptr) {
        doc.pages.resize(1);
    } else if (pages->is_number_integer()) {
        const auto n = pages->get<std::int64_t>();
        // Must come before the resize, or a short file could ask for billions of pages.
        if (n < 1 || n > kMaxPages) refuse("\"pages\" is outside 1 to 9999");
        doc.pages.resize(static_cast<std::size_t>(n));
    } else if (pages->is_array()) {
        if (pages->empty() || pages->size() > kMaxPages) refuse("\"pages\" must list 1 to 9999 pages");
        for (const json& p : *pages) {
            // The page is not in doc.pages yet, hence the + 1: the first entry is reported as
            // "page 1". The other readers number their entries the same way.
            const std::string where = "page " + std::to_string(doc.pages.size() + 1);
            if (!p.is_object()) refuse(where + " is not an object");
            DocumentPage page;
            page.name = stringField(p, "name", "", where);
            std::tie(page.width, page.height) = sizeField(p, "size", {width, height}, where);
            page.texts = textsField(p, where);
            doc.pages.push_back(std::move(page));
        }
    } else {
        refuse("\"pages\" is neither a number nor a list");
    }
    // Pages made by resize() have not been given the document's size yet. Listed pages already
    // have theirs, and this loop must not overwrite it.
    if (pages == nullptr || pages->is_number_integer())
        for (DocumentPage& page : doc.pages) {
            page.width = width;
            page.height = height;
        }

    // A stated count is a promise about the pages: a file that breaks it is
    // broken, whichever of the two is wrong.
    const int count = static_cast<int>(doc.pages.size());
    // Applies to all three forms: "pages": 3 with "pageCount": 4 is refused, and with no "pages"
    // the only count that passes is 1.
    if (const json* stated = member(j, "pageCount")) {
        if (!stated->is_number_integer() || stated->get<std::int64_t>() != count)
            refuse("\"pageCount\" says " + stated->dump() + " but the document has " + std::to_string(count) +
                   " pages");
    }
}

// Gives a name to each page that has none, so it needs the pages in place and their own names
// already read.
void nameSections(const json& j, Document& doc) {
    const int count = static_cast<int>(doc.pages.size());
    if (const json* sections = arrayField(j, "sections", "document")) {
        for (const json& s : *sections) {
            const std::string where = "section " + std::to_string(doc.sections.size() + 1);
            if (!s.is_object()) refuse(where + " is not an object");
            DocumentSection section;
            section.page = intField(s, "page", 1, 1, count, where);
            section.start = intField(s, "start", 1, 1, 99999, where);
            section.prefix = stringField(s, "prefix", "", where);
            doc.sections.push_back(std::move(section));
        }
    }
    // Being stable, the sort keeps file order for sections that start on the same page. The loop
    // below steps past the earlier ones, so the last one in the file names the pages.
    std::stable_sort(doc.sections.begin(), doc.sections.end(),
                     [](const DocumentSection& a, const DocumentSection& b) { return a.page < b.page; });
    // The naming loop begins with the first section, so one must cover page 1. Without this, a
    // first section at page 3 with start 1 would number page 1 as 1 + 1 - 3 = -1.
    if (doc.sections.empty() || doc.sections.front().page != 1)
        doc.sections.insert(doc.sections.begin(), DocumentSection{});
    std::size_t s = 0;
    // Pages and sections both ascend, so s only moves forward and one pass is enough.
    for (int k = 1; k <= count; ++k) {
        while (s + 1 < doc.sections.size() && doc.sections[s + 1].page <= k) ++s;
        const DocumentSection& section = doc.sections[s];
        DocumentPage& page = doc.pages[static_cast<std::size_t>(k - 1)];
        // A section at page 5 with start 1 and prefix "A-" names page 7 "A-3", since 1 + 7 - 5 =
        // 3. A name from the file is kept, and that page still counts in the numbering.
        if (page.name.empty()) page.name = section.prefix + std::to_string(section.start + k - section.page);
    }
}

void readTextFrames(const json& j, Document& doc) {
    const int count = static_cast<int>(doc.pages.size());
    const json* frames = arrayField(j, "textFrames", "document");
    if (frames == nullptr) return;
    for (const json& f : *frames) {
        const std::string where = "text frame " + std::to_string(doc.textFrames.size() + 1);
        if (!f.is_object()) refuse(where + " is not an object");
        TextFrameInfo frame{};
        // 0 is accepted here as well as 1 to count, unlike the page of a section.
        frame.page = intField(f, "page", 1, 0, count, where);
        frame.overflows = boolField(f, "overflows", false, where);
        doc.textFrames.push_back(frame);
    }
}

void readFonts(const json& j, Document& doc) {
    const json* fonts = arrayField(j, "fonts", "document");
    if (fonts == nullptr) return;
    for (const json& f : *fonts) {
        const std::string where = "font " + std::to_string(doc.fonts.size() + 1);
        FontInfo font{};
        if (f.is_string()) {
            // A bare string sets just the name; missing keeps the value that FontInfo{} gave it.
            font.name = f.get<std::string>();
        } else if (f.is_object()) {
            font.name = stringField(f, "name", "", where);
            font.missing = boolField(f, "missing", false, where);
        } else {
            refuse(where + " is neither a name nor an object");
        }
        doc.fonts.push_back(std::move(font));
    }
}

// A status written in the file is taken as it stands, without a look at the disk. The disk decides
// only when there is none, and it can answer normal or missing but not modified.
LinkStatus linkStatusField(const json& object, const std::string& path, const std::string& where) {
    const json* v = member(object, "status");
    if (v == nullptr) {
        std::error_code ec;
        // With the error code, exists() returns false instead of throwing when the path cannot be
        // examined, so such a link counts as missing.
        return !path.empty() && std::filesystem::exists(path, ec) ? LinkStatus::normal : LinkStatus::missing;
    }
    if (!v->is_string()) refuse(where + ": \"status\" is not a text");
    const std::string s = v->get<std::string>();
    if (s == "ok") return LinkStatus::normal;
    if (s == "missing") return LinkStatus::missing;
    if (s == "modified") return LinkStatus::modified;
    refuse(where + ": \"status\" is not \"ok\", \"missing\" or \"modified\"");
}

void readLinks(const json& j, const std::string& folder, Document& doc) {
    const int count = static_cast<int>(doc.pages.size());
    const json* links = arrayField(j, "links", "document");
    if (links == nullptr) return;
    for (const json& l : *links) {
        const std::string where = "link " + std::to_string(doc.links.size() + 1);
        if (!l.is_object()) refuse(where + " is not an object");
        DocumentLink link;
        const std::string written = stringField(l, "path", "", where);
        if (written.empty()) refuse(where + " has no \"path\"");
        // A relative path is taken from the document's folder: "links/a.tif" in "/jobs" becomes
        // "/jobs/links/a.tif". Absolute paths stay as written, and so does any path when no folder
        // is known.
        link.path = written.front() == '/' || folder.empty() ? written : foundation::joinPath(folder, written);
        link.name = stringField(l, "name", foundation::lastPathComponent(written), where);
        // Needs link.path set first, because the existence test must run on the resolved path and
        // not on the one written in the file.
        link.status = linkStatusField(l, link.path, where);
        link.page = intField(l, "page", 1, 0, count, where);
        link.effectivePpi = numberField(l, "effectivePpi", 300, 0, 1e6, where);
        link.colorSpace = stringField(l, "colorSpace", "CMYK", where);
        link.nonprinting = boolField(l, "nonprinting", false, where);
        doc.links.push_back(std::move(link));
    }
}

Document parseObject(const json& j, const std::string& folder, const std::string& fileName) {
    if (!j.is_object()) refuse("it is not an InDesign document");
    const json* type = member(j, "type");
    // The is_string() test has to precede get(), which throws a JSON type error on other values;
    // parseDocument() catches Refusal alone.
    if (type == nullptr || !type->is_string() || type->get<std::string>() != kDocumentType)
        refuse("it is not an InDesign document");
    Document doc;
    // The checks below cover the fallback too, so a file without "name" is refused if fileName is
    // empty. The explicit length 2 keeps the NUL character in the search set.
    doc.name = stringField(j, "name", fileName, "document");
    // The name becomes a file name when the document is packaged.
    if (doc.name.empty() || doc.name == "." || doc.name == ".." ||
        doc.name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        refuse("the document's name is not a file name");
    readPages(j, doc);
    nameSections(j, doc);
    readTextFrames(j, doc);
    readFonts(j, doc);
    readLinks(j, folder, doc);
    return doc;
}

}  // namespace

// error may be null. It is written only on failure, so after a success it still holds what the
// caller had in it. The result's path is left unset, as text alone has no location.
std::optional<Document> parseDocument(std::string_view text, const std::string& folder, const std::string& fileName,
                                      std::string* error) {
    const json j = foundation::jsonread::parseJsonOrDiscarded(text);
    if (j.is_discarded()) {
        if (error) *error = "it is not valid JSON";
        return std::nullopt;
    }
    try {
        return parseObject(j, folder, fileName);
    } catch (const Refusal& r) {
        if (error) *error = r.reason;
        return std::nullopt;
    }
}

std::optional<Document> readDocumentFile(const std::string& path, std::string* error) {
    std::string readError;
    const auto bytes = foundation::readWholeFile(path, kMaxFileSize, &readError);
    if (!bytes) {
        if (error) *error = readError;
        return std::nullopt;
    }
    // The view does not own the bytes, so bytes must stay alive until parseDocument() returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto doc = parseDocument(text, foundation::parentFolder(path), foundation::lastPathComponent(path), error);
    // Set here and not in the parser, so a document read from disk is the one that later counts as
    // saved.
    if (doc) doc->path = path;
    return doc;
}

Document newDocument(const std::string& name, int pageCount) {
    Document doc;
    doc.name = name;
    // Out-of-range counts are adjusted, not refused: 0 or -5 gives 1 page, and anything above
    // kMaxPages gives kMaxPages. Clamping before the cast keeps a negative count from becoming a
    // huge size.
    doc.pages.resize(static_cast<std::size_t>(std::clamp(pageCount, 1, kMaxPages)));
    for (std::size_t k = 0; k < doc.pages.size(); ++k) doc.pages[k].name = std::to_string(k + 1);
    // Leaves the section list non-empty, as nameSections() does for a document read from JSON.
    doc.sections.push_back({});
    return doc;
}

}  // namespace indesign
