/*
 * Runs a document list in which the settings record leads and the rows are rebuilt from it.
 * Handlers change the entries, sort them here if a sort state is set, and have fileListReloadData
 * delete and refill the rows. Since that loses the selection, it is kept as a flag in each entry
 * and put back afterwards. Row numbers serve as entry indexes, so both must stay in the same
 * order. Loading, the lookup of dropped items and the file chooser also serve the list in
 * namespace gen6.
 */
#include "xtension7/DocumentList7.h"

#include <algorithm>
#include <string>
#include <vector>

#include "MyLibrariesQ8/FSSpecBytes.h"
#include "MyLibrariesQ8XT/XTDialogs.h"
#include "MyLibrariesQ8XT/XTFiles.h"
#include "carbon/Navigation.h"
#include "carbon/SystemServices.h"
#include "foundation/ByteOrder.h"
#include "xdk/Kit.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTGeneration.h"
#include "xtshared/HostStrings.h"

namespace xtension7 {

namespace {

constexpr xdk::DialogRef kDialog = xdk::kCurrentDialog;
constexpr xdk::DialogItem kList = kDocumentListItem;
// The Open dialog's answer is taken up to this many files.
constexpr std::size_t kOpenDialogLimit = 11'000;

// The returned object works on the settings record itself, so changes made through a temporary
// last.
mylib::DocumentList documents() { return G_CURDLGSETTINGS().documents(); }

void beep() {
    if (gXTAlertFG != nullptr) gXTAlertFG->systemBeep(5);
}

// Also tells whether a file can still be found: a failed lookup and an empty path both give no
// value.
std::optional<std::string> posixPathOf(const carbon::FSSpec& spec) {
    carbon::FSRef ref;
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr || ref.path.empty()) return std::nullopt;
    return ref.path;
}

// The plain row data. DrawOneBatchPrintListRow and rowSpec in gen6 read it with the same layout
// and byte order.
std::vector<std::uint8_t> specBytes(const carbon::FSSpec& spec) {
    std::vector<std::uint8_t> bytes(mylib::kFSSpecBytes);
    foundation::ByteWriter writer(bytes, kSettingsByteOrder);
    mylib::writeFSSpec(writer, 0, spec);
    return bytes;
}

std::vector<std::int32_t> selectedRows() {
    std::vector<std::int32_t> rows;
    if (gXTListControlFG == nullptr) return rows;
    std::int32_t row = -1;
    while (gXTListControlFG->nextSelectedRow(kDialog, kList, row, &row) == xdk::kNoErr && row >= 0) rows.push_back(row);
    return rows;
}

void setSelectedFlag(mylib::DocumentList& list, std::size_t index, bool selected) {
    // entry() hands out a copy, so the changed flag has to be written back. An index without an
    // entry is ignored.
    if (auto e = list.entry(index)) {
        e->selected = selected;
        list.setEntry(index, *e);
    }
}

void removeListRowSelectionFlags() {
    mylib::DocumentList list = documents();
    for (std::size_t i = 0; i < list.count(); ++i) setSelectedFlag(list, i, false);
}

void storeListRowSelections() {
    // Flags left from an earlier selection would otherwise be selected again after the reload.
    removeListRowSelectionFlags();
    mylib::DocumentList list = documents();
    for (std::int32_t row : selectedRows()) setSelectedFlag(list, static_cast<std::size_t>(row), true);
}

void restoreListRowSelections() {
    if (gXTListControlFG == nullptr) return;
    gXTListControlFG->deselectAll(kDialog, kList);
    const mylib::DocumentList list = documents();
    for (std::size_t i = 0; i < list.count(); ++i)
        if (list.entry(i)->selected) gXTListControlFG->selectRow(kDialog, kList, static_cast<std::int32_t>(i), true);
}

// Does nothing without a selection, which leaves the list where it is.
void scrollToSelected(bool last) {
    const std::vector<std::int32_t> rows = selectedRows();
    if (rows.empty() || gXTListControlFG == nullptr) return;
    gXTListControlFG->scrollToRow(kDialog, kList, last ? rows.back() : rows.front());
}

// The names to compare arrive in Mac Roman, while the localized comparison takes UTF-8, so both
// are converted for each comparison.
mylib::NameOrder localizedOrder() {
    return [](std::string_view a, std::string_view b) {
        return carbon::compareLocalized(foundation::utf8FromMacRoman(a), foundation::utf8FromMacRoman(b));
    };
}

void SortPictureList() {
    mylib::DocumentList list = documents();
    // State 1 sorts ascending and any other value descending. State 0 would therefore sort too, so
    // callers either check for it or set 1 or 2 first.
    if (list.count() > 0) list.sort(G_CURDLGSETTINGS().number("sortState") == 1, localizedOrder());
}

// Restores what the flags in the entries say, so they must be up to date before this call.
// Scrolling comes last because it looks for the rows that have just been selected.
void reloadKeepingSelection(bool scrollToLast) {
    fileListReloadData();
    restoreListRowSelections();
    scrollToSelected(scrollToLast);
}

void sortBy(std::int32_t state) {
    // Flags are stored before sorting so that they travel with their files. If C is selected in C
    // A B, an ascending sort gives A B C and the flag is then found at index 2.
    storeListRowSelections();
    G_CURDLGSETTINGS().setNumber("sortState", state);
    SortPictureList();
    reloadKeepingSelection(false);
}

struct DropContext {
    xdk::DialogItem target = 0;
    bool destinationChanged = false;
};

// Takes one item of a drag. Items that don't fit the target are passed over with kNoErr, so they
// don't count as failures.
xdk::XTError takeDroppedItem(void* context, const xdk::DragItem* item) {
    auto& drop = *static_cast<DropContext*>(context);
    const std::optional<DroppedItem> dropped = item != nullptr ? droppedFileOrFolder(*item) : std::nullopt;
    if (!dropped) return xdk::kNoErr;
    if (drop.target == kList) {
        // Folders are not documents; past the limit files are left out.
        if (!dropped->isFolder) documents().add(dropped->spec);
    } else if (drop.target == kDestinationFolderItem && dropped->isFolder) {
        SettingsRecord& dialog = G_CURDLGSETTINGS();
        dialog.setFileSpec("saveFolder", dropped->spec);
        dialog.setFlag("saveFolderChosen", true);
        drop.destinationChanged = true;
    }
    return xdk::kNoErr;
}

}  // namespace

