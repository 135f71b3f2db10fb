// The print log's table in the launched application: each status's icon,
// read from the application's bundle, before the status text, as the run's
// rows end (done, failed, stopped); a status without an icon keeps its two
// spaces, in the table and in the saved log.

#include <gtest/gtest.h>

#include <filesystem>

#include "LaunchedRun.h"
#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Image.h"
#include "cocoa/TableView.h"
#include "cocoa/Window.h"
#include "engine/core/LotvaneGlobals.h"
#include "indesign/Scenario.h"
#include "indesign9/Launch.h"
#include "indesign9/Print.h"
#include "scriptbridge/ScriptState.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;

class PrintLogTable : public testsupport::ProcessTest {};

TEST_F(PrintLogTable, StatusCellsShowTheIconOfEachStatus) {
    launched_run::launchApplication();
    if (HasFatalFailure()) return;
    automation::User& user = automation::User::shared();
    // B is not there: it fails to open.
    launched_run::listDocumentsSavedAsPdf(home(), {"A.indd", "B.indd", "C.indd"}, {"B.indd"});

    // A and B, then the user's Command-period stops the run at C.
    indesign9::Print& print = indesign9::Print::printInstance();
    ASSERT_TRUE(print.startRun(false));
    user.wait(0.3);
    user.wait(0.3);
    user.pressCommandPeriod();
    for (int i = 0; i < 100 && print.inProgress(); ++i) user.wait(0.3);
    ASSERT_FALSE(print.inProgress());

    auto* table = dynamic_cast<cocoa::TableView*>(
        cocoa::Application::shared().mainWindow()->viewWithIdentifier("printLogTableView"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRows(), 3);
    const std::string icon = cocoa::AttachmentCharacter;
    const struct {
        long row;
        const char* image;
        std::string text;
    } cases[] = {{0, "completed.tif", "  OK"},
                 {1, "exclamation.tif", "  File \"" + home() + "/B.indd\" wasn't found. (-43)"},
                 {2, "warning.tif", "  Printing stopped."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const cocoa::CellValue value = table->objectValue("COLUMN_STATUS", c.row);
        const cocoa::AttributedString* cell = value.attributedString();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->string(), icon + c.text);
        ASSERT_EQ(cell->attachments().size(), 1u);
        EXPECT_EQ(cell->attachments()[0]->name(), c.image);
        EXPECT_EQ(cell->attachments()[0]->size(), (cocoa::Size{11, 11}));
    }

    // Work in progress has no icon: only the two spaces stay, in the table
    // and in the saved log.
    print.setLastStatusLogEntry(indesign9::idstatus::preflighting, "");
    const cocoa::CellValue value = table->objectValue("COLUMN_STATUS", 2);
    ASSERT_NE(value.attributedString(), nullptr);
    EXPECT_EQ(value.attributedString()->string(), "  Preflighting...");
    EXPECT_TRUE(value.attributedString()->attachments().empty());
    const std::string log = print.printLogText("Thursday");
    EXPECT_NE(log.find("Status: " + icon + "  OK\r"), std::string::npos) << log;
    EXPECT_NE(log.find("Status:   Preflighting...\r"), std::string::npos) << log;
}

}  // namespace
