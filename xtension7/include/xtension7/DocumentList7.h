#pragma once
// The main dialog's document list (list 100): the documents of the dialog
// copy, one drawn row each (the file's name and icon), and what the user
// does to them: add through the Open dialog or by dropping files, remove,
// move up and down, sort by name, reveal in the Finder. Every change goes
// into the dialog copy only; Print, Simulate and Save Settings store it.
//
// The entries' selected flags carry the list's selection across a reload,
// so files just added or dropped come back selected. Files the file system
// no longer finds are dropped from the dialog copy whenever the list loads.
// Each member acts on list 100 of the current host dialog.

#include <cstdint>
#include <optional>
#include <vector>

#include "carbon/Files.h"

#include "xdk/DataExchange.h"
#include "xdk/DialogGroups.h"

namespace xtension7 {

inline constexpr xdk::DialogItem kDocumentListItem = 100;
inline constexpr xdk::DialogItem kDropHintItem = 101;
inline constexpr xdk::DialogItem kDestinationFolderItem = 423;
inline constexpr std::int32_t kDocumentListRowHeight = 28;

// The actions menu's values.
enum FileListAction : std::int32_t {
    kActionAsArranged = 0,
    kActionSortAscending = 1,
    kActionSortDescending = 2,
    kActionShowInFinder = 4,
    kActionRemoveAll = 6,
};

// Fills the list from the dialog copy (dropping missing files), then the
// drop hint.
void LoadSourceDocumentsList();
void fileListReloadData();
// Item 101 is shown while the list is empty.
void setDropFilesHereTextFieldVisibility();
// The row drawing of list 100 (set when the dialog creates its controls):
// the file of the row's item (or, without one, of its row data).
void DrawOneBatchPrintListRow(xdk::ListDrawRec* rec);

// The item each row of list 100 carries in its item list (tag
// xdk::kMetalistData, owner 'KVQT'): a 16-bit zero, 2 bytes of padding, the
// row index (32-bit), the file specification (70 bytes), 2 bytes of
// padding, little-endian.
inline constexpr std::size_t kListRowItemBytes = 80;
inline constexpr std::size_t kListRowItemSpecOffset = 8;
std::vector<std::uint8_t> listRowItem(std::int32_t row, const carbon::FSSpec& spec);
// Gives a row of list 100 its item (reusing the row's item list) and the
// file specification as its row data.
void SetOneListRow(std::int32_t row, const carbon::FSSpec& spec);

void HandleClickOnAddButton();
void HandleClickOnRemoveButton();
void MoveRowsUp();
void MoveRowsDown();
void handleSortFileListAscending();
void handleSortFileListDescending();
void handleRemoveAllFiles();
void showSelectedFilesInFinder();
// Sets the actions menu's current value to the sort state.
void fileListActionsMenuNeedsUpdate(xdk::DialogItem actionsButton);
void fileListActionsMenuAction(std::int32_t value);

// Files dropped on list 100 are added (folders, links and listed files are
// not; past the limit they are ignored); a folder dropped on item 423
// becomes the destination folder. Answers whether the destination changed.
bool HandleDragEvent(xdk::DragRef drag, xdk::DialogItem item);

// What a dropped item is: a file that is no link, or a folder; nothing for
// links, items of another kind and items the file system cannot look up.
struct DroppedItem {
    carbon::FSSpec spec;
    bool isFolder = false;
};
std::optional<DroppedItem> droppedFileOrFolder(const xdk::DragItem& item);

// The Add button's Open dialog: the files chosen, at most `limit` of them;
// nothing when the user cancels.
std::optional<std::vector<carbon::FSSpec>> chooseFilesToAdd(std::size_t limit);
// The Add button's Open dialog into the dialog copy's scratch array: the
// chosen files, at most 11,000 (and what the array holds), in order, and
// their number in `count`. Answers 0, -1 when the user cancels.
std::int32_t SelectMultipleFiles(long* count);

// The Open dialog's message and the alert of a full list.
inline constexpr const char* kSelectFilesPrompt =
    "Select files for batch printing (Use Shift/Command for multiple selections):";
inline constexpr const char* kListFullMessage =
    "Some files cannot be added because the document list cannot contain more than 10000 files.";

}  // namespace xtension7
