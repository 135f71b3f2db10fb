/*
 * Holds an in-memory world of documents, files and styles that a test fills through public fields,
 * and answers the engine's queries from it. Layout and page queries start from the current
 * document, so what is current decides their answers. Print and export both run through produce,
 * which builds a FakeJob and hands its address to the engine's job information callback. The job
 * setters write into that same object through the pointer, and the finished job is then copied
 * into the jobs list for the test to read.
 */
#pragma once
// A page-layout host for the engine's tests: open documents with projects,
// layouts and named pages, files the host can open, printers and output
// styles. It records what the engine asked for and, like a real host, calls
// the engine's print-job callbacks re-entrantly inside print and export
// while they are switched on. Exported files are written for real, so the
// duplicate-file rule meets real files.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/LotvanePrint.h"
#include "engine/OutputHost.h"
#include "engine/OutputNaming.h"
#include "foundation/Strings.h"
#include "xdk/CallbackRecords.h"

namespace enginetest {

using engine::DocumentId;
using engine::HostError;
using engine::HostFileKind;
using engine::kNoDocument;

struct FakeLayout {
    std::string name;
    std::vector<std::string> pageNames;
    // Shifts the page indexes: with 1 master page, index 2 is the first entry of pageNames.
    int masterPages = 1;
};

// Copied by value when a document is opened, so a later change to the file's entry does not reach
// the open document.
struct FakeProject {
    std::string name;  // file name with extension
    std::vector<FakeLayout> layouts;
};

// A project of one layout with pages named "1".."n".
inline FakeProject simpleProject(const std::string& name, int pages = 3, const std::string& layout = "Layout 1") {
    FakeLayout l{layout, {}, 1};
    // A page count of zero or less gives a layout without pages.
    for (int i = 1; i <= pages; ++i) l.pageNames.push_back(std::to_string(i));
    return FakeProject{name, {l}};
}

// The numbers for one document differ by kind: document 1 has window 1001, project 501 and, for
// its first layout, layout id 101.
struct FakeDocument {
    DocumentId id = kNoDocument;
    engine::WindowId window = 0;
    // No value means the document has no file, which currentDocumentFile reports as success with
    // an empty path.
    std::optional<std::string> path;
    FakeProject project;
    int currentLayout = 0;
};

struct FakeFile {
    HostFileKind kind = HostFileKind::document;
    FakeProject project;
    // Makes openFile fail while fileExists and fileKind still answer as usual.
    bool openFails = false;
};

// One print or export call as the host produced it.
struct FakeJob {
    bool isExport = false;
    foundation::FourCharCode format = 0;
    std::uint32_t flags = 0;
    std::string project;
    std::string layout;
    // Tells a page range set by the engine from the untouched defaults.
    bool pagesSet = false;
    bool allPages = false;
    int first = 0;
    int last = 0;
    std::vector<engine::PageListEntry> pageList;
    int copies = 1;
    // Tells an explicit count of 1 from the default of 1.
    bool copiesSet = false;
    std::string outputFile;
    // No value at all means that applyOutputStyle was not called for this job.
    std::optional<std::string> style;  // name of the applied style ("" for none)
    std::string jobName;
    int jobInfoCalls = 0;
};

class FakeOutputHost : public engine::OutputHost {
public:
    // ---- the world ----
    std::vector<FakeDocument> documents;  // open, in the host's order
    DocumentId current = kNoDocument;
    std::map<std::string, FakeFile> files;
    std::optional<bool> postScriptPrinter = true;
    std::optional<std::string> printerName = std::string("Office Printer");
    // A style's id is its position plus one, which keeps 0 free for "no style". The order matters
    // as well: the first style with a matching format is the default for that format.
    std::vector<std::pair<std::string, foundation::FourCharCode>> styles = {
        {"Default PDF", engine::kOutputFormatPDF}, {"Default Print", engine::kOutputFormatPostScript}};
    // Returned only after the callbacks have run and the job has been recorded, so a failed print
    // still appears in the jobs list.
    HostError printError = 0;
    HostError exportError = 0;
    bool fileObjectsFail = false;
    // Layout indexes the host refuses to make current.
    std::set<int> layoutsThatCannotBeShown;
    // The current layout shows its master pages.
    bool showMasters = false;
    // Runs inside each print or export, after the callbacks.
    std::function<void(FakeJob&)> duringJob;

    // ---- what happened ----
    std::vector<std::string> calls;  // open, close, print, export
    // A job is added after its callbacks are finished, so code running inside duringJob does not
    // find the running job here.
    std::vector<FakeJob> jobs;
    std::set<engine::PrintCallback> active;
    std::vector<std::string> callbackSwitches;  // "681 on", "653 off", ...
    int arrowCursorCount = 0;
    // Drawing-port and make-current calls in order: "port 1001", "current 1".
    std::vector<std::string> windowSwitches;

