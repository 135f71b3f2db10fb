// The generation-8 InDesign application's batch, window and panels, with
// the reference "UserAction" and its misbehaving forms.

#include "Lotvane8AppFixture.h"

namespace indesign8 {
namespace {

using namespace indesign8::testing;

// ---- the batch ----

TEST_F(Lotvane8App, PrintSavesEveryDocumentInTheChosenFormatMarksItAndPlaysTheSound) {
    // Each output type is checked by the file's extension and by its first bytes, so a file with
    // the right name but the wrong format fails.
    struct Case {
        int outputType;
        const char* extension;
        const char* magic;
    };
    for (const Case& c : {Case{0, ".ps", "%!PS"}, Case{1, ".pdf", "%PDF"}, Case{2, ".idml", "PK"}}) {
        SCOPED_TRACE(c.extension);
        // Each case starts from a clean state, so files, marks and sounds of the previous format
        // cannot satisfy the checks.
        freshStart();
        startInDesign();
        launch();
        useDocuments({writeDocument("Brochure.indd"), writeDocument("Flyer.indd")});
        // Set after launch, because the start loads the record and would replace a value set
        // earlier.
        SetIntValueToCGlobal(kOutputType, c.outputType);
        engine::GlobalsAccess().setGlobal(Value(true), "playSoundWhenFinished");

        user().click("Print");

        // The number counts the documents from zero in list order: the first gets _000, the second
        // _001.
        const std::vector<std::string> expected{std::string("Brochure_000") + c.extension,
                                                std::string("Flyer_001") + c.extension};
        ASSERT_EQ(outputFiles(), expected);
        // Compares just as many bytes as the expected start has: four for PostScript and PDF, two
        // for the zipped IDML.
        for (const std::string& name : expected)
            EXPECT_EQ(firstBytes(destination() + "/" + name, std::strlen(c.magic)), c.magic);
        EXPECT_EQ(marks(), (std::vector<bool>{true, true}));
        // Stops the test here if no sound was played, since the next line reads the first entry.
        ASSERT_EQ(user().soundsPlayed().size(), 1u);
        EXPECT_EQ(user().soundsPlayed()[0].name, kCompletedSound);
        EXPECT_TRUE(print().howToCancelTextField->isHidden());
        EXPECT_TRUE(scenario::documentNames().empty()) << "the run closes what it opened";
    }
}

TEST_F(Lotvane8App, SimulateWritesNothingMarksNothingAndNeverPlaysTheSound) {
    startInDesign();
    launch();
    useDocuments({writeDocument("Brochure.indd")});
    // The sound is switched on, so the silence checked below comes from simulating and not from
    // the setting.
    engine::GlobalsAccess().setGlobal(Value(true), "playSoundWhenFinished");

    user().click("Simulate");

    EXPECT_TRUE(outputFiles().empty());
    EXPECT_EQ(marks(), std::vector<bool>{false});
    EXPECT_TRUE(user().soundsPlayed().empty());
}

TEST_F(Lotvane8App, RenameAtPrintPrintsARenamedCopyAndRemovesTheTemporaryFolder) {
    startInDesign();
    launch();
    const std::string original = writeDocument("Brochure.indd");
    useDocuments({original});
    // With saving off and renaming on, the result has to arrive as a print job and not as a file
    // in the destination folder.
    SetBoolValueToCGlobal(kSaveToFile, false);
    SetBoolValueToCGlobal(kRenameAtPrint, true);
    SetIntValueToCGlobal(kCopies, 2);

    user().click("Print");

    const auto jobs = printedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The job carries the new name because a renamed copy is printed; the document on disk keeps
    // its own.
    EXPECT_EQ(jobs[0].jobName, "Brochure_000.indd");
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_TRUE(fs::exists(original)) << "the original is never renamed";
    // The temporary folder is moved and not erased: it is gone from the caches and its renamed
    // copy is found in the Trash.
    EXPECT_FALSE(fs::exists(home() + "/Library/Caches/TemporaryItems/UserAction"));
    EXPECT_TRUE(fs::exists(home() + "/.Trash/UserAction/Brochure_000.indd"));
    EXPECT_EQ(marks(), std::vector<bool>{true});
}

TEST_F(Lotvane8App, CancelStopsAtTheNextDocumentAndTheNextRunCanBeCanceledAgain) {
    startInDesign();
    launch();
    useDocuments({writeDocument("A.indd"), writeDocument("B.indd"), writeDocument("C.indd")});
    // Queued before the Print click, because that click does not return until the batch is over;
    // queued steps are carried out during the run.
    user().later().click("Cancel");

    user().click("Print");

    // The button keeps its canceling look after the run has ended; the next run is what restores
    // it.
    EXPECT_EQ(print().cancelProgressButton->title(), kCancelingTitle);
    EXPECT_FALSE(print().cancelProgressButton->isEnabled());
    // The document in progress is finished, and B and C are not begun, so there is one file and
    // one mark.
    EXPECT_EQ(outputFiles(), std::vector<std::string>{"A_000.ps"});
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
    // The flag outlives the run it stopped and is not lowered by the end of that run.
    EXPECT_TRUE(Print::CheckIfPrintHasBeenCanceled());

    // The next run starts with a cancel button the user can press.
    user().later().run("the button is back", [&](automation::User&) {
        // Checked from inside the second run, since runBatch restores the title and the button
        // before it calls the handler.
        EXPECT_EQ(print().cancelProgressButton->title(), "Cancel");
        EXPECT_TRUE(print().cancelProgressButton->isEnabled());
    });
    user().click("Print");
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, true}));
}

