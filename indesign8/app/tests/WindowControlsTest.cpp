// The generation-8 InDesign application's own controls: the naming boxes
// changed through window-control scripts, the example names the script
// shows, the document list's sort order in the settings record, the
// destination's drop rule, and the list holding still during a run.

#include <functional>
#include <sstream>

#include "Lotvane8AppFixture.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ViewCoordinates.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "indesign8/Generation.h"
#include "indesign8/NamingBox.h"
#include "osa/ScriptText.h"

namespace indesign8 {
namespace {

using namespace indesign8::testing;

constexpr int kRenameComponent1 = 28;
constexpr int kRenameComponent3 = 30;
constexpr int kRenameCustomText1 = 31;
constexpr int kSortOrder = 19;
constexpr std::size_t kSortOrderOffset = 2100;

class WindowControls : public Lotvane8App {
protected:
    cocoa::View& view(const std::string& identifier) const {
        cocoa::View* v = window().mainWindow->contentView().viewWithIdentifier(identifier);
        if (v == nullptr) throw std::runtime_error("no view " + identifier);
        return *v;
    }
    bool enabled(const std::string& identifier) const {
        return dynamic_cast<cocoa::Control&>(view(identifier)).isEnabled();
    }
    bool visible(const std::string& identifier) const { return !view(identifier).isHidden(); }
    std::string text(const std::string& identifier) const {
        return dynamic_cast<cocoa::TextField&>(view(identifier)).stringValue();
    }

