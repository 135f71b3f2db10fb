// The scripted user's verbs over a toolkit of plain data: which toolkit acts,
// what each verb checks before the gesture, and the queued answers.

#include <gtest/gtest.h>

#include "FakeToolkit.h"
#include "automation/User.h"
#include "testsupport/ProcessTest.h"

namespace {

using automation::CheckState;
using automation::ControlKind;
using automation::Error;
using automation::Item;
using automation::User;
using automation::test::FakeControl;
using automation::test::FakeToolkit;

// Fields not set here keep their defaults; tests set identifier, hasSubmenu and hasAction on the
// result where they matter.
Item item(std::string title, bool enabled = true, bool hidden = false) {
    Item i;
    i.title = std::move(title);
    i.enabled = enabled;
    i.hidden = hidden;
    return i;
}

// The user is one object for the whole process, while the toolkits belong to a single test. Tests
// check exact totals of alerts, panels and events, so each must start with the user's records
// empty.
class UserTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        cocoa.application = true;
        cocoa.active = "main";
        cocoa.windows["main"]["ok"] = FakeControl{};
        FakeControl check;
        check.kind = ControlKind::checkBox;
        cocoa.windows["main"]["box"] = check;
        FakeControl popUp;
        popUp.kind = ControlKind::pullDown;
        // The first entry is hidden and the last disabled, so one control covers an item that is
        // not offered, one that can be chosen and one that is refused.
        popUp.items = {item("Actions", true, true), item("Sort"), item("Remove", false)};
        cocoa.windows["main"]["actions"] = popUp;
        FakeControl tabs;
        tabs.kind = ControlKind::tabView;
        tabs.items = {item("Settings"), item("Output")};
        // Only this tab has an identifier that differs from its title, so choosing "output" shows
        // that identifiers are matched too.
        tabs.items[1].identifier = "output";
        cocoa.windows["main"]["tabs"] = tabs;
        FakeControl list;
        list.kind = ControlKind::table;
        list.rows = {"a.qxp", "b.qxp", "c.qxp"};
        // A table's items are its context menu here: one that works, one disabled, and one enabled
        // but without an action.
        list.items = {item("Add"), item("Remove", false), item("Quiet")};
        list.items[2].hasAction = false;
        cocoa.windows["main"]["list"] = list;
        FakeControl field;
        field.kind = ControlKind::textField;
        cocoa.windows["main"]["name"] = field;
        // Only cocoa is registered for every test. A test that needs a second toolkit registers
        // dialogs itself, which makes it the later one.
        user.registerToolkit(cocoa);
    }
    // The fake toolkits end with the test; the user must not keep them.
    void TearDown() override {
        // Both are unregistered whatever the test did, so this also runs for a dialogs that was
        // never registered and a cocoa that the test already removed.
        user.unregisterToolkit(dialogs);
        user.unregisterToolkit(cocoa);
    }

    User& user = User::shared();
    FakeToolkit cocoa;
    FakeToolkit dialogs;
};

// Both toolkits have a control named "ok", so only the window can tell which of them must be
// pressed.
TEST_F(UserTest, TheWindowDecidesWhichToolkitActs) {
    dialogs.windows["Print"]["ok"] = FakeControl{};
    user.registerToolkit(dialogs);
    user.click("ok", "Print");
    user.click("ok", "main");
    EXPECT_EQ(dialogs.log, std::vector<std::string>{"press ok"});
    EXPECT_EQ(cocoa.log, std::vector<std::string>{"press ok"});

    // The active window: the last registered toolkit that shows one.
    user.click("ok");
    // dialogs was registered last but has no active window yet, so the click falls through to
    // cocoa.
    EXPECT_EQ(cocoa.log.size(), 2u);
    dialogs.active = "Print";
    user.click("ok");
    EXPECT_EQ(dialogs.log.size(), 2u);

    EXPECT_THROW(user.click("ok", "Nowhere"), Error);
    // Menus, keys and time belong to the toolkit that runs the application.
    user.wait(2);
    // dialogs is later and shows a window, yet its application flag is false, so the wait goes to
    // cocoa.
    EXPECT_EQ(cocoa.log.back(), "wait 2");

    // With cocoa gone and no active window in dialogs, neither a click without a window nor a wait
    // has a toolkit to go to.
    user.unregisterToolkit(cocoa);
    dialogs.active.clear();
    try {
        user.click("ok");
        FAIL() << "no window is open";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No window is open for the scripted user to act in.");
    }
    EXPECT_THROW(user.wait(1), Error);
}

