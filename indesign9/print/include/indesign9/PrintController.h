#pragma once
// The main window's side of the InDesign application's run: the interface
// file's "Lotvane9IDPrint" object. It takes over the window's Print,
// Simulate, Cancel and Save Log buttons, shows the run's message, progress
// and summary, and is the print-log table's data source (document and
// status columns) and of the skipped-documents table. The output view has
// its own Done and Start Over, which wait while a run goes on (the window's
// Done and close button stay as they are), and a warning shown through a
// simulation until the user leaves the output. After a run the shell reloads
// what InDesign shows.
#include <memory>

#include "cocoa/AttributedString.h"
#include "cocoa/Object.h"
#include "cocoa/TableView.h"
#include "indesign9/Print.h"

namespace cocoa {
class Button;
class Control;
class View;
class Window;
}  // namespace cocoa

namespace indesign9 {

class PrintController : public cocoa::Object, public cocoa::TableViewDataSource, public PrintWindow {
public:
    static void registerInterfaceClass();
    ~PrintController() override;

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    void printButtonAction(cocoa::Object* sender);
    void simulatePrintButtonAction(cocoa::Object* sender);
    void cancelProgressButtonAction(cocoa::Object* sender);
    void savePrintLogButtonAction(cocoa::Object* sender);
    // Leave the output view: back to the settings, or, with Done, as the
    // window's Done (the settings are saved and the window closes).
    void startOverButtonAction(cocoa::Object* sender);
    void donePrintLogButtonAction(cocoa::Object* sender);
    // Opens each skipped document with its default application.
    void openSkippedFilesAction(cocoa::Object* sender);

    long numberOfRowsInTableView(cocoa::TableView& tableView) override;
    cocoa::CellValue objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                               long row) override;

    void runStarted(bool simulation, const std::string& message) override;
    void runProgress(const std::string& text, std::int64_t done, std::int64_t total) override;
    void logsChanged() override;
    void runEnded(const std::string& summary) override;
    void bringToFront() override;

private:
    void setMessage(const std::string& text);
    // Hides the simulation warning; false while a run goes on (the buttons
    // are disabled then, a stray call changes nothing).
    bool leaveOutputView();
    // The print log's cells: the document (bold) with its "Saved as:" line,
    // the status with its icon.
    cocoa::AttributedString documentCell(const engine::RunLogRow& row) const;
    cocoa::AttributedString statusCell(const engine::RunLogRow& row) const;

    cocoa::Window* mainWindow_ = nullptr;
    cocoa::Button* printButton_ = nullptr;
    cocoa::Button* simulatePrintButtonButton_ = nullptr;
    cocoa::Button* cancelProgressButton_ = nullptr;
    cocoa::Button* savePrintLogButton_ = nullptr;
    cocoa::Button* donePrintLogButton_ = nullptr;
    cocoa::Button* startOverButton_ = nullptr;
    cocoa::View* simulationWarningView_ = nullptr;
    cocoa::Control* messageTextField_ = nullptr;
    cocoa::Object* progressToolbarItem_ = nullptr;
    cocoa::TableView* printLogTableView_ = nullptr;
    cocoa::TableView* skippedFilesTableView_ = nullptr;
    cocoa::Button* openSkippedFilesButton_ = nullptr;
};

}  // namespace indesign9
