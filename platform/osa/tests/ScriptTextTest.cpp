/*
 * Runs small scripts against a real window, controls and table rows, then checks the returned
 * status and error text and the state the scripts left in those objects. Each test gets a fresh
 * fixture, which gives the controls the identifiers that scripts use to find them. Scripts go
 * through run(), while the assertions read the same objects directly through the fixture's
 * members. Positions are counted from 1 in scripts and from 0 in the C++ calls, so data row 3 is
 * checked here as row 2.
 */
#include "osa/ScriptText.h"

#include <string>
#include <vector>

#include "cocoa/PopUpButton.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "osa/ClassMethods.h"
#include "osa/ScriptDataSource.h"
#include "testsupport/ProcessTest.h"

namespace {

// A window "Main" (titled "Batch") with a text field F, a pop-up P, a table
// T with columns name and size filled by a script data source, and a table
// BARE without one.
class ScriptTextTest : public testsupport::ProcessTest {
protected:
    // Scripts can reach a control only after it has an identifier and is in the window's content
    // view, so the last loop is as necessary as the names. The table and the tests share one rows
    // object: what a script writes to a data row shows up in rows, and the two rows set here are
    // the starting point for every row number below. Multiple selection is switched on because one
    // test selects two rows at once.
    ScriptTextTest() {
        window->setIdentifier("Main");
        field->setIdentifier("F");
        popup->setIdentifier("P");
        popup->addItemsWithTitles({"A", "B"});
        table->setIdentifier("T");
        table->addTableColumn(std::make_shared<cocoa::TableColumn>("name"));
        table->addTableColumn(std::make_shared<cocoa::TableColumn>("size"));
        table->setDataSource(&rows);
        table->setAllowsMultipleSelection(true);
        rows.rows() = {{{"name", "one"}}, {{"name", "two"}}};
        bare->setIdentifier("BARE");
        for (const std::shared_ptr<cocoa::View>& v :
             std::vector<std::shared_ptr<cocoa::View>>{field, popup, table, bare})
            window->contentView().addSubview(v);
    }

    static osa::ScriptRun run(const std::string& text) { return osa::runScriptText(text); }

    // Identifier and title differ on purpose: scripts find this window as "Main" or as "Batch",
    // and the tests use both.
    std::shared_ptr<cocoa::Window> window = std::make_shared<cocoa::Window>(cocoa::Rect(0, 0, 400, 300), "Batch");
    std::shared_ptr<cocoa::TextField> field = std::make_shared<cocoa::TextField>();
    std::shared_ptr<cocoa::PopUpButton> popup = std::make_shared<cocoa::PopUpButton>();
    std::shared_ptr<cocoa::TableView> table = std::make_shared<cocoa::TableView>();
    std::shared_ptr<cocoa::TableView> bare = std::make_shared<cocoa::TableView>();
    osa::ScriptDataSource rows;
};

// Leaves its tell block open, so a script built on it must add its own "end tell". The text "done"
// in field F is the sign that this part ran.
const std::string kSetField = "tell window \"Main\"\nset contents of text field \"F\" to \"done\"\n";

// The whole text is compiled before any of it runs: a script with a fault
// anywhere changes nothing, even when its first lines are sound.
TEST_F(ScriptTextTest, TextsThatDoNotCompileChangeNothing) {
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "tell window \"Main\"\n";
    // Most of these texts start with kSetField, a sound statement that would put "done" in the
    // field if lines were run as they were read. One case is kSetField alone, whose block is never
    // closed; another closes it twice.
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"text not closed", kSetField + "set contents of text field \"F\" to \"abc\nend tell"},
        {"tell not closed", kSetField},
        {"end without tell", kSetField + "end tell\nend tell"},
        {"unknown statement", kSetField + "beep\nend tell"},
        {"unknown escape", kSetField + "set contents of text field \"F\" to \"a\\qb\"\nend tell"},
        {"number too large", kSetField + "set x to 99999999999\nend tell"},
        {"stray character", kSetField + "set x to 1 + 2\nend tell"},
        {"unknown property", kSetField + "set font size of text field \"F\" to 3\nend tell"},
        {"cannot make", kSetField + "make new window at end of windows\nend tell"},
        {"two statements on a line", kSetField + "update update\nend tell"},
        {"properties not a record",
         "tell window \"Main\"\nmake new menu item at end of menu items of menu of "
         "popup button \"P\" with properties {1, 2}\nend tell"},
        {"list not closed", kSetField + "set x to {1, 2\nend tell"},
        {"nested too deeply", deep},
        {"a NUL byte", std::string("tell window \"Main\"\0\nend tell", 27)},
    };
    for (const auto& [what, text] : broken) {
        SCOPED_TRACE(what);
        const osa::ScriptRun result = run(text);
        EXPECT_EQ(result.status, osa::kScriptSyntaxError);
        EXPECT_NE(result.error.find("line "), std::string::npos);
    }
    EXPECT_EQ(field->stringValue(), "");
    // Texts refused by the compiler are counted as well. The check comes before the empty script
    // below, so the count covers just the texts of the loop.
    EXPECT_EQ(osa::scriptTextsRun().size(), broken.size());
    // An empty text is a valid script that does nothing, not a syntax error.
    EXPECT_EQ(run("").status, osa::kScriptNoErr);
}