// The messages are compared whole, because they are what a script's author sees. The hidden
// "Actions" is left out of the list of items, while the disabled "Remove" is in it and gets an
// error of its own.
TEST_F(UserTest, ChoosingAnItemChecksItIsOfferedAndEnabled) {
    struct Case {
        const char* control;
        const char* item;
        const char* error;  // nullptr: chosen
    };
    const Case cases[] = {
        {"actions", "Sort", nullptr},
        {"actions", "Actions",
         "The pop-up button \"actions\" has no item \"Actions\" (items: [\"Sort\", \"Remove\"])."},
        {"actions", "Remove", "The item \"Remove\" of \"actions\" is disabled."},
        {"tabs", "output", nullptr},  // a tab by identifier
        {"tabs", "Preview", "The tab view \"tabs\" has no item \"Preview\" (items: [\"Settings\", \"Output\"])."},
        {"ok", "Sort", "The control \"ok\" has no items to choose from."},
    };
    for (const Case& c : cases) {
        // The toolkit outlives each case, so without this the checks for one line or none would
        // count the earlier choices.
        cocoa.log.clear();
        try {
            user.choose(c.control, c.item);
            EXPECT_EQ(c.error, nullptr) << c.control << " " << c.item;
            EXPECT_EQ(cocoa.log.size(), 1u);
        } catch (const Error& e) {
            // An unexpected error ends the test here, before the null pointer can be compared as a
            // string.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.error);
            EXPECT_TRUE(cocoa.log.empty()) << "nothing chosen";
        }
    }
    // A control the user cannot reach is not opened at all.
    cocoa.windows["main"]["actions"].enabled = false;
    // "Sort" is itself enabled, so the refusal can only come from the state of the control, which
    // the toolkit reports through checkReachable.
    EXPECT_THROW(user.choose("actions", "Sort"), Error);
}

// The user can only click, so reaching a state may take several presses, each followed by another
// look at the box.
TEST_F(UserTest, ACheckBoxIsClickedUntilItShowsTheState) {
    user.setCheckBox("box", false);
    EXPECT_TRUE(cocoa.log.empty()) << "already off";
    cocoa.windows["main"]["box"].state = CheckState::mixed;
    user.setCheckBox("box", false);  // mixed -> on -> off
    EXPECT_EQ(cocoa.log.size(), 2u);
    EXPECT_EQ(cocoa.windows["main"]["box"].state, CheckState::off);
    // A table has no check state to set, so the kind of the control is checked first.
    EXPECT_THROW(user.setCheckBox("list", true), Error);
}

TEST_F(UserTest, RowsAreCheckedBeforeTheyAreSelected) {
    user.selectTableRows("list", {0, 2});
    EXPECT_EQ(cocoa.log.back(), "select list 0 2");
    // With three rows the valid numbers are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(user.selectTableRows("list", {3}), Error);
    EXPECT_THROW(user.selectTableRows("list", {-1}), Error);
    EXPECT_EQ(user.tableRowWithText("list", "b.qxp"), 1);
    EXPECT_THROW(user.tableRowWithText("list", "d.qxp"), Error);
    user.selectAllTableRows("list");
    EXPECT_EQ(cocoa.log.back(), "select list 0 1 2");

    cocoa.windows["main"]["list"].multipleSelection = false;
    // Both rows exist, so it is their number that is refused. A single row is still accepted
    // below.
    EXPECT_THROW(user.selectTableRows("list", {0, 1}), Error);
    EXPECT_THROW(user.selectAllTableRows("list"), Error);
    user.selectTableRows("list", {1});
    EXPECT_THROW(user.selectTableRows("ok", {0}), Error) << "not a table";
}

TEST_F(UserTest, AContextMenuItemMustBeEnabledAndDoSomething) {
    user.chooseContextMenuItem("list", "Add", 1);
    // The menu is opened on the given row before the item is chosen, and both gestures appear in
    // the log.
    EXPECT_EQ(cocoa.log, (std::vector<std::string>{"context list 1", "context choose Add"}));
    EXPECT_THROW(user.chooseContextMenuItem("list", "Remove"), Error);
    EXPECT_THROW(user.chooseContextMenuItem("list", "Rename"), Error);
    try {
        // "Quiet" is enabled, so it passes the check that stops "Remove"; what is left to refuse
        // it is its missing action.
        user.chooseContextMenuItem("list", "Quiet");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The context menu item \"Quiet\" does nothing.");
    }
}

