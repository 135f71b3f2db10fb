#pragma once
// The generation-7 window's document list and destination folder, both kept
// in the settings record (Generation7.h): the list table with Add, Remove,
// Move Up and Move Down, and the destination's Choose button and path.
//
// One instance of each per process; the interface file's "SourceDocuments"
// and "DestinationFolder7" objects are those instances.

#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/TableView.h"

namespace cocoa {
class Button;
class PopUpButton;
class ProgressIndicator;
class TextField;
}  // namespace cocoa

namespace indesign7 {

// How many files one choice takes (Generation::mostChosenFiles: 11,000,
// 6,000 in generations 6 and 5), and what the alert says when the list is
// full, with the generation's limit ("... more than 10000 files.").
std::string listFullMessage();
inline constexpr const char* kIconColumn = "FILELIST_COL_FILEICON";

class SourceDocuments : public cocoa::Object, public cocoa::TableViewDataSource {
public:
    static SourceDocuments& sharedInstance();
    static std::shared_ptr<SourceDocuments> sharedPointer();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    // Clears the selected flags, drops entries whose file is gone and shows
    // the list.
    void loadSourceDocumentsControls();
    void validateFileList();
    void fileListAddButtonAction(cocoa::Object* sender);
    void fileListRemoveButtonAction(cocoa::Object* sender);
    void fileListMoveUpButtonAction(cocoa::Object* sender);
    void fileListMoveDownButtonAction(cocoa::Object* sender);
    // Sort order 1 or 2 and the list sorted by name, the selection kept;
    // "unsorted" (0) only forgets the order, the entries stay where they are.
    void handleSortFileListAscending(cocoa::Object* sender);
    void handleSortFileListDescending(cocoa::Object* sender);
    void handleUnsortFileList(cocoa::Object* sender);
    void showSelectedFilesInFinder(cocoa::Object* sender);
    void removeMarkedSuccessfulFilesFromList();
    // After the window scripts of generations 6 and 5 changed the list in
    // the record: the table reloads and selects the flagged rows.
    void showListChangedByScript();
    // Their column header's click: ascending, or descending after ascending.
    void sortByHeaderClick();

    long numberOfRowsInTableView(cocoa::TableView& tableView) override;
    cocoa::CellValue objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                               long row) override;

    cocoa::TableView* fileListTableView = nullptr;
    cocoa::TextField* dropFilesHereTextField = nullptr;
    cocoa::Button* fileListAddButton = nullptr;
    cocoa::Button* fileListRemoveButton = nullptr;
    cocoa::ProgressIndicator* spinningProgressControl = nullptr;
    cocoa::Button* fileListMoveUpButton = nullptr;
    cocoa::Button* fileListMoveDownButton = nullptr;
    cocoa::PopUpButton* fileListActionsButton = nullptr;

private:
    SourceDocuments() = default;
    void storeListRowSelections();
    void restoreListRowSelections();
    void removeListRowSelectionFlags();
    void reload();
    void sortCommand(std::int32_t order);
};

class DestinationFolder : public cocoa::Object {
public:
    static DestinationFolder& sharedInstance();
    static std::shared_ptr<DestinationFolder> sharedPointer();
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;

    // The folder dialog; a chosen folder goes into the record. Answers the
    // path as shown.
    std::string handleClickOnSpecifyDestFolderButton();
    void destFolderButtonAction(cocoa::Object* sender);
    // The folder's HFS path, or "Not Specified" (the chosen flag cleared).
    static std::string GetDestFolderPath();
    void setDestFolderPathTextField();
    // A folder dropped on the window (path slot 4) becomes the destination
    // when it names an existing folder.
    void handleFolderDrop();
    void setButtonEnabled(bool enabled);

    cocoa::Button* destFolderButton = nullptr;
    cocoa::TextField* destFolderPathTextField = nullptr;

private:
    DestinationFolder() = default;
};

// Installs the generation's category side and script methods.
void installGeneration7Category();

}  // namespace indesign7