TEST_F(Lotvane8App, ADocumentFailingPreflightAsksAndTheAnswerDecides) {
    struct Case {
        const char* button;
        // The numbers belong to the place in the list: with Bad skipped, Good is still _001 and
        // not _000. Bad comes first, so stopping there leaves no files at all.
        std::vector<std::string> files;
        std::vector<bool> marked;
    };
    const std::vector<Case> cases{
        {"Skip Document", {"Good_001.ps"}, {false, true}},
        {"Continue Anyway", {"Bad_000.ps", "Good_001.ps"}, {true, true}},
        {"Stop Printing", {}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        freshStart();
        startInDesign();
        launch();
        // The extra text gives the document a missing font, which makes it fail preflight while
        // Good passes.
        useDocuments({writeDocument("Bad.indd", 1, R"(, "fonts": [{"name": "Futura Bold", "missing": true}])"),
                      writeDocument("Good.indd")});
        SetIntValueToCGlobal(kPreflightAction, 4);
        // The answer is prepared ahead of the click, because the alert is modal and appears in the
        // middle of the run.
        user().answerNextAlert(c.button, "The file \"Bad.indd\" did not pass preflight.");

        user().click("Print");

        EXPECT_EQ(outputFiles(), c.files);
        EXPECT_EQ(marks(), c.marked);
        // One alert for two documents shows that the one passing preflight raises no question.
        ASSERT_EQ(user().alertsShown().size(), 1u);
        const auto& alert = user().alertsShown()[0];
        EXPECT_EQ(alert.style, cocoa::AlertStyle::critical);
        EXPECT_EQ(alert.informativeText, "");
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Skip Document", "Continue Anyway", "Stop Printing"}));
    }
}

TEST_F(Lotvane8App, ThePreflightQuestionAnswersItsCodesAndReturnSkips) {
    startInDesign();
    launch();
    user().answerNextAlert("Skip Document");
    EXPECT_EQ(Print::initiateActionRequired("/Docs/A.indd"), kPreflightSkipDocument);
    // The first button has no case of its own in initiateActionRequired, so this also covers its
    // default branch.
    EXPECT_EQ(user().alertsShown().back().response, cocoa::AlertFirstButtonReturn) << "the default button";
    user().answerNextAlert("Continue Anyway");
    EXPECT_EQ(Print::initiateActionRequired("/Docs/A.indd"), kPreflightContinueAnyway);
    user().answerNextAlert("Stop Printing");
    EXPECT_EQ(Print::initiateActionRequired("/Docs/A.indd"), kPreflightStopPrinting);
    // The question activates the application before it shows the alert.
    EXPECT_TRUE(cocoa::Application::shared().isActive());
}

// ---- scripts that misbehave ----

TEST_F(Lotvane8App, AScriptFailingHalfWayKeepsTheMarksOfWhatItDidAndTheApplicationGoesOn) {
    startInDesign();
    // This form of the script stops after two of the four documents.
    launch(bundleWithFault(1));
    useDocuments({writeDocument("A.indd"), writeDocument("B.indd"), writeDocument("C.indd"), writeDocument("D.indd")});

    user().click("Print");

    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"A_000.ps", "B_001.ps"}));
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(engine::LotvaneGlobals::fileList().size(), 4u) << "no entry is lost";
    // A failed run must lower the flag too, or closing, quitting and printing would be refused
    // from then on.
    EXPECT_FALSE(Print::IsPrintInProgress());
    EXPECT_TRUE(print().howToCancelTextField->isHidden());

    // The window closes normally after the failed run and keeps the settings.
    SetIntValueToCGlobal(kCopies, 7);
    user().closeWindow("Corvel Lotvane");
    EXPECT_TRUE(cocoa::Application::shared().hasTerminated());
    ASSERT_TRUE(fs::exists(settingsFile()));
    // Reads the file up to and including offset 2404, where the number of copies is found, and
    // compares that single byte. The cast avoids a negative value where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(firstBytes(settingsFile(), 2405)[2404]), 7);
}

