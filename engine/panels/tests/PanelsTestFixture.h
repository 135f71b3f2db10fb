/*
 * Gives panel tests a working main window with the real controllers behind it. Setting up runs in
 * a fixed order: the engine's settings, list and host come first, then the controls, then their
 * connections, and the window is shown last. A test usually stores settings with set or seedList,
 * calls the load method of a panel, acts through user() and reads the controls and get. The
 * controllers and settings are shared across the process, while the host, window and context menu
 * belong to the fixture.
 */
#pragma once
// The document list, destination folder and pages panels built in code and
// connected through their controllers' connection tables as an interface
// file connects them, with a Done button of the main window, a fake host,
// a fresh process (HOME of its own) and the scripted user.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeOutputHost.h"
#include "cf/Preferences.h"
#include "cocoa/Cocoa.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/LotvaneWindow.h"
#include "profiles9/Profiles.h"
#include "testsupport/ProcessTest.h"

namespace enginetest {

namespace fs = std::filesystem;

class PanelsFixture : public testsupport::ProcessTest {
protected:
    // The product is installed before the window is built, because the controllers wake up during
    // the build and need the engine's settings and host by then.
    void SetUp() override {
        fs::create_directories(docs_);
        installProduct();
        buildWindow();
    }

    // What the XTension sets up when it loads; again after process.resetAgain().
    void installProduct() {
        engine::installEngineProfiles(profiles9::lotvane9EngineProfiles());
        engine::LotvaneGlobals().loadPreferencesGlobals();
        engine::LotvaneGlobals().loadFileListGlobals();
        // The engine receives the address of a member, so the fixture must outlive every use of
        // the host.
        engine::setOutputHost(&host);
    }

    // ---- files ----
    std::string file(const std::string& name) {
        std::string path = docs_ + "/" + name;
        // The name may contain subfolders, so the parent is created and not just the document
        // folder.
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before its path is returned.
        std::ofstream(path) << "x";
        return path;
    }
    // Folders are made under the home folder, apart from the documents. Making one that exists
    // already is no error.
    std::string folder(const std::string& name) {
        std::string path = root_ + "/" + name;
        fs::create_directories(path);
        return path;
    }

    // ---- settings and the list ----
    void set(const std::string& key, const foundation::Value& value) { engine::GlobalsAccess().setGlobal(value, key); }
    foundation::Value get(const std::string& key) { return engine::GlobalsAccess().getGlobal(key); }
    // Replaces the stored list and its count together so that they agree. The table is not
    // touched; it shows the new list only after the panel loads it.
    void seedList(const std::vector<std::string>& paths) {
        foundation::Array list;
        for (const auto& p : paths) {
            foundation::Dictionary entry;
            entry["filePath"] = p;
            entry["rowSelected"] = false;
            entry["successfullyProcessed"] = false;
            list.push_back(foundation::Value(entry));
        }
        engine::LotvaneGlobals::setFileListValue(list);
        set("fileListCount", static_cast<long>(paths.size()));
    }
    // The file names of the list, in order.
    std::vector<std::string> listNames() {
        std::vector<std::string> names;
        // Every entry must have a path, as the lookup is dereferenced without a check.
        for (const auto& e : engine::LotvaneGlobals::fileList())
            names.push_back(fs::path(e.find("filePath")->stringValue()).filename().string());
        return names;
    }

    // ---- acting and reading ----
    automation::User& user() { return automation::User::shared(); }
    engine::LotvaneSourceDocuments& documents() { return engine::LotvaneSourceDocuments::sourceDocumentsInstance(); }
    engine::LotvanePages& pages() { return engine::LotvanePages::pagesInstance(); }
    engine::LotvaneDestinationFolder& destination() {
        return engine::LotvaneDestinationFolder::destinationFolderInstance();
    }
    template <class T>
    T& control(const std::string& id) {
        // A wrong identifier and a control of another type both end in the exception, which names
        // the identifier, so a test does not go on with a null pointer.
        T* t = window_->viewAs<T>(id);
        if (t == nullptr) throw std::runtime_error("no control " + id);
        return *t;
    }
    cocoa::TableView& table() { return control<cocoa::TableView>("fileListTableView"); }
    cocoa::IndexSet selection() { return table().selectedRowIndexes(); }
    cocoa::Menu& contextMenu() { return *contextMenu_; }

