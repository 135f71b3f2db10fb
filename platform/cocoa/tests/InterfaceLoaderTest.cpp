/*
 * Checks how interface files in JSON become windows, views, menus and connected objects. Good
 * files are loaded and then worked through a scripted user, so that outlets and actions are proved
 * by their effect. Bad files must fail with a message naming the faulty place, and must leave no
 * window, connection or wake-up behind. Most tests use a registered Controller whose wake-ups go
 * into a log the fixture owns, and later tests build short files with windowWith.
 */
#include <filesystem>
#include <fstream>

#include "CocoaFixture.h"

using namespace cocoa;

namespace {

// A controller as products write them.
class Controller : public Object, public TableViewDataSource, public TextFieldDelegate {
public:
    // Raw pointers filled in by the loader. They start as null so that a test can tell that a
    // failed load connected nothing.
    Button* printButton = nullptr;
    Window* mainWindow = nullptr;
    TextField* copies = nullptr;
    int prints = 0;
    // May stay null, in which case waking leaves no trace.
    std::vector<std::string>* wakeLog = nullptr;

    void declareConnections(Connections& c) override {
        // The quoted names are the ones files must use, and they need not match the members:
        // "copiesTextField" fills copies. A name not declared here makes the load fail.
        c.outlet("printButton", printButton);
        c.outlet("mainWindow", mainWindow);
        c.outlet("copiesTextField", copies);
        c.action("printButtonAction", this, &Controller::printButtonAction);
    }
    // Counts calls, so a test can tell whether button, menu and key each arrived once.
    void printButtonAction(Object*) { ++prints; }
    void awakeFromNib() override {
        if (wakeLog) wakeLog->push_back("controller");
    }
};

// Gives each test its own controller, wake log and folder on disk, and makes the controller known
// to the loader as "TestController".
class InterfaceLoaderTest : public CocoaTest {
protected:
    void SetUp() override {
        CocoaTest::SetUp();
        controller = std::make_shared<Controller>();
        controller->wakeLog = &wakes;
        // Hands out the same controller on every load, so a test can inspect what the loader did
        // to it. The function captures this and must not be called once the fixture is gone.
        InterfaceLoader::registerClass("TestController", [this] { return controller; });
        dir = std::filesystem::temp_directory_path() / ("cocoa-nib-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        CocoaTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::shared_ptr<Controller> controller;
    std::vector<std::string> wakes;
    std::filesystem::path dir;
};

// The controller names views and a window that come later in the text, so ids must be resolved
// after everything is built. The test of bad files changes exact pieces of this text, spacing
// included; after an edit here, those pieces must still be found, and the intended one must come
// first.
const char* kGood = R"({
  "objects": [{"id": "ctl", "class": "TestController",
               "outlets": {"printButton": "printButton", "mainWindow": "main", "copiesTextField": "copies"}}],
  "menus": [{"id": "context", "items": [{"title": "Remove", "tag": 2}, "-", {"title": "Add...", "tag": 0}]},
            {"id": "mainMenu", "items": [{"title": "File", "submenu": {"title": "File", "items": [
                {"id": "printItem", "title": "Print", "keyEquivalent": "p", "keyModifiers": ["command"],
                 "target": "ctl", "action": "printButtonAction"}]}}]}],
  "mainMenu": "mainMenu",
  "windows": [{"id": "main", "title": "Main", "frame": [0, 0, 600, 400], "minSize": [500, 300],
    "closeButton": {"keyEquivalent": "w", "keyModifiers": ["command"]},
    "views": [
      {"id": "printButton", "class": "Button", "title": "Print", "target": "ctl", "action": "printButtonAction"},
      {"id": "copies", "class": "TextField", "stringValue": "1",
       "formatter": {"class": "NumberFormatter", "minimum": 1, "maximum": 9999}, "outlets": {"delegate": "ctl"}},
      {"id": "list", "class": "TableView", "menu": "context", "draggedTypes": ["FilenamesPboardType"],
       "columns": [{"identifier": "NAME"}], "outlets": {"dataSource": "ctl"}},
      {"id": "tabs", "class": "TabView", "items": [
         {"identifier": "settings", "label": "Settings", "views": [{"id": "dup", "class": "PopUpButton", "items": ["Replace", "Keep"]}]},
         {"identifier": "output", "label": "Output", "views": [{"id": "pages", "class": "Matrix", "cells": ["All", "From", "Range"]}]}]}
    ]}]
})";

TEST_F(InterfaceLoaderTest, GoodFileConnectsOutletsActionsAndWakesEveryObject) {
    auto result = InterfaceLoader::loadFile(write("Good.json", kGood));
    // The result converts to false on failure, and error then holds the reason.
    ASSERT_TRUE(result) << result.error;
    Window* main = result.window("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(controller->mainWindow, main);
    // The outlet must hold the very view in the window, not a second one built from the same
    // member.
    EXPECT_EQ(controller->printButton, main->viewWithIdentifier("printButton"));
    ASSERT_NE(controller->copies, nullptr);
    EXPECT_EQ(controller->copies->delegate(), controller.get());
    // The formatter is held as a general type, so the cast also proves that the named class was
    // built.
    auto* formatter = dynamic_cast<NumberFormatter*>(controller->copies->formatter().get());
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(formatter->maximum(), foundation::Value(9999));
    auto* table = main->viewAs<TableView>("list");
    EXPECT_EQ(table->dataSource(), controller.get());
    ASSERT_NE(table->menu(), nullptr);
    // "Remove", the separator written as "-", and "Add...": the separator counts as an item.
    EXPECT_EQ(table->menu()->numberOfItems(), 3);
    // One entry, although the controller is named by outlets, targets and a data source: it is
    // woken once, not once for each connection.
    EXPECT_EQ(wakes, std::vector<std::string>{"controller"});

    // The window is shown and made key before the user acts in it.
    main->makeKeyAndOrderFront();
    user.click("Print");  // by title
    user.chooseMenuItem("File/Print");
    EXPECT_TRUE(user.pressKey(u'p', CommandKeyMask));
    // One print each from the button, the menu item and the key with Command: 1 + 1 + 1 = 3.
    EXPECT_EQ(controller->prints, 3);
    // A control on a tab that is not selected is out of reach.
    EXPECT_THROW(user.selectMatrixCell("pages", "From"), automation::Error);
    // Selecting the tab is all that changes between the refused call above and the accepted one
    // below.
    user.selectTab("tabs", "Output");
    user.selectMatrixCell("pages", "From");
    // Without a column count the cells stand one to a row: "All" is row 0, "From" row 1 and
    // "Range" row 2.
    EXPECT_EQ(main->viewAs<Matrix>("pages")->selectedRow(), 1);
}

TEST_F(InterfaceLoaderTest, BadFilesFailWithoutConnectingAnything) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    std::string good = kGood;
    // Changes the first occurrence only. If the piece is not in the text, find gives npos and
    // std::string::replace throws, so an outdated case stops the test instead of passing quietly.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case spoils the good text in one place. "wrong kind" points a window outlet at a button
    // whose id exists, while "unknown id" names something that does not exist at all.
    const Case cases[] = {
        {"broken JSON", good.substr(0, good.size() / 2), "not valid JSON"},
        {"unknown class", replace("\"class\": \"Button\"", "\"class\": \"FancyButton\""),
         "unknown class \"FancyButton\""},
        {"undeclared outlet", replace("\"printButton\": \"printButton\"", "\"printButon\": \"printButton\""),
         "has no outlet \"printButon\""},
        {"undeclared action", replace("\"action\": \"printButtonAction\"}]}", "\"action\": \"printAction\"}]}"),
         "has no action \"printAction\""},
        {"wrong kind", replace("\"mainWindow\": \"main\"", "\"mainWindow\": \"printButton\""), "another kind"},
        {"unknown id", replace("\"copiesTextField\": \"copies\"", "\"copiesTextField\": \"nothing\""), "unknown id"},
    };
    for (const Case& c : cases) {
        auto result = InterfaceLoader::loadFile(write("Bad.json", c.text));
        EXPECT_FALSE(result) << c.name;
        // The expected text may stand anywhere in the message. The full message with its place is
        // checked by EachBadMemberIsNamedByItsPlace.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        // All cases share one controller, so an outlet set by any failed load would still show
        // here. The good parts of a bad file must not be connected either.
        EXPECT_EQ(controller->printButton, nullptr) << c.name;
        EXPECT_TRUE(wakes.empty()) << c.name;
        EXPECT_EQ(app.mainMenu(), nullptr) << c.name;
        EXPECT_TRUE(app.windows().empty()) << c.name;
    }
    // The name is given without an extension, and the message must show the file name that was
    // looked for.
    auto missing = InterfaceLoader::loadNamed("Lotvane9", dir.string());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("Lotvane9.json"), std::string::npos) << missing.error;
}

