#pragma once
// The output page's preflight side in the InDesign application: the
// interface file's "Lotvane9IDPreflightLog" object. It makes the
// application's preflight the run's, shows its rows in the preflight table
// (a document's heading in bold), says when preflighting is off, and saves
// the preflight log.
#include "cocoa/Object.h"
#include "cocoa/TableView.h"

namespace cocoa {
class Button;
class Control;
}  // namespace cocoa

namespace indesign9 {

class PreflightLogController : public cocoa::Object, public cocoa::TableViewDataSource {
public:
    static void registerInterfaceClass();
    ~PreflightLogController() override;

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    void savePreflightLogButtonAction(cocoa::Object* sender);

    long numberOfRowsInTableView(cocoa::TableView& tableView) override;
    cocoa::CellValue objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                               long row) override;

private:
    // The rows changed: a new run cleared them, or a problem was added.
    void rowsChanged();

    cocoa::TableView* preflightTableView_ = nullptr;
    cocoa::Button* savePreflightLogButton_ = nullptr;
    cocoa::Control* preflightIsNotActivatedLabel_ = nullptr;
};

}  // namespace indesign9
