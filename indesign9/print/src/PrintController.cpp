#include "indesign9/PrintController.h"

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Button.h"
#include "cocoa/Image.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/SavePanel.h"
#include "cocoa/TextField.h"
#include "cocoa/Toolbar.h"
#include "cocoa/View.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneWindow.h"
#include "engine/panels/PrintLogPresenter.h"
#include "foundation/Path.h"
#include "indesign9/Window.h"

namespace indesign9 {

namespace {

const engine::PrintRunProfile& profile() {
    static const engine::PrintRunProfile p = lotvane9IDPrintRunProfile();
    return p;
}

}  // namespace

void PrintController::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("Lotvane9IDPrint", [] { return std::make_shared<PrintController>(); });
}

PrintController::~PrintController() {
    // The engine outlives the window it was shown in.
    if (Print* print = Print::existingInstance()) print->setWindow(nullptr);
}

void PrintController::declareConnections(cocoa::Connections& c) {
    c.outlet("mainWindow", mainWindow_);
    c.outlet("printButton", printButton_);
    c.outlet("simulatePrintButtonButton", simulatePrintButtonButton_);
    c.outlet("cancelProgressButton", cancelProgressButton_);
    c.outlet("savePrintLogButton", savePrintLogButton_);
    c.outlet("donePrintLogButton", donePrintLogButton_);
    c.outlet("startOverButton", startOverButton_);
    c.outlet("simulationWarningView", simulationWarningView_);
    c.outlet("messageTextField", messageTextField_);
    c.outlet("progressToolbarItem", progressToolbarItem_);
    c.outlet("printLogTableView", printLogTableView_);
    c.outlet("skippedFilesTableView", skippedFilesTableView_);
    c.outlet("openSkippedFilesButton", openSkippedFilesButton_);
    c.action("openSkippedFilesAction", this, &PrintController::openSkippedFilesAction);
    c.action("printButtonAction", this, &PrintController::printButtonAction);
    c.action("simulatePrintButtonAction", this, &PrintController::simulatePrintButtonAction);
    c.action("cancelProgressButtonAction", this, &PrintController::cancelProgressButtonAction);
    c.action("savePrintLogButtonAction", this, &PrintController::savePrintLogButtonAction);
    c.action("startOverButtonAction", this, &PrintController::startOverButtonAction);
    c.action("donePrintLogButtonAction", this, &PrintController::donePrintLogButtonAction);
}

void PrintController::awakeFromNib() {
    // The window's run buttons and log table belong to this application's
    // engine, not to the host-seam engine the shared window was made for.
    if (printButton_) printButton_->setAction(this, &PrintController::printButtonAction);
    if (simulatePrintButtonButton_)
        simulatePrintButtonButton_->setAction(this, &PrintController::simulatePrintButtonAction);
    if (cancelProgressButton_) cancelProgressButton_->setAction(this, &PrintController::cancelProgressButtonAction);
    if (savePrintLogButton_) savePrintLogButton_->setAction(this, &PrintController::savePrintLogButtonAction);
    if (openSkippedFilesButton_) openSkippedFilesButton_->setAction(this, &PrintController::openSkippedFilesAction);
    for (cocoa::TableView* table : {printLogTableView_, skippedFilesTableView_})
        if (table) table->setDataSource(this);
    Print::printInstance().setWindow(this);
    engine::setOtherRunInProgress([] { return Print::printInstance().inProgress(); });
}

void PrintController::printButtonAction(cocoa::Object*) { Print::printInstance().startRun(false); }
void PrintController::simulatePrintButtonAction(cocoa::Object*) { Print::printInstance().startRun(true); }

void PrintController::cancelProgressButtonAction(cocoa::Object*) {
    Print::printInstance().cancelRun();
    if (cancelProgressButton_) {
        cancelProgressButton_->setTitle(profile().cancelingButtonTitle);
        cancelProgressButton_->setEnabled(false);
    }
}

void PrintController::savePrintLogButtonAction(cocoa::Object*) {
    engine::savePrintLogWithPanel(profile(),
                                  [](const std::string& path) { return Print::printInstance().savePrintLog(path); });
}

bool PrintController::leaveOutputView() {
    if (Print::printInstance().inProgress()) return false;
    if (simulationWarningView_) simulationWarningView_->setHidden(true);
    return true;
}

void PrintController::startOverButtonAction(cocoa::Object*) {
    // The run's logs stay until the next run.
    if (leaveOutputView()) engine::LotvanePrint::sharedPrintInstance().settingsButtonAction(nullptr);
}

