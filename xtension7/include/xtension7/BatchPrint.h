#pragma once
// The batch run of this generation: every document of the run (the front
// document first when so set, then the listed documents), the current layout
// or every layout of each, output synchronously, one layout per output
// request (engine/run/OutputHost.h), with a row per layout in the print log.
//
// The loop is this generation's own (its order of checks, its statuses, its
// skipped-files list and processed flags differ from the engine's BatchRun);
// it reuses the engine's pieces: the output request and its host, the status
// table, the run log, the duplicate-file rule, the output path rule and the
// page-range parser. Settings are read from G_USERPREFS, the serial numbers
// are G_SERIALNUMBERS and the file sequence G_FILESEQUENCE (UserPrefs.h);
// the page range, the from-to pages and the output path follow the output
// names' rules (NameRules7.h).

#include <optional>
#include <string>

#include "engine/core/CustomSlug.h"
#include "engine/core/PageRange.h"
#include "engine/run/OutputHost.h"
#include "xtension7/PrintLog.h"
#include "xtension7/SettingsRecord.h"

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
    // The existing-file alert for a file name: 0 replace, 1 skip.
    virtual int askReplaceExistingFile(const std::string& fileName) = 0;
    // Under the rule "replace", before a host document is replaced: 0
    // replace, 1 keep it; nothing for a generation that replaces it without
    // asking.
    virtual std::optional<int> askReplaceHostDocument(const std::string& /*fileName*/) { return std::nullopt; }
    // The rename-at-print and save-to-file names of the layout being output.
    virtual std::string renamedFileName() = 0;
    virtual std::string printToFileFileName() = 0;
    // The preflight of the current layout: kOK to go on, kSkipped or kStopped.
    virtual long preflight() { return 0; }
    // The displayed name of each page of the current layout, page 1 first
    // (what a page-range text names).
    virtual engine::LayoutPageNames layoutPageNames() = 0;
    // The current layout can be printed (not a web layout).
    virtual bool isPrintLayout() { return true; }
};

// The document being output.
struct OutputBatch {
    engine::DocumentId document = engine::kNoDocument;
    engine::WindowId window = engine::kNoWindow;
    engine::ProjectId project = engine::kNoProject;
    int layoutCount = 0;
};

class BatchPrint {
public:
    BatchPrint(engine::OutputHost& host, BatchPrintCalls& calls, SettingsRecord& settings, PrintLog& log)
        : host_(host), calls_(calls), settings_(settings), log_(log) {}

    // The whole run (see the file comment).
    void PrintLoop();

    // Outputs the current layout; answers its status code.
    long HandleDocumentPrint();
    long PrintDocument();
    long PrintDocumentToFile();
    // The save-to-file path: the destination folder, as resolved, and the
    // save-to-file name, which never reaches outside that folder; nothing
    // when the name cannot be a file's.
    std::optional<std::string> CreatePrintToFilePOSIXPath(const std::string& folder);
    // The existing-file rule for `path`: 0 go on, 1 keep the existing file.
    int CheckFileExistance(const std::string& path);
    // Opens a listed document; 0, or status 11 to 14.
    long HandleOpeningOfFile(const std::string& path);
    // An open document whose file is `path` (full paths compared); the
    // document that was current stays current.
    std::optional<engine::DocumentId> IsDocumentOpen(const std::string& path);
    // Removes every listed document marked processed and saves the settings.
    void RemoveMarkedSuccessfulFilesFromList();

    // The request for the current layout (pages, copies, style, file, job
    // name, slug); the page-range text's error, when there is one, is put
    // into the log. Nothing when the file path cannot be made.
    engine::OutputRequest outputRequest(bool toFile, const std::optional<std::string>& path);

    const OutputBatch& outputBatch() const { return batch_; }

private:
    void refreshOutputBatch();
    // Outputs one layout and handles its status; false when the run ends.
    bool outputLayout(bool listed, const std::string& listedPath, const std::string& listedName);
    engine::PageSelection pageSelection();
    std::optional<engine::CustomSlug> slug();
    bool isDocumentBeingOutput(const std::string& path);
    // The layout's status once the host answered.
    long finalStatus(const engine::OutputResult& result);

    engine::OutputHost& host_;
    BatchPrintCalls& calls_;
    SettingsRecord& settings_;
    PrintLog& log_;
    OutputBatch batch_;
    // The page-range text's error of the layout being output, kept so its
    // final status still says why all pages were output.
    std::string pageRangeError_;
    // The text of a failed (2) or message (15) status of the layout.
    std::string given_;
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
