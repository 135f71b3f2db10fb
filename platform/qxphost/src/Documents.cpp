/*
 * Keeps the list of open documents and the id of the current one, and opens, creates, finds and
 * closes them. Opening a file and making a new project both end in openProject, which hands out
 * the ids, builds the window and makes the document current. Closing by window or by id ends in
 * closeDocument, which picks the next current document. The lookups scan open_ in order and return
 * pointers the list still owns, so they go stale once that document is closed.
 */
#include "qxphost/Documents.h"

#include <algorithm>
#include <filesystem>

#include "PlainPath.h"
#include "foundation/Fixed.h"
#include "qxphost/PageItems.h"

namespace qxphost {

xdk::XTError HostDocuments::currentDocument(xdk::DocID* out) const {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = current_;
    // With nothing open the caller still gets kNoDocument in *out along with the error, so *out is
    // never left unset past the null check.
    return current_ == xdk::kNoDocument ? xdk::kXTErrNotFound : xdk::kNoErr;
}

xdk::XTError HostDocuments::documentByIndex(std::int32_t index, xdk::DocID* out) const {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = xdk::kNoDocument;
    // The index is zero-based and follows open_, so closing a document shifts the later ones down
    // by one. An index kept across a close may then name another document.
    if (index < 0 || index >= openDocumentCount()) return xdk::kXTErrNotFound;
    *out = open_[static_cast<std::size_t>(index)]->id;
    return xdk::kNoErr;
}

xdk::XTError HostDocuments::makeCurrent(xdk::DocID doc) {
    if (find(doc) == nullptr) return xdk::kXTErrNotFound;
    current_ = doc;
    return xdk::kNoErr;
}

xdk::XTError HostDocuments::openFile(const std::string& path, std::uint32_t flags, xdk::DocID* out,
                                     ReadHostFile* read) {
    if (out) *out = xdk::kNoDocument;
    // A path already absolute and normal (the usual case) is taken as it is.
    std::error_code ec;
    // The path is normalised so that two spellings of one file compare equal below:
    // "/jobs/../a.qxp" becomes "/a.qxp". The work is purely textual, so symbolic links are not
    // resolved.
    const std::string absolute =
        isPlainAbsolutePath(path) ? path : std::filesystem::absolute(path, ec).lexically_normal().string();
    // A file that is already open is brought to the front instead of being loaded a second time,
    // and in that case read is left untouched. Projects with an empty path have no file behind
    // them and are skipped.
    for (const auto& d : open_)
        if (!d->project.path.empty() && d->project.path == absolute) {
            current_ = d->id;
            if (out) *out = d->id;
            return xdk::kNoErr;
        }
    std::string error;
    std::optional<Project> project;
    // A project read ahead of time is used if its path equals the normalised one; otherwise the
    // file is read here. Its contents are moved out, so the caller must not use read->project
    // afterwards.
    if (read != nullptr && read->project && read->project->path == absolute)
        project = std::move(read->project);
    else
        project = readProjectFile(absolute, &error);
    if (!project) {
        // With warnings on the host would show why; either way the open fails.
        if (flags != xdk::kOpenFlagsNoWarnings) warnings_.push_back("Cannot open \"" + path + "\": " + error);
        return xdk::kXTErrNotFound;
    }
    const xdk::DocID id = openProject(std::move(*project));
    if (out) *out = id;
    return xdk::kNoErr;
}

// A document has one window, so closing the window closes the whole document. The second argument
// is ignored.
xdk::XTError HostDocuments::closeWindow(xdk::WindowRef window, std::int32_t) {
    OpenDocument* d = findWindow(window);
    return d ? closeDocument(d->id) : xdk::kXTErrNotFound;
}

xdk::XTError HostDocuments::newProject(const xdk::NewProjectRecord& record, xdk::DocID* out) {
    // Bad sizes are refused before anything is built, so a failed call leaves the list and the
    // current document as they were.
    if (record.pageWidth <= 0 || record.pageHeight <= 0 || record.columns < 1) return xdk::kXTErrBadParameter;
    Project project;
    Layout layout;
    layout.name = "Layout 1";
    layout.pageWidth = foundation::FixedToFloat64(record.pageWidth);
    layout.pageHeight = foundation::FixedToFloat64(record.pageHeight);
    Page page;
    page.name = "1";
    page.width = layout.pageWidth;
    page.height = layout.pageHeight;
    layout.pages.push_back(std::move(page));
    project.layouts.push_back(std::move(layout));
    // The items are built after the layout and its page are in place, because newProjectItems is
    // given the project as it stands at this point.
    project.extensions[kProjectItemsKey] = newProjectItems(project, record.automaticTextBox);
    const xdk::DocID id = openProject(std::move(project));
    if (out) *out = id;
    return xdk::kNoErr;
}

// Takes over the project and always adds a new entry; checking whether the file is already open is
// left to openFile.
xdk::DocID HostDocuments::openProject(Project project) {
    auto d = std::make_unique<OpenDocument>();
    d->id = nextID_++;
    if (nextID_ <= 0) nextID_ = 1;  // document ids stay positive
    d->projectRef = nextProject_++;
    d->window = std::make_unique<xdk::XTWindow>();
    d->window->document = d->id;
    d->project = std::move(project);
    // Layout refs are given out afresh from one counter shared by all documents, which lets
    // findLayout search by ref alone. If the counter stands at 5, a project with two layouts gets
    // 5 and 6.
    for (Layout& layout : d->project.layouts) layout.ref = nextLayout_++;
    // A stored index past the end falls back to the first layout. A project without layouts also
    // ends up at 0, which is why currentLayout tests for an empty list before indexing.
    if (d->project.currentLayout >= d->project.layouts.size()) d->project.currentLayout = 0;
    // Must come before the push_back, since d is null once it has been moved into the list.
    current_ = d->id;
    open_.push_back(std::move(d));
    return current_;
}

// Erasing the entry destroys its project and window. With 1, 2 and 3 open and 3 current, closing 3
// makes 2 current, while closing 1 leaves 3 current.
xdk::XTError HostDocuments::closeDocument(xdk::DocID doc) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& d) { return d->id == doc; });
    if (it == open_.end()) return xdk::kXTErrNotFound;
    open_.erase(it);
    // The window opened last comes to the front.
    if (current_ == doc) current_ = open_.empty() ? xdk::kNoDocument : open_.back()->id;
    return xdk::kNoErr;
}

