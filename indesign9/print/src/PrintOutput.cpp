// One document's output: this application's share of the unit output
// (engine/run/UnitOutput.h): packaging for rename at print, the slug, and the
// print or export handlers.
#include <filesystem>
#include <system_error>

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/OutputFileName.h"
#include "engine/core/RunCounters.h"
#include "engine/panels/OutputNaming.h"
#include "engine/run/DuplicateFileRule.h"
#include "foundation/Path.h"
#include "indesign9/Print.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

namespace indesign9 {

namespace fs = std::filesystem;
using engine::GlobalsAccess;

namespace {

// A missing, an empty and a relative path all give false, so a caller may use the value without
// testing it again.
bool isAbsoluteFolder(const std::optional<std::string>& path) {
    return path && !path->empty() && fs::path(*path).is_absolute();
}

}  // namespace

// An empty function is allowed: the name then comes from the engine's own naming, as
// unitSaveToFileName and packageDocumentForRenaming show.
void Print::setNaming(NameSource renameAtPrintName, NameSource saveToFileName) {
    renameAtPrintName_ = std::move(renameAtPrintName);
    saveToFileNameSource_ = std::move(saveToFileName);
}

// A name that cannot become a file in the folder, such as "..", "." or an empty one, puts
// exportFailed on the row here. The caller just returns that code and sets no status itself.
std::optional<std::string> Print::pathForName(const std::string& folder, const std::string& name) {
    std::optional<std::string> path = engine::outputPathInFolder(folder, name);
    if (!path) setLastStatusLogEntry(idstatus::exportFailed, "");
    return path;
}

// InDesign writes the package copy under the document's own name, ":"
// included, so the copy is looked for under that name, not the sanitised one
// an output file gets. A name that is not one component of the folder is
// never looked for.
std::optional<std::string> Print::packagedCopyPath(const std::string& folder, const std::string& name) {
    // The raw name is put back into the path below, so a separator or a null character has to be
    // refused before that.
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    // For "A:B.indd" the path ends in "A_B.indd". Its last 8 characters are then replaced by the 8
    // of the real name, which gives "A:B.indd" in the same folder.
    std::optional<std::string> path = engine::outputPathInFolder(folder, name);
    // The sanitiser changes characters one for one: the name is the path's end.
    if (path) path->replace(path->size() - name.size(), name.size(), name);
    return path;
}

// The shared engine drives the document from here and calls back into the unit methods below for
// settings, preparation, output and cleanup.
long Print::printDocument() {
    engine::UnitOutputRules rules;
    rules.hostCodesAreStatuses = true;
    rules.savedFileMustExist = false;
    rules.offersIdml = true;
    return engine::outputUnit(*this, rules);
}

const engine::StatusTable& Print::unitStatusTable() { return runStatusTable(); }

// The globals are read anew for each document, not once for the run.
engine::UnitOutputSettings Print::unitSettings() {
    engine::UnitOutputSettings settings;
    // Preflight counts as on only when a handler is set too, so unitPreflight can call it without
    // a test of its own.
    settings.preflight = GlobalsAccess::boolGlobal("activatePreflighting") && preflight_;
    settings.outputKind = outputKind_;
    settings.destinationFolder = GlobalsAccess::stringGlobal("destFolderPath");
    settings.duplicateFileRule = static_cast<long>(GlobalsAccess::intGlobal("duplicateFilesType"));
    settings.fileType = static_cast<long>(GlobalsAccess::intGlobal("saveOutputType"));
    settings.simulation = simulation_;
    return settings;
}

// The row is added before any status is set, because statuses go to the last row. The layout name
// is the document name without its extension: "A.indd" gives "A".
void Print::unitBegins() {
    runLog_.addLayout(scriptbridge::G_BATCHDOCUMENT.name);
    engine::G_DOCSTATUS.projectName = scriptbridge::G_BATCHDOCUMENT.name;
    engine::G_DOCSTATUS.layoutName = fs::path(scriptbridge::G_BATCHDOCUMENT.name).stem().string();
}

engine::UnitPreflight Print::unitPreflight() {
    const PreflightResult preflight = preflight_();
    engine::UnitPreflight unit;
    // A pass leaves the verdict at the default of the engine's type, so that default has to mean
    // pass.
    switch (preflight.verdict) {
        case PreflightVerdict::skip: unit.verdict = engine::PreflightVerdict::skip; break;
        case PreflightVerdict::stop: unit.verdict = engine::PreflightVerdict::stop; break;
        case PreflightVerdict::pass: break;
    }
    unit.errorCode = preflight.errorCode;
    unit.errorMessage = preflight.errorMessage;
    return unit;
}

// Packaging comes before the slug: the copy is written and opened first, and the slug is added
// after that. Any code other than ok means the row already has its status.
long Print::unitPrepares(bool renaming) {
    slugAdded_ = false;
    if (renaming) {
        const long packaged = packageDocumentForRenaming();
        if (packaged != idstatus::ok) return packaged;
    }
    if (GlobalsAccess::boolGlobal("activateCustomSlug")) {
        const scriptbridge::ScriptRecord added = scriptbridge::script::addCustomSlugToDocument();
        if (!added.succeeded()) {
            // A failed call may have left part of the slug behind, so removal is tried at once.
            // Since slugAdded_ is still false, unitFinishes does not try it again.
            scriptbridge::script::removeCustomSlugFromDocument();
            setLastStatusLogEntry(added.code, added.message);
            return added.code;
        }
        slugAdded_ = true;
    }
    return idstatus::ok;
}

long Print::unitFinishes(long result) {
    // The slug is removed after a failed output too, but a failed removal changes the result only
    // when all went well before. The first error thus stays on the row.
    if (slugAdded_ && !scriptbridge::script::removeCustomSlugFromDocument() && result == idstatus::ok) {
        result = idstatus::failed;
        setLastStatusLogEntry(idstatus::failed, runTexts().slugNotRemoved);
    }
    slugAdded_ = false;
    return result;
}

// The renamed copy gives the job its name for output kind 2 when there is one; in other cases the
// job is named after the batch document.
std::string Print::unitPrintJobName(long outputKind) {
    return outputKind == 2 && !renamedName_.empty() ? renamedName_ : scriptbridge::G_BATCHDOCUMENT.name;
}

std::string Print::unitSaveToFileName() {
    return saveToFileNameSource_ ? saveToFileNameSource_() : engine::GetSaveToFileString(false);
}

void Print::unitChoseFile(const std::string& path) { saveToFileName_ = foundation::lastPathComponent(path); }

int Print::unitAsksDuplicateFile(const std::string& path) { return window_->askDuplicateFile(path); }

// The target path is not handed to the script handlers. An empty result means success; a failure
// carries the script's code and message unchanged, so -50 with "Disk full." ends up on the row as
// "Disk full. (-50)".
engine::OutputResult Print::unitOutputs(engine::OutputKind kind, const std::string&) {
    scriptbridge::ScriptRecord done;
    switch (kind) {
        case engine::OutputKind::print: done = scriptbridge::script::printToPrinter(); break;
        case engine::OutputKind::idml: done = scriptbridge::script::printToIdml(); break;
        case engine::OutputKind::pdf: done = scriptbridge::script::printToPdf(); break;
        case engine::OutputKind::postScript: done = scriptbridge::script::printToPostScript(); break;
    }
    if (done.succeeded()) return {};
    return engine::OutputResult{static_cast<engine::HostError>(done.code), done.message};
}

void Print::unitSetsOutputName(const std::string& name) { runLog_.setExportFileName(name); }

void Print::unitSetsStatus(long code, const std::string& text) { setLastStatusLogEntry(code, text); }

void Print::unitStopsRun() { run_.cancel(); }

// This is the same flag that setLastStatusLogEntry sets, so a status that cancels is seen here
// just like a stop by the user.
bool Print::unitStopRequested() { return run_.canceled(); }

// The steps are to package into the emptied folder, rename the package copy, close the list
// document and open the copy. The path and name of the previous document are cleared first, so a
// failure on the way leaves nothing of it for removeDuplicateDocument or the job name to pick up.
long Print::packageDocumentForRenaming() {
    removeTempDirectoryContents();
    scriptbridge::gDuplicateFilePath.reset();
    renamedName_.clear();

    const scriptbridge::ScriptRecord packaged = scriptbridge::script::packageDocument();
    if (!packaged.succeeded()) {
        setLastStatusLogEntry(packaged.code, packaged.message);
        return packaged.code;
    }
    const std::string folder = scriptbridge::gTempCacheFolderPath.value_or("");
    const std::optional<std::string> packagedPath = packagedCopyPath(folder, scriptbridge::G_BATCHDOCUMENT.name);
    const std::string name = renameAtPrintName_ ? renameAtPrintName_() : engine::GetRenameAtPrintString(false);
    const std::optional<std::string> renamedPath = pathForName(folder, name);
    // pathForName has already put the status on the row.
    if (!renamedPath) return idstatus::exportFailed;

    std::error_code error;
    // A copy that is not there is reported like a failed rename. If the new name equals the old
    // one the file is left as it is, and the step succeeds.
    if (!packagedPath || !engine::outputFileExists(*packagedPath))
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    else if (*packagedPath != *renamedPath)
        fs::rename(*packagedPath, *renamedPath, error);
    if (error) {
        setLastStatusLogEntry(idstatus::renameFailed, runTexts().renameFailed);
        return idstatus::renameFailed;
    }
    // The path is stored only once the file has its new name, so cleanup has a real file to remove
    // even if opening it fails below.
    scriptbridge::gDuplicateFilePath = *renamedPath;
    renamedName_ = foundation::lastPathComponent(*renamedPath);
    // A negative sequence stands for the document that was current at the start. It belongs to the
    // user and stays open beside its copy.
    const bool listDocument = run_.sequence() >= 0;
    if (listDocument) {
        // The list document makes way for its copy.
        batchFileOpen_ = false;
        scriptbridge::script::closeDocument();
    }
    const scriptbridge::ScriptRecord opened = scriptbridge::script::openDuplicateDocument();
    // For a list document batchFileOpen_ is false at this point, so after a failure nothing is
    // marked for closing.
    if (!opened.succeeded()) {
        setLastStatusLogEntry(opened.code, opened.message);
        return opened.code;
    }
    duplicateOpened_ = true;
    // The copy is what the run opened now: it is closed after its output.
    batchFileOpen_ = listDocument;
    // The row gets the new name only after the copy is open, so an earlier failure shows the
    // document without one.
    runLog_.setRenamedName(renamedName_);
    return idstatus::ok;
}

void Print::removeDuplicateDocument() {
    // After a cancel both the file and its path are kept. The next packaging empties the folder
    // and resets the path.
    if (run_.canceled() || !scriptbridge::gDuplicateFilePath) return;
    if (fs::path(*scriptbridge::gDuplicateFilePath).is_absolute())
        engine::removeOutputFile(*scriptbridge::gDuplicateFilePath);
    scriptbridge::gDuplicateFilePath.reset();
}

void Print::removeTempDirectoryContents() {
    // Never the working folder or anything relative to it: only an absolute
    // package folder is emptied, and links in it are removed, not followed.
    if (!isAbsoluteFolder(scriptbridge::gTempCacheFolderPath)) return;
    std::error_code error;
    // symlink_status looks at the folder itself, so a package folder that is a link is left alone,
    // as is one that does not exist.
    if (!fs::is_directory(fs::symlink_status(*scriptbridge::gTempCacheFolderPath, error))) return;
    for (const auto& entry : fs::directory_iterator(*scriptbridge::gTempCacheFolderPath, error)) {
        // Each entry has its own error, so one that cannot be removed does not keep the others
        // from going.
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

// Type 2 gives the typed text unchanged, type 1 joins two page names, as in "2-2", and other
// values give "All". The page names come from InDesign, so type 1 needs an open document.
std::string Print::getPageRangeString() {
    switch (GlobalsAccess::intGlobal("pageType")) {
        case 2: return GlobalsAccess::stringGlobal("pageRangeString");
        case 1: {
            // Both names always, also when they are the same page.
            const std::string from = scriptbridge::script::getFullPageNameExtended(
                static_cast<std::int32_t>(GlobalsAccess::intGlobal("fromPage")));
            const std::string to = scriptbridge::script::getFullPageNameExtended(
                static_cast<std::int32_t>(GlobalsAccess::intGlobal("toPage")));
            return from + "-" + to;
        }
        default: return "All";
    }
}

}  // namespace indesign9
