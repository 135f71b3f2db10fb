#pragma once
// The data source of a table that window-control scripts fill: rows of cells
// keyed by column identifier. Scripts add, set and delete its rows
// (ScriptText.h); the table shows them as any data source's.

#include <map>
#include <string>
#include <vector>

#include "cocoa/TableView.h"

namespace osa {

class ScriptDataSource : public cocoa::TableViewDataSource {
public:
    using Row = std::map<std::string, std::string>;

    std::vector<Row>& rows() { return rows_; }
    const std::vector<Row>& rows() const { return rows_; }
    // "" for a cell never set or a row out of range.
    std::string cell(long row, const std::string& column) const;

    long numberOfRowsInTableView(cocoa::TableView& tableView) override;
    cocoa::CellValue objectValueForTableColumn(cocoa::TableView& tableView, cocoa::TableColumn* column,
                                               long row) override;
    void setObjectValue(cocoa::TableView& tableView, const cocoa::CellValue& value, cocoa::TableColumn* column,
                        long row) override;

private:
    std::vector<Row> rows_;
};

}  // namespace osa
