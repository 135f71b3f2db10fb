/*
 * Keeps a grid of button cells in one flat vector, row after row, with at most one cell selected.
 * Selecting by tag or by string ends in selectCellAtRow, which updates the cell states and the
 * stored position together. A position of -1, -1 stands for no selection.
 */
#include "cocoa/Matrix.h"

#include "foundation/NumberFormat.h"

namespace cocoa {

Matrix::Matrix(long rows, long columns) : rows_(rows < 0 ? 0 : rows), columns_(columns < 1 ? 1 : columns) {
    cells_.resize(static_cast<std::size_t>(rows_ * columns_));
}

// Each cell is replaced by a default one, so titles, tags and the selection are lost even when the
// size stays the same.
void Matrix::renewRows(long rows, long columns) {
    rows_ = rows < 0 ? 0 : rows;
    columns_ = columns < 1 ? 1 : columns;
    cells_.assign(static_cast<std::size_t>(rows_ * columns_), ButtonCell{});
    selectedRow_ = selectedColumn_ = -1;
}

// The tag goes to each cell of the new row, the title to the first alone. The returned reference
// holds only until cells_ grows again, since growth can move the cells.
ButtonCell& Matrix::addRow(const std::string& title, long tag) {
    std::size_t first = cells_.size();
    for (long c = 0; c < columns_; ++c)
        cells_.push_back(ButtonCell{c == 0 ? title : std::string(), tag, true, StateOff});
    ++rows_;
    return cells_[first];
}

ButtonCell* Matrix::cellAtRow(long row, long column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    // With 3 columns, row 2, column 1 is index 2 * 3 + 1 = 7.
    return &cells_[static_cast<std::size_t>(row * columns_ + column)];
}

ButtonCell* Matrix::cellWithTag(long tag) {
    for (auto& c : cells_)
        if (c.tag == tag) return &c;
    return nullptr;
}

ButtonCell* Matrix::selectedCell() { return cellAtRow(selectedRow_, selectedColumn_); }

long Matrix::selectedTag() const {
    if (selectedRow_ < 0) return -1;
    return cells_[static_cast<std::size_t>(selectedRow_ * columns_ + selectedColumn_)].tag;
}

void Matrix::selectCellAtRow(long row, long column) {
    // Switching all cells off first means that a position outside the grid ends with nothing
    // selected.
    for (auto& c : cells_) c.state = StateOff;
    ButtonCell* cell = cellAtRow(row, column);
    if (cell == nullptr) {
        selectedRow_ = selectedColumn_ = -1;
        return;
    }
    cell->state = StateOn;
    selectedRow_ = row;
    selectedColumn_ = column;
}

bool Matrix::selectCellWithTag(long tag) {
    for (long r = 0; r < rows_; ++r)
        for (long c = 0; c < columns_; ++c)
            if (cellAtRow(r, c)->tag == tag) {
                selectCellAtRow(r, c);
                return true;
            }
    return false;
}

std::string Matrix::stringValue() const { return foundation::formatInteger(selectedRow_); }

void Matrix::setStringValue(const std::string& value) {
    selectCellAtRow(static_cast<long>(foundation::integerValueOfString(value)), 0);
}

}  // namespace cocoa