// The id counters are not rewound, so documents opened afterwards carry on the numbering.
void HostDocuments::closeAll() {
    open_.clear();
    current_ = xdk::kNoDocument;
}

OpenDocument* HostDocuments::find(xdk::DocID doc) {
    for (auto& d : open_)
        if (d->id == doc) return d.get();
    return nullptr;
}

const OpenDocument* HostDocuments::find(xdk::DocID doc) const {
    for (const auto& d : open_)
        if (d->id == doc) return d.get();
    return nullptr;
}

OpenDocument* HostDocuments::findProject(xdk::ProjectRef project) {
    for (auto& d : open_)
        if (d->projectRef == project) return d.get();
    return nullptr;
}

OpenDocument* HostDocuments::findWindow(xdk::WindowRef window) {
    if (window == nullptr) return nullptr;
    for (auto& d : open_)
        if (d->window.get() == window) return d.get();
    return nullptr;
}

// Writes *out on a match and otherwise leaves it alone, so callers should go by the returned
// document. The layout pointer points into the project's own list and does not survive a change
// that moves its elements.
OpenDocument* HostDocuments::findLayout(xdk::LayoutRefValue layout, Layout** out) {
    for (auto& d : open_)
        for (Layout& l : d->project.layouts)
            if (l.ref == layout) {
                if (out) *out = &l;
                return d.get();
            }
    return nullptr;
}

OpenDocument* HostDocuments::current() { return find(current_); }
const OpenDocument* HostDocuments::current() const { return find(current_); }

Layout* HostDocuments::currentLayout() {
    OpenDocument* d = current();
    if (d == nullptr || d->project.layouts.empty()) return nullptr;
    return &d->project.layouts[d->project.currentLayout];
}

// The names come in the same order as the indexes of documentByIndex.
std::vector<std::string> HostDocuments::openDocumentNames() const {
    std::vector<std::string> names;
    for (const auto& d : open_) names.push_back(d->project.fileName);
    return names;
}

}  // namespace qxphost