    // The scripts run since the last call, as one text: each script and a
    // line "-- next script" after it.
    static std::string scriptsRun() {
        std::string all;
        for (const std::string& script : osa::scriptTextsRun()) all += script + "\n-- next script\n";
        osa::clearScriptTextsRun();
        return all;
    }
    static std::string golden(const std::string& name) {
        std::ifstream in(std::string(LOTVANE8_TEST_DATA) + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const Value& entry : engine::LotvaneGlobals::fileList())
            names.push_back(fs::path(entry.find("filePath")->stringValue()).filename());
        return names;
    }
};

// ---- the naming boxes ----

TEST_F(WindowControls, TheRenameSwitchChangesItsBoxThroughScriptsAndTheScriptShowsTheExample) {
    launch();
    const std::vector<std::string> popUps{"renameFileType1PopUp", "renameFileType2PopUp", "renameFileType3PopUp",
                                          "renameFileType4PopUp"};
    // Off by default: nothing in the box can be changed, and only the
    // switch is there to see.
    for (const std::string& popUp : popUps) EXPECT_FALSE(enabled(popUp)) << popUp;
    EXPECT_FALSE(visible("renameCustomString2TextField"));
    EXPECT_FALSE(enabled("renameSerialNumberStartTextField"));

    user().setCheckBox("renameAtPrintButton", true);

    EXPECT_TRUE(GetBoolValueFromCGlobal(kRenameAtPrint));
    for (const std::string& popUp : popUps) EXPECT_TRUE(enabled(popUp)) << popUp;
    // Components 3, 13, 7, 11: only the second shows its custom text ("_"),
    // and the serial number opens its start and step.
    EXPECT_FALSE(visible("renameCustomString1TextField"));
    EXPECT_TRUE(visible("renameCustomString2TextField"));
    EXPECT_EQ(text("renameCustomString2TextField"), "_");
    EXPECT_TRUE(enabled("renameSerialNumberStartTextField"));
    EXPECT_EQ(text("renameExampleTextField"), "[Document]_000.indd");

    // A custom text in place of the document's name, typed as the user
    // types it: quotes reach the record and the example as typed.
    user().choosePopUpItem("renameFileType1PopUp", "Custom Text");
    EXPECT_EQ(GetIntValueFromCGlobal(kRenameComponent1), activeGeneration().customTextComponent);
    EXPECT_TRUE(visible("renameCustomString1TextField"));
    user().replaceText("renameCustomString1TextField", "Job \"7\" \\ A");
    EXPECT_EQ(GetStringValueFromCGlobal(kRenameCustomText1), "Job \"7\" \\ A");
    EXPECT_EQ(text("renameExampleTextField"), "Job \"7\" \\ A_000.indd");

    // Without a serial component the serial fields close again.
    user().choosePopUpItem("renameFileType3PopUp", "Page Range");
    EXPECT_FALSE(enabled("renameSerialNumberStartTextField"));
    EXPECT_FALSE(enabled("renameSerialNumberStepTextField"));

    user().setCheckBox("renameAtPrintButton", false);
    EXPECT_FALSE(GetBoolValueFromCGlobal(kRenameAtPrint));
    for (const std::string& popUp : popUps) EXPECT_FALSE(enabled(popUp)) << popUp;
    EXPECT_FALSE(visible("renameCustomString1TextField"));
}

TEST_F(WindowControls, TheSaveBoxStoresItsOutputTypeAndNumbersInTheRecordAndKeepsThemForTheNextStart) {
    launch();
    EXPECT_TRUE(enabled("saveOutputTypePopUp")) << "save to file is on by default";
    user().choosePopUpItem("saveOutputTypePopUp", "IDML");
    user().replaceText("saveSerialNumberStartTextField", "41");
    user().replaceText("saveLeadingZerosTextField", "5");
    EXPECT_EQ(GetIntValueFromCGlobal(kOutputType), 2);
    EXPECT_EQ(text("saveExampleTextField"), "[Document]_00041.idml");

    const long beeps = user().beepCount();
    user().replaceText("saveLeadingZerosTextField", "x");
    EXPECT_GT(user().beepCount(), beeps) << "the formatter refuses letters";
    EXPECT_EQ(GetIntValueFromCGlobal(55), 5);

    user().setCheckBox("saveToFileButton", false);
    EXPECT_FALSE(enabled("saveOutputTypePopUp"));
    user().closeWindow("Corvel Lotvane");

    // The next start shows what this one stored.
    process.resetAgain();
    launch();
    const auto& outputType = dynamic_cast<cocoa::PopUpButton&>(view("saveOutputTypePopUp"));
    EXPECT_EQ(outputType.indexOfSelectedItem(), 2);
    EXPECT_FALSE(enabled("saveOutputTypePopUp"));
    EXPECT_EQ(dynamic_cast<cocoa::Button&>(view("saveToFileButton")).state(), cocoa::StateOff);
    EXPECT_EQ(text("saveSerialNumberStartTextField"), "41");
}

// The scripts a user's clicks make the application run, against the texts
// they must be: each step's scripts, and what they changed.
TEST_F(WindowControls, TheScriptsASessionRunsAreTheGoldenOnes) {
    launch();
    osa::clearScriptTextsRun();
    struct Step {
        const char* golden;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"rename-at-print-on.applescript", [&] { user().setCheckBox("renameAtPrintButton", true); },
         [&] {
             EXPECT_TRUE(enabled("renameFileType1PopUp"));
             EXPECT_TRUE(visible("renameCustomString2TextField"));
         }},
        {"rename-component-page-range.applescript",
         [&] { user().choosePopUpItem("renameFileType3PopUp", "Page Range"); },
         [&] { EXPECT_FALSE(enabled("renameSerialNumberStartTextField")); }},
        {"pages-from-to.applescript", [&] { user().selectMatrixRow("pageTypeMatrix", 1); },
         [&] { EXPECT_EQ(text("renameExampleTextField"), "[Document]_+1-+1.indd"); }},
        {"save-to-file-off.applescript", [&] { user().setCheckBox("saveToFileButton", false); },
         [&] {
             EXPECT_FALSE(enabled("saveOutputTypePopUp"));
             EXPECT_FALSE(enabled("saveFileType1PopUp"));
             EXPECT_FALSE(visible("saveCustomString2TextField"));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.golden);
        step.act();
        const std::string expected = golden(step.golden);
        ASSERT_FALSE(expected.empty()) << "missing golden file";
        EXPECT_EQ(scriptsRun(), expected);
        step.check();
    }
}

TEST_F(WindowControls, TheCurrentDocumentBoxStoresWhetherTheRunIncludesIt) {
    startInDesign();
    scenario::openDocument(writeDocument("Open.indd"));
    launch();
    useDocuments({writeDocument("Listed.indd")});
    EXPECT_EQ(window().currentDocumentButton->state(), cocoa::StateOn) << "on by default";

    user().setCheckBox("currentDocumentButton", false);
    EXPECT_FALSE(GetBoolValueFromCGlobal(48));
    user().click("Print");
    EXPECT_EQ(outputFiles(), std::vector<std::string>{"Listed_000.ps"});

    user().setCheckBox("currentDocumentButton", true);
    user().click("Print");
    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"Listed_000.ps", "Listed_001.ps", "Open_000.ps"}));
}

// ---- the document list and the destination ----

