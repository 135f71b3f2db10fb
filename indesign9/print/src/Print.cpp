// The run half of the engine: the checks before a run, the steps of one
// document that the shared run asks for (opening and closing through the
// script), and the end of a run.
#include "indesign9/Print.h"

#include <memory>

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/RunCounters.h"
#include "engine/panels/CocoaRunEnvironment.h"
#include "engine/panels/PrintLogPresenter.h"
#include "engine/run/DuplicateFileRule.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "foundation/TextFormat.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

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

// InDesign is reached through the script's handlers, which say themselves
// when it is gone; "openonedocument" finds a list document the user already
// has open, so the run opens every list document through it. There is no
// document to return to after a run.
class ScriptReachedDocuments final : public engine::BatchRunDocuments {
public:
    bool hostReachable() override { return true; }
    bool hasCurrentDocument() override { return scriptbridge::G_OPENDOCUMENTSTATUS.hasCurrentDocument; }
    std::optional<engine::DocumentToReturnTo> documentToReturnTo() override { return std::nullopt; }
    OpenListDocument findOpenListDocument(const std::string&) override { return {}; }
};

engine::BatchRunOptions runOptions() {
    static ScriptReachedDocuments documents;
    engine::BatchRunOptions options;
    options.tickModes = engine::TickModes::defaultOnly;
    options.documents = &documents;
    return options;
}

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

int PrintWindow::askDuplicateFile(const std::string& path) { return engine::askDuplicateFileAlert(profile(), path); }

// ---- instance ----

Print::Print() : run_(*this, engine::cocoaRunEnvironment(), runOptions()) {}

Print::~Print() {
    run_.stopTicking();
    if (run_.inProgress()) scriptbridge::setScriptApplication(panels_);
}

Print& Print::printInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<Print>();
    return *slot;
}

Print* Print::existingInstance() { return instanceSlot().get(); }

void Print::setWindow(PrintWindow* window) { window_ = window ? window : &defaultWindow_; }
void Print::setPreflight(std::function<PreflightResult()> preflight, std::function<void()> runStarts) {
    preflight_ = std::move(preflight);
    preflightRunStarts_ = std::move(runStarts);
}

scriptbridge::ScriptApplication& Print::panels() const {
    static scriptbridge::ScriptApplication defaults;
    return panels_ ? *panels_ : defaults;
}

// ---- checks before a run ----

bool Print::verifyControls() {
    const RunTexts& t = runTexts();
    auto refuse = [this](const std::string& message, const std::string& informative = {}) {
        window_->alert(message, informative);
        return false;
    };
    if (!scriptbridge::gInDesignAppPath) return refuse(t.inDesignNotRunning, t.openInDesign);
    const bool saveToFile = GlobalsAccess::boolGlobal("activateSaveToFile");
    if (saveToFile && !GlobalsAccess::boolGlobal("destFolderSpecified"))
        return refuse(profile().noDestinationFolderAlert);
    const bool current = scriptbridge::G_OPENDOCUMENTSTATUS.hasCurrentDocument;
    const bool includeCurrent = GlobalsAccess::boolGlobal("includeCurrentProject");
    if (engine::LotvaneGlobals::fileList().empty() && (!current || !includeCurrent))
        return refuse(profile().noDocumentsAlert);
    const bool rename = GlobalsAccess::boolGlobal("activateRenameAtPrint");
    if (current && includeCurrent && rename && scriptbridge::G_OPENDOCUMENTSTATUS.hfsPath == "<<Unsaved>>")
        return refuse(t.neverSaved, t.saveFirst);
    // Renaming packages into the cache folder; without one there is nowhere
    // to put the copy (and nothing safe to empty).
    if (rename && (!scriptbridge::gTempCacheFolderPath || scriptbridge::gTempCacheFolderPath->empty()))
        return refuse(t.packageFolderMissing);
    if (!saveToFile) {
        const scriptbridge::ScriptRecord setup = scriptbridge::callRecordHandler("presethaspostscriptsetup", 0, 0);
        if (setup.code == 1)
            return refuse(
                foundation::formatText(t.postScriptFilePreset, {GlobalsAccess::stringGlobal("printerPresetName")}),
                t.choosePreset);
    }
    return true;
}

// ---- starting a run ----

bool Print::startRun(bool simulation) {
    if (run_.inProgress()) return false;
    simulation_ = simulation;
    if (!verifyControls()) {
        simulation_ = false;
        return false;
    }
    engine::LotvaneGlobals().saveAllGlobalsToDisk();
    outputKind_ = (GlobalsAccess::boolGlobal("activateSaveToFile") ? 1 : 0) +
                  (GlobalsAccess::boolGlobal("activateRenameAtPrint") ? 2 : 0);
    scriptbridge::G_OPENDOCUMENTSTATUS.outputKind = outputKind_;

    run_.begin();
    // The scripts ask this run for its names and its cancel flag.
    panels_ = &scriptbridge::scriptApplication();
    if (panels_ == this) panels_ = nullptr;
    scriptbridge::setScriptApplication(this);
    window_->runStarted(simulation_, simulation_ ? profile().simulationMessage : profile().printingMessage);

    run_.countDocuments(static_cast<std::int64_t>(engine::LotvaneGlobals::fileList().size()),
                        GlobalsAccess::boolGlobal("includeCurrentProject"));
    initBeforeOutput();
    run_.scheduleNextTick();
    return true;
}

