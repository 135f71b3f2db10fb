// The panels inside the running application, with the simulated InDesign
// behind the script: the names the naming panels build from InDesign's
// components, the pages panel's preset pop-ups and printer field, the IDML
// rules, the slug's document and page parts, and the document list's context
// menu.

#include <gtest/gtest.h>

#include <fstream>

#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/Matrix.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/OutputNaming.h"
#include "indesign/Scenario.h"
#include "indesign9/Launch.h"
#include "scriptbridge/ScriptMethods.h"
#include "scriptbridge/ScriptState.h"
#include "testsupport/ProcessTest.h"

namespace {

namespace scenario = indesign::scenario;
using engine::GlobalsAccess;

// Drives the launched application with simulated user input and compares its controls, the stored
// globals and the strings the engine builds from them. Most tests bring up InDesign with a
// document first and the application second, so the panels already hold the script's answers when
// launching returns; two run the application alone. Names, page ranges and slugs also depend on
// the current document kept in script state, which has to be set again after another document is
// opened. A global written before the launch plays the part of a setting stored by an earlier
// session.
class Panels : public testsupport::ProcessTest {
protected:
    // ASSERT_TRUE leaves just this helper when it fails, so the calling test goes on to its next
    // statement with the failure recorded.
    void launch() {
        const auto launched = indesign9::launchApplication(std::string(LOTVANE_BUNDLE_DIR) + "/Lotvane9ID.app");
        ASSERT_TRUE(launched.ok) << launched.error;
    }
    // The document is open before the application launches, so a test can check preset lists and
    // the printer field straight after this call.
    void launchWithInDesign(const std::string& document = "Catalog.indd", int pages = 3) {
        ASSERT_TRUE(scenario::launch({}));
        ASSERT_TRUE(scenario::newDocument(document, pages));
        launch();
    }
    automation::User& user() { return automation::User::shared(); }
    engine::LotvanePages& pages() { return engine::LotvanePages::pagesInstance(); }
    std::string field(const char* id) { return textField(id)->stringValue(); }
    // An unknown id and a control of another class both end as null in the cast. The failure
    // prints the id, but null is still returned and callers dereference it, so pass the id of a
    // text field in the main window.
    cocoa::TextField* textField(const char* id) {
        auto* view = dynamic_cast<cocoa::TextField*>(cocoa::Application::shared().mainWindow()->viewWithIdentifier(id));
        EXPECT_NE(view, nullptr) << id;
        return view;
    }
    // The document InDesign shows in front becomes the one being output.
    void outputFrontDocument() {
        // The dereference needs a document open in InDesign, so newDocument comes first. The id is
        // stored before the properties because they are looked up by it.
        scriptbridge::gCurrentDocumentID = *indesign::activeDocument();
        const indesign::DocumentProperties document = indesign::documentProperties(scriptbridge::gCurrentDocumentID);
        // Name and page count are those of this moment. A test that opens a second document, such
        // as Annual.indd or One.indd, calls this again before it expects the new name or range.
        scriptbridge::G_BATCHDOCUMENT = {document.name, document.pageCount};
    }
    std::vector<std::string> titles(const cocoa::PopUpButton* popUp) { return popUp->itemTitles(); }
};

// The four default components are document (2), custom text (12), serial (6) and extension (10),
// so "Catalog", "_", "000" and ".pdf" join to Catalog_000.pdf.
TEST_F(Panels, TheDefaultNameIsTheDocumentNameUnderscoreSerialAndTheOutputTypesExtension) {
    launchWithInDesign();
    outputFrontDocument();
    user().setCheckBox("activateSaveToFileButton", true);
    user().choosePopUpItem("saveOutputTypePopUp", "PDF");
    // The panel's sample keeps the placeholder [Document] even with a current document set, while
    // GetSaveToFileString(false) puts in the real name without its .indd.
    EXPECT_EQ(field("saveExampleTextField"), "[Document]_000.pdf");
    EXPECT_EQ(engine::GetSaveToFileString(false), "Catalog_000.pdf");
    // Renaming at print keeps the document's own extension, so the chosen output type must not
    // show up here.
    EXPECT_EQ(engine::GetRenameAtPrintString(false), "Catalog_000.indd");

    user().choosePopUpItem("saveOutputTypePopUp", "IDML");
    EXPECT_EQ(GlobalsAccess::intGlobal("saveOutputType"), 2) << "IDML is a third output type, kept when stored";
    EXPECT_EQ(engine::GetSaveToFileString(false), "Catalog_000.idml");
    // IDML switches off page choice, printer presets, printer field and copies together. The
    // PostScript step below brings the first two back through the type alone, with the save check
    // box untouched.
    EXPECT_FALSE(pages().pageTypeMatrix->isEnabled());
    EXPECT_FALSE(pages().printerPresetsPopUp->isEnabled());
    EXPECT_FALSE(pages().printerTextField->isEnabled());
    EXPECT_FALSE(pages().copiesTextField->isEnabled());

    // PostScript: the print controls come back, but copies only print.
    user().choosePopUpItem("saveOutputTypePopUp", "PostScript");
    EXPECT_EQ(engine::GetSaveToFileString(false), "Catalog_000.ps");
    EXPECT_TRUE(pages().pageTypeMatrix->isEnabled());
    EXPECT_TRUE(pages().printerPresetsPopUp->isEnabled());
    EXPECT_FALSE(pages().copiesTextField->isEnabled());
    // The type pop-up still says PostScript, but with saving off the run goes to a printer, so the
    // copies field has to come back.
    user().setCheckBox("activateSaveToFileButton", false);
    EXPECT_TRUE(pages().copiesTextField->isEnabled());
}

TEST_F(Panels, TheComponentPopUpsFollowInDesignsTable) {
    launchWithInDesign();
    user().setCheckBox("activateSaveToFileButton", true);
    // The serial sits in the third component by default, so replacing that one component is enough
    // to disable the start field.
    cocoa::TextField* start = textField("saveSerialNumberStartTextField");
    ASSERT_TRUE(start->isEnabled()) << "the default names carry the serial (item 6)";

    // Item 8 is the user name here, not the serial: the serial fields go.
    user().choosePopUpItem("saveFileType3PopUp", "User Name");
    EXPECT_EQ(GlobalsAccess::intGlobal("saveFileType3"), 8);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(textField("saveStatic3TextField")->isHidden());

    // Item 12 is the custom text: its field shows, the sample goes.
    user().choosePopUpItem("saveFileType3PopUp", "Custom Text");
    EXPECT_EQ(GlobalsAccess::intGlobal("saveFileType3"), 12);
    EXPECT_TRUE(textField("saveStatic3TextField")->isHidden());
    EXPECT_FALSE(textField("saveCustomString3TextField")->isHidden());

    // Components (document, page range, extension, none) over all pages of
    // a 12-page document.
    engine::LotvaneSaveToFile& save = engine::LotvaneSaveToFile::sharedSaveToFileInstance();
    // These values are item indexes in the pop-ups and also the numbers stored in the globals, as
    // "User Name" stored as 8 shows above.
    const long components[4] = {2, 5, 10, 0};
    for (int i = 0; i < 4; ++i) {
        save.fileTypePopUps[i]->selectItemAtIndex(components[i]);
        // The selection was made in code and not by a click, so the action is called by hand to
        // have the choice taken over.
        save.saveFileTypePopUpAction(save.fileTypePopUps[i]);
    }
    ASSERT_TRUE(scenario::newDocument("Annual.indd", 12));
    outputFrontDocument();
    user().choosePopUpItem("saveOutputTypePopUp", "PDF");
    // Document "Annual", range "1-12", extension ".pdf" and an empty fourth part join without
    // separators.
    EXPECT_EQ(engine::GetSaveToFileString(false), "Annual1-12.pdf");
    // The sample stands for whatever document comes next, so the last page is an X even though
    // this one is known to have 12.
    EXPECT_EQ(field("saveExampleTextField"), "[Document]1-X.pdf");
}

TEST_F(Panels, PageRangeTextFromInDesignsPageNames) {
    launchWithInDesign("Ten.indd", 10);
    outputFrontDocument();
    struct Case {
        long type, from, to;
        const char* range;
        const char* expected;
    };
    // With ten pages, 5 to 20 gives the whole range 1-10 and is not cut to 5-10. Rows of type 0
    // and 2 pass 1 and 1 for from and to and still get their own results, so those numbers count
    // for type 1; type 3 drops even the typed text.
    const Case cases[] = {
        {0, 1, 1, "", "1-10"},          // all pages
        {1, 3, 7, "", "3-7"},           // from-to within the document
        {1, 5, 20, "", "1-10"},         // past the end: the whole document
        {1, 4, 4, "", "4"},             // one page: one name
        {2, 1, 1, "2, 4-6", "2, 4-6"},  // range text as typed
        {3, 1, 1, "x", ""},             // any other selection
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::GetFormattedPageRangeString(c.type, false, c.from, c.to, c.range), c.expected)
            << c.type << " " << c.from << "-" << c.to;

    ASSERT_TRUE(scenario::newDocument("One.indd", 1));
    outputFrontDocument();
    // All pages of a one-page document collapse to the single name "1", not "1-1".
    EXPECT_EQ(engine::GetFormattedPageRangeString(0, false, 1, 1, ""), "1");
}

TEST_F(Panels, PresetPopUpsTakeTheScriptsListsAndKeepTheStoredNameWhenThereAreNone) {
    // Written before the launch because the preset list is loaded, and the stored name looked up
    // in it, while the application starts.
    GlobalsAccess().setGlobal(std::string("Gone Preset"), "printerPresetName");
    launchWithInDesign();
    // InDesign no longer has the stored preset: the first is selected and stored.
    EXPECT_EQ(titles(pages().printerPresetsPopUp), (std::vector<std::string>{"[Default]", "Proof to File"}));
    EXPECT_EQ(pages().printerPresetsPopUp->titleOfSelectedItem(), "[Default]");
    EXPECT_EQ(GlobalsAccess::stringGlobal("printerPresetName"), "[Default]");
    EXPECT_TRUE(scriptbridge::scriptApplication().isDefaultPrinterPreset());
    EXPECT_EQ(pages().pdfPresetsPopUp->numberOfItems(), 4);

    // A choice other than the first item is stored here, so the steps below can tell a name that
    // was kept from a fallback to "[Default]".
    user().choosePopUpItem("printerPresetsPopUp", "Proof to File");
    EXPECT_EQ(GlobalsAccess::stringGlobal("printerPresetName"), "Proof to File");
    EXPECT_FALSE(scriptbridge::scriptApplication().isDefaultPrinterPreset());

    // A list without names, and no list at all: nothing to choose, and the
    // user's choice survives for when InDesign lists it again.
    for (const std::optional<std::vector<std::string>>& names :
         {std::optional<std::vector<std::string>>(std::vector<std::string>{}),
          std::optional<std::vector<std::string>>()}) {
        // An empty vector and an absent one must behave alike. The contrast is with the launch
        // above: a list that has names but lacks the stored one overwrites it with its first
        // entry, while a list with no names leaves it alone.
        scriptbridge::scriptApplication().loadPrinterPresetsPopUp(names);
        scriptbridge::scriptApplication().loadPDFPresetsPopUp(names);
        EXPECT_FALSE(pages().printerPresetsPopUp->isEnabled());
        EXPECT_FALSE(pages().pdfPresetsPopUp->isEnabled());
        EXPECT_EQ(pages().printerPresetsPopUp->numberOfItems(), 0);
        EXPECT_EQ(GlobalsAccess::stringGlobal("printerPresetName"), "Proof to File");
        // An empty pop-up must not be taken for the default preset.
        EXPECT_FALSE(scriptbridge::scriptApplication().isDefaultPrinterPreset());
    }
    scriptbridge::scriptApplication().loadPrinterPresetsPopUp(std::vector<std::string>{"[Default]", "Proof to File"});
    // The stored name is found again as the second item and selected, where a plain refill would
    // have shown "[Default]".
    EXPECT_EQ(pages().printerPresetsPopUp->titleOfSelectedItem(), "Proof to File");
}

TEST_F(Panels, ThePrinterFieldNamesTheSelectedPresetsPrinterAndNeverAStaleOne) {
    launchWithInDesign();
    EXPECT_EQ(field("printerStyleLabel"), "Print Preset:");
    EXPECT_EQ(field("printerTextField"), "Assigned printer: Office LaserWriter");
    user().choosePopUpItem("printerPresetsPopUp", "Proof to File");
    // The field has to follow the selection: the printer shown at launch belonged to "[Default]".
    EXPECT_EQ(field("printerTextField"), std::string("Assigned printer: ") + indesign::kPostScriptFilePrinter);

    // The script breaks before it stores anything: the field must not keep
    // the last preset's printer.
    scenario::failHandler("getprinternamestring", 0, "Broken script.", scenario::FailureKind::scriptError);
    // "[Default]" gave Office LaserWriter at launch. With the handler failing, neither that name
    // nor the printer of "Proof to File" may appear.
    user().choosePopUpItem("printerPresetsPopUp", "[Default]");
    EXPECT_EQ(field("printerTextField"), "Unknown assigned printer");
    // Cleared so that the steps below run against a working script again.
    scenario::clearHandlerFailures();

    user().setCheckBox("activateSaveToFileButton", true);
    user().choosePopUpItem("saveOutputTypePopUp", "PDF");
    EXPECT_EQ(field("printerStyleLabel"), "PDF Preset:");
    // PDF output hides the printer field and shows the PDF presets in place of the printer's.
    EXPECT_TRUE(pages().printerTextField->isHidden());
    EXPECT_FALSE(pages().pdfPresetsPopUp->isHidden());
}

TEST_F(Panels, WithoutInDesignThePrinterFieldIsADashAndThePopUpsAreEmpty) {
    launch();
    // The dash means there was no InDesign to ask, which is kept apart from "Unknown assigned
    // printer", the text for a script call that failed.
    EXPECT_EQ(field("printerTextField"), "-");
    EXPECT_FALSE(pages().printerPresetsPopUp->isEnabled());
    EXPECT_FALSE(pages().pdfPresetsPopUp->isEnabled());
}

TEST_F(Panels, ForcingAllPagesSelectsTheFirstRowAndStoresIt) {
    launchWithInDesign();
    // Starts from another row, so that the return to row 0 is a visible change in both the control
    // and the stored value.
    user().selectMatrixRow("pageTypeMatrix", 1);
    ASSERT_EQ(GlobalsAccess::intGlobal("pageType"), 1);
    scriptbridge::scriptApplication().forceAllPages();
    EXPECT_EQ(pages().pageTypeMatrix->selectedRow(), 0);
    EXPECT_EQ(GlobalsAccess::intGlobal("pageType"), 0);
}

TEST_F(Panels, TheSlugNamesTheDocumentAndThePageAndHasNoProjectOrPlateParts) {
    launchWithInDesign("Catalog.indd", 5);
    outputFrontDocument();
    GlobalsAccess settings;
    // Clears the switches first, so the expected string does not depend on the defaults, then
    // turns on the page part alone.
    for (const char* key : {"slugProjectLayout", "slugDate", "slugTime", "slugPage"}) settings.setGlobal(false, key);
    settings.setGlobal(true, "slugPage");
    EXPECT_EQ(engine::buildCustomSlugString(true, engine::currentCustomSlug({}), {}), "[Page]");
    // The real slug text starts with a space and takes its page number from the argument; the
    // sample above shows [Page] instead.
    EXPECT_EQ(scriptbridge::scriptApplication().customSlugString(3), " Page 3");

    // Parts of hosts with projects and plates stay out even when switched on.
    for (const char* key : {"slugProject", "slugProjectLayout", "slugPlateColor", "slugLayout"})
        settings.setGlobal(true, key);
    EXPECT_EQ(engine::buildCustomSlugString(true, engine::currentCustomSlug({}), {}), "Document; [Page]");
    // Four more switches are on, yet the text gains one part, the document's name without .indd,
    // joined to the page by "; ".
    EXPECT_EQ(scriptbridge::scriptApplication().customSlugString(2), " Catalog; Page 2");
}

TEST_F(Panels, TheContextMenuOpensAndRevealsTheSelectionAndNeedsOneForItsRowItems) {
    launchWithInDesign();
    std::vector<std::string> paths;
    // B comes before A on purpose: the comparison with paths below would fail if the list or the
    // opening sorted by name.
    for (const char* name : {"B.indd", "A.indd"}) {
        paths.push_back(home() + "/" + name);
        // The temporary stream closes at the end of this statement, so each file is complete on
        // disk before it is dropped.
        std::ofstream(paths.back()) << R"({"type": "indesign", "pages": 1})";
    }
    ASSERT_TRUE(user().dropFiles("fileListTableView", paths));

    // Below the rows: Remove, Open and Show in Finder are disabled.
    const auto items = user().openContextMenu("fileListTableView", -1);
    ASSERT_EQ(items.size(), 7u);
    std::vector<bool> enabled;
    // Of the five items checked, 0 and 3 work without a row, while 2, 5 and 6 need one.
    for (std::size_t i : {0u, 2u, 3u, 5u, 6u}) enabled.push_back(items[i].enabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false, false}));

    cocoa::Workspace& workspace = cocoa::Workspace::shared();
    user().selectAllTableRows("fileListTableView");
    // The click is on row 0 with both rows selected, so two opened files prove that the selection
    // counts and not just the clicked row.
    user().chooseContextMenuItem("fileListTableView", "Open", 0);
    EXPECT_EQ(workspace.filesOpened(), paths) << "every selected file, in row order";
    user().chooseContextMenuItem("fileListTableView", "Show in Finder", 1);
    EXPECT_EQ(workspace.filesRevealed().size(), 2u);

    // Remove at position 2 takes the clicked row.
    user().chooseContextMenuItem("fileListTableView", "Remove", 1);
    // Both rows were still selected, and the list ends up empty.
    EXPECT_EQ(engine::LotvaneGlobals::fileList().size(), 0u);
    // Earlier steps may have beeped, so the count is compared with this starting value. Opening
    // with nothing selected must add exactly one beep.
    const long beeps = cocoa::Application::shared().beepCount();
    engine::LotvaneSourceDocuments::sourceDocumentsInstance().openSelectedFiles(nullptr);
    EXPECT_EQ(cocoa::Application::shared().beepCount(), beeps + 1);
}

