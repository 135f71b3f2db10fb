// The simulated InDesign as an application: its entry in the workspace,
// launching and quitting, the front, the modal dialog that blocks scripts,
// documents, presets and the failures set for script handlers.

#include "InDesignFixture.h"

#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/Workspace.h"

namespace {

using indesign_test::errorOf;
using namespace indesign;
namespace fs = std::filesystem;

// Sets scenes with the scenario functions, which stand for the user and the system, and then asks
// the scripting dictionary, whose refusals come back as numbers through errorOf. Both sides work
// on one process-wide state, so a dialog shown or a printer removed by the scenario decides what
// the next dictionary call answers. A copy must be launched before the dictionary answers;
// openSimple launches one when none runs. One table of calls runs twice, without InDesign and
// under a modal dialog, to hold the dictionary's guards to one error number in each situation.
class Application : public indesign_test::InDesignTest {};

TEST_F(Application, ALaunchedCopyIsARunningApplicationWhoseBundleGivesItsVersion) {
    std::vector<std::string> launched;
    // Added before the launch, because a notification reaches only the observers registered when
    // it is posted.
    cocoa::Workspace::shared().notificationCenter().addObserver(
        cocoa::WorkspaceDidLaunchApplicationNotification, nullptr, [&](const cocoa::Notification& n) {
            launched.push_back(n.userInfo.at(cocoa::ApplicationPathKey).stringValue());
        });
    launch("11.0.1");

    const std::string path = home() + "/Applications/Adobe InDesign CC 2015/Adobe InDesign CC 2015.app";
    EXPECT_EQ(scenario::applicationPath(), path);
    EXPECT_EQ(launched, std::vector<std::string>{path});
    const auto apps = cocoa::Workspace::shared().runningApplications();
    // The workspace may list other applications too, so the copy is picked by its bundle path and
    // not by its place in the list.
    const auto it = std::find_if(apps.begin(), apps.end(), [&](const auto& a) { return a.bundlePath == path; });
    ASSERT_NE(it, apps.end());
    EXPECT_EQ(it->bundleIdentifier, "com.adobe.InDesign");
    EXPECT_EQ(it->localizedName, "Adobe InDesign CC 2015");
    // Launching leaves the copy in the background; scenario::bringToFront() is a separate step.
    EXPECT_FALSE(it->active);
    // The two plist checks read the bundle on disk, so a launch has to leave a folder with an
    // Info.plist at the path, not just an entry in memory.
    EXPECT_EQ(cf::infoPlistString(path, "CFBundleShortVersionString"), "11.0.1");
    EXPECT_EQ(cf::infoPlistString(path, "CFBundleIdentifier"), "com.adobe.InDesign");
    EXPECT_EQ(version(), "11.0.1");

    std::string error;
    // Empty options lead to the same path as the running copy. A path stands for one copy, so the
    // second launch is refused with a reason and the first goes on.
    EXPECT_FALSE(scenario::launch({}, &error)) << "a second copy at the same path";
    EXPECT_NE(error.find("running already"), std::string::npos);
}

TEST_F(Application, EachVersionHasItsReleaseFolder) {
    // The release name appears twice in the path, once for the folder and once for the ".app" in
    // it: 10.2 gives "CC 2014" in both places, while 12.0 gives the bare product name.
    EXPECT_EQ(defaultApplicationPath("10.2"),
              home() + "/Applications/Adobe InDesign CC 2014/Adobe InDesign CC 2014.app");
    EXPECT_EQ(defaultApplicationPath("8.0"), home() + "/Applications/Adobe InDesign CS6/Adobe InDesign CS6.app");
    EXPECT_EQ(defaultApplicationPath("12.0"), home() + "/Applications/Adobe InDesign/Adobe InDesign.app");
}

// Launch order decides who answers scripts. With 10.2 then 11.0.1 running, 10.2 answers; once
// 11.0.1 has quit and come back it stands behind 10.2, and it takes over when 10.2 quits. The open
// documents belong to the copy that answers, so they vanish with 10.2 and the successor starts
// with none.
TEST_F(Application, ScriptsTalkToTheEarliestCopyStillRunning) {
    launch("10.2");
    launch("11.0.1");
    openSimple();
    EXPECT_EQ(version(), "10.2");
    ASSERT_TRUE(scenario::quit(defaultApplicationPath("11.0.1")));
    EXPECT_EQ(documentCount(), 1) << "quitting the other copy leaves this one's documents";
    launch("11.0.1");
    // Without a path, quit ends the copy scripts talk to, here 10.2.
    ASSERT_TRUE(scenario::quit());
    EXPECT_EQ(version(), "11.0.1");
    EXPECT_EQ(documentCount(), 0);
    // A path where no copy runs is answered with false and changes nothing.
    EXPECT_FALSE(scenario::quit("/Applications/none.app"));
}

TEST_F(Application, QuittingClosesEverythingAndTellsTheWorkspace) {
    const DocumentId doc = openSimple();
    scenario::showModalDialog();
    std::vector<std::string> terminated;
    cocoa::Workspace::shared().notificationCenter().addObserver(
        cocoa::WorkspaceDidTerminateApplicationNotification, nullptr, [&](const cocoa::Notification& n) {
            terminated.push_back(n.userInfo.at(cocoa::ApplicationPathKey).stringValue());
            // The running copy must be taken out of the state before the notification goes out. In
            // the other order an observer that asks about InDesign would be told it still runs.
            EXPECT_FALSE(scenario::isRunning()) << "an observer already finds InDesign gone";
        });
    ASSERT_TRUE(scenario::quit());
    // Checked straight after the quit, so the observers must have been called by the time quit
    // returns, and once for the one copy.
    EXPECT_EQ(terminated.size(), 1u);
    EXPECT_FALSE(scenario::isRunning());
    // The id belonged to a document that is now closed, yet the answer is the lost connection and
    // not an invalid object: whether InDesign runs is checked before the id is looked up.
    EXPECT_EQ(errorOf([&] { documentProperties(doc); }), kErrorConnectionInvalid);
    launch();
    // modalState itself needs a running InDesign, so a new copy has to be launched before the test
    // can see that the old dialog is gone.
    EXPECT_FALSE(modalState()) << "the dialog went with the quit";
    EXPECT_EQ(documentCount(), 0);
}

TEST_F(Application, ACopyQuitFromOutsideIsGone) {
    launch();
    // This goes past the scenario and ends the application in the workspace alone. The simulation
    // has to compare its copies with the workspace's list when next asked, or it would go on
    // answering for a copy that has gone.
    ASSERT_TRUE(cocoa::Workspace::shared().terminateApplication(scenario::applicationPath()));
    EXPECT_FALSE(scenario::isRunning());
    EXPECT_EQ(errorOf([] { documentCount(); }), kErrorConnectionInvalid);
}

TEST_F(Application, BringingInDesignToTheFrontMakesThisApplicationResign) {
    // This process takes part in the workspace as an application of its own; it is made active
    // first so that there is something to lose when InDesign comes forward.
    cocoa::Application::shared().setIdentity("Lotvane", "com.corvelsoftware.test");
    cocoa::Application::shared().activateIgnoringOtherApps();
    EXPECT_FALSE(scenario::bringToFront()) << "not running";
    launch();
    // One application is in front at a time, so activating InDesign makes this process inactive,
    // and activating this process again below takes the front back.
    ASSERT_TRUE(scenario::bringToFront());
    EXPECT_FALSE(cocoa::Application::shared().isActive());
    const auto front = cocoa::Workspace::shared().frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->localizedName, "Adobe InDesign CC 2015");
    cocoa::Application::shared().activateIgnoringOtherApps();
    EXPECT_TRUE(cocoa::Workspace::shared().frontmostApplication()->isCurrent);
}

