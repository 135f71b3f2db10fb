#pragma once
// The InDesign application's output engine: a batch of whole documents
// (InDesign has no layouts, so a document is one unit of output, one
// print-log row and one step of the serial numbers), each opened, packaged
// for rename at print, output and closed through the script handlers.
//
// It is composed of the engine's shared run parts: the run's control
// (engine/run/BatchRun.h: one document per tick in the default run-loop mode,
// cancel, the counts, with this application's statuses and documents that
// the script reaches, and no document to return to), the run log with this
// application's status table (PrintProfile.h), the serial counters at 32
// bits, the duplicate-file rule, the output-name sanitiser, the output
// names of the naming panels and the saved print-log text. What differs
// from the XTension's run is this class's own steps, which the run asks for
// through BatchRunClient.
//
// While a run is in progress the engine is the scripts' application
// (ScriptMethods.h): it answers the page range, the output file's name and
// the cancel flag, and hands the panels' calls on to the application that
// was installed before. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RunLog.h"
#include "engine/run/BatchRun.h"
#include "engine/run/UnitOutput.h"
#include "indesign9/PrintProfile.h"
#include "scriptbridge/ScriptMethods.h"

namespace indesign9 {

// What the preflight of one document decided.
enum class PreflightVerdict { pass, skip, stop };

// The preflight's verdict and, when a check's handler error stopped the
// run, that error: the document's row shows it instead of "Printing
// stopped.".
struct PreflightResult {
    PreflightResult(PreflightVerdict v = PreflightVerdict::pass) : verdict(v) {}
    PreflightResult(PreflightVerdict v, long code, std::string message)
        : verdict(v), errorCode(code), errorMessage(std::move(message)) {}

    PreflightVerdict verdict;
    long errorCode = 0;  // nonzero: the handler's error
    std::string errorMessage;
};

// What the window shows of a run. Every call has an empty default, so an
// engine without a window (tests, tools) runs as well.
class PrintWindow {
public:
    virtual ~PrintWindow();
    // The run starts: Done and Start Over off, the simulation warning or
    // "Printing..." (`message`).
    virtual void runStarted(bool simulation, const std::string& message);
    // "Printing file 2 of 4": `done` documents of `total` done.
    virtual void runProgress(const std::string& text, std::int64_t done, std::int64_t total);
    // The print log, preflight log or skipped list changed.
    virtual void logsChanged();
    // The run is over; `summary` is its line.
    virtual void runEnded(const std::string& summary);
    // An alert with "OK" (and a beep first); `informative` may be empty.
    virtual void alert(const std::string& message, const std::string& informative);
    // The duplicate-file question: 0 replace, 1 keep the existing file, 2 stop.
    virtual int askDuplicateFile(const std::string& path);
    // Keeps InDesign behind this application while it exports.
    virtual void bringToFront();
};

class Print : public scriptbridge::ScriptApplication, private engine::BatchRunClient, private engine::UnitOutputClient {
public:
    Print();
    ~Print() override;
    Print(const Print&) = delete;
    Print& operator=(const Print&) = delete;

    // The application's engine; created on first use, gone at a process reset.
    static Print& printInstance();
    // The engine if it was made; nullptr otherwise (never makes one).
    static Print* existingInstance();

    // The window; nullptr leaves the defaults. Stays the caller's.
    void setWindow(PrintWindow* window);
    // The preflight of the document being output (set by the preflight);
    // without one every document passes. runStarts is called as each run
    // starts, before its first document, so the preflight log begins anew.
    void setPreflight(std::function<PreflightResult()> preflight, std::function<void()> runStarts = {});
    // The rename-at-print and save-to-file names for real output (the naming
    // panels' by default); the run makes each a safe path component.
    using NameSource = std::function<std::string()>;
    void setNaming(NameSource renameAtPrintName, NameSource saveToFileName);

    // ---- run control ----
    // Print or Simulate: checks, then starts the run; false when it did not start.
    bool startRun(bool simulation);
    bool verifyControls();
    // Empties the logs, starts the counters and turns InDesign's user
    // interaction off.
    void initBeforeOutput();
    // One document (the run's step); answers whether the run goes on.
    bool outputNextFile() { return run_.outputNextDocument(); }
    // Opens the list document at `index` through the script; its status.
    long openOneFile(std::int64_t index);
    void closeBatchDocument();
    void cleanUpAfterOutput();
    // The Cancel button: the run stops at the next check.
    void cancelRun() override;
    bool runCanceled() override;
    // Cancel keys in the event queue, or the flag.
    bool canceledByUser();

    // ---- one document ----
    // Outputs the batch document (engine/run/UnitOutput.h); its status.
    long printDocument();
    long packageDocumentForRenaming();
    void removeDuplicateDocument();
    // Deletes every item in the package folder; nothing for a missing,
    // empty or relative folder path.
    void removeTempDirectoryContents();
    std::string getPageRangeString();

    // ---- print log ----
    void addNewBatchFileLogEntry(const std::string& path);
    // The status of the last row; answers whether the code stops the run.
    void setLastStatusLogEntry(long code, const std::string& text);
    void addNewSkippedFileLogEntry(const std::string& path);
    // The status cell's text: the icon's character (when the bundle has the
    // image), two spaces and the status.
    std::string statusCellText(const engine::RunLogRow& row) const;
    // The image file of a status's icon in the application's bundle; "" for
    // a status without one or a bundle without the image.
    std::string statusIconPath(long code) const;
    // The print-log table's document cell: the file name, with the rename-at-
    // print name in quotes when renaming.
    std::string documentCellText(const engine::RunLogRow& row) const;
    // The saved print log; `date` as the log shows it ("" for "Unknown date").
    std::string printLogText(const std::string& date) const;
    std::string printLogText() const;
    // Writes the saved print log atomically; false when it could not be written.
    bool savePrintLog(const std::string& path) const;
    std::string summaryText() const;

