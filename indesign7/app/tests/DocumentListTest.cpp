// The generation-7 window's document list and destination folder, launched
// from the bundle beside the simulated InDesign: what the Add button takes
// from a file choice, the list's limit and its one alert, moving rows, and
// a destination folder that went away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/User.h"
#include "carbon/testing/FileSpecs.h"
#include "cocoa/Application.h"
#include "cocoa/TableView.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/PanelProfile.h"
#include "indesign/Scenario.h"
#include "indesign7/Generation7.h"
#include "indesign7/Launch7.h"
#include "indesign8/CGlobals.h"
#include "testsupport/ProcessTest.h"

namespace indesign7 {
namespace {

namespace fs = std::filesystem;

// Each test gets a freshly launched application. user() stands for the person at the screen,
// list() reaches the panel's actions and table, and documentList() reads the record behind them.
class Lotvane7List : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        fs::create_directories(home() + "/.Trash");
        std::string error;
        // InDesign is started before the application. A failed assertion in SetUp also keeps the
        // test body from running.
        ASSERT_TRUE(indesign::scenario::launch({}, &error)) << error;
        const indesign8::Launch launched = launchApplication(LOTVANE7_BUNDLE);
        ASSERT_TRUE(launched.ok) << launched.error;
    }
    static automation::User& user() { return automation::User::shared(); }
    static engine::LotvaneSourceDocuments& list() { return engine::LotvaneSourceDocuments::sourceDocumentsInstance(); }
    static std::string listFullMessage() { return engine::panelProfile().listFullMessage; }

    // `count` empty documents named D00000.indd on, in one folder.
    std::vector<std::string> documents(std::size_t count, std::size_t first = 0) const {
        std::vector<std::string> paths;
        const std::string folder = home() + "/Documents";
        fs::create_directories(folder);
        for (std::size_t i = first; i < first + count; ++i) {
            char name[32];
            // Padding to five digits makes the order by name the same as the order by number.
            // `first` shifts the numbering: documents(1, 9) makes only D00009.indd.
            std::snprintf(name, sizeof name, "D%05zu.indd", i);
            paths.push_back(folder + "/" + name);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the next one is begun.
            std::ofstream(paths.back()) << "{}";
        }
        return paths;
    }
    void add(const std::vector<std::string>& paths) const {
        // The answer is queued first, because the button's action opens the panel and needs it
        // within the call.
        user().answerNextOpenPanel(paths);
        list().fileListAddButtonAction(nullptr);
    }
    // Read from the record and not from the table, so the tests check the stored order.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        mylib::DocumentList documents = documentList();
        for (std::size_t i = 0; i < documents.count(); ++i) out.push_back(documents.entry(i)->spec.name.utf8());
        return out;
    }
};

// In the second case two of the five files fit, the third finds the list full, and the last two
// bring no further alert: 9,998 becomes 10,000.
TEST_F(Lotvane7List, AChoiceBeyondTheLimitsAddsTheFirstTenThousandWithOneAlert) {
    struct Case {
        const char* what;
        std::size_t listed;  // before the choice
        std::size_t chosen;
        std::size_t after;
        std::size_t alerts;
    } cases[] = {
        {"12,000 chosen into an empty list", 0, 12000, 10000, 1},
        {"9,998 listed, 5 more chosen", 9998, 5, 10000, 1},
        {"three chosen", 0, 3, 3, 0},
    };
    // One pool serves all cases. The first `listed` files go on the list and the next `chosen` are
    // picked, so a choice never holds a duplicate.
    const std::vector<std::string> pool = documents(12000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        documentList().removeAll();
        // Filled directly, without the panel, so that only the choice under test can raise an
        // alert.
        for (std::size_t i = 0; i < c.listed; ++i) documentList().add(carbon::testing::specOfPath(pool[i]));
        // The alerts add up over the cases of this one launch, hence the difference.
        const std::size_t alertsBefore = user().alertsShown().size();
        if (c.alerts > 0) user().answerNextAlert("OK", listFullMessage());
        add(std::vector<std::string>(pool.begin() + static_cast<std::ptrdiff_t>(c.listed),
                                     pool.begin() + static_cast<std::ptrdiff_t>(c.listed + c.chosen)));
        // Integer 14 is the number of entries in the record.
        EXPECT_EQ(indesign8::GetIntValueFromCGlobal(14), static_cast<std::int32_t>(c.after));
        EXPECT_EQ(user().alertsShown().size() - alertsBefore, c.alerts);
    }
}