TEST_F(Lotvane8App, AScriptThatNeverMarksLeavesTheListAsItWas) {
    startInDesign();
    launch(bundleWithFault(2));
    useDocuments({writeDocument("A.indd"), writeDocument("B.indd")});
    // Removal of processed documents is switched on, so a list that stays whole shows that removal
    // depends on the marks and not on the files written.
    G_USERPREFS().setNumber(userPrefsFieldNamed("removeProcessedDocuments"), 1);

    user().click("Print");

    // Both documents were really saved; just the marking is absent in this form of the script.
    EXPECT_EQ(outputFiles().size(), 2u);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(engine::LotvaneGlobals::fileList().size(), 2u) << "only marked entries are ever removed";
}

TEST_F(Lotvane8App, APathTooLongForItsSlotFailsTheRenameAndTouchesNoFile) {
    startInDesign();
    launch(bundleWithFault(3));
    const std::string original = writeDocument("Brochure.indd");
    useDocuments({original});
    // The same settings as in the rename test that succeeds, so the different outcome comes from
    // the script's overlong path.
    SetBoolValueToCGlobal(kSaveToFile, false);
    SetBoolValueToCGlobal(kRenameAtPrint, true);

    user().click("Print");

    EXPECT_EQ(marks(), std::vector<bool>{false});
    // The failed rename also stops the printing: no job is sent under the old name.
    EXPECT_TRUE(printedJobs().empty());
    EXPECT_TRUE(fs::exists(original));
    EXPECT_TRUE(fs::exists(home() + "/.Trash/UserAction/Brochure.indd"))
        << "the copy keeps its name and goes with the temporary folder";
}

// ---- the window ----