// Each title before the last must name an item with a submenu, and the last must be enabled and
// have an action.
TEST_F(UserTest, MenuPathsAreWalkedOneMenuAtATime) {
    Item file = item("File");
    file.hasSubmenu = true;
    Item open = item("Open...");
    Item recent = item("Recent");
    recent.hasSubmenu = true;
    recent.hasAction = false;
    Item print = item("Print...", false);
    // The keys are paths joined with "/", and "" is the bar. "Help" has no menu here, so asking
    // for it would throw std::out_of_range and fail the test, which expects Error.
    cocoa.menus = {{"", {file, item("Help")}}, {"File", {open, recent, print}}, {"File/Recent", {}}};
    user.chooseMenuItem("File/Open...");
    EXPECT_EQ(cocoa.log.back(), "menu File/Open...");
    // In order: a disabled item, an item that only opens a submenu, a path through an item without
    // a submenu, a title missing from the bar, and a path that goes on past a plain item.
    for (const char* path : {"File/Print...", "File/Recent", "Help/About", "Edit/Copy", "File/Open.../More"})
        EXPECT_THROW(user.chooseMenuItem(path), Error) << path;
    EXPECT_EQ(cocoa.log.size(), 1u) << "nothing else was chosen";
}

TEST_F(UserTest, TextIsTypedOneCharacterAtATime) {
    // The four characters take one, two, three and four bytes in UTF-8, so splitting the text by
    // bytes would give more than four inserts.
    user.typeText("name", "aé€😀");
    EXPECT_EQ(cocoa.log, (std::vector<std::string>{"edit name", "insert a", "insert é", "insert €", "insert 😀"}));
    cocoa.log.clear();
    user.replaceText("name", "");
    // Replacing with nothing still has to clear the field, so a delete follows the selection of
    // all the text and nothing is inserted.
    EXPECT_EQ(cocoa.log, (std::vector<std::string>{"edit name all", "delete name"}));
    cocoa.log.clear();
    // Pasting over a field not being edited takes all of its text.
    cocoa.windows["main"]["name"].text.clear();
    // The delete above was only logged and the typed text stayed in the fake field, which counts
    // as being edited while it has text. Hence the field was emptied by hand first.
    user.pasteText("name", "x y");
    EXPECT_EQ(cocoa.log, (std::vector<std::string>{"edit name all", "paste name x y"}));
    EXPECT_THROW(user.typeText("ok", "1"), Error) << "not a text field";
}

// The second argument of answerNextAlert is text the message is expected to contain, which guards
// against an answer reaching the wrong alert.
TEST_F(UserTest, AlertsTakeTheirQueuedAnswersInOrder) {
    automation::AlertRecord alert;
    alert.messageText = "Replace the file?";
    alert.buttons = {"Replace", "Cancel"};
    user.answerNextAlert("Cancel", "Replace");
    // The call returns the index of the button, 1 for "Cancel", while the record keeps the
    // response 1001.
    EXPECT_EQ(user.takeAlertAnswer(alert), 1u);
    EXPECT_EQ(user.alertsShown().back().response, 1001);

    user.answerNextAlert("OK");
    // A refused answer is used up all the same. That is why the third failing call below finds an
    // empty queue and the pending count ends at 0.
    EXPECT_THROW(user.takeAlertAnswer(alert), Error) << "no such button";
    user.answerNextAlert("Replace", "Delete");
    EXPECT_THROW(user.takeAlertAnswer(alert), Error) << "meant for another alert";
    try {
        user.takeAlertAnswer(alert);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "No answer is queued for the alert \"Replace the file?\" with buttons [\"Replace\", \"Cancel\"].");
    }
    // One answered alert and three that threw: the record is made whether or not an answer fits.
    EXPECT_EQ(user.alertsShown().size(), 4u) << "every alert shown is recorded";
    EXPECT_EQ(user.pendingAlertAnswers(), 0u);
}

