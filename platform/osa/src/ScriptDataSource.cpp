/*
 * Backs a table with rows of named text cells: a missing row, column or cell reads as an empty
 * value, and an edit goes straight into the row's map.
 */
#include "osa/ScriptDataSource.h"

namespace osa {

std::string ScriptDataSource::cell(long row, const std::string& column) const {
    if (row < 0 || row >= static_cast<long>(rows_.size())) return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    auto it = r.find(column);
    return it == r.end() ? std::string() : it->second;
}

long ScriptDataSource::numberOfRowsInTableView(cocoa::TableView&) { return static_cast<long>(rows_.size()); }

cocoa::CellValue ScriptDataSource::objectValueForTableColumn(cocoa::TableView&, cocoa::TableColumn* column, long row) {
    if (!column) return {};
    return cocoa::CellValue(cell(row, column->identifier()));
}

void ScriptDataSource::setObjectValue(cocoa::TableView&, const cocoa::CellValue& value, cocoa::TableColumn* column,
                                      long row) {
    if (!column || row < 0 || row >= static_cast<long>(rows_.size())) return;
    // The subscript adds the cell when the row has none under that column yet; the value is kept
    // as plain text.
    rows_[static_cast<std::size_t>(row)][column->identifier()] = value.plainString();
}

}  // namespace osa