TEST_F(Lotvane8App, TheWindowOpensAtLeastAtItsMinimumSizeAndShowsTheCurrentDocument) {
    struct Case {
        int storedWidth, storedHeight;
        double width, height;
    };
    // The first case lies under the minimum on both sides and is raised; the second lies above it
    // and is kept as stored.
    for (const Case& c : {Case{800, 600, 1025, 827}, Case{1300, 900, 1300, 900}}) {
        SCOPED_TRACE(c.storedHeight);
        freshStart();
        startInDesign();
        // Opened before launch, since the window asks for the current document once, while it
        // starts.
        ASSERT_TRUE(scenario::openDocument(writeDocument("Current.indd")));
        // The stored size, as a previous session left it.
        foundation::Dictionary stored{{"windowWidth", Value(c.storedWidth)}, {"windowHeight", Value(c.storedHeight)}};
        cf::Preferences::setAppValue("Preferences", Value(stored), kBundleIdentifier);
        // Writes the value out, so that launch reads it from the stored preferences as a new
        // session would.
        cf::Preferences::appSynchronize(kBundleIdentifier);

        launch();

        EXPECT_EQ(window().mainWindow->frame().size.width, c.width);
        EXPECT_EQ(window().mainWindow->frame().size.height, c.height);
        EXPECT_EQ(window().currentDocumentNameTextField->stringValue(), "Current.indd");
        EXPECT_TRUE(window().currentDocumentButton->isEnabled());
        // The order matters: the validity check comes before the script reports the document. The
        // names are recorded in lower case.
        EXPECT_EQ(handlerNames().at(0), "checkvaliddocumentandindesignversion");
        EXPECT_EQ(handlerNames().at(1), "loadindesigndocumentglobals");
    }
}

TEST_F(Lotvane8App, WithoutADocumentTheCurrentDocumentIsNoneAndNotIncluded) {
    // InDesign is not started here, so the script has no document to report.
    launch();
    EXPECT_EQ(window().currentDocumentNameTextField->stringValue(), std::string(generation8().texts.noCurrentDocument));
    EXPECT_FALSE(window().currentDocumentButton->isEnabled());
    EXPECT_FALSE(GetBoolValueFromCGlobal(48));
    EXPECT_EQ(Window::GetCurrentInDesignAppPath(), std::nullopt);
    // Started after the first lookup found nothing; a remembered result would still be empty on
    // the next line.
    startInDesign();
    EXPECT_EQ(Window::GetCurrentInDesignAppPath(), scenario::applicationPath()) << "looked up anew";
}

TEST_F(Lotvane8App, ClosingQuittingOrPrintingAgainDuringARunIsRefusedWithABeep) {
    startInDesign();
    launch();
    useDocuments({writeDocument("A.indd"), writeDocument("B.indd"), writeDocument("C.indd"), writeDocument("D.indd")});
    // Three steps are queued to happen during one run, and each meets a different guard:
    // windowShouldClose, applicationShouldTerminate and runBatch.
    user()
        .later()
        .closeWindow("Corvel Lotvane")
        .run("quit", [](automation::User&) { cocoa::Application::shared().terminate(nullptr); })
        .click("Print");

    user().click("Print");

    // One beep for each refused step, so none was ignored silently and none went through.
    EXPECT_EQ(user().beepCount(), 3);
    // A second run inside the first would have shown up here as extra or repeated files.
    EXPECT_EQ(outputFiles().size(), 4u) << "each document once";
    EXPECT_FALSE(cocoa::Application::shared().hasTerminated());
    EXPECT_TRUE(window().mainWindow->isVisible());
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true}));
}

