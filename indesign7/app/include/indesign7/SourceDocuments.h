#pragma once
// The document list and destination folder of the generation-7, 6 and 5
// windows, both kept in the settings record (Generation7.h).
//
// The list is the engine's list panel (engine/panels/LotvaneSourceDocuments)
// over a store of the record's entries: its commands, its table (icons and
// drops where the generation has them), its sorting and its guard against
// edits while a run reads the list are the panel's. What this application
// gives it is data: the store, the file choice (Navigation Services with
// the InDesign document types, at most the generation's number of files)
// and the limits the generation sets.
//
// The destination folder is the record's file specification, shown in the
// window's path field; one instance per process, the interface file's
// "DestinationFolder7" object.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Object.h"
#include "engine/panels/SourceDocumentStore.h"
#include "foundation/FourCharCode.h"

namespace cocoa {
class Button;
class TextField;
}  // namespace cocoa

namespace indesign7 {

// The entries of the record in force, as the list panel's store: each
// entry's file specification resolved to its path; names sort by the
// system's localized comparison.
std::shared_ptr<engine::SourceDocumentStore> recordDocumentList();

// The file types the document choice offers: InDesign documents of every
// version these applications open.
std::vector<foundation::FourCharCode> inDesignDocumentTypes();

// The Add button's choice: "Select documents ..." over the InDesign
// document types, several files, at most the generation's number; nothing
// when the user cancels.
std::optional<std::vector<std::string>> chooseDocuments();

// Puts the list panel on the record (after the generation's panel
// differences are installed).
void installRecordListPanel();

// After the window scripts of generations 6 and 5 changed the record's
// list: the table reloads and selects the flagged rows.
void showListChangedByScript();
// Their column header's click: ascending, or descending after ascending.
void sortByHeaderClick();
// Whether the list holds still now (a run reads it): a beep, and true.
bool listRefusesEdits();
// What the alert says when the list is full, with the generation's limit
// ("... more than 10000 files.").
std::string listFullMessage();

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