    FakeOutputHost host;
    // Both names hold the same home folder; root_ serves for made-up folders and home_ for paths
    // such as the Trash.
    const std::string root_ = home();
    const std::string home_ = home();
    const std::string docs_ = process.path("docs");
    // Keeps the views alive while the shared controllers hold plain pointers to them as outlets.
    std::shared_ptr<cocoa::Window> window_;
    std::shared_ptr<cocoa::Menu> contextMenu_;

private:
    // Connects the outlets whose names are identifiers of the window's views
    // and the actions of the given controls, as the interface file does.
    static void connect(cocoa::Object& controller, cocoa::View& content,
                        const std::vector<std::pair<std::string, std::string>>& actions) {
        // The table is filled by the controller itself, so outlets and actions are matched by the
        // same names an interface file would use.
        cocoa::Connections c;
        controller.declareConnections(c);
        content.forEachView([&](cocoa::View& v) {
            // One window serves several controllers, so a view whose identifier is not an outlet
            // of this one is skipped. A failed assertion leaves only the lambda, and the walk goes
            // on to the next view.
            if (!v.identifier().empty() && c.hasOutlet(v.identifier())) {
                ASSERT_TRUE(c.connectOutlet(v.identifier(), &v)) << v.identifier();
            }
        });
        for (const auto& [id, action] : actions) {
            ASSERT_TRUE(c.hasAction(action)) << action;
            // The cast gives null both for a missing view and for a view that is no control, and
            // the next line reports either with its identifier.
            auto* control = dynamic_cast<cocoa::Control*>(content.viewWithIdentifier(id));
            ASSERT_NE(control, nullptr) << id;
            control->setAction(c.actionNamed(action));
        }
    }

