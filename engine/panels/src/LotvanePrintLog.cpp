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
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/TextFormat.h"

namespace engine {

namespace {

// Keys of a print-log row.
const char* const kDocumentPath = "documentPath";
const char* const kLayoutName = "layoutName";
const char* const kExportFileName = "exportFileName";
const char* const kRenamedName = "renamedName";
const char* const kErrorCode = "customErrorCode";
const char* const kErrorMessage = "customErrorMessage";

// Column identifiers of the interface file.
const char* const kColumnDocument = "COLUMN_DOCUMENT";
const char* const kColumnLayout = "COLUMN_LAYOUT";
const char* const kColumnFile = "COLUMN_FILE";
const char* const kColumnStatus = "COLUMN_STATUS";
const char* const kColumnProblem = "COLUMN_PROBLEM";

constexpr double kStatusIconSize = 11;

cocoa::TextAttributes attributes(const cocoa::Font& font, double spacing, double minimum, double maximum = 0) {
    cocoa::TextAttributes a;
    a.font = font;
    a.paragraph.paragraphSpacing = spacing;
    a.paragraph.minimumLineHeight = minimum;
    a.paragraph.maximumLineHeight = maximum;
    return a;
}

}  // namespace

std::shared_ptr<cocoa::Image> bundleImage(const std::string& bundleIdentifier, const std::string& name) {
    const auto bundle = cf::Bundle::withIdentifier(bundleIdentifier);
    if (!bundle || name.empty()) return nullptr;
    std::string path = bundle->pathForResource(name, "");
    for (const char* type : {"tif", "tiff", "png", "icns"}) {
        if (!path.empty()) break;
        path = bundle->pathForResource(name, type);
    }
    return path.empty() ? nullptr : cocoa::Image::fromFile(path);
}

// ---- rows ----

const foundation::Array& LotvanePrint::exportLogArray() const {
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

void LotvanePrint::setRenamedLogEntry(const std::string& text) { runLog_.setRenamedName(text); }

void LotvanePrint::setLastStatusLogEntry(long code, const std::string& text) {
    if (runLog_.setLastStatus(code, text, G_ISSIMULATIONMODE, profile().statusTable)) run_.cancel();
    // A run cancelled before its first row has nothing to show.
    if (!runLog_.empty()) reloadAndScrollTableToLastRow();
}

void LotvanePrint::reloadAndScrollTableToLastRow() {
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
    if (&tableView == printLogTableView_) return static_cast<long>(runLog_.size());
    if (&tableView == preflightTableView_) return static_cast<long>(preflightLogArray_.size());
    if (&tableView == skippedFilesTableView_) return static_cast<long>(skippedFilesLogArray_.size());
    return 0;
}

cocoa::AttributedString LotvanePrint::documentCell(const RunLogRow& row) const {
    const std::string& document = row.documentPath;
    const std::string& renamed = row.renamedName;
    const std::string& exported = row.exportFileName;

    std::string first;
    if (boolGlobal("activateRenameAtPrint") && !renamed.empty())
        first = document.empty() ? foundation::formatText("    (\"%@\")", {renamed})
                                 : foundation::formatText("%@ (\"%@\")", {document, renamed});
    else
        first = document.empty() ? "   " : document;

    const cocoa::Font bold = cocoa::Font::boldSystemFont(10);
    cocoa::TextAttributes firstAttributes;
    if (exported.empty())
        firstAttributes = attributes(bold, 9, 19);
    else if (first == "   ")
        firstAttributes = attributes(bold, 0, 6, 9);
    else
        firstAttributes = attributes(bold, 2, 10);

    if (exported.empty()) return cocoa::AttributedString(first, firstAttributes);
    cocoa::AttributedString cell(first + "\r", firstAttributes);
    const std::uint32_t kind = G_DOCSTATUS.outputKind;
    const std::string& label = kind == 1 || kind == 3 ? profile().savedAsLabel : profile().printedAsLabel;
    const std::string second =
        foundation::formatText(boolGlobal("printAllLayouts") ? "    %@ %@" : "%@ %@", {label, exported});
    cell.append(second, attributes(cocoa::Font::systemFont(9), 0, 8, 9));
    return cell;
}

std::string LotvanePrint::statusIconName(StatusIcon icon) const {
    switch (icon) {
        case StatusIcon::none: return {};
        case StatusIcon::completed: return profile().completedImage;
        case StatusIcon::warning: return profile().warningImage;
        case StatusIcon::exclamation: return profile().exclamationImage;
    }
    return {};
}

cocoa::AttributedString LotvanePrint::statusCell(const RunLogRow& row) const {
    const cocoa::TextAttributes textAttributes = attributes(cocoa::Font::systemFont(10), 9, 19);
    cocoa::AttributedString cell;
    const std::string icon = statusIconName(statusIcon(row.code, profile().statusTable));
    if (!icon.empty()) {
        if (auto image = bundleImage(profile().bundleIdentifier, icon)) {
            image->setSize(cocoa::Size{kStatusIconSize, kStatusIconSize});
            cell.append(cocoa::AttributedString::withAttachment(image, textAttributes));
            cell.append("  ", textAttributes);
        }
    }
    cell.append(row.message, textAttributes);
    return cell;
}

cocoa::CellValue LotvanePrint::objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                                         long row) {
    if (!column || row < 0) return {};
    const std::string& id = column->identifier();
    const auto index = static_cast<std::size_t>(row);

    if (&tableView == printLogTableView_) {
        if (index >= runLog_.size()) return {};
        const RunLogRow& entry = runLog_.rows()[index];
        if (profile().printLogTableStyle == PrintLogTableStyle::plainFourColumns) {
            if (id == kColumnDocument) return entry.documentPath;
            if (id == kColumnLayout) return entry.layoutName;
            if (id == kColumnFile) return entry.exportFileName;
            if (id == kColumnStatus) return entry.message;
            return {};
        }
        if (id == kColumnDocument) return documentCell(entry);
        if (id == kColumnLayout)
            return cocoa::AttributedString(entry.layoutName, attributes(cocoa::Font::boldSystemFont(10), 9, 19));
        if (id == kColumnStatus) return statusCell(entry);
        return {};
    }
    if (&tableView == preflightTableView_) {
        if (index >= preflightLogArray_.size() || id != kColumnProblem) return {};
        const foundation::Value& entry = preflightLogArray_[index];
        const foundation::Value* emptyLine = entry.find("isEmptyLine");
        if (emptyLine && emptyLine->boolValue()) return {};
        const foundation::Value* message = entry.find("errorMessage");
        const std::string text = message ? message->stringValue() : std::string();
        const foundation::Value* documentLine = entry.find("isDocumentLine");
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
        return foundation::lastPathComponent(path ? path->stringValue() : std::string());
    }
    return {};
}

// ---- saved print log ----

std::string LotvanePrint::printLogText() const {
    const PrintRunProfile& p = profile();
    const foundation::DateFormatter formatter(foundation::DateFormatter::Style::Full,
                                              foundation::DateFormatter::Style::Short);
    std::string date = formatter.stringFromDate(foundation::Clock::now());
    if (date.empty()) date = p.unknownDate;

    std::vector<PrintLogRow> rows;
    rows.reserve(runLog_.size());
    for (const RunLogRow& row : runLog_.rows()) {
        // The status as the table shows it, icon character included.
        rows.push_back(PrintLogRow{
            row.documentPath, row.layoutName, row.renamedName, row.exportFileName,
            p.printLogTableStyle == PrintLogTableStyle::attributed ? statusCell(row).string() : row.message});
    }
    return savedPrintLogText(rows, p, date, boolGlobal("activateRenameAtPrint"));
}

void LotvanePrint::savePrintLogButtonAction(cocoa::Object*) {
    const PrintRunProfile& p = profile();
    cocoa::SavePanel panel;
    panel.setMessage(p.savePrintLogMessage);
    panel.setNameFieldStringValue(p.savePrintLogName);
    panel.setCanCreateDirectories(true);
    if (panel.runModal() != cocoa::ModalResponseOK) return;
    if (foundation::writeFileAtomically(panel.path(), printLogText())) return;
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(p.saveLogFailedAlert);
    alert.addButtonWithTitle(p.okButton);
    alert.runModal();
}

// ---- skipped documents ----

void LotvanePrint::addNewSkippedFileLogEntry(const std::string& path) {
    foundation::Dictionary row;
    row[kDocumentPath] = path;
    skippedFilesLogArray_.push_back(foundation::Value(std::move(row)));
    reloadAndScrollSkippedFilesTableToLastRow();
}

void LotvanePrint::openSkippedFilesAction(cocoa::Object*) {
    OutputHost* h = host();
    // A copy: opening documents must not disturb the walk.
    const foundation::Array rows = skippedFilesLogArray_;
    for (const auto& row : rows) {
        if (cocoa::Application::shared().checkForUserCancel()) break;
        const foundation::Value* path = row.find(kDocumentPath);
        if (!h || !path || !path->isString() || path->stringValue().empty()) continue;
        // A document that is gone is passed over without a word.
        if (h->fileExists(path->stringValue())) h->openFile(path->stringValue(), OpenOptions::asUser);
    }
    if (mainWindow_) mainWindow_->makeKeyAndOrderFront(nullptr);
}

}  // namespace engine
