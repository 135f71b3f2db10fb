#pragma once
// The batch run of this generation: every document of the run (the front
// document first when so set, then the listed documents), the current layout
// or every layout of each, one layout per output request
// (engine/run/OutputHost.h), with a row per layout in the print log.
//
// The run is the engine's: the documents are BatchRun's steps
// (engine/run/BatchRun.h) and each layout is one unit of UnitOutput
// (engine/run/UnitOutput.h); this class is their client. What this
// generation does differently is data and the client's answers: its status
// table (PrintStatus7.h), its order of cancel checks (before a listed
// document is looked for among the open ones and before each layout of
// every layout, each letting one pending event through; a look that lets
// none through before a document's only layout; none after a document),
// the skipped-files list, the processed flags, the
// existing-file rule with its alerts, the failure texts. The settings are
// read once, when the run starts (BatchSettings7); the run's counters (the
// file sequence and the serial numbers) and the simulation switch are the
// run's own. The page range, the from-to pages and the output path follow
// the output names' rules (NameRules7.h).
//
// The steps go synchronously (PrintLoop: the whole run inside the main
// dialog's accept) or one document per idle call (start, then idle).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/CustomSlug.h"
#include "engine/core/PageRange.h"
#include "engine/run/BatchRun.h"
#include "engine/run/OutputHost.h"
#include "engine/run/UnitOutput.h"
#include "xtension7/PrintLog.h"
#include "xtension7/SettingsRecord.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {

// What the run asks of its surroundings besides the host's documents and
// output: the window's cancel, the existing-file alert, the names and the
// preflight.
class BatchPrintCalls {
public:
    virtual ~BatchPrintCalls() = default;
    // The run's log was begun: the window opens on it.
    virtual void beginPrintLog() {}
    // The user's cancel: Command-period in the event queue, else one pending
    // event is let through and the print log's cancel flag is answered.
    virtual bool canceledByUser() = 0;
    // The same question looked at without letting another event through:
    // Command-period in the event queue or the print log's cancel flag.
    virtual bool cancelSeen() = 0;
    // The existing-file alert for a file name: 0 replace, 1 skip.
    virtual int askReplaceExistingFile(const std::string& fileName) = 0;
    // Under the rule "replace", before a host document is replaced: 0
    // replace, 1 keep it; nothing for a generation that replaces it without
    // asking.
    virtual std::optional<int> askReplaceHostDocument(const std::string& /*fileName*/) { return std::nullopt; }
    // The rename-at-print and save-to-file names of the layout being output,
    // with the run's counters and page-range text. Asked once per layout.
    virtual std::string renamedFileName(const NameRunState& run) = 0;
    virtual std::string printToFileFileName(const NameRunState& run) = 0;
    // The preflight of the current layout: kOK to go on, kSkipped or kStopped.
    virtual long preflight() { return 0; }
    // The displayed name of each page of the current layout, page 1 first
    // (what a page-range text names).
    virtual engine::LayoutPageNames layoutPageNames() = 0;
    // The current layout can be printed (not a web layout).
    virtual bool isPrintLayout() { return true; }
};

// The settings a run reads, taken from the stored record once when it starts.
struct BatchSettings7 {
    bool frontDocumentFirst = true;
    bool everyLayout = false;
    bool preflight = false;
    // 0 print, 1 save to file, 2 rename and print, 3 rename and save.
    long outputKind = 0;
    long existingFileRule = 0;
    // 0 PostScript, any other PDF.
    long saveFileFormat = 0;
    bool renameOn = false;
    bool saveOn = false;
    bool suppressHostWarnings = false;
    // Only where the record's list entries have processed flags.
    bool removeProcessedDocuments = false;
    bool listEntriesHaveFlags = false;
    // 0 all pages, 1 from-to, 2 the page-range text (where the record has one).
    std::int32_t pageSelection = 0;
    foundation::Fixed firstPage = 0;
    foundation::Fixed lastPage = 0;
    std::optional<std::string> pageRangeText;  // UTF-8
    // Rounded; 1 where the record has no copies.
    int copies = 1;
    std::string printStyle;
    std::string postScriptStyle;
    std::string pdfStyle;
    // The destination folder, resolved once; nothing when save to file has
    // no folder or it does not resolve.
    std::optional<std::string> destinationFolder;
    SerialSteps serialSteps;
    // The slug without its layout's names; nothing when the slug is off.
    std::optional<engine::CustomSlug> slug;
};
BatchSettings7 batchSettings7(const SettingsRecord& settings);

// The document being output.
struct OutputBatch {
    engine::DocumentId document = engine::kNoDocument;
    engine::WindowId window = engine::kNoWindow;
    engine::ProjectId project = engine::kNoProject;
    int layoutCount = 0;
};

class BatchPrint final : engine::BatchRunClient, engine::UnitOutputClient, engine::BatchRunDocuments {
public:
    // `simulation`: rows and statuses as for real, but nothing reaches the
    // host's output or the disk and nothing is stored.
    BatchPrint(engine::OutputHost& host, BatchPrintCalls& calls, SettingsRecord& settings, PrintLog& log,
               bool simulation = false, engine::RunLoopStyle style = engine::RunLoopStyle::synchronous);
    ~BatchPrint() override;

