// Host dialogs driven through the tiny test procedure (TestDialog.h) as an
// XTension and a user meet them: the messages in order, the default and
// cancel paths, controls by item number, lists, resources and alerts.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "HostTestSupport.h"
#include "TestDialog.h"
#include "automation/Error.h"
#include "automation/User.h"
#include "qxphost/Diagnostics.h"
#include "qxphost/Host.h"
#include "qxphost/HostDialogs.h"
#include "testsupport/ProcessTest.h"
#include "xdk/Kit.h"
#include "xdk/MetalistGroup.h"

namespace {

using namespace qxphost;
using testdialog::entry;
namespace msg = xdk::dlgmsg;
namespace sub = xdk::dlgsub;

// Drives a dialog through real host function groups with a scripted user, and checks what the
// dialog procedure logs and what the calls return. The fixture builds and registers a bundle,
// creates the host, then binds the test procedure to it and adds that procedure as a callback. A
// test queues steps on the shared user, runs the dialog so that the steps act inside it, and then
// reads the log in the shared procedure state. That state and its log last through all runs of one
// test. Teardown expects no live strings or resource files, so tests release what they obtain.
class HostDialogsTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        // The identifier given here must match the one passed to bind below. The two files are
        // read from the test resource folder and written into the bundle under the same names.
        bundle = hosttest::makeBundle(home(), "Dialogs.xnt", "com.example.dialogs", {},
                                      {{"Test.rsrc", fileText("Test.rsrc")}, {"Test.nib", fileText("Test.nib")}});
        ASSERT_TRUE(cf::Bundle::registerBundle(bundle));
        host = std::make_unique<Host>();
        // The lambda looks up function groups through the host member at the time of the call, so
        // the host has to be created before the bind.
        ASSERT_TRUE(testdialog::bind([this](xdk::GroupID id) { return host->funcGroup(id); }, "com.example.dialogs"));
        host->callbacks().add(nullptr, xdk::fourCC("TEST"), testdialog::kCode, testdialog::procedure, {},
                              xdk::kCBActive, xdk::kPriorityNormal);
    }
    void TearDown() override {
        // The procedure is uninstalled while the host whose function groups it uses still exists.
        // The live counts are read after the host is gone, so whatever they still count has
        // outlived it.
        testdialog::uninstall();
        host.reset();
        EXPECT_EQ(liveHostStringCount(), 0);
        EXPECT_EQ(liveResourceFileObjectCount(), 0);
    }
    // Gives a reference to the one shared state, not a copy. Entries from an earlier run in the
    // same test stay in the log until the test clears it.
    static testdialog::State& s() { return testdialog::state(); }
    // Reads the file unchanged into a string. A file that can't be opened gives an empty string
    // rather than an error, so a wrong folder shows up later, when the resources are used.
    static std::string fileText(const std::string& name) {
        std::ifstream in(std::string(TEST_DIALOG_RESOURCES) + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the dialog modally with the steps given.
    std::int32_t runWith(const std::function<void(automation::User&)>& steps) {
        // The steps are queued first because runModal does not return until the dialog has closed.
        // They have to close the dialog themselves: if they run out while it is open, runModal
        // throws.
        user.enqueue("act in the dialog", steps);
        std::int32_t result = -1;
        // An ASSERT can't be used here, since it returns without a value and this method returns a
        // result.
        EXPECT_EQ(s().dialogs->runModal(testdialog::kCode, &result), xdk::kNoErr);
        return result;
    }
    // Looks for an exact entry anywhere in the log. It says nothing about order or how often the
    // entry occurs; tests that care about order compare or search the log themselves.
    bool logged(const std::string& e) const { return std::find(s().log.begin(), s().log.end(), e) != s().log.end(); }
    // Works on the current dialog, so it must be called while one is open. The text is copied into
    // a std::string before the host string is released.
    std::string textOf(xdk::DialogItem item) {
        xdk::HostStringRef t = nullptr;
        s().controls->getText(xdk::kCurrentDialog, item, &t);
        std::string out = xdk::hostStringToUtf8(*s().strings, t);
        s().strings->release(t);
        return out;
    }

    std::string bundle;
    // Held by pointer so that teardown can destroy the host before it reads the live counts,
    // instead of leaving that to the fixture's destructor.
    std::unique_ptr<Host> host;
    automation::User& user = automation::User::shared();
};

// The whole log is compared here, so an extra, missing or repeated message fails this test even
// where the single-entry checks of the other tests would still pass.
TEST_F(HostDialogsTest, DefaultButtonValidatesAcceptsAndClosesAfterTheOpeningMessages) {
    EXPECT_EQ(runWith([](automation::User& u) { u.click("1"); }), xdk::kDialogAccepted);
    const std::vector<std::string> expected{entry(msg::kDescribe), entry(msg::kPrepare), entry(msg::kCreateControls),
                                            entry(msg::kInit),
                                            // Idle while the dialog waits for the user's step.
                                            entry(msg::kIdle), entry(msg::kItemHit, 1, sub::kClicked),
                                            entry(msg::kValidate), entry(msg::kAccept), entry(msg::kClosing)};
    EXPECT_EQ(s().log, expected);
    // The closed dialog must be gone both from the host's list and from the procedure's view of
    // the current dialog.
    EXPECT_TRUE(host->dialogs().openDialogs().empty());
    EXPECT_EQ(s().dialogs->currentDialog(), nullptr);
}

TEST_F(HostDialogsTest, ValidateKeepsTheDialogOpenUntilTheUserCancels) {
    // The answer is queued before the run because the alert comes up in the middle of it, when
    // Print is clicked with Preflight off.
    user.answerNextAlert("OK", "Preflight must be on to print.");
    const std::int32_t result = runWith([](automation::User& u) {
        u.setCheckBox("Preflight", false);
        u.click("Print");
        u.click("Cancel");
    });
    EXPECT_EQ(result, xdk::kDialogCancelled);
    // One refused Print gives one beep and one alert. The following Cancel adds neither.
    EXPECT_EQ(user.beepCount(), 1);
    ASSERT_EQ(user.alertsShown().size(), 1u);
    EXPECT_EQ(user.alertsShown()[0].style, automation::AlertStyle::critical);
    EXPECT_FALSE(logged(entry(msg::kAccept)));
    EXPECT_TRUE(logged(entry(msg::kCancel)));
    // Closing comes last on the cancel path as well, just as it does after an accept.
    EXPECT_EQ(s().log.back(), entry(msg::kClosing));
}

// Runs the dialog once per way out: "3" is clicked as an item number, while "close" is a marker
// that selects closeWindow instead of a click.
TEST_F(HostDialogsTest, ButtonsThatCloseLikeCancelAndTheCloseBoxCancel) {
    for (const char* how : {"3", "close"}) {
        // Without this the second pass would find the cancel message of the first and succeed
        // whatever the close box did.
        s().log.clear();
        // The std::string makes the comparisons with "close" and "3" compare characters; on the
        // raw pointers they would compare addresses.
        const std::string h = how;
        const std::int32_t result = runWith([h](automation::User& u) {
            if (h == "close")
                u.closeWindow();
            else
                u.click(h);
        });
        EXPECT_EQ(result, xdk::kDialogCancelled) << how;
        // The button reports an item hit before it cancels, while the close box cancels with no
        // hit on item 3. The check therefore expects the entry in one pass and its absence in the
        // other.
        EXPECT_EQ(logged(entry(msg::kItemHit, 3, sub::kClicked)), h == "3") << how;
        EXPECT_TRUE(logged(entry(msg::kCancel))) << how;
    }
}

// Both keys go through the same item hits as a mouse click, on item 1 for Return and item 2 for
// Escape, so a procedure needs no separate key handling for them.
TEST_F(HostDialogsTest, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
    EXPECT_EQ(runWith([](automation::User& u) { u.pressKey(u'\r', 0); }), xdk::kDialogAccepted);
    EXPECT_TRUE(logged(entry(msg::kItemHit, 1, sub::kClicked)));
    EXPECT_TRUE(logged(entry(msg::kAccept)));
    // The first run logged an accept, which would break the check below that Escape does not
    // accept.
    s().log.clear();
    EXPECT_EQ(runWith([](automation::User& u) { u.pressKey(0x1B, 0); }), xdk::kDialogCancelled);
    EXPECT_TRUE(logged(entry(msg::kItemHit, 2, sub::kClicked)));
    EXPECT_TRUE(logged(entry(msg::kCancel)));
    EXPECT_FALSE(logged(entry(msg::kAccept)));
}

TEST_F(HostDialogsTest, ControlsByItemNumber) {
    runWith([this](automation::User& u) {
        // The calls on this group pass nullptr as the dialog and reach the one that is open while
        // the steps run.
        const auto& c = *s().controls;
        std::int32_t v = -1;
        // Radio buttons of one group exclude each other.
        u.click("12");
        c.getValue(nullptr, 11, &v);
        EXPECT_EQ(v, 0);
        c.getValue(nullptr, 12, &v);
        EXPECT_EQ(v, 1);
        // A pop-up chosen by title: its index and text; separators count.
        EXPECT_EQ(textOf(20), "Sequence");
        u.choosePopUpItem("20", "Page Range");
        c.getValue(nullptr, 20, &v);
        EXPECT_EQ(v, 3);
        EXPECT_EQ(textOf(20), "Page Range");
        EXPECT_EQ(c.itemCount(nullptr, 20), 4);
        // A number field: typed text, its number and whether it is in range.
        struct Row {
            // With replace false the text is typed onto what the field already holds; with true it
            // takes the place of the old text. The last two members are what editGet must report.
            const char* typed;
            bool replace;
            std::int32_t value;
            bool valid;
        };
        // The first row depends on the field's opening text "5": typing "12" after it gives 512.
        // An out-of-range number keeps its value, so 1000 reads as 1000 but invalid. Text that is
        // no number, an empty field and a number too big for 32 bits read as 0 and invalid.
        // Surrounding spaces are ignored.
        for (const Row& r : {Row{"12", false, 512, true}, Row{"1000", true, 1000, false}, Row{"0", true, 0, false},
                             Row{"7x", true, 0, false}, Row{"", true, 0, false}, Row{" 42 ", true, 42, true},
                             // Leading zeros are no reason to refuse a number.
                             Row{"0000000000042", true, 42, true}, Row{"99999999999", true, 0, false}}) {
            if (r.replace)
                u.replaceText("21", r.typed);
            else
                u.typeText("21", r.typed);
            xdk::HostStringRef t = nullptr;
            // Both outputs start with values the row does not expect, so a call that returns
            // success without filling them in fails the checks.
            std::int32_t value = -1;
            bool valid = !r.valid;
            ASSERT_EQ(c.editGet(nullptr, 21, &t, &value, &valid), xdk::kNoErr);
            s().strings->release(t);
            EXPECT_EQ(value, r.value) << r.typed;
            EXPECT_EQ(valid, r.valid) << r.typed;
        }
        // A full field beeps and keeps its text.
        u.typeText("22", "Batch 12345");
        EXPECT_EQ(textOf(22), "Batch 12");
        EXPECT_EQ(u.beepCount(), 3);
        // Hidden and disabled items are out of reach; unknown items are named.
        EXPECT_THROW(u.click("60"), automation::Error);
        c.setState(nullptr, 10, xdk::kControlDisabled);
        EXPECT_THROW(u.click("Preflight"), automation::Error);
        EXPECT_THROW(u.click("99"), automation::Error);
        // 3 is not one of the control states, and a bad state is told apart from an unknown item:
        // the first gives a bad parameter, the second not found.
        EXPECT_EQ(c.setState(nullptr, 10, 3), xdk::kXTErrBadParameter);
        EXPECT_EQ(c.getValue(nullptr, 99, &v), xdk::kXTErrNotFound);
        u.click("2");
    });
    EXPECT_TRUE(logged(entry(msg::kItemHit, 20, sub::kChanged)));
    EXPECT_TRUE(logged(entry(msg::kItemHit, 12, sub::kClicked)));
}

TEST_F(HostDialogsTest, PictureButtonPopsItsMenuWhileHeld) {
    runWith([this](automation::User& u) {
        // Choosing holds the button down until its menu is up and then picks the titled item. The
        // procedure records the pick in chosenAction, and -1 stands for no choice.
        u.choose("40", "Sort Descending");
        EXPECT_EQ(s().chosenAction, 2);
        // A plain click lets go outside the menu.
        u.click("40");
        EXPECT_EQ(s().chosenAction, -1);
        u.click("2");
    });
    const std::vector<std::string> held{entry(msg::kItemHit, 40, sub::kMouseDown),
                                        entry(msg::kItemHit, 40, sub::kStillDown),
                                        entry(msg::kItemHit, 40, sub::kClicked)};
    // The search wants the three entries next to each other and in this order, so another message
    // between press and release would break the match. Either of the two uses of the button can
    // supply it.
    EXPECT_NE(std::search(s().log.begin(), s().log.end(), held.begin(), held.end()), s().log.end());
}

TEST_F(HostDialogsTest, ListsDrawnRowsSelectionSortAndDrops) {
    // Set before the run because the procedure fills list 30 from these names. Rows count from 0
    // in their order, so "Poster.qxp" is row 1.
    s().documents = {"Brochure.qxp", "Poster.qxp", "Card.qxp"};
    runWith([this](automation::User& u) {
        const auto& l = *s().lists;
        EXPECT_EQ(u.tableRowWithText("30", "Poster.qxp"), 1);
        u.selectTableRows("30", {0, 2});
        std::vector<std::int32_t> selected;
        // Starting from -1 asks for the first selected row, and each answer is the starting point
        // of the next call. Here row goes -1, 0, 2 and then negative, which ends the loop.
        for (std::int32_t row = -1;;) {
            l.nextSelectedRow(nullptr, 30, row, &row);
            if (row < 0) break;
            selected.push_back(row);
        }
        EXPECT_EQ(selected, (std::vector<std::int32_t>{0, 2}));
        // The column list was sorted by the compare procedure when drawing
        // came back: numbers by value, not by text.
        EXPECT_EQ(u.tableRowWithText("31", "Card"), 0);
        EXPECT_EQ(u.tableRowWithText("31", "Flyer"), 2);
        // Turning the order round moves "Flyer", the largest number, from the last row, 2, to row
        // 0. Column 33 is named by its own item number, not by its position in the list.
        l.setSort(nullptr, 31, 33, xdk::kSortDescending);
        EXPECT_EQ(u.tableRowWithText("31", "Flyer"), 0);
        xdk::DialogItem column = 0;
        std::int32_t order = 0;
        l.getSort(nullptr, 31, &column, &order);
        EXPECT_EQ(column, 33);
        EXPECT_EQ(order, xdk::kSortDescending);
        // 34 is not accepted as a column of list 31, and the call reports that instead of ignoring
        // the text.
        EXPECT_EQ(l.setCellText(nullptr, 31, 0, 34, nullptr), xdk::kXTErrBadParameter);
        // A cell with no text gives none; an emptied one gives "".
        std::int32_t added = -1;
        // The index of the new row comes back in added, and the calls below use that index.
        l.addRow(nullptr, 31, -1, &added);
        xdk::HostStringRef cell = nullptr;
        EXPECT_EQ(l.getCellText(nullptr, 31, added, 32, &cell), xdk::kNoErr);
        EXPECT_EQ(cell, nullptr);
        // Passing no string empties the cell. After that it holds an empty string, which the
        // caller must release like any other, unlike the null it gave before.
        l.setCellText(nullptr, 31, added, 32, nullptr);
        l.getCellText(nullptr, 31, added, 32, &cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(s().strings->getLength(cell), 0u);
        s().strings->release(cell);
        // Brings the list back to three rows, numbered 0 to 2, so that row 3 in the next call is
        // one past the end. The row count in the dump below relies on this too.
        l.deleteRow(nullptr, 31, added);
        EXPECT_EQ(l.deleteRow(nullptr, 31, 3), xdk::kXTErrBadParameter);

        // An empty name finds the current dialog. The dump numbers rows from 1, so row 0 of the
        // calls above appears as "row 1".
        const std::string dump = host->dialogs().describe(host->dialogs().find(""));
        EXPECT_NE(dump.find("item 30 list enabled value 0 rows 3\n    row 1 \"Brochure.qxp\" selected\n"),
                  std::string::npos)
            << dump;
        EXPECT_NE(dump.find("    row 1 \"Flyer\" \"100\"\n"), std::string::npos) << dump;

        u.dropFiles("30", {"/tmp/a.qxp", "/tmp/b.qxp"});
        EXPECT_EQ(s().dropped, (std::vector<std::string>{"/tmp/a.qxp", "/tmp/b.qxp"}));
        u.click("2");
    });
    // A drop reaches the procedure as three messages about item 30: the drag entering the list,
    // moving within it, and the drop.
    for (std::int32_t m : {msg::kDragEnter, msg::kDragWithin, msg::kDrop}) EXPECT_TRUE(logged(entry(m, 30)));
}

TEST_F(HostDialogsTest, DumpShowsEveryItemWithKindStateValueAndText) {
    runWith([this](automation::User& u) {
        // Styling visits every item, as a dialog's style pass does.
        const auto& c = *s().controls;
        std::vector<xdk::DialogItem> texts;
        // Positions run from 0 to the count less one and are separate from item numbers, which
        // controlAt returns. Hidden controls are visited too: item 60 is in the result although
        // the dump shows it as hidden.
        for (std::int32_t i = 0; i < c.controlCount(nullptr); ++i) {
            xdk::DialogItem item = 0;
            xdk::DialogControlKind kind{};
            ASSERT_EQ(c.controlAt(nullptr, i, &item, &kind), xdk::kNoErr);
            if (kind == xdk::DialogControlKind::staticText) texts.push_back(item);
        }
        EXPECT_EQ(texts, (std::vector<xdk::DialogItem>{60, 70}));
        // A position equal to the count is one past the last control. The error comes back even
        // with no place given for the outputs.
        EXPECT_EQ(c.controlAt(nullptr, c.controlCount(nullptr), nullptr, nullptr), xdk::kXTErrBadParameter);
        // Font and colors are set before the dump is taken, because the expected line for item 70
        // includes them.
        c.setFont(nullptr, 70, 13, true);
        EXPECT_EQ(c.setColors(nullptr, 70, 0x333333, 0xCCCCCC), xdk::kNoErr);
        // Colors are 24-bit values up to 0xFFFFFF; 0x1000000 is one more and is refused. The
        // expected dump line still has the colors from the call before.
        EXPECT_EQ(c.setColors(nullptr, 70, 0x1000000, 0), xdk::kXTErrBadParameter);
        const std::string dump = host->dialogs().describe(host->dialogs().find("Batch Print"));
        // The newline at the end of each text makes the match fail if the dump adds anything to
        // that line, such as a font or color on an item that has none.
        for (const char* line : {"dialog \"Batch Print\" (resource 22650, dialog 1) modal\n",
                                 "  item 1 defaultButton enabled value 0 \"Print\"\n",
                                 "  item 10 checkBox enabled value 1 \"Preflight\"\n",
                                 "  item 20 popUp enabled value 2 \"Sequence\" items 4\n",
                                 "  item 21 editText enabled value 5 valid \"5\"\n",
                                 "  item 40 pictureButton enabled value 0 items 4 tag \"Add files\"\n",
                                 "  item 60 staticText hidden value 0 \"Secret\"\n",
                                 // One line, split to fit the width.
                                 // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                                 "  item 70 staticText enabled value 0 \"Documents:\" font 13 bold colors #333333 "
                                 "#CCCCCC\n"})
            EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
        // A dialog can be found by title, by the number of its resource or by its own number. All
        // of these lead to the same dialog, and a name that fits none gives null.
        EXPECT_EQ(host->dialogs().find("22650"), host->dialogs().find("dialog 1"));
        EXPECT_EQ(host->dialogs().find("Other"), nullptr);
        u.click("2");
    });
}

TEST_F(HostDialogsTest, ModalDialogWithNoStepsLeftFailsNamingItAndCloses) {
    // A step that does nothing leaves the dialog open with an empty queue. The modal loop then has
    // nothing to wait for and throws instead of hanging.
    user.enqueue("nothing", [](automation::User&) {});
    try {
        s().dialogs->runModal(testdialog::kCode, nullptr);
        FAIL() << "the dialog waited";
    } catch (const automation::Error& e) {
        // The message must contain the dialog's title, so that a script which ran out of steps can
        // be traced to the dialog it was stuck in.
        EXPECT_NE(std::string(e.what()).find("\"Batch Print\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(host->dialogs().openDialogs().empty());
    // Unknown codes and a missing dialog resource are errors, not dialogs.
    EXPECT_EQ(s().dialogs->runModal(0x7F000002, nullptr), xdk::kXTErrNotFound);
    // With neither the procedure's own file nor a current one, the dialog resource can't be found
    // and no dialog opens. The reference is put back afterwards for teardown, which expects no
    // resource file objects left.
    xdk::ResFileRef res = s().res;
    s().res = nullptr;
    s().resources->useResourceFile(nullptr);
    EXPECT_EQ(s().dialogs->runModal(testdialog::kCode, nullptr), xdk::kXTErrNotFound);
    s().res = res;
}

TEST_F(HostDialogsTest, ModelessDialogTakesMessagesAndForgetsItsReferenceWhenClosed) {
    xdk::DialogRef d = nullptr;
    // Returns as soon as the dialog is open, so the test goes on calling it directly rather than
    // through queued steps.
    ASSERT_EQ(s().dialogs->openModeless(testdialog::kCode, &d), xdk::kNoErr);
    EXPECT_EQ(s().dialogs->currentDialog(), d);
    // The procedure shows the first of the two numbers in item 50, so 3 and 10 leave a value of 3
    // there.
    EXPECT_EQ(s().dialogs->sendMessage(d, msg::kIdle, 3, 10, nullptr), xdk::kNoErr);
    std::int32_t progress = 0;
    s().controls->getValue(d, 50, &progress);
    EXPECT_EQ(progress, 3);
    // The user acts in it from the main loop.
    user.click("10", "Batch Print");
    EXPECT_TRUE(logged(entry(msg::kItemHit, 10, sub::kClicked)));
    // A modal dialog over it keeps the user out until it closes.
    runWith([](automation::User& u) {
        // Both dialogs come from the same code and share a title, so they are told apart by
        // number. The modeless one can be clicked again at the end, once the modal one has closed.
        EXPECT_THROW(u.click("10", "dialog 1"), automation::Error);
        u.click("2", "dialog 2");
    });
    user.click("10", "dialog 1");

    // The modal run above ended in a cancel. Its entry has to go before the check that closing by
    // call sends no cancel message.
    s().log.clear();

    EXPECT_EQ(s().dialogs->closeDialog(d), xdk::kNoErr);
    EXPECT_EQ(s().log.back(), entry(msg::kClosing));
    EXPECT_FALSE(logged(entry(msg::kCancel)));
    // A reference to a closed dialog is reported as not found by both function groups, so holding
    // on to one gives an error rather than reaching another dialog.
    EXPECT_EQ(s().dialogs->closeDialog(d), xdk::kXTErrNotFound);
    EXPECT_EQ(s().controls->getValue(d, 50, &progress), xdk::kXTErrNotFound);
    EXPECT_THROW(user.click("10", "Batch Print"), automation::Error);
}

TEST_F(HostDialogsTest, CurrentDialogIsTheCalledOneOrWhatItOpenedSince) {
    // Accepting the modal dialog opens a modeless one (as a batch opens its
    // log); calls on the current dialog then reach the new one.
    xdk::DialogRef second = nullptr;
    std::int32_t currentInAccept = 0, currentBeforeOpen = 0;
    // The hook captures locals of this test by reference and is called from within the procedure,
    // with each message it receives.
    s().onMessage = [&](xdk::DialogMessageRec& m) {
        // The new dialog's own messages arrive here as well. Acting on accept alone, and only
        // while second is null, keeps the hook from opening another dialog.
        if (m.message != msg::kAccept || second != nullptr) return;
        // Read before the open, the current dialog is the one being called, number 1. After the
        // open it is number 2, although the procedure is still handling dialog 1's accept.
        s().dialogs->dialogNumber(xdk::kCurrentDialog, &currentBeforeOpen);
        ASSERT_EQ(s().dialogs->openModeless(testdialog::kCode, &second), xdk::kNoErr);
        s().dialogs->dialogNumber(xdk::kCurrentDialog, &currentInAccept);
        s().controls->setValue(xdk::kCurrentDialog, 50, 7);
    };
    EXPECT_EQ(runWith([](automation::User& u) { u.click("1"); }), xdk::kDialogAccepted);
    EXPECT_EQ(currentBeforeOpen, 1);
    EXPECT_EQ(currentInAccept, 2);
    EXPECT_EQ(s().dialogs->currentDialog(), second);
    std::int32_t progress = 0;
    // Reading through the explicit reference proves that the 7 set on the current dialog went to
    // the new one and not to the dialog being accepted.
    s().controls->getValue(second, 50, &progress);
    EXPECT_EQ(progress, 7);

    // Outside any procedure: the one opened or brought to the front last.
    xdk::DialogRef third = nullptr;
    ASSERT_EQ(s().dialogs->openModeless(testdialog::kCode, &third), xdk::kNoErr);
    EXPECT_EQ(s().dialogs->currentDialog(), third);
    // Bringing a dialog to the front makes it current without opening anything. When it closes,
    // the one behind it becomes current, and after the last one there is none.
    s().dialogs->bringToFront(second);
    EXPECT_EQ(s().dialogs->currentDialog(), second);
    EXPECT_EQ(host->dialogs().find(""), second);
    s().dialogs->closeDialog(second);
    EXPECT_EQ(s().dialogs->currentDialog(), third);
    s().dialogs->closeDialog(third);
    EXPECT_EQ(s().dialogs->currentDialog(), nullptr);
}

TEST_F(HostDialogsTest, StringListsNibMenusAndResourceAlerts) {
    const auto& r = *s().resources;
    struct Row {
        std::int32_t list, index;
        xdk::XTError err;
        const char* text;
    };
    // Entries count from 1, so index 0 is not found, and neither is 4, past the end. Entry 3
    // exists but is not text and counts as missing. The last row asks for a list that does not
    // exist.
    for (const Row& row : {Row{22500, 1, xdk::kNoErr, "Lotvane 7 Preferences"}, Row{22500, 2, xdk::kNoErr, "Untitled"},
                           Row{22500, 0, xdk::kXTErrNotFound, ""}, Row{22500, 4, xdk::kXTErrNotFound, ""},
                           Row{22500, 3, xdk::kXTErrNotFound, ""},  // not a text
                           Row{22501, 1, xdk::kXTErrNotFound, ""}}) {
        xdk::HostStringRef t = nullptr;
        EXPECT_EQ(r.getIndString(nullptr, row.list, row.index, &t), row.err) << row.index;
        EXPECT_EQ(xdk::hostStringToUtf8(*s().strings, t), row.text);
        s().strings->release(t);
    }
    // Resources are looked up by type and number together, and a number with no resource of that
    // type gives false rather than an error.
    EXPECT_TRUE(r.hasResource(nullptr, xdk::fourCC("PICT"), 22531));
    EXPECT_FALSE(r.hasResource(nullptr, xdk::fourCC("PICT"), 22532));
    EXPECT_TRUE(r.hasResource(nullptr, xdk::fourCC("DLOG"), 22650));

    // Menus of the nib: dividers inserted, the checked item.
    xdk::HostStringRef name = xdk::newHostString(*s().strings, "Test");
    xdk::NibRef nib = nullptr;
    // The nib is named without its extension, so "Test" loads Test.nib. No resource file is given,
    // so the current one decides where to look.
    ASSERT_EQ(r.loadNib(nullptr, name, &nib), xdk::kNoErr);
    s().strings->release(name);
    xdk::MenuRef menu = nullptr;
    EXPECT_EQ(r.nibMenu(nib, 22599, &menu), xdk::kXTErrNotFound);
    ASSERT_EQ(r.nibMenu(nib, 22510, &menu), xdk::kNoErr);
    // Positions count from 0 and each insertion shifts what follows. The menu starts with four
    // items; a divider at 3 moves the last to 4, and one at 5 goes at the end, making six.
    EXPECT_EQ(r.insertMenuItem(menu, 3, nullptr), xdk::kNoErr);
    EXPECT_EQ(r.insertMenuItem(menu, 5, nullptr), xdk::kNoErr);
    EXPECT_EQ(r.menuItemCount(menu), 6);
    // Inserting at a position equal to the count appends, but 7 is beyond a menu of six. The value
    // has to name an existing item, so 6 is already too large there.
    EXPECT_EQ(r.insertMenuItem(menu, 7, nullptr), xdk::kXTErrBadParameter);
    EXPECT_EQ(r.setMenuValue(menu, 6), xdk::kXTErrBadParameter);
    xdk::HostStringRef t = nullptr;
    ASSERT_EQ(r.menuItemText(menu, 4, &t), xdk::kNoErr);
    EXPECT_EQ(xdk::hostStringToUtf8(*s().strings, t), "Show in Finder");
    s().strings->release(t);
    r.releaseMenu(menu);
    r.releaseNib(nib);

    // Alerts: the parameter in place of ^0; the host alert's two texts.
    user.answerNextAlert("OK");
    // The parameter contains "^0" itself. The expected message keeps it as it is, which shows that
    // the inserted text is not searched for markers again.
    xdk::HostStringRef param = xdk::newHostString(*s().strings, "Save to File ^0");
    std::int32_t button = 0;
    EXPECT_EQ(s().alerts->resourceAlert(nullptr, 22990, param, &button), xdk::kNoErr);
    s().strings->release(param);
    EXPECT_EQ(button, 1);
    EXPECT_EQ(user.alertsShown().back().messageText, "Save to File ^0 must be on to print.");
    // No answer is queued for this call or for the one with kind 7 below, since both fail before
    // an alert would come up.
    EXPECT_EQ(s().alerts->resourceAlert(nullptr, 22991, nullptr, &button), xdk::kXTErrNotFound);
    user.answerNextAlert("OK");
    xdk::HostStringRef text = xdk::newHostString(*s().strings, "There are no documents to print.");
    EXPECT_EQ(s().alerts->showAlert(xdk::kAlertNote, text, nullptr, 0, &button), xdk::kNoErr);
    s().strings->release(text);
    EXPECT_EQ(user.alertsShown().back().style, automation::AlertStyle::informational);
    EXPECT_EQ(s().alerts->showAlert(7, nullptr, nullptr, 0, &button), xdk::kXTErrBadParameter);
}

TEST_F(HostDialogsTest, ResourceFilesThatAreMissingOrBroken) {
    // The first file is JSON cut off in the middle. The second is valid JSON but a list where an
    // object of resources is expected. Both count as bad parameters, while a missing file or an
    // unknown bundle is not found.
    hosttest::makeBundle(home(), "Broken.xnt", "com.example.broken", {},
                         {{"Broken.rsrc", "{\"STR#\": "}, {"List.rsrc", "[1, 2]"}, {"Bad.nib", "nonsense"}});
    ASSERT_TRUE(cf::Bundle::registerBundle(home() + "/Broken.xnt"));
    const auto& r = *s().resources;
    struct Row {
        const char* bundle;
        const char* file;
        xdk::XTError err;
    };
    for (const Row& row : {Row{"com.example.broken", "Broken.rsrc", xdk::kXTErrBadParameter},
                           Row{"com.example.broken", "List.rsrc", xdk::kXTErrBadParameter},
                           Row{"com.example.broken", "Missing.rsrc", xdk::kXTErrNotFound},
                           Row{"com.example.nobody", "Test.rsrc", xdk::kXTErrNotFound}}) {
        xdk::HostStringRef id = xdk::newHostString(*s().strings, row.bundle);
        xdk::HostStringRef file = xdk::newHostString(*s().strings, row.file);
        xdk::ResFileRef res = nullptr;
        EXPECT_EQ(r.openResourceFile(id, file, &res), row.err) << row.file;
        // A failed open leaves no file behind, so there is nothing to close.
        EXPECT_EQ(res, nullptr);
        s().strings->release(id);
        s().strings->release(file);
    }
    // The current file stays the one opened last successfully.
    EXPECT_EQ(r.currentResourceFile(), s().res);
    for (const char* nibName : {"Bad", "Missing", "../Test"}) {
        xdk::HostStringRef name = xdk::newHostString(*s().strings, nibName);
        xdk::NibRef nib = nullptr;
        // The check is that loading fails and gives no nib; which error each name gets is left
        // open. The last name tries to step out of the folder with "..", which must not load a
        // nib.
        EXPECT_NE(r.loadNib(nullptr, name, &nib), xdk::kNoErr) << nibName;
        EXPECT_EQ(nib, nullptr);
        s().strings->release(name);
    }
}

// A nib's menu key names a menu only when it is exactly the id's decimal
// text, as resources are looked up: " 8", "+8", "008", "-0" and a number
// past the id's range (2^32 + 22501) name none, and never replace the menu
// whose id they would wrap to.
TEST_F(HostDialogsTest, NibMenuKeysCountOnlyAsTheIdWritten) {
    // The titles tell which key was used: 4294989797 is 2^32 + 22501, so a key cut to 32 bits
    // would put "Wrapped" where "Right" belongs. 2147483648 is 2^31 and would wrap to INT32_MIN.
    hosttest::makeBundle(
        home(), "Keys.xnt", "com.example.keys", {},
        {{"Keys.rsrc", "{}"}, {"Keys.nib", R"({"menus": {"22501": ["Right"], "4294989797": ["Wrapped"], "7": ["Seven"],
                                                     "-7": ["Minus"], " 8": ["Space"], "+8": ["Plus"],
                                                     "008": ["Zeros"], "-0": ["Minus zero"], "2147483648": ["Big"]}})"}});
    ASSERT_TRUE(cf::Bundle::registerBundle(home() + "/Keys.xnt"));
    const auto& r = *s().resources;
    xdk::HostStringRef id = xdk::newHostString(*s().strings, "com.example.keys");
    xdk::HostStringRef file = xdk::newHostString(*s().strings, "Keys.rsrc");
    xdk::ResFileRef res = nullptr;
    ASSERT_EQ(r.openResourceFile(id, file, &res), xdk::kNoErr);
    s().strings->release(id);
    s().strings->release(file);
    xdk::HostStringRef name = xdk::newHostString(*s().strings, "Keys");
    xdk::NibRef nib = nullptr;
    // The file just opened is passed explicitly, so the nib is taken from its bundle and not from
    // that of the procedure's file.
    ASSERT_EQ(r.loadNib(res, name, &nib), xdk::kNoErr);
    s().strings->release(name);

    // An empty title means the menu must not exist. Number 8 covers the three odd spellings of it,
    // 0 covers "-0", and INT32_MIN covers the key past the range. The plain "-7" is a proper
    // negative number and is found.
    for (const auto& [menuID, title] : std::vector<std::pair<std::int32_t, std::string>>{
             {22501, "Right"}, {7, "Seven"}, {-7, "Minus"}, {8, ""}, {0, ""}, {INT32_MIN, ""}}) {
        xdk::MenuRef menu = nullptr;
        const xdk::XTError err = r.nibMenu(nib, menuID, &menu);
        if (title.empty()) {
            EXPECT_EQ(err, xdk::kXTErrNotFound) << menuID;
            continue;
        }
        ASSERT_EQ(err, xdk::kNoErr) << menuID;
        xdk::HostStringRef t = nullptr;
        ASSERT_EQ(r.menuItemText(menu, 0, &t), xdk::kNoErr);
        EXPECT_EQ(xdk::hostStringToUtf8(*s().strings, t), title) << menuID;
        s().strings->release(t);
        r.releaseMenu(menu);
    }
    r.releaseNib(nib);
    // Teardown counts resource file objects, so a file opened by the test is closed by the test.
    r.closeResourceFile(res);
}

// Members of the wrong kind in a dialog or alert resource (found by the
// resource harness: a title that is a list stopped the host) read as absent.
TEST_F(HostDialogsTest, ResourceMembersOfTheWrongKindReadAsAbsent) {
    // Each of these members has the wrong JSON type: a list, a number or an object where text
    // belongs, and a list as the alert's kind. The surrounding structure is sound, so the file
    // itself opens.
    hosttest::makeBundle(
        home(), "Odd.xnt", "com.example.odd", {},
        {{"Odd.rsrc", R"({"DLOG": {"22650": {"title": [1], "items": [{"item": 1, "kind": 5, "title": {}}]}},
                                          "ALRT": {"22990": {"text": 7, "kind": ["stop"]}}})"}});
    ASSERT_TRUE(cf::Bundle::registerBundle(home() + "/Odd.xnt"));
    xdk::HostStringRef id = xdk::newHostString(*s().strings, "com.example.odd");
    xdk::HostStringRef file = xdk::newHostString(*s().strings, "Odd.rsrc");
    xdk::ResFileRef odd = nullptr;
    ASSERT_EQ(s().resources->openResourceFile(id, file, &odd), xdk::kNoErr);
    s().strings->release(id);
    s().strings->release(file);
    const xdk::ResFileRef own = s().res;
    // The procedure takes its dialog from this file, so swapping the reference makes it open the
    // odd resource under the same number. The old reference is restored before the odd file is
    // closed, so the state does not keep a closed one.
    s().res = odd;
    xdk::DialogRef dialog = nullptr;
    EXPECT_EQ(s().dialogs->openModeless(testdialog::kCode, &dialog), xdk::kNoErr);
    EXPECT_EQ(textOf(1), "") << "an item whose title is not text has none";
    EXPECT_EQ(s().dialogs->closeDialog(dialog), xdk::kNoErr);
    user.answerNextAlert("OK");
    std::int32_t button = 0;
    EXPECT_EQ(s().alerts->resourceAlert(odd, 22990, nullptr, &button), xdk::kNoErr);
    EXPECT_EQ(user.alertsShown().back().messageText, "");
    // An unreadable kind falls back to the default instead of failing the call, and the unreadable
    // text gives an empty message.
    EXPECT_EQ(user.alertsShown().back().style, automation::AlertStyle::warning) << "the default kind, caution";
    s().res = own;
    s().resources->closeResourceFile(odd);
}

TEST_F(HostDialogsTest, ItemListsAreCopiesAndAPictureControlShowsTheirFirstPicture) {
    const auto* m = reinterpret_cast<const xdk::XTMetalistGroup*>(host->funcGroup(xdk::group::kXTMetalist));
    ASSERT_NE(m, nullptr);
    // Packs a picture number into four bytes, lowest first: 22516 is 0x57F4 and becomes F4 57 00
    // 00. The conversion to unsigned comes first so that the shifts are also well defined for a
    // negative number.
    const auto picture = [](std::int32_t id) {
        const auto u = static_cast<std::uint32_t>(id);
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                           static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    };
    xdk::MetalistRef list = nullptr;
    ASSERT_EQ(m->newMetalist(&list), xdk::kNoErr);
    EXPECT_EQ(m->addItem(list, xdk::kMetalistPicture, 0, "abc", 3), xdk::kXTErrBadParameter) << "a picture is 4 bytes";
    EXPECT_EQ(m->addItem(list, xdk::kMetalistData, 0, nullptr, 2), xdk::kXTErrBadParameter);
    // A data item goes in front of the two pictures on purpose, so that the first picture is not
    // the first item when the control looks for it.
    EXPECT_EQ(m->addItem(list, xdk::kMetalistData, 0, "x", 1), xdk::kNoErr);
    EXPECT_EQ(m->addItem(list, xdk::kMetalistPicture, 0, picture(22516).data(), 4), xdk::kNoErr);
    EXPECT_EQ(m->addItem(list, xdk::kMetalistPicture, 0, picture(22517).data(), 4), xdk::kNoErr);
    std::uint8_t byte = 0;
    std::uint32_t length = 0;
    // The two refused items were not added, so the list holds positions 0 to 2 and 3 is past the
    // end.
    EXPECT_EQ(m->getItem(list, 3, nullptr, nullptr, &byte, 1, &length), xdk::kXTErrNotFound);
    EXPECT_EQ(m->deleteItem(list, -1), xdk::kXTErrNotFound);

    runWith([&](automation::User& u) {
        // Starts as an arbitrary non-null address that is never followed, so the null check below
        // proves that the call wrote its output.
        xdk::MetalistRef got = reinterpret_cast<xdk::MetalistRef>(&byte);
        EXPECT_EQ(m->getControlMetalist(xdk::kCurrentDialog, 40, &got), xdk::kNoErr);
        EXPECT_EQ(got, nullptr) << "no list until given one";
        EXPECT_EQ(m->setControlMetalist(xdk::kCurrentDialog, 40, list), xdk::kNoErr);
        EXPECT_EQ(m->setControlMetalist(xdk::kCurrentDialog, 99, list), xdk::kXTErrNotFound);
        std::int32_t shown = 0;
        s().controls->getPicture(xdk::kCurrentDialog, 40, &shown);
        // The control shows 22516: it passes over the data item at position 0 and takes the first
        // picture, not the last.
        EXPECT_EQ(shown, 22516);
        // The control keeps its own copy: changing or disposing ours leaves it.
        m->deleteItem(list, 0);
        m->disposeMetalist(list);
        // The list handed back belongs to the caller, who disposes it. It still has three items
        // although one was deleted from the original after it was set.
        ASSERT_EQ(m->getControlMetalist(xdk::kCurrentDialog, 40, &got), xdk::kNoErr);
        EXPECT_EQ(m->itemCount(got), 3);
        m->disposeMetalist(got);
        // Setting no list removes the control's copy, and the next get gives null again, as before
        // the first set.
        EXPECT_EQ(m->setControlMetalist(xdk::kCurrentDialog, 40, nullptr), xdk::kNoErr);
        ASSERT_EQ(m->getControlMetalist(xdk::kCurrentDialog, 40, &got), xdk::kNoErr);
        EXPECT_EQ(got, nullptr);
        u.click("2");
    });
    // Counted after the dialog has closed, so lists made by the test, handed out by the host and
    // kept by the control must all be gone by now.
    EXPECT_EQ(liveMetalistCount(), 0);
}

}  // namespace