void PrintController::donePrintLogButtonAction(cocoa::Object*) {
    if (leaveOutputView()) engine::LotvaneWindow::sharedWindowInstance().doneButtonAction(nullptr);
}

void PrintController::openSkippedFilesAction(cocoa::Object*) {
    engine::openSkippedFiles(
        Print::printInstance().skippedFiles(),
        [](const std::string& path) { cocoa::Workspace::shared().openFile(path); }, mainWindow_);
}

long PrintController::numberOfRowsInTableView(cocoa::TableView& tableView) {
    if (&tableView == skippedFilesTableView_) return static_cast<long>(Print::printInstance().skippedFiles().size());
    if (&tableView != printLogTableView_) return 0;
    return static_cast<long>(Print::printInstance().runLog().size());
}

cocoa::CellValue PrintController::objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                                            long row) {
    if (&tableView == skippedFilesTableView_) {
        const auto& skipped = Print::printInstance().skippedFiles();
        if (row < 0 || static_cast<std::size_t>(row) >= skipped.size()) return {};
        return foundation::lastPathComponent(skipped[static_cast<std::size_t>(row)]);
    }
    const auto& rows = Print::printInstance().runLog().rows();
    if (&tableView != printLogTableView_ || row < 0 || static_cast<std::size_t>(row) >= rows.size() || !column)
        return {};
    const engine::RunLogRow& entry = rows[static_cast<std::size_t>(row)];
    if (column->identifier() == "COLUMN_STATUS") return statusCell(entry);
    if (column->identifier() == "COLUMN_DOCUMENT") return documentCell(entry);
    return {};
}

cocoa::AttributedString PrintController::documentCell(const engine::RunLogRow& row) const {
    return engine::printLogDocumentCell(row, engine::GlobalsAccess::boolGlobal("activateRenameAtPrint"),
                                        profile().savedAsLabel, false);
}

cocoa::AttributedString PrintController::statusCell(const engine::RunLogRow& row) const {
    return engine::printLogStatusCell(Print::printInstance().statusIconPath(row.code), row.message, profile());
}

void PrintController::setMessage(const std::string& text) {
    if (!messageTextField_) return;
    messageTextField_->setHidden(false);
    messageTextField_->setStringValue(text);
}

void PrintController::runStarted(bool simulation, const std::string& message) {
    // The window's own Done and close button are left alone: the shell
    // refuses to close while the run goes on.
    for (cocoa::Button* button : {printButton_, simulatePrintButtonButton_, startOverButton_, donePrintLogButton_})
        if (button) button->setEnabled(false);
    if (simulationWarningView_) simulationWarningView_->setHidden(!simulation);
    if (savePrintLogButton_) savePrintLogButton_->setHidden(true);
    if (cancelProgressButton_) {
        cancelProgressButton_->setTitle(profile().cancelButtonTitle);
        cancelProgressButton_->setEnabled(true);
        cancelProgressButton_->setHidden(false);
    }
    engine::LotvanePrint::sharedPrintInstance().outputButtonAction(nullptr);
    setMessage(message);
}

void PrintController::runProgress(const std::string& text, std::int64_t, std::int64_t) {
    if (auto* field = dynamic_cast<cocoa::Control*>(progressToolbarItem_))
        field->setStringValue(text);
    else if (auto* item = dynamic_cast<cocoa::ToolbarItem*>(progressToolbarItem_))
        item->setLabel(text);
}

void PrintController::logsChanged() {
    for (cocoa::TableView* table : {printLogTableView_, skippedFilesTableView_})
        if (table) table->reloadData();
    if (openSkippedFilesButton_)
        openSkippedFilesButton_->setEnabled(!Print::printInstance().inProgress() &&
                                            !Print::printInstance().skippedFiles().empty());
}

void PrintController::runEnded(const std::string& summary) {
    for (cocoa::Button* button : {printButton_, simulatePrintButtonButton_, startOverButton_, donePrintLogButton_})
        if (button) button->setEnabled(true);
    if (cancelProgressButton_) cancelProgressButton_->setHidden(true);
    if (savePrintLogButton_) {
        savePrintLogButton_->setHidden(false);
        savePrintLogButton_->setEnabled(true);
    }
    runProgress("", 0, 0);
    setMessage(summary);
    // What InDesign shows may have changed during the run.
    Window::sharedWindowInstance().updateLotvane();
}

void PrintController::bringToFront() {
    const auto front = cocoa::Workspace::shared().frontmostApplication();
    if (front && front->localizedName.find("InDesign") != std::string::npos) {
        cocoa::Application::shared().activateIgnoringOtherApps(true);
        if (mainWindow_) mainWindow_->display();
    }
}

}  // namespace indesign9
