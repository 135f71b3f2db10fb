/*
 * Keeps the log of a print run as rows and a list of skipped files, and passes changes on to a
 * display if one is attached. A run starts with begin and finishes with end; between them, output
 * file names and statuses go to the last row, so a document entry has to come first. Log and flags
 * share one process-wide state. The functions at the end turn the rows into the text of a saved
 * report.
 */
#include "xtension7/PrintLog.h"

#include <algorithm>

#include "engine/core/CustomSlug.h"
#include "engine/core/SavedPrintLog.h"
#include "foundation/ProcessReset.h"
#include "xtension7/PrintStatus7.h"

namespace xtension7 {

namespace {

struct PrintLogState {
    PrintLogFlags flags;
    PrintLog log;
};

PrintLogState& state() {
    static PrintLogState s;
    static const foundation::ProcessResetRegistration reset{"xtension7.printlog", foundation::ResetLayer::Product,
                                                            [] { s = PrintLogState{}; }};
    return s;
}

}  // namespace

PrintLogFlags& G_PRINTLOGFLAGS() { return state().flags; }
PrintLog& G_PRINTLOG() { return state().log; }

// Clears the rows, the skipped files and the flags of the last run. An attached display stays
// attached and is not told.
void PrintLog::begin(bool simulation) {
    rows_.clear();
    skipped_.clear();
    simulation_ = simulation;
    G_PRINTLOGFLAGS() = PrintLogFlags{};
}

void PrintLog::showLastRow(bool added) {
    if (display_ == nullptr || rows_.empty()) return;
    display_->rowChanged(rows_.size() - 1, rows_.rows().back(), added);
}

void PrintLog::addDocumentEntry(const std::string& name, int total, int current) {
    // The name is shown as it is, even when it holds a "/".
    rows_.addDocument("");
    rows_.setDocumentPath(name);
    if (display_ != nullptr) display_->documentStarted(rows_.size() - 1, rows_.rows().back(), current, total);
}

void PrintLog::addLayoutEntry(const std::string& name) {
    // addLayout may fill the last row instead of adding one, and the sizes tell which: with 3 rows
    // before and after, the display gets row 2 as changed; with 4 after, it gets row 3 as added.
    const std::size_t before = rows_.size();
    rows_.addLayout(name);
    showLastRow(rows_.size() != before);
}

void PrintLog::addOutputFileEntry(const std::string& name) {
    rows_.setExportFileName(name);
    showLastRow(false);
}

void PrintLog::setLastEntryStatus(long code, const std::string& given) {
    // A status that comes before the first row has nowhere to go and is dropped.
    if (rows_.empty()) return;
    rows_.setLastStatus(code, given, simulation_, statusTable7());
    showLastRow(false);
}

bool PrintLog::addSkippedFile(const std::string& path, const std::string& name) {
    // Files are compared by path, so two files of the same name in different folders are both
    // listed, and the same path is listed once.
    if (std::any_of(skipped_.begin(), skipped_.end(), [&](const SkippedFile& f) { return f.path == path; }))
        return false;
    skipped_.push_back({path, name});
    if (display_ != nullptr) display_->skippedFileAdded(name);
    return true;
}

void PrintLog::end() {
    if (display_ != nullptr) display_->runEnded(!rows_.empty(), !skipped_.empty());
}

std::string printLogReportText(const engine::RunLog& rows, int generation, const std::string& dateAndTime) {
    engine::PrintRunProfile profile;
    // Generation 7 is written as "7.0". Lines end in a carriage return throughout the profile.
    profile.savedLogHeader =
        "Print Log\r\rCreated with Corvel Lotvane " + std::to_string(generation) + ".0 for QuarkXPress\r\r";
    profile.savedLogDate = "Date: %@\r\r";
    profile.savedLogBatchFile = "\r**Batch File: %@\r\r";
    profile.savedLogLayout = "Layout: %@\r";
    profile.savedLogHasRenamedLine = false;
    profile.savedLogOutputFile = "Output File: %@\r";
    profile.savedLogStatus = "Status: %@\r\r";
    std::vector<engine::PrintLogRow> shown;
    shown.reserve(rows.size());
    // The values are given by position, so their order has to follow the fields of
    // engine::PrintLogRow.
    for (const engine::RunLogRow& row : rows.rows())
        shown.push_back({row.documentPath, row.layoutName, row.renamedName, row.exportFileName, row.message});
    return engine::savedPrintLogText(shown, profile, dateAndTime, false);
}

std::string printLogReportDate() {
    // The date as "EEE MMM dd yyyy" and the time as "hh:mm:ssa".
    return engine::formattedDateString(12) + "  " + engine::formattedTimeString(1);
}

}  // namespace xtension7
