// The run half of the engine: the checks before a run, one document per
// tick, opening and closing through the script, and the end of a run.
#include "indesign9/Print.h"

#include <memory>

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "engine/DuplicateFileRule.h"
#include "engine/LotvaneGlobals.h"
#include "engine/RunCounters.h"
#include "engine/TextFormat.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign9/InDesignScript.h"
#include "indesign9/ScriptState.h"

namespace indesign9 {

using engine::GlobalsAccess;

namespace {

const engine::PrintRunProfile& profile() {
    static const engine::PrintRunProfile p = lotvane9IDPrintRunProfile();
    return p;
}

constexpr engine::CounterWidth kCounterWidth = engine::CounterWidth::bits32;
// The serial-number component of this application's naming table.
constexpr std::int64_t kSerialNumberComponent = 6;

std::unique_ptr<Print>& instanceSlot() {
    static std::unique_ptr<Print> instance;
    static const foundation::ProcessResetRegistration reset{"indesign9.print", foundation::ResetLayer::Product,
                                                            [] { instanceSlot().reset(); }};
    return instance;
}

}  // namespace

// ---- the window's defaults ----

PrintWindow::~PrintWindow() = default;
void PrintWindow::runStarted(bool, const std::string&) {}
void PrintWindow::runProgress(const std::string&, std::int64_t, std::int64_t) {}
void PrintWindow::logsChanged() {}
void PrintWindow::runEnded(const std::string&) {}
void PrintWindow::bringToFront() {}

void PrintWindow::alert(const std::string& message, const std::string& informative) {
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(message);
    if (!informative.empty()) alert.setInformativeText(informative);
    alert.addButtonWithTitle(profile().okButton);
    alert.runModal();
}

int PrintWindow::askDuplicateFile(const std::string& path) {
    cocoa::beep();
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(engine::formatText(profile().duplicateFileAlert, {foundation::lastPathComponent(path)}));
    for (const auto& title : profile().duplicateFileButtons) alert.addButtonWithTitle(title);
    const long answer = alert.runModal() - cocoa::AlertFirstButtonReturn;
    return answer == 1 || answer == 2 ? static_cast<int>(answer) : 0;
}

// ---- instance ----

Print::Print() = default;

Print::~Print() {
    ticker_.stop();
    if (inProgress_) setScriptApplication(panels_);
}

Print& Print::printInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<Print>();
    return *slot;
}

Print* Print::existingInstance() { return instanceSlot().get(); }

void Print::setWindow(PrintWindow* window) { window_ = window ? window : &defaultWindow_; }
void Print::setPreflight(std::function<PreflightVerdict()> preflight, std::function<void()> runStarts) {
    preflight_ = std::move(preflight);
    preflightRunStarts_ = std::move(runStarts);
}

ScriptApplication& Print::panels() const {
    static ScriptApplication defaults;
    return panels_ ? *panels_ : defaults;
}

// ---- checks before a run ----

bool Print::verifyControls() {
    const RunTexts& t = runTexts();
    auto refuse = [this](const std::string& message, const std::string& informative = {}) {
        window_->alert(message, informative);
        return false;
    };
    if (!gInDesignAppPath) return refuse(t.inDesignNotRunning, t.openInDesign);
    const bool saveToFile = GlobalsAccess::boolGlobal("activateSaveToFile");
    if (saveToFile && !GlobalsAccess::boolGlobal("destFolderSpecified"))
        return refuse(profile().noDestinationFolderAlert);
    const bool current = G_OPENDOCUMENTSTATUS.hasCurrentDocument;
    const bool includeCurrent = GlobalsAccess::boolGlobal("includeCurrentProject");
    if (engine::LotvaneGlobals::fileList().empty() && (!current || !includeCurrent))
        return refuse(profile().noDocumentsAlert);
    const bool rename = GlobalsAccess::boolGlobal("activateRenameAtPrint");
    if (current && includeCurrent && rename && G_OPENDOCUMENTSTATUS.hfsPath == "<<Unsaved>>")
        return refuse(t.neverSaved, t.saveFirst);
    // Renaming packages into the cache folder; without one there is nowhere
    // to put the copy (and nothing safe to empty).
    if (rename && (!gTempCacheFolderPath || gTempCacheFolderPath->empty())) return refuse(t.packageFolderMissing);
    if (!saveToFile) {
        const ScriptRecord setup = callRecordHandler("presethaspostscriptsetup", 0, 0);
        if (setup.code == 1)
            return refuse(
                engine::formatText(t.postScriptFilePreset, {GlobalsAccess::stringGlobal("printerPresetName")}),
                t.choosePreset);
    }
    return true;
}

// ---- starting a run ----

