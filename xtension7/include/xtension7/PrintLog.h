#pragma once
// The print log of a run: the rows (document, layout, output name, status),
// the skipped documents and the run's progress, kept in memory for the whole
// run and after it. A window shows them while it is open: every member
// writes the memory first and then, when a display is attached, shows the
// change. Closing the window detaches the display, so the run can go on
// writing (and stops at its next cancel check) without touching a window
// that is gone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RunLog.h"

namespace xtension7 {

// Flags the print-log window and the preflight set during a run.
struct PrintLogFlags {
    bool logClosedByUser = false;  // the user cancelled (Stop, close box)
    bool skipDocument = false;
    bool stopPrinting = false;
    bool continueAnyway = false;
};
PrintLogFlags& G_PRINTLOGFLAGS();

// What the window shows; rows are numbered from 0 as in the log.
class PrintLogDisplay {
public:
    virtual ~PrintLogDisplay() = default;
    // A new document: progress `current` of `total`, and a new row.
    virtual void documentStarted(std::size_t row, const engine::RunLogRow& shown, int current, int total) = 0;
    // A row was added (a further layout) or changed.
    virtual void rowChanged(std::size_t row, const engine::RunLogRow& shown, bool added) = 0;
    virtual void skippedFileAdded(const std::string& name) = 0;
    // The run is over: the final state of the window's controls.
    virtual void runEnded(bool hasLogRows, bool hasSkippedFiles) = 0;
};

// A document the run skipped: its full path and its name as the list shows it.
struct SkippedFile {
    std::string path;
    std::string name;
};

class PrintLog {
public:
    // A new run: rows, skipped files and flags cleared.
    void begin(bool simulation);
    bool simulation() const { return simulation_; }

    void attach(PrintLogDisplay* display) { display_ = display; }
    void detach() { display_ = nullptr; }
    bool hasDisplay() const { return display_ != nullptr; }

    void addDocumentEntry(const std::string& name, int total, int current);
    // The document's first layout shares its row; each further one adds a row.
    void addLayoutEntry(const std::string& name);
    void addOutputFileEntry(const std::string& name);
    // The status text of the code on the last row (nothing on an empty log).
    void setLastEntryStatus(long code, const std::string& given = {});
    // The last row's code; OK for an empty log.
    long lastCode() const { return rows_.lastCode(); }

    // Lists a skipped document once: a path listed already is not added
    // again. True when added.
    bool addSkippedFile(const std::string& path, const std::string& name);

    void end();

    const engine::RunLog& rows() const { return rows_; }
    const std::vector<SkippedFile>& skippedFiles() const { return skipped_; }

private:
    void showLastRow(bool added);

    engine::RunLog rows_;
    std::vector<SkippedFile> skipped_;
    PrintLogDisplay* display_ = nullptr;
    bool simulation_ = false;
};

// The log of the current (or last) run.
PrintLog& G_PRINTLOG();

// The saved report: a header naming the product's version, the date and
// time, then per row its document (first row of a document), layout, output
// and status; carriage returns end the lines.
std::string printLogReportText(const engine::RunLog& rows, int generation, const std::string& dateAndTime);
// The report's date and time as the clock says now ("Thu Mar 05 2015  02:07:00PM").
std::string printLogReportDate();

}  // namespace xtension7
