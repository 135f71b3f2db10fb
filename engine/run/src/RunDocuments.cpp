#include "engine/run/RunDocuments.h"

#include "engine/core/PrintLogStatus.h"

namespace engine {

DocumentId findOpenDocument(OutputHost& host, const std::string& path) {
    const DocumentId remembered = host.currentDocument();
    DocumentId found = kNoDocument;
    const int count = host.openDocumentCount();
    for (int i = 0; i < count; ++i) {
        const DocumentId document = host.openDocumentAt(i);
        // A document the host cannot make current cannot be asked for its
        // file; asking anyway would read the current one's.
        if (document == kNoDocument || host.makeDocumentCurrent(document) != 0) continue;
        std::optional<std::string> file;
        if (host.currentDocumentFile(file) != 0) break;  // no file objects at all: give up
        if (!file) continue;                             // never saved
        if (*file == path) {
            found = document;
            break;
        }
    }
    if (remembered != kNoDocument) host.makeDocumentCurrent(remembered);
    return found;
}

long openDocumentForOutput(OutputHost& host, const std::string& path, bool suppressWarnings,
                           const StatusTable& statuses) {
    if (path.empty()) return statuses.code(StatusRole::openFailed);
    const std::unique_ptr<HostFile> file = host.hostFile(path);
    if (!file) return statuses.code(StatusRole::openFailed);
    // A file the host could tell the kind of is there: only a file of no
    // kind is looked for, to tell a missing one from one of no use.
    const HostFileKind kind = file->kind();
    if (kind == HostFileKind::unknown && !file->exists()) return statuses.code(StatusRole::openFailed);
    switch (kind) {
        case HostFileKind::unknown:
        case HostFileKind::notHostFile: return statuses.code(StatusRole::notHostDocument);
        case HostFileKind::library: return statuses.code(StatusRole::library);
        case HostFileKind::book: return statuses.code(StatusRole::book);
        case HostFileKind::document: {
            const OpenOptions options =
                suppressWarnings ? OpenOptions::forOutputWithoutWarnings : OpenOptions::forOutput;
            return file->open(options) == 0 ? statuses.code(StatusRole::ok) : statuses.code(StatusRole::openFailed);
        }
    }
    return statuses.code(StatusRole::openFailed);
}

}  // namespace engine
