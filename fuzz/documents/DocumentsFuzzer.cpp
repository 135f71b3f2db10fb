// Any bytes as a document file, classified and opened through the host's
// own entries (the file's kind as the host reports it, then opening it as
// a document).
//
// Properties: only a file of the project kind opens, reading the same text
// from memory takes the same decision, and a refused open
// leaves its reason among the host's warnings; an opened project's counts
// and indexes agree with each other: layouts, the current layout, pages
// within 1 to 9999, sections that start at page 1 in order and inside the
// layout, pages based on master pages the layout has, the page list (master
// pages first) and its page-number records, plates that are colours of the
// project, and, for the items, spreads that hold every page once, items on
// a page of their spread and a layer of the layout, box records and text
// line lists that read back as made, and box attributes whose codes are
// their names' bytes; and the project holds what the file says, as
// docs/document-format.md promises: as many layouts as the file lists (one
// without the field), each named as written ("Layout n" without a name),
// with the pages it gives (a number or an array; one without the field),
// each page named as written where it gives a name, and the file's colours
// after the nine of the default table, in order. Whichever way the host
// reads a text (a plain one with only the core fields straight into the
// project), it reads it as through the general parser's tree: the same text
// with a field no reader knows gives the same project, or the same reason.

#include "FuzzSupport.h"

#include "ProjectText.h"
#include "qxphost/Documents.h"
#include "qxphost/PageItems.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace {

using namespace qxphost;

void checkLayout(const Project& project, const Layout& layout) {
    FUZZ_CHECK(!layout.pages.empty() && layout.pages.size() <= 9999);
    FUZZ_CHECK(!layout.sections.empty() && layout.sections.front().page == 1);
    for (std::size_t s = 0; s < layout.sections.size(); ++s) {
        const Section& section = layout.sections[s];
        FUZZ_CHECK(section.page >= 1 && static_cast<std::size_t>(section.page) <= layout.pages.size());
        if (s > 0) FUZZ_CHECK(layout.sections[s - 1].page <= section.page);
    }
    for (const Page& page : layout.pages) {
        FUZZ_CHECK(!page.name.empty());
        FUZZ_CHECK(page.master.empty() || layout.masterNamed(page.master) != nullptr);
        FUZZ_CHECK(page.width >= 1 && page.width <= 14400 && page.height >= 1 && page.height <= 14400);
    }
    for (const MasterPage& master : layout.masterPages) FUZZ_CHECK(!master.name.empty());

    const int listSize = layout.pageListSize();
    FUZZ_CHECK(static_cast<std::size_t>(listSize) == layout.masterPages.size() + layout.pages.size());
    for (const int outside : {0, -1, listSize + 1}) {
        FUZZ_CHECK(!layout.pageListName(outside));
        FUZZ_CHECK(!layout.pageNumberRecord(outside));
    }
    const int masters = static_cast<int>(layout.masterPages.size());
    for (int index = 1; index <= listSize; ++index) {
        const auto name = layout.pageListName(index);
        const auto record = layout.pageNumberRecord(index);
        FUZZ_CHECK(name.has_value());
        FUZZ_CHECK(record.has_value() == (index > masters));
        if (!record) continue;
        const Page& page = layout.pages[static_cast<std::size_t>(index - masters - 1)];
        FUZZ_CHECK(*name == page.name);
        FUZZ_CHECK(record->firstIndex == index - masters);
        FUZZ_CHECK((record->secondIndex > xdk::kPageOutsideSection) == page.outsideSection);
        FUZZ_CHECK(record->sectionStart == static_cast<std::uint32_t>(page.sectionStart));
        const auto bytes = xdk::readPageNumberRecord(xdk::makePageNumberRecord(*record));
        FUZZ_CHECK(bytes && bytes->firstIndex == record->firstIndex && bytes->secondIndex == record->secondIndex);
    }
    for (const std::string& plate : layout.print.plates) FUZZ_CHECK(project.colorNumber(plate) != 0);
    FUZZ_CHECK(layout.bleed.type >= 0 && layout.bleed.type <= 2);
}

