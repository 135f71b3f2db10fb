#pragma once
// The document-list panel: the controller of its controls, the data source
// and delegate of its table, and the keeper of the list's contents. The
// entries (`filePath`, `rowSelected`, `successfullyProcessed`) live in the
// panel profile's store (SourceDocumentStore.h; by default the settings
// store's file list) and `fileListCount` always holds its length. The
// output run reads the list through the members marked below.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Menu.h"
#include "cocoa/Object.h"
#include "cocoa/SavePanel.h"
#include "cocoa/TableView.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/SourceDocumentStore.h"
#include "foundation/Value.h"

namespace cocoa {
class Button;
class PopUpButton;
class ProgressIndicator;
class TextField;
}  // namespace cocoa

namespace engine {

template <class T>
class SharedPanel;

inline constexpr const char* kFileIconColumn = "FILELIST_COL_FILEICON";
inline constexpr const char* kFileNameColumn = "FILELIST_COL_FILENAME";

class LotvaneSourceDocuments : public cocoa::Object,
                               public GlobalsAccess,
                               public cocoa::TableViewDataSource,
                               public cocoa::TableViewDelegate,
                               public cocoa::MenuDelegate {
public:
    // The one controller of the process; the interface file gets the same.
    static LotvaneSourceDocuments& sourceDocumentsInstance();
    static std::shared_ptr<LotvaneSourceDocuments> sharedPointer();
    // Lets interface files make "LotvaneSourceDocuments" (always this one).
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    // ---- settings of the list ----
    // That key of the entry at the index; a null value outside the list.
    foundation::Value getFileListGlobal(const std::string& key, long index) const;
    // Replaces the entry at the index by a copy with the key set; nothing
    // outside the list.
    void setFileListGlobal(const foundation::Value& value, const std::string& key, long index) const;
    long fileListCount() const;
    // The store the entries live in (the panel profile's, else the settings
    // store's file list).
    static SourceDocumentStore& store();

    // ---- for the output run ----
    void clearAllSuccessfullyProcessedFlags() const;
    void markCurrentFileAsSuccessfullyProcessed(long index) const;
    // Removes the marked entries as the Remove command does; the others keep
    // their order.
    void removeMarkedSuccessfulFilesFromList() const;

    // ---- the panel ----
    void loadSourceDocumentsControls();
    void currentDocumentButtonAction(cocoa::Object* sender);
    void printAllLayoutsButtonAction(cocoa::Object* sender);

    // Commands.
    void fileListAddButtonAction(cocoa::Object* sender);
    void fileListRemoveButtonAction(cocoa::Object* sender);
    void handleRemoveAllFiles(cocoa::Object* sender);
    void fileListMoveUpButtonAction(cocoa::Object* sender);
    void fileListMoveDownButtonAction(cocoa::Object* sender);
    void handleUnsortFileList(cocoa::Object* sender);
    void handleSortFileListAscending(cocoa::Object* sender);
    void handleSortFileListDescending(cocoa::Object* sender);
    void showSelectedFilesInFinder(cocoa::Object* sender);
    // Opens each selected entry's file with its default application, in row
    // order; beeps without a selection.
    void openSelectedFiles(cocoa::Object* sender);
    // One action for every item of a context menu laid out as Add, -,
    // Remove, Remove All, -, Open, Show in Finder: dispatched by the item's
    // position.
    void contextualMenuAction(cocoa::Object* sender);

    // Table data source and delegate.
    long numberOfRowsInTableView(cocoa::TableView& tableView) override;
    cocoa::CellValue objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                               long row) override;
    void willDisplayCell(cocoa::TableView& tableView, cocoa::TextFieldCell& cell, cocoa::TableColumn* column,
                         long row) override;
    cocoa::DragOperation validateDrop(cocoa::TableView& tableView, cocoa::DraggingInfo& info, long proposedRow,
                                      cocoa::TableViewDropOperation operation) override;
    bool acceptDrop(cocoa::TableView& tableView, cocoa::DraggingInfo& info, long row,
                    cocoa::TableViewDropOperation operation) override;

    // The actions menu and the context menu.
    void menuNeedsUpdate(cocoa::Menu& menu) override;

