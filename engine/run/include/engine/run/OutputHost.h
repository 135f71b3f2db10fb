#pragma once
// Everything the engine asks of the page-layout host during a run, and
// nothing more. The engine never calls a host directly: the XTension adapts
// this seam to the XTension interface, the InDesign application to its
// script handlers, and tests to a fake. One implementation is registered per
// process with setOutputHost().
//
// A unit of output is what one output call produces: a layout of a project,
// or a whole document where the host has no layouts. The engine hands the
// host ONE OutputRequest per unit and gets back one OutputResult; everything
// the host needs to make the job (pages, copies, style, file, job name,
// slug, warnings) is in the request, so the host never calls back into the
// engine to ask for its settings.
//
// Conventions, for every call unless its comment says otherwise:
// - Main thread only. Calls are made by the run (between the ticks of its
//   timer) and by the panels (filling pop-ups); none is made re-entrantly
//   from inside output().
// - "Current" means the host's current document / unit at the moment of the
//   call; the engine makes a document or unit current before asking about it.
// - Calls answering HostError give 0 on success. A failure changes nothing
//   the engine can see unless the comment says so.
// - Everything returned is a value the caller owns; nothing points into
//   the host.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CustomSlug.h"
namespace engine {

using HostError = std::int32_t;

// A host document (16-bit: the hosts number their open documents in 16 bits).
using DocumentId = std::int16_t;
inline constexpr DocumentId kNoDocument = -1;
// A document window; 0 stands for none.
using WindowId = std::uintptr_t;
inline constexpr WindowId kNoWindow = 0;
// A project (the file a document window shows); 0 stands for none.
using ProjectId = std::uint32_t;
inline constexpr ProjectId kNoProject = 0;

// What one output call produces. IDML is offered by the InDesign host only.
enum class OutputKind {
    print,       // to the current printer
    pdf,         // a PDF file
    postScript,  // a PostScript file
    idml,        // an IDML package
};

// How a document is opened.
enum class OpenOptions {
    asUser,                    // as the user would open it (the host's own defaults)
    forOutput,                 // for a run: the host may show its warnings
    forOutputWithoutWarnings,  // for a run: the host answers its own warnings
};

// Which pages of the unit the host outputs.
struct PageSelection {
    enum class Kind {
        hostDefault,  // the host's own choice: the request says nothing of pages
        all,          // every page; first and last give the unit's page span
        interval,     // first to last (numbers as the settings hold them)
        list,         // the pages of `pages`, in order, repeats kept
    };
    Kind kind = Kind::hostDefault;
    std::int32_t first = 0;
    std::int32_t last = 0;
    // Page sequence numbers of the unit (1 = its first page), each within
    // 1..page count.
    std::vector<std::uint16_t> pages;
    bool operator==(const PageSelection&) const = default;
};

// One unit of output, as the engine asks for it.
struct OutputRequest {
    OutputKind kind = OutputKind::print;
    PageSelection pages;
    // Copies to print; 1 leaves the host's own count. Files ignore it.
    std::int32_t copies = 1;
    // The output style (preset) by name, as outputStyleNames() gives them;
    // a name the host does not know leaves the job without a style.
    std::string styleName;
    // The file to write, for the file kinds; empty for print.
    std::string path;
    // The job's name (rename at print); nothing leaves the host's name.
    std::optional<std::string> jobName;
    // The engine's custom slug goes beside each page's registration marks:
    // everything it shows but the facts of each sheet, which the host adds
    // (engine/core/CustomSlug.h composes the text). Nothing: no slug.
    std::optional<CustomSlug> customSlug;
    // The host answers its own warnings instead of showing them.
    bool suppressWarnings = false;
};

// What became of a request: 0 and no message on success, else the host's
// error code and, where the host has one, its text.
struct OutputResult {
    HostError error = 0;
    std::string message;
    bool ok() const { return error == 0; }
};

// What the host makes of a file on disk.
enum class HostFileKind {
    unknown,      // the host cannot tell the file's type
    notHostFile,  // a file, but none of the host's documents
    document,     // a project the host can open and output
    library,      // a library of page items: nothing to output
    book,         // a book (a list of documents): not output as such
};

// A file the host names once for the whole of its opening: whether a file
// is there, what the host makes of it, and opening it all go through the one
// name, so the host looks the path up and reads the file only once.
class HostFile {
public:
    virtual ~HostFile() = default;
    // A file is there.
    virtual bool exists() = 0;
    // unknown for a file that is not there.
    virtual HostFileKind kind() = 0;
    // Opens it as the new current document; on failure no document is
    // opened and the current one stays.
    virtual HostError open(OpenOptions options) = 0;
};

class OutputHost {
public:
    virtual ~OutputHost() = default;

