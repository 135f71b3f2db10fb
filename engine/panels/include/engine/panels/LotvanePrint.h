#pragma once
// The output engine: runs a batch from the main window's Print or Simulate
// button, one document per tick of a run-loop timer so the modal window stays
// responsive; outputs each layout through the registered OutputHost with one
// request per layout; keeps the print log, the preflight log and the
// skipped-documents list and shows them in the output page's tables.
//
// It composes the parts of a run every host's engine shares: the run's
// control (engine/run/BatchRun.h: its state, cancel and one document per
// 0.3-second tick, which asks this controller for the window's and the
// host's share through BatchRunClient), the output request and the host
// seam (engine/run/OutputHost.h), finding and opening the run's documents
// (engine/run/RunDocuments.h), the serial counters at the deliverable's width, the
// duplicate-file rule, the run log (engine/core/RunLog.h) and the status table
// and texts of the deliverable's profile. Another host's controller can
// compose the same parts, or derive from this class and override the marked
// steps.
//
// The XTension uses one instance per process (sharedPrintInstance); its
// interface file's "LotvanePrint" object is that instance.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/TableView.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/PrintRunProfile.h"
#include "engine/core/RunCounters.h"
#include "engine/core/RunLog.h"
#include "engine/panels/CocoaRunEnvironment.h"
#include "engine/run/BatchRun.h"
#include "engine/run/OutputHost.h"
#include "engine/run/UnitOutput.h"
#include "foundation/MacRoman.h"
#include "foundation/Value.h"

namespace cocoa {
class Button;
class ProgressIndicator;
class TabView;
class TextField;
class Timer;
class Window;
}  // namespace cocoa

namespace engine {

// The document being output.
struct OutputBatch {
    DocumentId documentId = kNoDocument;
    WindowId window = kNoWindow;
    ProjectId project = kNoProject;
    std::int32_t layoutCount = 0;
};

extern bool G_ISSIMULATIONMODE;
extern OutputBatch G_OUTPUTBATCH;

// The verdict the preflight leaves for the layout being output.
extern bool G_SKIPDOCUMENT;
extern bool G_STOPPRINTING;
extern bool G_CONTINUEANYWAY;

class LotvanePrint : public cocoa::Object,
                     public cocoa::TableViewDataSource,
                     public GlobalsAccess,
                     private BatchRunClient,
                     private UnitOutputClient {
public:
    LotvanePrint() = default;
    ~LotvanePrint() override = default;

    static LotvanePrint& sharedPrintInstance();
    static std::shared_ptr<LotvanePrint> sharedPrintInstancePtr();
    // Lets interface files make "LotvanePrint" (always the shared instance).
    static void registerInterfaceClass();

    // The texts and generation choices of the deliverable.
    static void setProfile(const PrintRunProfile& profile);
    static const PrintRunProfile& profile();
    // The code of a status the run sets, in the profile's numbering.
    static long statusCode(StatusRole role);

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    // ---- run control ----
    void printButtonAction(cocoa::Object* sender);
    void simulatePrintButtonAction(cocoa::Object* sender);
    bool verifyControls();
    void updatePrintoutType();
    void initializeSerialNumbersForSession(SerialNumbers* serials);
    void increaseSerialNumbers(SerialNumbers* serials);
    void saveSerialNumbersForNextSession();
    void preOutputLoop();
    void initBeforeOutput(std::int64_t numberOfFiles);
    void setUpMainThreadTimer();
    void removeMainThreadTimer();
    void processNextFileIfApplicable(cocoa::Timer* timer);
    // The run's ticker and its steps (BatchRun does them).
    // One document of the run: chooses it (the current document, or the
    // next list document, opened or made current), outputs its layouts and
    // finishes it (closes what the run opened, marks it done). Answers
    // whether the run goes on.
    bool outputNextFile();
    // Opens a list document; status ok or the status its row shows.
    virtual long openOneFile(const std::string& path);
    DocumentId isDocumentAlreadyOpen(const std::string& path);
    void closeBatchDocument();
    void CloseOriginalDocument();
    void MySetDoc();
    void cleanUpAfterOutput();
    void updateProgressIndicator(std::int64_t filesDone);
    void cancelProgressButtonAction(cocoa::Object* sender);
    void settingsButtonAction(cocoa::Object* sender);
    void outputButtonAction(cocoa::Object* sender);
    void loadPrintControls();

    // ---- the print-log sheet (LotvanePrintLogSheet.cpp) ----
    // Builds whose profile puts the output on a sheet: the sheet opens at
    // each run and stays after it until the user leaves it.
    // Orders the sheet out once it has ended.
    void printLogSheetDidEnd(cocoa::ModalResponse returnCode);
    // Ends the sheet and the main window's modal session.
    void donePrintLogButtonAction(cocoa::Object* sender);
    // Ends the sheet only: back to the settings, the run's logs kept.
    void startOverButtonAction(cocoa::Object* sender);
    bool IsExportInProgress() const { return run_.inProgress(); }
    // The user's cancel key combination is waiting, or the run was asked to
    // stop; either way the run stops.
    bool IsPrintLogCanceledByUser();

    // ---- one layout ----
    // Outputs the current layout (engine/run/UnitOutput.h); its status.
    long printDocument();
    bool fileExists(const std::string& path) const;
    // 0 replace, 1 keep the existing file, 2 stop the run.
    int askWhatToDoWithDuplicateFileAlert(const std::string& path);
    int removeDuplicateFile(const std::string& path);
    // ---- override points where a host differs ----
    // The request for the current layout: kind, file path (file kinds),
    // pages, copies, style, job name, slug and warnings from the settings.
    // An invalid page-range text is noted in the layout's row.
    virtual OutputRequest outputRequest(OutputKind kind, const std::string& path);
    PageSelection pageSelection();
    bool IsPostScriptPrinter();
    // Checks the current layout and leaves the verdict in G_SKIPDOCUMENT /
    // G_STOPPRINTING / G_CONTINUEANYWAY.
    void preflightDocument();

    // ---- preflight log (LotvanePrintPreflight.cpp) ----
    void reloadAndScrollPreflightTableToLastRow();
    void savePreflightLogButtonAction(cocoa::Object* sender);
    // The saved preflight log's text (what savePreflightLogButtonAction writes).
    std::string preflightLogText() const;

    // ---- logs ----
    void addNewBatchFileLogEntry(const std::string& path);
    void addNewLayoutLogEntry(const std::string& layoutName);
    void setDocumentPathLogEntry(const std::string& text);
    void setOutputFileLogEntry(const std::string& text);
    void setRenamedLogEntry(const std::string& text);
    void setLastStatusLogEntry(long code, const std::string& text);
    void reloadAndScrollTableToLastRow();
    void reloadAndScrollSkippedFilesTableToLastRow();
    void savePrintLogButtonAction(cocoa::Object* sender);
    void addNewSkippedFileLogEntry(const std::string& path);
    void openSkippedFilesAction(cocoa::Object* sender);

    // Table data source of the three log tables.
    long numberOfRowsInTableView(cocoa::TableView& tableView) override;
    cocoa::CellValue objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                               long row) override;