TEST_F(InterfaceLoaderTest, OwnerIsConnectedAndWokenLast) {
    // The owner exists before the load and is passed in, unlike the objects that the file asks the
    // loader to make.
    struct Owner : Object {
        Window* window = nullptr;
        std::vector<std::string>* log = nullptr;
        void declareConnections(Connections& c) override { c.outlet("window", window); }
        // The log is used without a null check, so it must be set before loading.
        void awakeFromNib() override { log->push_back("owner"); }
    } owner;
    owner.log = &wakes;
    auto result = InterfaceLoader::loadString(
        R"({"objects": [{"id": "ctl", "class": "TestController"}],
            "windows": [{"id": "w", "title": "W"}],
            "owner": {"outlets": {"window": "w"}}})",
        &owner);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(owner.window, result.window("w"));
    // The order matters: an owner can rely on the file's objects being awake when its own turn
    // comes.
    EXPECT_EQ(wakes, (std::vector<std::string>{"controller", "owner"}));
    // Without an owner the same file cannot load.
    EXPECT_FALSE(InterfaceLoader::loadString(R"({"windows": [{"id": "w2"}], "owner": {"outlets": {"window": "w2"}}})"));
}

// A window holding one view, the smallest file that places a view's member.
std::string windowWith(const std::string& view) {
    // The text lands inside the list of views, so it can also hold several views separated by
    // commas, as later tests do.
    return R"({"windows": [{"id": "w", "title": "W", "views": [)" + view + "]}]}";
}

