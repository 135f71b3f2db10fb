// The panel half of the document-list panel: loading, the table's cells and
// drops, the commands and the two menus.

#include "engine/panels/LotvaneSourceDocuments.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "PanelControls.h"
#include "SharedPanel.h"
#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/SavePanel.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/core/DocumentStatus.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/PanelProfile.h"
#include "foundation/ProcessReset.h"

namespace engine {

namespace {

const char* const kChooseFilesMessage =
    "Choose files. Use Shift/Command keys for multiple selections; Command-A to select all:";

// The panel's own list when every path in it is kept, which is the rule: a
// choice of thousands of files is then held once.
cocoa::PathList& chosenFiles() {
    // The list and its reset registration are function-local statics, so both are created on the
    // first call, and there is nothing to reset until then.
    static cocoa::PathList files;
    // The reset assigns an empty list and keeps the object, so a reference handed out earlier by
    // ChosenFiles() still refers to a live list, now with no paths.
    static const foundation::ProcessResetRegistration reset{"engine.chosenfiles", foundation::ResetLayer::Product + 1,
                                                            [] { files = {}; }};
    return files;
}

// One look at the disk answers both questions.
bool isExistingFile(const std::string& path) {
    if (path.empty()) return false;
    // With an error_code, status() does not throw. A missing path comes back as not_found, for
    // which exists() is false. Symbolic links are followed, so a link to a folder counts as a
    // folder and is turned down.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// A menu made by an interface file lives as long as the application; the
// table only borrows it.
std::shared_ptr<cocoa::Menu> borrowed(cocoa::Menu* menu) {
    // The empty deleter makes this pointer non-owning: when the table lets go of its last copy,
    // nothing is freed.
    return std::shared_ptr<cocoa::Menu>(menu, [](cocoa::Menu*) {});
}

void setItemEnabled(cocoa::Menu& menu, long index, bool enabled) {
    // A position with no item is passed over, so a profile may name an index that a shorter menu
    // lacks.
    if (cocoa::MenuItem* item = menu.itemAtIndex(index)) item->setEnabled(enabled);
}

}  // namespace

// ---- the instance ----

std::shared_ptr<LotvaneSourceDocuments> LotvaneSourceDocuments::sharedPointer() {
    return SharedPanel<LotvaneSourceDocuments>::pointer();
}

void LotvaneSourceDocuments::registerInterfaceClass() {
    SharedPanel<LotvaneSourceDocuments>::registerInterfaceClass("LotvaneSourceDocuments");
}

LotvaneSourceDocuments& LotvaneSourceDocuments::sourceDocumentsInstance() { return *sharedPointer(); }

// The strings are the names the interface file connects by at run time, so a change to one must be
// made there too. An outlet can stay unconnected, which is why the methods below test them before
// use.
void LotvaneSourceDocuments::declareConnections(cocoa::Connections& c) {
    c.outlet("fileListTableView", fileListTableView);
    c.outlet("spinningProgressControl", spinningProgressControl);
    c.outlet("dropFilesHereTextField", dropFilesHereTextField);
    c.outlet("fileCountTextField", fileCountTextField);
    c.outlet("fileListAddButton", fileListAddButton);
    c.outlet("fileListRemoveButton", fileListRemoveButton);
    c.outlet("fileListMoveUpButton", fileListMoveUpButton);
    c.outlet("fileListMoveDownButton", fileListMoveDownButton);
    c.outlet("fileListActionsButton", fileListActionsButton);
    c.outlet("fileListTableViewContextMenu", fileListTableViewContextMenu);
    c.outlet("currentDocumentButton", currentDocumentButton);
    c.outlet("currentDocumentNameTextField", currentDocumentNameTextField);
    c.outlet("printAllLayoutsButton", printAllLayoutsButton);
    using S = LotvaneSourceDocuments;
    c.action("currentDocumentButtonAction", this, &S::currentDocumentButtonAction);
    c.action("printAllLayoutsButtonAction", this, &S::printAllLayoutsButtonAction);
    c.action("fileListAddButtonAction", this, &S::fileListAddButtonAction);
    c.action("fileListRemoveButtonAction", this, &S::fileListRemoveButtonAction);
    c.action("handleRemoveAllFiles", this, &S::handleRemoveAllFiles);
    c.action("fileListMoveUpButtonAction", this, &S::fileListMoveUpButtonAction);
    c.action("fileListMoveDownButtonAction", this, &S::fileListMoveDownButtonAction);
    c.action("handleUnsortFileList", this, &S::handleUnsortFileList);
    c.action("handleSortFileListAscending", this, &S::handleSortFileListAscending);
    c.action("handleSortFileListDescending", this, &S::handleSortFileListDescending);
    c.action("showSelectedFilesInFinder", this, &S::showSelectedFilesInFinder);
    c.action("openSelectedFiles", this, &S::openSelectedFiles);
    c.action("contextualMenuAction", this, &S::contextualMenuAction);
}

void LotvaneSourceDocuments::awakeFromNib() { connectViews(); }

// Runs from awakeFromNib and again at each load. It only sets values and adds nothing, so
// repeating it changes nothing.
void LotvaneSourceDocuments::connectViews() {
    if (fileListTableView) {
        fileListTableView->setDataSource(this);
        fileListTableView->setDelegate(this);
        fileListTableView->setAllowsMultipleSelection(true);
    }
    // Both menus report to this object, so menuNeedsUpdate has to tell them apart by address.
    if (fileListActionsButton) fileListActionsButton->menu().setDelegate(this);
    if (fileListTableViewContextMenu) fileListTableViewContextMenu->setDelegate(this);
}

// ---- loading ----

void LotvaneSourceDocuments::loadSourceDocumentsControls() {
    // Comes before the reload at the end, so the table is built from the list as this call leaves
    // it.
    removeInvalidFilesFromFileList();

    connectViews();
    if (fileListTableView) {
        // A table is offered only the drag types it registered for; without this line validateDrop
        // and acceptDrop would not be called for files.
        fileListTableView->registerForDraggedTypes({cocoa::FilenamesPboardType});
        // The comparison keeps a later load from wrapping and setting the same menu again.
        if (fileListTableViewContextMenu && fileListTableView->menu() != fileListTableViewContextMenu)
            fileListTableView->setMenu(borrowed(fileListTableViewContextMenu));
        fileListTableView->setIntercellSpacing(cocoa::Size{0, 1});
    }
    if (spinningProgressControl) spinningProgressControl->setHidden(true);

    removeListRowSelectionFlags();

    if (currentDocumentButton) {
        // The button takes the stored setting first, then its action runs as if it had been
        // clicked: it reads the button, stores that state and colours the name. In the other order
        // the button's old state would overwrite the setting.
        showBoxSetting(currentDocumentButton, "includeCurrentProject");
        currentDocumentButtonAction(currentDocumentButton);
    }
    // Follows the action call on purpose: with no document open, the grey name and the stored
    // false must replace what the action has just set.
    if (G_DOCSTATUS.documentOpen) {
        if (currentDocumentButton) currentDocumentButton->setEnabled(true);
        // The layout name only serves as a test here; the text shown is the project name. An empty
        // layout name gives "?", even if the project is called "Book".
        if (currentDocumentNameTextField)
            currentDocumentNameTextField->setStringValue(G_DOCSTATUS.layoutName.empty() ? std::string("?")
                                                                                        : G_DOCSTATUS.projectName);
    } else {
        if (currentDocumentNameTextField) {
            currentDocumentNameTextField->setStringValue("[None]");
            currentDocumentNameTextField->setTextColor(cocoa::Color::disabledControlText);
        }
        if (currentDocumentButton) currentDocumentButton->setEnabled(false);
        storeListSetting(false, "includeCurrentProject");
    }

    showBoxSetting(printAllLayoutsButton, "printAllLayouts");

    // An order of 0 means unsorted. Sorting comes before the reload so the table is filled once,
    // in its final order.
    if (sortOrder() != 0) SortFileList();
    if (fileListTableView) fileListTableView->reloadData();
}

void LotvaneSourceDocuments::currentDocumentButtonAction(cocoa::Object*) {
    // Reads the outlet and ignores the sender, so loading can call this as well as a click.
    const bool on = isOn(currentDocumentButton);
    storeListSetting(on, "includeCurrentProject");
    if (currentDocumentNameTextField)
        currentDocumentNameTextField->setTextColor(on ? panelProfile().currentDocumentNameColor
                                                      : cocoa::Color::disabledControlText);
}

void LotvaneSourceDocuments::printAllLayoutsButtonAction(cocoa::Object*) {
    storeListSetting(isOn(printAllLayoutsButton), "printAllLayouts");
}

// ---- the table ----

long LotvaneSourceDocuments::numberOfRowsInTableView(cocoa::TableView&) {
    // Each reload brings the table back here, so this is also where the hint and the count label
    // are kept up to date; the commands need not touch them. The count is synchronised first
    // because everything below relies on it.
    syncCount();
    const long count = fileListCount();
    // The two labels take turns: an empty list shows the drop hint and hides the count, while one
    // row shows "1 file" and two rows "2 files".
    if (dropFilesHereTextField) dropFilesHereTextField->setHidden(count != 0);
    if (fileCountTextField) {
        fileCountTextField->setHidden(count == 0);
        fileCountTextField->setStringValue(count == 1 ? std::string("1 file") : std::to_string(count) + " files");
    }
    return count;
}

cocoa::CellValue LotvaneSourceDocuments::objectValueForTableColumn(cocoa::TableView& tableView,
                                                                   cocoa::TableColumn* column, long row) {
    // An empty value leaves the cell blank. The range check must come before the cast, since a
    // negative row would turn into a huge index.
    if (row < 0 || row >= fileListCount() || column == nullptr) return {};
    const auto entry = static_cast<std::size_t>(row);
    const std::string path = store().path(entry);
    if (path.empty()) return {};

    if (column->identifier() == kFileIconColumn) {
        if (!panelProfile().listShowsFileIcons) return {};
        const auto icon = cocoa::Workspace::shared().iconForFile(path);
        if (!icon) return {};
        // The icon is drawn at the row's height in both directions.
        const double side = tableView.rowHeight();
        // A second image is built at the row's size, so the one the workspace returned keeps its
        // own size. A row height of 17 gives a 17 by 17 icon.
        auto sized = std::make_shared<cocoa::Image>(icon->name(), icon->path(), cocoa::Size{side, side});
        if (!sized->isValid()) return {};
        return cocoa::AttributedString::withAttachment(sized);
    }
    if (column->identifier() == kFileNameColumn) {
        cocoa::TextAttributes attributes;
        attributes.font = cocoa::Font::systemFont(panelProfile().listNameFontSize);
        // White text belongs with the blue background that willDisplayCell paints for a selected
        // row; change the two together.
        attributes.color = tableView.isRowSelected(row) ? cocoa::Color::white : cocoa::Color::black;
        attributes.paragraph.alignment = cocoa::TextAlignment::left;
        attributes.paragraph.paragraphSpacing = 12;
        attributes.paragraph.minimumLineHeight = panelProfile().listNameMinimumLineHeight;
        return cocoa::AttributedString(store().displayName(entry), attributes);
    }
    return {};
}

void LotvaneSourceDocuments::willDisplayCell(cocoa::TableView& tableView, cocoa::TextFieldCell& cell,
                                             cocoa::TableColumn*, long row) {
    // A cell-based table draws many rows with the same cell object, so both branches must set the
    // background. Without the else branch, the blue of a selected row would carry over to rows
    // drawn after it.
    if (tableView.isRowSelected(row)) {
        cell.drawsBackground = true;
        // A hue of 0.6 is 216 degrees on the colour circle, a blue.
        cell.backgroundColor = cocoa::HSBColor{0.6, 0.7, 1.0, 1.0};
    } else {
        cell.drawsBackground = false;
        cell.backgroundColor.reset();
    }
}

cocoa::DragOperation LotvaneSourceDocuments::validateDrop(cocoa::TableView& tableView, cocoa::DraggingInfo&, long,
                                                          cocoa::TableViewDropOperation) {
    // The profile is asked first because refuseWhileRunning beeps: a panel that takes no drops
    // turns the drag away in silence.
    if (!panelProfile().listTakesFileDrops || refuseWhileRunning()) return cocoa::DragOperationNone;
    // The drag usually comes from another application, and hovering over this window would not
    // bring it to the front.
    cocoa::Application::shared().activateIgnoringOtherApps(true);
    // Files always land on the table as a whole, never between rows.
    tableView.setDropRow(-1, cocoa::TableViewDropOperation::on);
    return cocoa::DragOperationCopy;
}

bool LotvaneSourceDocuments::acceptDrop(cocoa::TableView& tableView, cocoa::DraggingInfo& info, long,
                                        cocoa::TableViewDropOperation) {
    // The answer given in validateDrop is not relied on; both conditions are tested again at the
    // moment the list is about to change.
    if (!panelProfile().listTakesFileDrops || refuseWhileRunning()) return false;
    if (spinningProgressControl) {
        spinningProgressControl->setHidden(false);
        spinningProgressControl->startAnimation();
    }
    // The table's selection and the flags kept with the list are cleared together; otherwise rows
    // selected before the drop could come back when the selection is restored below.
    tableView.deselectAll();
    removeListRowSelectionFlags();

    bool full = false;
    for (const std::string& path : info.draggingPasteboard().fileNames()) {
        // A path that listedPath turns down, or that is a folder or no longer there, is skipped
        // without a message, and the rest of the drop goes on.
        const auto listed = listedPath(path);
        if (!listed || !isExistingFile(*listed)) continue;
        if (appendDocument(*listed) == SourceDocumentStore::Addition::full) {
            // Files added before the list filled up stay in it; only this one and those after it
            // are left out.
            full = true;
            break;
        }
    }
    syncCount();

    if (sortOrder() != 0) SortFileList();
    if (spinningProgressControl) {
        spinningProgressControl->stopAnimation();
        spinningProgressControl->setHidden(true);
    }
    if (cocoa::Window* window = tableView.window()) window->makeFirstResponder(&tableView);
    // The reload comes before the selection is restored, so that the table knows the new rows when
    // they are selected and scrolled to.
    tableView.reloadData();
    restoreListRowSelections();
    scrollLastListSelectedRowToVisible();
    // The alert comes last, so the accepted files are already in the table and the spinner is gone
    // when it appears.
    if (full && panelProfile().dropAlertsWhenListFull) showListFull();
    return true;
}

// ---- commands ----

// Each command hands its work to one of the list changers below; every
// changer (and the drop) refuses first while a run is on.

bool LotvaneSourceDocuments::refuseWhileRunning() const {
    // The run reads the list by index, so the list holds still until it ends.
    if (!IsExportInProgress()) return false;
    // The beep is the user's only sign of a refusal, so callers just return and should ask once
    // per command.
    cocoa::beep();
    return true;
}

void LotvaneSourceDocuments::finishAddition() const {
    // The order matters: sorting changes which row a file is in, the reload tells the table, and
    // only then can the selection be put back and scrolled to.
    if (sortOrder() != 0) SortFileList();
    if (fileListTableView) fileListTableView->reloadData();
    restoreListRowSelections();
    scrollLastListSelectedRowToVisible();
}

void LotvaneSourceDocuments::fileListAddButtonAction(cocoa::Object*) { handleSelectMultipleFiles(); }

// Returns how many files were chosen, not how many were added: ten chosen with room for four still
// gives 10. A refusal or a cancelled panel gives 0.
long LotvaneSourceDocuments::handleSelectMultipleFiles() {
    // Tested before the selection is cleared, so a refused command leaves the table as it was.
    if (refuseWhileRunning()) return 0;
    if (fileListTableView) fileListTableView->deselectAll();
    removeListRowSelectionFlags();
    const long count = ChooseMultipleFiles();
    if (count == 0) return 0;
    // Asks for room for the whole choice at once, so that adding thousands of files need not grow
    // the store again and again.
    store().reserve(store().count() + static_cast<std::size_t>(count));
    const cocoa::PathList& chosen = ChosenFiles();
    bool full = false;
    // Stops at the first file that no longer fits. Unlike acceptDrop, this loop does not look at
    // the disk.
    for (std::size_t i = 0; i < chosen.size() && !full; ++i)
        full = appendDocument(std::string(chosen.view(i))) == SourceDocumentStore::Addition::full;
    syncCount();
    // Does not depend on the profile, unlike the alert after a drop.
    if (full) showListFull();
    finishAddition();
    return count;
}

void LotvaneSourceDocuments::fileListRemoveButtonAction(cocoa::Object*) { removeRows(false); }

void LotvaneSourceDocuments::handleRemoveAllFiles(cocoa::Object*) { removeRows(true); }

void LotvaneSourceDocuments::fileListMoveUpButtonAction(cocoa::Object*) { moveSelectedRows(true); }

void LotvaneSourceDocuments::fileListMoveDownButtonAction(cocoa::Object*) { moveSelectedRows(false); }

// Moves every selected row one place by swapping neighbours. If the outermost row has nowhere to
// go, nothing moves at all.
void LotvaneSourceDocuments::moveSelectedRows(bool up) {
    if (refuseWhileRunning()) return;
    // The empty test must come first, since begin() and rbegin() of an empty set may not be read.
    // With five rows and rows 2 and 4 selected, Up goes ahead, but Down beeps because 4 is already
    // the last row.
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty() ||
        (up ? *fileListTableView->selectedRowIndexes().begin() == 0
            : *fileListTableView->selectedRowIndexes().rbegin() >= fileListCount() - 1)) {
        cocoa::beep();
        return;
    }
    // Recorded before the swaps, so that the moved files can be selected again at their new places
    // after the reload.
    storeListRowSelections();
    SourceDocumentStore& list = store();
    const std::size_t size = list.count();
    // The loops walk their own copy of the selection, apart from the table, while the order
    // changes.
    const cocoa::IndexSet selected = fileListTableView->selectedRowIndexes();
    // The row next to a block moves round it, so the block keeps its shape.
    if (up) {
        // Lowest row first. With A B C D and rows 1 and 2 selected, the swaps give B A C D and
        // then B C A D. Highest first would end in C A B D and tear the block apart.
        for (long index : selected)
            if (index > 0 && static_cast<std::size_t>(index) < size)
                list.swap(static_cast<std::size_t>(index), static_cast<std::size_t>(index - 1));
    } else {
        // The mirror case, highest row first: A B C D with rows 1 and 2 selected becomes A B D C
        // and then A D B C.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            if (*it >= 0 && static_cast<std::size_t>(*it) + 1 < size)
                list.swap(static_cast<std::size_t>(*it), static_cast<std::size_t>(*it + 1));
    }
    // An order made by hand ends the sorting; otherwise the next addition or drop would sort the
    // moves away.
    setSortOrder(0);
    fileListTableView->reloadData();
    restoreListRowSelections();
    if (up)
        scrollFirstListSelectedRowToVisible();
    else
        scrollLastListSelectedRowToVisible();
}

void LotvaneSourceDocuments::handleUnsortFileList(cocoa::Object*) { sortCommand(0); }

// Takes 0 for unsorted, 1 for ascending and 2 for descending. The order stays in force afterwards,
// because additions and drops sort again while it is not 0.
void LotvaneSourceDocuments::sortCommand(long order) {
    if (refuseWhileRunning()) return;
    // Stored before SortFileList runs, which takes no argument and so has to find the order in the
    // setting.
    setSortOrder(order);
    // Unsorted keeps the list in its present order.
    if (order == 0) return;
    storeListRowSelections();
    SortFileList();
    if (fileListTableView) fileListTableView->reloadData();
    restoreListRowSelections();
    scrollFirstListSelectedRowToVisible();
}

void LotvaneSourceDocuments::handleSortFileListAscending(cocoa::Object*) { sortCommand(1); }

void LotvaneSourceDocuments::handleSortFileListDescending(cocoa::Object*) { sortCommand(2); }

// Neither this nor openSelectedFiles changes the list, so both stay available while a run is on.
void LotvaneSourceDocuments::showSelectedFilesInFinder(cocoa::Object*) {
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) {
        cocoa::beep();
        return;
    }
    for (long row : fileListTableView->selectedRowIndexes())
        cocoa::Workspace::shared().selectFile(store().path(static_cast<std::size_t>(row)));
}