// Goes from the host's file to its path, then to a file reference and its catalogue information,
// which also fills in the spec. Aliases are turned away at the start and symbolic links at the
// end; a failure at any step gives no value.
std::optional<DroppedItem> droppedFileOrFolder(const xdk::DragItem& item) {
    if (item.kind != xdk::kDragItemFile || item.isAlias || gXTFileFG == nullptr) return std::nullopt;
    xdk::HostStringRef path = nullptr;
    const xdk::XTError error = gXTFileFG->filePath(item.file, &path);
    const std::optional<std::string> posix = xtshared::takeString(error, path);
    if (!posix) return std::nullopt;
    carbon::FSRef ref;
    carbon::FSCatalogInfo info;
    DroppedItem out;
    if (carbon::FSPathMakeRef(*posix, &ref) != carbon::noErr ||
        carbon::FSGetCatalogInfo(ref, &info, &out.spec) != carbon::noErr || info.isSymbolicLink)
        return std::nullopt;
    out.isFolder = info.isContainer;
    return out;
}

// Adds a row for each entry and drops entries whose file can't be found. It doesn't clear rows
// that are already there, so fileListReloadData empties the list first.
void LoadSourceDocumentsList() {
    if (gXTListControlFG == nullptr) return;
    mylib::DocumentList list = documents();
    std::size_t i = 0;
    while (i < list.count()) {
        const carbon::FSSpec spec = list.entry(i)->spec;
        // Removing the entry keeps rows and entries aligned. If B is missing from A B C, C moves
        // to index 1 and gets row 1.
        if (!posixPathOf(spec)) {
            list.remove(i);  // the same index holds the next entry now
            continue;
        }
        std::int32_t row = -1;
        gXTListControlFG->addRow(kDialog, kList, -1, &row);
        SetOneListRow(row, spec);
        ++i;
    }
    // Comes after the loop, because dropping missing files can leave the list empty.
    setDropFilesHereTextFieldVisibility();
}