TEST_F(WindowControls, TheListsSortOrderIsRecordField19) {
    launch();
    useDocuments({writeDocument("b.indd"), writeDocument("C.indd"), writeDocument("a.indd")});
    user().closeWindow("Corvel Lotvane");
    // Stored ascending by an earlier session: the list loads sorted.
    process.resetAgain();
    LoadApplicationCGlobals();
    GetPreferences();
    SetIntValueToCGlobal(kSortOrder, 1);
    SaveUserPrefs();
    process.resetAgain();
    launch();
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"a.indd", "b.indd", "C.indd"}));

    struct Case {
        const char* command;
        std::int32_t order;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"Sort Descending", 2, {"C.indd", "b.indd", "a.indd"}},
                          Case{"Unsorted", 0, {"C.indd", "b.indd", "a.indd"}},
                          Case{"Sort Ascending", 1, {"a.indd", "b.indd", "C.indd"}}}) {
        SCOPED_TRACE(c.command);
        user().choosePopUpItem("fileListActionsButton", c.command);
        EXPECT_EQ(GetIntValueFromCGlobal(kSortOrder), c.order);
        EXPECT_EQ(listedNames(), c.names);
        cocoa::Menu& menu = dynamic_cast<cocoa::PopUpButton&>(view("fileListActionsButton")).menu();
        menu.update();
        EXPECT_EQ(menu.itemAtIndex(1 + c.order)->state(), cocoa::StateOn);
    }
    EXPECT_TRUE(engine::GlobalsAccess().getGlobal("sortOrder").isNull()) << "the dictionary keeps no order";

    // A dropped document lands in its sorted place; moving a row unsorts.
    ASSERT_TRUE(user().dropFiles("fileListTableView", {writeDocument("B2.indd")}));
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"a.indd", "b.indd", "B2.indd", "C.indd"}));
    user().selectTableRows("fileListTableView", {3});
    user().click("Move Up");
    EXPECT_EQ(GetIntValueFromCGlobal(kSortOrder), 0);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"a.indd", "b.indd", "C.indd", "B2.indd"}));

    user().closeWindow("Corvel Lotvane");
    EXPECT_EQ(firstBytes(settingsFile(), kSortOrderOffset + 4).substr(kSortOrderOffset), std::string(4, '\0'));
}

TEST_F(WindowControls, AFolderDroppedOnTheDestinationIsTakenOnlyInsideTheArea) {
    launch();
    const std::string folder = home() + "/Dropped";
    fs::create_directories(folder);
    cocoa::View& area = view("destinationFolderDroppingArea");
    const cocoa::Point centre = cocoa::centreInWindow(area);
    const struct {
        cocoa::Point at;
        bool taken;
    } cases[] = {{cocoa::Point{0, 0}, false}, {centre, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken ? "inside" : "outside");
        cocoa::Pasteboard& pasteboard = cocoa::Pasteboard::drag();
        pasteboard.declareTypes({cocoa::FilenamesPboardType});
        pasteboard.setFileNames({folder});
        cocoa::DraggingInfo info(pasteboard, nullptr, cocoa::DragOperationCopy, c.at);
        ASSERT_NE(area.draggingEntered(info), cocoa::DragOperationNone);
        EXPECT_TRUE(area.performDragOperation(info)) << "acknowledged either way";
        EXPECT_EQ(engine::GlobalsAccess::boolGlobal("destFolderSpecified"), c.taken);
        EXPECT_EQ(text("destFolderPathTextField"), c.taken ? folder : "Not specified");
    }
    // A file or two folders are refused wherever they land.
    EXPECT_FALSE(user().dropFiles("destinationFolderDroppingArea", {writeDocument("A.indd")}));
    EXPECT_FALSE(user().dropFiles("destinationFolderDroppingArea", {folder, home()}));
}

TEST_F(WindowControls, TheListTakesOnlyDocumentsWhosePathTheScriptCanBeGiven) {
    launch();
    // The script gets list paths as Mac Roman texts: "名前" and "✓" have no
    // Mac Roman form and would reach it as "?", a document it never opens.
    const struct {
        const char* name;
        bool listed;
    } cases[] = {{"Caf\u00e9 \u00fc\u2020.indd", true}, {"\u540d\u524d.indd", false}, {"Done \u2713.indd", false}};
    long beeps = user().beepCount();
    std::size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user().dropFiles("fileListTableView", {writeDocument(c.name)});
        count += c.listed ? 1 : 0;
        beeps += c.listed ? 0 : 1;
        EXPECT_EQ(listedNames().size(), count);
        EXPECT_EQ(user().beepCount(), beeps);
    }
}

TEST_F(WindowControls, TheListRefusesEditsWhileTheScriptRuns) {
    startInDesign();
    launch();
    useDocuments({writeDocument("D.indd"), writeDocument("A.indd"), writeDocument("C.indd"), writeDocument("B.indd")});
    window().sourceDocumentsOutlet->fileListTableView->reloadData();
    const std::string late = writeDocument("Late.indd");
    // Between documents the script lets one of the user's actions through.
    user()
        .later()
        .dropFiles("fileListTableView", {late})
        .click("-")
        .choosePopUpItem("fileListActionsButton", "Sort Descending");
    user().selectTableRows("fileListTableView", {0});

    user().click("Print");

    EXPECT_EQ(user().beepCount(), 3);
    EXPECT_EQ(GetIntValueFromCGlobal(kSortOrder), 0);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"D.indd", "A.indd", "C.indd", "B.indd"}));
    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"A_001.ps", "B_003.ps", "C_002.ps", "D_000.ps"}));
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true}));

    // After the run the list takes edits again.
    EXPECT_TRUE(user().dropFiles("fileListTableView", {late}));
    EXPECT_EQ(listedNames().size(), 5u);
}

}  // namespace
}  // namespace indesign8
