/*
 * Runs the window script members against a live window and checks both the AppleScript text they
 * write and what that script does to the controls. The fixture places three identically named
 * control sets in the window, in a box and in a tab view item, so a script aimed at the wrong
 * container changes the wrong set or fails. A call builds a script from names and values, runs it,
 * and returns a status; the text that ran is then read back from the log kept by the osa layer.
 * Further tests cover quoting, buffer limits, index checks and failures, where the log also tells
 * a call refused up front from a script that ran and failed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MyLibrariesQ8/WindowScripts.h"
#include "cocoa/Box.h"
#include "cocoa/Button.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "osa/ScriptDataSource.h"
#include "testsupport/ProcessTest.h"

namespace mylib::windowscript {
namespace {

Str255 p(const std::string& s) { return Str255::fromMacRoman(s); }

// The same set of controls in three places: in the window "Main" itself, in
// its box "Options" and in the tab view item "General" of its tab view
// "Tabs". Every control is named after its kind.
struct ControlSet {
    std::shared_ptr<cocoa::TextField> field = std::make_shared<cocoa::TextField>();
    std::shared_ptr<cocoa::Button> check = std::make_shared<cocoa::Button>("Check", cocoa::ButtonType::checkBox);
    std::shared_ptr<cocoa::PopUpButton> popup = std::make_shared<cocoa::PopUpButton>();
    std::shared_ptr<cocoa::TableView> table = std::make_shared<cocoa::TableView>();
    // Owns the rows; the table is only handed a raw pointer to this object in addTo.
    std::shared_ptr<osa::ScriptDataSource> rows = std::make_shared<osa::ScriptDataSource>();
    std::shared_ptr<cocoa::ProgressIndicator> spinner = std::make_shared<cocoa::ProgressIndicator>();

    // Five rows a to e.
    void fill() {
        // Replaces whatever rows a previous script left behind. Only the name cell is given, so
        // status has no value until a script sets one. The table is reloaded afterwards because
        // the rows are changed behind its back.
        rows->rows() = {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}, {{"name", "d"}}, {{"name", "e"}}};
        table->reloadData();
    }

    // Names, fills and wires up the controls, then hangs them in the given parent. Call it once
    // per set: a second call would add the pop-up titles and table columns again.
    void addTo(cocoa::View& parent) {
        field->setIdentifier("FIELD");
        check->setIdentifier("CHECK");
        popup->setIdentifier("POPUP");
        popup->addItemsWithTitles({"Zero", "One", "Two"});
        // The table sits in a view of its own name, as in a scroll view.
        auto scroll = std::make_shared<cocoa::View>();
        // The wrapper and the table share one name because the scripts address the table as table
        // view "LIST" of scroll view "LIST", with the same name in both places.
        scroll->setIdentifier("LIST");
        table->setIdentifier("LIST");
        // The column order matters: a script that sets a row to a list of values fills name first
        // and status second, and column 2 in a script is status.
        table->addTableColumn(std::make_shared<cocoa::TableColumn>("name", "Name"));
        table->addTableColumn(std::make_shared<cocoa::TableColumn>("status", "Status"));
        // Needed by the extending selection, which has to keep row 0 selected while it adds row 3.
        table->setAllowsMultipleSelection(true);
        table->setDataSource(rows.get());
        // Comes after the data source is set, so that the reload inside it reads these rows.
        fill();
        spinner->setIdentifier("SPINNER");
        scroll->addSubview(table);
        // The element type is spelled out because the five pointers have different classes and no
        // common type could be deduced. The table is missing from the list since it is already
        // inside the scroll wrapper.
        for (const std::shared_ptr<cocoa::View>& v :
             std::initializer_list<std::shared_ptr<cocoa::View>>{field, check, popup, scroll, spinner})
            parent.addSubview(v);
    }
};

// Builds the whole window anew for each test, so a test may rename, empty or hide controls without
// affecting the next one. Members are protected because the test bodies are subclasses of this
// fixture.
class WindowScriptsTest : public testsupport::ProcessTest {
protected:
    WindowScriptsTest() {
        window->setIdentifier("Main");
        // Goes straight into the content view, where scripts without a box or tab view look for
        // their controls.
        plain.addTo(window->contentView());
        box->setIdentifier("Options");
        boxed.addTo(*box);
        window->contentView().addSubview(box);
        auto tabs = std::make_shared<cocoa::TabView>();
        tabs->setIdentifier("Tabs");
        auto item = std::make_shared<cocoa::TabViewItem>("General", "General");
        tabs->addTabViewItem(item);
        // The controls go into the view of the item, not into the tab view, which is why the
        // scripts need a tell for the tab view and another for its item.
        tabbed.addTo(item->view());
        // A box inside the tab item, beside the controls there. It gives the members whose last
        // argument is true something to address as a box instead of as a control.
        tabBox->setIdentifier("Inner");
        item->view().addSubview(tabBox);
        window->contentView().addSubview(tabs);
    }

    // Returns the text of the most recent script, or an empty string if none has run. A refused
    // call leaves the log alone, so after one this still yields the script before it.
    static std::string lastScript() {
        const auto& texts = osa::scriptTextsRun();
        return texts.empty() ? std::string() : texts.back();
    }

    // The title "Batch" differs from the identifier "Main" given in the constructor, so the
    // scripts can only find the window by its identifier.
    std::shared_ptr<cocoa::Window> window = std::make_shared<cocoa::Window>(cocoa::Rect(0, 0, 600, 400), "Batch");
    std::shared_ptr<cocoa::Box> box = std::make_shared<cocoa::Box>("Options");
    std::shared_ptr<cocoa::Box> tabBox = std::make_shared<cocoa::Box>("Inner");
    // The sets hold the same names, which lets a test check that changing one leaves its namesake
    // in another container alone.
    ControlSet plain, boxed, tabbed;
};

// The identifiers given to the field, window, box, tab view and tab item above, in the form that
// the Str255 members take. They must stay in step with the fixture, or the scripts find nothing.
const Str255 C = p("FIELD"), W = p("Main"), B = p("Options"), T = p("Tabs"), I = p("General");

// Every member's text, compared byte for byte, and run against the window
// without an error. The names hold no quote or backslash, so the texts are
// exactly the documented ones.
TEST_F(WindowScriptsTest, EveryMemberWritesItsScriptAndItRuns) {
    // The opening lines are shared by the expected texts. Each one ends in a newline, so the
    // command can follow directly.
    const std::string win = "tell window \"Main\"\n";
    const std::string inBox = win + "tell box \"Options\"\n";
    const std::string inTab = win + "tell tab view \"Tabs\"\ntell tab view item \"General\"\n";
    // One end tell for every tell opened: two for a box inside the window, three for a tab item
    // inside a tab view inside the window. The last line has no newline, and the comparison is
    // exact, so adding one to a script would fail here.
    const std::string endBox = "end tell\nend tell";
    const std::string endTab = "end tell\nend tell\nend tell";
    // Follows the nesting made in addTo. The wrapper there is a plain view, and the scripts still
    // reach it as a scroll view.
    const std::string list = "table view \"LIST\" of scroll view \"LIST\"";
    const Str255 L = p("LIST"), P = p("POPUP"), K = p("CHECK"), S = p("SPINNER");
    struct Case {
        const char* member;
        // A std::function lets lambdas with and without captures share one vector. The calls are
        // only made in the loop below, after the rows have been refilled.
        std::function<OSAStatus()> call;
        std::string text;
    };
    // Row numbers for tables go into the script as given, while pop-up indexes count from 0 and
    // are written one higher: index 2 becomes menu item 3. In the AddRowToPopUp cases the flag
    // picks the beginning or the end of the menu, and enabled is true either way. The order of the
    // cases matters, because pop-ups are not refilled between them: those that select or disable a
    // given menu item must stay ahead of the MyEmptyPopUp cases.
    const std::vector<Case> cases = {
        {"SetListRowText", [] { return SetListRowText("LIST", "Main", 2, "{\"x\", \"y\"}"); },
         win + "set contents of data row 2 of data source of " + list + " to {\"x\", \"y\"}\nend tell"},
        {"SetListRowTextInTabView",
         [] { return SetListRowTextInTabView("LIST", "Main", "Tabs", "General", 1, "\"x\""); },
         inTab + "set contents of data row 1 of data source of " + list + " to \"x\"\n" + endTab},
        {"UpdateWindow", [] { return UpdateWindow("Main"); }, win + "update\nend tell"},
        {"SetListMultiSelectExtending", [] { return SetListMultiSelectExtending("LIST", "Main", 3, 1); },
         "set theTable to " + list +
             " of window \"Main\"\nset tIndexLocation to 3\nset tIndexLength to 1\n"
             "set myRange to {tIndexLocation, tIndexLength}\n"
             "set myIndexSet to call method \"indexSetWithIndexesInRange:\" of class \"NSIndexSet\" with parameter "
             "myRange\n"
             "call method \"selectRowIndexes:byExtendingSelection:\" of theTable with parameters {myIndexSet, true}"},
        {"SetListRowColumnText", [&] { return SetListRowColumnText(L, W, 2, p("status"), p("done")); },
         win + "set contents of data cell \"status\" of data row 2 of data source of " + list +
             " to \"done\"\nend tell"},
        {"AddListRow", [&] { return AddListRow(L, W); },
         win + "make new data row at end of data rows of data source of " + list + "\nend tell"},
        {"AddListRowInTabView", [&] { return AddListRowInTabView(L, W, T, I); },
         inTab + "make new data row at end of data rows of data source of " + list + "\n" + endTab},
        {"DeleteListRow", [&] { return DeleteListRow(L, W, 1); },
         win + "delete data row 1 of data source of " + list + "\nend tell"},
        {"DeleteAllListRows", [&] { return DeleteAllListRows(L, W); },
         win + "delete every data row of data source of " + list + "\nend tell"},
        {"DeleteAllListRowsInTabView", [&] { return DeleteAllListRowsInTabView(L, W, T, I); },
         inTab + "delete every data row of data source of " + list + "\n" + endTab},
        {"SetListColumnHeaderTitle", [&] { return SetListColumnHeaderTitle(L, W, 2, p("State")); },
         win + "set title of header cell of table column 2 of " + list + " to \"State\"\nupdate\nend tell"},
        {"SetListSelection", [&] { return SetListSelection(L, W, 3); },
         win + "set selected row of " + list + " to 3\nend tell"},
        {"DeselectListRows", [&] { return DeselectListRows(L, W); },
         win + "set selected rows of " + list + " to {}\nend tell"},
        {"DeselectListRowsInBox", [&] { return DeselectListRowsInBox(L, W, B); },
         inBox + "set selected rows of " + list + " to {}\n" + endBox},
        {"ScrollListToRow", [&] { return ScrollListToRow(L, W, 4); },
         win + "set theTable to " + list +
             "\ncall method \"scrollRowToVisible:\" of object theTable with parameter 4\nend tell"},
        {"SetCheckButtonState", [&] { return SetCheckButtonState(K, W, true); },
         win + "set state of button \"CHECK\" to 1\nend tell"},
        {"SetCheckButtonInBoxState", [&] { return SetCheckButtonInBoxState(K, W, B, false); },
         inBox + "set state of button \"CHECK\" to 0\n" + endBox},
        {"SetCheckButtonInTabViewState", [&] { return SetCheckButtonInTabViewState(K, W, T, I, true); },
         inTab + "set state of button \"CHECK\" to 1\n" + endTab},
        {"SetTextField", [&] { return SetTextField(C, W, p("Disk:Out")); },
         win + "set contents of text field \"FIELD\" to \"Disk:Out\"\nend tell"},
        {"SetTextFieldInBoxText", [&] { return SetTextFieldInBoxText(C, W, B, p("x")); },
         inBox + "set contents of text field \"FIELD\" to \"x\"\n" + endBox},
        {"SetTextFieldInTabView", [&] { return SetTextFieldInTabView(C, W, T, I, p("x")); },
         inTab + "set contents of text field \"FIELD\" to \"x\"\n" + endTab},
        {"SetControlTitleInTabView", [&] { return SetControlTitleInTabView(K, W, T, I, p("On")); },
         inTab + "set title of control \"CHECK\" to \"On\"\n" + endTab},
        {"SetPopUpSelection", [&] { return SetPopUpSelection(P, W, 0); },
         win + "set current menu item of popup button \"POPUP\" to menu item 1 of menu of popup button "
               "\"POPUP\"\nend tell"},
        {"SetPopUpInBoxSelection", [&] { return SetPopUpInBoxSelection(P, W, B, 1); },
         inBox +
             "set current menu item of popup button \"POPUP\" to menu item 2 of menu of popup button "
             "\"POPUP\"\n" +
             endBox},
        {"SetPopUpInTabViewSelection", [&] { return SetPopUpInTabViewSelection(P, W, T, I, 2); },
         inTab +
             "set current menu item of popup button \"POPUP\" to menu item 3 of menu of popup button "
             "\"POPUP\"\n" +
             endTab},
        {"SetPopUpRowEnabled", [&] { return SetPopUpRowEnabled(P, W, 1, false); },
         win + "set enabled of menu item 2 of menu of popup button \"POPUP\" to false\nend tell"},
        {"MyEmptyPopUp", [&] { return MyEmptyPopUp(P, W); },
         win + "delete every menu item of menu of popup button \"POPUP\"\nend tell"},
        {"MyEmptyPopUpInBox", [&] { return MyEmptyPopUpInBox(P, W, B); },
         inBox + "delete every menu item of menu of popup button \"POPUP\"\n" + endBox},
        {"MyEmptyPopUpInTabView", [&] { return MyEmptyPopUpInTabView(P, W, T, I); },
         inTab + "delete every menu item of menu of popup button \"POPUP\"\n" + endTab},
        {"DisableAllPopUpRows", [&] { return DisableAllPopUpRows(P, W); },
         win + "set enabled of every menu item of popup button \"POPUP\" to false\nend tell"},
        {"DisableAllPopUpInBoxRows", [&] { return DisableAllPopUpInBoxRows(P, W, B); },
         inBox + "set enabled of every menu item of popup button \"POPUP\" to false\n" + endBox},
        {"AddSeparatorRow", [&] { return AddSeparatorRow(P, W); },
         win + "set theMenu to popup button \"POPUP\"\ncall method \"createSeparatorItem:\" of class "
               "\"CorvelClass\" with parameters {theMenu}\nend tell"},
        {"AddSeparatorRowInPopUpInBox", [&] { return AddSeparatorRowInPopUpInBox(P, W, B); },
         inBox +
             "set theMenu to popup button \"POPUP\"\ncall method \"createSeparatorItem:\" of class "
             "\"CorvelClass\" with parameters {theMenu}\n" +
             endBox},
        {"AddSeparatorRowInPopUpInTabView", [&] { return AddSeparatorRowInPopUpInTabView(P, W, T, I); },
         inTab +
             "set theMenu to popup button \"POPUP\"\ncall method \"createSeparatorItem:\" of class "
             "\"CorvelClass\" with parameters {theMenu}\n" +
             endTab},
        {"AddRowToPopUpWithText", [&] { return AddRowToPopUpWithText(P, W, p("New"), true); },
         win + "make new menu item at the beginning of menu items of menu of popup button \"POPUP\" with "
               "properties {title:\"New\", enabled:true}\nend tell"},
        {"AddRowToPopUpInBoxWithText", [&] { return AddRowToPopUpInBoxWithText(P, W, B, p("New"), false); },
         inBox +
             "make new menu item at the end of menu items of menu of popup button \"POPUP\" with "
             "properties {title:\"New\", enabled:true}\n" +
             endBox},
        {"AddRowToPopUpInTabViewWithText", [&] { return AddRowToPopUpInTabViewWithText(P, W, T, I, p("New"), false); },
         inTab +
             "make new menu item at the end of menu items of menu of popup button \"POPUP\" with "
             "properties {title:\"New\", enabled:true}\n" +
             endTab},
        {"StartChasingArrows", [&] { return StartChasingArrows(S, W); },
         win + "tell progress indicator \"SPINNER\"\nstart\nend tell\nupdate\nend tell"},
        {"StartChasingArrowsInTabView", [&] { return StartChasingArrowsInTabView(S, W, T, I); },
         inTab +
             "tell progress indicator \"SPINNER\"\nset uses threaded animation to true\nstart\nend tell\n"
             "update\n" +
             endTab},
        {"StopChasingArrows", [&] { return StopChasingArrows(S, W); },
         win + "tell progress indicator \"SPINNER\"\nstop\nend tell\nend tell"},
        {"StopChasingArrowsInTabView", [&] { return StopChasingArrowsInTabView(S, W, T, I); },
         inTab + "tell progress indicator \"SPINNER\"\nstop\nend tell\n" + endTab},
        {"Enable1Control", [&] { return Enable1Control(K, W); },
         win + "set visible of control \"CHECK\" to true\nset enabled of control \"CHECK\" to true\nend tell"},
        {"Enable1ControlInBox", [&] { return Enable1ControlInBox(K, W, B); },
         inBox + "set visible of control \"CHECK\" to true\nset enabled of control \"CHECK\" to true\n" + endBox},
        {"Enable1ControlInTabView", [&] { return Enable1ControlInTabView(p("Inner"), W, T, I, true); },
         inTab + "set visible of box \"Inner\" to true\nset enabled of box \"Inner\" to true\n" + endTab},
        {"Disable1Control", [&] { return Disable1Control(K, W); },
         win + "set visible of control \"CHECK\" to true\nset enabled of control \"CHECK\" to false\nend tell"},
        {"Disable1ControlInBox", [&] { return Disable1ControlInBox(K, W, B); },
         inBox + "set visible of control \"CHECK\" to true\nset enabled of control \"CHECK\" to false\n" + endBox},
        {"Disable1ControlInTabView", [&] { return Disable1ControlInTabView(K, W, T, I, false); },
         inTab + "set visible of control \"CHECK\" to true\nset enabled of control \"CHECK\" to false\n"
                 "end tell\nend tell\nupdate\nend tell"},
        {"Hide1Control", [&] { return Hide1Control(K, W); },
         win + "set visible of control \"CHECK\" to false\nend tell"},
        {"Hide1ControlInBox", [&] { return Hide1ControlInBox(K, W, B); },
         inBox + "set visible of control \"CHECK\" to false\n" + endBox},
        {"Hide1ControlInTabView", [&] { return Hide1ControlInTabView(K, W, T, I, false); },
         inTab + "set visible of control \"CHECK\" to false\n" + endTab},
        {"Enable1ScrollViewControl", [&] { return Enable1ScrollViewControl(L, W); },
         win + "set visible of scroll view \"LIST\" to true\nset enabled of scroll view \"LIST\" to true\nend tell"},
        {"Hide1ScrollViewControl", [&] { return Hide1ScrollViewControl(L, W); },
         win + "set visible of scroll view \"LIST\" to false\nend tell"},
        {"EnableProgressIndicator", [&] { return EnableProgressIndicator(S, W); },
         win + "set visible of progress indicator \"SPINNER\" to true\nset enabled of progress indicator "
               "\"SPINNER\" to true\nend tell"},
        {"EnableProgressIndicatorInTabView", [&] { return EnableProgressIndicatorInTabView(S, W, T, I); },
         inTab +
             "set visible of progress indicator \"SPINNER\" to true\nset enabled of progress indicator "
             "\"SPINNER\" to true\n" +
             endTab},
        {"HideProgressIndicator", [&] { return HideProgressIndicator(S, W); },
         win + "set visible of progress indicator \"SPINNER\" to false\nend tell"},
        {"HideProgressIndicatorInTabView", [&] { return HideProgressIndicatorInTabView(S, W, T, I); },
         inTab + "set visible of progress indicator \"SPINNER\" to false\n" + endTab},
    };
    // Catches a case that is dropped or added by accident; change the number together with the
    // list.
    EXPECT_EQ(cases.size(), 56u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Earlier cases delete rows, and later ones need them: scrolling to row 4 or selecting row
        // 3 would have no target after every row was deleted.
        for (ControlSet* set : {&plain, &boxed, &tabbed}) set->fill();
        EXPECT_EQ(c.call(), osa::kScriptNoErr);
        // Read after the call, since it takes the newest entry of the log.
        EXPECT_EQ(lastScript(), c.text);
    }
}

// What the scripts do to the controls, one change per member family.
TEST_F(WindowScriptsTest, ScriptsChangeTheControls) {
    const Str255 L = p("LIST"), P = p("POPUP"), K = p("CHECK"), S = p("SPINNER");

    ASSERT_EQ(SetTextField(C, W, p("Disk:Out")), osa::kScriptNoErr);
    EXPECT_EQ(plain.field->stringValue(), "Disk:Out");
    ASSERT_EQ(SetCheckButtonInBoxState(K, W, B, true), osa::kScriptNoErr);
    EXPECT_EQ(boxed.check->state(), cocoa::StateOn);
    // The check box of the same name directly in the window stays off, so the script stopped at
    // the box.
    EXPECT_EQ(plain.check->state(), cocoa::StateOff);
    ASSERT_EQ(SetControlTitleInTabView(K, W, T, I, p("Again")), osa::kScriptNoErr);
    EXPECT_EQ(tabbed.check->title(), "Again");

    // Pop-up indexes are given from 0.
    ASSERT_EQ(SetPopUpSelection(P, W, 0), osa::kScriptNoErr);
    // Index 0 is written as menu item 1, which is the first title, "Zero".
    EXPECT_EQ(plain.popup->titleOfSelectedItem(), "Zero");
    ASSERT_EQ(SetPopUpInTabViewSelection(P, W, T, I, 2), osa::kScriptNoErr);
    EXPECT_EQ(tabbed.popup->titleOfSelectedItem(), "Two");
    ASSERT_EQ(SetPopUpRowEnabled(P, W, 1, false), osa::kScriptNoErr);
    // Index 1 is written as menu item 2, "One"; its neighbour stays enabled.
    EXPECT_FALSE(plain.popup->itemAtIndex(1)->isEnabled());
    EXPECT_TRUE(plain.popup->itemAtIndex(0)->isEnabled());
    // The menu grows from Zero, One, Two: true puts First in front, false puts Last at the end,
    // and the separator then follows Last with an empty title.
    ASSERT_EQ(AddRowToPopUpWithText(P, W, p("First"), true), osa::kScriptNoErr);
    ASSERT_EQ(AddRowToPopUpWithText(P, W, p("Last"), false), osa::kScriptNoErr);
    ASSERT_EQ(AddSeparatorRow(P, W), osa::kScriptNoErr);
    EXPECT_EQ(plain.popup->itemTitles(), (std::vector<std::string>{"First", "Zero", "One", "Two", "Last", ""}));
    EXPECT_TRUE(plain.popup->lastItem()->isSeparatorItem());
    // Must run before the menu is emptied, as the loop over its items would otherwise have nothing
    // to check.
    ASSERT_EQ(DisableAllPopUpInBoxRows(P, W, B), osa::kScriptNoErr);
    for (const auto& item : boxed.popup->menu().items()) EXPECT_FALSE(item->isEnabled());
    ASSERT_EQ(MyEmptyPopUpInBox(P, W, B), osa::kScriptNoErr);
    EXPECT_EQ(boxed.popup->numberOfItems(), 0);

    // Tables: rows and columns from 1.
    ASSERT_EQ(SetListRowText("LIST", "Main", 2, "{\"B\", \"ok\"}"), osa::kScriptNoErr);
    // Row 2 of the script is row 1 of the table, which counts from 0. The two values of the list
    // land in the columns in order, name and then status.
    EXPECT_EQ(plain.table->displayedString("name", 1), "B");
    EXPECT_EQ(plain.table->displayedString("status", 1), "ok");
    ASSERT_EQ(SetListRowColumnText(L, W, 1, p("status"), p("done")), osa::kScriptNoErr);
    EXPECT_EQ(plain.rows->cell(0, "status"), "done");
    // Setting one named cell leaves the other cell of that row as it was.
    EXPECT_EQ(plain.rows->cell(0, "name"), "a");
    ASSERT_EQ(DeleteListRow(L, W, 1), osa::kScriptNoErr);
    EXPECT_EQ(plain.table->numberOfRows(), 4);
    // The rows were a, B, c, d, e; with the first one gone, B moves up to row 0 and four are left.
    EXPECT_EQ(plain.table->displayedString("name", 0), "B");
    ASSERT_EQ(AddListRowInTabView(L, W, T, I), osa::kScriptNoErr);
    // The table in the tab item still has its own five rows, so one more makes six, whatever was
    // deleted from the table in the window.
    EXPECT_EQ(tabbed.table->numberOfRows(), 6);
    ASSERT_EQ(DeleteAllListRowsInTabView(L, W, T, I), osa::kScriptNoErr);
    EXPECT_EQ(tabbed.table->numberOfRows(), 0);
    ASSERT_EQ(SetListColumnHeaderTitle(L, W, 2, p("State")), osa::kScriptNoErr);
    EXPECT_EQ(plain.table->tableColumns()[1]->title(), "State");
    // Unlike the row members above, this one passes its number on unchanged and counts from 0, so
    // 3 is the last of the four remaining rows.
    ASSERT_EQ(ScrollListToRow(L, W, 3), osa::kScriptNoErr);
    EXPECT_EQ(plain.table->lastScrolledRow(), 3);

    // Selection: one row from 1; extending rows from 0 keeps what was selected.
    ASSERT_EQ(SetListSelection(L, W, 1), osa::kScriptNoErr);
    // Row 1 in the script is index 0 in the selection.
    EXPECT_EQ(plain.table->selectedRowIndexes(), (cocoa::IndexSet{0}));
    // Takes a start counted from 0 and a length, so 3 and 1 add just index 3 to the selected index
    // 0.
    ASSERT_EQ(SetListMultiSelectExtending("LIST", "Main", 3, 1), osa::kScriptNoErr);
    EXPECT_EQ(plain.table->selectedRowIndexes(), (cocoa::IndexSet{0, 3}));
    ASSERT_EQ(DeselectListRows(L, W), osa::kScriptNoErr);
    EXPECT_TRUE(plain.table->selectedRowIndexes().empty());

    // Showing, hiding and enabling.
    ASSERT_EQ(Disable1Control(K, W), osa::kScriptNoErr);
    EXPECT_FALSE(plain.check->isEnabled());
    // Disabling also writes visible as true, so the control stays on screen, greyed out. The same
    // holds for enabling, which is why Enable1ControlInBox below brings back the check box that
    // was just hidden.
    EXPECT_FALSE(plain.check->isHidden());
    ASSERT_EQ(Hide1ControlInBox(K, W, B), osa::kScriptNoErr);
    EXPECT_TRUE(boxed.check->isHidden());
    ASSERT_EQ(Enable1ControlInBox(K, W, B), osa::kScriptNoErr);
    EXPECT_FALSE(boxed.check->isHidden());
    // With true as the last argument the name is looked up as a box, so this reaches "Inner".
    ASSERT_EQ(Disable1ControlInTabView(p("Inner"), W, T, I, true), osa::kScriptNoErr);
    EXPECT_FALSE(tabBox->isHidden());
    ASSERT_EQ(Hide1ScrollViewControl(L, W), osa::kScriptNoErr);
    // The script hides the scroll wrapper and not the table itself, so the check has to take the
    // ancestors into account.
    EXPECT_TRUE(plain.table->isHiddenOrHasHiddenAncestor());
    ASSERT_EQ(HideProgressIndicator(S, W), osa::kScriptNoErr);
    EXPECT_TRUE(plain.spinner->isHidden());
    ASSERT_EQ(EnableProgressIndicatorInTabView(S, W, T, I), osa::kScriptNoErr);
    EXPECT_TRUE(tabbed.spinner->isEnabled());

    ASSERT_EQ(StartChasingArrowsInTabView(S, W, T, I), osa::kScriptNoErr);
    EXPECT_TRUE(tabbed.spinner->isAnimating());
    // Only the tab view variant writes the threaded animation line; the script for the window
    // itself goes straight to start.
    EXPECT_TRUE(tabbed.spinner->usesThreadedAnimation());
    // Taken just before the call, because earlier scripts with an update may already have redrawn
    // the window. The update at the end of the start script has to raise the count.
    const long displays = window->displayCount();
    ASSERT_EQ(StartChasingArrows(S, W), osa::kScriptNoErr);
    EXPECT_TRUE(plain.spinner->isAnimating());
    EXPECT_GT(window->displayCount(), displays);
    ASSERT_EQ(StopChasingArrows(S, W), osa::kScriptNoErr);
    EXPECT_FALSE(plain.spinner->isAnimating());
}

// The two cleaning members turn quotes into spaces and backslashes into
// slashes; every other text and name is escaped and arrives unchanged.
TEST_F(WindowScriptsTest, QuotesAreCleanedOrEscaped) {
    ASSERT_EQ(SetTextField(C, W, p("He said \"go\"")), osa::kScriptNoErr);
    // Each quote becomes one space, so there are two spaces before go and one after it.
    EXPECT_EQ(plain.field->stringValue(), "He said  go ");
    ASSERT_EQ(SetTextFieldInBoxText(C, W, B, p("C:\\temp")), osa::kScriptNoErr);
    EXPECT_EQ(boxed.field->stringValue(), "C:/temp");

    // Ends in a backslash on purpose: left unescaped, it would swallow the closing quote of the
    // string in the script.
    const std::string awkward = "a \"quoted\" \\ path\\";
    ASSERT_EQ(SetTextFieldInTabView(C, W, T, I, p(awkward)), osa::kScriptNoErr);
    EXPECT_EQ(tabbed.field->stringValue(), awkward);
    // The control shows the original text, so the log is searched for the escaped form: a
    // backslash before each quote and each backslash.
    EXPECT_NE(lastScript().find(R"("a \"quoted\" \\ path\\")"), std::string::npos);

    // A quote in a name cannot end the name early.
    window->setIdentifier("Main \"2\"");
    ASSERT_EQ(SetCheckButtonState(p("CHECK"), p("Main \"2\""), true), osa::kScriptNoErr);
    EXPECT_EQ(plain.check->state(), cocoa::StateOn);
    ASSERT_EQ(AddRowToPopUpWithText(p("POPUP"), p("Main \"2\""), p("say \"hi\""), false), osa::kScriptNoErr);
    EXPECT_EQ(plain.popup->lastItem()->title(), "say \"hi\"");

    // Mac Roman texts reach the control as UTF-8.
    ASSERT_EQ(SetTextFieldInTabView(C, p("Main \"2\""), T, I, p("caf\x8E")), osa::kScriptNoErr);
    // The Mac Roman byte 8E is é, which takes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(tabbed.field->stringValue(), "caf\xC3\xA9");

    std::string cleaned = "no quotes";
    // Edits the string in place; a text without quotes comes back the same.
    CheckCStringForQuotes(cleaned);
    EXPECT_EQ(cleaned, "no quotes");
}

// A script that does not fit its buffer is not run; one that just fits is.
TEST_F(WindowScriptsTest, ScriptsBeyondTheirBufferAreNotRun) {
    // Runs the member with an empty text first, to measure how much of the buffer the fixed parts
    // take up.
    ASSERT_EQ(SetTextFieldInTabView(C, W, T, I, p("")), osa::kScriptNoErr);
    const std::size_t base = lastScript().size();
    // The fixed text is 136 characters: 69 for the three tell lines, 41 for the command with its
    // newline and 26 for the closing lines. That leaves room for 119, and computing it here keeps
    // the test right if a name changes length.
    const std::size_t room = 255 - base;
    ASSERT_EQ(SetTextFieldInTabView(C, W, T, I, p(std::string(room, 'x'))), osa::kScriptNoErr);
    EXPECT_EQ(lastScript().size(), 255u);
    EXPECT_EQ(tabbed.field->stringValue(), std::string(room, 'x'));

    // Counts the scripts run so far, so that the refused calls below can be shown to add none.
    const std::size_t before = osa::scriptTextsRun().size();
    // One character more than fits, 120, is refused as a whole and not cut short. In the next call
    // 60 quotes would fit as they stand, but they take 120 characters once escaped.
    EXPECT_EQ(SetTextFieldInTabView(C, W, T, I, p(std::string(room + 1, 'y'))), kWindowScriptTooLong);
    // Escaping counts: each quote takes two characters.
    EXPECT_EQ(SetTextFieldInTabView(C, W, T, I, p(std::string(room / 2 + 1, '"'))), kWindowScriptTooLong);
    // Each name fits a Str255, but together their 400 characters exceed the buffer.
    EXPECT_EQ(SetCheckButtonState(p(std::string(200, 'N')), p(std::string(200, 'W')), true), kWindowScriptTooLong);
    // This member has a larger buffer, yet 9999 characters and two quotes are still too many for
    // it; the 5000 below do fit.
    EXPECT_EQ(SetListRowText("LIST", "Main", 1, ("\"" + std::string(9999, 'v') + "\"").c_str()), kWindowScriptTooLong);
    // The list name is written twice, once for the table and once for its scroll view, so 500
    // characters take up 1000.
    EXPECT_EQ(SetListMultiSelectExtending(std::string(500, 'L').c_str(), "Main", 0, 1), kWindowScriptTooLong);
    EXPECT_EQ(osa::scriptTextsRun().size(), before);
    EXPECT_EQ(tabbed.field->stringValue(), std::string(room, 'x'));

    // The text members hold far more than 255 characters.
    ASSERT_EQ(SetListRowText("LIST", "Main", 1, ("\"" + std::string(5000, 'v') + "\"").c_str()), osa::kScriptNoErr);
    // The value is a single string and not a list, and it goes into the first column.
    EXPECT_EQ(plain.rows->cell(0, "name"), std::string(5000, 'v'));
}

TEST_F(WindowScriptsTest, RowsBelowTheFirstAreRefused) {
    const Str255 L = p("LIST"), P = p("POPUP");
    // Members that count from 1 are tried with 0 or -1, and those that count from 0 with -1. The
    // length of a selection is checked as well: -2 is refused although its start is valid.
    const std::vector<std::pair<const char*, std::function<OSAStatus()>>> refused = {
        {"SetListRowText", [] { return SetListRowText("LIST", "Main", 0, "\"x\""); }},
        {"SetListRowTextInTabView", [] { return SetListRowTextInTabView("LIST", "Main", "Tabs", "General", -1, "1"); }},
        {"SetListRowColumnText", [&] { return SetListRowColumnText(L, W, 0, p("name"), p("x")); }},
        {"DeleteListRow", [&] { return DeleteListRow(L, W, 0); }},
        {"SetListSelection", [&] { return SetListSelection(L, W, 0); }},
        {"SetListColumnHeaderTitle", [&] { return SetListColumnHeaderTitle(L, W, 0, p("x")); }},
        {"ScrollListToRow", [&] { return ScrollListToRow(L, W, -1); }},
        {"SetListMultiSelectExtending", [] { return SetListMultiSelectExtending("LIST", "Main", -1, 2); }},
        {"SetListMultiSelectExtending count", [] { return SetListMultiSelectExtending("LIST", "Main", 0, -2); }},
        {"SetPopUpSelection", [&] { return SetPopUpSelection(P, W, -1); }},
        {"SetPopUpRowEnabled", [&] { return SetPopUpRowEnabled(P, W, -1, false); }},
    };
    for (const auto& [member, call] : refused) {
        SCOPED_TRACE(member);
        EXPECT_EQ(call(), osa::kIllegalIndex);
    }
    // An empty log proves that the numbers were turned down before any script was run, so the rows
    // cannot have been touched.
    EXPECT_TRUE(osa::scriptTextsRun().empty());
    EXPECT_EQ(plain.table->numberOfRows(), 5);
    EXPECT_EQ(plain.rows->cell(0, "name"), "a");

    // A row past the end runs and fails in the script; nothing changes.
    EXPECT_EQ(DeleteListRow(L, W, 6), osa::kIllegalIndex);
    EXPECT_EQ(SetPopUpSelection(P, W, 3), osa::kIllegalIndex);
    EXPECT_EQ(plain.table->numberOfRows(), 5);
    EXPECT_EQ(osa::scriptTextsRun().size(), 2u);
}

TEST_F(WindowScriptsTest, FailuresLeaveTheWindowAsItWas) {
    // An unknown control or window: the script runs and fails.
    EXPECT_EQ(SetTextField(p("NOSUCHFIELD"), W, p("x")), osa::kNoSuchObject);
    // A window that cannot be found gives the same status as a missing control, so the caller
    // cannot tell the two apart by it.
    EXPECT_EQ(SetTextField(C, p("Elsewhere"), p("x")), osa::kNoSuchObject);
    // A control of another kind under that name.
    EXPECT_EQ(SetCheckButtonState(p("FIELD"), W, true), osa::kNoSuchObject);
    EXPECT_EQ(plain.field->stringValue(), "");

    // Without a scripting component nothing runs.
    osa::setScriptingComponentAvailable(false);
    EXPECT_EQ(SetTextField(C, W, p("x")), osa::kNoScriptingComponent);
    // The plain runner reports the missing component itself, with the same status as the member
    // above.
    EXPECT_EQ(SimpleRunAppleScript("update"), osa::kNoScriptingComponent);
    EXPECT_EQ(plain.field->stringValue(), "");
    osa::setScriptingComponentAvailable(true);
    // A null script counts as nothing to do and gives no error. The component is available again
    // here, so the result does not come from its absence.
    EXPECT_EQ(SimpleRunAppleScript(nullptr), osa::kScriptNoErr);
}

}  // namespace
}  // namespace mylib::windowscript
