// The interface file of the main window: it loads, and it connects every
// outlet the controllers need, by the names the panels use.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WindowTestFixture.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"

namespace enginetest {
namespace {

using Names = std::vector<std::string>;

// The outlets each controller needs connected.
Names namingOutlets(const std::string& p, const std::string& switchKey) {
    // The button name is built from switchKey and the other controls from p: "rename" with
    // "activateRenameAtPrint" gives "activateRenameAtPrintButton" but "renameTitleTextField".
    // commonMethodsOutlet takes no prefix, as both naming controllers use that same outlet name.
    Names n{switchKey + "Button",
            p + "TitleTextField",
            p + "SerialStartLabel",
            p + "SerialStepLabel",
            p + "LeadingZerosLabel",
            p + "ExampleLabelTextField",
            p + "SerialNumberStartTextField",
            p + "SerialNumberStepTextField",
            p + "LeadingZerosTextField",
            p + "ExampleTextField",
            "commonMethodsOutlet"};
    for (int i = 1; i <= 4; ++i)
        for (const char* kind : {"FileType%PopUp", "Static%TextField", "CustomString%TextField", "Number%TextField"}) {
            // The % marks where the row number goes: prefix "rename", row 1 and "FileType%PopUp"
            // give "renameFileType1PopUp". A pattern must contain a %. Without one, find returns
            // npos, at + 1 wraps to 0, and the whole pattern is appended a second time after the
            // number.
            const std::string_view pattern = kind;
            const std::size_t at = pattern.find('%');
            std::string name = p;
            name.append(pattern.substr(0, at)).append(std::to_string(i)).append(pattern.substr(at + 1));
            n.push_back(std::move(name));
        }
    return n;
}

// Maps the class name written in the interface file to the outlets it must connect. The map is
// built on the first call and returned by reference afterwards, so iterators from separate calls
// belong to the same map and can be compared, which the lookup in the outlet test depends on.
const std::map<std::string, Names>& requiredOutlets() {
    static const std::map<std::string, Names> outlets = [] {
        std::map<std::string, Names> m;
        m["LotvaneWindow"] = {"mainWindow",
                              "mainSplitView",
                              "fileListSplitViewSubview",
                              "settingsAndOutputSplitViewSubview",
                              "doneButton",
                              "mainToolbar",
                              "globalsOutlet",
                              "sourceDocumentsOutlet",
                              "destinationFolderOutlet",
                              "pagesOutlet",
                              "customSlugOutlet",
                              "renameAtPrintOutlet",
                              "saveToFileOutlet",
                              "preferencesOutlet",
                              "printOutlet"};
        m["LotvanePrint"] = {"globalsOutlet",
                             "sourceDocumentsOutlet",
                             "renameAtPrintOutlet",
                             "saveToFileOutlet",
                             "mainWindow",
                             "mainTabView",
                             "printButton",
                             "simulatePrintButtonButton",
                             "simulatePrintButtonLabel",
                             "printButtonLabel",
                             "messageTextField",
                             "preflightIsNotActivatedLabel",
                             "savePrintLogButton",
                             "savePreflightLogButton",
                             "openSkippedFilesButton",
                             "printLogTableView",
                             "preflightTableView",
                             "skippedFilesTableView",
                             "mainWindowDoneButton",
                             "progressControl",
                             "spinningProgressControl",
                             "cancelProgressButton",
                             "progressToolbarItem",
                             "settingsButton",
                             "outputButton"};
        m["LotvaneSourceDocuments"] = {"fileListTableView",      "spinningProgressControl",
                                       "dropFilesHereTextField", "fileCountTextField",
                                       "fileListAddButton",      "fileListRemoveButton",
                                       "fileListMoveUpButton",   "fileListMoveDownButton",
                                       "fileListActionsButton",  "fileListTableViewContextMenu",
                                       "currentDocumentButton",  "currentDocumentNameTextField",
                                       "printAllLayoutsButton"};
        m["LotvaneDestinationFolder"] = {"destFolderButton", "destFolderPathTextField", "openDestinationFolderButton",
                                         "destinationFolderDroppingArea"};
        m["LotvanePages"] = {"pageTypeMatrix",    "fromTextField",   "toTextField",         "rangeTextField",
                             "copiesTextField",   "pdfPresetsPopUp", "printerPresetsPopUp", "printerTextField",
                             "printerStyleLabel", "pagesMainTitle",  "copiesMainTitle",     "renameAtPrintOutlet",
                             "saveToFileOutlet"};
        m["LotvaneCustomSlug"] = {"activateCustomSlugButton", "slugLayoutButton",
                                  "slugProjectButton",        "slugProjectLayoutButton",
                                  "slugDateButton",           "slugTimeButton",
                                  "slugPageButton",           "slugPlateColorButton",
                                  "slugPrintInfoButton",      "slugUserNameButton",
                                  "slugMachineNameButton",    "slugRenamedNameButton",
                                  "slugSaveToFileNameButton", "slugDestinationFolderButton",
                                  "slugCustomButton",         "slugCustomTextField",
                                  "slugDateTypePopUp",        "slugTimeTypePopUp",
                                  "slugSeparatorTypePopUp",   "slugPositionTypePopUp",
                                  "slugSeparatorLabel",       "slugExampleTextField"};
        m["LotvanePreferences"] = {"duplicateFilesPopUp",
                                   "restartSerialNumbersButton",
                                   "removeSuccessfulFilesButton",
                                   "playSoundWhenFinishedButton",
                                   "suppressWarningsButton",
                                   "menuKeystrokePopUp",
                                   "menuKeystrokeUseShiftButton",
                                   "menuKeystrokeUseOptionButton",
                                   "menuKeystrokeUseControlButton",
                                   "preferencesWindow",
                                   "openPreferencesButton",
                                   "closeButton",
                                   "preferencesToolbarLabel",
                                   "aboutWindow",
                                   "mainWindow"};
        // The two naming controllers have the same set of controls under different prefixes, so a
        // name added to namingOutlets() becomes required for both. The output type pop-up exists
        // for saving alone and is therefore appended to that one list.
        m["LotvaneRenameAtPrint"] = namingOutlets("rename", "activateRenameAtPrint");
        m["LotvaneSaveToFile"] = namingOutlets("save", "activateSaveToFile");
        m["LotvaneSaveToFile"].push_back("saveOutputTypePopUp");
        return m;
    }();
    return outlets;
}

// Controls of panels whose controllers come later: they must already be in
// the window, so the controller only adds its object and outlets.
const Names& laterControls() {
    // These are view identifiers, looked up in the main window, and not outlet names. No
    // connection is checked for them.
    static const Names names = {"activatePreflightingButton",
                                "preflightTextOverflowsButton",
                                "preflightMissingFontsButton",
                                "preflightSuppressedImagesButton",
                                "preflightRGBButton",
                                "preflightCompressedImagesButton",
                                "preflightMissingFontsInEPSButton",
                                "preflightMissingLinksButton",
                                "preflightModifiedLinksButton",
                                "preflightAutoUpdateModifiedButton",
                                "preflightHairlinesButton",
                                "preflightLowResolutionButton",
                                "preflightResolutionAmountTextField",
                                "preflightWhatToDoTypePopUp",
                                "preflightDpiLabel",
                                "preflightWhatToDoLabel"};
    return names;
}

class InterfaceFile : public WindowFixture {
protected:
    // Parses the file anew on each call, so a test can change its copy without touching another
    // test's. If the file can't be opened or isn't valid JSON, parse throws and the test fails
    // there.
    static nlohmann::json file() {
        std::ifstream in(interfacePath());
        return nlohmann::json::parse(in);
    }
};

// Checks the connections in two stages: first the raw JSON against the required names, which can
// name a forgotten outlet exactly, then a real load, which shows that the named objects exist and
// reach the controllers.
TEST_F(InterfaceFile, ConnectsEveryOutletOfEveryController) {
    const nlohmann::json root = file();
    // Remembers the classes met in the file, so that a controller with no object at all can be
    // reported after the loop.
    std::set<std::string> classes;
    for (const auto& object : root["objects"]) {
        const std::string cls = object["class"];
        classes.insert(cls);
        auto required = requiredOutlets().find(cls);
        // Objects whose class has no entry in the table are passed over, so the file may hold
        // other kinds of object without listing them here.
        if (required == requiredOutlets().end()) continue;
        // contains("outlets") has to come first: root is const, and the const operator[] of the
        // JSON library must not be used with a missing key.
        for (const std::string& outlet : required->second)
            EXPECT_TRUE(object.contains("outlets") && object["outlets"].contains(outlet))
                << cls << " has no connection for its outlet " << outlet;
    }
    // The loop above visits objects that are present, so it can't notice a missing controller.
    // This pass goes the other way, from the table to the file.
    for (const auto& [cls, outlets] : requiredOutlets()) EXPECT_TRUE(classes.count(cls)) << cls << " is missing";

    // Loading checks that each named outlet exists and can hold its object.
    auto result = loadInterface();
    // Stops the test on a failed load, because the lookups below need the loaded objects.
    ASSERT_TRUE(result.ok) << result.error;
    for (const auto& object : root["objects"]) {
        if (!object.contains("outlets")) continue;
        // The key is the outlet's name and the value is the id of the object it points to. A
        // misspelled id shows up here as a null object, reported as the owner's id and the outlet
        // name.
        for (auto it = object["outlets"].begin(); it != object["outlets"].end(); ++it)
            EXPECT_NE(result.object(it.value()), nullptr) << object["id"] << "." << it.key();
    }

    // The controllers got the objects the file made.
    engine::LotvaneWindow& window = engine::LotvaneWindow::sharedWindowInstance();
    // Compares addresses, not contents. The window must be the very object the loader made, and
    // the controller outlets must point to the shared instances: a second controller created by
    // the loader would be connected correctly and still leave the one the program uses empty.
    EXPECT_EQ(window.mainWindow, result.window("mainWindow"));
    EXPECT_EQ(window.printOutlet, &engine::LotvanePrint::sharedPrintInstance());
    EXPECT_EQ(window.renameAtPrintOutlet, &engine::LotvaneRenameAtPrint::sharedRenameAtPrintInstance());
    const auto& save = engine::LotvaneSaveToFile::sharedSaveToFileInstance();
    EXPECT_NE(save.outputTypePopUp, nullptr);
    // The outlet names count rows from 1 to 4, while these arrays are indexed from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(save.fileTypePopUps[i], nullptr);
        EXPECT_NE(save.customStringTextFields[i], nullptr);
    }
    EXPECT_NE(save.commonMethodsOutlet, nullptr);
}

// Looks at the loaded window instead of the JSON, by the identifiers that code uses to find pages,
// columns and controls. A renamed identifier in the interface file fails here even when the
// outlets are still connected.
TEST_F(InterfaceFile, HoldsThePagesTablesAndLaterControls) {
    auto result = loadInterface();
    ASSERT_TRUE(result.ok) << result.error;
    cocoa::Window* main = result.window("mainWindow");
    ASSERT_NE(main, nullptr);
    for (const std::string& id : laterControls()) EXPECT_NE(main->viewWithIdentifier(id), nullptr) << id;

    auto* tabs = main->viewAs<cocoa::TabView>("mainTabView");
    ASSERT_NE(tabs, nullptr);
    // The position matters as well as the identifier: other tests select and check pages by index,
    // with 0 for the settings page.
    EXPECT_EQ(tabs->indexOfTabViewItemWithIdentifier("settings"), 0);
    EXPECT_EQ(tabs->indexOfTabViewItemWithIdentifier("output"), 1);

    // Table identifier to the column identifiers it must have. Further columns in a table would
    // not fail the test, since the loop looks up the listed ones and doesn't count.
    const std::map<std::string, Names> columns = {
        {"printLogTableView", {"COLUMN_DOCUMENT", "COLUMN_LAYOUT", "COLUMN_STATUS"}},
        {"preflightTableView", {"COLUMN_PROBLEM"}},
        {"skippedFilesTableView", {"COLUMN_DOCUMENT"}},
        {"fileListTableView", {"FILELIST_COL_FILEICON", "FILELIST_COL_FILENAME"}},
    };
    for (const auto& [table, ids] : columns) {
        auto* view = main->viewAs<cocoa::TableView>(table);
        // The column lookup below dereferences the view, so a missing table ends the test here and
        // the tables after it are not checked.
        ASSERT_NE(view, nullptr) << table;
        for (const std::string& id : ids) EXPECT_NE(view->tableColumnWithIdentifier(id), nullptr) << table << " " << id;
    }

    // The component pop-ups hold the fifteen items of the component table.
    auto* popUp = main->viewAs<cocoa::PopUpButton>("renameFileType1PopUp");
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->numberOfItems(), 15);
    // Separators count as items and take up an index. The fifteen items run from 0 to 14, five of
    // them separators, which leaves ten real choices. Adding or removing an item shifts the later
    // indexes, such as 8 for "Serial Number", just before the separator at 9.
    for (long separator : {1, 5, 9, 11, 13}) EXPECT_TRUE(popUp->itemAtIndex(separator)->isSeparatorItem());
    EXPECT_EQ(popUp->itemAtIndex(8)->title(), "Serial Number");
    // These are separate top-level windows in the same file, so they are asked of the load result
    // and not of the main window.
    EXPECT_NE(result.window("preferencesWindow"), nullptr);
    EXPECT_NE(result.window("aboutWindow"), nullptr);
}

// Spoils one connection in memory and expects the load to be refused, so that a misspelled outlet
// can't pass unnoticed.
TEST_F(InterfaceFile, AnUnknownOutletFailsTheLoad) {
    nlohmann::json root = file();
    // The loop takes references to non-const objects, so the assignment changes root itself, and
    // operator[] adds the new key. The target id "mainWindow" is a real object, which leaves the
    // outlet name as the part that can't be resolved.
    for (auto& object : root["objects"])
        if (object["class"] == "LotvaneRenameAtPrint") object["outlets"]["renameNoSuchField"] = "mainWindow";
    // The changed text goes straight to the loader and not through loadInterface(), so the test
    // registers the controller classes itself, before the load that needs them.
    engine::registerEngineInterfaceClasses();
    auto result = cocoa::InterfaceLoader::loadString(root.dump());
    EXPECT_FALSE(result.ok);
    // A load can fail for other reasons. Finding the outlet's name in the message shows that it
    // failed for this one.
    EXPECT_NE(result.error.find("renameNoSuchField"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace enginetest