// Every call of the dictionary but the few that say otherwise.
const std::vector<std::pair<const char*, std::function<void()>>>& blockedCalls() {
    // Built once and shared by the two tests below. The arguments need not lead anywhere, as with
    // "/none.indd", because the guard has to throw before a call looks at them. version and
    // modalState are left out: they need a running copy but still answer under a dialog. A new
    // dictionary call that a dialog blocks belongs in this table.
    static const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"documentCount", [] { documentCount(); }},
        {"documents", [] { documents(); }},
        {"activeDocument", [] { activeDocument(); }},
        {"userInteractionLevel", [] { userInteractionLevel(); }},
        {"setUserInteractionLevel", [] { setUserInteractionLevel(UserInteractionLevel::neverInteract); }},
        {"pdfExportPresetNames", [] { pdfExportPresetNames(); }},
        {"printerPresetNames", [] { printerPresetNames(); }},
        {"printerPreset", [] { printerPreset("[Default]"); }},
        {"printerPresetAt", [] { printerPresetAt(0); }},
        {"pdfExportPreset", [] { pdfExportPreset("[High Quality Print]"); }},
        {"openDocument", [] { openDocument("/none.indd"); }},
        {"closeDocument", [] { closeDocument(1); }},
        {"documentProperties", [] { documentProperties(1); }},
        {"pageNames", [] { pageNames(1); }},
        {"pageName", [] { pageName(1, 1); }},
        {"fonts", [] { fonts(1); }},
        {"textFrames", [] { textFrames(1); }},
        {"links", [] { links(1); }},
        {"updateLink", [] { updateLink(1, 0); }},
        {"placeSlugText", [] { placeSlugText(1, 1, "x", 0); }},
        {"removeSlugTexts", [] { removeSlugTexts(1); }},
        {"slugText", [] { slugText(1, 1); }},
        {"printDocument",
         [] {
             // The fields are, in order, the printer preset, the page range, the number of copies
             // and the PostScript file.
             printDocument(1, {"[Default]", "", 1, ""});
         }},
        {"exportPdf",
         [] {
             exportPdf(1, "/tmp/x.pdf", {"[High Quality Print]", ""});
         }},
        {"exportIdml", [] { exportIdml(1, "/tmp/x.idml"); }},
        {"exportInx", [] { exportInx(1, "/tmp/x.inx"); }},
        {"packageDocument", [] { packageDocument(1, "/tmp"); }},
    };
    return calls;
}