    // The saved print log's text (what savePrintLogButtonAction writes).
    std::string printLogText() const;

    const RunLog& runLog() const { return runLog_; }
    // The print log's rows as dictionaries under the keys scripts and tests
    // read ("documentPath", "layoutName", "exportFileName", "renamedName",
    // "customErrorCode", "customErrorMessage"); valid until the next call.
    const foundation::Array& exportLogArray() const;
    foundation::Array& preflightLogArray() { return preflightLogArray_; }
    const foundation::Array& skippedFilesLogArray() const { return skippedFilesLogArray_; }

    // Run state, for the window and the panels.
    bool outputHasBeenCanceled() const { return run_.canceled(); }
    std::int64_t filesForProcessing() const { return run_.filesForProcessing(); }
    std::int64_t filesProcessed() const { return run_.filesProcessed(); }
    bool timerScheduled() const { return run_.tickScheduled(); }

private:
    // What the run asks of the main window and of this host's engine.
    void runTickBegins() override;
    void runBringsWindowToFront() override;
    void runShowsProgress(std::int64_t filesDone) override;
    void runAddsDocumentRow(const std::string& text) override;
    const StatusTable& runStatusTable() override;
    void runSetsStatus(long code, const std::string& text) override;
    std::string runCurrentDocumentRowText() override;
    std::string runListDocumentPath(std::int64_t index) override;
    long runOpensListDocument(const std::string& path) override;
    std::string runDocumentNotCurrentText(HostError error) override;
    void runChoseDocument() override;
    // Outputs the current document's layouts (one, or all); the document's
    // status: its first failure, or stopped.
    long runOutputsDocumentUnits(bool listDocument, const std::string& listPath) override;
    void runClosesOpenedDocument() override;
    void runListDocumentSucceeded(std::int64_t index) override;
    void runEnded() override;

