/*
 * Serves rows from a data source and keeps the selection, without storing any cell contents. The
 * row count is fetched on first need or by reloadData and then cached; values are asked for again
 * on each request, and the delegate may adjust a prepared cell. Changes to the selection compare
 * the set before and after, and only a real difference reaches the delegate and the notification
 * center.
 */
#include "cocoa/TableView.h"

#include <algorithm>
#include <cstdio>

#include "foundation/NumberFormat.h"

namespace cocoa {

// ---- CellValue ----

const foundation::Value& CellValue::value() const {
    // A shared null lets the function return a reference even when the cell holds an attributed
    // string.
    static const foundation::Value null;
    const foundation::Value* v = std::get_if<foundation::Value>(&v_);
    return v ? *v : null;
}

// Attributed text loses its attributes, booleans print as integers, and values that are neither
// text nor number give an empty string.
std::string CellValue::plainString() const {
    if (const AttributedString* a = attributedString()) return a->string();
    const foundation::Value& v = value();
    if (v.isString()) return v.stringValue();
    if (v.isInteger() || v.isBool()) return foundation::formatInteger(v.integerValue());
    if (v.isReal()) {
        char buf[64];
        // Fifteen significant digits hide binary rounding: 0.1 prints as "0.1", where seventeen
        // would give "0.10000000000000001".
        std::snprintf(buf, sizeof buf, "%.15g", v.doubleValue());
        return buf;
    }
    return {};
}

// ---- protocols ----

TableViewDataSource::~TableViewDataSource() = default;
// A data source that overrides nothing shows an empty table and refuses drops.
long TableViewDataSource::numberOfRowsInTableView(TableView&) { return 0; }
CellValue TableViewDataSource::objectValueForTableColumn(TableView&, TableColumn*, long) { return {}; }
void TableViewDataSource::setObjectValue(TableView&, const CellValue&, TableColumn*, long) {}
DragOperation TableViewDataSource::validateDrop(TableView&, DraggingInfo&, long, TableViewDropOperation) {
    return DragOperationNone;
}
bool TableViewDataSource::acceptDrop(TableView&, DraggingInfo&, long, TableViewDropOperation) { return false; }
bool TableViewDataSource::writeRowsWithIndexes(TableView&, const IndexSet&, Pasteboard&) { return false; }

TableViewDelegate::~TableViewDelegate() = default;
void TableViewDelegate::tableViewSelectionDidChange(const Notification&) {}
void TableViewDelegate::willDisplayCell(TableView&, TextFieldCell&, TableColumn*, long) {}
bool TableViewDelegate::shouldSelectRow(TableView&, long) { return true; }

// ---- TableColumn ----

TableColumn::TableColumn(std::string identifier, std::string title, double width)
    : identifier_(std::move(identifier)), title_(std::move(title)), width_(width) {}

// ---- TableView ----

TableColumn* TableView::addTableColumn(std::shared_ptr<TableColumn> column) {
    if (!column) return nullptr;
    column->table_ = this;
    columns_.push_back(std::move(column));
    return columns_.back().get();
}

void TableView::removeTableColumn(TableColumn* column) {
    // Columns are matched by address, not identifier, so a pointer that is not in the table
    // removes nothing.
    std::erase_if(columns_, [column](const auto& c) { return c.get() == column; });
}

TableColumn* TableView::tableColumnWithIdentifier(const std::string& identifier) const {
    long i = columnWithIdentifier(identifier);
    return i < 0 ? nullptr : columns_[static_cast<std::size_t>(i)].get();
}

long TableView::columnWithIdentifier(const std::string& identifier) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i]->identifier() == identifier) return static_cast<long>(i);
    return -1;
}

void TableView::reloadData() {
    // Set before the data source is asked, so that a call to numberOfRows from inside its answer
    // returns the old count instead of starting another reload.
    loaded_ = true;
    ++reloadCount_;
    // A negative count from the data source is treated as zero.
    rows_ = dataSource_ ? std::max(0L, dataSource_->numberOfRowsInTableView(*this)) : 0;
    IndexSet before = selection_;
    // Selected rows past the new end are dropped: with rows 2 and 5 selected and four rows left,
    // only 2 stays, and the change is announced.
    std::erase_if(selection_, [this](long r) { return r >= rows_; });
    if (selection_ != before) selectionChanged(before);
}

