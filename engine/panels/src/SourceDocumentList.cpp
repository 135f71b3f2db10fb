// The list half of the document-list panel: entries, selection flags,
// additions, removals, sorting and the output run's marks. Every operation
// also works without the panel's table (the run may use the list before the
// window was ever loaded).

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/TableView.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/PanelProfile.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace engine {

namespace {

constexpr const char* kPathKey = "filePath";
constexpr const char* kSelectedKey = "rowSelected";
constexpr const char* kProcessedKey = "successfullyProcessed";
const char* const kCountKey = "fileListCount";
const char* const kSortOrderKey = "sortOrder";

using Flag = SourceDocumentStore::Flag;

// The path key has no flag and gives nullopt, which is why setFileListGlobal ignores it for a
// profile's own store.
std::optional<Flag> flagOfKey(std::string_view key) {
    if (key == kSelectedKey) return Flag::selected;
    if (key == kProcessedKey) return Flag::processed;
    return std::nullopt;
}

}  // namespace

// The store is looked up on each call, so a change of profile takes effect at once. The settings
// list is held by a static pointer, so the reference outlives the temporary pointer returned here.
SourceDocumentStore& LotvaneSourceDocuments::store() {
    const auto& chosen = panelProfile().listStore;
    return chosen ? *chosen : *settingsStoreDocumentList();
}

// ---- entries ----

foundation::Value LotvaneSourceDocuments::getFileListGlobal(const std::string& key, long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= store().count()) return {};
    const auto at = static_cast<std::size_t>(index);
    // The settings list can answer for whatever key an entry holds. A profile's own store answers
    // only for the path and the two flags; other keys give an empty value.
    if (!panelProfile().listStore) {
        const foundation::Value* value = LotvaneGlobals::fileList()[at].find(key);
        return value ? *value : foundation::Value();
    }
    if (key == kPathKey) return foundation::Value(store().path(at));
    if (const auto flag = flagOfKey(key)) return foundation::Value(store().flag(at, *flag));
    return {};
}

void LotvaneSourceDocuments::setFileListGlobal(const foundation::Value& value, const std::string& key,
                                               long index) const {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (!panelProfile().listStore) {
        LotvaneGlobals::setFileListEntryValue(at, key, value);
        return;
    }
    // A store of its own keeps its two flags; an entry's file stays as
    // added.
    if (const auto flag = flagOfKey(key)) store().setFlag(at, *flag, value.boolValue());
}

long LotvaneSourceDocuments::fileListCount() const { return static_cast<long>(store().count()); }

void LotvaneSourceDocuments::syncCount() const { storeListSetting(fileListCount(), kCountKey); }

// A setting is written only if the profile names its key, so for other profiles this does nothing.
void LotvaneSourceDocuments::storeListSetting(const foundation::Value& value, const std::string& key) const {
    if (panelProfile().listSettingKeys.count(key) != 0) setGlobal(value, key);
}

long LotvaneSourceDocuments::sortOrder() const {
    const PanelProfile& profile = panelProfile();
    const long order =
        profile.listSortOrder ? profile.listSortOrder() : static_cast<long>(getGlobal(kSortOrderKey).integerValue());
    // Values outside 0 to 2 count as 0, so a stored 5 reads as 0.
    return order >= 0 && order <= 2 ? order : 0;
}

void LotvaneSourceDocuments::setSortOrder(long order) const {
    // A profile's own setter takes over completely; the setting is then not written.
    if (const auto& keep = panelProfile().setListSortOrder) {
        keep(order);
        return;
    }
    storeListSetting(order, kSortOrderKey);
}

// ---- the run's marks ----

void LotvaneSourceDocuments::clearAllSuccessfullyProcessedFlags() const {
    for (std::size_t i = 0; i < store().count(); ++i) store().setFlag(i, Flag::processed, false);
}

void LotvaneSourceDocuments::markCurrentFileAsSuccessfullyProcessed(long index) const {
    if (index >= 0) store().setFlag(static_cast<std::size_t>(index), Flag::processed, true);
}

// Collects the marked rows, shows them as the table's selection and passes them to removeEntries.
// The selection is cleared even when nothing is marked.
void LotvaneSourceDocuments::removeMarkedSuccessfulFilesFromList() const {
    if (fileListTableView) fileListTableView->deselectAll();
    cocoa::IndexSet marked;
    for (std::size_t i = 0; i < store().count(); ++i)
        if (store().flag(i, Flag::processed)) marked.insert(static_cast<long>(i));
    if (marked.empty()) return;
    if (fileListTableView) {
        // The table must match the store before rows are selected by index. Extending the
        // selection adds only the marked rows, since it was cleared above.
        fileListTableView->reloadData();
        fileListTableView->selectRowIndexes(marked, true);
    }
    removeEntries(std::vector<long>(marked.rbegin(), marked.rend()));
}