TEST_F(InterfaceLoaderTest, EachBadMemberIsNamedByItsPlace) {
    struct Case {
        std::string text;
        const char* error;  // after "Bad.json: "
    };
    // A place is written as the section, the index counted from 0, the id in parentheses if there
    // is one, and then the member. In the case with "ctl" and "x", the second object lacks a
    // class, which gives objects[1](x). Nested lists add further steps of the same form, down to a
    // view inside a tab.
    const Case cases[] = {
        {"[1, 2]", "the file must hold one JSON object"},
        {R"({"extra": []})", "unknown section \"extra\""},
        {R"({"objects": {"id": "x"}})", "objects: must be a list"},
        {R"({"objects": [{"id": "ctl", "class": "TestController"}, {"id": "x"}]})",
         "objects[1](x): the object has no class"},
        {R"({"objects": [{"id": "ctl", "class": "TestController", "outlets": ["printButton"]}]})",
         "objects[0](ctl).outlets: must be an object of outlet name: id"},
        {R"({"objects": [{"id": "ctl", "class": "TestController", "outlets": {"printButton": 3}}]})",
         "objects[0](ctl).outlets.printButton: must name an id"},
        {R"({"menus": [{"id": "m", "items": ["Open", 7]}]})",
         "menus[0](m).items[1]: must be a title, \"-\" or an object"},
        {R"({"menus": [{"id": "m", "items": [{"title": "Sort", "submenu": {"items": [{"title": 1}]}}]}]})",
         "menus[0](m).items[0].submenu.items[0].title: must be a text"},
        {R"({"menus": [{"id": "m", "items": [{"title": "Open", "keyModifiers": ["command", "hyper"]}]}]})",
         "menus[0](m).items[0].keyModifiers[1]: unknown key modifier \"hyper\" (shift, control, option, command)"},
        {R"({"windows": [{"id": "w", "minSize": [1, 2, 3]}]})", "windows[0](w).minSize: must be [width, height]"},
        {R"({"windows": [{"id": "w", "closeButton": true}]})", "windows[0](w).closeButton: must be an object"},
        {R"({"windows": [{"id": "w", "toolbar": {"items": [{"id": "t", "label": "T", "target": "w"}]}}]})",
         "windows[0](w).toolbar.items[0](t): needs both \"target\" and \"action\""},
        {R"({"connections": [{"source": "owner"}]})",
         "connections[0]: needs \"outlet\" and \"destination\", or \"target\" and \"action\""},
        {windowWith(R"({"id": "b", "class": "Button", "frame": [0, 0, 10]})"),
         "windows[0](w).views[0](b).frame: must be [x, y, width, height]"},
        {windowWith(R"({"id": "b", "class": "Button", "frame": [0, 0, "10", 20]})"),
         "windows[0](w).views[0](b).frame: must be [x, y, width, height]"},
        {windowWith(R"({"id": "b", "class": "Button", "enabled": "yes"})"),
         "windows[0](w).views[0](b).enabled: must be true or false"},
        {windowWith(R"({"id": "b", "class": "Button", "tag": 1e300})"),
         "windows[0](w).views[0](b).tag: is out of range"},
        {windowWith(R"({"id": "b", "class": "Button", "tag": "2"})"),
         "windows[0](w).views[0](b).tag: must be a number"},
        {windowWith(R"({"id": "b", "class": "Button", "buttonType": "bevel"})"),
         "windows[0](w).views[0](b).buttonType: unknown button type \"bevel\" (push, checkBox, radio, toggle)"},
        {windowWith(R"({"id": "b", "class": "Button", "state": "half"})"),
         "windows[0](w).views[0](b).state: unknown state \"half\" (on, off, mixed)"},
        {windowWith(R"({"id": "b", "class": "Button", "state": 2})"), "windows[0](w).views[0](b).state: must be"},
        {windowWith(R"({"id": "b", "class": "Button", "textColor": "teal"})"),
         "windows[0](w).views[0](b).textColor: unknown text colour \"teal\""},
        {windowWith(R"({"id": "v", "autoresizing": ["width", "depth"]})"),
         "windows[0](w).views[0](v).autoresizing[1]: unknown autoresizing \"depth\" (width, height)"},
        {windowWith(R"({"id": "v", "draggedTypes": ["FilenamesPboardType", 1]})"),
         "windows[0](w).views[0](v).draggedTypes[1]: must be a text"},
        {windowWith(R"({"id": "v", "class": 5})"), "windows[0](w).views[0](v).class: must be a text"},
        {windowWith(R"({"id": "p", "class": "ProgressIndicator", "style": "ring"})"),
         "windows[0](w).views[0](p).style: unknown progress style \"ring\" (bar, spinning)"},
        {windowWith(R"({"id": "m", "class": "Matrix", "columns": 0})"),
         "windows[0](w).views[0](m).columns: a matrix needs at least one column"},
        {windowWith(R"({"id": "m", "class": "Matrix", "columns": 1e12, "cells": ["All"]})"),
         "windows[0](w).views[0](m).columns: a matrix has no more columns than cells"},
        {windowWith(R"({"id": "m", "class": "Matrix", "columns": 2})"),
         "windows[0](w).views[0](m).columns: a matrix has no more columns than cells"},
        {windowWith(R"({"id": "v", "outlets": {"": 5}})"), "windows[0](w).views[0](v).outlets.: must name an id"},
        {windowWith(R"({"id": "m", "class": "Matrix", "cells": ["All", null]})"),
         "windows[0](w).views[0](m).cells[1]: must be a title or an object"},
        {windowWith(R"({"id": "t", "class": "TableView", "columns": [{"identifier": "NAME", "width": "wide"}]})"),
         "windows[0](w).views[0](t).columns[0].width: must be a number"},
        {windowWith(R"({"id": "f", "class": "TextField", "formatter": {"class": "NumberFormatter", "minimum": "1"}})"),
         "windows[0](w).views[0](f).formatter.minimum: must be a number"},
        {windowWith(R"({"id": "f", "class": "TextField", "formatter": {"numberStyle": "percent"}})"),
         "windows[0](w).views[0](f).formatter.numberStyle: unknown number style \"percent\" (none, decimal)"},
        {windowWith(R"({"id": "pop", "class": "PopUpButton", "items": "Replace"})"),
         "windows[0](w).views[0](pop).items: must be a list"},
        // A member deep inside a tab of a tab view.
        {windowWith(R"({"id": "tabs", "class": "TabView", "items": [{"label": "A"},
                       {"id": "second", "label": "B", "views": [{"id": "inner", "hidden": 1}]}]})"),
         "windows[0](w).views[0](tabs).items[1](second).views[0](inner).hidden: must be true or false"},
        // Faults found while building name their place too.
        {windowWith(R"({"id": "b", "class": "FancyButton"})"),
         "windows[0](w).views[0](b): unknown class \"FancyButton\""},
        {windowWith(R"({"id": "w", "class": "Button"})"), "windows[0](w).views[0](w): the id \"w\" is used twice"},
    };
    for (const Case& c : cases) {
        // The third argument is the name that messages begin with, since text loaded from a string
        // has no file name of its own.
        auto result = InterfaceLoader::loadString(c.text, nullptr, "Bad.json");
        EXPECT_FALSE(result) << c.error;
        const std::string expected = std::string("Bad.json: ") + c.error;
        // Only the beginning is compared, so a case may stop early, as "state: must be" does. An
        // error shorter than expected fails too.
        EXPECT_EQ(result.error.substr(0, expected.size()), expected) << result.error;
        // Some of these faults show up only while views are being built, and even then no window
        // may remain registered.
        EXPECT_TRUE(app.windows().empty()) << c.error;
        EXPECT_TRUE(wakes.empty()) << c.error;
    }
}