// Closing the window and quitting both end the session; neither loses what
// the session changed in the record, the dictionary or the list.
TEST_F(Lotvane8App, ClosingOrQuittingSavesEveryChangeOfTheSession) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the two lambdas below capture nothing.
        void (*end)(automation::User&);
    };
    const Case cases[] = {
        {"closing the window", [](automation::User& u) { u.closeWindow("Corvel Lotvane"); }},
        {"quitting", [](automation::User&) { cocoa::Application::shared().terminate(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        launch();
        const std::string document = writeDocument("Brochure.indd");
        // The three changes end up in three places: the dropped file in the list, the copies in
        // the record and the window size in the dictionary. A clean-up that missed one of them
        // would fail a check below.
        ASSERT_TRUE(user().dropFiles("fileListTableView", {document}));
        user().replaceText("copiesTextField", "12");
        user().resizeWindow("Corvel Lotvane", 1200, 850);

        c.end(user());

        EXPECT_TRUE(cocoa::Application::shared().hasTerminated());
        ASSERT_TRUE(fs::exists(settingsFile()));
        // The same byte of the record as in the test of the failing script, now holding the 12
        // typed above.
        EXPECT_EQ(static_cast<unsigned char>(firstBytes(settingsFile(), 2405)[2404]), 12);
        const auto stored = storedDomain();
        ASSERT_TRUE(stored.has_value());
        const Value* preferences = stored->find("Preferences");
        ASSERT_NE(preferences, nullptr);
        EXPECT_EQ(preferences->find("windowWidth")->integerValue(), 1200);
        EXPECT_EQ(preferences->find("fileListCount")->integerValue(), 1);
        // The list is stored beside the dictionary under its own key; the dictionary holds just
        // its count.
        const Value* list = stored->find("File List");
        ASSERT_TRUE(list != nullptr && list->isArray() && list->arrayValue().size() == 1u);
        EXPECT_EQ(list->arrayValue()[0].find("filePath")->stringValue(), document);
    }
}

// The current document's inclusion is record field 48; the document list
// keeps no setting of it in the dictionary, which holds its six keys only,
// with or without a document open.
TEST_F(Lotvane8App, TheStoredDictionaryKeepsItsSixKeys) {
    struct Case {
        const char* name;
        bool documentOpen;
        bool included;
    };
    for (const Case& c : {Case{"no document open", false, false}, Case{"a document open", true, true}}) {
        SCOPED_TRACE(c.name);
        freshStart();
        // An earlier session left the current document included.
        LoadApplicationCGlobals();
        LoadDefaultUserPrefs();
        SetBoolValueToCGlobal(48, true);
        SaveUserPrefs();
        startInDesign();
        if (c.documentOpen) {
            ASSERT_TRUE(scenario::openDocument(writeDocument("Current.indd")));
        }

        launch();
        // Without a document, loading the controls clears the saved choice, so true becomes false;
        // with one open it stays true.
        EXPECT_EQ(GetBoolValueFromCGlobal(48), c.included);
        user().closeWindow("Corvel Lotvane");

        const auto stored = storedDomain();
        ASSERT_TRUE(stored.has_value());
        const Value* preferences = stored->find("Preferences");
        ASSERT_TRUE(preferences != nullptr && preferences->isDictionary());
        std::vector<std::string> keys;
        for (const auto& [key, value] : preferences->dictionaryValue()) keys.push_back(key);
        // Sorted, so the comparison does not depend on the order in which the dictionary lists its
        // keys.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"destFolderPath", "destFolderSpecified", "fileListCount",
                                                  "playSoundWhenFinished", "windowHeight", "windowWidth"}));
    }
}

TEST_F(Lotvane8App, ASmallPrintLogWindowIsStoredAtTheSizeTheNextStartAccepts) {
    launch();
    // Both sides are below the minimum and have fractions, so cutting off and raising are tested
    // together: 900.7 becomes 1190 and 500.2 becomes 776.
    window().printLogWindow->setFrame(cocoa::Rect(0, 0, 900.7, 500.2));
    user().resizeWindow("Corvel Lotvane", 1200, 850);
    user().closeWindow("Corvel Lotvane");

    EXPECT_TRUE(cocoa::Application::shared().hasTerminated());
    EXPECT_EQ(GetIntValueFromCGlobal(11), 1190);
    EXPECT_EQ(GetIntValueFromCGlobal(12), 776);
    // The record still passes the range check, which is the purpose of the minimum; a failing one
    // would send the settings back to their defaults.
    EXPECT_FALSE(CheckPrefRecordForCorruption());
    // The main window's size is kept apart from the log window's, in the dictionary and not in the
    // record.
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("windowWidth"), 1200);
    EXPECT_EQ(engine::GlobalsAccess::intGlobal("windowHeight"), 850);
}

