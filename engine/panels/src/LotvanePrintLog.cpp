// The three logs of a run: the print log's rows and status texts, the
// tables that show the logs, the saved print log and the skipped documents.

#include "PrintPanelCalls.h"
#include "cf/Bundle.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Image.h"
#include "cocoa/SavePanel.h"
#include "cocoa/Window.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/PrintLogStatus.h"
#include "engine/core/SavedPrintLog.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/PrintLogPresenter.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/TextFormat.h"

namespace engine {

namespace {

// Keys of a print-log row.
const char* const kDocumentPath = "documentPath";
// These keys name the fields of the rows built by exportLogArray. Rows of skipped documents use
// the document path key alone.
const char* const kLayoutName = "layoutName";
const char* const kExportFileName = "exportFileName";
const char* const kRenamedName = "renamedName";
const char* const kErrorCode = "customErrorCode";
const char* const kErrorMessage = "customErrorMessage";

// Column identifiers of the interface file.
const char* const kColumnDocument = "COLUMN_DOCUMENT";
const char* const kColumnLayout = "COLUMN_LAYOUT";
// Only the plain four-column style fills this column; the attributed style answers with an empty
// cell.
const char* const kColumnFile = "COLUMN_FILE";
const char* const kColumnStatus = "COLUMN_STATUS";
// Belongs to the preflight table, whose other columns stay empty.
const char* const kColumnProblem = "COLUMN_PROBLEM";

}  // namespace

// Returns null when no file is found for the name, so callers must test the result before drawing
// it.
std::shared_ptr<cocoa::Image> bundleImage(const std::string& bundleIdentifier, const std::string& name) {
    const auto bundle = cf::Bundle::withIdentifier(bundleIdentifier);
    const std::string path = bundleImageFile(bundle.get(), name);
    return path.empty() ? nullptr : cocoa::Image::fromFile(path);
}

// ---- rows ----

const foundation::Array& LotvanePrint::exportLogArray() const {
    // Builds the whole view anew from the run log on every call and keeps it in exportLogView_.
    // The returned reference stays usable, but the next call replaces the contents, so pointers or
    // iterators into the earlier rows must not be kept.
    foundation::Array rows;
    for (const RunLogRow& row : runLog_.rows()) {
        foundation::Dictionary d;
        d[kDocumentPath] = row.documentPath;
        d[kLayoutName] = row.layoutName;
        d[kExportFileName] = row.exportFileName;
        d[kRenamedName] = row.renamedName;
        d[kErrorCode] = static_cast<long long>(row.code);
        d[kErrorMessage] = row.message;
        rows.push_back(foundation::Value(std::move(d)));
    }
    exportLogView_ = std::move(rows);
    return exportLogView_;
}

long LotvanePrint::lastRowCode() const { return runLog_.lastCode(); }

// Starts a document's entry and, unlike the other entry methods, also forces a window update after
// the table is reloaded.
void LotvanePrint::addNewBatchFileLogEntry(const std::string& path) {
    runLog_.addDocument(path);
    reloadAndScrollTableToLastRow();
    ForceWindowUpdate();
}

void LotvanePrint::addNewLayoutLogEntry(const std::string& layoutName) {
    runLog_.addLayout(layoutName);
    reloadAndScrollTableToLastRow();
}

void LotvanePrint::setDocumentPathLogEntry(const std::string& text) {
    runLog_.setDocumentPath(text);
    reloadAndScrollTableToLastRow();
}

void LotvanePrint::setOutputFileLogEntry(const std::string& text) {
    runLog_.setExportFileName(text);
    reloadAndScrollTableToLastRow();
}

// Does not reload the table. The new name shows with the next reload, for example when the status
// of the layout is set.
void LotvanePrint::setRenamedLogEntry(const std::string& text) { runLog_.setRenamedName(text); }

void LotvanePrint::setLastStatusLogEntry(long code, const std::string& text) {
    // The run log decides from the code, the simulation flag and the status table whether the run
    // has to stop; a true result cancels it. Setting a status can therefore end the run as well as
    // change the text.
    if (runLog_.setLastStatus(code, text, G_ISSIMULATIONMODE, profile().statusTable)) run_.cancel();
    // A run cancelled before its first row has nothing to show.
    if (!runLog_.empty()) reloadAndScrollTableToLastRow();
}

void LotvanePrint::reloadAndScrollTableToLastRow() {
    // The data is reloaded before scrolling, so that the table knows the new row when it is asked
    // to show it. With three rows it scrolls to index 2; the test for an empty log avoids asking
    // for row -1. The window is redisplayed even if no table is connected.
    if (printLogTableView_) {
        printLogTableView_->reloadData();
        if (!runLog_.empty()) printLogTableView_->scrollRowToVisible(static_cast<long>(runLog_.size()) - 1);
    }
    redisplayWindow();
}

void LotvanePrint::reloadAndScrollSkippedFilesTableToLastRow() {
    if (!skippedFilesTableView_) return;
    skippedFilesTableView_->reloadData();
    if (!skippedFilesLogArray_.empty())
        skippedFilesTableView_->scrollRowToVisible(static_cast<long>(skippedFilesLogArray_.size()) - 1);
}

// ---- tables ----

long LotvanePrint::numberOfRowsInTableView(cocoa::TableView& tableView) {
    // This object feeds three tables and tells them apart by address. An unconnected outlet is
    // null and matches none, and an unknown table gets no rows.
    if (&tableView == printLogTableView_) return static_cast<long>(runLog_.size());
    if (&tableView == preflightTableView_) return static_cast<long>(preflightLogArray_.size());
    if (&tableView == skippedFilesTableView_) return static_cast<long>(skippedFilesLogArray_.size());
    return 0;
}

cocoa::AttributedString LotvanePrint::documentCell(const RunLogRow& row) const {
    const std::uint32_t kind = G_DOCSTATUS.outputKind;
    // Kinds 1 and 3 take the saved-as label, and the others take the printed-as label; kind 2, for
    // example, reads as printed.
    const std::string& label = kind == 1 || kind == 3 ? profile().savedAsLabel : profile().printedAsLabel;
    return printLogDocumentCell(row, boolGlobal("activateRenameAtPrint"), label, boolGlobal("printAllLayouts"));
}

cocoa::AttributedString LotvanePrint::statusCell(const RunLogRow& row) const {
    const auto bundle = cf::Bundle::withIdentifier(profile().bundleIdentifier);
    return printLogStatusCell(statusIconFile(bundle.get(), profile(), row.code), row.message, profile());
}

cocoa::CellValue LotvanePrint::objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                                         long row) {
    // A negative row has to be turned away before the cast below, where -1 would become the
    // largest index.
    if (!column || row < 0) return {};
    const std::string& id = column->identifier();
    const auto index = static_cast<std::size_t>(row);

    if (&tableView == printLogTableView_) {
        // The table may still ask for a row that has gone since its last reload; it gets an empty
        // cell.
        if (index >= runLog_.size()) return {};
        const RunLogRow& entry = runLog_.rows()[index];
        // The plain style returns bare strings and includes the file column. The attributed style
        // below builds formatted cells for three columns, and puts the file name into the document
        // cell through documentCell.
        if (profile().printLogTableStyle == PrintLogTableStyle::plainFourColumns) {
            if (id == kColumnDocument) return entry.documentPath;
            if (id == kColumnLayout) return entry.layoutName;
            if (id == kColumnFile) return entry.exportFileName;
            if (id == kColumnStatus) return entry.message;
            return {};
        }
        if (id == kColumnDocument) return documentCell(entry);
        if (id == kColumnLayout)
            return cocoa::AttributedString(entry.layoutName,
                                           printLogCellAttributes(cocoa::Font::boldSystemFont(10), 9, 19));
        if (id == kColumnStatus) return statusCell(entry);
        return {};
    }
    if (&tableView == preflightTableView_) {
        if (index >= preflightLogArray_.size() || id != kColumnProblem) return {};
        const foundation::Value& entry = preflightLogArray_[index];
        const foundation::Value* emptyLine = entry.find("isEmptyLine");
        // An empty line still counts as a row in numberOfRowsInTableView, so it appears as a gap
        // between the messages.
        if (emptyLine && emptyLine->boolValue()) return {};
        const foundation::Value* message = entry.find("errorMessage");
        const std::string text = message ? message->stringValue() : std::string();
        const foundation::Value* documentLine = entry.find("isDocumentLine");
        // Lines that name a document are set in bold, which sets them off from the problems;
        // problem lines go out as plain text.
        if (documentLine && documentLine->boolValue()) {
            cocoa::TextAttributes bold;
            bold.font = cocoa::Font::boldSystemFont(10);
            return cocoa::AttributedString(text, bold);
        }
        return text;
    }
    if (&tableView == skippedFilesTableView_) {
        if (index >= skippedFilesLogArray_.size() || id != kColumnDocument) return {};
        const foundation::Value* path = skippedFilesLogArray_[index].find(kDocumentPath);
        // Shows the file name only: "/Jobs/May/Flyer.qxp" appears as "Flyer.qxp". The full path
        // stays in the row, where openSkippedFilesAction needs it.
        return foundation::lastPathComponent(path ? path->stringValue() : std::string());
    }
    return {};
}