TEST_F(InterfaceLoaderTest, DeeplyNestedViewsLoadWithTheirOwnKeys) {
    // Each view's class keys are read from its own member, not from a copy
    // that would hold every level below it again (a file of a few kilobytes
    // took seconds and hundreds of megabytes).
    const int depth = 1500;
    std::string views;
    // Each turn opens one object and its list of views, and the loop after the button closes both
    // again. The two loops must run equally often, or the text is not valid JSON.
    for (int i = 0; i < depth; ++i) views += R"({"class": "Box", "title": "level", "views": [)";
    // The button sits inside 1500 boxes, and its class keys must still be read at that depth.
    views += R"({"id": "deepest", "class": "Button", "buttonType": "checkBox", "state": "on"})";
    for (int i = 0; i < depth; ++i) views += "]}";
    auto result = InterfaceLoader::loadString(windowWith(views));
    ASSERT_TRUE(result) << result.error;
    // Finding the view by id also has to pass through every level.
    auto* deepest = result.window("w")->viewAs<Button>("deepest");
    ASSERT_NE(deepest, nullptr);
    // Proves that the innermost view's own keys were applied, not just that the view was created.
    EXPECT_EQ(deepest->state(), StateOn);
}

TEST_F(InterfaceLoaderTest, EveryWrittenFormOfAValueIsAccepted) {
    // States are written as a word, a number and a boolean. 1179648 is 1048576 + 131072, two
    // single bits, and the test expects them to equal Command and Shift together.
    auto result = InterfaceLoader::loadString(windowWith(R"(
        {"id": "on", "class": "Button", "buttonType": "checkBox", "state": "on"},
        {"id": "mixed", "class": "Button", "buttonType": "checkBox", "allowsMixedState": true, "state": -1},
        {"id": "yes", "class": "Button", "buttonType": "checkBox", "state": true},
        {"id": "keyed", "class": "Button", "keyEquivalent": "p", "keyModifiers": 1179648},
        {"id": "plain", "class": "Button", "title": null, "tag": 2.9, "frame": null},
        {"id": "grid", "class": "Matrix", "columns": 2, "cells": ["A", {"title": "B", "tag": 7}, "C"]})"));
    ASSERT_TRUE(result) << result.error;
    Window* w = result.window("w");
    EXPECT_EQ(w->viewAs<Button>("on")->state(), StateOn);
    // This view also sets allowsMixedState, and its state is given as the number -1.
    EXPECT_EQ(w->viewAs<Button>("mixed")->state(), StateMixed);
    EXPECT_EQ(w->viewAs<Button>("yes")->state(), StateOn);
    EXPECT_EQ(w->viewAs<Button>("keyed")->keyEquivalentModifierMask(), CommandKeyMask | ShiftKeyMask);
    // null is the same as leaving the member out; a fraction of a tag is cut off.
    EXPECT_EQ(w->viewAs<Button>("plain")->tag(), 2);
    auto* grid = w->viewAs<Matrix>("grid");
    // Three cells in two columns need two rows: A and B fill the first, and C starts the second.
    EXPECT_EQ(grid->numberOfRows(), 2);
    // Row 0, column 1 is the cell written as an object. Cells given as plain titles can stand in
    // the same list.
    EXPECT_EQ(grid->cellAtRow(0, 1)->tag, 7);
    EXPECT_EQ(grid->cellAtRow(1, 0)->title, "C");
}

TEST_F(InterfaceLoaderTest, ViewsOfProductClassesTakeTheKeysOfTheStandInClassTheyDeriveFrom) {
    // Product classes of a few stand-in kinds, met in turns and beside the
    // stand-in classes themselves: each view is configured as its own class.
    struct CheckBox : Button {};
    struct FileList : TableView {};
    // Makes a new view on every call, unlike the controller's registration, because one file uses
    // the class several times.
    InterfaceLoader::registerClass("CheckBox", [] { return std::make_shared<CheckBox>(); });
    InterfaceLoader::registerClass("FileList", [] { return std::make_shared<FileList>(); });
    // Check boxes alternate with a text field, a list, a box and a plain button, so keys applied
    // by the wrong class, or carried over from the view before, would show in the checks below.
    auto result = InterfaceLoader::loadString(windowWith(R"(
        {"id": "check1", "class": "CheckBox", "buttonType": "checkBox", "state": "on", "title": "One"},
        {"id": "field", "class": "TextField", "editable": false, "placeholder": "none"},
        {"id": "list", "class": "FileList", "rowHeight": 20, "columns": [{"id": "name"}, {"id": "size"}]},
        {"id": "check2", "class": "CheckBox", "buttonType": "radio", "state": "off", "enabled": false},
        {"id": "box", "class": "Box", "title": "Group", "views": [
            {"id": "check3", "class": "CheckBox", "buttonType": "checkBox", "state": "mixed", "allowsMixedState": true},
            {"id": "split", "class": "SplitView", "dividerThickness": 9, "frame": [0, 0, 100, 50],
             "views": [{"id": "left"}, {"id": "right"}]}]},
        {"id": "push", "class": "Button", "title": "Push"})"));
    ASSERT_TRUE(result) << result.error;
    Window* w = result.window("w");
    auto* check1 = w->viewAs<Button>("check1");
    // viewAs<Button> succeeds for a derived class too, so this cast is what proves that the
    // registered class was built.
    EXPECT_NE(dynamic_cast<CheckBox*>(check1), nullptr);
    EXPECT_EQ(check1->buttonType(), ButtonType::checkBox);
    EXPECT_EQ(check1->state(), StateOn);
    EXPECT_EQ(check1->title(), "One");
    auto* check2 = w->viewAs<Button>("check2");
    // The same class as check1 with another button type: each view keeps its own settings.
    EXPECT_EQ(check2->buttonType(), ButtonType::radio);
    EXPECT_FALSE(check2->isEnabled());
    // This one lies inside the box, so product classes must work in nested views as well.
    EXPECT_EQ(w->viewAs<Button>("check3")->state(), StateMixed);
    // No type is written for this button, so it must have the default and not one left over from
    // the check boxes before it.
    EXPECT_EQ(w->viewAs<Button>("push")->buttonType(), ButtonType::momentaryPush);
    EXPECT_FALSE(w->viewAs<TextField>("field")->isEditable());
    EXPECT_EQ(w->viewAs<TextField>("field")->placeholderString(), "none");
    auto* list = w->viewAs<TableView>("list");
    EXPECT_NE(dynamic_cast<FileList*>(list), nullptr);
    EXPECT_EQ(list->rowHeight(), 20);
    // The list comes from a product class, yet its columns are read as for a plain TableView.
    EXPECT_EQ(list->tableColumns().size(), 2u);
    EXPECT_EQ(w->viewAs<Box>("box")->title(), "Group");
    auto* split = w->viewAs<SplitView>("split");
    EXPECT_EQ(split->dividerThickness(), 9);
    // Panes without a size share the split view.
    EXPECT_EQ(split->subviews()[0]->frame().width(), split->subviews()[1]->frame().width());

    // An object that is no view cannot stand among views, whatever came before.
    auto notAView = InterfaceLoader::loadString(windowWith(R"(
        {"id": "check", "class": "CheckBox"}, {"id": "ctl", "class": "TestController"})"));
    EXPECT_FALSE(notAView);
    EXPECT_NE(notAView.error.find("the class \"TestController\" of \"ctl\" is not a view"), std::string::npos)
        << notAView.error;
    // A folder is not an interface file.
    auto folder = InterfaceLoader::loadFile(dir.string());
    EXPECT_FALSE(folder);
    // Compared in full, unlike most messages here, so any change of wording has to be made in both
    // places.
    EXPECT_EQ(folder.error, "Cannot read the interface file " + dir.string());
}

}  // namespace