void checkItems(const Layout& layout, const LayoutItems& items) {
    FUZZ_CHECK(!items.layers.empty() && items.layers.front().name == "Default");
    std::set<std::string> layerNames;
    for (const Layer& layer : items.layers) FUZZ_CHECK(layerNames.insert(layer.name).second);

    std::vector<int> seen(layout.pages.size() + 1, 0);
    std::set<std::uint32_t> ids;
    for (const Spread& spread : items.spreads) {
        FUZZ_CHECK(!spread.pages.empty());
        FUZZ_CHECK(spread.id != 0 && ids.insert(spread.id).second);
        for (const int page : spread.pages) {
            FUZZ_CHECK(page >= 1 && static_cast<std::size_t>(page) <= layout.pages.size());
            ++seen[static_cast<std::size_t>(page)];
            FUZZ_CHECK(items.spreadOfPage(page) == &spread);
        }
        for (const PageItem& item : spread.items) {
            FUZZ_CHECK(item.id != 0 && ids.insert(item.id).second);
            FUZZ_CHECK(std::find(spread.pages.begin(), spread.pages.end(), item.page) != spread.pages.end());
            FUZZ_CHECK(items.layerNamed(item.layer) != nullptr);
            FUZZ_CHECK(item.shape >= 1 && item.shape <= 7);
            FUZZ_CHECK(!item.picture || item.content == xdk::kContentPicture);
            const auto box = xdk::readBoxRecord(xdk::makeBoxRecord(boxRecordOf(item)));
            FUZZ_CHECK(box && *box == boxRecordOf(item));
            const xdk::Handle lines = textLinesOf(item);
            const std::size_t expected =
                item.content == xdk::kContentText
                    ? static_cast<std::size_t>(std::max(item.textLines, item.textOverflows ? 1 : 0))
                    : 0;
            FUZZ_CHECK(xdk::textLineCount(lines) == expected);
            FUZZ_CHECK(xdk::lastTextLineNotPlaced(lines) == (expected > 0 && item.textOverflows));
            // An attribute's code is its four bytes as they lie in memory.
            for (const xdk::OSType code : item.attributes) {
                const char bytes[4] = {static_cast<char>(code), static_cast<char>(code >> 8),
                                       static_cast<char>(code >> 16), static_cast<char>(code >> 24)};
                FUZZ_CHECK(boxAttributeCode(std::string_view(bytes, 4)) == code);
            }
        }
    }
    for (std::size_t page = 1; page < seen.size(); ++page) FUZZ_CHECK(seen[page] == 1);
}

void checkProject(const Project& project, const std::string& path) {
    FUZZ_CHECK(project.kind == HostFileKind::project);
    FUZZ_CHECK(project.path == path);
    FUZZ_CHECK(!project.layouts.empty() && project.layouts.size() <= 999);
    FUZZ_CHECK(project.currentLayout < project.layouts.size());
    FUZZ_CHECK(project.colors.size() <= 0xFFFF);
    std::set<xdk::LayoutRefValue> refs;
    for (const Layout& layout : project.layouts) {
        FUZZ_CHECK(layout.ref != 0 && refs.insert(layout.ref).second);
        checkLayout(project, layout);
    }
    const ProjectItems* items = projectItems(project);
    FUZZ_CHECK(items != nullptr && items->layouts.size() == project.layouts.size());
    for (std::size_t i = 0; i < project.layouts.size(); ++i) checkItems(project.layouts[i], items->layouts[i]);
    for (const std::string& font : items->fonts) FUZZ_CHECK(!font.empty());
}