std::vector<std::uint8_t> listRowItem(std::int32_t row, const carbon::FSSpec& spec) {
    // The buffer starts out zeroed, so bytes not written below stay 0.
    std::vector<std::uint8_t> bytes(kListRowItemBytes);
    foundation::ByteWriter writer(bytes, kSettingsByteOrder);
    writer.setI32(4, row);
    mylib::writeFSSpec(writer, kListRowItemSpecOffset, spec);
    return bytes;
}

// Stores the file twice: as an item in the row's metalist, if that group is there, and as plain
// row data. Drawing uses the item first and falls back on the row data. A negative row, as left by
// a failed addRow, is ignored.
void SetOneListRow(std::int32_t row, const carbon::FSSpec& spec) {
    if (gXTListControlFG == nullptr || row < 0) return;
    if (gXTMetalistFG != nullptr) {
        xdk::MetalistRef items = nullptr;
        // A metalist the row already has is emptied and used again, so the row ends up with one
        // item and not a growing pile.
        gXTMetalistFG->getRowMetalist(kDialog, kList, row, &items);
        if (items == nullptr)
            gXTMetalistFG->newMetalist(&items);
        else
            while (gXTMetalistFG->itemCount(items) > 0) gXTMetalistFG->deleteItem(items, 0);
        if (items != nullptr) {
            const std::vector<std::uint8_t> item = listRowItem(row, spec);
            gXTMetalistFG->addItem(items, xdk::kMetalistData, kLotvaneXTID, item.data(),
                                   static_cast<std::uint32_t>(item.size()));
            gXTMetalistFG->setRowMetalist(kDialog, kList, row, items);
            // Done for a fetched metalist as well as for a new one, after the row has been given
            // it.
            gXTMetalistFG->disposeMetalist(items);
        }
    }
    const std::vector<std::uint8_t> bytes = specBytes(spec);
    gXTListControlFG->setRowData(kDialog, kList, row, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void fileListReloadData() {
    if (gXTListControlFG == nullptr) return;
    // Drawing stays off until the rows are back, so the emptied list isn't shown.
    gXTListControlFG->setDrawing(kDialog, kList, false);
    for (std::int32_t row = gXTListControlFG->rowCount(kDialog, kList) - 1; row >= 0; --row)
        gXTListControlFG->deleteRow(kDialog, kList, row);
    LoadSourceDocumentsList();
    gXTListControlFG->setDrawing(kDialog, kList, true);
}

void setDropFilesHereTextFieldVisibility() {
    if (documents().count() == 0)
        mylib::Enable1Control(kDropHintItem);
    else
        mylib::Hide1Control(kDropHintItem);
}

void DrawOneBatchPrintListRow(xdk::ListDrawRec* rec) {
    if (rec == nullptr) return;
    // Set before anything can fail, so a row without usable data also counts as handled and stays
    // blank.
    rec->handled = true;
    if (rec->request == xdk::kListMeasure) {
        rec->width = rec->height = kDocumentListRowHeight;
        return;
    }
    if (gXTListControlFG == nullptr || gXTStringFG == nullptr) return;
    // The row's item names its file; a row without one, its row data.
    std::span<const std::uint8_t> data;
    // Offset 0 fits plain row data, where the file record comes first. In the row's item it
    // follows other fields, so the offset is changed below.
    std::size_t offset = 0;
    if (rec->itemData != nullptr && rec->itemDataLength >= kListRowItemBytes) {
        data = {rec->itemData, rec->itemDataLength};
        offset = kListRowItemSpecOffset;
    } else if (rec->rowData != nullptr && rec->rowDataLength >= mylib::kFSSpecBytes) {
        data = {rec->rowData, rec->rowDataLength};
    } else {
        return;
    }
    const foundation::ByteReader reader(data, kSettingsByteOrder);
    const std::optional<carbon::FSSpec> spec = mylib::readFSSpec(reader, offset);
    if (!spec) return;
    foundation::Str255 name;
    mylib::GetLongFileNameFromFSSpec(*spec, name);
    // Without a long name, the name stored in the record is drawn.
    if (name.empty()) name = foundation::Str255::fromMacRoman(spec->name.macRoman());
    xdk::HostStringRef text = xdk::newHostStringFromMacRoman(*gXTStringFG, name.macRoman());
    xdk::HostStringRef font = xdk::newHostString(*gXTStringFG, "Lucida Grande");
    gXTListControlFG->drawText(rec, text, font, 10, rec->selected);
    // The strings were created for this call, so they are released here once the text is drawn.
    gXTStringFG->release(text);
    gXTStringFG->release(font);
    // A file whose catalogue information cannot be read gets no icon.
    if (const auto path = posixPathOf(*spec)) {
        xdk::HostStringRef icon = xdk::newHostString(*gXTStringFG, *path);
        gXTListControlFG->drawIcon(rec, icon);
        gXTStringFG->release(icon);
    }
}

// Gives no value if the dialog is cancelled or fails. Files past the limit are cut off without a
// message: with a limit of 11,000, a choice of 12,000 keeps the first 11,000.
std::optional<std::vector<carbon::FSSpec>> chooseFilesToAdd(std::size_t limit) {
    carbon::NavDialogOptions options;
    options.message = kSelectFilesPrompt;
    options.actionButtonLabel = "Choose";
    options.allowsMultipleSelection = true;
    std::vector<carbon::FSSpec> chosen;
    if (carbon::NavChooseFiles(options, &chosen) != carbon::noErr) return std::nullopt;
    if (chosen.size() > limit) chosen.resize(limit);
    return chosen;
}

// Writes the chosen files one after another into the record's openDialogFiles field. Returns 0 on
// success, and -1 if the field is missing or nothing was chosen. How many were written is told
// only through count, which is 0 on failure.
std::int32_t SelectMultipleFiles(long* count) {
    if (count != nullptr) *count = 0;
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    const SettingField* scratch = dialog.layout().find("openDialogFiles");
    if (scratch == nullptr) return -1;
    // The field's width can lower the limit. The division rounds down, so room for three and a
    // half records takes three files and nothing is written past the field.
    const auto chosen = chooseFilesToAdd(std::min(kOpenDialogLimit, scratch->width / mylib::kFSSpecBytes));
    if (!chosen) return -1;
    foundation::ByteWriter writer(dialog.mutableBytes(), kSettingsByteOrder);
    for (std::size_t i = 0; i < chosen->size(); ++i)
        mylib::writeFSSpec(writer, scratch->offset + i * mylib::kFSSpecBytes, (*chosen)[i]);
    if (count != nullptr) *count = static_cast<long>(chosen->size());
    return 0;
}

void HandleClickOnAddButton() {
    long count = 0;
    const SettingField* scratch = G_CURDLGSETTINGS().layout().find("openDialogFiles");
    if (scratch == nullptr || SelectMultipleFiles(&count) != 0) return;

    if (gXTListControlFG != nullptr) gXTListControlFG->deselectAll(kDialog, kList);
    // Old flags are cleared before adding, so the reload doesn't select the earlier rows again.
    removeListRowSelectionFlags();
    mylib::DocumentList list = documents();
    const foundation::ByteReader files(G_CURDLGSETTINGS().bytes(), kSettingsByteOrder);
    for (long i = 0; i < count; ++i) {
        const std::optional<carbon::FSSpec> spec =
            mylib::readFSSpec(files, scratch->offset + static_cast<std::size_t>(i) * mylib::kFSSpecBytes);
        if (!spec) continue;
        // Other results don't stop the loop, so a file that isn't added for another reason is
        // passed over.
        if (list.add(*spec) == mylib::AddResult::full) {
            std::string message = kListFullMessage;
            const std::string limit = std::to_string(list.shape().limit);
            // The message names 10000 as the limit, and a different limit is put in its place:
            // with 500, those five characters become "500". The text must contain 10000, or
            // replace throws.
            if (limit != "10000") message.replace(message.find("10000"), 5, limit);
            const foundation::Str255 text = foundation::Str255::fromMacRoman(message);
            mylib::ShowMessage(&text, nullptr, true, xdk::kAlertNote, 0);
            break;
        }
    }
    // Sorting comes before the reload, so the rows are filled in their final order.
    if (G_CURDLGSETTINGS().number("sortState") != 0) SortPictureList();
    reloadKeepingSelection(true);
}

void HandleClickOnRemoveButton() {
    if (selectedRows().empty() || gXTListControlFG == nullptr) {
        beep();
        return;
    }
    gXTListControlFG->setDrawing(kDialog, kList, false);
    mylib::DocumentList list = documents();
    // Row and entry are removed in pairs, and the selection is read afresh because both indexes
    // shift.
    for (std::vector<std::int32_t> rows = selectedRows(); !rows.empty(); rows = selectedRows()) {
        gXTListControlFG->deleteRow(kDialog, kList, rows.front());
        list.remove(static_cast<std::size_t>(rows.front()));
    }
    gXTListControlFG->setDrawing(kDialog, kList, true);
    setDropFilesHereTextFieldVisibility();
}

void MoveRowsUp() {
    const std::vector<std::int32_t> rows = selectedRows();
    // If the top row is selected nothing moves, which also keeps row - 1 from falling below 0.
    if (rows.empty() || rows.front() == 0) {
        beep();
        return;
    }
    storeListRowSelections();
    mylib::DocumentList list = documents();
    // Ascending order lets each file move up by one place. With rows 1 and 3 of A B C D selected,
    // the result is B A D C, and the gap between the two stays.
    for (std::int32_t row : rows) list.exchange(static_cast<std::size_t>(row), static_cast<std::size_t>(row - 1));
    // An order made by hand is no longer sorted, so later additions must not sort it again.
    G_CURDLGSETTINGS().setNumber("sortState", 0);
    reloadKeepingSelection(false);
}

void MoveRowsDown() {
    const std::vector<std::int32_t> rows = selectedRows();
    mylib::DocumentList list = documents();
    if (rows.empty() || static_cast<std::size_t>(rows.back()) + 1 >= list.count()) {
        beep();
        return;
    }
    storeListRowSelections();
    // Starts at the bottom so that no file is carried along twice. With rows 0 and 1 of A B C
    // selected, 1/2 gives A C B and 0/1 then gives C A B.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list.exchange(static_cast<std::size_t>(*it), static_cast<std::size_t>(*it) + 1);
    G_CURDLGSETTINGS().setNumber("sortState", 0);
    reloadKeepingSelection(true);
}

void handleSortFileListAscending() { sortBy(1); }
void handleSortFileListDescending() { sortBy(2); }

// Leaves the sort state as it is, so files added later are still sorted.
void handleRemoveAllFiles() {
    documents().removeAll();
    fileListReloadData();
}

void showSelectedFilesInFinder() {
    const std::vector<std::int32_t> rows = selectedRows();
    if (rows.empty()) {
        beep();
        return;
    }
    const mylib::DocumentList list = documents();
    // Files that can no longer be found are skipped without a message.
    for (std::int32_t row : rows)
        if (const auto e = list.entry(static_cast<std::size_t>(row)))
            if (const auto path = posixPathOf(e->spec)) mylib::showFileInFinder(*path);
}

void fileListActionsMenuNeedsUpdate(xdk::DialogItem actionsButton) {
    if (gXTDialogControlFG != nullptr)
        gXTDialogControlFG->setValue(kDialog, actionsButton, G_CURDLGSETTINGS().number("sortState"));
}

void fileListActionsMenuAction(std::int32_t value) {
    switch (value) {
        // Only ends the sorting; the files stay in their present order, so no reload is needed.
        case kActionAsArranged: G_CURDLGSETTINGS().setNumber("sortState", 0); break;
        case kActionSortAscending: handleSortFileListAscending(); break;
        case kActionSortDescending: handleSortFileListDescending(); break;
        case kActionShowInFinder: showSelectedFilesInFinder(); break;
        case kActionRemoveAll: handleRemoveAllFiles(); break;
        default: break;
    }
}

// Collects the whole drag before sorting and reloading once. Returns true only if the destination
// folder changed, so a drop on the list gives false.
bool HandleDragEvent(xdk::DragRef drag, xdk::DialogItem item) {
    if (gXTDataExchangeFG == nullptr || drag == nullptr) return false;
    if (item == kList) {
        // Clears the old selection in the rows and in the flags before any file is added.
        if (gXTListControlFG != nullptr) gXTListControlFG->deselectAll(kDialog, kList);
        removeListRowSelectionFlags();
    }
    DropContext context{.target = item};
    gXTDataExchangeFG->forEachDragItem(drag, takeDroppedItem, &context);
    if (item == kList) {
        if (G_CURDLGSETTINGS().number("sortState") != 0) SortPictureList();
        reloadKeepingSelection(true);
    }
    return context.destinationChanged;
}

}  // namespace xtension7
