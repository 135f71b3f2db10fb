// One document's output: preflight, packaging for rename at print, the slug,
// and the print or export handler.
#include <filesystem>
#include <system_error>

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/OutputFileName.h"
#include "engine/core/RunCounters.h"
#include "engine/panels/OutputNaming.h"
#include "engine/run/DuplicateFileRule.h"
#include "foundation/Path.h"
#include "indesign9/InDesignScript.h"
#include "indesign9/Print.h"
#include "indesign9/ScriptState.h"

namespace indesign9 {

namespace fs = std::filesystem;
using engine::GlobalsAccess;

namespace {

bool isAbsoluteFolder(const std::optional<std::string>& path) {
    return path && !path->empty() && fs::path(*path).is_absolute();
}

}  // namespace

void Print::setNaming(NameSource renameAtPrintName, NameSource saveToFileName) {
    renameAtPrintName_ = std::move(renameAtPrintName);
    saveToFileNameSource_ = std::move(saveToFileName);
}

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
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    std::optional<std::string> path = engine::outputPathInFolder(folder, name);
    // The sanitiser changes characters one for one: the name is the path's end.
    if (path) path->replace(path->size() - name.size(), name.size(), name);
    return path;
}

long Print::printDocument() {
    ++engine::G_FILESEQUENCE;
    runLog_.addLayout(G_BATCHDOCUMENT.name);
    // The naming panels name the document being output.
    engine::G_DOCSTATUS.projectName = G_BATCHDOCUMENT.name;
    engine::G_DOCSTATUS.layoutName = fs::path(G_BATCHDOCUMENT.name).stem().string();

    if (GlobalsAccess::boolGlobal("activatePreflighting") && preflight_) {
        const PreflightResult preflight = preflight_();
        switch (preflight.verdict) {
            case PreflightVerdict::skip:
                setLastStatusLogEntry(idstatus::skippedByPreflight, "");
                return idstatus::skippedByPreflight;
            case PreflightVerdict::stop:
                run_.cancel();
                // A check whose handler failed stopped the run: its row
                // says so with the handler's code and message. The user's
                // cancel in InDesign has no text of its own: the row reads
                // as any other stop.
                if (preflight.errorCode != 0 && preflight.errorCode != idstatus::userCanceled)
                    setLastStatusLogEntry(preflight.errorCode, preflight.errorMessage);
                else
                    setLastStatusLogEntry(idstatus::stopped, "");
                return idstatus::stopped;
            case PreflightVerdict::pass: break;
        }
    }
    if (renaming()) {
        const long packaged = packageDocumentForRenaming();
        if (packaged != idstatus::ok) return packaged;
    }
    const bool slug = GlobalsAccess::boolGlobal("activateCustomSlug");
    if (slug) {
        const ScriptRecord added = script::addCustomSlugToDocument();
        if (!added.succeeded()) {
            script::removeCustomSlugFromDocument();
            setLastStatusLogEntry(added.code, added.message);
            return added.code;
        }
    }
    long result = toFile() ? printDocumentToFile() : printDocumentToPrinter();
    // A slug left in the document would be printed or saved with it next
    // time: a removal that fails fails the document.
    if (slug && !script::removeCustomSlugFromDocument() && result == idstatus::ok) {
        result = idstatus::failed;
        setLastStatusLogEntry(idstatus::failed, runTexts().slugNotRemoved);
    }
    return result;
}

long Print::packageDocumentForRenaming() {
    removeTempDirectoryContents();
    gDuplicateFilePath.reset();
    renamedName_.clear();

    const ScriptRecord packaged = script::packageDocument();
    if (!packaged.succeeded()) {
        setLastStatusLogEntry(packaged.code, packaged.message);
        return packaged.code;
    }
    const std::string folder = gTempCacheFolderPath.value_or("");
    const std::optional<std::string> packagedPath = packagedCopyPath(folder, G_BATCHDOCUMENT.name);
    const std::string name = renameAtPrintName_ ? renameAtPrintName_() : engine::GetRenameAtPrintString(false);
    const std::optional<std::string> renamedPath = pathForName(folder, name);
    if (!renamedPath) return idstatus::exportFailed;

    std::error_code error;
    if (!packagedPath || !engine::outputFileExists(*packagedPath))
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    else if (*packagedPath != *renamedPath)
        fs::rename(*packagedPath, *renamedPath, error);
    if (error) {
        setLastStatusLogEntry(idstatus::renameFailed, runTexts().renameFailed);
        return idstatus::renameFailed;
    }
    gDuplicateFilePath = *renamedPath;
    renamedName_ = foundation::lastPathComponent(*renamedPath);
    const bool listDocument = run_.sequence() >= 0;
    if (listDocument) {
        // The list document makes way for its copy.
        batchFileOpen_ = false;
        script::closeDocument();
    }
    const ScriptRecord opened = script::openDuplicateDocument();
    if (!opened.succeeded()) {
        setLastStatusLogEntry(opened.code, opened.message);
        return opened.code;
    }
    duplicateOpened_ = true;
    // The copy is what the run opened now: it is closed after its output.
    batchFileOpen_ = listDocument;
    runLog_.setRenamedName(renamedName_);
    return idstatus::ok;
}

