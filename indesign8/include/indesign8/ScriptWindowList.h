#pragma once
// The document-list routines the window scripts of the generation-6 and
// generation-5 applications call. The list lies in the working copy of the
// settings record (mylib::DocumentList); the scripts own the list control
// and tell the application which rows are selected as text ("2,5"), so the
// selection lives in the entries' selected flags.

#include <cstdint>
#include <string_view>

#include "MyLibrariesQ8/SettingsTable.h"
#include "MyLibrariesQ8Documents/DocumentList.h"

namespace indesign8 {

// The list of a record laid out by `table` (fields "documentList" of
// 72-byte entries with their two flags, and "documentCount"), at most
// `limit` entries.
mylib::DocumentListShape recordListShape(const mylib::SettingsTable& table, std::size_t limit);

// Clears every selected flag, then sets those of the 1-based row numbers
// the text lists, separated by commas. Numbers outside 1..count and parts
// that are no number are passed over.
void selectListedRows(mylib::DocumentList& list, std::string_view rows);

// The first entry flagged selected, or the first after `start`; -1 when
// there is none.
std::int32_t firstSelectedEntry(const mylib::DocumentList& list);
std::int32_t nextSelectedEntry(const mylib::DocumentList& list, std::int32_t start);

// Removes every selected entry; the later ones move up.
void removeSelectedEntries(mylib::DocumentList& list);

enum class MoveResult { moved, nothingSelected, pastTheEnd };
// Moves every selected entry one place down (or up), from the last selected
// (or the first) on. Nothing moves when no entry is selected, or when the
// last selected entry is the last (the first is the first): the caller
// beeps for that one.
MoveResult moveSelectedEntries(mylib::DocumentList& list, bool down);

// The column header's click: descending after ascending, else ascending.
inline std::int32_t headerSortOrder(std::int32_t current) { return current == 1 ? 2 : 1; }

// Which of the window's list buttons are enabled.
struct ListButtonStates {
    bool anySelected = false;  // Remove, Up, Down
    bool notEmpty = false;     // Remove All
    bool sorted = false;       // Unsort
};
ListButtonStates listButtonStates(const mylib::DocumentList& list, std::int32_t sortOrder);

// Sets the buttons through window-control scripts in the window "Main":
// "SOURCEDOCSREMOVEBUTTON", "SOURCEDOCUPBUTTON", "SOURCEDOCDOWNBUTTON",
// "SOURCEDOCSREMOVEALLBUTTON" (where the window has it) and
// "SOURCEDOCSUNSORTBUTTON".
void SetButtonStatus(const ListButtonStates& states, bool hasRemoveAll);

}  // namespace indesign8