    // ---- documents and windows ----
    // Any time. kNoDocument when no document is open.
    virtual DocumentId currentDocument() = 0;
    virtual WindowId documentWindow(DocumentId document) = 0;
    virtual int openDocumentCount() = 0;
    // Open documents in the host's order, index from 0; kNoDocument past the end.
    virtual DocumentId openDocumentAt(int index) = 0;
    // On failure the current document stays what it was.
    virtual HostError makeDocumentCurrent(DocumentId document) = 0;
    // The POSIX path of the current document's file. Nonzero when the host
    // cannot give a file object at all; 0 with no path for a document that
    // was never saved.
    virtual HostError currentDocumentFile(std::optional<std::string>& path) = 0;
    // Closes a document window without saving; the run closes only windows
    // it opened. On failure the window stays open.
    virtual HostError closeWindow(WindowId window) = 0;
    // Makes the document window's port the one the host draws into; a build
    // whose host needs it calls this before making the window's document
    // current. 0 by default: a host without ports has nothing to set.
    virtual HostError setDrawingPort(WindowId window);

    // ---- files ----
    // Any time. The host can name the file at the path and a file is there.
    virtual bool fileExists(const std::string& path) = 0;
    // unknown for a file that is not there.
    virtual HostFileKind fileKind(const std::string& path) = 0;
    // Opens a file as the new current document. On failure no document is
    // opened and the current one stays.
    virtual HostError openFile(const std::string& path, OpenOptions options) = 0;
    // The file at the path for the questions of its opening. By default each
    // question goes through fileExists, fileKind and openFile above.
    virtual std::unique_ptr<HostFile> hostFile(const std::string& path);

    // ---- projects, units and pages (of the current document) ----
    // A "layout" below is the host's unit of output; a host without layouts
    // answers one layout per document, named as the document.
    virtual ProjectId currentProject() = 0;
    // The project's file name, extension included; nothing when it has none.
    virtual std::optional<std::string> projectName(ProjectId project) = 0;
    virtual bool isSingleLayoutProject(ProjectId project) = 0;
    // Nothing when the host gives no count.
    virtual std::optional<int> layoutCount(ProjectId project) = 0;
    // Makes the layout (index from 0) of the project the current view; on
    // failure the previous layout stays current.
    virtual HostError makeLayoutCurrent(ProjectId project, int index) = 0;
    virtual std::optional<std::string> currentLayoutName() = 0;
    // Document pages of the current layout (master pages not counted).
    virtual int pageCount() = 0;
    virtual int masterPageCount() = 0;
    // Whether the current layout shows its master pages.
    virtual bool showsMasterPages() = 0;
    // The name of a page by its index in the host's page list, which begins
    // with the master pages (index from 1); nothing when it has none.
    virtual std::optional<std::string> pageName(int pageIndex) = 0;

    // ---- output ----
    // Outputs the current layout as the request asks. Only while a run
    // outputs a unit, never re-entrantly. The request is the caller's and
    // is read only during the call. A file kind writes request.path (an
    // existing file there is the caller's to deal with first); the result
    // carries the host's error and message, and on failure a file may or
    // may not have been written.
    virtual OutputResult output(const OutputRequest& request) = 0;

    // ---- output styles (presets) ----
    // Any time. The names of the host's styles that can produce `kind`, the
    // host's default for the kind first; print styles also make PostScript
    // files. Empty when the host has none.
    virtual std::vector<std::string> outputStyleNames(OutputKind kind) = 0;

    // ---- printing system and cursor ----
    // Any time. Of a new print session; nothing when any printing-system
    // call fails.
    virtual std::optional<bool> isPostScriptPrinter() = 0;
    virtual std::optional<std::string> currentPrinterName() = 0;
    virtual void setArrowCursor() = 0;
};

// The process's host; nullptr until one is registered. The deliverable
// registers its host at setup, keeps ownership, and registers nullptr before
// the host goes; a run without a host does not start.
void setOutputHost(OutputHost* host);
OutputHost* outputHost();

}  // namespace engine