// ---- saved print log ----

std::string LotvanePrint::printLogText() const {
    const PrintRunProfile& p = profile();
    const foundation::DateFormatter formatter(foundation::DateFormatter::Style::Full,
                                              foundation::DateFormatter::Style::Short);
    // Dated at the moment of saving and not at the time of the run. If the formatter yields
    // nothing, the profile's text for an unknown date takes its place.
    std::string date = formatter.stringFromDate(foundation::Clock::now());
    if (date.empty()) date = p.unknownDate;

    std::vector<PrintLogRow> rows;
    rows.reserve(runLog_.size());
    // Copies every row into the form savedPrintLogText takes, in the order of the log.
    for (const RunLogRow& row : runLog_.rows()) {
        // The status as the table shows it, icon character included.
        rows.push_back(PrintLogRow{
            row.documentPath, row.layoutName, row.renamedName, row.exportFileName,
            p.printLogTableStyle == PrintLogTableStyle::attributed ? statusCell(row).string() : row.message});
    }
    return savedPrintLogText(rows, p, date, boolGlobal("activateRenameAtPrint"));
}

void LotvanePrint::savePrintLogButtonAction(cocoa::Object*) {
    // The text is made inside the callback, so it is built only when a path is supplied and holds
    // the log as it is then. The result of the write goes back to the helper that called.
    savePrintLogWithPanel(
        profile(), [this](const std::string& path) { return foundation::writeFileAtomically(path, printLogText()); });
}

// ---- skipped documents ----

void LotvanePrint::addNewSkippedFileLogEntry(const std::string& path) {
    foundation::Dictionary row;
    row[kDocumentPath] = path;
    skippedFilesLogArray_.push_back(foundation::Value(std::move(row)));
    reloadAndScrollSkippedFilesTableToLastRow();
}

void LotvanePrint::openSkippedFilesAction(cocoa::Object*) {
    // Each skipped row yields one entry, with an empty string where the row has no path string, so
    // the list is as long as the table.
    std::vector<std::string> paths;
    for (const auto& row : skippedFilesLogArray_) {
        const foundation::Value* path = row.find(kDocumentPath);
        paths.push_back(path && path->isString() ? path->stringValue() : std::string());
    }
    // Fetched once and captured by value; without a host the callback opens nothing.
    OutputHost* h = host();
    openSkippedFiles(
        paths,
        [h](const std::string& path) {
            // A document that is gone is passed over without a word.
            if (h && h->fileExists(path)) h->openFile(path, OpenOptions::asUser);
        },
        mainWindow_);
}

}  // namespace engine