TEST_F(Application, WithoutInDesignEveryCallAnswersThatTheConnectionIsInvalid) {
    // The name is printed with a mismatch; without it a failure would not tell which entry of the
    // table gave the wrong number.
    for (const auto& [name, call] : blockedCalls()) EXPECT_EQ(errorOf(call), kErrorConnectionInvalid) << name;
    // These two are not in the table, so their need for a running copy is checked here.
    EXPECT_EQ(errorOf([] { version(); }), kErrorConnectionInvalid);
    EXPECT_EQ(errorOf([] { modalState(); }), kErrorConnectionInvalid);
    EXPECT_FALSE(scenario::showModalDialog());
}

TEST_F(Application, AModalDialogBlocksEveryCallButTheQuestionWhetherOneIsOpen) {
    // Several entries act on document 1. It has to be really open, or an error about the object
    // could not be told from a guard that was skipped.
    ASSERT_EQ(openSimple(), 1) << "the table's calls address document 1";
    // Set before the dialog appears, since the setter is itself one of the blocked calls.
    setUserInteractionLevel(UserInteractionLevel::neverInteract);
    ASSERT_TRUE(scenario::showModalDialog("Print"));
    EXPECT_TRUE(modalState());
    EXPECT_TRUE(scenario::modalDialogShowing());
    // The scenario's reader goes round the guard; the dictionary's function of the same name is in
    // the table and is refused.
    EXPECT_EQ(scenario::userInteractionLevel(), UserInteractionLevel::neverInteract) << "a test still reads it";
    EXPECT_EQ(version(), "11.0.1");
    for (const auto& [name, call] : blockedCalls()) {
        std::string message;
        EXPECT_EQ(errorOf(call, &message), kErrorModalDialogOpen) << name;
        EXPECT_EQ(message, "Cannot handle the request because a modal dialog or alert is active.") << name;
    }
    // The table includes closeDocument(1), so a document that is still open shows that the guard
    // threw before the call did its work. The names come from the scenario because documents() is
    // blocked at this point.
    EXPECT_EQ(scenario::documentNames(), std::vector<std::string>{"Brochure.indd"}) << "nothing was closed";
    scenario::dismissModalDialog();
    EXPECT_FALSE(modalState());
    EXPECT_FALSE(scenario::modalDialogShowing());
    EXPECT_EQ(documentCount(), 1);
}