void LotvaneSourceDocuments::openSelectedFiles(cocoa::Object*) {
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) {
        cocoa::beep();
        return;
    }
    for (long row : fileListTableView->selectedRowIndexes())
        cocoa::Workspace::shared().openFile(store().path(static_cast<std::size_t>(row)));
}

void LotvaneSourceDocuments::contextualMenuAction(cocoa::Object* sender) {
    // The cast gives null for a sender that is not a menu item, and for a null sender too.
    auto* item = dynamic_cast<cocoa::MenuItem*>(sender);
    if (item == nullptr || item->menu() == nullptr) return;
    // Positions 1 and 4 are separator lines.
    switch (item->menu()->indexOfItem(item)) {
        // Commands are found by position and not by title, so titles can be translated freely.
        // Moving an item means changing these numbers and the indexes in menuNeedsUpdate.
        case 0: fileListAddButtonAction(sender); break;
        case 2: fileListRemoveButtonAction(sender); break;
        case 3: handleRemoveAllFiles(sender); break;
        case 5: openSelectedFiles(sender); break;
        case 6: showSelectedFilesInFinder(sender); break;
        default: break;
    }
}

// ---- menus ----

void LotvaneSourceDocuments::menuNeedsUpdate(cocoa::Menu& menu) {
    if (fileListActionsButton && &menu == &fileListActionsButton->menu()) {
        // Items 1 to 3: Unsorted, Ascending, Descending.
        for (long index = 1; index <= 3; ++index)
            if (cocoa::MenuItem* item = menu.itemAtIndex(index)) item->setState(cocoa::StateOff);
        // All three marks are off by now, so one remains: order 0 marks item 1 and order 2 marks
        // item 3.
        if (cocoa::MenuItem* item = menu.itemAtIndex(1 + sortOrder())) item->setState(cocoa::StateOn);
        return;
    }
    if (&menu == fileListTableViewContextMenu) {
        // Items 0 and 3 (Add, Remove All) need no selection; the profile's
        // items (Remove, Show in Finder, ...) act on it.
        menu.setAutoenablesItems(false);
        // Without a table the row is -1, so onRow can only be true when the table exists; the next
        // line relies on that.
        const long clicked = fileListTableView ? fileListTableView->clickedRow() : -1;
        const bool onRow = clicked >= 0 && clicked < fileListCount();
        // A click on an unselected row makes it the only selected one. A click inside the
        // selection keeps it whole, so the command acts on all of its rows.
        if (onRow && !fileListTableView->isRowSelected(clicked)) fileListTableView->selectRowIndexes({clicked}, false);
        // Works because automatic enabling was switched off above; with it on, the menu would
        // decide these states itself.
        setItemEnabled(menu, 0, true);
        setItemEnabled(menu, 3, true);
        for (long index : panelProfile().contextMenuSelectionItems) setItemEnabled(menu, index, onRow);
    }
}

