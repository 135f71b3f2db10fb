/*
 * Holds the one state of the application for the whole process, with the checks that calls make
 * before they use it. A call normally passes requireResponsive, which syncs the running copies
 * with the workspace and refuses when none is left or a dialog is open, and then looks up its
 * document. Failures leave as a ScriptError thrown by fail.
 */
#include "State.h"

#include <algorithm>
#include <filesystem>

#include "cocoa/Workspace.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"

namespace indesign::detail {

namespace {

State freshState() {
    State s;
    s.printers = {"Office LaserWriter"};
    s.pdfPresets = {{"[High Quality Print]", "Acrobat 5 (PDF 1.4)", 0},
                    {"[PDF/X-1a:2001]", "Acrobat 4 (PDF 1.3)", 9},
                    {"[Press Quality]", "Acrobat 5 (PDF 1.4)", 9},
                    {"[Smallest File Size]", "Acrobat 6 (PDF 1.5)", 0}};
    s.printerPresets = {{"[Default]", "", false, 100, 0, false},
                        {"Proof to File", kPostScriptFilePrinter, true, 100, 9, true}};
    return s;
}

}  // namespace

State& state() {
    static State s = freshState();
    // Registered once, on first use. The reset assigns into the same object, so a reference to the
    // state stays good, but references to its documents or copies do not.
    static const foundation::ProcessResetRegistration reset{"indesign.state", foundation::ResetLayer::Host,
                                                            [] { state() = freshState(); }};
    return s;
}

// Clears what belongs to one run of the application. Printers, presets, set failures, recorded
// calls and the next document id stay.
void endSession() {
    State& s = state();
    s.documents.clear();
    s.modal = false;
    s.modalTitle.clear();
    s.interaction = UserInteractionLevel::interactWithAll;
}

void syncWithWorkspace() {
    State& s = state();
    if (s.copies.empty()) return;
    const cocoa::Workspace& workspace = cocoa::Workspace::shared();
    // Copied, because erase_if moves or destroys the entry it came from.
    const std::string scripted = s.copies.front().path;
    std::erase_if(s.copies, [&](const RunningCopy& copy) { return !workspace.isRunning(copy.path); });
    // A new front copy means the scripted one has ended, even if others still run, and its
    // documents must not pass to the next.
    if (s.copies.empty() || s.copies.front().path != scripted) endSession();
}

PrinterPreset resolved(PrinterPreset preset) {
    const auto& printers = state().printers;
    if (preset.printer.empty() && !printers.empty()) preset.printer = printers.front();
    // Set after the default printer is filled in, since the flag depends on the final name.
    preset.printsToPostScriptFile = preset.printer == kPostScriptFilePrinter;
    return preset;
}

void fail(int number, const std::string& message) { throw ScriptError(number, message); }

void requireRunning() {
    syncWithWorkspace();
    if (state().copies.empty()) fail(kErrorConnectionInvalid, "Connection is invalid.");
}

void requireResponsive() {
    requireRunning();
    if (state().modal)
        fail(kErrorModalDialogOpen, "Cannot handle the request because a modal dialog or alert is active.");
}

// The reference points into the document list and is lost once a document is opened, closed or
// moved to the front.
OpenDocument& openDocument(DocumentId id) {
    auto& docs = state().documents;
    const auto it = std::find_if(docs.begin(), docs.end(), [&](const OpenDocument& d) { return d.id == id; });
    if (it == docs.end()) fail(kErrorObjectInvalid, "Object is invalid.");
    return *it;
}

OpenDocument& openDocumentFile(const std::string& path) {
    auto& docs = state().documents;
    std::error_code ec;
    // Made absolute and normalized so that "/a/../b" and "/b" match the same open document.
    const std::string absolute = path.empty() ? path : std::filesystem::absolute(path, ec).lexically_normal().string();
    const auto open = std::find_if(docs.begin(), docs.end(), [&](const OpenDocument& d) {
        return !d.document.path.empty() && d.document.path == absolute;
    });
    if (open != docs.end()) {
        // Brings the document to the front and keeps the others in order: [A, B, C] with C asked
        // for becomes [C, A, B]. The file is not read again.
        std::rotate(docs.begin(), open, open + 1);
        return docs.front();
    }
    // A NUL would end the path early on its way to the system, which would
    // then open another file than the one named.
    if (absolute.empty() || path.find('\0') != std::string::npos || !std::filesystem::is_regular_file(absolute, ec))
        fail(kErrorFileNotFound, "File \"" + path + "\" wasn't found.");
    std::string reason;
    auto document = readDocumentFile(absolute, &reason);
    if (!document)
        fail(kErrorCannotOpenDocument,
             "Cannot open the document \"" + foundation::lastPathComponent(absolute) + "\": " + reason + ".");
    OpenDocument opened;
    // Taken only after the file was read, so a failed open uses up no id.
    opened.id = state().nextDocumentId++;
    opened.document = std::move(*document);
    docs.insert(docs.begin(), std::move(opened));
    return docs.front();
}

}  // namespace indesign::detail