TEST_F(UserTest, PanelsTakeTheirAnswersAndAFolderNeedsAFolderPanel) {
    automation::PanelRecord files;
    files.message = "Choose documents";
    automation::PanelRecord folders = files;
    folders.canChooseDirectories = true;

    user.answerNextFolderChoice("/tmp");
    // The folder answer is spent on this refusal, so it has to be queued again for the panel that
    // accepts folders.
    EXPECT_THROW(user.takeOpenPanelAnswer(files), Error);
    user.answerNextFolderChoice("/tmp");
    EXPECT_EQ(user.takeOpenPanelAnswer(folders).paths, std::vector<std::string>{"/tmp"});

    user.answerNextOpenPanel({"/a", "/b"});
    // A check returns the text of its complaint, or an empty string to accept. It gets the answer
    // by reference and may also change it.
    const auto refuse = [](automation::PanelAnswer& a) { return a.paths.size() > 1 ? std::string("one only") : ""; };
    EXPECT_THROW(user.takeOpenPanelAnswer(files, refuse), Error);
    user.cancelNextOpenPanel();
    EXPECT_TRUE(user.takeOpenPanelAnswer(files, refuse).cancelled) << "a cancel is never checked";

    user.answerNextSavePanel("/tmp/log.txt");
    // Open and save answers wait in separate queues, so this failure leaves the save answer for
    // the next line to take.
    EXPECT_THROW(user.takeOpenPanelAnswer(files), Error) << "save answers are not open answers";
    EXPECT_EQ(user.takeSavePanelAnswer(files).paths, std::vector<std::string>{"/tmp/log.txt"});
    // Six panels were shown, counting the three whose answers were refused or lacking.
    EXPECT_EQ(user.panelsShown().size(), 6u);
}

TEST_F(UserTest, EventsKeepTheOrderTheUserMetThingsIn) {
    automation::AlertRecord alert;
    alert.messageText = "Stop?";
    alert.buttons = {"Stop", "Go On"};
    automation::PanelRecord panel;
    panel.message = "Save the log";
    user.recordBeep();
    user.answerNextAlert("Go On");
    user.takeAlertAnswer(alert);
    user.cancelNextSavePanel();
    user.takeSavePanelAnswer(panel);
    // The event names only the sound and leaves out its path.
    user.recordSound({"done.aiff", "/sounds/done.aiff"});
    // The fake toolkit accepts every drop, which gives the event its closing "taken".
    EXPECT_TRUE(user.dropFiles("list", {"/docs/a.qxp"}));
    // An alert nobody answered is recorded as shown, but the user never met
    // an answer to it.
    EXPECT_THROW(user.takeAlertAnswer(alert), Error);
    EXPECT_EQ(user.events(), (std::vector<std::string>{"beep", "alert \"Stop?\" answered \"Go On\"",
                                                       "save panel \"Save the log\" cancelled", "sound \"done.aiff\"",
                                                       "drop [\"/docs/a.qxp\"] on \"list\" taken"}));
    EXPECT_EQ(user.beepCount(), 1);
    EXPECT_EQ(user.soundsPlayed().size(), 1u);
}

// A panel's line is written from its record only when the events are asked
// for, so it must land in its own place however the events grew meanwhile,
// and show the answer as the panel's check left it.
TEST_F(UserTest, PanelLinesShowTheAnswerInTheirPlaceWhenAsked) {
    automation::PanelRecord open;
    open.message = "Choose documents";
    automation::PanelRecord save;
    save.kind = automation::PanelKind::save;
    save.message = "Save the log";

    user.answerNextOpenPanel({"/docs/a.qxp", "/docs/b.qxp"});
    // Keeps the list the panel took, to be compared with the record further down.
    const automation::PathList taken = user.takeOpenPanelAnswer(open).paths;
    user.recordBeep();
    // Asking here writes the first panel's line before more events arrive. The later call must
    // keep that line as it is and not write it again.
    EXPECT_EQ(user.events(),
              (std::vector<std::string>{"open panel \"Choose documents\" answered [\"/docs/a.qxp\", \"/docs/b.qxp\"]",
                                        "beep"}));

    user.answerNextSavePanel("/tmp/log");
    const auto addExtension = [](automation::PanelAnswer& a) {
        // Changes the answer inside the check: "/tmp/log" becomes "/tmp/log.txt", and the returned
        // answer, the event and the record must all show the longer path.
        a.paths.set(0, a.paths[0] + ".txt");
        return std::string();
    };
    EXPECT_EQ(user.takeSavePanelAnswer(save, addExtension).paths, std::vector<std::string>{"/tmp/log.txt"});
    user.answerNextOpenPanel({"/docs/c.qxp"});
    user.takeOpenPanelAnswer(open);
    user.recordSound({"done.aiff", "/sounds/done.aiff"});
    // Two panel lines are still unwritten at this point. They belong at positions 2 and 3, between
    // the beep and the sound.
    EXPECT_EQ(user.events(), (std::vector<std::string>{
                                 "open panel \"Choose documents\" answered [\"/docs/a.qxp\", \"/docs/b.qxp\"]", "beep",
                                 "save panel \"Save the log\" answered [\"/tmp/log.txt\"]",
                                 "open panel \"Choose documents\" answered [\"/docs/c.qxp\"]", "sound \"done.aiff\""}));
    ASSERT_EQ(user.panelsShown().size(), 3u);
    EXPECT_EQ(user.panelsShown()[0].result, taken.get()) << "the record holds what the panel took";
    EXPECT_EQ(user.panelsShown()[1].result, std::vector<std::string>{"/tmp/log.txt"});

    // The holders share one list; a change goes to the one that makes it.
    automation::PathList changed = taken;
    changed.set(1, "/docs/d.qxp");
    // The changed copy began with the same list as the record, so an edit made in place would show
    // up here.
    EXPECT_EQ(user.panelsShown()[0].result, (std::vector<std::string>{"/docs/a.qxp", "/docs/b.qxp"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"/docs/a.qxp", "/docs/d.qxp"}));
}

