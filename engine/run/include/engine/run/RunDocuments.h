#pragma once
// The documents of a run as the host holds them: finding a list document
// that is already open, and opening one for output. Main thread, between
// the run's ticks.

#include <string>

#include "engine/core/PrintLogStatus.h"
#include "engine/run/OutputHost.h"

namespace engine {

// The open document whose file is at `path` (paths compare exactly);
// kNoDocument when none is, or when the host cannot give file objects at
// all. Documents the host cannot make current are passed over. Whatever is
// found, the document current before the search is current again after it.
DocumentId findOpenDocument(OutputHost& host, const std::string& path);

// Opens the file at `path` as the current document for output: the code of
// `statuses`' ok role, or of the role that says why not (openFailed,
// notHostDocument, library, book). Only the host's documents are opened.
long openDocumentForOutput(OutputHost& host, const std::string& path, bool suppressWarnings,
                           const StatusTable& statuses);

}  // namespace engine