bool Print::startRun(bool simulation) {
    if (inProgress_) return false;
    simulation_ = simulation;
    if (!verifyControls()) {
        simulation_ = false;
        return false;
    }
    engine::LotvaneGlobals().saveAllGlobalsToDisk();
    outputKind_ = (GlobalsAccess::boolGlobal("activateSaveToFile") ? 1 : 0) +
                  (GlobalsAccess::boolGlobal("activateRenameAtPrint") ? 2 : 0);
    G_OPENDOCUMENTSTATUS.outputKind = outputKind_;

    inProgress_ = true;
    canceled_ = false;
    // The scripts ask this run for its names and its cancel flag.
    panels_ = &scriptApplication();
    if (panels_ == this) panels_ = nullptr;
    setScriptApplication(this);
    window_->runStarted(simulation_, simulation_ ? profile().simulationMessage : profile().printingMessage);

    const bool includeCurrent =
        G_OPENDOCUMENTSTATUS.hasCurrentDocument && GlobalsAccess::boolGlobal("includeCurrentProject");
    sequence_ = includeCurrent ? -1 : 0;
    filesForProcessing_ = static_cast<std::int64_t>(engine::LotvaneGlobals::fileList().size()) - sequence_;
    initBeforeOutput(filesForProcessing_);
    ticker_.start([this] { processNextFile(); });
    return true;
}

void Print::initBeforeOutput(std::int64_t numberOfFiles) {
    runLog_.clear();
    skippedFiles_.clear();
    if (preflightRunStarts_) preflightRunStarts_();
    filesProcessed_ = 0;
    filesForProcessing_ = numberOfFiles;
    engine::G_FILESEQUENCE = 0;
    panels().clearAllSuccessfullyProcessedFlags();
    engine::G_SERIALNUMBERS =
        engine::startSerialNumbers(GlobalsAccess::intGlobal("renameSerialNumberStart"),
                                   GlobalsAccess::intGlobal("saveSerialNumberStart"), kCounterWidth);
    G_BATCHDOCUMENT = BatchDocument{"", 1};
    nowPrintingCurrentDocument_ = false;
    batchFileOpen_ = false;
    duplicateOpened_ = false;
    gDuplicateFilePath.reset();
    window_->logsChanged();
    script::setUserInteractionToNever();
}

// ---- the ticks ----

bool Print::runCanceled() { return canceled_; }
void Print::cancelRun() { canceled_ = true; }

bool Print::canceledByUser() {
    if (cocoa::Application::shared().checkForUserCancel()) canceled_ = true;
    return canceled_;
}

void Print::processNextFile() {
    ticker_.stop();
    if (filesProcessed_ < filesForProcessing_ && !canceled_) {
        const bool goOn = outputNextFile();
        ++filesProcessed_;
        ++sequence_;
        if (goOn) ticker_.start([this] { processNextFile(); });
    }
    if (canceled_) {
        ticker_.stop();
        setLastStatusLogEntry(idstatus::runStopped, "");
        cleanUpAfterOutput();
    } else if (!ticker_.scheduled()) {
        cleanUpAfterOutput();
    }
}

void Print::showProgress() {
    const std::string text =
        engine::formatText(simulation_ ? profile().simulationProgressFormat : profile().progressFormat,
                           {std::to_string(filesProcessed_ + 1), std::to_string(filesForProcessing_)});
    window_->runProgress(text, filesProcessed_, filesForProcessing_);
}

// ---- one document ----

bool Print::outputNextFile() {
    batchFileOpen_ = false;
    duplicateOpened_ = false;
    window_->bringToFront();
    showProgress();

    const bool listDocument = sequence_ >= 0;
    std::string listPath;
    if (!listDocument) {
        nowPrintingCurrentDocument_ = true;
        gBatchFileIndex = -1;
        script::loadBatchDocumentGlobals();
        addNewBatchFileLogEntry(G_BATCHDOCUMENT.name);
    } else {
        nowPrintingCurrentDocument_ = false;
        const auto& list = engine::LotvaneGlobals::fileList();
        const foundation::Value* path = static_cast<std::size_t>(sequence_) < list.size()
                                            ? list[static_cast<std::size_t>(sequence_)].find("filePath")
                                            : nullptr;
        listPath = path ? path->stringValue() : std::string();
        addNewBatchFileLogEntry(listPath);
        setLastStatusLogEntry(idstatus::opening, "");
        if (openOneFile(sequence_) != idstatus::ok) {
            window_->logsChanged();
            return true;
        }
        batchFileOpen_ = true;
        script::loadBatchDocumentGlobals();
    }

    long result = idstatus::stopped;
    if (canceledByUser()) {
        setLastStatusLogEntry(idstatus::stopped, "");
    } else {
        result = printDocument();
        if (canceledByUser()) {
            // The run stops here; a status a handler set (InDesign quit, a
            // modal dialog, a failed export) stays on the row.
            if (result == idstatus::ok || result == idstatus::stopped) {
                result = idstatus::stopped;
                setLastStatusLogEntry(idstatus::stopped, "");
            }
        } else if (result == idstatus::ok) {
            setLastStatusLogEntry(idstatus::ok, "");
        }
        // A list document the preflight skipped or stopped at was not
        // output: the user may open it from the skipped list.
        if (listDocument && (result == idstatus::stopped || result == idstatus::skippedByPreflight))
            addNewSkippedFileLogEntry(listPath);
    }

    closeBatchDocument();
    if (GlobalsAccess::boolGlobal("removeSuccessfulFiles") && listDocument && result == idstatus::ok)
        panels().markFileAsSuccessfullyProcessed(static_cast<long>(sequence_));
    advanceSerialNumbers();
    if (renaming()) {
        // Only the package copy is closed here: the user's own document
        // stays open when no copy was opened in its place.
        if (!listDocument && duplicateOpened_) script::closeDocument();
        removeDuplicateDocument();
    }
    duplicateOpened_ = false;
    window_->logsChanged();
    return !canceledByUser();
}