void Print::removeDuplicateDocument() {
    if (run_.canceled() || !gDuplicateFilePath) return;
    if (fs::path(*gDuplicateFilePath).is_absolute()) engine::removeOutputFile(*gDuplicateFilePath);
    gDuplicateFilePath.reset();
}

void Print::removeTempDirectoryContents() {
    // Never the working folder or anything relative to it: only an absolute
    // package folder is emptied, and links in it are removed, not followed.
    if (!isAbsoluteFolder(gTempCacheFolderPath)) return;
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(*gTempCacheFolderPath, error))) return;
    for (const auto& entry : fs::directory_iterator(*gTempCacheFolderPath, error)) {
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

long Print::printDocumentToPrinter() {
    runLog_.setExportFileName(outputKind_ == 2 && !renamedName_.empty() ? renamedName_ : G_BATCHDOCUMENT.name);
    setLastStatusLogEntry(idstatus::printing, "");
    if (simulation_) return idstatus::ok;
    const ScriptRecord printed = script::printToPrinter();
    if (printed.succeeded()) return idstatus::ok;
    setLastStatusLogEntry(printed.code, printed.message);
    return printed.code;
}

long Print::printDocumentToFile() {
    const std::string name = saveToFileNameSource_ ? saveToFileNameSource_() : engine::GetSaveToFileString(false);
    runLog_.setExportFileName(name);
    const std::optional<std::string> target = pathForName(GlobalsAccess::stringGlobal("destFolderPath"), name);
    if (!target) return idstatus::exportFailed;
    // The scripts write the file under the same safe name.
    saveToFileName_ = foundation::lastPathComponent(*target);
    runLog_.setExportFileName(saveToFileName_);

    if (!simulation_) {
        const engine::DuplicateFileAction action = engine::applyDuplicateFileRule(
            *target, GlobalsAccess::intGlobal("duplicateFilesType"),
            [this](const std::string& path) { return window_->askDuplicateFile(path); },
            [this] { return run_.canceled(); });
        switch (action) {
            case engine::DuplicateFileAction::stopRun:
                run_.cancel();
                setLastStatusLogEntry(idstatus::stopped, "");
                return idstatus::stopped;
            case engine::DuplicateFileAction::keepExisting:
                setLastStatusLogEntry(idstatus::fileKept, "");
                return idstatus::fileKept;
            case engine::DuplicateFileAction::failed:
                setLastStatusLogEntry(idstatus::exportFailed, "");
                return idstatus::exportFailed;
            case engine::DuplicateFileAction::write: break;
        }
    }
    setLastStatusLogEntry(idstatus::saving, "");
    if (simulation_) return idstatus::ok;
    return outputToFile(*target);
}

long Print::outputToFile(const std::string& target) {
    ScriptRecord saved;
    switch (GlobalsAccess::intGlobal("saveOutputType")) {
        case 2: saved = script::printToIdml(); break;
        case 1: saved = script::printToPdf(); break;
        default: saved = script::printToPostScript(); break;
    }
    // A handler that answers -128 and left no file at the target could not
    // make the file: the document failed and the run goes on. With a file
    // there, it is the user's cancel, and the run stops as asked.
    if (saved.code == idstatus::userCanceled && !engine::outputFileExists(target)) saved.code = idstatus::exportFailed;
    if (saved.succeeded()) return idstatus::ok;
    setLastStatusLogEntry(saved.code, saved.message);
    return saved.code;
}

std::string Print::getPageRangeString() {
    switch (GlobalsAccess::intGlobal("pageType")) {
        case 2: return GlobalsAccess::stringGlobal("pageRangeString");
        case 1: {
            // Both names always, also when they are the same page.
            const std::string from =
                script::getFullPageNameExtended(static_cast<std::int32_t>(GlobalsAccess::intGlobal("fromPage")));
            const std::string to =
                script::getFullPageNameExtended(static_cast<std::int32_t>(GlobalsAccess::intGlobal("toPage")));
            return from + "-" + to;
        }
        default: return "All";
    }
}

}  // namespace indesign9