// ---- selection flags ----

void LotvaneSourceDocuments::removeListRowSelectionFlags() const {
    for (std::size_t i = 0; i < store().count(); ++i) store().setFlag(i, Flag::selected, false);
}

void LotvaneSourceDocuments::storeListRowSelections() const {
    // Old flags go first, so that only the rows selected now end up flagged. Without a table every
    // flag is therefore left off.
    removeListRowSelectionFlags();
    if (!fileListTableView) return;
    for (long row : fileListTableView->selectedRowIndexes())
        if (row >= 0) store().setFlag(static_cast<std::size_t>(row), Flag::selected, true);
}

void LotvaneSourceDocuments::restoreListRowSelections() const {
    if (!fileListTableView) return;
    fileListTableView->deselectAll();
    cocoa::IndexSet rows;
    // The indexes rise, so inserting each at the end of the set is the right hint.
    for (std::size_t i = 0; i < store().count(); ++i)
        if (store().flag(i, Flag::selected)) rows.insert(rows.end(), static_cast<long>(i));
    if (!rows.empty()) fileListTableView->selectRowIndexes(rows, true);
}

void LotvaneSourceDocuments::setFileListRowHilites() const { restoreListRowSelections(); }

void LotvaneSourceDocuments::scrollFirstListSelectedRowToVisible() const {
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) return;
    fileListTableView->scrollRowToVisible(*fileListTableView->selectedRowIndexes().begin());
}

void LotvaneSourceDocuments::scrollLastListSelectedRowToVisible() const {
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) return;
    fileListTableView->scrollRowToVisible(*fileListTableView->selectedRowIndexes().rbegin());
}

// ---- additions and removals ----

void LotvaneSourceDocuments::removeInvalidFilesFromFileList() const {
    SourceDocumentStore& list = store();
    // The default usability test wants a path that exists and is not a directory. The table is not
    // reloaded here.
    list.removeIf([&list](std::size_t index) { return !list.entryIsUsable(index); });
    syncCount();
}

bool LotvaneSourceDocuments::fileIsAlreadyInList(const std::string& path) const { return store().contains(path); }