TEST_F(Application, OpeningADocumentAnswersAsInDesignWouldForEveryKindOfFile) {
    launch();
    std::string message;
    EXPECT_EQ(errorOf([&] { openDocument(home() + "/none.indd"); }, &message), kErrorFileNotFound);
    EXPECT_NE(message.find("none.indd"), std::string::npos);
    // The text stops inside the "pages" list. The file exists, so the answer is "cannot open" and
    // not "not found", and the message gives the file's name without its folder.
    const std::string broken = writeDocument("Broken.indd", "{\"type\": \"indesign\", \"pages\": [");
    EXPECT_EQ(errorOf([&] { openDocument(broken); }, &message), kErrorCannotOpenDocument);
    EXPECT_EQ(message, "Cannot open the document \"Broken.indd\": it is not valid JSON.");
    // This is valid JSON that contradicts itself: "pageCount" says 5 and "pages" makes 2. It is
    // refused like a broken file, not opened with one of the two numbers.
    const std::string lying = writeDocument("Lying.indd", R"({"type": "indesign", "pageCount": 5, "pages": 2})");
    EXPECT_EQ(errorOf([&] { openDocument(lying); }), kErrorCannotOpenDocument);
    EXPECT_EQ(errorOf([&] { openDocument(home()); }), kErrorFileNotFound) << "a folder";
    // The length 5 counts the NUL and ".txt"; without it the string would end at the NUL and add
    // nothing. Cut.indd exists, so a check that stopped at the NUL would find it and open the
    // wrong path.
    const std::string cut = writeDocument("Cut.indd", R"({"type": "indesign"})") + std::string("\0.txt", 5);
    EXPECT_EQ(errorOf([&] { openDocument(cut); }), kErrorFileNotFound) << "a path that a NUL would cut short";
    // A refused file leaves no document behind, whichever step refused it.
    EXPECT_EQ(documentCount(), 0);

    std::string error;
    // The scenario reports the same refusal as a reason in words instead of an error number.
    EXPECT_FALSE(scenario::openDocument(lying, &error));
    EXPECT_NE(error.find("\"pageCount\" says 5"), std::string::npos) << error;
}