// What the file itself says, read with a plain JSON parser.
void checkAgainstFile(const Project& project, const std::string& text) {
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    FUZZ_CHECK(file.is_object());
    const auto layouts = file.find("layouts");
    if (layouts == file.end() || layouts->is_null()) {
        FUZZ_CHECK(project.layouts.size() == 1 && project.layouts[0].name == "Layout 1" &&
                   project.layouts[0].pages.size() == 1);
    } else {
        FUZZ_CHECK(layouts->is_array() && layouts->size() == project.layouts.size());
        for (std::size_t i = 0; i < project.layouts.size(); ++i) {
            const nlohmann::json& l = (*layouts)[i];
            const Layout& layout = project.layouts[i];
            const auto name = l.find("name");
            if (name != l.end() && name->is_string())
                FUZZ_CHECK(layout.name == name->get<std::string>());
            else if (name == l.end() || name->is_null())
                FUZZ_CHECK(layout.name == "Layout " + std::to_string(i + 1));
            const auto pages = l.find("pages");
            if (pages == l.end() || pages->is_null()) {
                FUZZ_CHECK(layout.pages.size() == 1);
            } else if (pages->is_array()) {
                FUZZ_CHECK(layout.pages.size() == pages->size());
                for (std::size_t p = 0; p < pages->size(); ++p) {
                    const auto pageName = (*pages)[p].find("name");
                    if (pageName != (*pages)[p].end() && pageName->is_string() && !pageName->get<std::string>().empty())
                        FUZZ_CHECK(layout.pages[p].name == pageName->get<std::string>());
                }
            } else if (pages->is_number_unsigned()) {
                FUZZ_CHECK(layout.pages.size() == pages->get<std::uint64_t>());
            }
        }
    }
    const auto colors = file.find("colors");
    if (colors != file.end() && colors->is_array()) {
        FUZZ_CHECK(project.colors.size() >= colors->size());
        const std::size_t first = project.colors.size() - colors->size();
        for (std::size_t c = 0; c < colors->size(); ++c)
            if ((*colors)[c].is_string()) FUZZ_CHECK(project.colors[first + c] == (*colors)[c].get<std::string>());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratchHome() + "/Document.qxp";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const HostFileKind kind = classifyHostFile(path);
    const xdk::OSType type = fileTypeOf(kind);
    FUZZ_CHECK(type == xdk::kFileTypeProject || type == xdk::kFileTypeLibrary || type == xdk::kFileTypeBook ||
               type == kFileTypeText);

    HostDocuments documents;
    xdk::DocID id = xdk::kNoDocument;
    const xdk::XTError opened = documents.openFile(path, 1, &id);
    // The same text read from memory takes the same decision.
    std::string reason;
    const auto fromText = parseProject(fuzz::text(data, size), &reason);
    FUZZ_CHECK(fromText.has_value() == (opened == xdk::kNoErr));
    FUZZ_CHECK(fromText.has_value() || !reason.empty());
    if (const auto general = projecttext::withUnknownField(fuzz::text(data, size))) {
        std::string generalReason;
        const auto throughTree = parseProject(*general, &generalReason);
        FUZZ_CHECK(throughTree.has_value() == fromText.has_value());
        if (fromText)
            FUZZ_CHECK(projecttext::projectText(*fromText) == projecttext::projectText(*throughTree));
        else
            FUZZ_CHECK(reason == generalReason);
    }
    if (opened != xdk::kNoErr) {
        FUZZ_CHECK(id == xdk::kNoDocument && documents.openDocumentCount() == 0);
        FUZZ_CHECK(documents.warnings().size() == 1 && !documents.warnings().front().empty());
        return 0;
    }
    FUZZ_CHECK(kind == HostFileKind::project);
    FUZZ_CHECK(documents.openDocumentCount() == 1);
    const OpenDocument* document = documents.find(id);
    FUZZ_CHECK(document != nullptr && documents.current() == document);
    checkProject(document->project, path);
    checkAgainstFile(document->project, fuzz::text(data, size));
    for (const Layout& layout : document->project.layouts) {
        Layout* found = nullptr;
        FUZZ_CHECK(documents.findLayout(layout.ref, &found) == document && found == &layout);
    }
    FUZZ_CHECK(documents.currentLayout() == &document->project.layouts[document->project.currentLayout]);
    // Opening the same file again finds the open document.
    xdk::DocID again = xdk::kNoDocument;
    FUZZ_CHECK(documents.openFile(path, 31, &again) == xdk::kNoErr && again == id);
    FUZZ_CHECK(documents.closeDocument(id) == xdk::kNoErr && documents.openDocumentCount() == 0);
    return 0;
}
