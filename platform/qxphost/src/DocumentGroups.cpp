// The document groups: open documents and their windows, projects and
// layouts, files, pages and master pages. Group calls carry no host
// context: they reach the running host through Host::current().

#include <sys/stat.h>

#include <atomic>
#include <filesystem>

#include "GroupTables.h"
#include "HostImpl.h"
#include "HostObjects.h"
#include "PlainPath.h"
#include "foundation/Strings.h"
#include "qxphost/Documents.h"

namespace qxphost {

namespace {

// Specs made by makeFileSpec and not yet given back through releaseFileSpec. Atomic, so the count
// stays right when several threads make and release specs.
std::atomic<int> gLiveFileSpecs{0};

// Null while no host is running, so the result is tested before use. Functions that pass the call
// straight on report that as kXTErrUnavailable; those that fold it into a lookup report
// kXTErrNotFound.
HostDocuments* docs() {
    Host* h = Host::current();
    return h ? &h->documents() : nullptr;
}

// Makes a new host string, recoded from UTF-8 to UTF-16. Nothing in this file releases one: it
// goes out through the caller's out pointer.
xdk::HostStringRef hostString(const std::string& utf8) { return makeHostString(foundation::utf16FromUtf8(utf8)); }

// How the running host lists a layout's pages to XTensions.
PageList hostPageList() {
    const Host* h = Host::current();
    // Both callers ask only once they have a layout, which takes a running host, so the fallback
    // merely gives the function an answer in every case.
    return h ? h->profile().pages.pageList : PageList::mastersFirst;
}

// A layout of an open document by its reference.
Layout* layoutOf(xdk::LayoutRefValue ref, OpenDocument** doc = nullptr) {
    HostDocuments* d = docs();
    if (d == nullptr) return nullptr;
    Layout* layout = nullptr;
    OpenDocument* owner = d->findLayout(ref, &layout);
    // The owner is stored even when it is null. Without a running host the early return above
    // leaves *doc as it was.
    if (doc) *doc = owner;
    return owner ? layout : nullptr;
}

// ---- xtdoc ----
xdk::XTError currentDocument(xdk::DocID* out) {
    HostDocuments* d = docs();
    return d ? d->currentDocument(out) : xdk::kXTErrUnavailable;
}

// The result is cleared before the lookup, so a failure leaves null and not an old window. The
// document keeps ownership: get() only lends the pointer, which is good for as long as the
// document holds that window.
xdk::XTError documentWindow(xdk::DocID doc, xdk::WindowRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    HostDocuments* d = docs();
    OpenDocument* open = d ? d->find(doc) : nullptr;
    if (open == nullptr) return xdk::kXTErrNotFound;
    *out = open->window.get();
    return xdk::kNoErr;
}

std::int32_t openDocumentCount() {
    HostDocuments* d = docs();
    // There is no error code to return here, so a missing host counts as no open documents.
    return d ? d->openDocumentCount() : 0;
}

xdk::XTError documentByIndex(std::int32_t index, xdk::DocID* out) {
    HostDocuments* d = docs();
    return d ? d->documentByIndex(index, out) : xdk::kXTErrUnavailable;
}

xdk::XTError makeCurrent(xdk::DocID doc) {
    HostDocuments* d = docs();
    return d ? d->makeCurrent(doc) : xdk::kXTErrUnavailable;
}

xdk::XTError openFile(xdk::FileSpecRef file, std::uint32_t flags) {
    HostDocuments* d = docs();
    if (d == nullptr) return xdk::kXTErrUnavailable;
    if (file == nullptr) return xdk::kXTErrBadParameter;
    // A spec that went through fileType carries the file as already read, and the open uses that
    // instead of going to the disk again. After fileType, a first openFile reuses the reading and
    // a second one on the same spec reads the file anew.
    if (!file->read) return d->openFile(file->path, flags);
    // What the type question read is used once; a later open reads anew.
    ReadHostFile read = std::move(*file->read);
    // Moving from the value leaves the optional filled with an emptied reading, so it has to be
    // reset, or the next open would take that for a real one. This happens before the open, so it
    // holds even if the open fails.
    file->read.reset();
    return d->openFile(file->path, flags, nullptr, &read);
}

xdk::XTError documentFile(xdk::DocID doc, xdk::FileSpecRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    HostDocuments* d = docs();
    const OpenDocument* open = d ? d->find(doc) : nullptr;
    if (open == nullptr) return xdk::kXTErrNotFound;
    // A project never saved has no path: the call then succeeds with a null spec, whereas
    // projectName answers kXTErrNotFound. The caller owns the spec and gives it back through
    // releaseFile.
    if (!open->project.path.empty()) *out = makeFileSpec(open->project.path);
    return xdk::kNoErr;
}

xdk::XTError newProject(const xdk::NewProjectRecord* record, xdk::DocID* out) {
    // Here out is optional: it is cleared only when given, and a null is passed on to newProject
    // as it is.
    if (out) *out = xdk::kNoDocument;
    if (record == nullptr) return xdk::kXTErrBadParameter;
    HostDocuments* d = docs();
    return d ? d->newProject(*record, out) : xdk::kXTErrUnavailable;
}

// ---- xtgetsetdoc ----
xdk::XTError currentLayoutOfDocument(xdk::DocID doc, xdk::LayoutRefValue* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = 0;
    HostDocuments* d = docs();
    const OpenDocument* open = d ? d->find(doc) : nullptr;
    // The test for no layouts must come before the subscript below, which has no range check of
    // its own. It relies on currentLayout staying below layouts.size().
    if (open == nullptr || open->project.layouts.empty()) return xdk::kXTErrNotFound;
    *out = open->project.layouts[open->project.currentLayout].ref;
    return xdk::kNoErr;
}

xdk::XTError documentOfLayout(xdk::LayoutRefValue layout, xdk::DocID* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = xdk::kNoDocument;
    OpenDocument* doc = nullptr;
    if (layoutOf(layout, &doc) == nullptr) return xdk::kXTErrNotFound;
    *out = doc->id;
    return xdk::kNoErr;
}

xdk::XTError setCurrentLayout(xdk::DocID doc, xdk::LayoutRefValue layout) {
    HostDocuments* d = docs();
    OpenDocument* open = d ? d->find(doc) : nullptr;
    if (open == nullptr) return xdk::kXTErrNotFound;
    // Looks only in the given document, so a layout of another open document is kXTErrNotFound and
    // changes nothing. What is stored is the index; currentLayoutOfDocument turns it back into a
    // reference.
    for (std::size_t i = 0; i < open->project.layouts.size(); ++i)
        if (open->project.layouts[i].ref == layout) {
            open->project.currentLayout = i;
            return xdk::kNoErr;
        }
    return xdk::kXTErrNotFound;
}

// ---- xtproject ----
xdk::XTError currentProject(xdk::ProjectRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = 0;
    HostDocuments* d = docs();
    const OpenDocument* open = d ? d->current() : nullptr;
    if (open == nullptr) return xdk::kXTErrNotFound;
    *out = open->projectRef;
    return xdk::kNoErr;
}

// The pointer leads into the open document and is good only while that document stays open, so
// callers use it at once and do not keep it.
const Project* projectOf(xdk::ProjectRef ref) {
    HostDocuments* d = docs();
    const OpenDocument* open = d ? d->findProject(ref) : nullptr;
    return open ? &open->project : nullptr;
}

xdk::XTError projectName(xdk::ProjectRef project, xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    const Project* p = projectOf(project);
    // A project never saved has no file name.
    if (p == nullptr || p->fileName.empty()) return xdk::kXTErrNotFound;
    *out = hostString(p->fileName);
    return xdk::kNoErr;
}

xdk::XTError layoutCount(xdk::ProjectRef project, std::int32_t* out) {
    // The calls that give a count or a flag leave *out as it was when the lookup fails; those that
    // give a string or a reference clear it first.
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Project* p = projectOf(project);
    if (p == nullptr) return xdk::kXTErrNotFound;
    *out = static_cast<std::int32_t>(p->layouts.size());
    return xdk::kNoErr;
}

xdk::XTError layoutByIndex(xdk::ProjectRef project, std::int32_t index, xdk::LayoutRefValue* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = 0;
    const Project* p = projectOf(project);
    // Layouts count from 0, unlike the pages in pageName, which count from 1: with two layouts, 0
    // and 1 are found and 2 is not. The sign is tested before the cast to size_t, which would turn
    // -1 into a huge index.
    if (p == nullptr || index < 0 || index >= static_cast<std::int32_t>(p->layouts.size())) return xdk::kXTErrNotFound;
    *out = p->layouts[static_cast<std::size_t>(index)].ref;
    return xdk::kNoErr;
}

xdk::XTError isSingleLayout(xdk::ProjectRef project, bool* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Project* p = projectOf(project);
    if (p == nullptr) return xdk::kXTErrNotFound;
    *out = p->singleLayout;
    return xdk::kNoErr;
}

xdk::XTError layoutName(xdk::LayoutRefValue layout, xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    const Layout* l = layoutOf(layout);
    if (l == nullptr) return xdk::kXTErrNotFound;
    *out = hostString(l->name);
    return xdk::kNoErr;
}

xdk::XTError isPrintLayout(xdk::LayoutRefValue layout, bool* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Layout* l = layoutOf(layout);
    if (l == nullptr) return xdk::kXTErrNotFound;
    *out = !l->web;
    return xdk::kNoErr;
}

// ---- xtfile ----
// Asked of the system directly: a std::filesystem::path would first take
// the path apart, which costs more than the question. Links are followed.
bool isFolder(const char* path) {
    struct stat info {};
    // The mode is looked at only after stat has succeeded, so a missing path or one that may not
    // be searched is simply no folder.
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool isPlainFile(const std::string& path) {
    struct stat info {};
    // Folders and devices give false as well, so fileExists is true for regular files only, or
    // links that lead to one.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

xdk::XTError fileSpecFromPath(xdk::HostStringRef path, xdk::FileSpecRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    std::string text = utf8Of(path);
    // The cut below relies on what this test lets through: there must be a "/" in the text and a
    // name after the last one.
    if (isPlainAbsolutePath(text)) {
        // The usual case, answered without taking the path apart.
        // Its folder is asked for in place: the path ends at its last "/"
        // for as long as the question takes.
        const std::size_t slash = text.rfind('/');
        // In "/docs/a.qxp" the last slash is at 5, and the cut there leaves "/docs". In "/a.qxp"
        // it is at 0, where a cut would leave an empty path, so the cut moves to 1 and leaves "/".
        const std::size_t folderEnd = slash == 0 ? 1 : slash;
        const char cut = text[folderEnd];
        text[folderEnd] = '\0';
        const bool inFolder = isFolder(text.c_str());
        // Put back before the result is looked at, because the whole path is moved into the spec
        // afterwards.
        text[folderEnd] = cut;
        if (!inFolder) return xdk::kXTErrNotFound;
        *out = makeFileSpec(std::move(text));
        return xdk::kNoErr;
    }
    // Paths turned down above are taken apart here. The folder is asked for with the path as
    // given, and only the stored path is normalised: "/docs/../a" asks for "/docs/.." and stores
    // "/a". A path that ends in "/" has no file name and is a bad parameter.
    const std::filesystem::path p(text);
    // Like an FSSpec of the platform: an absolute path in a
    // folder that exists; the file itself need not.
    if (p.empty() || !p.is_absolute() || p.filename().empty()) return xdk::kXTErrBadParameter;
    // With an error code, is_directory answers false on a failure instead of throwing through the
    // group call.
    std::error_code ec;
    if (!std::filesystem::is_directory(p.parent_path(), ec)) return xdk::kXTErrNotFound;
    *out = makeFileSpec(p.lexically_normal().string());
    return xdk::kNoErr;
}

bool fileExists(xdk::FileSpecRef file) { return file != nullptr && isPlainFile(file->path); }

xdk::XTError fileType(xdk::FileSpecRef file, xdk::OSType* out) {
    if (out == nullptr || file == nullptr) return xdk::kXTErrBadParameter;
    // Reads and parses the whole file, not just its type, which is why the result is worth keeping
    // in the spec for openFile.
    ReadHostFile read = readHostFile(file->path);
    // A file that cannot be read is either missing or none of the host's.
    if (!read.readable && !fileExists(file)) return xdk::kXTErrNotFound;
    *out = fileTypeOf(read.kind);
    // Replaces what an earlier question kept. A failed reading of an existing file is kept too,
    // and the next openFile hands it on to the host.
    file->read = std::move(read);
    return xdk::kNoErr;
}

xdk::XTError filePath(xdk::FileSpecRef file, xdk::HostStringRef* out) {
    if (out == nullptr || file == nullptr) return xdk::kXTErrBadParameter;
    *out = hostString(file->path);
    return xdk::kNoErr;
}

// The counterpart of fileSpecFromPath and documentFile: each spec they hand out comes back here
// once. A null is ignored.
void releaseFile(xdk::FileSpecRef file) { releaseFileSpec(file); }

// ---- xtwap ----
xdk::XTError closeWindow(xdk::WindowRef window, std::int32_t option) {
    HostDocuments* d = docs();
    return d ? d->closeWindow(window, option) : xdk::kXTErrUnavailable;
}

xdk::XTError setWindowVisible(xdk::WindowRef window, bool visible) {
    HostDocuments* d = docs();
    OpenDocument* open = d ? d->findWindow(window) : nullptr;
    if (open == nullptr) return xdk::kXTErrNotFound;
    // No null test is needed for the window, because the document was found by it.
    open->window->visible = visible;
    return xdk::kNoErr;
}

// ---- xtpage, xtmaster, xtdocdisplay ----
xdk::XTError pageCount(xdk::LayoutRefValue layout, std::int32_t* out) {
    // Counts document pages alone, while the index of pageName runs over a list that may begin
    // with the master pages. With one master listed first and three pages, the count is 3 and the
    // last page has index 4.
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Layout* l = layoutOf(layout);
    if (l == nullptr) return xdk::kXTErrNotFound;
    *out = static_cast<std::int32_t>(l->pages.size());
    return xdk::kNoErr;
}

xdk::XTError pageName(xdk::LayoutRefValue layout, std::int32_t pageIndex, xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    const Layout* l = layoutOf(layout);
    // An unknown layout and an index outside the list both end as nullopt, so the caller cannot
    // tell them apart by the error.
    const auto name = l ? l->pageListName(pageIndex, hostPageList()) : std::nullopt;
    if (!name) return xdk::kXTErrNotFound;
    *out = hostString(*name);
    return xdk::kNoErr;
}

xdk::XTError pageNumberRecord(xdk::LayoutRefValue layout, std::int32_t pageIndex, xdk::Handle* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Layout* l = layoutOf(layout);
    // Takes the same index as pageName, but master pages have no record: with one master listed
    // first, index 1 has a name and yet gives kXTErrNotFound here.
    const auto record = l ? l->pageNumberRecord(pageIndex, hostPageList()) : std::nullopt;
    if (!record) return xdk::kXTErrNotFound;
    *out = xdk::makePageNumberRecord(*record);
    return xdk::kNoErr;
}

xdk::XTError masterPageCount(xdk::LayoutRefValue layout, std::int32_t* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Layout* l = layoutOf(layout);
    if (l == nullptr) return xdk::kXTErrNotFound;
    *out = static_cast<std::int32_t>(l->masterPages.size());
    return xdk::kNoErr;
}

xdk::XTError isShowingMasterPages(xdk::LayoutRefValue layout, bool* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const Layout* l = layoutOf(layout);
    if (l == nullptr) return xdk::kXTErrNotFound;
    *out = l->showingMasterPages;
    return xdk::kNoErr;
}

template <class G>
constexpr xdk::FuncGroupHeader header() {
    // The size is that of the whole table, header included, so it follows the group's struct when
    // functions are added to it.
    return {G::kGroupID, sizeof(G)};
}

// Entries are matched to the struct's members by position, so they have to stand in the order of
// its declaration. The same holds for the tables below.
const xdk::XTDocGroup kDoc{header<xdk::XTDocGroup>(),
                           currentDocument,
                           documentWindow,
                           openDocumentCount,
                           documentByIndex,
                           makeCurrent,
                           openFile,
                           documentFile,
                           newProject};
const xdk::XTGetSetDocGroup kGetSetDoc{header<xdk::XTGetSetDocGroup>(), currentLayoutOfDocument, documentOfLayout,
                                       setCurrentLayout};
const xdk::XTProjectGroup kProject{header<xdk::XTProjectGroup>(),
                                   currentProject,
                                   projectName,
                                   layoutCount,
                                   layoutByIndex,
                                   isSingleLayout,
                                   layoutName,
                                   isPrintLayout};
const xdk::XTFileGroup kFile{header<xdk::XTFileGroup>(), fileSpecFromPath, fileExists, fileType, filePath, releaseFile};
const xdk::XTWAPGroup kWAP{header<xdk::XTWAPGroup>(), closeWindow, setWindowVisible};
const xdk::XTPageGroup kPage{header<xdk::XTPageGroup>(), pageCount, pageName, pageNumberRecord};
const xdk::XTMasterGroup kMaster{header<xdk::XTMasterGroup>(), masterPageCount};
const xdk::XTDocDisplayGroup kDocDisplay{header<xdk::XTDocDisplayGroup>(), isShowingMasterPages};

}  // namespace

xdk::FileSpecRef makeFileSpec(std::string path) {
    // The caller owns the new spec and must end it with releaseFileSpec; a plain delete would
    // leave the count one too high. It starts without a kept reading.
    ++gLiveFileSpecs;
    return new xdk::XTFileSpec{std::move(path), std::nullopt};
}

void releaseFileSpec(xdk::FileSpecRef file) {
    // Returns before counting down, so releasing a null does not upset the count.
    if (file == nullptr) return;
    --gLiveFileSpecs;
    delete file;
}

int liveFileSpecCount() { return gLiveFileSpecs; }

const xdk::FuncGroupHeader* documentFuncGroup(xdk::GroupID id) {
    // The header is the first member of each table, so a caller that knows the group can go from
    // the returned pointer to the whole table. The tables are static, so the pointer stays good;
    // an id that is not in this list gives null.
    for (const xdk::FuncGroupHeader* h : {&kDoc.header, &kGetSetDoc.header, &kProject.header, &kFile.header,
                                          &kWAP.header, &kPage.header, &kMaster.header, &kDocDisplay.header})
        if (h->groupID == id) return h;
    return nullptr;
}

}  // namespace qxphost