    // Makes the new document current and adds nothing to the call log; openFile writes its own
    // entry. Ids count up and are not reused after a close.
    DocumentId addOpenDocument(const FakeProject& project, std::optional<std::string> path = std::nullopt) {
        FakeDocument d;
        d.id = nextId_++;
        d.window = static_cast<engine::WindowId>(1000 + d.id);
        d.path = std::move(path);
        d.project = project;
        documents.push_back(d);
        current = d.id;
        return d.id;
    }
    // Replaces an entry with the same path, which also clears its openFails. The entry exists only
    // in this map: nothing is written to disk, and exported files are not added here, so
    // fileExists does not see them.
    void addFile(const std::string& path, const FakeProject& project, HostFileKind kind = HostFileKind::document) {
        files[path] = FakeFile{kind, project, false};
    }
    std::vector<std::string> openDocumentNames() const {
        std::vector<std::string> names;
        for (const auto& d : documents) names.push_back(d.project.name);
        return names;
    }
    const FakeDocument* currentDoc() const { return find(current); }

    // ---- documents ----
    DocumentId currentDocument() override { return current; }
    engine::WindowId documentWindow(DocumentId document) override {
        const FakeDocument* d = find(document);
        return d ? d->window : engine::kNoWindow;
    }
    int openDocumentCount() override { return static_cast<int>(documents.size()); }
    // Indexes are positions in the vector, so closing a document moves the later ones down by one.
    DocumentId openDocumentAt(int index) override {
        if (index < 0 || index >= static_cast<int>(documents.size())) return kNoDocument;
        return documents[static_cast<std::size_t>(index)].id;
    }
    HostError makeDocumentCurrent(DocumentId document) override {
        // Logged before the check, so a refused request is recorded too.
        windowSwitches.push_back("current " + std::to_string(document));
        if (!find(document)) return -1;
        current = document;
        return 0;
    }
    HostError setDrawingPort(engine::WindowId window) override {
        windowSwitches.push_back("port " + std::to_string(window));
        return 0;
    }
    HostError currentDocumentFile(std::optional<std::string>& path) override {
        // Both failures leave the caller's path untouched. A document without a file is no
        // failure: it returns 0 and clears the path.
        if (fileObjectsFail) return -1;
        const FakeDocument* d = find(current);
        if (!d) return -1;
        path = d->path;
        return 0;
    }
    HostError closeWindow(engine::WindowId window, std::int32_t option) override {
        auto it = std::find_if(documents.begin(), documents.end(), [&](const auto& d) { return d.window == window; });
        if (it == documents.end()) return -1;
        // The name and the current state must be read before the erase, which invalidates the
        // iterator. The option is only recorded and changes nothing here.
        calls.push_back("close " + it->project.name + " option " + std::to_string(option));
        const bool wasCurrent = it->id == current;
        documents.erase(it);
        // The last document in the list takes over: with A, B and C open and B current, closing B
        // makes C current. Closing a document that is not current leaves the current one alone.
        if (wasCurrent) current = documents.empty() ? kNoDocument : documents.back().id;
        return 0;
    }

    // ---- files ----
    bool fileExists(const std::string& path) override { return files.count(path) != 0; }
    HostFileKind fileKind(const std::string& path) override {
        auto it = files.find(path);
        return it == files.end() ? HostFileKind::unknown : it->second.kind;
    }
    HostError openFile(const std::string& path, std::uint32_t flags) override {
        calls.push_back("open " + path + " flags " + std::to_string(flags));
        auto it = files.find(path);
        // A missing path, a file marked as failing and a file of another kind all give the same
        // error, and the attempt is already in the call log. Opening one path twice succeeds and
        // gives two separate documents.
        if (it == files.end() || it->second.openFails || it->second.kind != HostFileKind::document) return -43;
        addOpenDocument(it->second.project, path);
        return 0;
    }

