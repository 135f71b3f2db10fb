#pragma once
// The output of one unit (a layout, or a whole document where the host has
// no layouts), the same for every deliverable: the preflight's verdict, the
// output kind, the name, the path in the destination folder, the
// duplicate-file rule, the output through the host and the unit's status.
//
// What a deliverable does differently is asked of its owner through
// UnitOutputClient (where the row goes, how the host is reached, what the
// names are) or given as data (UnitOutputRules). The run loop around it,
// timer or synchronous, is the caller's. Uses no toolkit. Main thread only.

#include <optional>
#include <string>

#include "engine/core/PrintLogStatus.h"
#include "engine/run/DuplicateFileRule.h"
#include "engine/run/OutputHost.h"
#include "engine/run/PreflightDriver.h"

namespace engine {

// The settings one unit's output reads, as the deliverable holds them.
struct UnitOutputSettings {
    bool preflight = false;
    // 0 print, 1 save to file, 2 rename and print, 3 rename and save to file.
    long outputKind = 0;
    std::string destinationFolder;
    // engine/run/DuplicateFileRule.h: 0 replace, 1 keep, 2 write over, 3 ask.
    long duplicateFileRule = 0;
    // 0 PostScript, 1 PDF, 2 IDML (where the rules offer it, else PDF).
    long fileType = 0;
    // Rows and statuses as for real, but nothing reaches the host or the disk.
    bool simulation = false;
};

// How a deliverable's host answers, as data.
struct UnitOutputRules {
    // The host's error codes are rows of the deliverable's status table: a
    // failed output shows the host's code and message (a cancel that wrote
    // no file is a failed export). Otherwise a failed print shows the failed
    // status with `printFailedText` ("%@" the host's code) and a failed save
    // the export-failed status.
    bool hostCodesAreStatuses = false;
    std::string printFailedText;
    // A failed print or save (the host's codes not being statuses) shows the
    // failed status with the host's message, or `printFailedText` when the
    // host gives none, instead of the export-failed status.
    bool failureShowsHostMessage = false;
    // A save counts only when the file is on disk afterwards.
    bool savedFileMustExist = true;
    bool offersIdml = false;
};

// The preflight's answer for the unit; a check whose handler failed may
// stop the run with the handler's error, which the row then shows.
struct UnitPreflight {
    PreflightVerdict verdict = PreflightVerdict::output;
    long errorCode = 0;  // nonzero: the handler's error
    std::string errorMessage;
};

class UnitOutputClient {
public:
    virtual ~UnitOutputClient() = default;

    // The owner's status table; the unit sets the codes of its roles ok,
    // skippedByPreflight, stopped, fileKept, printing, saving, failed,
    // exportFailed. Outlives each call.
    virtual const StatusTable& unitStatusTable() = 0;
    virtual UnitOutputSettings unitSettings() = 0;
    // The unit's file sequence number advances, before its row: by default
    // the engine's counter (engine/core/RunCounters.h); a deliverable that
    // keeps the counter with its run counts it there.
    virtual void unitAdvancesSequence();
    // A new print-log row for the unit (the file sequence has advanced).
    virtual void unitBegins() = 0;
    // Whether the host can output the unit at all; one it cannot (a web
    // layout) gets the webLayout status before any preflight.
    virtual bool unitIsPrintable() { return true; }
    // Asked only when the settings preflight the unit.
    virtual UnitPreflight unitPreflight() = 0;
    // Before the output: what renaming (and anything else the host needs
    // around the output) takes. The ok status, or the failure the row
    // already shows; then nothing is output.
    virtual long unitPrepares(bool renaming) = 0;
    // After the output (when unitPrepares answered ok): the unit's status.
    virtual long unitFinishes(long result) { return result; }
    // The print job's name, and the save-to-file name before it is made safe.
    virtual std::string unitPrintJobName(long outputKind) = 0;
    virtual std::string unitSaveToFileName() = 0;
    // The file a save makes for the safe name: by default the name in the
    // settings' destination folder `folder`. Nothing fails the unit with the
    // export-failed status, and `failure` as its text (the status's own when
    // left empty).
    virtual std::optional<std::string> unitSavePath(const std::string& folder, const std::string& safeName,
                                                    std::string& failure);
    // The file the unit will be saved to (before the duplicate-file rule).
    virtual void unitChoseFile(const std::string& /*path*/) {}
    // What the settings' duplicate-file rule does with an existing file at
    // `path` (engine/run/DuplicateFileRule.h, asking through
    // unitAsksDuplicateFile); a deliverable with checks of its own answers
    // itself. `failure` as for unitSavePath.
    virtual DuplicateFileAction unitAppliesDuplicateFileRule(const std::string& path, long rule, std::string& failure);
    // The duplicate-file question: 0 replace, 1 keep the existing file, 2 stop.
    virtual int unitAsksDuplicateFile(const std::string& path) = 0;
    // Outputs the unit; `path` is empty for print.
    virtual OutputResult unitOutputs(OutputKind kind, const std::string& path) = 0;
    // The row's output-file column, and its status (an empty text is the
    // status's own).
    virtual void unitSetsOutputName(const std::string& name) = 0;
    virtual void unitSetsStatus(long code, const std::string& text) = 0;
    virtual void unitStopsRun() = 0;
    virtual bool unitStopRequested() = 0;
};

// Outputs the current unit; its status, which its row shows.
long outputUnit(UnitOutputClient& client, const UnitOutputRules& rules);

// The kind of file a save makes for the settings' file type.
OutputKind unitFileKind(long fileType, bool offersIdml);

}  // namespace engine