TEST_F(Lotvane8App, InTheBackgroundTheApplicationComesBackInFrontOfInDesignOnly) {
    startInDesign();
    launch();
    cocoa::Workspace& workspace = cocoa::Workspace::shared();
    // A second application is needed, so that this one can lose the front to something other than
    // InDesign.
    workspace.launchApplication({"com.apple.finder", "Finder", "/System/Library/CoreServices/Finder.app", {}, 0});

    user().switchToApplication("com.apple.finder");
    // Holds its own reference to the timer, so the checks below do not depend on the window
    // keeping it.
    const auto timer = window().bringToFrontTimer();
    ASSERT_TRUE(timer && timer->repeats());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), kBringToFrontInterval);
    // Adding the timer under the common modes is expected to put it in these three.
    EXPECT_EQ(timer->modes(), (std::set<std::string>{cocoa::DefaultRunLoopMode, cocoa::ModalPanelRunLoopMode,
                                                     cocoa::EventTrackingRunLoopMode}));
    // Gives the timer time to fire with the Finder in front; the name Finder.app does not match,
    // so nothing is activated.
    user().wait(10);
    EXPECT_FALSE(cocoa::Application::shared().isActive()) << "the Finder stays in front";

    user().switchToApplication(indesign::kBundleIdentifier);
    // Both switches reach applicationDidResignActive, and without its removal step two timers
    // would be counted here.
    EXPECT_EQ(cocoa::RunLoop::current().timers().size(), 1u) << "resigning again replaces the timer";
    // One interval is enough, since the first firing already finds InDesign in front.
    user().wait(kBringToFrontInterval);
    EXPECT_TRUE(cocoa::Application::shared().isActive());
    EXPECT_EQ(window().bringToFrontTimer(), nullptr) << "becoming active removes it";
}

// ---- pages and preferences ----

TEST_F(Lotvane8App, PageControlsStoreInTheRecordAndRefreshBothExamples) {
    launch();
    // Forgets the handlers called during launch, so the comparison below sees just those caused by
    // the edit.
    scenario::clearHandlerCalls();

    user().replaceText("copiesTextField", "12");
    EXPECT_EQ(GetIntValueFromCGlobal(kCopies), 12);
    // One edit refreshes the example for renaming first and the one for saved files second; the
    // comparison fixes the order as well as the names.
    EXPECT_EQ(handlerNames(),
              (std::vector<std::string>{"callsetrenamefilenameexamplefield", "callsetfilenameexamplefield"}));

    // Counted from here, because earlier steps may have beeped already.
    const long beeps = user().beepCount();
    user().typeText("copiesTextField", "ab");
    EXPECT_GT(user().beepCount(), beeps) << "the formatter refuses letters";
    // Refused letters leave the last accepted number in the record.
    EXPECT_EQ(GetIntValueFromCGlobal(kCopies), 12);

    user().selectMatrixRow("pageTypeMatrix", 1);
    EXPECT_EQ(GetIntValueFromCGlobal(kPageSelection), 1);
    // Row 1 opens the from and to fields and leaves the range field closed; row 2, below, does the
    // reverse.
    EXPECT_TRUE(pages().fromTextField->isEnabled());
    EXPECT_TRUE(pages().toTextField->isEnabled());
    EXPECT_FALSE(pages().rangeTextField->isEnabled());

    user().selectMatrixRow("pageTypeMatrix", 2);
    user().replaceText("rangeTextField", "2-3, 5");
    EXPECT_EQ(G_USERPREFS().pageRangeText(), "2-3, 5");
    // The arrow between 1 and 2 cannot be stored in the record's text, so a question mark takes
    // its place and the length stays three characters.
    user().replaceText("rangeTextField", "1\u21922");
    EXPECT_EQ(G_USERPREFS().pageRangeText(), "1?2") << "a character without a Mac Roman form";
    EXPECT_FALSE(pages().fromTextField->isEnabled());
    EXPECT_TRUE(pages().rangeTextField->isEnabled());

    // Called directly and not through the matrix, so both the record and the enabled fields have
    // to follow.
    Pages::ForceAllPages();
    EXPECT_EQ(GetIntValueFromCGlobal(kPageSelection), 0);
    EXPECT_FALSE(pages().rangeTextField->isEnabled());
}

