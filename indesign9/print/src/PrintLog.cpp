// The print log of a run: its rows and statuses, the skipped documents, the
// table's cell texts and the saved log.
#include "cf/Bundle.h"
#include "cocoa/AttributedString.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/SavedPrintLog.h"
#include "engine/panels/PrintLogPresenter.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/TextFormat.h"
#include "indesign9/Print.h"

namespace indesign9 {

namespace {

// The table is built on the first call and kept for the life of the program, so the references
// handed out stay valid and each lookup uses the same rows.
const engine::StatusTable& statusTable() {
    static const engine::StatusTable table = inDesignStatusTable();
    return table;
}

const engine::PrintRunProfile& profile() {
    static const engine::PrintRunProfile p = lotvane9IDPrintRunProfile();
    return p;
}

}  // namespace

const engine::StatusTable& Print::runStatusTable() { return statusTable(); }

void Print::addNewBatchFileLogEntry(const std::string& path) { runLog_.addDocument(path); }

// A true result from setLastStatus cancels the run, so a status can end it without the caller
// doing more: a code such as -609 stops the run, while -50 is logged and the run goes on. The
// window is told after the row and the cancel flag have changed.
void Print::setLastStatusLogEntry(long code, const std::string& text) {
    if (runLog_.setLastStatus(code, text, simulation_, statusTable())) run_.cancel();
    window_->logsChanged();
}

// The full path is kept here, while the log row shows the file name alone.
void Print::addNewSkippedFileLogEntry(const std::string& path) {
    skippedFiles_.push_back(path);
    window_->logsChanged();
}

// Only the characters of the cell are taken, so an icon does not reach the saved log. The two
// spaces in front of the text do, which is why the log reads "Status:   OK".
std::string Print::statusCellText(const engine::RunLogRow& row) const {
    return engine::printLogStatusCell(statusIconPath(row.code), row.message, profile()).string();
}

std::string Print::statusIconPath(long code) const {
    const auto bundle = cf::Bundle::mainBundle();
    return engine::statusIconFile(bundle.get(), profile(), code);
}

// The setting is read at the time of the call, so cells of a finished run follow the present
// value. With renaming on, a row reads: Brochure.indd ("Brochure_000.indd").
std::string Print::documentCellText(const engine::RunLogRow& row) const {
    return engine::printLogDocumentText(row, engine::GlobalsAccess::boolGlobal("activateRenameAtPrint"));
}

std::string Print::printLogText(const std::string& date) const {
    std::vector<engine::PrintLogRow> rows;
    rows.reserve(runLog_.size());
    for (const engine::RunLogRow& row : runLog_.rows())
        rows.push_back(
            engine::PrintLogRow{row.documentPath, "", row.renamedName, row.exportFileName, statusCellText(row)});
    // The date is put in as given, and an empty one becomes the profile's "Unknown date".
    return engine::savedPrintLogText(rows, profile(), date.empty() ? profile().unknownDate : date, false);
}

std::string Print::printLogText() const {
    const foundation::DateFormatter formatter(foundation::DateFormatter::Style::Long,
                                              foundation::DateFormatter::Style::Short);
    return printLogText(formatter.stringFromDate(foundation::Clock::now()));
}

bool Print::savePrintLog(const std::string& path) const {
    return foundation::writeFileAtomically(path, printLogText());
}

}  // namespace indesign9
