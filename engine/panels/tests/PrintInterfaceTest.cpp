// A run through the deliverable's own interface file: the main window runs
// modally, the user presses Print, the output timer ticks in the modal mode
// and the log table shows the result.

#include "WindowTestFixture.h"
#include "cocoa/TableView.h"
#include "cocoa/Window.h"

namespace enginetest {
namespace {

class PrintInterface : public WindowFixture {};

TEST_F(PrintInterface, PrintFromTheModalMainWindow) {
    loadDefaults();
    host.addOpenDocument(simpleProject("Current.qxp"), "/docs/Current.qxp");
    auto result = loadInterface();
    ASSERT_TRUE(result.ok);

    std::size_t rowsDuringRun = 0;
    user()
        .later()
        .click("printButton")
        .wait(0.3)
        .run("look at the log",
             [&](automation::User&) {
                 rowsDuringRun = engine::LotvanePrint::sharedPrintInstance().exportLogArray().size();
             })
        .wait(0.3)
        .click("doneButton");
    engine::LotvaneWindow::sharedWindowInstance().invokeLotvane();

    EXPECT_EQ(rowsDuringRun, 1u);
    ASSERT_EQ(host.jobs.size(), 1u);
    EXPECT_EQ(host.jobs[0].project, "Current.qxp");
    auto* table = result.window("mainWindow")->viewAs<cocoa::TableView>("printLogTableView");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->numberOfRows(), 1);
    EXPECT_EQ(table->displayedString("COLUMN_LAYOUT", 0), "Layout 1");
    const std::string status = table->displayedString("COLUMN_STATUS", 0);
    EXPECT_EQ(status.substr(status.size() - 2), "OK");
    EXPECT_FALSE(engine::IsExportInProgress());
}

}  // namespace
}  // namespace enginetest