    // The whole run (synchronous style): start() runs every step.
    void PrintLoop() { start(); }
    // Starts a run: the settings are read, the log begins, and in the
    // synchronous style every step runs before it returns; in the idle style
    // the first document waits for the first idle().
    void start();
    // The idle style's step: one document; whether another is due.
    bool idle();
    bool inProgress() const;

    // An open document whose file is `path` (full paths compared); the
    // document that was current stays current.
    std::optional<engine::DocumentId> IsDocumentOpen(const std::string& path);
    // Opens a listed document; 0, or status 11 to 14.
    long HandleOpeningOfFile(const std::string& path);

    const OutputBatch& outputBatch() const { return batch_; }
    // The run's counters: the last layout's file sequence, the serials now.
    const NameRunState& counters() const { return names_; }

private:
    // ---- the documents (engine::BatchRunClient) ----
    const engine::StatusTable& runStatusTable() override;
    void runTickBegins() override {}
    void runBringsWindowToFront() override {}
    void runShowsProgress(std::int64_t filesDone) override { current_ = static_cast<int>(filesDone) + 1; }
    void runAddsDocumentRow(const std::string& text) override;
    void runSetsStatus(long code, const std::string& text) override;
    std::string runCurrentDocumentRowText() override;
    std::string runListDocumentPath(std::int64_t index) override;
    long runOpensListDocument(const std::string& path) override;
    std::string runDocumentNotCurrentText(engine::HostError error) override;
    void runChoseDocument() override;
    long runOutputsDocumentUnits(bool listDocument, const std::string& listPath) override;
    void runClosesOpenedDocument() override;
    void runListDocumentSucceeded(std::int64_t index) override;
    void runEnded() override;

    // ---- the host's documents (engine::BatchRunDocuments) ----
    bool hostReachable() override { return true; }
    bool hasCurrentDocument() override { return host_.currentDocument() != engine::kNoDocument; }
    std::optional<engine::DocumentToReturnTo> documentToReturnTo() override { return std::nullopt; }
    OpenListDocument findOpenListDocument(const std::string& path) override;

    // ---- one layout (engine::UnitOutputClient) ----
    const engine::StatusTable& unitStatusTable() override;
    engine::UnitOutputSettings unitSettings() override;
    void unitAdvancesSequence() override { ++names_.fileSequence; }
    void unitBegins() override;
    bool unitIsPrintable() override { return calls_.isPrintLayout(); }
    engine::UnitPreflight unitPreflight() override;
    long unitPrepares(bool renaming) override;
    long unitFinishes(long result) override;
    std::string unitPrintJobName(long outputKind) override;
    std::string unitSaveToFileName() override { return savedName(); }
    std::optional<std::string> unitSavePath(const std::string& folder, const std::string& safeName,
                                            std::string& failure) override;
    engine::DuplicateFileAction unitAppliesDuplicateFileRule(const std::string& path, long rule,
                                                             std::string& failure) override;
    int unitAsksDuplicateFile(const std::string& path) override;
    engine::OutputResult unitOutputs(engine::OutputKind kind, const std::string& path) override;
    void unitSetsOutputName(const std::string& name) override { log_.addOutputFileEntry(name); }
    void unitSetsStatus(long code, const std::string& text) override { log_.setLastEntryStatus(code, text); }
    void unitStopsRun() override;
    bool unitStopRequested() override;

    void refreshOutputBatch();
    // Outputs the current layout; false when the run ends.
    bool outputLayout(bool listed, const std::string& listedPath);
    // The names of the layout being output, each composed once per layout.
    const std::string& renamedName();
    const std::string& savedName();
    engine::OutputRequest outputRequest(engine::OutputKind kind, const std::string& path);
    engine::PageSelection pageSelection();
    bool isDocumentBeingOutput(const std::string& path);
    void RemoveMarkedSuccessfulFilesFromList();

    engine::OutputHost& host_;
    BatchPrintCalls& calls_;
    SettingsRecord& settings_;
    PrintLog& log_;
    const bool simulation_;
    const engine::RunLoopStyle style_;
    BatchSettings7 read_;
    NameRunState names_;
    OutputBatch batch_;
    std::unique_ptr<engine::RunEnvironment> environment_;
    std::unique_ptr<engine::BatchRun> run_;

    // The document being output: its progress number, its name in the log,
    // whether the run opened it.
    int current_ = 0;
    std::string listName_;
    bool openedByRun_ = false;
    // The layout being output: its names once composed, the page-range
    // text's error.
    std::optional<std::string> renamed_;
    std::optional<std::string> saved_;
    std::string pageRangeError_;
};

// The slug of the settings, for the layout being output (or the example).
engine::CustomSlug customSlugOf(const SettingsRecord& settings, const std::string& project, const std::string& layout,
                                const engine::SlugNames& names);
// The example line of the main dialog, from the dialog copy: "Example: "
// and the parts with their placeholders.
std::string BuildExampleCustomSlugString(const SettingsRecord& dialogSettings, const engine::SlugNames& exampleNames);

// The POSIX path of a file spec; nothing when it does not resolve.
std::optional<std::string> pathOfFileSpec(const carbon::FSSpec& spec);

}  // namespace xtension7