// ---- the open panel ----

long ChooseMultipleFiles() {
    // A profile can supply its own chooser in place of the open panel. No value means cancelled
    // and keeps the previous choice; an empty vector replaces it, and both return 0.
    if (const auto& choose = panelProfile().chooseListFiles) {
        std::optional<std::vector<std::string>> chosen = choose();
        if (!chosen) return 0;
        chosenFiles() = cocoa::PathList(*chosen);
        return static_cast<long>(ChosenFiles().size());
    }
    cocoa::OpenPanel panel;
    panel.setMessage(kChooseFilesMessage);
    panel.setCanChooseFiles(true);
    panel.setCanChooseDirectories(false);
    panel.setAllowsMultipleSelection(true);
    panel.setAllowedFileTypes({});
    // Cancelling leaves the last choice in place, so a caller must go by the returned 0 and not by
    // what ChosenFiles() holds.
    if (panel.runModal() != cocoa::ModalResponseOK) return 0;
    const cocoa::PathList& paths = panel.pathList();
    bool everyPath = true;
    // Stops at the first empty path, since one is enough to need the filtered copy.
    for (std::size_t i = 0; i < paths.size() && everyPath; ++i) everyPath = !paths.view(i).empty();
    if (everyPath) {
        chosenFiles() = paths;
    } else {
        // Reached only if some path is empty. Of three paths with the second one empty, two are
        // kept and 2 is returned.
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (!paths.view(i).empty()) kept.emplace_back(paths.view(i));
        chosenFiles() = cocoa::PathList(kept);
    }
    return static_cast<long>(ChosenFiles().size());
}

// Refers to the one shared list, whose contents the next choice replaces; a caller that needs the
// paths for longer must copy them.
const cocoa::PathList& ChosenFiles() { return chosenFiles(); }

}  // namespace engine
