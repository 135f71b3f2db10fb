#pragma once
// A matrix of radio cells: one cell selected at a time.

#include <string>
#include <vector>

#include "cocoa/Control.h"

namespace cocoa {

struct ButtonCell {
    std::string title;
    long tag = 0;
    bool enabled = true;
    ControlStateValue state = StateOff;
};

class Matrix : public Control {
public:
    // Cells are laid out row by row.
    Matrix(long rows = 0, long columns = 1);

    long numberOfRows() const { return rows_; }
    long numberOfColumns() const { return columns_; }
    // Empties the matrix and gives it new dimensions (blank cells, none
    // selected).
    void renewRows(long rows, long columns);
    // Appends a row (one cell per column) and returns its first cell.
    ButtonCell& addRow(const std::string& title, long tag = 0);
    std::vector<ButtonCell>& cells() { return cells_; }
    const std::vector<ButtonCell>& cells() const { return cells_; }
    ButtonCell* cellAtRow(long row, long column = 0);
    ButtonCell* cellWithTag(long tag);

    // -1 when nothing is selected.
    long selectedRow() const { return selectedRow_; }
    long selectedColumn() const { return selectedColumn_; }
    ButtonCell* selectedCell();
    // The selected cell's tag, -1 when none.
    long selectedTag() const;
    // Out of range selects nothing.
    void selectCellAtRow(long row, long column = 0);
    bool selectCellWithTag(long tag);
    void deselectAllCells() { selectCellAtRow(-1, -1); }

    // The selected row as text.
    std::string stringValue() const override;
    void setStringValue(const std::string& value) override;

private:
    long rows_;
    long columns_;
    std::vector<ButtonCell> cells_;
    long selectedRow_ = -1;
    long selectedColumn_ = -1;
};

}  // namespace cocoa
