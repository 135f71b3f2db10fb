// The three logs of a run: the print log's rows and status texts, the
// tables that show the logs, the saved print log and the skipped documents.

#include "PrintPanelCalls.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Image.h"
#include "cocoa/SavePanel.h"
#include "cocoa/Window.h"
#include "cf/Bundle.h"
#include "engine/DocumentStatus.h"
#include "engine/LotvanePrint.h"
#include "engine/PrintLogStatus.h"
#include "engine/TextFormat.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"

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

const std::string& rowString(const foundation::Dictionary& row, const char* key) {
    static const std::string empty;
    const auto it = row.find(key);
    return it == row.end() ? empty : it->second.stringValue();
}

long rowCode(const foundation::Dictionary& row) {
    const auto it = row.find(kErrorCode);
    return it == row.end() ? 0 : static_cast<long>(it->second.integerValue());
}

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

foundation::Dictionary* LotvanePrint::lastRow(foundation::Array& array) {
    if (array.empty()) return nullptr;
    return &array.back().mutableDictionary();
}

void LotvanePrint::setLastRowValue(const std::string& key, foundation::Value value) {
    if (foundation::Dictionary* row = lastRow(exportLogArray_)) (*row)[key] = std::move(value);
}

long LotvanePrint::lastRowCode() const {
    if (exportLogArray_.empty()) return 0;
    return rowCode(exportLogArray_.back().dictionaryValue());
}

void LotvanePrint::addNewBatchFileLogEntry(const std::string& path) {
    G_OUTPUTBATCH.loggedLayouts = 0;
    foundation::Dictionary row;
    row[kDocumentPath] = foundation::lastPathComponent(path);
    row[kLayoutName] = "";
    row[kExportFileName] = "";
    row[kRenamedName] = "";
    row[kErrorCode] = 0;
    row[kErrorMessage] = "...";
    exportLogArray_.push_back(foundation::Value(std::move(row)));
    reloadAndScrollTableToLastRow();
    ForceWindowUpdate();
}

void LotvanePrint::addNewLayoutLogEntry(const std::string& layoutName) {
    if (G_OUTPUTBATCH.loggedLayouts > 0) {
        // Further layouts of a document get rows of their own.
        const std::int32_t logged = G_OUTPUTBATCH.loggedLayouts;
        addNewBatchFileLogEntry("");
        G_OUTPUTBATCH.loggedLayouts = logged + 1;
    } else {
        G_OUTPUTBATCH.loggedLayouts = 1;
    }
    setLastRowValue(kLayoutName, layoutName);
    reloadAndScrollTableToLastRow();
}

void LotvanePrint::setDocumentPathLogEntry(const std::string& text) {
    setLastRowValue(kDocumentPath, text);
    reloadAndScrollTableToLastRow();
}

void LotvanePrint::setOutputFileLogEntry(const std::string& text) {
    setLastRowValue(kExportFileName, text);
    reloadAndScrollTableToLastRow();
}

void LotvanePrint::setRenamedLogEntry(const std::string& text) { setLastRowValue(kRenamedName, text); }

void LotvanePrint::setLastStatusLogEntry(long code, const std::string& text) {
    foundation::Dictionary* row = lastRow(exportLogArray_);
    const std::string lastText = row ? rowString(*row, kErrorMessage) : std::string();
    const long lastCode = row ? rowCode(*row) : 0;
    const StatusText status = statusTextForCode(code, text, G_ISSIMULATIONMODE, lastText, lastCode, profile().statusTable);
    if (status.setsCancel) outputHasBeenCanceled_ = true;
    // A run cancelled before its first row has nothing to mark.
    if (!row) return;
    (*row)[kErrorCode] = code;
    (*row)[kErrorMessage] = status.text;
    reloadAndScrollTableToLastRow();
}