    // Selection kept in the entries' `rowSelected` flags.
    void removeListRowSelectionFlags() const;
    void storeListRowSelections() const;
    void restoreListRowSelections() const;
    void setFileListRowHilites() const;
    void scrollFirstListSelectedRowToVisible() const;
    void scrollLastListSelectedRowToVisible() const;

    // List operations.
    void removeInvalidFilesFromFileList() const;
    long handleSelectMultipleFiles();
    // Adds the document unless the list holds it already; a path the list
    // cannot hold (see listedPath) is left out.
    void handleOneFileListAddition(const std::string& path) const;
    // The same without storing the list's count (see syncCount), for a
    // caller adding many; true when the document was added.
    bool appendToFileList(const std::string& path) const;
    // The form a path is listed under: lexically normal, without a trailing
    // "/"; nothing for an empty path or one that is not valid UTF-8.
    static std::optional<std::string> listedPath(const std::string& path);
    // Adds one document without storing the count: what became of it. A
    // path the profile refuses beeps and counts as listed.
    SourceDocumentStore::Addition appendDocument(const std::string& path) const;
    bool fileIsAlreadyInList(const std::string& path) const;
    // The same location as a colon-separated path; "" when it cannot be
    // converted.
    std::string hfsPathFromPath(const std::string& path) const;

    // Beeps and answers true while a run is on: the run reads the list by
    // index, so every changer of the list (the commands, the drop, and the
    // routines of a script-owned window) refuses to edit it then.
    bool refuseWhileRunning() const;

    // Sorting by file name (by default case-insensitively; as the store's
    // sort keys order the names).
    void SortFileList() const;
    std::string GetSortRecord(long index) const;
    void QuickSortByColumnAscending(long low, long high) const;
    void QuickSortByColumnDescending(long low, long high) const;

    // Outlets (nullptr until an interface file connects them).
    cocoa::TableView* fileListTableView = nullptr;
    cocoa::ProgressIndicator* spinningProgressControl = nullptr;
    cocoa::TextField* dropFilesHereTextField = nullptr;
    cocoa::TextField* fileCountTextField = nullptr;
    cocoa::Button* fileListAddButton = nullptr;
    cocoa::Button* fileListRemoveButton = nullptr;
    cocoa::Button* fileListMoveUpButton = nullptr;
    cocoa::Button* fileListMoveDownButton = nullptr;
    cocoa::PopUpButton* fileListActionsButton = nullptr;
    cocoa::Menu* fileListTableViewContextMenu = nullptr;
    cocoa::Button* currentDocumentButton = nullptr;
    cocoa::TextField* currentDocumentNameTextField = nullptr;
    cocoa::Button* printAllLayoutsButton = nullptr;

private:
    LotvaneSourceDocuments() = default;
    friend class SharedPanel<LotvaneSourceDocuments>;

    void setSortOrder(long order) const;
    long sortOrder() const;
    void syncCount() const;
    // Sets a setting of the list when the deliverable keeps that key.
    void storeListSetting(const foundation::Value& value, const std::string& key) const;
    void removeEntries(const std::vector<long>& indexesDescending) const;
    // The one quicksort behind both sort directions: keys[i] is the sort key
    // of entry i, order the positions being sorted.
    void quickSortByColumn(long low, long high, bool ascending) const;
    static void quickSortKeys(const std::vector<std::u32string>& keys, std::vector<std::size_t>& order, long low,
                              long high, bool ascending);
    void finishAddition() const;
    // The beep and the alert of an addition that met a full list.
    void showListFull() const;
    // The list changers behind the commands (Add's is
    // handleSelectMultipleFiles). removeRows removes the selected rows, or
    // with everyRow selects all rows first.
    void removeRows(bool everyRow) const;
    void moveSelectedRows(bool up);
    // 0 only records the list as unsorted; 1 and 2 sort it.
    void sortCommand(long order);
    // Wires table and menus to this controller (also without a file).
    void connectViews();
};

// The open panel of the Add command: the chosen files' paths, kept in a
// process-wide array that each call replaces; answers their count.
long ChooseMultipleFiles();
const cocoa::PathList& ChosenFiles();

// Sorts the list of the shared instance.
void SortPictureList();

}  // namespace engine