    // ---- projects, layouts, pages ----
    engine::ProjectId currentProject() override { return find(current) ? static_cast<engine::ProjectId>(current + 500) : 0; }
    std::optional<std::string> projectName(engine::ProjectId project) override {
        // Undoes the offset added by currentProject: project 503 is document 3. Project 0,
        // returned when nothing is current, matches no document.
        const FakeDocument* d = find(static_cast<DocumentId>(project - 500));
        if (!d || d->project.name.empty()) return std::nullopt;
        return d->project.name;
    }
    bool isSingleLayoutProject(engine::ProjectId project) override {
        const FakeDocument* d = find(static_cast<DocumentId>(project - 500));
        return d && d->project.layouts.size() == 1;
    }
    std::optional<int> layoutCount(engine::ProjectId project) override {
        const FakeDocument* d = find(static_cast<DocumentId>(project - 500));
        if (!d) return std::nullopt;
        return static_cast<int>(d->project.layouts.size());
    }
    HostError makeLayoutCurrent(engine::ProjectId project, int index) override {
        FakeDocument* d = findMutable(static_cast<DocumentId>(project - 500));
        // The checks come before any change, so a refused switch leaves the layout and the current
        // document as they were. On success the project's document becomes current too, so that
        // the layout queries that follow refer to it.
        if (!d || index < 0 || index >= static_cast<int>(d->project.layouts.size())) return -1;
        if (layoutsThatCannotBeShown.count(index)) return -50;
        d->currentLayout = index;
        current = d->id;
        return 0;
    }
    engine::LayoutId currentLayout() override {
        const FakeDocument* d = find(current);
        // The second layout of document 2 gives 2 * 100 + 1 + 1 = 202; 0 means that no document is
        // current.
        return d ? static_cast<engine::LayoutId>(d->id * 100 + d->currentLayout + 1) : 0;
    }
    std::optional<std::string> currentLayoutName() override {
        const FakeLayout* l = layout();
        if (!l) return std::nullopt;
        return l->name;
    }
    // Named pages only; master pages are counted separately, although page indexes run over both.
    int pageCount() override {
        const FakeLayout* l = layout();
        return l ? static_cast<int>(l->pageNames.size()) : 0;
    }
    int masterPageCount() override {
        const FakeLayout* l = layout();
        return l ? l->masterPages : 0;
    }
    bool showsMasterPages() override { return showMasters; }
    std::optional<std::string> pageName(int pageIndex) override {
        const FakeLayout* l = layout();
        if (!l) return std::nullopt;
        const int k = pageIndex - l->masterPages;
        // With 1 master page and 3 pages, indexes 2 to 4 give names; index 1 is the master page
        // and index 5 is past the end, so both give none.
        if (k < 1 || k > static_cast<int>(l->pageNames.size())) return std::nullopt;
        return l->pageNames[static_cast<std::size_t>(k - 1)];
    }

    // ---- what the custom slug asks while a page prints ----
    // Colours by number and the print settings of the current layout.
    std::map<std::uint16_t, std::string> colors = {{1, "Black"}, {2, "Cyan"}};
    std::optional<engine::PrintSettings> printSettings = engine::PrintSettings{};
    // Page k of the layout (index master pages + k) is numbered by its
    // second index, inside the section.
    std::optional<std::vector<std::uint8_t>> pageNumberRecord(int pageIndex) override {
        const FakeLayout* l = layout();
        if (!l) return std::nullopt;
        const int k = pageIndex - l->masterPages;
        if (k < 1 || k > static_cast<int>(l->pageNames.size())) return std::nullopt;
        // The number is stored low byte first in the last two of eight bytes: page 300 gives 44,
        // then 1.
        return std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(k & 0xFF),
                                         static_cast<std::uint8_t>(k >> 8)};
    }
    std::optional<std::string> colorName(std::uint16_t number) override {
        const auto it = colors.find(number);
        if (it == colors.end()) return std::nullopt;
        return it->second;
    }
    std::optional<engine::PrintSettings> currentPrintSettings() override { return printSettings; }

    // ---- output ----
    HostError printCurrentLayout(std::uint32_t flags) override {
        FakeJob job = produce(false, engine::kOutputFormatPostScript, flags);
        calls.push_back("print " + job.project + " / " + job.layout);
        jobs.push_back(job);
        return printError;
    }
    HostError exportCurrentLayout(foundation::FourCharCode format, std::uint32_t flags) override {
        FakeJob job = produce(true, format, flags);
        calls.push_back(std::string("export ") + (format == engine::kOutputFormatPDF ? "PDF " : "PS ") + job.project +
                        " / " + job.layout);
        // Recorded before the error checks, so failed exports can be examined as well.
        jobs.push_back(job);
        if (exportError != 0) return exportError;
        // The path comes from the job setters or duringJob. If the job information callback is off
        // and duringJob sets no path, the export ends here.
        if (job.outputFile.empty()) return -1;
        // An existing file at this path is emptied and overwritten; a path that cannot be opened
        // leads to the error below.
        std::ofstream out(job.outputFile, std::ios::binary | std::ios::trunc);
        out << (format == engine::kOutputFormatPDF ? "%PDF-1.4 " : "%!PS ") << job.project << " " << job.layout;
        return out ? 0 : -5000;
    }