TEST_F(Application, OpenDocumentsAreKnownByIdFrontFirst) {
    const DocumentId first = openSimple("First.indd", 2);
    const DocumentId second = openSimple("Second.indd", 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(activeDocument(), second);
    EXPECT_EQ(documents(), (std::vector<DocumentId>{second, first}));

    // The file is recognised by its path and moved to the front of the list. No new id is handed
    // out, so ids a script already holds stay good.
    EXPECT_EQ(openDocument(home() + "/First.indd"), first) << "an open file comes to the front, same id";
    EXPECT_EQ(activeDocument(), first);

    const DocumentProperties p = documentProperties(first);
    EXPECT_EQ(p.name, "First.indd");
    EXPECT_EQ(p.filePath, home() + "/First.indd");
    // Finding the volume name at position 0 makes this a test of how the path begins. The last 11
    // characters, checked next, are the colon and "First.indd".
    EXPECT_EQ(p.hfsPath.rfind("Macintosh HD:", 0), 0u) << p.hfsPath;
    EXPECT_EQ(p.hfsPath.substr(p.hfsPath.size() - 11), ":First.indd");
    EXPECT_TRUE(p.saved);
    EXPECT_EQ(p.pageCount, 2);

    closeDocument(first);
    EXPECT_EQ(errorOf([&] { documentProperties(first); }), kErrorObjectInvalid);
    // A second close is an error of its own and not a silent success, because the id no longer
    // names an open document.
    EXPECT_EQ(errorOf([&] { closeDocument(first); }), kErrorObjectInvalid);
    EXPECT_EQ(documentCount(), 1);
    // The first two documents took ids 1 and 2, and bringing First.indd to the front took none, so
    // reopening it after the close gives 3. A script that kept the old id gets an error instead of
    // another document.
    EXPECT_EQ(openDocument(home() + "/First.indd"), second + 1) << "ids are never reused";

    ASSERT_TRUE(scenario::newDocument("Untitled-1", 4));
    // A new document goes to the front, so the active one is the one just made. It has no file
    // yet, which is why both of its paths are empty.
    const DocumentProperties unsaved = documentProperties(*activeDocument());
    EXPECT_EQ(unsaved.name, "Untitled-1");
    EXPECT_FALSE(unsaved.saved);
    EXPECT_EQ(unsaved.filePath, "");
    EXPECT_EQ(unsaved.hfsPath, "");
    EXPECT_EQ(pageNames(unsaved.id), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(scenario::closeDocument("Untitled-1"));
    EXPECT_FALSE(scenario::closeDocument("Untitled-1"));
}

TEST_F(Application, PagesFontsFramesAndLinksComeFromTheDocument) {
    launch();
    const DocumentId doc = openDocument(writeDocument("Items.indd", R"({"type": "indesign",
      "pages": [{"name": "Cover"}, {}], "sections": [{"page": 2, "start": 5}],
      "fonts": [{"name": "Futura", "missing": true}, "Minion Pro"],
      "textFrames": [{"page": 1, "overflows": true}, {"page": 2}],
      "links": [{"path": "a.jpg", "status": "modified", "effectivePpi": 150}, {"path": "b.tif"}]})"));
    // Page 2 has no name of its own and begins a section that starts at 5, so it is called "5".
    // Pages are addressed by their place in the document, from 1 to 2 here, so 0 and 3 are
    // refused.
    EXPECT_EQ(pageName(doc, 2), "5");
    std::string message;
    EXPECT_EQ(errorOf([&] { pageName(doc, 3); }, &message), kErrorInvalidParameter);
    EXPECT_EQ(errorOf([&] { pageName(doc, 0); }), kErrorInvalidParameter);
    EXPECT_EQ(fonts(doc).size(), 2u);
    EXPECT_TRUE(fonts(doc)[0].missing);
    EXPECT_EQ(textFrames(doc).size(), 2u);
    ASSERT_EQ(links(doc).size(), 2u);
    EXPECT_EQ(links(doc)[0].effectivePpi, 150);
    // b.tif states no status and no such file was written, so it counts as missing.
    EXPECT_EQ(links(doc)[1].status, LinkStatus::missing);

    // Links are counted from 0, unlike pages. The file a.jpg is not on disk either; updating it
    // works because its recorded status is modified and not missing.
    updateLink(doc, 0);
    EXPECT_EQ(links(doc)[0].status, LinkStatus::normal);
    EXPECT_EQ(errorOf([&] { updateLink(doc, 1); }), kErrorFileNotFound) << "a missing link cannot be updated";
    EXPECT_EQ(errorOf([&] { updateLink(doc, 2); }), kErrorInvalidParameter);
}

TEST_F(Application, PresetsAndThePrinterOfEach) {
    launch();
    EXPECT_EQ(pdfExportPresetNames(), (std::vector<std::string>{"[High Quality Print]", "[PDF/X-1a:2001]",
                                                                "[Press Quality]", "[Smallest File Size]"}));
    EXPECT_EQ(printerPresetNames(), (std::vector<std::string>{"[Default]", "Proof to File"}));
    // The preset names no printer, so one is filled in when it is read. That is why changing the
    // printers below turns the answer into "Proofer" while the preset stays as it was.
    EXPECT_EQ(printerPresetAt(0).printer, "Office LaserWriter") << "the default preset prints to the first printer";
    EXPECT_FALSE(printerPresetAt(0).printsToPostScriptFile);
    EXPECT_TRUE(printerPreset("Proof to File").printsToPostScriptFile);
    // With two presets the valid places are 0 and 1; 2 and -1 lie just outside.
    EXPECT_EQ(errorOf([] { printerPresetAt(2); }), kErrorInvalidParameter);
    EXPECT_EQ(errorOf([] { printerPresetAt(-1); }), kErrorInvalidParameter);
    EXPECT_EQ(errorOf([] { printerPreset("Gone"); }), kErrorInvalidParameter);
    EXPECT_EQ(errorOf([] { pdfExportPreset("Gone"); }), kErrorInvalidParameter);

    scenario::setPrinters({"Proofer", "Plotter"});
    EXPECT_EQ(printerPresetAt(0).printer, "Proofer");
    scenario::setPrinterPresets(
        {{"Plates", "Plotter", false, 50, 0, false}, {"File", "PostScript File", false, 100, 0, false}});
    EXPECT_EQ(printerPresetNames(), (std::vector<std::string>{"Plates", "File"}));
    // Both flags given for "File" are false, so the true can come only from its printer being
    // "PostScript File".
    EXPECT_TRUE(printerPresetAt(1).printsToPostScriptFile) << "derived from the printer";
}

TEST_F(Application, UserInteractionIsInDesignsUntilItQuits) {
    launch();
    EXPECT_EQ(userInteractionLevel(), UserInteractionLevel::interactWithAll);
    setUserInteractionLevel(UserInteractionLevel::neverInteract);
    EXPECT_EQ(userInteractionLevel(), UserInteractionLevel::neverInteract);
    // The level belongs to the session that ends here; the next launch starts from the default
    // again.
    scenario::quit();
    launch();
    EXPECT_EQ(userInteractionLevel(), UserInteractionLevel::interactWithAll);
}

TEST_F(Application, HandlersFailAsASceneSaysAndEveryBeginningIsRecorded) {
    launch();
    // The last argument is how many times the handler fails. With 1 the failure is used up by the
    // first call, so the second begins normally.
    scenario::failHandler("printtopdf", -128, "User canceled.", scenario::FailureKind::error, 1);
    std::string message;
    EXPECT_EQ(errorOf([] { beginHandler("printtopdf", 1, 0); }, &message), kErrorUserCanceled);
    EXPECT_EQ(message, "User canceled.");
    EXPECT_EQ(errorOf([] { beginHandler("printtopdf", 0, 0); }), 0) << "it failed once only";

    scenario::failHandler("closedocument", 0, "The variable x is not defined.", scenario::FailureKind::scriptError);
    // No count was given, so the failure lasts until it is cleared. This kind throws
    // ScriptFailure, which is checked by its type because errorOf answers the number of a
    // ScriptError.
    for (int k = 0; k < 2; ++k) EXPECT_THROW(beginHandler("closedocument", 0, 0), ScriptFailure);
    scenario::clearHandlerFailure("closedocument");
    EXPECT_NO_THROW(beginHandler("closedocument", 0, 0));

    scenario::showModalDialog();
    scenario::failHandler("checkimages", 0, "", scenario::FailureKind::quit);
    // The quit takes effect while a dialog is showing: the caller gets the lost connection and not
    // the dialog's error, and InDesign is gone afterwards.
    EXPECT_EQ(errorOf([] { beginHandler("checkimages", 1, 150); }), kErrorConnectionInvalid)
        << "not blocked by the dialog";
    EXPECT_FALSE(scenario::isRunning());

    const auto calls = scenario::handlerCalls();
    // Two calls of printtopdf, three of closedocument and one of checkimages make six. Beginnings
    // that failed count as well, and the record outlives the quit.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].name, "printtopdf");
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[5].name, "checkimages");
    EXPECT_EQ(calls[5].second, 150);
    scenario::clearHandlerCalls();
    EXPECT_TRUE(scenario::handlerCalls().empty());
}

TEST_F(Application, AResetLeavesNoInDesignRunning) {
    openSimple();
    scenario::failHandler("closedocument", 1, "x");
    // The failure set above has no count and would still be waiting, so the later closedocument
    // begins cleanly only if the reset drops failures along with the running copy and its
    // documents.
    process.resetAgain();
    EXPECT_FALSE(scenario::isRunning());
    launch();
    EXPECT_EQ(documentCount(), 0);
    EXPECT_NO_THROW(beginHandler("closedocument", 0, 0));
}

}  // namespace