long Print::openOneFile(std::int64_t index) {
    gBatchFileIndex = static_cast<long>(index);
    const ScriptRecord opened = script::openOneDocument();
    if (opened.succeeded()) return idstatus::ok;
    setLastStatusLogEntry(opened.code, opened.message);
    return opened.code;
}

void Print::closeBatchDocument() {
    if (!batchFileOpen_) return;
    batchFileOpen_ = false;
    script::closeDocument();
}

void Print::advanceSerialNumbers() {
    engine::advanceSerialNumbers(engine::G_SERIALNUMBERS, GlobalsAccess::intGlobal("renameSerialNumberStep"),
                                 GlobalsAccess::intGlobal("saveSerialNumberStep"), kCounterWidth);
}

void Print::saveSerialNumbersForNextSession() {
    if (simulation_ || GlobalsAccess::boolGlobal("restartSerials")) return;
    auto usesSerial = [](const char* prefix) {
        for (int i = 1; i <= 4; ++i)
            if (GlobalsAccess::intGlobal(std::string(prefix) + "FileType" + std::to_string(i)) ==
                kSerialNumberComponent)
                return true;
        return false;
    };
    const GlobalsAccess globals;
    bool changed = false;
    if (GlobalsAccess::boolGlobal("activateRenameAtPrint") && usesSerial("rename")) {
        globals.setGlobal(static_cast<long long>(engine::G_SERIALNUMBERS.renameAtPrint), "renameSerialNumberStart");
        changed = true;
    }
    if (GlobalsAccess::boolGlobal("activateSaveToFile") && usesSerial("save")) {
        globals.setGlobal(static_cast<long long>(engine::G_SERIALNUMBERS.saveToFile), "saveSerialNumberStart");
        changed = true;
    }
    if (changed) engine::LotvaneGlobals().saveAllGlobalsToDisk();
}

// ---- the end of a run ----

std::string Print::summaryText() const {
    const std::size_t failed = runLog_.failedCount();
    return engine::formatText(simulation_ ? profile().simulationSummaryFormat : profile().summaryFormat,
                              {std::to_string(runLog_.size() - failed), std::to_string(failed)});
}

void Print::cleanUpAfterOutput() {
    ticker_.stop();
    saveSerialNumbersForNextSession();
    lastSummary_ = summaryText();
    if (GlobalsAccess::boolGlobal("removeSuccessfulFiles")) {
        engine::LotvaneGlobals::removeFileListEntriesIf([](std::size_t, const foundation::Value& entry) {
            const foundation::Value* processed = entry.find("successfullyProcessed");
            return processed && processed->boolValue();
        });
    }
    script::setUserInteractionToInteractWithAll();
    inProgress_ = false;
    simulation_ = false;
    nowPrintingCurrentDocument_ = false;
    gBatchFileIndex = -1;
    setScriptApplication(panels_);
    panels_ = nullptr;
    window_->logsChanged();
    window_->runEnded(lastSummary_);
}

// ---- the panels' share, handed on during a run ----

void Print::loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) {
    panels().loadPDFPresetsPopUp(names);
}
void Print::loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) {
    panels().loadPrinterPresetsPopUp(names);
}
void Print::forceAllPages() { panels().forceAllPages(); }
bool Print::isDefaultPrinterPreset() { return panels().isDefaultPrinterPreset(); }
void Print::setDestFolderButtonEnabled(bool enabled) { panels().setDestFolderButtonEnabled(enabled); }
std::string Print::customSlugString(std::int32_t page) { return panels().customSlugString(page); }
void Print::clearAllSuccessfullyProcessedFlags() { panels().clearAllSuccessfullyProcessedFlags(); }
void Print::markFileAsSuccessfullyProcessed(long index) { panels().markFileAsSuccessfullyProcessed(index); }

}  // namespace indesign9