long TableView::numberOfRows() {
    if (!loaded_) reloadData();
    return rows_;
}

// With several rows selected this is the last in the set's order, not the one selected most
// recently; -1 means none.
long TableView::selectedRow() const { return selection_.empty() ? -1 : *selection_.rbegin(); }

void TableView::selectRowIndexes(const IndexSet& rows, bool extendSelection) {
    long count = numberOfRows();
    IndexSet before = selection_;
    IndexSet next = extendSelection ? selection_ : IndexSet{};
    // Rows out of range or refused by the delegate are skipped silently. Without extendSelection,
    // a request whose rows are all skipped therefore clears the selection.
    for (long r : rows)
        if (r >= 0 && r < count && (delegate_ == nullptr || delegate_->shouldSelectRow(*this, r))) next.insert(r);
    if (!allowsMultiple_ && next.size() > 1) {
        // In a single-selection table the newly requested row beats the old one: with 5 selected,
        // extending by 3 keeps 3. If the delegate refused the last requested row, the last row
        // still in the set is kept.
        long keep = rows.empty() ? *next.rbegin() : *rows.rbegin();
        if (!next.count(keep)) keep = *next.rbegin();
        next = IndexSet{keep};
    }
    selection_ = next;
    if (selection_ != before) selectionChanged(before);
}

void TableView::deselectRow(long row) {
    IndexSet before = selection_;
    selection_.erase(row);
    if (selection_ != before) selectionChanged(before);
}

void TableView::deselectAll(Object*) {
    IndexSet before = selection_;
    selection_.clear();
    if (selection_ != before) selectionChanged(before);
}

void TableView::selectAll(Object*) {
    if (!allowsMultiple_) return;
    IndexSet all;
    for (long r = 0; r < numberOfRows(); ++r) all.insert(r);
    // Going through selectRowIndexes gives the delegate its say on each row.
    selectRowIndexes(all, false);
}

void TableView::selectionChanged(const IndexSet&) {
    Notification n{TableViewSelectionDidChangeNotification, this, {}};
    if (delegate_ != nullptr) delegate_->tableViewSelectionDidChange(n);
    NotificationCenter::defaultCenter().post(n);
}

// Only remembers the row; nothing moves. A row out of range leaves the previous one in place.
void TableView::scrollRowToVisible(long row) {
    if (row >= 0 && row < numberOfRows()) lastScrolled_ = row;
}

void TableView::setDropRow(long row, TableViewDropOperation operation) {
    dropRow_ = row;
    dropOp_ = operation;
}

CellValue TableView::objectValue(const std::string& columnIdentifier, long row) {
    // The range test may trigger the first load through numberOfRows. A column identifier the
    // table does not know still reaches the data source, as a null column.
    if (dataSource_ == nullptr || row < 0 || row >= numberOfRows()) return {};
    return dataSource_->objectValueForTableColumn(*this, tableColumnWithIdentifier(columnIdentifier), row);
}

std::string TableView::displayedString(const std::string& columnIdentifier, long row) {
    return objectValue(columnIdentifier, row).plainString();
}

TextFieldCell TableView::preparedCell(const std::string& columnIdentifier, long row) {
    TextFieldCell cell;
    cell.objectValue = objectValue(columnIdentifier, row);
    cell.highlighted = isRowSelected(row);
    cell.enabled = isEnabled();
    // The delegate comes last and receives the cell by reference, so its changes override the
    // values filled in above.
    if (delegate_ != nullptr) delegate_->willDisplayCell(*this, cell, tableColumnWithIdentifier(columnIdentifier), row);
    return cell;
}

void TableView::declareConnections(Connections& c) {
    Control::declareConnections(c);
    c.outlet<TableViewDataSource>("dataSource", [this](TableViewDataSource* d) { dataSource_ = d; });
    c.outlet<TableViewDelegate>("delegate", [this](TableViewDelegate* d) { delegate_ = d; });
}

}  // namespace cocoa