    // ---- serial numbers ----
    void saveSerialNumbersForNextSession();

    // ---- state ----
    const engine::RunLog& runLog() const { return runLog_; }
    const std::vector<std::string>& skippedFiles() const { return skippedFiles_; }
    bool inProgress() const { return run_.inProgress(); }
    bool simulation() const { return simulation_; }
    bool timerScheduled() const { return run_.tickScheduled(); }
    std::int64_t filesForProcessing() const { return run_.filesForProcessing(); }
    std::int64_t filesProcessed() const { return run_.filesProcessed(); }
    // 0 print, 1 save to file, 2 rename and print, 3 rename and save.
    int outputKind() const { return outputKind_; }
    // The last summary line of a run.
    const std::string& lastSummary() const { return lastSummary_; }

    // ---- the scripts' application during a run ----
    std::string pageRangeString() override { return getPageRangeString(); }
    std::string saveToFileComposedFileName() override { return saveToFileName_; }
    void loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) override;
    void loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) override;
    void forceAllPages() override;
    bool isDefaultPrinterPreset() override;
    void setDestFolderButtonEnabled(bool enabled) override;
    std::string customSlugString(std::int32_t absolutePageNumber) override;
    void clearAllSuccessfullyProcessedFlags() override;
    void markFileAsSuccessfullyProcessed(long index) override;

private:
    // What the run asks of this application's engine and window.
    void runTickBegins() override {}
    void runBringsWindowToFront() override;
    void runShowsProgress(std::int64_t filesDone) override;
    void runAddsDocumentRow(const std::string& text) override;
    const engine::StatusTable& runStatusTable() override;
    void runSetsStatus(long code, const std::string& text) override;
    // Loads the batch document's globals; its name is the row's.
    std::string runCurrentDocumentRowText() override;
    std::string runListDocumentPath(std::int64_t index) override;
    long runOpensListDocument(const std::string& path) override;
    std::string runDocumentNotCurrentText(engine::HostError error) override;
    void runChoseDocument() override;
    // The document is one unit: the preflight and its output.
    long runOutputsDocumentUnits(bool listDocument, const std::string& listPath) override;
    void runClosesOpenedDocument() override;
    void runListDocumentSucceeded(std::int64_t index) override;
    // The package copy of the document current at start is closed; the
    // copy's file is deleted.
    void runFinishedDocument(long result, bool listDocument) override;
    void runEnded() override;

    // What the output of one document asks of this application's engine.
    const engine::StatusTable& unitStatusTable() override;
    engine::UnitOutputSettings unitSettings() override;
    // The row; the naming panels name the document being output.
    void unitBegins() override;
    engine::UnitPreflight unitPreflight() override;
    // The package copy for renaming, then the custom slug.
    long unitPrepares(bool renaming) override;
    // A slug left in the document would be printed or saved with it next
    // time: a removal that fails fails the document.
    long unitFinishes(long result) override;
    std::string unitPrintJobName(long outputKind) override;
    std::string unitSaveToFileName() override;
    // The scripts write the file under the same safe name.
    void unitChoseFile(const std::string& path) override;
    int unitAsksDuplicateFile(const std::string& path) override;
    engine::OutputResult unitOutputs(engine::OutputKind kind, const std::string& path) override;
    void unitSetsOutputName(const std::string& name) override;
    void unitSetsStatus(long code, const std::string& text) override;
    void unitStopsRun() override;
    bool unitStopRequested() override;

    bool renaming() const { return outputKind_ >= 2; }
    bool toFile() const { return outputKind_ % 2 == 1; }
    scriptbridge::ScriptApplication& panels() const;
    void advanceSerialNumbers();
    // The save-to-file or rename name as one path component in `folder`;
    // nothing (and the export-failed status) when the name cannot be one.
    std::optional<std::string> pathForName(const std::string& folder, const std::string& name);
    // Where InDesign put the package copy of the document named `name`.
    static std::optional<std::string> packagedCopyPath(const std::string& folder, const std::string& name);

    PrintWindow defaultWindow_;
    PrintWindow* window_ = &defaultWindow_;
    std::function<PreflightResult()> preflight_;
    std::function<void()> preflightRunStarts_;
    NameSource renameAtPrintName_;
    NameSource saveToFileNameSource_;
    scriptbridge::ScriptApplication* panels_ = nullptr;

    engine::RunLog runLog_;
    std::vector<std::string> skippedFiles_;
    std::string lastSummary_;

    bool simulation_ = false;
    int outputKind_ = 0;
    // The document the script opened for the run (a list document, or the
    // package copy that took its place) is open.
    bool batchFileOpen_ = false;
    // The package copy was opened in InDesign as the document being output.
    bool duplicateOpened_ = false;
    std::string saveToFileName_;
    std::string renamedName_;
    // The custom slug was added to the document being output.
    bool slugAdded_ = false;

    // Last, so it goes first: its ticker stops before anything a tick
    // would reach is gone.
    engine::BatchRun run_;
};

}  // namespace indesign9