void Print::initBeforeOutput() {
    runLog_.clear();
    skippedFiles_.clear();
    if (preflightRunStarts_) preflightRunStarts_();
    run_.resetProgress();
    engine::G_FILESEQUENCE = 0;
    panels().clearAllSuccessfullyProcessedFlags();
    engine::G_SERIALNUMBERS =
        engine::startSerialNumbers(GlobalsAccess::intGlobal("renameSerialNumberStart"),
                                   GlobalsAccess::intGlobal("saveSerialNumberStart"), kCounterWidth);
    scriptbridge::G_BATCHDOCUMENT = scriptbridge::BatchDocument{"", 1};
    batchFileOpen_ = false;
    duplicateOpened_ = false;
    scriptbridge::gDuplicateFilePath.reset();
    window_->logsChanged();
    scriptbridge::script::setUserInteractionToNever();
}

// ---- cancel ----

bool Print::runCanceled() { return run_.canceled(); }
void Print::cancelRun() { run_.cancel(); }
bool Print::canceledByUser() { return run_.canceledByUser(); }

// ---- one document, as the run asks for it ----

void Print::runBringsWindowToFront() { window_->bringToFront(); }

void Print::runShowsProgress(std::int64_t filesDone) {
    const std::int64_t shown = engine::wrapCounter(filesDone + 1, kCounterWidth);
    const std::int64_t total = engine::wrapCounter(run_.filesForProcessing(), kCounterWidth);
    const std::string text =
        foundation::formatText(simulation_ ? profile().simulationProgressFormat : profile().progressFormat,
                               {std::to_string(shown), std::to_string(total)});
    window_->runProgress(text, filesDone, run_.filesForProcessing());
}

void Print::runAddsDocumentRow(const std::string& text) { addNewBatchFileLogEntry(text); }

void Print::runSetsStatus(long code, const std::string& text) { setLastStatusLogEntry(code, text); }

std::string Print::runCurrentDocumentRowText() {
    scriptbridge::gBatchFileIndex = -1;
    scriptbridge::script::loadBatchDocumentGlobals();
    return scriptbridge::G_BATCHDOCUMENT.name;
}

std::string Print::runListDocumentPath(std::int64_t index) {
    const auto& list = engine::LotvaneGlobals::fileList();
    const foundation::Value* path = index >= 0 && static_cast<std::size_t>(index) < list.size()
                                        ? list[static_cast<std::size_t>(index)].find("filePath")
                                        : nullptr;
    return path ? path->stringValue() : std::string();
}

long Print::runOpensListDocument(const std::string&) {
    const long opened = openOneFile(run_.sequence());
    if (opened == idstatus::ok) batchFileOpen_ = true;
    return opened;
}

std::string Print::runDocumentNotCurrentText(engine::HostError) {
    // Never asked: the script finds and opens every list document itself.
    return {};
}

void Print::runChoseDocument() { scriptbridge::script::loadBatchDocumentGlobals(); }

long Print::runOutputsDocumentUnits(bool listDocument, const std::string& listPath) {
    long result = idstatus::stopped;
    if (canceledByUser()) {
        setLastStatusLogEntry(idstatus::stopped, "");
    } else {
        result = printDocument();
        if (canceledByUser()) {
            // The run stops here. A document that was stopped or failed
            // already says why (InDesign quit, a modal dialog, a failed
            // export, the preflight): only a finished one is marked stopped.
            if (result == idstatus::ok) {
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
    // Every document that was opened takes a serial number, whatever its result.
    advanceSerialNumbers();
    return result;
}

void Print::runClosesOpenedDocument() { closeBatchDocument(); }

void Print::runListDocumentSucceeded(std::int64_t index) {
    if (GlobalsAccess::boolGlobal("removeSuccessfulFiles"))
        panels().markFileAsSuccessfullyProcessed(static_cast<long>(index));
}

void Print::runFinishedDocument(long, bool listDocument) {
    if (renaming()) {
        // Only the package copy is closed here: the user's own document
        // stays open when no copy was opened in its place.
        if (!listDocument && duplicateOpened_) scriptbridge::script::closeDocument();
        removeDuplicateDocument();
    }
    duplicateOpened_ = false;
    window_->logsChanged();
}

void Print::runEnded() { cleanUpAfterOutput(); }

long Print::openOneFile(std::int64_t index) {
    scriptbridge::gBatchFileIndex = static_cast<long>(index);
    const scriptbridge::ScriptRecord opened = scriptbridge::script::openOneDocument();
    if (opened.succeeded()) return idstatus::ok;
    setLastStatusLogEntry(opened.code, opened.message);
    return opened.code;
}

void Print::closeBatchDocument() {
    if (!batchFileOpen_) return;
    batchFileOpen_ = false;
    scriptbridge::script::closeDocument();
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
    const engine::RunSummary summary = engine::summarizeRun(runLog_);
    auto shown = [](std::size_t count) {
        return std::to_string(engine::wrapCounter(static_cast<std::int64_t>(count), kCounterWidth));
    };
    return foundation::formatText(simulation_ ? profile().simulationSummaryFormat : profile().summaryFormat,
                                  {shown(summary.succeeded), shown(summary.failed)});
}

void Print::cleanUpAfterOutput() {
    run_.stopTicking();
    saveSerialNumbersForNextSession();
    lastSummary_ = summaryText();
    if (GlobalsAccess::boolGlobal("removeSuccessfulFiles")) {
        engine::LotvaneGlobals::removeFileListEntriesIf([](std::size_t, const foundation::Value& entry) {
            const foundation::Value* processed = entry.find("successfullyProcessed");
            return processed && processed->boolValue();
        });
    }
    scriptbridge::script::setUserInteractionToInteractWithAll();
    run_.end();
    simulation_ = false;
    scriptbridge::gBatchFileIndex = -1;
    scriptbridge::setScriptApplication(panels_);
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
