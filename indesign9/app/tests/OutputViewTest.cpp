// The output view's own controls around a run in the launched application:
// its Done and Start Over wait while the run goes on (the window's Done and
// close button do not), and the simulation warning shows through a
// simulation until the user leaves the output.

#include <gtest/gtest.h>

#include <filesystem>

#include "LaunchedRun.h"
#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/TabView.h"
#include "cocoa/Window.h"
#include "engine/core/LotvaneGlobals.h"
#include "indesign/Scenario.h"
#include "indesign9/Launch.h"
#include "indesign9/Print.h"
#include "scriptbridge/ScriptState.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace fs = std::filesystem;

class OutputView : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        launched_run::launchApplication();
        if (HasFatalFailure()) return;
        window_ = cocoa::Application::shared().mainWindow();
        ASSERT_NE(window_, nullptr);
        launched_run::listDocumentsSavedAsPdf(home(), {"A.indd", "B.indd"});
    }

    cocoa::View& view(const char* id) {
        cocoa::View* found = window_->viewWithIdentifier(id);
        if (found == nullptr) throw std::runtime_error(std::string("no view ") + id);
        return *found;
    }
    bool enabled(const char* id) { return dynamic_cast<cocoa::Control&>(view(id)).isEnabled(); }
    bool warningShown() { return !view("simulationWarningView").isHidden(); }
    std::string selectedTab() {
        return dynamic_cast<cocoa::TabView&>(view("mainTabView")).selectedTabViewItem()->identifier();
    }
    void tickToEnd() {
        indesign9::Print& print = indesign9::Print::printInstance();
        for (int i = 0; i < 100 && print.inProgress(); ++i) user.wait(0.3);
        ASSERT_FALSE(print.inProgress());
    }

    automation::User& user = automation::User::shared();
    cocoa::Window* window_ = nullptr;
};

TEST_F(OutputView, DoneAndStartOverWaitForTheRunAndTheWarningShowsOnlyInASimulation) {
    EXPECT_FALSE(warningShown());

    struct Case {
        const char* runButton;
        bool simulation;
    };
    for (const Case& c : {Case{"simulatePrintButtonButton", true}, Case{"printButton", false}}) {
        SCOPED_TRACE(c.runButton);
        user.click(c.runButton);
        ASSERT_TRUE(indesign9::Print::printInstance().inProgress());
        EXPECT_EQ(selectedTab(), "output");
        EXPECT_FALSE(enabled("startOverButton"));
        EXPECT_FALSE(enabled("donePrintLogButton"));
        EXPECT_TRUE(enabled("doneButton")) << "the window's own Done";
        EXPECT_TRUE(window_->closeButton().isEnabled());
        EXPECT_EQ(warningShown(), c.simulation);

        tickToEnd();
        EXPECT_TRUE(enabled("startOverButton"));
        EXPECT_TRUE(enabled("donePrintLogButton"));
        EXPECT_EQ(warningShown(), c.simulation) << "the warning stays until the user leaves the output";
        if (c.simulation) {
            // Start Over: back to the settings, the logs kept.
            user.click("startOverButton");
            EXPECT_FALSE(warningShown());
            EXPECT_EQ(selectedTab(), "settings");
            EXPECT_TRUE(window_->isVisible());
            EXPECT_EQ(indesign9::Print::printInstance().runLog().size(), 2u);
        }
    }

    // Done is the window's Done: the settings are saved, the window closes
    // and with it the application.
    EXPECT_TRUE(fs::exists(home() + "/Out/A_000.pdf"));
    user.click("donePrintLogButton");
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(cocoa::Application::shared().hasTerminated());
}

}  // namespace
