/*
 * Runs a document list in which the dialog's rows lead and the settings record follows. The host
 * may sort the rows by itself, so UpdateFileListInMemory copies their order back into the record,
 * and handlers call it before they add or remove files by index. The host compares rows through
 * SortColumnProc, which two global flags can silence. loadList prepares the list when the dialog
 * is filled, and listItemHit then sends clicks and sort notices to the handlers.
 */
#include "xtension7/DocumentList6.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MyLibrariesQ8/FSSpecBytes.h"
#include "MyLibrariesQ8XT/WebPages.h"
#include "MyLibrariesQ8XT/XTDialogs.h"
#include "MyLibrariesQ8XT/XTFiles.h"
#include "carbon/SystemServices.h"
#include "foundation/ByteOrder.h"
#include "xtension7/DocumentList7.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTSetup.h"

namespace xtension7::gen6 {

// HandleHeaderClick sets this when it acts on a sort notice, and on the next notice clears it and
// does nothing else. While it is set, SortColumnProc reports rows as equal.
std::uint8_t G_SKIPCALLTOSORTPROC = 0;
// Set while moveRows works, so that SortColumnProc reports rows as equal and the host has no
// ground to undo the move.
std::uint8_t G_STOPHANDLINGSORTING = 0;

namespace {

constexpr xdk::DialogRef kDialog = xdk::kCurrentDialog;
constexpr xdk::DialogItem kList = kDocumentListItem;
// The Open dialog's answer is taken up to this many files.
constexpr std::size_t kOpenDialogLimit = 5'500;
constexpr xdk::DialogItem kRemoveButton = 103;
constexpr xdk::DialogItem kMoveUpButton = 104;
constexpr xdk::DialogItem kMoveDownButton = 105;
constexpr xdk::DialogItem kAddButton = 111;

const xdk::XTListControlGroup* lists() { return gXTListControlFG; }

void beep() {
    if (gXTAlertFG != nullptr) gXTAlertFG->systemBeep(5);
}

std::int32_t rowCount() { return lists() != nullptr ? lists()->rowCount(kDialog, kList) : 0; }

// Gives no value if the list group is missing, the host call fails or the row holds fewer bytes
// than a full file record. The byte order must be the one setRowSpec writes with.
std::optional<carbon::FSSpec> rowSpec(xdk::DialogRef dialog, std::int32_t row) {
    std::vector<std::uint8_t> bytes(mylib::kFSSpecBytes);
    std::uint32_t length = 0;
    if (lists() == nullptr ||
        lists()->getRowData(dialog, kList, row, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &length) !=
            xdk::kNoErr ||
        length < mylib::kFSSpecBytes)
        return std::nullopt;
    return mylib::readFSSpec(foundation::ByteReader(bytes, kSettingsByteOrder), 0);
}

// Doesn't test for the list group, so callers must have done so.
void setRowSpec(std::int32_t row, const carbon::FSSpec& spec) {
    std::vector<std::uint8_t> bytes(mylib::kFSSpecBytes);
    foundation::ByteWriter writer(bytes, kSettingsByteOrder);
    mylib::writeFSSpec(writer, 0, spec);
    lists()->setRowData(kDialog, kList, row, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::vector<std::int32_t> selectedRows() {
    std::vector<std::int32_t> rows;
    if (lists() == nullptr) return rows;
    // Starting at -1 puts the search before row 0. Each answer is the starting point of the next
    // search, and moveRows counts on the rows coming in ascending order.
    std::int32_t row = -1;
    while (lists()->nextSelectedRow(kDialog, kList, row, &row) == xdk::kNoErr && row >= 0) rows.push_back(row);
    return rows;
}

bool isSorted() { return G_CURDLGSETTINGS().number("sortState") != 0; }

// The host sorts a sorted column list when its drawing comes back.
void resort() {
    if (!isSorted() || lists() == nullptr) return;
    lists()->setDrawing(kDialog, kList, false);
    lists()->setDrawing(kDialog, kList, true);
}

void setEnabled(xdk::DialogItem item, bool enabled) {
    if (enabled)
        mylib::Enable1Control(item);
    else
        mylib::Disable1Control(item);
}

// Appends a file to the dialog copy and as a row.
void appendFile(const carbon::FSSpec& spec) {
    // The result of add is not looked at, so callers check for duplicates and for the limit
    // beforehand. Entry and row both go at the end, which keeps their indexes equal.
    G_CURDLGSETTINGS().documents().add(spec);
    std::int32_t row = -1;
    lists()->addRow(kDialog, kList, -1, &row);
    setRowSpec(row, spec);
}

std::string longName(const carbon::FSSpec& spec) {
    foundation::Str255 name;
    mylib::GetLongFileNameFromFSSpec(spec, name);
    // A file without a long name is shown and sorted by the name in its record.
    return name.empty() ? spec.name.utf8() : name.utf8();
}

// The context is the bool that HandleDragEvent passes in. It stays false if no file was taken, and
// the list is then not sorted again.
xdk::XTError takeDroppedFile(void* context, const xdk::DragItem* item) {
    auto& added = *static_cast<bool*>(context);
    const std::optional<DroppedItem> dropped = item != nullptr ? droppedFileOrFolder(*item) : std::nullopt;
    // Folders, links, listed files and files past the limit are left out
    // without a word.
    if (!dropped || dropped->isFolder) return xdk::kNoErr;
    mylib::DocumentList list = G_CURDLGSETTINGS().documents();
    if (list.contains(dropped->spec) || list.count() >= list.shape().limit) return xdk::kNoErr;
    lists()->deselectAll(kDialog, kList);
    // Brings the entries into the rows' present order while both still have the same number of
    // files; the new file then goes last in both.
    UpdateFileListInMemory();
    appendFile(dropped->spec);
    SetRemoveButtonStatus();
    added = true;
    return xdk::kNoErr;
}

struct FolderDrop {
    bool changed = false;
};

xdk::XTError takeDroppedFolder(void* context, const xdk::DragItem* item) {
    auto& drop = *static_cast<FolderDrop*>(context);
    const std::optional<DroppedItem> dropped = item != nullptr ? droppedFileOrFolder(*item) : std::nullopt;
    if (!dropped || !dropped->isFolder) return xdk::kNoErr;
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    // If several folders are dropped together, each one overwrites the one before, so the last one
    // counts.
    dialog.setFileSpec("saveFolder", dropped->spec);
    dialog.setFlag("saveFolderChosen", true);
    dialog.setFlag("saveFolderDropped", true);
    drop.changed = true;
    return xdk::kNoErr;
}

void moveRows(bool up) {
    std::vector<std::int32_t> rows = selectedRows();
    const std::int32_t count = rowCount();
    // The move is refused as a whole if the first selected row is at the top, or the last one at
    // the bottom. This also keeps row - 1 and row + 1 inside the list.
    if (rows.empty() || (up && rows.front() == 0) || (!up && rows.back() + 1 >= count)) {
        beep();
        return;
    }
    UpdateFileListInMemory();
    // Must be set before drawing is switched, because the host sorts when drawing comes back on.
    G_STOPHANDLINGSORTING = 1;
    lists()->setDrawing(kDialog, kList, false);
    lists()->deselectAll(kDialog, kList);
    if (up) {
        // Upward moves start at the top. With rows 1 and 2 of A B C selected, swapping 0/1 and
        // then 1/2 gives B C A. Starting at the bottom would give C A B and break up the selected
        // pair.
        for (std::int32_t& row : rows) {
            SwapListRows(row - 1, row);
            // The vector now holds the new positions, which are used below to select the rows
            // again.
            --row;
        }
    } else {
        // Downward moves need the opposite order: the last row makes way for the one above it.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            SwapListRows(*it, *it + 1);
            ++*it;
        }
    }
    // Moving puts the rows in the user's order again.
    SetColumnListSortingOrder(kList, 0, 0);
    G_CURDLGSETTINGS().setNumber("sortState", 0);
    lists()->setDrawing(kDialog, kList, true);
    // Swapping exchanges the files but not the selection, so the selection is set again at the new
    // positions.
    for (const std::int32_t row : rows) lists()->selectRow(kDialog, kList, row, true);
    lists()->scrollToRow(kDialog, kList, rows.front());
    // Released after drawing is back on, so the sort that this can trigger still finds every pair
    // equal.
    G_STOPHANDLINGSORTING = 0;
    UpdateFileListInMemory();
}

}  // namespace

void UpdateFileListInMemory() {
    if (lists() == nullptr) return;
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    mylib::DocumentList list = dialog.documents();
    // Row by row into the entry of the same index: the rows hold no file
    // twice and never more than the list's limit.
    const auto count = static_cast<std::size_t>(std::max(rowCount(), 0));
    // Counts the rows that could be read, so entries are stored without gaps. If row 1 of three is
    // unreadable, rows 0 and 2 become entries 0 and 1 and the count is 2.
    std::size_t stored = 0;
    for (std::size_t row = 0; row < count && stored < list.shape().limit; ++row)
        if (const auto spec = rowSpec(kDialog, static_cast<std::int32_t>(row)))
            list.setEntry(stored++, {*spec, false, false});
    dialog.setNumber("documentCount", static_cast<std::int32_t>(stored));
}

void SetRemoveButtonStatus() {
    const bool selected = !selectedRows().empty();
    for (const xdk::DialogItem item : {kRemoveButton, kMoveUpButton, kMoveDownButton}) setEnabled(item, selected);
    // Depends on the count in the record, not on the rows, so the record has to be up to date when
    // this is called.
    setEnabled(kRemoveAllButton, G_CURDLGSETTINGS().documentCount() > 0);
    setEnabled(kUserOrderButton, isSorted());
}

// Compares the files' long names by the rules of the user's language. The direction plays no part
// here, since the host gets it through setSort. Silenced or unreadable rows count as equal.
std::int32_t SortColumnProc(xdk::DialogRef dialog, xdk::DialogItem, std::int32_t rowA, std::int32_t rowB) {
    if (G_STOPHANDLINGSORTING != 0 || G_SKIPCALLTOSORTPROC != 0) return 0;
    const auto a = rowSpec(dialog, rowA);
    const auto b = rowSpec(dialog, rowB);
    if (!a || !b) return 0;
    return carbon::compareLocalized(longName(*a), longName(*b));
}

void SetColumnListSortingOrder(xdk::DialogItem list, xdk::DialogItem column, std::int32_t order) {
    if (lists() == nullptr) return;
    // The user's order: no column.
    if (order == 0) column = 0;
    lists()->setSort(kDialog, list, column, order);
}

void SwapListRows(std::int32_t a, std::int32_t b) {
    // Both files are read before either is written. If one can't be read, neither row changes.
    const auto specA = rowSpec(kDialog, a);
    const auto specB = rowSpec(kDialog, b);
    if (!specA || !specB) return;
    setRowSpec(a, *specB);
    setRowSpec(b, *specA);
}

void HandleClickOnAddButton() {
    const auto chosen = chooseFilesToAdd(kOpenDialogLimit);
    if (!chosen || lists() == nullptr) return;

    lists()->deselectAll(kDialog, kList);
    // The rows may have been sorted by the host since the last copy, so their order is stored
    // before new files go at the end.
    UpdateFileListInMemory();
    for (const carbon::FSSpec& spec : *chosen) {
        mylib::DocumentList list = G_CURDLGSETTINGS().documents();
        // Tested before the limit, so choosing a file that is already listed doesn't bring up the
        // message about a full list.
        if (list.contains(spec)) continue;
        if (list.count() >= list.shape().limit) {
            const foundation::Str255 text = foundation::Str255::fromMacRoman(kListFullMessage);
            mylib::ShowMessage(&text, nullptr, true, xdk::kAlertNote, 0);
            break;
        }
        appendFile(spec);
        SetRemoveButtonStatus();
    }
    // One sort after the loop covers all the added files.
    resort();
}

void HandleClickOnRemoveButton() {
    if (lists() == nullptr) return;
    // Makes each entry's index equal to its row number. The loop below depends on this, as it
    // removes the same index from both.
    UpdateFileListInMemory();
    lists()->setDrawing(kDialog, kList, false);
    mylib::DocumentList list = G_CURDLGSETTINGS().documents();
    // The selection is read again after each deletion because later rows move up. With rows 1 and
    // 3 selected, deleting row 1 turns row 3 into row 2, and the next pass finds it there.
    for (std::vector<std::int32_t> rows = selectedRows(); !rows.empty(); rows = selectedRows()) {
        lists()->deleteRow(kDialog, kList, rows.front());
        list.remove(static_cast<std::size_t>(rows.front()));
    }
    lists()->setDrawing(kDialog, kList, true);
}

void HandleClickOnRemoveAllButton() {
    if (lists() == nullptr) return;
    UpdateFileListInMemory();
    lists()->setDrawing(kDialog, kList, false);
    // Going from the last row down keeps the remaining row numbers valid.
    for (std::int32_t row = rowCount() - 1; row >= 0; --row) lists()->deleteRow(kDialog, kList, row);
    G_CURDLGSETTINGS().documents().removeAll();
    lists()->setDrawing(kDialog, kList, true);
}

void MoveRowsUp() { moveRows(true); }
void MoveRowsDown() { moveRows(false); }

void ClearColumnSort() {
    // Stores the order now on screen, which becomes the user's order once the sort column is
    // cleared.
    UpdateFileListInMemory();
    SetColumnListSortingOrder(kList, 0, 0);
    G_CURDLGSETTINGS().setNumber("sortState", 0);
}

void HandleHeaderClick() {
    if (G_SKIPCALLTOSORTPROC != 0) {
        G_SKIPCALLTOSORTPROC = 0;
        return;
    }
    G_SKIPCALLTOSORTPROC = 1;
    xdk::DialogItem column = 0;
    std::int32_t order = 0;
    if (lists() == nullptr || lists()->getSort(kDialog, kList, &column, &order) != xdk::kNoErr) return;
    // A change to another column leaves the stored sort state alone.
    if (column == kNameColumn || column == 0) G_CURDLGSETTINGS().setNumber("sortState", order);
    // The rows are in the order the host sorted them into.
    UpdateFileListInMemory();
}

// Returns true only if a dropped folder became the save folder. Files dropped on the list are
// taken in, but the answer is still false.
bool HandleDragEvent(xdk::DragRef drag, xdk::DialogItem item) {
    if (gXTDataExchangeFG == nullptr || drag == nullptr || lists() == nullptr) return false;
    if (item == kList) {
        bool added = false;
        gXTDataExchangeFG->forEachDragItem(drag, takeDroppedFile, &added);
        if (added) resort();
        return false;
    }
    if (item != kDestinationFolderItem) return false;
    FolderDrop drop;
    gXTDataExchangeFG->forEachDragItem(drag, takeDroppedFolder, &drop);
    return drop.changed;
}

void loadList() {
    if (lists() == nullptr) return;
    // The compare function and the cleared flags must be in place before the sort order is set, or
    // the host could not sort by name.
    lists()->setCompareProc(kDialog, kList, SortColumnProc);
    G_SKIPCALLTOSORTPROC = 0;
    G_STOPHANDLINGSORTING = 0;
    LoadSourceDocumentsList();
    SetRemoveButtonStatus();
    // Set once the rows exist, so the stored order applies to the whole list. The update after it
    // copies the resulting row order into the record.
    SetColumnListSortingOrder(kList, kNameColumn, G_CURDLGSETTINGS().number("sortState"));
    UpdateFileListInMemory();
}

// Returns true for an item handled here. Any event on the list counts as handled, though only a
// changed sort leads to action.
bool listItemHit(const xdk::DialogMessageRec& m) {
    if (m.item == kList) {
        if (m.subEvent == xdk::dlgsub::kSortChanged) HandleHeaderClick();
        return true;
    }
    if (m.subEvent != xdk::dlgsub::kClicked) {
        // Picture buttons report the press before the click.
        return m.item == kAboutButton || m.item == kWebPageButtons[0] || m.item == kWebPageButtons[1];
    }
    switch (m.item) {
        case kAddButton: HandleClickOnAddButton(); return true;
        case kRemoveButton: HandleClickOnRemoveButton(); return true;
        case kMoveUpButton: MoveRowsUp(); return true;
        case kMoveDownButton: MoveRowsDown(); return true;
        case kRemoveAllButton: HandleClickOnRemoveAllButton(); return true;
        case kUserOrderButton: ClearColumnSort(); return true;
        case kAboutButton:
            if (gXTDialogFG != nullptr) gXTDialogFG->runModal(g_cbcode_wap_about, nullptr);
            return true;
        case 1006: mylib::LaunchWebPageURL(5); return true;
        case 1007: mylib::LaunchWebPageURL(0); return true;
        default: return false;
    }
}

}  // namespace xtension7::gen6