    // ---- styles ----
    int outputStyleCount() override { return static_cast<int>(styles.size()); }
    engine::OutputStyleId outputStyleAt(int index) override {
        return index >= 0 && index < outputStyleCount() ? static_cast<engine::OutputStyleId>(index + 1) : 0;
    }
    std::optional<std::string> outputStyleName(engine::OutputStyleId style) override {
        // Valid ids run from 1 to the number of styles. The check for 0 must come first, because
        // the lookup subtracts one.
        if (style == 0 || style > styles.size()) return std::nullopt;
        return styles[style - 1].first;
    }
    std::optional<foundation::FourCharCode> outputStyleFormat(engine::OutputStyleId style) override {
        if (style == 0 || style > styles.size()) return std::nullopt;
        return styles[style - 1].second;
    }
    engine::OutputStyleId defaultOutputStyle(foundation::FourCharCode format) override {
        for (std::size_t i = 0; i < styles.size(); ++i)
            if (styles[i].second == format) return i + 1;
        return 0;
    }
    engine::OutputStyleId findOutputStyle(const std::string& name) override {
        for (std::size_t i = 0; i < styles.size(); ++i)
            if (styles[i].first == name) return i + 1;
        return 0;
    }

    // ---- the job ----
    HostError setJobPages(void* job, const std::vector<engine::PageListEntry>* list, bool allPages, std::int32_t first,
                          std::int32_t last) override {
        // The pointer must be the one produce passed to the callback: the cast is unchecked, and
        // the job it points to is a local object of that call.
        FakeJob* j = static_cast<FakeJob*>(job);
        j->pagesSet = true;
        j->allPages = allPages;
        j->first = first;
        j->last = last;
        // Each call replaces the whole list, and a null list empties it.
        j->pageList = list ? *list : std::vector<engine::PageListEntry>{};
        return 0;
    }
    HostError setJobCopies(void* job, std::int16_t copies) override {
        FakeJob* j = static_cast<FakeJob*>(job);
        j->copies = copies;
        j->copiesSet = true;
        return 0;
    }
    HostError setJobOutputFile(void* job, const std::string& path) override {
        static_cast<FakeJob*>(job)->outputFile = path;
        return 0;
    }
    HostError applyOutputStyle(void* job, engine::OutputStyleId style) override {
        // An unknown id, 0 included, is recorded as an empty name, which still differs from a
        // style that was never applied.
        static_cast<FakeJob*>(job)->style = outputStyleName(style).value_or("");
        return 0;
    }

    void setCallbackActive(engine::PrintCallback callback, bool on) override {
        // Each request is logged, even when it repeats the present state; the set below keeps just
        // the result.
        callbackSwitches.push_back(std::to_string(static_cast<int>(callback)) + (on ? " on" : " off"));
        if (on)
            active.insert(callback);
        else
            active.erase(callback);
    }

    std::optional<bool> isPostScriptPrinter() override { return postScriptPrinter; }
    std::optional<std::string> currentPrinterName() override { return printerName; }
    void setArrowCursor() override { ++arrowCursorCount; }

private:
    // The pointer goes into the documents vector, so opening or closing a document can invalidate
    // it. Use it before calling anything that may do so.
    const FakeDocument* find(DocumentId id) const {
        for (const auto& d : documents)
            if (d.id == id) return &d;
        return nullptr;
    }
    FakeDocument* findMutable(DocumentId id) {
        for (auto& d : documents)
            if (d.id == id) return &d;
        return nullptr;
    }
    const FakeLayout* layout() const {
        const FakeDocument* d = find(current);
        // Also covers a project without layouts, so callers need only test for null.
        if (!d || d->currentLayout >= static_cast<int>(d->project.layouts.size())) return nullptr;
        return &d->project.layouts[static_cast<std::size_t>(d->currentLayout)];
    }

    // The host's side of a print or export: the callbacks that are on, in
    // the host's order (job information once, then the job name).
    FakeJob produce(bool isExport, foundation::FourCharCode format, std::uint32_t flags) {
        FakeJob job;
        job.isExport = isExport;
        job.format = format;
        job.flags = flags;
        // Project and layout are noted before the callbacks, so the record names what was current
        // when the job began, even if a callback switches documents.
        if (const FakeDocument* d = find(current)) job.project = d->project.name;
        job.layout = currentLayoutName().value_or("");
        if (active.count(engine::PrintCallback::jobInfo)) {
            ++job.jobInfoCalls;
            engine::JobInfoCallback(&job);
        }
        // Checked after the first callback has returned, so a switch made inside that callback
        // already counts here. With this callback off, jobName stays empty.
        if (active.count(engine::PrintCallback::jobName)) {
            xdk::JobNameCBRec record;
            engine::RenamePrintJob(record.name, record.nameLength);
            job.jobName = foundation::utf8FromUtf16(std::u16string_view(record.name, record.nameLength));
        }
        // Gets the job by reference after the callbacks have filled it. Changes made here are kept
        // in the record, and an export writes to the outputFile left by this step.
        if (duringJob) duringJob(job);
        return job;
    }

    DocumentId nextId_ = 1;
};

}  // namespace enginetest