    void buildWindow() {
        window_ = std::make_shared<cocoa::Window>(cocoa::Rect(0, 0, 1025, 819), "Corvel Lotvane");
        // The other code finds the window by this identifier, as it would one from an interface
        // file.
        window_->setIdentifier("mainWindow");
        cocoa::View& content = window_->contentView();
        // The content view takes shared ownership, so the returned plain pointer stays valid as
        // long as the view remains in the window.
        auto add = [&](const std::shared_ptr<cocoa::View>& v, const std::string& id) {
            v->setIdentifier(id);
            content.addSubview(v);
            return v.get();
        };

        // ---- the document list ----
        auto list = std::make_shared<cocoa::TableView>();
        // The columns use the engine's own constants, so the controller can tell icon and name
        // apart.
        list->addTableColumn(std::make_shared<cocoa::TableColumn>(engine::kFileIconColumn));
        list->addTableColumn(std::make_shared<cocoa::TableColumn>(engine::kFileNameColumn));
        add(list, "fileListTableView");
        add(std::make_shared<cocoa::ProgressIndicator>(cocoa::ProgressIndicatorStyle::spinning),
            "spinningProgressControl");
        for (const char* id : {"dropFilesHereTextField", "fileCountTextField", "currentDocumentNameTextField"})
            add(std::make_shared<cocoa::TextField>("", false), id);
        for (const char* id : {"fileListAddButton", "fileListRemoveButton", "fileListMoveUpButton",
                               "fileListMoveDownButton", "doneButton"})
            add(std::make_shared<cocoa::Button>(id), id);
        add(std::make_shared<cocoa::Button>("Output the current document", cocoa::ButtonType::checkBox),
            "currentDocumentButton");
        add(std::make_shared<cocoa::Button>("Output all layouts", cocoa::ButtonType::checkBox),
            "printAllLayoutsButton");
        // This is a pull-down button: item 0 only supplies the title, and the commands begin at
        // item 1.
        auto actions = std::make_shared<cocoa::PopUpButton>(true);
        actions->addItemsWithTitles({"Actions", "Unsorted", "Ascending", "Descending"});
        add(actions, "fileListActionsButton");

        // ---- the destination folder ----
        add(std::make_shared<cocoa::Button>("Choose..."), "destFolderButton");
        add(std::make_shared<cocoa::Button>("Open"), "openDestinationFolderButton");
        add(std::make_shared<cocoa::TextField>("", false), "destFolderPathTextField");
        add(std::make_shared<engine::LotvaneDropView>(cocoa::Rect(0, 0, 300, 60)), "destinationFolderDroppingArea");

        // ---- pages and styles ----
        auto matrix = std::make_shared<cocoa::Matrix>();
        // The second argument equals the row number and the value stored as the page type, so the
        // order of the three rows must not change.
        matrix->addRow("All", 0);
        matrix->addRow("From", 1);
        matrix->addRow("Range", 2);
        add(matrix, "pageTypeMatrix");
        // These four take typed text, unlike the labels below, which are made with false.
        for (const char* id : {"fromTextField", "toTextField", "rangeTextField", "copiesTextField"})
            add(std::make_shared<cocoa::TextField>(""), id);
        for (const char* id : {"printerTextField", "printerStyleLabel", "pagesMainTitle", "copiesMainTitle"})
            add(std::make_shared<cocoa::TextField>("", false), id);
        add(std::make_shared<cocoa::PopUpButton>(), "pdfPresetsPopUp");
        add(std::make_shared<cocoa::PopUpButton>(), "printerPresetsPopUp");

        // ---- connections ----
        engine::LotvaneSourceDocuments& docs = documents();
        connect(docs, content,
                {{"fileListAddButton", "fileListAddButtonAction"},
                 {"fileListRemoveButton", "fileListRemoveButtonAction"},
                 {"fileListMoveUpButton", "fileListMoveUpButtonAction"},
                 {"fileListMoveDownButton", "fileListMoveDownButtonAction"},
                 {"currentDocumentButton", "currentDocumentButtonAction"},
                 {"printAllLayoutsButton", "printAllLayoutsButtonAction"}});
        // The helper above keeps its table to itself, so a second one is filled for the menu
        // items, which are not views and cannot be found by identifier.
        cocoa::Connections dc;
        docs.declareConnections(dc);
        const char* sortActions[] = {"handleUnsortFileList", "handleSortFileListAscending",
                                     "handleSortFileListDescending"};
        // The loop starts at 1 to skip the title, and the array starts at 0: item 1, Unsorted,
        // gets the first action and item 3, Descending, the last.
        for (long i = 1; i <= 3; ++i) actions->itemAtIndex(i)->setAction(dc.actionNamed(sortActions[i - 1]));
        // Add, -, Remove, Remove All, -, Show in Finder.
        contextMenu_ = std::make_shared<cocoa::Menu>("File List");
        contextMenu_->addItemWithTitle("Add Files...", dc.actionNamed("fileListAddButtonAction"));
        contextMenu_->addItem(cocoa::MenuItem::separatorItem());
        contextMenu_->addItemWithTitle("Remove", dc.actionNamed("fileListRemoveButtonAction"));
        contextMenu_->addItemWithTitle("Remove All", dc.actionNamed("handleRemoveAllFiles"));
        contextMenu_->addItem(cocoa::MenuItem::separatorItem());
        contextMenu_->addItemWithTitle("Show in Finder", dc.actionNamed("showSelectedFilesInFinder"));
        // The menu is no view of the window either, so its outlet is connected by hand.
        ASSERT_TRUE(dc.connectOutlet("fileListTableViewContextMenu", contextMenu_.get()));
        // Waking comes after every outlet is set, the menu included, because the controller may
        // use any of them from then on.
        docs.awakeFromNib();

        connect(destination(), content,
                {{"destFolderButton", "destFolderButtonAction"},
                 {"openDestinationFolderButton", "openDestinationFolderButtonAction"}});
        cocoa::Connections dropConnections;
        // Here the drop view owns the outlet and the controller is its target, the reverse of the
        // other connections. Without it a dropped folder would not reach the panel.
        control<engine::LotvaneDropView>("destinationFolderDroppingArea").declareConnections(dropConnections);
        ASSERT_TRUE(dropConnections.connectOutlet("destinationFolderOutlet", &destination()));

        // Only outlets are connected here, as the action list is empty; the three actions follow
        // by hand.
        connect(pages(), content, {});
        cocoa::Connections pc;
        pages().declareConnections(pc);
        matrix->setAction(pc.actionNamed("pageTypeMatrixAction"));
        control<cocoa::PopUpButton>("pdfPresetsPopUp").setAction(pc.actionNamed("pdfPresetsPopUpAction"));
        control<cocoa::PopUpButton>("printerPresetsPopUp").setAction(pc.actionNamed("printerPresetsPopUpAction"));
        pages().awakeFromNib();

        // Done belongs to the main window's controller.
        engine::LotvaneWindow& mainWindow = engine::LotvaneWindow::sharedWindowInstance();
        cocoa::Connections wc;
        mainWindow.declareConnections(wc);
        // The window itself is the outlet, and a walk through its views would not find it.
        ASSERT_TRUE(wc.connectOutlet("mainWindow", window_.get()));
        control<cocoa::Button>("doneButton").setAction(wc.actionNamed("doneButtonAction"));

        // Shown last, so the scripted user meets a window whose controls are all connected.
        window_->makeKeyAndOrderFront(nullptr);
    }
};

}  // namespace enginetest
