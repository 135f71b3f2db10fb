#pragma once
// Table views with a data source and a delegate: columns by identifier,
// multiple selection, context clicks, and drag and drop of files and rows.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cocoa/AttributedString.h"
#include "cocoa/Control.h"
#include "cocoa/Notification.h"
#include "foundation/Value.h"

namespace cocoa {

class TableView;

// What a data source answers for a cell: nothing, a plain value, or
// attributed text.
class CellValue {
public:
    CellValue() = default;
    CellValue(foundation::Value value) : v_(std::move(value)) {}
    CellValue(const char* text) : v_(foundation::Value(text)) {}
    CellValue(std::string text) : v_(foundation::Value(std::move(text))) {}
    CellValue(AttributedString text) : v_(std::move(text)) {}

    bool isNil() const { return v_.index() == 0; }
    bool isAttributed() const { return v_.index() == 2; }
    // A null value unless plain.
    const foundation::Value& value() const;
    // nullptr unless attributed.
    const AttributedString* attributedString() const { return std::get_if<AttributedString>(&v_); }
    // The text the cell shows: attributed text's plain string, a string
    // value as is, numbers in decimal, "" for anything else.
    std::string plainString() const;

private:
    std::variant<std::monostate, foundation::Value, AttributedString> v_;
};

// The cell a row is drawn with, as the delegate prepares it.
struct TextFieldCell {
    CellValue objectValue;
    bool drawsBackground = false;
    std::optional<HSBColor> backgroundColor;
    Color textColor = Color::black;
    bool highlighted = false;  // the row is selected
    bool enabled = true;
};

class TableColumn : public Object {
public:
    explicit TableColumn(std::string identifier = {}, std::string title = {}, double width = 100);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    double width() const { return width_; }
    void setWidth(double w) { width_ = w; }
    bool isEditable() const { return editable_; }
    void setEditable(bool e) { editable_ = e; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    TableView* tableView() const { return table_; }

private:
    friend class TableView;
    std::string identifier_;
    std::string title_;
    double width_;
    bool editable_ = false;
    bool hidden_ = false;
    TableView* table_ = nullptr;
};

enum class TableViewDropOperation { on, above };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource();
    virtual long numberOfRowsInTableView(TableView& tableView);
    virtual CellValue objectValueForTableColumn(TableView& tableView, TableColumn* column, long row);
    virtual void setObjectValue(TableView& tableView, const CellValue& value, TableColumn* column, long row);
    // Drops: validate may retarget with TableView::setDropRow.
    virtual DragOperation validateDrop(TableView& tableView, DraggingInfo& info, long proposedRow,
                                       TableViewDropOperation operation);
    virtual bool acceptDrop(TableView& tableView, DraggingInfo& info, long row, TableViewDropOperation operation);
    // Starting a drag of rows: write them to the pasteboard; false refuses.
    virtual bool writeRowsWithIndexes(TableView& tableView, const IndexSet& rows, Pasteboard& pasteboard);
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate();
    virtual void tableViewSelectionDidChange(const Notification& notification);
    virtual void willDisplayCell(TableView& tableView, TextFieldCell& cell, TableColumn* column, long row);
    virtual bool shouldSelectRow(TableView& tableView, long row);
};

class TableView : public Control {
public:
    TableView() = default;

    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }

    TableColumn* addTableColumn(std::shared_ptr<TableColumn> column);
    void removeTableColumn(TableColumn* column);
    const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return columns_; }
    TableColumn* tableColumnWithIdentifier(const std::string& identifier) const;
    long columnWithIdentifier(const std::string& identifier) const;

    // Asks the data source for the number of rows again; selected rows past
    // the end are dropped.
    void reloadData();
    // As of the last reload (the first call loads).
    long numberOfRows();
    long reloadCount() const { return reloadCount_; }

    const IndexSet& selectedRowIndexes() const { return selection_; }
    // The last selected row, -1 without a selection.
    long selectedRow() const;
    long numberOfSelectedRows() const { return static_cast<long>(selection_.size()); }
    bool isRowSelected(long row) const { return selection_.count(row) != 0; }
    // Rows out of range are ignored; without multiple selection only the
    // last row is kept. Posts the selection notification when it changed.
    void selectRowIndexes(const IndexSet& rows, bool extendSelection);
    void deselectRow(long row);
    void deselectAll(Object* sender = nullptr);
    void selectAll(Object* sender = nullptr);
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool on) { allowsMultiple_ = on; }
    bool allowsEmptySelection() const { return allowsEmpty_; }
    void setAllowsEmptySelection(bool on) { allowsEmpty_ = on; }

    // The row and column of the last context click (-1 when outside rows).
    long clickedRow() const { return clickedRow_; }
    long clickedColumn() const { return clickedColumn_; }
    void setClickedRow(long row, long column = -1) {
        clickedRow_ = row;
        clickedColumn_ = column;
    }

    void scrollRowToVisible(long row);
    // The row of the last scroll request, -1 when none.
    long lastScrolledRow() const { return lastScrolled_; }

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) { rowHeight_ = h; }
    Size intercellSpacing() const { return spacing_; }
    void setIntercellSpacing(Size s) { spacing_ = s; }

    // During validateDrop: where the drop goes (-1 and "on": the whole table).
    void setDropRow(long row, TableViewDropOperation operation);
    long dropRow() const { return dropRow_; }
    TableViewDropOperation dropOperation() const { return dropOp_; }

    // The data as the user sees it.
    CellValue objectValue(const std::string& columnIdentifier, long row);
    std::string displayedString(const std::string& columnIdentifier, long row);
    // The cell of that column and row after the delegate prepared it.
    TextFieldCell preparedCell(const std::string& columnIdentifier, long row);

    void declareConnections(Connections& connections) override;

private:
    void selectionChanged(const IndexSet& before);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<TableColumn>> columns_;
    bool loaded_ = false;
    long rows_ = 0;
    long reloadCount_ = 0;
    IndexSet selection_;
    bool allowsMultiple_ = false;
    bool allowsEmpty_ = true;
    long clickedRow_ = -1;
    long clickedColumn_ = -1;
    long lastScrolled_ = -1;
    double rowHeight_ = 17;
    Size spacing_{3, 2};
    long dropRow_ = -1;
    TableViewDropOperation dropOp_ = TableViewDropOperation::on;
};

}  // namespace cocoa