namespace {

// Whether a path is already in its one form: no empty, "." or ".." component
// and no trailing "/". Most paths that reach the list are, so they need no
// normalising.
bool isListForm(std::string_view path) {
    // The path must not be empty, because its first character is read. A leading "/" is skipped,
    // as it would otherwise count as an empty component.
    std::size_t start = path.front() == '/' ? 1 : 0;
    while (true) {
        // With no further "/" the component runs to the end of the path. For "a/b/" the last
        // component starts at the end and is empty, so the path is rejected.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> LotvaneSourceDocuments::listedPath(const std::string& path) {
    // The list is kept in the preference store, which holds only valid
    // UTF-8: a name it cannot store would make every later save fail.
    if (path.empty() || !foundation::isValidUtf8(path)) return std::nullopt;
    // One form per location, so that "a/./b" or "a/x/../b" cannot add a
    // document that is already in the list as "a/b".
    if (isListForm(path)) return path;
    // Normalising works on the text alone: symbolic links are not followed and a relative path
    // stays relative. It keeps a trailing "/", so "a/b/" loses it in the loop below, while the
    // root "/" stays whole.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

void LotvaneSourceDocuments::handleOneFileListAddition(const std::string& path) const {
    if (appendToFileList(path)) syncCount();
}

// Leaves the stored count as it is; the caller has to run syncCount afterwards, as
// handleOneFileListAddition does.
bool LotvaneSourceDocuments::appendToFileList(const std::string& path) const {
    return appendDocument(path) == SourceDocumentStore::Addition::added;
}

// Normalises, looks for a duplicate, asks the profile and only then appends. alreadyListed also
// stands for a path that cannot be listed or that the profile refuses; only the profile's refusal
// beeps. The duplicate test comes first, so a file already in the list stays silent.
SourceDocumentStore::Addition LotvaneSourceDocuments::appendDocument(const std::string& path) const {
    using Addition = SourceDocumentStore::Addition;
    std::optional<std::string> listed = listedPath(path);
    if (!listed || fileIsAlreadyInList(*listed)) return Addition::alreadyListed;
    if (const auto& accepts = panelProfile().listAcceptsPath; accepts && !accepts(*listed)) {
        cocoa::beep();
        return Addition::alreadyListed;
    }
    return store().append(*listed);
}

void LotvaneSourceDocuments::showListFull() const {
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(panelProfile().listFullMessage);
    alert.setInformativeText("");
    alert.addButtonWithTitle("OK");
    alert.runModal();
}

void LotvaneSourceDocuments::removeEntries(const std::vector<long>& indexesDescending) const {
    // The indexes become a mask over the list as it stands, so their order does not matter and
    // duplicates or values out of range do no harm. With four entries, {3, 1} marks the second and
    // fourth, and one pass removes both.
    std::vector<bool> removed(store().count(), false);
    for (long index : indexesDescending)
        if (index >= 0 && static_cast<std::size_t>(index) < removed.size())
            removed[static_cast<std::size_t>(index)] = true;
    store().removeIf([&removed](std::size_t index) { return index < removed.size() && removed[index]; });
    syncCount();
    if (fileListTableView) {
        fileListTableView->reloadData();
        fileListTableView->deselectAll();
    }
    // The table has no selection now, so the flags of the entries that remain are cleared to
    // match.
    removeListRowSelectionFlags();
}

void LotvaneSourceDocuments::removeRows(bool everyRow) const {
    if (refuseWhileRunning()) return;
    // Removing every row goes through the table's selection as well, so without a table this beeps
    // and removes nothing.
    if (everyRow && fileListTableView) {
        fileListTableView->reloadData();
        fileListTableView->selectAll();
    }
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) {
        cocoa::beep();
        return;
    }
    const auto& selected = fileListTableView->selectedRowIndexes();
    // The rows are copied before removeEntries clears the selection that this reference points to.
    removeEntries(std::vector<long>(selected.rbegin(), selected.rend()));
}

std::string LotvaneSourceDocuments::hfsPathFromPath(const std::string& path) const {
    if (path.empty()) return {};
    return foundation::hfsPathFromPosixPath(path).value_or(std::string());
}

// ---- sorting ----

std::string LotvaneSourceDocuments::GetSortRecord(long index) const {
    return foundation::lastPathComponent(getFileListGlobal(kPathKey, index).stringValue());
}

void LotvaneSourceDocuments::SortFileList() const {
    const long count = fileListCount();
    if (count == 0) return;
    // Only order 1 sorts ascending; 0 and 2 both sort descending.
    if (sortOrder() == 1)
        QuickSortByColumnAscending(0, count - 1);
    else
        QuickSortByColumnDescending(0, count - 1);
}

void LotvaneSourceDocuments::QuickSortByColumnAscending(long low, long high) const {
    quickSortByColumn(low, high, true);
}

void LotvaneSourceDocuments::QuickSortByColumnDescending(long low, long high) const {
    quickSortByColumn(low, high, false);
}

void LotvaneSourceDocuments::quickSortByColumn(long low, long high, bool ascending) const {
    const long count = fileListCount();
    low = std::max(low, 0L);
    high = std::min(high, count - 1);
    if (low >= high) return;
    // Keys are indexed by entry position, so the vector spans the whole list although only low to
    // high is filled. Each key is made once, not at every comparison.
    std::vector<std::u32string> keys(static_cast<std::size_t>(count));
    for (long i = low; i <= high; ++i) keys[static_cast<std::size_t>(i)] = store().sortKey(static_cast<std::size_t>(i));
    // The sort moves positions, not entries; the entries move once at the
    // end, into the order found.
    std::vector<std::size_t> order(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    quickSortKeys(keys, order, low, high, ascending);
    // order[n] is the old position of the entry that goes to place n. Keys "c", "a", "b" sorted
    // ascending give {1, 2, 0}: the entry at 1 comes first, then 2, then 0. Places outside low to
    // high still hold their own index, so those entries stay put.
    store().reorder(order);
}

void LotvaneSourceDocuments::quickSortKeys(const std::vector<std::u32string>& keys, std::vector<std::size_t>& order,
                                           long low, long high, bool ascending) {
    // The order of entries with equal keys comes from this very partitioning,
    // so both directions share it and differ only in the comparison's sign.
    auto ordered = [&keys, ascending](std::size_t a, const std::u32string& b) {
        const int c = keys[a].compare(b);
        const int sign = (c > 0) - (c < 0);
        return ascending ? sign : -sign;
    };
    auto at = [&order](long i) { return order[static_cast<std::size_t>(i)]; };
    // The pivot refers to a key, not to a place in order, so the swaps below cannot change it.
    const std::u32string& pivot = keys[at((low + high) / 2)];
    long i = low;
    long j = high;
    do {
        while (ordered(at(i), pivot) < 0) ++i;
        while (ordered(at(j), pivot) > 0) --j;
        // Equality has to be included: when i and j meet, the swap changes nothing, but both must
        // step past each other or the loop would never end.
        if (i <= j) {
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    // By now j is below i, and whatever lies between them equals the pivot and is in place. Only
    // the parts with two or more entries are sorted further.
    if (low < j) quickSortKeys(keys, order, low, j, ascending);
    if (i < high) quickSortKeys(keys, order, i, high, ascending);
}

void SortPictureList() { LotvaneSourceDocuments::sourceDocumentsInstance().SortFileList(); }

}  // namespace engine
