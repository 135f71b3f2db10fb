// The list half of the document-list panel: entries, selection flags,
// additions, removals, sorting and the output run's marks. Every operation
// also works without the panel's table (the run may use the list before the
// window was ever loaded).

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <filesystem>
#include <system_error>

#include "cocoa/Application.h"
#include "cocoa/TableView.h"
#include "engine/LotvaneSourceDocuments.h"
#include "foundation/FileIO.h"
#include "foundation/HfsPath.h"
#include "foundation/Strings.h"

namespace engine {

namespace {

const char* const kPathKey = "filePath";
const char* const kSelectedKey = "rowSelected";
const char* const kProcessedKey = "successfullyProcessed";
const char* const kCountKey = "fileListCount";
const char* const kSortOrderKey = "sortOrder";

foundation::Array& fileList() { return LotvaneGlobals::getFileListValue(); }

bool entryFlag(const foundation::Value& entry, const char* key) {
    const foundation::Value* flag = entry.find(key);
    return flag && flag->boolValue();
}

// Case-insensitive over Unicode: both names are case-folded and compared in
// code point order, so "abc" and "ABC" are equal.
int compareFileNames(const std::string& a, const std::string& b) {
    const std::u16string ua = foundation::utf16FromUtf8(a);
    const std::u16string ub = foundation::utf16FromUtf8(b);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t result = u_strCaseCompare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                            static_cast<int32_t>(ub.size()),
                                            U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &status);
    if (U_FAILURE(status)) return a.compare(b);
    return result;
}

}  // namespace

// ---- entries ----

foundation::Value LotvaneSourceDocuments::getFileListGlobal(const std::string& key, long index) const {
    const auto& list = fileList();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    const foundation::Value* value = list[static_cast<std::size_t>(index)].find(key);
    return value ? *value : foundation::Value();
}

void LotvaneSourceDocuments::setFileListGlobal(const foundation::Value& value, const std::string& key,
                                               long index) const {
    auto& list = fileList();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    // Entries are replaced by an edited copy, never changed in place.
    foundation::Dictionary entry = list[static_cast<std::size_t>(index)].dictionaryValue();
    entry[key] = value;
    list[static_cast<std::size_t>(index)] = foundation::Value(std::move(entry));
}

long LotvaneSourceDocuments::fileListCount() const { return static_cast<long>(fileList().size()); }

void LotvaneSourceDocuments::syncCount() const { setGlobal(fileListCount(), kCountKey); }

long LotvaneSourceDocuments::sortOrder() const {
    const long order = static_cast<long>(getGlobal(kSortOrderKey).integerValue());
    return order >= 0 && order <= 2 ? order : 0;
}

void LotvaneSourceDocuments::setSortOrder(long order) const { setGlobal(order, kSortOrderKey); }

// ---- the run's marks ----

void LotvaneSourceDocuments::clearAllSuccessfullyProcessedFlags() const {
    for (long i = 0; i < fileListCount(); ++i) setFileListGlobal(false, kProcessedKey, i);
}

void LotvaneSourceDocuments::markCurrentFileAsSuccessfullyProcessed(long index) const {
    setFileListGlobal(true, kProcessedKey, index);
}

void LotvaneSourceDocuments::removeMarkedSuccessfulFilesFromList() const {
    if (fileListTableView) fileListTableView->deselectAll();
    cocoa::IndexSet marked;
    for (long i = 0; i < fileListCount(); ++i)
        if (entryFlag(fileList()[static_cast<std::size_t>(i)], kProcessedKey)) marked.insert(i);
    if (marked.empty()) return;
    if (fileListTableView) {
        fileListTableView->reloadData();
        fileListTableView->selectRowIndexes(marked, true);
    }
    removeEntries(std::vector<long>(marked.rbegin(), marked.rend()));
}

// ---- selection flags ----

void LotvaneSourceDocuments::removeListRowSelectionFlags() const {
    for (long i = 0; i < fileListCount(); ++i) setFileListGlobal(false, kSelectedKey, i);
}

void LotvaneSourceDocuments::storeListRowSelections() const {
    removeListRowSelectionFlags();
    if (!fileListTableView) return;
    for (long row : fileListTableView->selectedRowIndexes()) setFileListGlobal(true, kSelectedKey, row);
}

void LotvaneSourceDocuments::restoreListRowSelections() const {
    if (!fileListTableView) return;
    fileListTableView->deselectAll();
    cocoa::IndexSet rows;
    for (long i = 0; i < fileListCount(); ++i)
        if (entryFlag(fileList()[static_cast<std::size_t>(i)], kSelectedKey)) rows.insert(i);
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
    auto& list = fileList();
    std::size_t i = 0;
    while (i < list.size()) {
        const foundation::Value* path = list[i].find(kPathKey);
        std::error_code ec;
        const bool usable = path && path->isString() && !path->stringValue().empty() &&
                            std::filesystem::exists(path->stringValue(), ec) &&
                            !std::filesystem::is_directory(path->stringValue(), ec);
        if (usable)
            ++i;
        else
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    syncCount();
}

bool LotvaneSourceDocuments::fileIsAlreadyInList(const std::string& path) const {
    for (const auto& entry : fileList()) {
        const foundation::Value* p = entry.find(kPathKey);
        if (p && p->isString() && p->stringValue() == path) return true;
    }
    return false;
}

void LotvaneSourceDocuments::handleOneFileListAddition(const std::string& path) const {
    if (fileIsAlreadyInList(path)) return;
    foundation::Dictionary entry;
    entry[kPathKey] = path;
    entry[kSelectedKey] = true;
    entry[kProcessedKey] = false;
    fileList().push_back(foundation::Value(std::move(entry)));
    syncCount();
}

void LotvaneSourceDocuments::removeEntries(const std::vector<long>& indexesDescending) const {
    auto& list = fileList();
    for (long index : indexesDescending)
        if (index >= 0 && static_cast<std::size_t>(index) < list.size())
            list.erase(list.begin() + index);
    syncCount();
    if (fileListTableView) {
        fileListTableView->reloadData();
        fileListTableView->deselectAll();
    }
    removeListRowSelectionFlags();
}

void LotvaneSourceDocuments::removeRows(bool everyRow) const {
    if (refuseWhileRunning()) return;
    if (everyRow && fileListTableView) {
        fileListTableView->reloadData();
        fileListTableView->selectAll();
    }
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) {
        cocoa::beep();
        return;
    }
    const auto& selected = fileListTableView->selectedRowIndexes();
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
    // The order of entries with equal keys comes from this very partitioning,
    // so both directions share it and differ only in the comparison's sign.
    auto ordered = [ascending](const std::string& a, const std::string& b) {
        const int c = compareFileNames(a, b);
        const int sign = (c > 0) - (c < 0);
        return ascending ? sign : -sign;
    };
    auto& list = fileList();
    const std::string pivot = GetSortRecord((low + high) / 2);
    long i = low;
    long j = high;
    do {
        while (ordered(GetSortRecord(i), pivot) < 0) ++i;
        while (ordered(GetSortRecord(j), pivot) > 0) --j;
        if (i <= j) {
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (low < j) quickSortByColumn(low, j, ascending);
    if (i < high) quickSortByColumn(i, high, ascending);
}

void SortPictureList() { LotvaneSourceDocuments::sourceDocumentsInstance().SortFileList(); }

}  // namespace engine