void LotvanePrint::reloadAndScrollTableToLastRow() {
    if (printLogTableView_) {
        printLogTableView_->reloadData();
        if (!exportLogArray_.empty())
            printLogTableView_->scrollRowToVisible(static_cast<long>(exportLogArray_.size()) - 1);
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
    if (&tableView == printLogTableView_) return static_cast<long>(exportLogArray_.size());
    if (&tableView == preflightTableView_) return static_cast<long>(preflightLogArray_.size());
    if (&tableView == skippedFilesTableView_) return static_cast<long>(skippedFilesLogArray_.size());
    return 0;
}

cocoa::AttributedString LotvanePrint::documentCell(const foundation::Dictionary& row) const {
    const std::string& document = rowString(row, kDocumentPath);
    const std::string& renamed = rowString(row, kRenamedName);
    const std::string& exported = rowString(row, kExportFileName);

    std::string first;
    if (boolGlobal("activateRenameAtPrint") && !renamed.empty())
        first = document.empty() ? formatText("    (\"%@\")", {renamed}) : formatText("%@ (\"%@\")", {document, renamed});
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
        formatText(boolGlobal("printAllLayouts") ? "    %@ %@" : "%@ %@", {label, exported});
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

cocoa::AttributedString LotvanePrint::statusCell(const foundation::Dictionary& row) const {
    const cocoa::TextAttributes textAttributes = attributes(cocoa::Font::systemFont(10), 9, 19);
    cocoa::AttributedString cell;
    const std::string icon = statusIconName(statusIcon(rowCode(row), profile().statusTable));
    if (!icon.empty()) {
        if (auto image = bundleImage(profile().bundleIdentifier, icon)) {
            image->setSize(cocoa::Size{kStatusIconSize, kStatusIconSize});
            cell.append(cocoa::AttributedString::withAttachment(image, textAttributes));
            cell.append("  ", textAttributes);
        }
    }
    cell.append(rowString(row, kErrorMessage), textAttributes);
    return cell;
}

cocoa::CellValue LotvanePrint::objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                                         long row) {
    if (!column || row < 0) return {};
    const std::string& id = column->identifier();
    const auto index = static_cast<std::size_t>(row);

    if (&tableView == printLogTableView_) {
        if (index >= exportLogArray_.size()) return {};
        const foundation::Dictionary& entry = exportLogArray_[index].dictionaryValue();
        if (profile().printLogTableStyle == PrintLogTableStyle::plainFourColumns) {
            if (id == kColumnDocument) return rowString(entry, kDocumentPath);
            if (id == kColumnLayout) return rowString(entry, kLayoutName);
            if (id == kColumnFile) return rowString(entry, kExportFileName);
            if (id == kColumnStatus) return rowString(entry, kErrorMessage);
            return {};
        }
        if (id == kColumnDocument) return documentCell(entry);
        if (id == kColumnLayout)
            return cocoa::AttributedString(rowString(entry, kLayoutName),
                                           attributes(cocoa::Font::boldSystemFont(10), 9, 19));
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

    std::string text = p.savedLogHeader + formatText(p.savedLogDate, {date});
    const bool renaming = boolGlobal("activateRenameAtPrint");
    for (const auto& value : exportLogArray_) {
        const foundation::Dictionary& row = value.dictionaryValue();
        const std::string& document = rowString(row, kDocumentPath);
        const std::string& layout = rowString(row, kLayoutName);
        const std::string& renamed = rowString(row, kRenamedName);
        const std::string& exported = rowString(row, kExportFileName);
        if (!document.empty()) text += formatText(p.savedLogBatchFile, {document});
        if (!layout.empty()) text += formatText(p.savedLogLayout, {layout});
        if (p.savedLogHasRenamedLine && renaming && !renamed.empty()) text += formatText(p.savedLogRenamed, {renamed});
        if (!exported.empty()) text += formatText(p.savedLogOutputFile, {exported});
        // The status as the table shows it, icon character included.
        const std::string shown = p.printLogTableStyle == PrintLogTableStyle::attributed
                                      ? statusCell(row).string()
                                      : rowString(row, kErrorMessage);
        text += formatText(p.savedLogStatus, {shown});
    }
    return text;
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