    // What the output of one layout asks of this host's engine.
    const StatusTable& unitStatusTable() override;
    UnitOutputSettings unitSettings() override;
    void unitBegins() override;
    UnitPreflight unitPreflight() override;
    // Renaming shows the rename-at-print name in the row.
    long unitPrepares(bool renaming) override;
    // Rename and print: the rename-at-print name; otherwise the project's
    // name, with the layout's where the project has more than one.
    std::string unitPrintJobName(long outputKind) override;
    std::string unitSaveToFileName() override;
    int unitAsksDuplicateFile(const std::string& path) override;
    OutputResult unitOutputs(OutputKind kind, const std::string& path) override;
    void unitSetsOutputName(const std::string& name) override;
    void unitSetsStatus(long code, const std::string& text) override;
    void unitStopsRun() override;
    bool unitStopRequested() override;

    // The host; a run without one cannot start.
    OutputHost* host() const;
    long lastRowCode() const;
    void recordCurrentDocumentInBatch();
    CounterWidth counterWidth() const;
    std::int64_t counter(std::int64_t value) const;
    void beginAlert();
    void redisplayWindow();
    void setProgressText(const std::string& text);
    // The sheet's share of starting, preparing and ending a run.
    void showRunStartOnSheet();
    void beginPrintLogSheet();
    void showRunEndOnSheet();
    void endPrintLogSheet();
    // Sets the host's drawing port to the window before its document is
    // made current, where the profile asks for it.
    void makeDocumentCurrentInWindow(DocumentId document, WindowId window);
    cocoa::AttributedString documentCell(const RunLogRow& row) const;
    cocoa::AttributedString statusCell(const RunLogRow& row) const;
    // The bundle image of a status icon; empty for none.
    std::string statusIconName(StatusIcon icon) const;

    // Outlets.
    cocoa::Object* globalsOutlet_ = nullptr;
    cocoa::Object* sourceDocumentsOutlet_ = nullptr;
    cocoa::Object* renameAtPrintOutlet_ = nullptr;
    cocoa::Object* saveToFileOutlet_ = nullptr;
    cocoa::Window* mainWindow_ = nullptr;
    cocoa::TabView* mainTabView_ = nullptr;
    cocoa::Button* printButton_ = nullptr;
    cocoa::Button* simulatePrintButtonButton_ = nullptr;
    cocoa::Control* simulatePrintButtonLabel_ = nullptr;
    cocoa::Control* printButtonLabel_ = nullptr;
    cocoa::Control* messageTextField_ = nullptr;
    cocoa::Control* preflightIsNotActivatedLabel_ = nullptr;
    cocoa::Button* savePrintLogButton_ = nullptr;
    cocoa::Button* savePreflightLogButton_ = nullptr;
    cocoa::Button* openSkippedFilesButton_ = nullptr;
    cocoa::TableView* printLogTableView_ = nullptr;
    cocoa::TableView* preflightTableView_ = nullptr;
    cocoa::TableView* skippedFilesTableView_ = nullptr;
    cocoa::Button* mainWindowDoneButton_ = nullptr;
    cocoa::ProgressIndicator* progressControl_ = nullptr;
    cocoa::ProgressIndicator* spinningProgressControl_ = nullptr;
    cocoa::Button* cancelProgressButton_ = nullptr;
    // A text field in the toolbar, or the toolbar item itself.
    cocoa::Object* progressToolbarItem_ = nullptr;
    // Buttons or toolbar items.
    cocoa::Object* settingsButton_ = nullptr;
    cocoa::Object* outputButton_ = nullptr;
    // The print-log sheet and what only it holds.
    cocoa::Window* printLogWindow_ = nullptr;
    cocoa::Button* donePrintLogButton_ = nullptr;
    cocoa::Button* startOverButton_ = nullptr;
    cocoa::Control* howToCancelTextField_ = nullptr;
    cocoa::View* simulationWarningView_ = nullptr;

    // Logs of the last run.
    RunLog runLog_;
    mutable foundation::Array exportLogView_;
    foundation::Array preflightLogArray_;
    foundation::Array skippedFilesLogArray_;

    // The run's state and its per-tick step; it asks this controller for
    // what the window and the host's engine do.
    BatchRun run_{*this, cocoaRunEnvironment()};
};

bool IsExportInProgress();
bool IsPrintLogCanceledByUser();
// A deliverable whose batch runs in an engine of its own (over script
// handlers instead of this class's host seam) tells the window and the
// panels when its run is in progress, so they hold still as for this one.
void setOtherRunInProgress(std::function<bool()> inProgress);

}  // namespace engine
