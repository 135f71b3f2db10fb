#pragma once
// The InDesign application's output engine: a batch of whole documents
// (InDesign has no layouts, so a document is one unit of output, one
// print-log row and one step of the serial numbers), each opened, packaged
// for rename at print, output and closed through the script handlers.
//
// It is composed of the engine's shared run parts: the run log with this
// application's status table (PrintProfile.h), the serial counters at 32
// bits, the one-per-tick ticker, the duplicate-file rule, the output-name
// sanitiser, the output names of the naming panels and the saved print-log
// text. What differs from the XTension's run is this class's own steps.
//
// While a run is in progress the engine is the scripts' application
// (ScriptMethods.h): it answers the page range, the output file's name and
// the cancel flag, and hands the panels' calls on to the application that
// was installed before. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/OutputTicker.h"
#include "engine/RunLog.h"
#include "indesign9/PrintProfile.h"
#include "indesign9/ScriptMethods.h"

namespace indesign9 {

// What the preflight of one document decided.
enum class PreflightVerdict { pass, skip, stop };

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

class Print : public ScriptApplication {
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
    void setPreflight(std::function<PreflightVerdict()> preflight, std::function<void()> runStarts = {});
    // The rename-at-print and save-to-file names for real output (the naming
    // panels' by default); the run makes each a safe path component.
    using NameSource = std::function<std::string()>;
    void setNaming(NameSource renameAtPrintName, NameSource saveToFileName);

    // ---- run control ----
    // Print or Simulate: checks, then starts the run; false when it did not start.
    bool startRun(bool simulation);
    bool verifyControls();
    void initBeforeOutput(std::int64_t numberOfFiles);
    // One tick of the run: the next document, then the next tick or the end.
    void processNextFile();
    // One document; answers whether the run goes on.
    bool outputNextFile();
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
    long printDocument();
    long packageDocumentForRenaming();
    long printDocumentToPrinter();
    long printDocumentToFile();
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
    bool inProgress() const { return inProgress_; }
    bool simulation() const { return simulation_; }
    bool timerScheduled() const { return ticker_.scheduled(); }
    std::int64_t filesForProcessing() const { return filesForProcessing_; }
    std::int64_t filesProcessed() const { return filesProcessed_; }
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
    bool renaming() const { return outputKind_ >= 2; }
    bool toFile() const { return outputKind_ % 2 == 1; }
    ScriptApplication& panels() const;
    void showProgress();
    void advanceSerialNumbers();
    // The save-to-file or rename name as one path component in `folder`;
    // nothing (and the export-failed status) when the name cannot be one.
    std::optional<std::string> pathForName(const std::string& folder, const std::string& name);
    long outputToFile(const std::string& target);

    PrintWindow defaultWindow_;
    PrintWindow* window_ = &defaultWindow_;
    std::function<PreflightVerdict()> preflight_;
    std::function<void()> preflightRunStarts_;
    NameSource renameAtPrintName_;
    NameSource saveToFileNameSource_;
    ScriptApplication* panels_ = nullptr;
    engine::OutputTicker ticker_{engine::OutputTicker::kInterval, engine::OutputTicker::Modes::defaultOnly};

    engine::RunLog runLog_;
    std::vector<std::string> skippedFiles_;
    std::string lastSummary_;

    bool inProgress_ = false;
    bool canceled_ = false;
    bool simulation_ = false;
    int outputKind_ = 0;
    std::int64_t filesForProcessing_ = 0;
    std::int64_t filesProcessed_ = 0;
    // -1 while the document current at start is output, then the list index.
    std::int64_t sequence_ = 0;
    bool nowPrintingCurrentDocument_ = false;
    bool batchFileOpen_ = false;
    // The package copy was opened in InDesign as the document being output.
    bool duplicateOpened_ = false;
    std::string saveToFileName_;
    std::string renamedName_;
};

}  // namespace indesign9
