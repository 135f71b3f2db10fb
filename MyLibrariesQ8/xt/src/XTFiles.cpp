/*
 * Answers questions about files by first turning the FSSpec into an FSRef, which succeeds only for
 * an existing item, and passes deletion and revealing straight to the system.
 */
#include "MyLibrariesQ8XT/XTFiles.h"

#include "cocoa/Workspace.h"

namespace mylib {

bool FolderExists(const carbon::FSSpec& spec) {
    carbon::FSRef ref;
    return carbon::FSpMakeFSRef(spec, &ref) == carbon::noErr;
}

carbon::OSErr DeleteFile(const carbon::FSSpec& spec) { return carbon::FSpDelete(spec); }

void GetLongFileNameFromFSSpec(const carbon::FSSpec& spec, foundation::Str255& out) {
    out = foundation::Str255{};
    carbon::FSRef ref;
    carbon::FSCatalogInfo info;
    // The second call needs the reference made by the first, so the order of the two tests
    // matters.
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr || carbon::FSGetCatalogInfo(ref, &info) != carbon::noErr)
        return;
    out = foundation::Str255::fromUtf8(info.nodeName);
}

carbon::OSErr GetPathStringFromFileSpec(const carbon::FSSpec& spec, foundation::Str255& out) {
    carbon::FSRef ref;
    // Made only to prove that the item exists; the path is built from the FSSpec. Any nonzero
    // error returns before `out` is written.
    if (const carbon::OSErr e = carbon::FSpMakeFSRef(spec, &ref)) return e;
    std::string path;
    if (const carbon::OSErr e = carbon::FSpMakeHFSPath(spec, &path)) return e;
    out = foundation::Str255::fromUtf8(path);
    return carbon::noErr;
}

bool showFileInFinder(const std::string& posixPath) { return cocoa::Workspace::shared().selectFile(posixPath); }

}  // namespace mylib
