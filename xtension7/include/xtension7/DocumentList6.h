#pragma once
// The generation-6 document list: the host's column list 100 (columns 101
// and 102) holds the rows, one FSSpec of row data each, and sorts them
// itself when the user clicks the name column's header. The list control is
// the master while the dialog is open; the dialog copy's list is refreshed
// from it (UpdateFileListInMemory) before every list operation and before
// the dialog validates or stores its settings. Plain buttons: 111 add,
// 103 remove, 104 move up, 105 move down, 109 remove all, 112 back to the
// user's order. Rows are loaded and drawn as in generation 7
// (DocumentList7.h).

#include <cstdint>

#include "xdk/DataExchange.h"
#include "xdk/DialogGroups.h"

namespace xtension7::gen6 {

inline constexpr xdk::DialogItem kNameColumn = 101;
inline constexpr xdk::DialogItem kSecondColumn = 102;
inline constexpr xdk::DialogItem kRemoveAllButton = 109;
inline constexpr xdk::DialogItem kUserOrderButton = 112;
inline constexpr xdk::DialogItem kAboutButton = 1005;
inline constexpr xdk::DialogItem kWebPageButtons[] = {1006, 1007};

inline constexpr const char* kListFullMessage =
    "Some files cannot be added because the document list cannot contain more than 5000 files.";

// Set while the dialog answers a header click, so that the second
// notification of the same click is ignored.
extern std::uint8_t G_SKIPCALLTOSORTPROC;
// Set while rows are being moved, so that the host's sorting leaves them.
extern std::uint8_t G_STOPHANDLINGSORTING;

// The dialog copy's count := the rows of list 100, each row's FSSpec into
// the entry of the same index.
void UpdateFileListInMemory();
// 103, 104, 105 follow the selection; 109 whether the list holds an entry;
// 112 whether the list is sorted by its column.
void SetRemoveButtonStatus();
// The host's compare procedure of list 100: the rows' long file names by
// the platform's localized order; 0 while rows are moved or a header click
// is being answered.
std::int32_t SortColumnProc(xdk::DialogRef dialog, xdk::DialogItem list, std::int32_t rowA, std::int32_t rowB);
// Sorts the list by `column` in `order` (0 0: the user's order).
void SetColumnListSortingOrder(xdk::DialogItem list, xdk::DialogItem column, std::int32_t order);
void SwapListRows(std::int32_t a, std::int32_t b);

void HandleClickOnAddButton();
void HandleClickOnRemoveButton();
void HandleClickOnRemoveAllButton();
void MoveRowsUp();
void MoveRowsDown();
// Button 112: the rows stay as they are shown, the sort is cleared.
void ClearColumnSort();
// Item 100's sort notification (sent twice for one header click).
void HandleHeaderClick();
bool HandleDragEvent(xdk::DragRef drag, xdk::DialogItem item);

// The list's part of the main dialog (MainDialogGeneration.h).
void loadList();
bool listItemHit(const xdk::DialogMessageRec& message);

}  // namespace xtension7::gen6
