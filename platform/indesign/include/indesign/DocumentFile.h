#pragma once
// InDesign documents as the simulated InDesign reads them from JSON files
// (docs/indesign-document-format.md): pages with names and sizes, text on
// them, text frames that overflow or not, the fonts used (installed or
// missing) and placed pictures (link path, state, effective resolution,
// colour space, printing or not). Reading checks the whole file: a file
// that is not JSON, not an InDesign document, or whose counts disagree
// (a stated page count that is not the number of pages, an item on a page
// the document lacks) is refused with a reason, never half read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "indesign/ScriptingDictionary.h"

namespace indesign {

inline constexpr int kMaxPages = 9999;
inline constexpr double kMinPageSize = 1, kMaxPageSize = 14400;

struct PageText {
    std::string text;
    double x = 0;
    double y = 0;
    double size = 12;
};

struct DocumentPage {
    std::string name;  // never empty
    double width = 612;
    double height = 792;
    std::vector<PageText> texts;
};

struct DocumentSection {
    int page = 1;   // absolute number of its first page
    int start = 1;  // that page's number in the section
    std::string prefix;
};

struct DocumentLink {
    std::string name;  // the file's name
    std::string path;  // absolute, or as written when the document has no folder
    LinkStatus status = LinkStatus::normal;
    int page = 0;  // 0: pasteboard
    double effectivePpi = 0;
    std::string colorSpace;
    bool nonprinting = false;
};

struct Document {
    std::string name;  // "Brochure.indd"
    std::string path;  // the file it was read from; "" for a new document
    std::vector<DocumentSection> sections;
    std::vector<DocumentPage> pages;        // at least one
    std::vector<TextFrameInfo> textFrames;  // page 0 to pages.size()
    std::vector<FontInfo> fonts;
    std::vector<DocumentLink> links;  // page 0 to pages.size()
};

// The value of the `type` field that makes a file an InDesign document.
inline constexpr const char* kDocumentType = "indesign";

// Reads a document from JSON text. `folder` is the folder of its file:
// relative link paths are taken from there, and a link without a stated
// state is missing when nothing is at its path. The name defaults to
// `fileName`. Nothing (and a reason in *error) when the text is refused.
std::optional<Document> parseDocument(std::string_view json, const std::string& folder, const std::string& fileName,
                                      std::string* error = nullptr);
// The same from a file; a file that cannot be read is refused too.
std::optional<Document> readDocumentFile(const std::string& path, std::string* error = nullptr);

// A never-saved document of `pageCount` empty pages (1 to kMaxPages).
Document newDocument(const std::string& name, int pageCount);

}  // namespace indesign