// A run that fails half-way keeps what it did before the failure, and says
// on which line it failed.
TEST_F(ScriptTextTest, RunsStopAtTheFirstFailure) {
    struct Case {
        const char* what;
        std::string statement;
        osa::OSAStatus status;
    };
    // These statements all compile and fail only when run. The expected status tells the reasons
    // apart: a name that leads to nothing is kNoSuchObject, a position outside an existing list is
    // kIllegalIndex, a value of the wrong type is kCannotCoerce, and a method call nobody answers
    // is kScriptCallFailed. The pop-up passed to "take:" gives kCannotCoerce although class
    // "Nobody" is not registered, so parameters are converted before the method is looked up.
    const std::vector<Case> cases = {
        {"unknown control", "set contents of text field \"G\" to \"x\"", osa::kNoSuchObject},
        {"control of another kind", "set state of button \"F\" to 1", osa::kNoSuchObject},
        {"property the control lacks", "set current menu item of text field \"F\" to 1", osa::kNoSuchObject},
        {"table without a data source",
         "make new data row at end of data rows of data source of table view \"BARE\" of scroll view \"BARE\"",
         osa::kNoSuchObject},
        {"unknown column",
         "set contents of data cell \"colour\" of data row 1 of data source of table view \"T\" of "
         "scroll view \"T\" to \"x\"",
         osa::kNoSuchObject},
        {"data row past the end", "delete data row 3 of data source of table view \"T\" of scroll view \"T\"",
         osa::kIllegalIndex},
        {"menu item 0", "set enabled of menu item 0 of menu of popup button \"P\" to false", osa::kIllegalIndex},
        {"selected row past the end", "set selected row of table view \"T\" of scroll view \"T\" to 3",
         osa::kIllegalIndex},
        {"undefined variable", "set contents of text field \"F\" to nothing", osa::kNoSuchObject},
        {"list where a text is needed", "set contents of text field \"F\" to {1}", osa::kCannotCoerce},
        {"text where a flag is needed", "set enabled of popup button \"P\" to \"yes\"", osa::kCannotCoerce},
        {"number as an object", "call method \"scrollRowToVisible:\" of object n with parameter 1", osa::kCannotCoerce},
        {"unknown method", "call method \"reloadData\" of table view \"T\" of scroll view \"T\"",
         osa::kScriptCallFailed},
        {"unregistered class method", "call method \"nothing:\" of class \"Nobody\" with parameter 1",
         osa::kScriptCallFailed},
        {"object passed to a method", "call method \"take:\" of class \"Nobody\" with parameter popup button \"P\"",
         osa::kCannotCoerce},
        {"start outside an indicator", "start", osa::kNoSuchObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, "done" left by the previous case would hide a run that never reached
        // its second line.
        field->setStringValue("");
        const osa::ScriptRun result =
            run(kSetField + "set n to 3\n" + c.statement + "\nset contents of text field \"F\" to \"after\"\nend tell");
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_EQ(field->stringValue(), "done");
        EXPECT_EQ(result.error.rfind("line 4", 0), 0u) << result.error;
    }
    // The failed make and delete statements must leave the two starting rows alone.
    EXPECT_EQ(rows.rows().size(), 2u);
}

TEST_F(ScriptTextTest, RowsCellsAndSelections) {
    const std::string list = "table view \"T\" of scroll view \"T\"";
    // The new row must be made first, since data row 3 does not exist until then. A list fills the
    // columns in order, so "three" goes to name and 3 to size, and the third value has no column
    // and is dropped. A single text fills the first column only.
    ASSERT_EQ(run("tell window \"Batch\"\n"  // by title too
                  "make new data row at end of data rows of data source of " +
                  list +
                  "\n"
                  "set contents of data row 3 of data source of " +
                  list +
                  " to {\"three\", 3, \"ignored\"}\n"
                  "set contents of data row 1 of data source of " +
                  list +
                  " to \"uno\"\n"
                  "set selected rows of " +
                  list +
                  " to {1, 3}\n"
                  "end tell")
                  .status,
              osa::kScriptNoErr);
    EXPECT_EQ(table->numberOfRows(), 3);
    EXPECT_EQ(table->displayedString("name", 2), "three");
    EXPECT_EQ(table->displayedString("size", 2), "3");
    EXPECT_EQ(rows.cell(0, "name"), "uno");
    EXPECT_EQ(table->selectedRowIndexes(), (cocoa::IndexSet{0, 2}));
    // Row 0 is no row: it clears the selection.
    ASSERT_EQ(run("set selected row of " + list + " of window \"Main\" to 0").status, osa::kScriptNoErr);
    EXPECT_TRUE(table->selectedRowIndexes().empty());
}

// An object kept in a variable is looked at again when used: a row or menu
// item deleted since is an error, never a read past the end.
TEST_F(ScriptTextTest, ObjectsKeptInVariablesAreCheckedAtUse) {
    const std::string list = "table view \"T\" of scroll view \"T\"";
    // The variable r is set while row 2 still exists, and the deletion then empties the table. The
    // failure comes at the last statement, where r is used, not where it was set.
    EXPECT_EQ(run("tell window \"Main\"\nset r to data row 2 of data source of " + list +
                  "\ndelete every data row of data source of " + list + "\nset contents of r to \"x\"\nend tell")
                  .status,
              osa::kIllegalIndex);
    EXPECT_EQ(run("tell window \"Main\"\nset m to menu item 2 of menu of popup button \"P\"\n"
                  "delete every menu item of menu of popup button \"P\"\n"
                  "set current menu item of popup button \"P\" to m\nend tell")
                  .status,
              osa::kIllegalIndex);
    // Both deletions remain in effect even though the runs that made them ended in an error.
    EXPECT_TRUE(rows.rows().empty());
    EXPECT_EQ(popup->numberOfItems(), 0);
}

// A class method the application registered answers the script.
TEST_F(ScriptTextTest, ClassMethodsAnswerThroughTheRegistry) {
    // The function receives the script's parameters in order and its return value becomes the
    // result of the call: {"a", 2} gives "a+2".
    osa::registerClassMethod("Probe", "join:with:", [](const osa::Arguments& a) {
        return foundation::Value(a[0].stringValue() + "+" + std::to_string(a[1].intValue()));
    });
    // Without a tell block, the second line has to name the window itself. The variable r carries
    // the answer from one line to the next.
    ASSERT_EQ(run("set r to call method \"join:with:\" of class \"Probe\" with parameters {\"a\", 2}\n"
                  "set contents of text field \"F\" of window \"Main\" to r")
                  .status,
              osa::kScriptNoErr);
    EXPECT_EQ(field->stringValue(), "a+2");
    // The wrong number of parameters is the method's failure, not a crash.
    EXPECT_EQ(run("call method \"join:with:\" of class \"Probe\" with parameter \"a\"").status, osa::kScriptCallFailed);
}

// A control's bounds are {left, top, right, bottom}: a script widens or
// narrows it by one point to make its window notice.
TEST_F(ScriptTextTest, BoundsMoveAndSizeAControl) {
    // Width and height come from differences: 111 - 10 is 101 and 42 - 20 is 22.
    ASSERT_EQ(run("tell window \"Main\"\nset bounds of text field \"F\" to {10, 20, 111, 42}\nend tell").status,
              osa::kScriptNoErr);
    EXPECT_EQ(field->frame().minX(), 10);
    EXPECT_EQ(field->frame().minY(), 20);
    EXPECT_EQ(field->frame().width(), 101);
    EXPECT_EQ(field->frame().height(), 22);
    // Refused in turn: a list with one number missing, a right edge of 5 that lies left of the
    // left edge at 10, and a text in place of a list.
    for (const char* bad : {"{1, 2, 3}", "{10, 20, 5, 42}", "\"wide\""})
        EXPECT_EQ(run("set bounds of text field \"F\" of window \"Main\" to " + std::string(bad)).status,
                  osa::kCannotCoerce)
            << bad;
    EXPECT_EQ(field->frame().width(), 101) << "a refused value changes nothing";
}

}  // namespace