TEST_F(Panels, TheApplicationsDefaultsAndTheControlsItDoesNotShow) {
    launch();
    EXPECT_EQ(GlobalsAccess::intGlobal("menuKeystrokeType"), 0);
    // Renaming and saving start from the same four components; the keys count from 1, hence i + 1.
    const long components[4] = {2, 12, 6, 10};
    for (const char* prefix : {"rename", "save"})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(GlobalsAccess::intGlobal(std::string(prefix) + "FileType" + std::to_string(i + 1)),
                      components[i]);
    cocoa::Window* main = cocoa::Application::shared().mainWindow();
    // These controls are hidden, not removed: the lookup must still find them, because its result
    // is dereferenced.
    for (const char* hidden : {"printAllLayoutsButton", "slugProjectButton", "slugProjectLayoutButton",
                               "slugPlateColorButton", "openDestinationFolderButton"})
        EXPECT_TRUE(main->viewWithIdentifier(hidden)->isHidden()) << hidden;
    cocoa::Window* preferences = nullptr;
    // The preferences window is recognised by a control it holds, so that control has to stay in
    // it even while hidden.
    for (cocoa::Window* window : cocoa::Application::shared().windows())
        if (window->viewWithIdentifier("suppressWarningsButton") != nullptr) preferences = window;
    ASSERT_NE(preferences, nullptr);
    for (const char* hidden :
         {"suppressWarningsButton", "menuKeystrokeLabel", "menuKeystrokePopUp", "menuKeystrokeUseShiftButton",
          "menuKeystrokeUseOptionButton", "menuKeystrokeUseControlButton"})
        EXPECT_TRUE(preferences->viewWithIdentifier(hidden)->isHidden()) << hidden;
}

}  // namespace
