#pragma once
// The simulated InDesign's process-wide state: the running copies, the open
// documents of the copy scripts talk to, its presets and printers, the
// failures set for script handlers and the record of handlers that began.
// Shared by the dictionary and the scenario; returns to "not running" with
// foundation::resetProcess().

#include <map>
#include <string>
#include <vector>

#include "indesign/DocumentFile.h"
#include "indesign/Scenario.h"

namespace indesign::detail {

struct RunningCopy {
    std::string path;  // the ".app" folder
    std::string name;
    std::string version;
};

struct PlacedSlug {
    std::string text;
    int position = 0;
};

struct OpenDocument {
    DocumentId id = 0;
    Document document;
    std::map<int, PlacedSlug> slugs;  // by absolute page number
};

struct HandlerFailure {
    int code = 0;
    std::string message;
    scenario::FailureKind kind = scenario::FailureKind::error;
    int times = -1;
};

struct State {
    std::vector<RunningCopy> copies;      // launch order; the first is the one scripts talk to
    std::vector<OpenDocument> documents;  // front first
    DocumentId nextDocumentId = 1;
    bool modal = false;
    std::string modalTitle;
    UserInteractionLevel interaction = UserInteractionLevel::interactWithAll;
    std::vector<PdfExportPreset> pdfPresets;
    std::vector<PrinterPreset> printerPresets;
    std::vector<std::string> printers;
    std::map<std::string, HandlerFailure> failures;
    std::vector<scenario::HandlerCall> calls;
};

State& state();

// Drops copies the workspace no longer lists (quit from outside); when the
// copy scripts talk to went, its documents and dialog go with it.
void syncWithWorkspace();
// Ends InDesign's session as quitting does: documents closed, no dialog,
// interaction back to the default.
void endSession();

// Guards of the dictionary's calls: InDesign runs (else -609), and, for
// `responsive`, shows no modal dialog (else 30486).
void requireRunning();
void requireResponsive();
// An open document by id; kErrorObjectInvalid when none.
OpenDocument& openDocument(DocumentId id);
// Opens a file into InDesign (or brings an open one to the front) and
// answers the document; the dictionary's errors on failure.
OpenDocument& openDocumentFile(const std::string& path);

// A preset as InDesign shows it: one without a printer of its own prints to
// the default (first) printer.
PrinterPreset resolved(PrinterPreset preset);

[[noreturn]] void fail(int number, const std::string& message);

}  // namespace indesign::detail
