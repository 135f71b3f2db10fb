#pragma once
// The simulated host's documents as it reads them from JSON files: projects
// with layouts, pages (named by their sections), master pages, colours,
// print settings and bleed. The format is described in
// docs/document-format.md; other parts of the host add sections of their
// own through addDocumentSectionParser.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "xdk/FuncGroups.h"
#include "xdk/HostRecords.h"

namespace qxphost {

// What the host makes of a file, by its `type` field.
enum class HostFileKind { notHostFile, project, library, book };

// The file type the host reports for each kind.
inline constexpr xdk::OSType kFileTypeText = xdk::fourCC("TEXT");
xdk::OSType fileTypeOf(HostFileKind kind);

// A list of names that shares one of the host's constant lists (the default
// colour table, the default plates) until it is changed, so that a document
// read does not copy the defaults into every project and layout.
class NameList {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    NameList() = default;
    // Shares `constant`, which lives as long as the program.
    explicit NameList(const std::vector<std::string>& constant) : shared_(&constant) {}
    NameList(std::initializer_list<std::string> names) : own_(names) {}

    const std::vector<std::string>& names() const { return shared_ ? *shared_ : own_; }
    bool shares(const std::vector<std::string>& constant) const { return shared_ == &constant; }
    std::size_t size() const { return names().size(); }
    bool empty() const { return names().empty(); }
    const_iterator begin() const { return names().begin(); }
    const_iterator end() const { return names().end(); }
    const std::string& operator[](std::size_t index) const { return names()[index]; }

    void clear() {
        shared_ = nullptr;
        own_.clear();
    }
    void push_back(std::string name) { own().push_back(std::move(name)); }

    friend bool operator==(const NameList& a, const NameList& b) { return a.names() == b.names(); }
    friend bool operator==(const NameList& a, const std::vector<std::string>& b) { return a.names() == b; }

private:
    std::vector<std::string>& own() {
        if (shared_) {
            own_ = *shared_;
            shared_ = nullptr;
        }
        return own_;
    }

    const std::vector<std::string>* shared_ = nullptr;
    std::vector<std::string> own_;
};

// The host's default colour table, numbered from 1, and the plates a layout
// separates into unless its file names others.
const std::vector<std::string>& defaultColors();
const std::vector<std::string>& defaultPlates();

struct PageText {
    std::string text;
    double x = 0;
    double y = 0;
    double size = 12;
};

struct MasterPage {
    std::string name;
    std::vector<PageText> texts;
};

struct Section {
    int page = 1;              // sequence number of its first page
    int start = 1;             // number of that page in the section
    std::string format = "1";  // "1", "i", "I", "a", "A"
    std::string prefix;
};

struct Page {
    std::string name;    // as the host shows it, section numbering applied
    std::string master;  // the master page it is based on; "" for none
    double width = 612;
    double height = 792;
    std::vector<PageText> texts;
    bool outsideSection = false;
    int sectionStart = 1;  // start number of its section
};

struct PrintSettings {
    bool negative = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    // The reciprocal of the scale, as the host's settings record keeps it:
    // 100 % is 1.0, 50 % is 2.0.
    xdk::Fixed scale = xdk::kFixedOne;
    bool separations = false;
    NameList plates{defaultPlates()};
};

struct BleedSetting {
    std::int16_t type = 0;  // 0 page items, 1 four edges, 2 one amount
    xdk::Fixed amount = 0;
    std::array<xdk::Fixed, 4> edges{};
};

// How a host version lists a layout's pages for page names and page-number
// records.
enum class PageList { mastersFirst, documentPagesOnly };

struct Layout {
    xdk::LayoutRefValue ref = 0;  // unique in the running host; 0 until opened
    std::string name;
    double pageWidth = 612;
    double pageHeight = 792;
    bool showingMasterPages = false;
    // A web layout: the host answers that it is not a print layout.
    bool web = false;
    std::vector<MasterPage> masterPages;
    std::vector<Section> sections;
    std::vector<Page> pages;
    PrintSettings print;
    BleedSetting bleed;

    // Pages of the host's page list, index from 1: master pages first, or
    // the document pages alone, as the host version lists them.
    int pageListSize(PageList list = PageList::mastersFirst) const {
        return static_cast<int>(mastersListed(list) + pages.size());
    }
    // The name at an index of the page list; nothing outside it.
    std::optional<std::string> pageListName(int index, PageList list = PageList::mastersFirst) const;
    // The page-number record of a page-list index; nothing for a master
    // page or outside the list. Its indexes are those of the page list.
    std::optional<xdk::PageNumberRecord> pageNumberRecord(int index, PageList list = PageList::mastersFirst) const;
    const MasterPage* masterNamed(const std::string& name) const;

private:
    std::size_t mastersListed(PageList list) const { return list == PageList::mastersFirst ? masterPages.size() : 0; }
};

struct Project {
    HostFileKind kind = HostFileKind::project;
    std::string path;      // POSIX path of its file; "" for one never saved
    std::string fileName;  // "Brochure.qxp"; "" for one never saved
    bool singleLayout = true;
    NameList colors;  // colour table, number n at index n - 1
    std::vector<Layout> layouts;
    std::size_t currentLayout = 0;
    // What other parts of the host read from the file, by their own key. A
    // part may keep what it would make of an absent section for later and
    // make it when first asked, of a const project too: hence mutable.
    mutable std::map<std::string, std::any> extensions;

    // The name of colour number n (1-based); nothing for 0 or an unknown one.
    std::optional<std::string> colorName(std::uint16_t number) const;
    // The number of a colour by name; 0 when the table has none.
    std::uint16_t colorNumber(const std::string& name) const;
};

// Page names as sections write them.
std::string formatPageNumber(int number, const std::string& format);

// The file's kind by its `type` field; a missing or unreadable file, or one
// that is not a JSON object with a known type, is not a host file.
HostFileKind classifyHostFile(const std::string& path);

// Reads a project file; nothing (with a reason) when it is not a project or
// its content is wrong.
std::optional<Project> readProjectFile(const std::string& path, std::string* error = nullptr);
// A file read and parsed once for both questions the host asks of it: its
// kind (as classifyHostFile) and, for a project, the project (as
// readProjectFile) or why it cannot be one.
struct ReadHostFile {
    bool readable = false;  // the file could be read at all
    HostFileKind kind = HostFileKind::notHostFile;
    std::optional<Project> project;
    std::string error;
};
ReadHostFile readHostFile(const std::string& path);
// The same from JSON text (path and file name are left empty).
std::optional<Project> parseProject(const std::string& json, std::string* error = nullptr);

// A parser of a further section of project files (see document-format.md).
using DocumentSectionParser = std::function<bool(const nlohmann::json& file, Project& project, std::string& error)>;
// What a section parser reads of a file.
enum class SectionFields {
    any,      // any field, the core ones included
    ownOnly,  // fields of its own only: a file with nothing but the core
              // fields reads to it as an empty object, and may be handed
              // to it as one (without the file's tree)
};
// Registers a parser for every later read; answers an id for removal.
int addDocumentSectionParser(DocumentSectionParser parser, SectionFields fields = SectionFields::any);
void removeDocumentSectionParser(int id);

}  // namespace qxphost
