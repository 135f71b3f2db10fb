/*
 * Keeps a host's world in plain public members that a test fills in, and answers the engine's
 * OutputHost calls from them. Opening a file copies its FakeProject out of `files` into a new
 * FakeDocument and makes that document current. Page, layout and output calls then work on
 * `current` and on that document's chosen layout, so both have to be set before pages are asked
 * for or a job is made. Output goes through produce(), which builds the job that output() records
 * before it reports an error or writes a file. The recorded vectors only grow; a test that wants a
 * clean record makes a new host.
 */
#pragma once
// A page-layout host for the engine's tests: open documents with projects,
// layouts and named pages, files the host can open, printers and output
// styles. It records what the engine asked for, and turns each output
// request into a job the way a host adapter would. Exported files are
// written for real, so the duplicate-file rule meets real files.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/run/OutputHost.h"

namespace enginetest {

using engine::DocumentId;
using engine::HostError;
using engine::HostFileKind;
using engine::kNoDocument;

struct FakeLayout {
    std::string name;
    std::vector<std::string> pageNames;
    // Masters take the first page indexes in pageName(), so this number shifts the index of each
    // ordinary page.
    int masterPages = 1;
};

struct FakeProject {
    std::string name;  // file name with extension
    std::vector<FakeLayout> layouts;
};

// A project of one layout with pages named "1".."n".
inline FakeProject simpleProject(const std::string& name, int pages = 3, const std::string& layout = "Layout 1") {
    // The layout starts with no pages and one master page; the loop adds the page names.
    FakeLayout l{layout, {}, 1};
    for (int i = 1; i <= pages; ++i) l.pageNames.push_back(std::to_string(i));
    return FakeProject{name, {l}};
}

struct FakeDocument {
    DocumentId id = kNoDocument;
    engine::WindowId window = 0;
    // Empty for a document that was never given a file; currentDocumentFile() still reports
    // success for it.
    std::optional<std::string> path;
    FakeProject project;
    // Zero-based index into project.layouts. It belongs to the document, so switching documents
    // and back keeps the chosen layout.
    int currentLayout = 0;
};

struct FakeFile {
    HostFileKind kind = HostFileKind::document;
    FakeProject project;
    // Makes openFile() answer -43 for this file although its kind is a document. The attempt is
    // still recorded.
    bool openFails = false;
};

// One output call as the host produced it.
struct FakeJob {
    bool isExport = false;
    engine::OutputKind kind = engine::OutputKind::print;
    bool suppressWarnings = false;
    std::string project;
    std::string layout;
    // The request's pages: all, first to last, or a list of sequence
    // numbers of the layout.
    bool pagesSet = false;
    bool allPages = false;
    // Taken from the request for all pages and for an interval; both bounds stay 0 for a list or
    // the host's default.
    int first = 0;
    int last = 0;
    std::vector<std::uint16_t> pageList;
    int copies = 1;
    // True from two copies upwards. For a request of one copy or fewer this stays false and
    // `copies` stays 1.
    bool copiesSet = false;
    std::string outputFile;
    std::optional<std::string> style;  // name of the applied style ("" for none)
    std::string jobName;
    bool customSlug = false;
    // The request, as it was handed over.
    engine::OutputRequest request;
};

// How the fake reports opening options in its call list.
inline const char* openOptionsName(engine::OpenOptions options) {
    switch (options) {
        case engine::OpenOptions::asUser: return "as user";
        case engine::OpenOptions::forOutput: return "for output";
        case engine::OpenOptions::forOutputWithoutWarnings: return "for output without warnings";
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that path
    // too.
    return "?";
}

class FakeOutputHost : public engine::OutputHost {
public:
    // ---- the world ----
    std::vector<FakeDocument> documents;  // open, in the host's order
    // Moved by opening, closing, makeDocumentCurrent() and makeLayoutCurrent(). Most answers
    // depend on it, so a test that adds several documents ends with the last one current.
    DocumentId current = kNoDocument;
    // Keyed by the exact path text. This is the host's own view and not the disk: an exported file
    // is written to disk but not added here, so fileExists() does not see it.
    std::map<std::string, FakeFile> files;
    std::optional<bool> postScriptPrinter = true;
    std::optional<std::string> printerName = std::string("Office Printer");
    // Names and the kind each makes (pdf or print); the first of a kind is
    // its default.
    std::vector<std::pair<std::string, engine::OutputKind>> styles = {{"Default PDF", engine::OutputKind::pdf},
                                                                      {"Default Print", engine::OutputKind::print}};
    // A non-zero value here or in exportError is returned by output() after the job has been
    // recorded, so a failed call still shows up in `calls` and `jobs`.
    HostError printError = 0;
    HostError exportError = 0;
    bool fileObjectsFail = false;
    // Documents the host makes current only so many more times, then
    // refuses (error -51).
    std::map<DocumentId, int> makeCurrentRefusals;
    // Layout indexes the host refuses to make current.
    std::set<int> layoutsThatCannotBeShown;
    // The current layout shows its master pages.
    bool showMasters = false;
    // Runs inside each output call, once the job is made.
    std::function<void(FakeJob&)> duringJob;

    // ---- what happened ----
    std::vector<std::string> calls;  // open, close, print, export
    std::vector<FakeJob> jobs;
    int arrowCursorCount = 0;
    // Drawing-port and make-current calls in order: "port 1001", "current 1".
    std::vector<std::string> windowSwitches;

    // Ids count up from 1 and the window is 1000 plus the id, so the first document is 1 in window
    // 1001. The new document goes last in the host's order and becomes current. Growing the vector
    // can move its elements, so pointers from find() must not be kept across this call.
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
    // Replaces an entry already stored under the path and resets openFails, so a test has to set
    // openFails after this call.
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
    DocumentId openDocumentAt(int index) override {
        if (index < 0 || index >= static_cast<int>(documents.size())) return kNoDocument;
        return documents[static_cast<std::size_t>(index)].id;
    }
    // The switch is recorded before it is checked, so refused attempts appear in windowSwitches
    // too. A failure leaves `current` as it was.
    HostError makeDocumentCurrent(DocumentId document) override {
        windowSwitches.push_back("current " + std::to_string(document));
        if (!find(document)) return -1;
        // The count drops on each try. With 2 stored, two calls succeed (2 to 1, 1 to 0) and the
        // third finds 0 and is refused, as are those after it. A document with no entry is not
        // limited.
        if (auto it = makeCurrentRefusals.find(document); it != makeCurrentRefusals.end() && it->second-- <= 0)
            return -51;
        current = document;
        return 0;
    }
    // Only records the call: the drawing port and the current document are separate, so `current`
    // does not move.
    HostError setDrawingPort(engine::WindowId window) override {
        windowSwitches.push_back("port " + std::to_string(window));
        return 0;
    }
    // A failure leaves `path` untouched. Success with an empty `path` means the document has no
    // file, so callers have to look at both.
    HostError currentDocumentFile(std::optional<std::string>& path) override {
        if (fileObjectsFail) return -1;
        const FakeDocument* d = find(current);
        if (!d) return -1;
        path = d->path;
        return 0;
    }
    HostError closeWindow(engine::WindowId window) override {
        auto it = std::find_if(documents.begin(), documents.end(), [&](const auto& d) { return d.window == window; });
        if (it == documents.end()) return -1;
        // Closing never saves.
        calls.push_back("close " + it->project.name + " without saving");
        // Has to be worked out before the erase, for the same reason. If the current document
        // closes, the last one in the list takes over: closing C out of A, B, C makes B current.
        // Closing another document leaves `current` alone.
        const bool wasCurrent = it->id == current;
        documents.erase(it);
        if (wasCurrent) current = documents.empty() ? kNoDocument : documents.back().id;
        return 0;
    }

    // ---- files ----
    bool fileExists(const std::string& path) override { return files.count(path) != 0; }
    HostFileKind fileKind(const std::string& path) override {
        auto it = files.find(path);
        return it == files.end() ? HostFileKind::unknown : it->second.kind;
    }
    HostError openFile(const std::string& path, engine::OpenOptions options) override {
        // Recorded before the checks, so a test can tell an open that failed from one that was not
        // tried.
        calls.push_back("open " + path + " " + openOptionsName(options));
        auto it = files.find(path);
        if (it == files.end() || it->second.openFails || it->second.kind != HostFileKind::document) return -43;
        // The stored project is copied, so later changes to the open document do not reach
        // `files`. Opening the same path twice gives two documents with different ids.
        addOpenDocument(it->second.project, path);
        return 0;
    }

    // ---- projects, layouts, pages ----
    engine::ProjectId currentProject() override {
        // A project's id is its document's id plus 500, so document 1 has project 501. The methods
        // that take a project subtract 500 to get back to the document.
        return find(current) ? static_cast<engine::ProjectId>(current + 500) : 0;
    }
    std::optional<std::string> projectName(engine::ProjectId project) override {
        const FakeDocument* d = find(static_cast<DocumentId>(project - 500));
        // A project with an empty name is reported as having none, just like an id that matches no
        // open document.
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
    // Success also makes the project's document current, without an entry in windowSwitches. A bad
    // project or index gives -1 and a refused layout -50; neither changes the document's layout or
    // `current`.
    HostError makeLayoutCurrent(engine::ProjectId project, int index) override {
        FakeDocument* d = findMutable(static_cast<DocumentId>(project - 500));
        if (!d || index < 0 || index >= static_cast<int>(d->project.layouts.size())) return -1;
        if (layoutsThatCannotBeShown.count(index)) return -50;
        d->currentLayout = index;
        current = d->id;
        return 0;
    }
    int currentLayoutIndex() const {
        const FakeDocument* d = find(current);
        return d ? d->currentLayout : -1;
    }
    std::optional<std::string> currentLayoutName() override {
        const FakeLayout* l = layout();
        if (!l) return std::nullopt;
        return l->name;
    }
    // Counts ordinary pages only; masterPageCount() gives the rest of the range that pageName()
    // indexes.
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
        // Page indexes count from 1 with the masters first. With 2 masters and 4 pages, index 3
        // gives k = 1, the first page; indexes 1 and 2 give k below 1 and have no name; index 7
        // gives k = 5, past the end.
        const int k = pageIndex - l->masterPages;
        if (k < 1 || k > static_cast<int>(l->pageNames.size())) return std::nullopt;
        return l->pageNames[static_cast<std::size_t>(k - 1)];
    }

    // ---- output ----
    engine::OutputResult output(const engine::OutputRequest& request) override {
        const bool isExport = request.kind != engine::OutputKind::print;
        FakeJob job = produce(request);
        if (!isExport) {
            calls.push_back("print " + job.project + " / " + job.layout);
            jobs.push_back(job);
            return {printError, printError != 0 ? "printing failed" : ""};
        }
        calls.push_back(std::string("export ") + (request.kind == engine::OutputKind::pdf ? "PDF " : "PS ") +
                        job.project + " / " + job.layout);
        jobs.push_back(job);
        if (exportError != 0) return {exportError, "export failed"};
        if (job.outputFile.empty()) return {-1, "no file"};
        std::ofstream out(job.outputFile, std::ios::binary | std::ios::trunc);
        out << (request.kind == engine::OutputKind::pdf ? "%PDF-1.4 " : "%!PS ") << job.project << " " << job.layout;
        // The stream tests false if the file could not be opened, for example because its folder
        // does not exist; that becomes -5000.
        return {out ? 0 : -5000, ""};
    }

    // ---- styles ----
    std::vector<std::string> outputStyleNames(engine::OutputKind kind) override {
        // Styles are either pdf or print, so a request for any other kind is answered with the
        // print styles.
        const engine::OutputKind styleKind = kind == engine::OutputKind::pdf ? kind : engine::OutputKind::print;
        std::vector<std::string> names;
        for (const auto& [name, k] : styles)
            if (k == styleKind) names.push_back(name);
        return names;
    }

    std::optional<bool> isPostScriptPrinter() override { return postScriptPrinter; }
    std::optional<std::string> currentPrinterName() override { return printerName; }
    void setArrowCursor() override { ++arrowCursorCount; }

private:
    // Gives null for an id that is not open. The pointer points into `documents` and holds only
    // until that vector changes.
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
        // Also covers a project without layouts: index 0 is not below a size of 0, so there is no
        // current layout.
        if (!d || d->currentLayout >= static_cast<int>(d->project.layouts.size())) return nullptr;
        return &d->project.layouts[static_cast<std::size_t>(d->currentLayout)];
    }

    // The host's side of an output call: the job the request describes.
    FakeJob produce(const engine::OutputRequest& request) {
        FakeJob job;
        job.request = request;
        job.isExport = request.kind != engine::OutputKind::print;
        job.kind = request.kind;
        job.suppressWarnings = request.suppressWarnings;
        // Project and layout come from what is current now and not from the request, so the job
        // shows whether the engine had switched to the right document and layout first.
        if (const FakeDocument* d = find(current)) job.project = d->project.name;
        job.layout = currentLayoutName().value_or("");
        using Kind = engine::PageSelection::Kind;
        job.pagesSet = request.pages.kind != Kind::hostDefault;
        job.allPages = request.pages.kind == Kind::all;
        if (request.pages.kind == Kind::all || request.pages.kind == Kind::interval) {
            job.first = request.pages.first;
            job.last = request.pages.last;
        }
        if (request.pages.kind == Kind::list) job.pageList = request.pages.pages;
        if (request.copies >= 2) {
            job.copies = request.copies;
            job.copiesSet = true;
        }
        if (job.isExport) job.outputFile = request.path;
        // A name missing from `styles` becomes the empty string. Only names are compared, so a
        // print style named in a PDF request is kept.
        job.style = std::find_if(styles.begin(), styles.end(),
                                 [&](const auto& s) { return s.first == request.styleName; }) == styles.end()
                        ? std::string()
                        : request.styleName;
        if (request.jobName) job.jobName = *request.jobName;
        job.customSlug = request.customSlug.has_value();
        // Runs before output() records the job, so the hook's changes reach `jobs` and, through
        // outputFile, the file that is written. During the hook `jobs` does not yet hold this job.
        if (duringJob) duringJob(job);
        return job;
    }

    // Not lowered when a document closes, so an old id or window number does not come to mean
    // another document.
    DocumentId nextId_ = 1;
};

}  // namespace enginetest
