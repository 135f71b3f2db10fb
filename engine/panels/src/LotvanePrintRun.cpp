// The run half of the engine: starting a run, one document per timer tick,
// opening and closing list documents, and the end of a run.

#include <algorithm>

#include "PrintPanelCalls.h"
#include "cf/Bundle.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/RunLoop.h"
#include "cocoa/Sound.h"
#include "cocoa/TabView.h"
#include "cocoa/TextField.h"
#include "cocoa/Toolbar.h"
#include "cocoa/Window.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/PrintLogStatus.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/run/RunDocuments.h"
#include "foundation/ProcessReset.h"
#include "foundation/TextFormat.h"

namespace engine {

// Set by simulatePrintButtonAction and read throughout the run for messages, serial numbers and
// list clean-up. It is cleared when verifyControls refuses, at the end of cleanUpAfterOutput and
// in loadPrintControls, so a later plain print does not run as a simulation.
bool G_ISSIMULATIONMODE = false;
// The document now being output, with its window, project and layout count.
// recordCurrentDocumentInBatch fills it; MySetDoc, the layout loop and CloseOriginalDocument work
// from it.
OutputBatch G_OUTPUTBATCH;

namespace {

const foundation::ProcessResetRegistration gRunModeReset{"engine.runmode", foundation::ResetLayer::Product, [] {
                                                             G_ISSIMULATIONMODE = false;
                                                             G_OUTPUTBATCH = OutputBatch{};
                                                         }};

// The shared engine and its profile sit in one object, so a single assignment resets both.
struct PrintState {
    std::shared_ptr<LotvanePrint> instance;
    PrintRunProfile profile;
};

// Both statics are made on the first call, so the reset is registered once, and only when there is
// a state to clear.
PrintState& createPrintState() {
    static PrintState state;
    // A fresh process has no instance yet (its logs, outlets and run state
    // go with it) and the default profile.
    static const foundation::ProcessResetRegistration reset{"engine.print", foundation::ResetLayer::Product,
                                                            [] { state = PrintState{}; }};
    return state;
}

// One check of a made state: the run reads it many times a document.
inline PrintState& printState() {
    // The cached reference stays valid across a reset because the reset assigns a new value into
    // the same object rather than replacing the object.
    static PrintState& state = createPrintState();
    return state;
}

}  // namespace

// ---- instance, profile, connections ----

std::shared_ptr<LotvanePrint> LotvanePrint::sharedPrintInstancePtr() {
    auto& state = printState();
    // The engine is made on first request. Its constructor must not ask for the shared instance:
    // the pointer is still null at that point and the call would recurse.
    if (!state.instance) state.instance = std::make_shared<LotvanePrint>();
    return state.instance;
}

// The reference is good only while some shared pointer holds the engine. A product reset drops the
// one kept here, so don't store the reference across a reset.
LotvanePrint& LotvanePrint::sharedPrintInstance() { return *sharedPrintInstancePtr(); }

void LotvanePrint::registerInterfaceClass() {
    // Gives the loader the shared engine instead of a new object, so the outlets are connected on
    // the same instance the rest of the code uses.
    cocoa::InterfaceLoader::registerClass("LotvanePrint", [] { return sharedPrintInstancePtr(); });
}

// Assigns into the stored profile, so references handed out earlier by profile() see the new
// values at once. cleanUpAfterOutput and verifyControls hold such a reference while they work.
void LotvanePrint::setProfile(const PrintRunProfile& profile) { printState().profile = profile; }
const PrintRunProfile& LotvanePrint::profile() { return printState().profile; }
long LotvanePrint::statusCode(StatusRole role) { return profile().statusTable.code(role); }
const StatusTable& LotvanePrint::runStatusTable() { return profile().statusTable; }

// The strings are the names the interface file connects by: a member can be renamed freely, but a
// changed string breaks its connection. Code that uses an outlet has to allow for null, since an
// interface may leave it unconnected.
void LotvanePrint::declareConnections(cocoa::Connections& c) {
    c.outlet("globalsOutlet", globalsOutlet_);
    c.outlet("sourceDocumentsOutlet", sourceDocumentsOutlet_);
    c.outlet("renameAtPrintOutlet", renameAtPrintOutlet_);
    c.outlet("saveToFileOutlet", saveToFileOutlet_);
    c.outlet("mainWindow", mainWindow_);
    c.outlet("mainTabView", mainTabView_);
    c.outlet("printButton", printButton_);
    c.outlet("simulatePrintButtonButton", simulatePrintButtonButton_);
    c.outlet("simulatePrintButtonLabel", simulatePrintButtonLabel_);
    c.outlet("printButtonLabel", printButtonLabel_);
    c.outlet("messageTextField", messageTextField_);
    c.outlet("preflightIsNotActivatedLabel", preflightIsNotActivatedLabel_);
    c.outlet("savePrintLogButton", savePrintLogButton_);
    c.outlet("savePreflightLogButton", savePreflightLogButton_);
    c.outlet("openSkippedFilesButton", openSkippedFilesButton_);
    c.outlet("printLogTableView", printLogTableView_);
    c.outlet("preflightTableView", preflightTableView_);
    c.outlet("skippedFilesTableView", skippedFilesTableView_);
    c.outlet("mainWindowDoneButton", mainWindowDoneButton_);
    c.outlet("progressControl", progressControl_);
    c.outlet("spinningProgressControl", spinningProgressControl_);
    c.outlet("cancelProgressButton", cancelProgressButton_);
    c.outlet("progressToolbarItem", progressToolbarItem_);
    c.outlet("settingsButton", settingsButton_);
    c.outlet("outputButton", outputButton_);
    c.outlet("printLogWindow", printLogWindow_);
    c.outlet("donePrintLogButton", donePrintLogButton_);
    c.outlet("startOverButton", startOverButton_);
    c.outlet("howToCancelTextField", howToCancelTextField_);
    c.outlet("simulationWarningView", simulationWarningView_);

    c.action("printButtonAction", this, &LotvanePrint::printButtonAction);
    c.action("simulatePrintButtonAction", this, &LotvanePrint::simulatePrintButtonAction);
    c.action("cancelProgressButtonAction", this, &LotvanePrint::cancelProgressButtonAction);
    c.action("settingsButtonAction", this, &LotvanePrint::settingsButtonAction);
    c.action("outputButtonAction", this, &LotvanePrint::outputButtonAction);
    c.action("savePrintLogButtonAction", this, &LotvanePrint::savePrintLogButtonAction);
    c.action("savePreflightLogButtonAction", this, &LotvanePrint::savePreflightLogButtonAction);
    c.action("openSkippedFilesAction", this, &LotvanePrint::openSkippedFilesAction);
    c.action("donePrintLogButtonAction", this, &LotvanePrint::donePrintLogButtonAction);
    c.action("startOverButtonAction", this, &LotvanePrint::startOverButtonAction);
}

void LotvanePrint::awakeFromNib() {
    // The log tables read their rows from the engine whether or not the
    // interface file names a data source.
    for (cocoa::TableView* table : {printLogTableView_, preflightTableView_, skippedFilesTableView_})
        if (table && !table->dataSource()) table->setDataSource(this);
}

// ---- small helpers ----

OutputHost* LotvanePrint::host() const { return outputHost(); }

// The counts shown to the user and the serial numbers both take their width from here, so one
// profile flag decides where they wrap.
CounterWidth LotvanePrint::counterWidth() const {
    return profile().counters32Bit ? CounterWidth::bits32 : CounterWidth::bits64;
}

std::int64_t LotvanePrint::counter(std::int64_t value) const { return wrapCounter(value, counterWidth()); }

void LotvanePrint::beginAlert() { cocoa::beep(); }

void LotvanePrint::redisplayWindow() {
    if (mainWindow_) mainWindow_->display();
}

// The outlet may hold either a text control or a toolbar item, so the type is found at run time. A
// null outlet fails both casts and nothing happens.
void LotvanePrint::setProgressText(const std::string& text) {
    if (auto* field = dynamic_cast<cocoa::Control*>(progressToolbarItem_))
        field->setStringValue(text);
    else if (auto* item = dynamic_cast<cocoa::ToolbarItem*>(progressToolbarItem_))
        item->setLabel(text);
}

// Takes the host's current document as the one to output. It runs when a run is prepared and again
// each time the run has chosen a document. Without a host the batch keeps its old contents.
void LotvanePrint::recordCurrentDocumentInBatch() {
    OutputHost* h = host();
    if (!h) return;
    const DocumentId document = h->currentDocument();
    G_OUTPUTBATCH.documentId = document;
    G_OUTPUTBATCH.window = document == kNoDocument ? kNoWindow : h->documentWindow(document);
    G_OUTPUTBATCH.project = document == kNoDocument ? kNoProject : h->currentProject();
    // A project always has a layout; a host that gives no count still
    // outputs the current one.
    const int layouts = G_OUTPUTBATCH.project == kNoProject ? 0 : h->layoutCount(G_OUTPUTBATCH.project).value_or(1);
    // Raises a reported count of 0 as well: a project with 3 layouts gives 3, one with 0 or no
    // count gives 1, and no project gives 0, so the layout loop does not run at all.
    G_OUTPUTBATCH.layoutCount = std::max(layouts, G_OUTPUTBATCH.project == kNoProject ? 0 : 1);
}

void reloadRenameAtPrintControls() { LotvaneRenameAtPrint::sharedRenameAtPrintInstance().loadRenameAtPrintControls(); }
void reloadSaveToFileControls() { LotvaneSaveToFile::sharedSaveToFileInstance().loadSaveToFileControls(); }

namespace {
// Holds the test supplied through setOtherRunInProgress. An empty function means there is no other
// run to ask, and a product reset returns to that.
std::function<bool()>& otherRunInProgress() {
    static std::function<bool()> inProgress;
    static const foundation::ProcessResetRegistration reset{"engine.otherRun", foundation::ResetLayer::Product,
                                                            [] { otherRunInProgress() = nullptr; }};
    return inProgress;
}
}  // namespace

void setOtherRunInProgress(std::function<bool()> inProgress) { otherRunInProgress() = std::move(inProgress); }

// True while either this engine or the registered other run is busy. The other test is checked
// before the call because calling an empty std::function throws.
bool IsExportInProgress() {
    if (LotvanePrint::sharedPrintInstance().IsExportInProgress()) return true;
    const auto& other = otherRunInProgress();
    return other && other();
}
bool IsPrintLogCanceledByUser() { return LotvanePrint::sharedPrintInstance().IsPrintLogCanceledByUser(); }

bool LotvanePrint::IsPrintLogCanceledByUser() { return run_.canceledByUser(); }

// ---- starting a run ----

void LotvanePrint::simulatePrintButtonAction(cocoa::Object* sender) {
    // This test has to come before the flag is set: a run already going reads the flag, and a real
    // print would finish with a simulation's summary and without saving its serial numbers.
    if (IsExportInProgress()) return;
    G_ISSIMULATIONMODE = true;
    printButtonAction(sender);
}

// Starts a run but does not loop over the documents itself: it checks the settings, locks the
// buttons, prepares the logs and counters, and schedules the first tick. The documents are then
// handled tick by tick, and cleanUpAfterOutput undoes the locking.
void LotvanePrint::printButtonAction(cocoa::Object*) {
    if (IsExportInProgress()) return;
    if (!verifyControls()) {
        // simulatePrintButtonAction has already set the flag, so a refused run must clear it here.
        G_ISSIMULATIONMODE = false;
        return;
    }
    LotvaneGlobals().saveAllGlobalsToDisk();
    updatePrintoutType();

    // Only cleanUpAfterOutput enables these two buttons again, so a run that has got this far must
    // end through it.
    if (printButton_) printButton_->setEnabled(false);
    if (simulatePrintButtonButton_) simulatePrintButtonButton_->setEnabled(false);
    run_.begin();

    if (messageTextField_) {
        messageTextField_->setHidden(false);
        messageTextField_->setStringValue(G_ISSIMULATIONMODE ? profile().simulationMessage : profile().printingMessage);
    }
    showRunStartOnSheet();
    const bool preflighting = boolGlobal("activatePreflighting");
    if (preflightIsNotActivatedLabel_) preflightIsNotActivatedLabel_->setHidden(preflighting);
    if (savePreflightLogButton_) savePreflightLogButton_->setEnabled(preflighting);

    // Has to finish before the timer is set up. It empties the logs and sets the counts, serial
    // numbers and batch that the first tick works with.
    preOutputLoop();
    setUpMainThreadTimer();
}

// Checks the host, the destination folder, the printer and the documents in that order and stops
// at the first problem, so the user sees one alert at a time. False means no run may start.
bool LotvanePrint::verifyControls() {
    const PrintRunProfile& p = profile();
    // Returns false itself, so a failed check can show its message and refuse the run in one
    // return statement.
    auto simpleAlert = [&](const std::string& message) {
        beginAlert();
        cocoa::Alert alert;
        alert.setMessageText(message);
        alert.addButtonWithTitle(p.okButton);
        alert.runModal();
        return false;
    };

    OutputHost* h = host();
    if (!h) {
        cocoa::beep();
        return false;
    }
    const bool saveToFile = boolGlobal("activateSaveToFile");
    if (saveToFile && !boolGlobal("destFolderSpecified")) return simpleAlert(p.noDestinationFolderAlert);

    // Unlike the other checks this one can be overridden: the first button stops the run, and any
    // other answer goes on to the document check below.
    if (saveToFile && intGlobal("saveOutputType") == 0 && !IsPostScriptPrinter()) {
        beginAlert();
        cocoa::Alert alert;
        alert.setAlertStyle(cocoa::AlertStyle::critical);
        alert.setMessageText(foundation::formatText(p.notPostScriptPrinterAlert, {GetPrinterName()}));
        alert.setInformativeText("");
        alert.addButtonWithTitle(p.stopPrintingButton);
        alert.addButtonWithTitle(p.continueButton);
        if (alert.runModal() == cocoa::AlertFirstButtonReturn) return false;
    }

    const bool documentOpen = h->currentDocument() != kNoDocument;
    // An empty list is accepted only when a document is open and includeCurrentProject is on. A
    // list with entries is enough by itself, even with no document open.
    if (LotvaneSourceDocuments::sourceDocumentsInstance().fileListCount() == 0 &&
        (!documentOpen || !boolGlobal("includeCurrentProject")))
        return simpleAlert(p.noDocumentsAlert);
    return true;
}

// The two settings are added as separate bits: saving to file alone gives 1, renaming alone 2,
// both 3 and neither 0.
void LotvanePrint::updatePrintoutType() {
    std::uint32_t kind = 0;
    if (boolGlobal("activateSaveToFile")) kind += 1;
    if (boolGlobal("activateRenameAtPrint")) kind += 2;
    G_DOCSTATUS.outputKind = kind;
}

// ---- serial numbers ----

void LotvanePrint::initializeSerialNumbersForSession(SerialNumbers* serials) {
    // Each run begins from the stored start values, which saveSerialNumbersForNextSession may have
    // moved forward at the end of the run before.
    if (!serials) return;
    *serials =
        startSerialNumbers(intGlobal("renameSerialNumberStart"), intGlobal("saveSerialNumberStart"), counterWidth());
}

void LotvanePrint::increaseSerialNumbers(SerialNumbers* serials) {
    if (!serials) return;
    advanceSerialNumbers(*serials, intGlobal("renameSerialNumberStep"), intGlobal("saveSerialNumberStep"),
                         counterWidth());
}

// Stores where the counters ended as the start of the next run. A simulation must not use up
// numbers, and with restartSerials on the user's start values have to stay as they are.
void LotvanePrint::saveSerialNumbersForNextSession() {
    if (G_ISSIMULATIONMODE || boolGlobal("restartSerials")) return;
    // Builds the keys from the prefix, such as renameFileType1 to renameFileType4, and reports
    // whether one of them holds 8. A counter whose names don't use it is not written back.
    auto usesSerial = [](const char* prefix) {
        for (int i = 1; i <= 4; ++i)
            if (intGlobal(std::string(prefix) + "FileType" + std::to_string(i)) == 8) return true;
        return false;
    };
    if (boolGlobal("activateRenameAtPrint") && usesSerial("rename")) {
        // The counter was already advanced after the last layout, so this is the next unused
        // number. The reload keeps the controls from showing the old start value.
        setGlobal(static_cast<long long>(G_SERIALNUMBERS.renameAtPrint), "renameSerialNumberStart");
        LotvaneGlobals().saveAllGlobalsToDisk();
        reloadRenameAtPrintControls();
    }
    if (boolGlobal("activateSaveToFile") && usesSerial("save")) {
        setGlobal(static_cast<long long>(G_SERIALNUMBERS.saveToFile), "saveSerialNumberStart");
        LotvaneGlobals().saveAllGlobalsToDisk();
        reloadSaveToFileControls();
    }
}

// ---- preparing a run ----

void LotvanePrint::preOutputLoop() {
    // The count must come first: filesForProcessing, passed on below, becomes the maximum of the
    // progress bar.
    run_.countDocuments(LotvaneSourceDocuments::sourceDocumentsInstance().fileListCount(),
                        boolGlobal("includeCurrentProject"));
    initBeforeOutput(run_.filesForProcessing());
    // The action ignores its sender, so it can be called directly to switch to the output tab.
    if (profile().hasTabs) outputButtonAction(nullptr);
}

void LotvanePrint::initBeforeOutput(std::int64_t numberOfFiles) {
    runLog_.clear();
    preflightLogArray_ = foundation::Array();
    skippedFilesLogArray_ = foundation::Array();
    reloadAndScrollTableToLastRow();

    if (savePreflightLogButton_) savePreflightLogButton_->setHidden(true);
    if (savePrintLogButton_) savePrintLogButton_->setHidden(true);
    if (openSkippedFilesButton_) openSkippedFilesButton_->setEnabled(false);
    // Must follow the clearing above. The tables read their rows from the engine, so without a
    // reload they would still show the last run's rows.
    for (cocoa::TableView* table : {printLogTableView_, preflightTableView_, skippedFilesTableView_})
        if (table) table->reloadData();
    // When the log is shown in the main window itself, the window must stay open during the run.
    // cleanUpAfterOutput enables both buttons under the same condition, so keep the two tests
    // alike.
    if (!profile().printLogOnSheet) {
        if (mainWindowDoneButton_) mainWindowDoneButton_->setEnabled(false);
        if (mainWindow_) mainWindow_->closeButton().setEnabled(false);
    }

    G_FILESEQUENCE = 0;
    // A mark left by an earlier run would make cleanUpAfterOutput take a file off the list that
    // this run did not finish.
    LotvaneSourceDocuments::sourceDocumentsInstance().clearAllSuccessfullyProcessedFlags();
    initializeSerialNumbersForSession(&G_SERIALNUMBERS);

    run_.resetProgress();
    // The row text for the current document comes from the batch, so the batch has to be filled
    // before the first tick.
    recordCurrentDocumentInBatch();

    if (progressControl_) {
        progressControl_->setMaxValue(static_cast<double>(numberOfFiles));
        progressControl_->setIndeterminate(false);
        progressControl_->setDoubleValue(0);
        progressControl_->setHidden(false);
    }
    if (spinningProgressControl_) {
        spinningProgressControl_->startAnimation(nullptr);
        spinningProgressControl_->setHidden(false);
    }
    // Title and enabled state are set again because cancelProgressButtonAction changes both, and
    // the button keeps that look after a canceled run.
    if (cancelProgressButton_) {
        cancelProgressButton_->setTitle(profile().cancelButtonTitle);
        cancelProgressButton_->setEnabled(true);
        cancelProgressButton_->setHidden(false);
    }
    setProgressText("");
    redisplayWindow();
    beginPrintLogSheet();
}

// ---- the timer ----

void LotvanePrint::setUpMainThreadTimer() { run_.scheduleNextTick(); }

void LotvanePrint::removeMainThreadTimer() { run_.stopTicking(); }

// The timer only passes the tick to run_, which decides what comes next. The methods below whose
// names begin with run are its way back to the window, the logs and the host.
void LotvanePrint::processNextFileIfApplicable(cocoa::Timer*) { run_.tick(); }

// ---- one document, as the run asks for it ----

bool LotvanePrint::outputNextFile() { return run_.outputNextDocument(); }

void LotvanePrint::runTickBegins() { ForceWindowUpdate(); }

void LotvanePrint::runBringsWindowToFront() {
    if (mainWindow_) mainWindow_->makeKeyAndOrderFront(nullptr);
}

void LotvanePrint::runShowsProgress(std::int64_t filesDone) { updateProgressIndicator(filesDone); }

void LotvanePrint::runAddsDocumentRow(const std::string& text) { addNewBatchFileLogEntry(text); }

void LotvanePrint::runSetsStatus(long code, const std::string& text) { setLastStatusLogEntry(code, text); }

std::string LotvanePrint::runCurrentDocumentRowText() {
    const auto name = G_OUTPUTBATCH.project == kNoProject ? std::nullopt : host()->projectName(G_OUTPUTBATCH.project);
    // A missing project, a host that gives no name and an empty name all end in the same profile
    // text, so the row is not left blank for them.
    return name && !name->empty() ? *name : profile().unknownProjectName;
}

std::string LotvanePrint::runListDocumentPath(std::int64_t index) {
    // Read by index each time: an entry that is gone reads as no path.
    const foundation::Value path =
        LotvaneSourceDocuments::sourceDocumentsInstance().getFileListGlobal("filePath", index);
    return path.isString() ? path.stringValue() : std::string();
}

long LotvanePrint::runOpensListDocument(const std::string& path) { return openOneFile(path); }

std::string LotvanePrint::runDocumentNotCurrentText(HostError error) {
    return foundation::formatText(profile().documentNotCurrentText, {std::to_string(error)});
}

// Window, project and layout count belong to one document, so they are read afresh whenever the
// run moves to another.
void LotvanePrint::runChoseDocument() { recordCurrentDocumentInBatch(); }

void LotvanePrint::runClosesOpenedDocument() { CloseOriginalDocument(); }

void LotvanePrint::runListDocumentSucceeded(std::int64_t index) {
    // Only marks the entry; cleanUpAfterOutput removes it. The run reads the list by index, so
    // removing entry 0 now would move entry 1 into its place, and the next read, at index 1, would
    // miss it.
    if (boolGlobal("removeSuccessfulFiles"))
        LotvaneSourceDocuments::sourceDocumentsInstance().markCurrentFileAsSuccessfullyProcessed(
            static_cast<long>(index));
}

void LotvanePrint::runEnded() { cleanUpAfterOutput(); }

// Outputs the current layout, or every layout in turn when printAllLayouts is on, and returns one
// status for the whole document. The log rows get their statuses on the way.
long LotvanePrint::runOutputsDocumentUnits(bool listDocument, const std::string& listPath) {
    OutputHost* h = host();
    MySetDoc();
    // The last layout's status decides what its row and the skipped list
    // show; the first failure decides the document's result, so a document
    // with any failed layout never counts as done.
    const long ok = statusCode(StatusRole::ok);
    long layoutStatus = ok;
    long firstFailure = ok;
    // With layouts that end ok, failed, ok, layoutStatus finishes as ok while firstFailure stays
    // at failed, and failed is what the caller gets.
    auto noteStatus = [&](long code) {
        layoutStatus = code;
        if (firstFailure == ok) firstFailure = code;
    };
    bool canceled = false;
    if (!boolGlobal("printAllLayouts")) {
        StoreDocumentInfo();
        noteStatus(printDocument());
        // A stop chosen for one layout ends the whole run, just as the cancel button does, not
        // only this document.
        if (layoutStatus == statusCode(StatusRole::stopped)) run_.cancel();
        increaseSerialNumbers(&G_SERIALNUMBERS);
    } else {
        for (std::int32_t i = 0; i < G_OUTPUTBATCH.layoutCount; ++i) {
            // Cancel is looked at between layouts, so a layout already being output is finished
            // before the loop ends.
            if (IsPrintLogCanceledByUser()) {
                canceled = true;
                break;
            }
            if (const HostError error = h->makeLayoutCurrent(G_OUTPUTBATCH.project, i); error != 0) {
                // Outputting now would repeat the previous layout under
                // this layout's serial number: the layout fails instead.
                addNewLayoutLogEntry(profile().unknownLayoutName);
                setLastStatusLogEntry(statusCode(StatusRole::failed),
                                      foundation::formatText(profile().layoutNotShownText, {std::to_string(error)}));
                noteStatus(statusCode(StatusRole::failed));
                // Skips the serial number step too. If this layout was due number 7, the next one
                // goes out under 7 and the sequence has no gap.
                continue;
            }
            StoreDocumentInfo();
            noteStatus(printDocument());
            // A status the layout already shows (with its own text) stays.
            if (lastRowCode() != layoutStatus) setLastStatusLogEntry(layoutStatus, "");
            if (layoutStatus == statusCode(StatusRole::stopped)) run_.cancel();
            increaseSerialNumbers(&G_SERIALNUMBERS);
        }
    }
    // The second test catches a cancel during the last layout, or in the branch for a single
    // layout, where the loop's own check does not run again. Stopped then replaces the other
    // results, even if each layout went well.
    if (canceled || IsPrintLogCanceledByUser()) {
        setLastStatusLogEntry(statusCode(StatusRole::stopped), "");
        return statusCode(StatusRole::stopped);
    }
    if (layoutStatus == ok) setLastStatusLogEntry(ok, "");
    // Only list documents have a path to note here; the current document is output without one.
    if (layoutStatus == statusCode(StatusRole::skippedByPreflight) && listDocument) addNewSkippedFileLogEntry(listPath);
    return firstFailure;
}

long LotvanePrint::openOneFile(const std::string& path) {
    OutputHost* h = host();
    // With no host the document counts as one that failed to open, so the caller needs no separate
    // case.
    const long code = h ? openDocumentForOutput(*h, path, boolGlobal("suppressWarnings"), profile().statusTable)
                        : statusCode(StatusRole::openFailed);
    // Success leaves the row alone, because its status is still to come from the output of the
    // layouts.
    if (code != statusCode(StatusRole::ok)) setLastStatusLogEntry(code, "");
    return code;
}

DocumentId LotvanePrint::isDocumentAlreadyOpen(const std::string& path) {
    OutputHost* h = host();
    return h ? findOpenDocument(*h, path) : kNoDocument;
}

void LotvanePrint::closeBatchDocument() { run_.closeOpenedDocument(); }

void LotvanePrint::CloseOriginalDocument() {
    OutputHost* h = host();
    // Only a window the run opened is ever closed; the run never saves.
    if (h && G_OUTPUTBATCH.window != kNoWindow) h->closeWindow(G_OUTPUTBATCH.window);
    // Forgetting the window makes a second call do nothing, and also keeps MySetDoc from going
    // back to the closed document.
    G_OUTPUTBATCH.window = kNoWindow;
}

void LotvanePrint::makeDocumentCurrentInWindow(DocumentId document, WindowId window) {
    OutputHost* h = host();
    if (!h || document == kNoDocument) return;
    // The port is set before the document is made current, and only for profiles that ask for it.
    // A document without a window is still made current.
    if (profile().setsDrawingPort && window != kNoWindow) h->setDrawingPort(window);
    h->makeDocumentCurrent(document);
}

void LotvanePrint::MySetDoc() {
    // Needs both window and document, so after CloseOriginalDocument this does nothing until the
    // next document is recorded.
    if (G_OUTPUTBATCH.window != kNoWindow && G_OUTPUTBATCH.documentId != kNoDocument)
        makeDocumentCurrentInWindow(G_OUTPUTBATCH.documentId, G_OUTPUTBATCH.window);
}

// ---- the end of a run ----

void LotvanePrint::cleanUpAfterOutput() {
    // Ends a run whether it finished or was canceled, and gives back what printButtonAction and
    // initBeforeOutput locked or showed. The simulation flag is cleared only in the last line,
    // because the summary, the serial numbers and the list clean-up still depend on it.
    const PrintRunProfile& p = profile();
    run_.end();
    if (cancelProgressButton_) cancelProgressButton_->setHidden(true);
    showRunEndOnSheet();

    // With no rows there is nothing to sum up, and the message from the start of the run stays in
    // the field.
    if (!runLog_.empty()) {
        const RunSummary summary = summarizeRun(runLog_);
        const std::string& format = G_ISSIMULATIONMODE ? p.simulationSummaryFormat : p.summaryFormat;
        if (messageTextField_)
            messageTextField_->setStringValue(
                foundation::formatText(format, {std::to_string(counter(static_cast<std::int64_t>(summary.succeeded))),
                                                std::to_string(counter(static_cast<std::int64_t>(summary.failed)))}));
    }

    if (savePreflightLogButton_) savePreflightLogButton_->setHidden(false);
    if (savePrintLogButton_) {
        savePrintLogButton_->setHidden(false);
        savePrintLogButton_->setEnabled(!runLog_.empty());
    }
    // From here the button follows the log rather than the setting: it is enabled only if
    // preflight left entries to save.
    if (savePreflightLogButton_) savePreflightLogButton_->setEnabled(!preflightLogArray_.empty());
    if (openSkippedFilesButton_) openSkippedFilesButton_->setEnabled(!skippedFilesLogArray_.empty());

    if (boolGlobal("playSoundWhenFinished")) {
        // The sound is optional: a bundle, resource or sound file that can't be found just means
        // silence.
        if (auto bundle = cf::Bundle::withIdentifier(p.bundleIdentifier)) {
            const std::string path = bundle->pathForResource(p.completedSound, "");
            if (!path.empty())
                if (auto sound = cocoa::Sound::fromFile(path)) sound->play();
        }
    }

    if (printButton_) printButton_->setEnabled(true);
    if (simulatePrintButtonButton_) simulatePrintButtonButton_->setEnabled(true);
    if (spinningProgressControl_) {
        spinningProgressControl_->stopAnimation(nullptr);
        spinningProgressControl_->setHidden(true);
    }
    if (progressControl_) progressControl_->setHidden(true);
    setProgressText("");
    if (!p.printLogOnSheet) {
        if (mainWindowDoneButton_) mainWindowDoneButton_->setEnabled(true);
        if (mainWindow_) mainWindow_->closeButton().setEnabled(true);
    }

    saveSerialNumbersForNextSession();

    // Safe for the indexes now that the run has ended. A simulation output nothing, so its files
    // stay on the list even if they were marked.
    if (!G_ISSIMULATIONMODE && boolGlobal("removeSuccessfulFiles"))
        LotvaneSourceDocuments::sourceDocumentsInstance().removeMarkedSuccessfulFilesFromList();

    OutputHost* h = host();
    // Goes back to the document the run noted for its end, if there is one. StoreDocumentInfo
    // follows the switch so that it works on that document and not on the last one output.
    if (const auto returnTo = run_.takeDocumentToReturnTo())
        makeDocumentCurrentInWindow(returnTo->document, returnTo->window);
    StoreDocumentInfo();
    if (h) h->setArrowCursor();
    G_ISSIMULATIONMODE = false;
}

void LotvanePrint::updateProgressIndicator(std::int64_t filesDone) {
    // Counts the document being worked on: with none of 5 done the display shows 1 and 5, with 4
    // done 5 and 5.
    const std::int64_t shown = counter(filesDone + 1);
    if (progressControl_) progressControl_->setDoubleValue(static_cast<double>(shown));
    // The bar has already moved by now; this setting only leaves out the text.
    if (!profile().showsProgressText) return;
    const std::string& format = G_ISSIMULATIONMODE ? profile().simulationProgressFormat : profile().progressFormat;
    setProgressText(
        foundation::formatText(format, {std::to_string(shown), std::to_string(counter(run_.filesForProcessing()))}));
}

// Only asks for the stop; the run acts on it at its next check. The disabled button and its new
// title show that the request was taken, and the window is redrawn at once because the current
// layout may keep the main thread busy.
void LotvanePrint::cancelProgressButtonAction(cocoa::Object*) {
    run_.cancel();
    if (cancelProgressButton_) {
        cancelProgressButton_->setTitle(profile().cancelingButtonTitle);
        cancelProgressButton_->setEnabled(false);
    }
    redisplayWindow();
}

// ---- tabs and loading ----

namespace {

// Handles an outlet that is either a button or a toolbar item. An unconnected one is null, fails
// both casts and is left out.
void showImage(cocoa::Object* target, const std::string& name, const PrintRunProfile& profile) {
    auto image = bundleImage(profile.bundleIdentifier, name);
    if (auto* button = dynamic_cast<cocoa::Button*>(target))
        button->setImage(image);
    else if (auto* item = dynamic_cast<cocoa::ToolbarItem*>(target))
        item->setImage(image);
}

}  // namespace

// This action and outputButtonAction each turn their own image on and the other's off, so the two
// must be changed together to keep just one tab looking selected.
void LotvanePrint::settingsButtonAction(cocoa::Object*) {
    if (mainTabView_) mainTabView_->selectTabViewItemAtIndex(0);
    showImage(settingsButton_, profile().settingsOnImage, profile());
    showImage(outputButton_, profile().outputOffImage, profile());
}

void LotvanePrint::outputButtonAction(cocoa::Object*) {
    if (mainTabView_) mainTabView_->selectTabViewItemAtIndex(1);
    showImage(outputButton_, profile().outputOnImage, profile());
    showImage(settingsButton_, profile().settingsOffImage, profile());
}

// Puts the panel in its starting state: settings tab in front, simulation warning hidden and
// simulation mode off.
void LotvanePrint::loadPrintControls() {
    if (simulatePrintButtonButton_) simulatePrintButtonButton_->setToolTip(profile().simulateButtonToolTip);
    for (cocoa::Control* label : {simulatePrintButtonLabel_, printButtonLabel_})
        if (label) label->setBackgroundStyle(cocoa::BackgroundStyle::raised);
    if (auto* field = dynamic_cast<cocoa::Control*>(progressToolbarItem_))
        field->setBackgroundStyle(cocoa::BackgroundStyle::raised);
    if (simulationWarningView_) simulationWarningView_->setHidden(true);
    if (profile().hasTabs) settingsButtonAction(nullptr);
    G_ISSIMULATIONMODE = false;
}

}  // namespace engine