TEST_F(Lotvane7List, AFileAlreadyListedIsSkippedSilentlyAndRowsMoveTogether) {
    const std::vector<std::string> paths = documents(4);
    add(paths);
    // The baseline for both checks: the duplicate must not raise it, the refused move must raise
    // it by one.
    const long beeps = cocoa::Application::shared().beepCount();
    add({paths[1]});
    EXPECT_EQ(names(), (std::vector<std::string>{"D00000.indd", "D00001.indd", "D00002.indd", "D00003.indd"}));
    EXPECT_TRUE(user().alertsShown().empty());
    EXPECT_EQ(cocoa::Application::shared().beepCount(), beeps);

    // Rows 2 and 3 up: they keep their order and their selection.
    list().fileListTableView->selectRowIndexes({2, 3}, false);
    // Entry 1 passes below the selected pair, so 0, 1, 2, 3 becomes 0, 2, 3, 1 and the selection
    // moves to rows 1 and 2.
    list().fileListMoveUpButtonAction(nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"D00000.indd", "D00002.indd", "D00003.indd", "D00001.indd"}));
    EXPECT_EQ(list().fileListTableView->selectedRowIndexes(), (cocoa::IndexSet{1, 2}));
    // Down from the last row beeps and changes nothing.
    list().fileListTableView->selectRowIndexes({3}, false);
    list().fileListMoveDownButtonAction(nullptr);
    EXPECT_EQ(cocoa::Application::shared().beepCount(), beeps + 1);
    EXPECT_EQ(names().back(), "D00001.indd");

    // Sorted descending, and an added file takes its place in that order.
    list().handleSortFileListDescending(nullptr);
    add(documents(1, 9));
    // The highest number would come last if it were appended or sorted ascending, so finding it in
    // front shows that the descending order was applied.
    EXPECT_EQ(names().front(), "D00009.indd");
    EXPECT_EQ(indesign8::GetIntValueFromCGlobal(19), 2);
}

TEST_F(Lotvane7List, ADocumentThatWentAwayAfterItWasListedIsPassedOverAndTheRunGoesOn) {
    // Three documents listed, the middle one deleted before Print: the run
    // outputs the other two.
    const std::string folder = home() + "/Documents";
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (const char* name : {"Alpha.indd", "Beta.indd", "Gamma.indd"}) {
        paths.push_back(folder + "/" + name);
        // One page each, so each document printed gives one PDF.
        std::ofstream(paths.back()) << R"({"type": "indesign", "pages": [{}]})";
    }
    add(paths);
    const std::string output = home() + "/Output";
    fs::create_directories(output);
    setDestinationFolder(carbon::testing::specOfPath(output));
    indesign8::SetBoolValueToCGlobal(21, true);  // save to file
    indesign8::SetIntValueToCGlobal(24, 1);      // as PDF
    // Deleted only after it was listed, so the list still holds three entries when Print is
    // clicked.
    fs::remove(paths[1]);

    // The folder is read straight afterwards, so the check relies on the run being over when the
    // click returns.
    user().click("printButton");

    std::vector<std::string> written;
    for (const auto& item : fs::directory_iterator(output)) written.push_back(item.path().filename());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(written.begin(), written.end());
    // Gamma is third in the list but carries 001: the missing Beta uses up no number.
    EXPECT_EQ(written, (std::vector<std::string>{"Alpha_000.pdf", "Gamma_001.pdf"}));
}

}  // namespace
}  // namespace indesign7