TEST_F(Lotvane8App, PreferencesStoreInTheRecordAndCheckNowClosesTheSheetAndChecks) {
    launch();
    user().click("Preferences");
    user().choosePopUpItem("duplicateFilesPopUp", "Ask");
    user().setCheckBox("restartSerialNumbersButton", false);
    user().setCheckBox("removeSuccessfulFilesButton", true);
    user().setCheckBox("playSoundWhenFinishedButton", true);
    // The pop-up and the check boxes go to numbered record fields, while the sound setting is read
    // from the dictionary's globals.
    EXPECT_EQ(GetIntValueFromCGlobal(54), 3);
    EXPECT_FALSE(GetBoolValueFromCGlobal(53));
    EXPECT_TRUE(GetBoolValueFromCGlobal(78));
    EXPECT_TRUE(engine::GlobalsAccess::boolGlobal("playSoundWhenFinished"));

    // Pressed with the preferences sheet still open, so the sheet has to go away as part of the
    // same click.
    user().click("Check Now");
    EXPECT_EQ(window().mainWindow->attachedSheet(), nullptr);
    EXPECT_EQ(UpdateChecker::shared().checkCount(), 1);

    user().click("Check for Updates");
    // The count goes from 1 to 2, which shows that both buttons use the same shared checker.
    EXPECT_EQ(UpdateChecker::shared().checkCount(), 2);
    EXPECT_FALSE(window().lastCheckTextField->stringValue().empty());

    user().click("User Guide");
    ASSERT_EQ(user().filesOpened().size(), 1u);
    // Compares the file name alone, because the folder depends on where the bundle lies.
    EXPECT_EQ(fs::path(user().filesOpened()[0]).filename(), std::string(generation8().userGuideResource));
}

// The script enables and disables the destination folder's Choose button on
// the window, as the generation-9 application's script does.
TEST_F(Lotvane8App, TheScriptDisablesAndEnablesTheDestinationFoldersChooseButton) {
    launch();
    const cocoa::Button* choose = engine::LotvaneDestinationFolder::destinationFolderInstance().destFolderButton;
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(choose->isEnabled());
    std::vector<bool> enabled;
    // The script calls back into this method while it runs, so the button can be looked at between
    // the two calls; afterwards just the final state would be visible. The lambda refers to local
    // variables and must not be called once the test has ended.
    osa::registerClassMethod("CategoryTest", "Run:", [&](const osa::Arguments&) {
        osa::callClassMethod("DestinationFolder", "DisableDestFolderButton");
        enabled.push_back(choose->isEnabled());
        osa::callClassMethod("DestinationFolder", "EnableDestFolderButton");
        enabled.push_back(choose->isEnabled());
        return Value();
    });

    ASSERT_TRUE(osa::callHandler(CATEGORY_TEST_SCRIPT, "run", 0, 0));

    // Disabled after the first call, enabled after the second; as the button started enabled, the
    // false proves that the first call reached it.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
}

TEST_F(Lotvane8App, WithoutItsUserGuideTheBundleOpensNothing) {
    // Works on a copy, because the next line deletes a file that the other tests need.
    const std::string bundle = bundleCopy();
    fs::remove(bundle + "/Contents/Resources/" + std::string(generation8().userGuideResource));
    launch(bundle);
    // The click must pass quietly, as launchUserGuide checks for the file before it asks the
    // workspace to open it.
    user().click("User Guide");
    EXPECT_TRUE(user().filesOpened().empty());
}

}  // namespace
}  // namespace indesign8
