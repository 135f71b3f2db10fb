/*
 * Connects the preflight table, the save button and the "not activated" label to the shared
 * RunPreflight. The controller keeps no rows of its own: the table's questions are answered from
 * RunPreflight's rows, and a change there comes back through a callback that refreshes the
 * controls. The outlets must be connected before awakeFromNib, which takes over the table and
 * button and attaches the preflight to the run. Each outlet may be null, and is tested before it
 * is used.
 */
#include "indesign9/PreflightLogController.h"

#include "cocoa/Alert.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/SavePanel.h"
#include "cocoa/Application.h"
#include "engine/core/LotvaneGlobals.h"
#include "indesign9/Print.h"
#include "indesign9/PrintProfile.h"
#include "indesign9/RunPreflight.h"

namespace indesign9 {

namespace {

const char* const kSavePanelMessage = "Save preflight log as:";
const char* const kSavePanelName = "Untitled Preflight Log.txt";
const char* const kColumnProblem = "COLUMN_PROBLEM";

// The controller the preflight's rows are shown by; the preflight outlives
// the window, so it reaches the controller only through this.
PreflightLogController* gShownBy = nullptr;

// A row without the key counts as false, so rows need to carry just the flags that are set.
bool flag(const foundation::Value& row, const char* key) {
    const foundation::Value* value = row.find(key);
    return value && value->boolValue();
}

}  // namespace

void PreflightLogController::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("Lotvane9IDPreflightLog",
                                          [] { return std::make_shared<PreflightLogController>(); });
}

void PreflightLogController::declareConnections(cocoa::Connections& c) {
    c.outlet("preflightTableView", preflightTableView_);
    c.outlet("savePreflightLogButton", savePreflightLogButton_);
    c.outlet("preflightIsNotActivatedLabel", preflightIsNotActivatedLabel_);
    c.action("savePreflightLogButtonAction", this, &PreflightLogController::savePreflightLogButtonAction);
}

void PreflightLogController::awakeFromNib() {
    // The table and the button belong to this application's preflight, not
    // to the host-seam engine the shared window was made for.
    if (preflightTableView_) preflightTableView_->setDataSource(this);
    if (savePreflightLogButton_)
        savePreflightLogButton_->setAction(this, &PreflightLogController::savePreflightLogButtonAction);
    RunPreflight& preflight = RunPreflight::sharedInstance();
    // Attaching here means the run gets its preflight when the interface is loaded.
    preflight.attach(Print::printInstance());
    gShownBy = this;
    // The callback captures nothing and looks up gShownBy at each call, so it does no work once
    // the controller is gone. Capturing this would leave a dangling pointer in the longer-lived
    // preflight.
    preflight.setRowsChanged([] {
        if (gShownBy) gShownBy->rowsChanged();
    });
}

PreflightLogController::~PreflightLogController() {
    // The comparison matters when another controller has woken since: destroying the older one
    // must not disconnect the newer.
    if (gShownBy == this) gShownBy = nullptr;
}

void PreflightLogController::rowsChanged() {
    // Read anew at each change, so the label and the button follow the setting as it stands when a
    // log is cleared or grows. The label is hidden exactly when the button is enabled.
    const bool preflighting = engine::GlobalsAccess::boolGlobal("activatePreflighting");
    if (preflightIsNotActivatedLabel_) preflightIsNotActivatedLabel_->setHidden(preflighting);
    if (savePreflightLogButton_) savePreflightLogButton_->setEnabled(preflighting);
    if (!preflightTableView_) return;
    preflightTableView_->reloadData();
    const auto& rows = RunPreflight::sharedInstance().rows();
    // Keeps the newest row in view. The test for empty rows matters because a cleared log would
    // otherwise ask for row -1.
    if (!rows.empty()) preflightTableView_->scrollRowToVisible(static_cast<long>(rows.size()) - 1);
}

void PreflightLogController::savePreflightLogButtonAction(cocoa::Object*) {
    cocoa::SavePanel panel;
    panel.setMessage(kSavePanelMessage);
    panel.setNameFieldStringValue(kSavePanelName);
    panel.setCanCreateDirectories(true);
    // Closing the panel without OK writes nothing and shows no alert.
    if (panel.runModal() != cocoa::ModalResponseOK) return;
    // A successful save ends here; the beep and the alert below belong to a failed write.
    if (RunPreflight::sharedInstance().saveLog(panel.path())) return;
    const engine::PrintRunProfile profile = lotvane9IDPrintRunProfile();
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(profile.saveLogFailedAlert);
    alert.addButtonWithTitle(profile.okButton);
    alert.runModal();
}

long PreflightLogController::numberOfRowsInTableView(cocoa::TableView& tableView) {
    // Another table that asks this data source is told it has no rows.
    if (&tableView != preflightTableView_) return 0;
    return static_cast<long>(RunPreflight::sharedInstance().rows().size());
}

cocoa::CellValue PreflightLogController::objectValueForTableColumn(cocoa::TableView& tableView,
                                                                   cocoa::TableColumn* column, long row) {
    const auto& rows = RunPreflight::sharedInstance().rows();
    // The sign is tested before the cast: a negative row cast to size_t would become a huge
    // number. The upper bound covers a table asking for a row that a cleared log no longer has.
    if (&tableView != preflightTableView_ || !column || column->identifier() != kColumnProblem || row < 0 ||
        static_cast<std::size_t>(row) >= rows.size())
        return {};
    const foundation::Value& entry = rows[static_cast<std::size_t>(row)];
    if (flag(entry, "isEmptyLine")) return {};
    const foundation::Value* message = entry.find("errorMessage");
    const std::string text = message ? message->stringValue() : std::string();
    // Problem rows go out as plain text; the heading of a document falls through and is given bold
    // attributes.
    if (!flag(entry, "isDocumentLine")) return text;
    cocoa::TextAttributes bold;
    bold.font = cocoa::Font::boldSystemFont(10);
    return cocoa::AttributedString(text, bold);
}

}  // namespace indesign9
