/*
 * Checks modal sessions, sheets, termination and cancel events against a queue of scripted steps
 * and a virtual clock. Steps queued through user.later() run inside the call that drives the
 * session or main loop, so they have to be queued before that call. When a stop or a quit ends the
 * loop, the remaining steps stay queued and pendingStepCount shows them. The fixture's window has
 * one button that counts its clicks and stops the session.
 */
#include "CocoaFixture.h"
#include "cocoa/Find.h"

using namespace cocoa;

namespace {

class ModalSessionTest : public CocoaTest {
protected:
    void SetUp() override {
        // The base set-up goes first. The window is not ordered front here: after a modal run it
        // is visible, and the sheet test shows it by hand.
        CocoaTest::SetUp();
        window = std::make_shared<Window>(Rect(0, 0, 400, 300), "Corvel Lotvane");
        window->setIdentifier("mainWindow");
        auto done = std::make_shared<Button>("Done");
        done->setIdentifier("doneButton");
        done->setAction([this](Object*) {
            ++doneClicks;
            app.stopModal();
        });
        window->contentView().addSubview(done);
    }
    std::shared_ptr<Window> window;
    int doneClicks = 0;
};

TEST_F(ModalSessionTest, SessionTakesQueuedStepsUntilStopModal) {
    // The wait moves the clock to 0.5, the first click stops the session and the second gets no
    // turn, hence one click counted and one step pending.
    user.later().wait(0.5).click("doneButton").click("doneButton");
    ModalResponse r = app.runModalForWindow(*window);
    EXPECT_EQ(r, ModalResponseStop);
    EXPECT_EQ(doneClicks, 1);
    EXPECT_EQ(user.pendingStepCount(), 1u);  // the second click is left for later
    EXPECT_FALSE(app.isModalSessionOpen());
    EXPECT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(RunLoop::current().now(), 0.5);
}

TEST_F(ModalSessionTest, SessionWithoutStepsFailsNamingTheWindowAndNeverSpins) {
    // A repeating timer in the modal mode must not keep an unattended
    // session alive.
    int ticks = 0;
    auto t = Timer::timer(0.3, true, [&](Timer&) { ++ticks; });
    RunLoop::current().addTimer(t, CommonRunLoopModes);
    // Ticks fall at 0.3, 0.6 and 0.9 within this one-second wait. With the steps used up, the
    // session throws instead of ticking on.
    user.later().wait(1.0);
    try {
        app.runModalForWindow(*window);
        FAIL() << "the session should have failed";
    } catch (const automation::Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Corvel Lotvane\" (mainWindow)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(app.isModalSessionOpen());
}

TEST_F(ModalSessionTest, TimerThatStopsTheSessionEndsTheWaitAtThatMoment) {
    // The window-closed check: the user closes the window, a 0.3 s timer in
    // the modal mode notices and ends the session.
    auto check = Timer::timer(0.3, true, [this](Timer& t) {
        if (!window->isVisible()) {
            t.invalidate();
            app.stopModalWithCode(7);
        }
    });
    RunLoop::current().addTimer(check, DefaultRunLoopMode);
    RunLoop::current().addTimer(check, ModalPanelRunLoopMode);
    // The close comes at 0.1, but the check first runs at 0.3; code 7 then ends the session with
    // 9.8 s of the second wait unspent.
    user.later().wait(0.1).closeWindow().wait(10.0);
    EXPECT_EQ(app.runModalForWindow(*window), 7);
    EXPECT_NEAR(RunLoop::current().now(), 0.3, 1e-9);
    EXPECT_EQ(window->closeCount(), 1);
}

TEST_F(ModalSessionTest, SessionApiAndNestedControlsOutsideTheModalWindowAreOutOfReach) {
    Window other(Rect(0, 0, 100, 100), "Other");
    auto b = std::make_shared<Button>("Elsewhere");
    b->setIdentifier("elsewhere");
    other.contentView().addSubview(b);
    other.orderFront();

    ModalSession* s = app.beginModalSession(*window);
    user.later().run("try the other window",
                     [](automation::User& a) { EXPECT_THROW(a.click("elsewhere", "Other"), automation::Error); });
    // Unlike runModalForWindow, this call returns once the queued steps are done, with Continue if
    // none of them stopped the session. The modal window and mode stay in force between calls.
    EXPECT_EQ(app.runModalSession(s), ModalResponseContinue);
    EXPECT_EQ(app.modalWindow(), window.get());
    EXPECT_EQ(RunLoop::current().currentMode(), ModalPanelRunLoopMode);
    user.later().click("doneButton");
    EXPECT_EQ(app.runModalSession(s), ModalResponseStop);
    app.endModalSession(s);
    EXPECT_EQ(app.modalWindow(), nullptr);
    EXPECT_EQ(RunLoop::current().currentMode(), "");
}

TEST_F(ModalSessionTest, SheetCompletionRunsOnEndSheetAndCoversItsParent) {
    Panel sheet(Rect(0, 0, 200, 100), "Preferences");
    sheet.setIdentifier("preferencesWindow");
    auto close = std::make_shared<Button>("Close");
    close->setIdentifier("closeButton");
    ModalResponse got = 0;
    close->setAction([&](Object*) {
        // endSheet hands its code to the completion given to beginSheet; orderOut then takes the
        // panel off the screen.
        window->endSheet(sheet, ModalResponseOK);
        sheet.orderOut();
    });
    sheet.contentView().addSubview(close);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(window->beginSheet(sheet, [&](ModalResponse r) { got = r; }));
    EXPECT_THROW(user.click("doneButton", "mainWindow"), automation::Error);  // behind the sheet
    EXPECT_EQ(cocoa::activeWindow(), &sheet);
    user.click("closeButton");  // the active window is the sheet
    EXPECT_EQ(got, ModalResponseOK);
    EXPECT_EQ(window->attachedSheet(), nullptr);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(ModalSessionTest, TerminateIsRecordedAndEndsTheMainLoop) {
    struct Delegate : ApplicationDelegate {
        TerminateReply reply = TerminateReply::cancel;
        int asked = 0;
        TerminateReply applicationShouldTerminate(Application&) override {
            ++asked;
            return reply;
        }
    } delegate;
    app.setDelegate(&delegate);
    app.finishLaunching();
    EXPECT_TRUE(app.isActive());
    // The delegate still answers cancel, so this request is counted but refused. The second, sent
    // from a step inside run(), ends the loop before the click is taken.
    app.terminate();
    EXPECT_FALSE(app.hasTerminated());
    delegate.reply = TerminateReply::now;
    user.later().run("quit", [this](automation::User&) { app.terminate(); }).click("doneButton");
    app.run();
    EXPECT_TRUE(app.hasTerminated());
    EXPECT_EQ(delegate.asked, 2);
    EXPECT_EQ(user.pendingStepCount(), 1u);
}

TEST_F(ModalSessionTest, CommandPeriodWaitsInTheEventQueueUntilChecked) {
    user.holdModifierKeys(OptionKeyMask | ShiftKeyMask);
    EXPECT_EQ(app.currentModifierFlags(), OptionKeyMask | ShiftKeyMask);
    EXPECT_FALSE(app.checkForUserCancel());
    user.pressKey(u'x');  // no taker: queued, but no cancel
    user.pressCommandPeriod();
    // This only looks: the cancel check after it still finds the event and takes it out, so the
    // next check returns false and just the 'x' remains queued.
    EXPECT_TRUE(app.commandPeriodPressed());
    EXPECT_TRUE(app.checkForUserCancel());
    EXPECT_FALSE(app.checkForUserCancel());
    EXPECT_EQ(app.pendingEventCount(), 1u);
}

}  // namespace