TEST_F(UserTest, HeldKeysReachEveryToolkitAndResetLetsThemGo) {
    user.holdModifierKeys(automation::kOptionKey);
    // The key is already down when dialogs is registered, so registering has to pass on the
    // current modifiers.
    user.registerToolkit(dialogs);
    EXPECT_EQ(dialogs.held, automation::kOptionKey) << "a toolkit that starts later sees the keys held";
    EXPECT_EQ(cocoa.held, automation::kOptionKey);
    // Letting go must reach both toolkits, not just clear the user's own note of the keys.
    user.reset();
    EXPECT_EQ(cocoa.held, 0u);
    EXPECT_EQ(dialogs.held, 0u);
    EXPECT_EQ(user.heldModifierKeys(), 0u);
    user.click("ok");
    EXPECT_EQ(cocoa.log.back(), "press ok") << "toolkits stay registered";
}

TEST_F(UserTest, StepsRunInOrderAndDescribeThemselves) {
    std::vector<std::string> seen;
    // Calls after later() queue steps instead of acting. The lambda refers to seen, which has to
    // outlive the steps.
    user.later().click("ok").run("look", [&](User&) { seen.emplace_back("look"); }).resizeWindow("main", 800, 600);
    EXPECT_EQ(user.pendingStepDescriptions(),
              (std::vector<std::string>{"click \"ok\"", "look", "resize window \"main\""}));
    // performNextStep takes one step and returns false once the queue is empty, which ends the
    // loop.
    while (user.performNextStep()) {}
    EXPECT_EQ(seen, std::vector<std::string>{"look"});
    EXPECT_EQ(cocoa.log, (std::vector<std::string>{"press ok", "resize main 800x600"}));
    EXPECT_THROW(user.resizeWindow("main", 0, 600), Error);
    // The table has the default single divider, so index 0 exists and the refusal rests on the
    // kind of control.
    EXPECT_THROW(user.dragDivider("list", 0, 10), Error) << "not a split view";
}

// Something between a step and the user (a script's handler) may catch the
// user's failure: the failure still ends the step that started it. Both
// ways: a step taken from inside another step, and an alert nobody answered.
TEST_F(UserTest, AFailureCaughtInsideAStepStillFailsTheStep) {
    struct Case {
        const char* name;
        std::function<void(User&)> inside;
        const char* message;
    };
    // Each function fails inside the outer step. The first takes the queued click on "missing", a
    // control that does not exist; the second shows an alert with no answer queued.
    const std::vector<Case> cases = {
        {"a step inside a step", [](User& u) { u.performNextStep(); }, "No control"},
        {"an alert nobody answered",
         [](User& u) {
             automation::AlertRecord alert;
             alert.messageText = "Sure?";
             alert.buttons = {"OK"};
             u.takeAlertAnswer(alert);
         },
         "No answer is queued for the alert \"Sure?\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty queue, whatever the case before left waiting.
        user.reset();
        std::vector<std::string> seen;
        user.later()
            .run("outer",
                 [&](User& u) {
                     try {
                         c.inside(u);
                     } catch (const std::exception&) {
                         seen.emplace_back("caught");
                     }
                     seen.emplace_back("outer went on");
                 })
            .click("missing");
        try {
            user.performNextStep();
            // Records the failure without leaving the test, so the order of events and the other
            // case are still checked.
            ADD_FAILURE() << "the outer step did not fail";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The outer step caught the error and ran to its end, so the error seen by the caller was
        // raised again after the step returned.
        EXPECT_EQ(seen, (std::vector<std::string>{"caught", "outer went on"}));
    }
    // Once thrown, the failure is gone: the next step is the caller's to take.
    user.clearSteps();
    // The second case never takes its click on "missing", so the queue was cleared first;
    // otherwise that click would run here and throw.
    user.later().run("later", [](User&) {});
    EXPECT_TRUE(user.performNextStep());
}

}  // namespace
