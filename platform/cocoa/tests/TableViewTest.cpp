/*
 * Runs a file table through outside drops, row drags, selection and a context menu, with one
 * FileList object acting as data source, table delegate and menu delegate. The scripted user acts
 * on the table, the table calls back into FileList, and FileList changes its files vector and then
 * reloads the table so that rows and vector agree again. Rows are plain indexes into that vector,
 * so they hold only until it changes. The last test needs no table and covers the attribute runs
 * of an attributed string.
 */
#include <algorithm>
#include <filesystem>

#include "CocoaFixture.h"

using namespace cocoa;

namespace {

// A file list as the document panel keeps it.
class FileList : public Object, public TableViewDataSource, public TableViewDelegate, public MenuDelegate {
public:
    // Full paths, one per row in row order. The table learns of a change through reloadData.
    std::vector<std::string> files;
    // Rows as the table offered them, recorded before validateDrop redirects the drop.
    std::vector<long> proposedRows;
    // Not owned; SetUp sets it, and it is needed before the menu opens or remove runs.
    TableView* table = nullptr;

    long numberOfRowsInTableView(TableView&) override { return static_cast<long>(files.size()); }
    CellValue objectValueForTableColumn(TableView& t, TableColumn* column, long row) override {
        if (column == nullptr || column->identifier() != "NAME") return {};
        // The icon takes one character, so the name starts at index 1. Only the file name is
        // shown; the full path stays in files.
        AttributedString s = AttributedString::withAttachment(std::make_shared<Image>("qxp"));
        TextAttributes a;
        a.font = Font::systemFont(11);
        a.color = t.isRowSelected(row) ? Color::white : Color::black;
        a.paragraph.paragraphSpacing = 12;
        s.append(std::filesystem::path(files[static_cast<std::size_t>(row)]).filename().string(), a);
        return s;
    }
    DragOperation validateDrop(TableView& t, DraggingInfo& info, long row, TableViewDropOperation) override {
        proposedRows.push_back(row);
        if (info.draggingSource() == &t) return DragOperationMove;
        // A drop from outside is retargeted to the table as a whole, row -1 with on, which
        // acceptDrop later checks. A drop from the table itself keeps its row.
        t.setDropRow(-1, TableViewDropOperation::on);
        return DragOperationCopy;
    }
    bool acceptDrop(TableView& t, DraggingInfo& info, long row, TableViewDropOperation op) override {
        if (info.draggingSource() == &t) {
            // Internal move: rows travel as their indexes.
            std::vector<std::string> moved;
            IndexSet rows;
            foundation::Value list = info.draggingPasteboard().propertyListForType(TableRowsPboardType);
            for (const auto& v : list.arrayValue()) rows.insert(static_cast<long>(v.integerValue()));
            std::vector<std::string> rest;
            for (std::size_t i = 0; i < files.size(); ++i)
                (rows.count(static_cast<long>(i)) ? moved : rest).push_back(files[i]);
            // row is a gap in the old order, between 0 and the file count, so moved rows above it
            // must be subtracted. With a, b, c, d, rows 0 and 1 and gap 3, rest is c, d, before is
            // 2 and the insertion lands at 1: c, a, b, d.
            long before = 0;
            for (long r : rows) before += r < row ? 1 : 0;
            rest.insert(rest.begin() + (row - before), moved.begin(), moved.end());
            files = rest;
            t.reloadData();
            return true;
        }
        EXPECT_EQ(row, -1);
        EXPECT_EQ(op, TableViewDropOperation::on);
        for (const auto& f : info.draggingPasteboard().fileNames()) files.push_back(f);
        t.reloadData();
        return true;
    }
    bool writeRowsWithIndexes(TableView&, const IndexSet& rows, Pasteboard& pb) override {
        foundation::Array list;
        for (long r : rows) list.emplace_back(static_cast<long long>(r));
        // The type is declared before its data is set, as pasteboards expect. The indexes stay
        // meaningful only if files does not change before the drop.
        pb.declareTypes({TableRowsPboardType});
        pb.setPropertyList(foundation::Value(std::move(list)), TableRowsPboardType);
        return true;
    }
    void willDisplayCell(TableView& t, TextFieldCell& cell, TableColumn*, long row) override {
        // Set for both outcomes, so a cell used before for a selected row loses its fill.
        cell.drawsBackground = t.isRowSelected(row);
        if (cell.drawsBackground) cell.backgroundColor = HSBColor{0.6, 0.7, 1.0, 1.0};
    }
    void menuNeedsUpdate(Menu& menu) override {
        bool onRow = table->clickedRow() >= 0;
        // A click on an unselected row replaces the selection, while one inside the selection
        // keeps it whole, so Remove then takes all selected rows.
        if (onRow && !table->isRowSelected(table->clickedRow())) table->selectRowIndexes({table->clickedRow()}, false);
        // Index 1 is Remove by the order in which SetUp adds the items.
        menu.itemAtIndex(1)->setEnabled(onRow);
    }
    void remove(Object*) {
        // Goes from the highest index down, so an erase does not shift rows still to be removed:
        // for 0 and 2, 2 goes first. The selection is cleared after the loop because the loop
        // walks it.
        for (auto it = table->selectedRowIndexes().rbegin(); it != table->selectedRowIndexes().rend(); ++it)
            files.erase(files.begin() + *it);
        table->deselectAll();
        table->reloadData();
    }
};

class TableViewTest : public CocoaTest {
protected:
    void SetUp() override {
        CocoaTest::SetUp();
        window = std::make_shared<Window>(Rect(0, 0, 400, 300), "Documents");
        table = std::make_shared<TableView>();
        table->setIdentifier("fileListTableView");
        table->addTableColumn(std::make_shared<TableColumn>("NAME"));
        table->setAllowsMultipleSelection(true);
        table->setDataSource(&list);
        table->setDelegate(&list);
        table->registerForDraggedTypes({FilenamesPboardType, TableRowsPboardType});
        auto menu = std::make_shared<Menu>();
        menu->addItemWithTitle("Add...", [](Object*) {});
        menu->addItemWithTitle("Remove", [this](Object* s) { list.remove(s); });
        menu->setDelegate(&list);
        table->setMenu(menu);
        list.table = table.get();
        window->contentView().addSubview(table);
        window->makeKeyAndOrderFront();
    }
    // Declared before window and table, so destroyed after these members: the table is given plain
    // pointers to it.
    FileList list;
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
};

TEST_F(TableViewTest, DroppedFilesReachTheDataSourceAsAWholeTableDrop) {
    EXPECT_TRUE(user.dropFiles("fileListTableView", {"/docs/b.qxp", "/docs/a.qxp"}));
    EXPECT_EQ(list.files, (std::vector<std::string>{"/docs/b.qxp", "/docs/a.qxp"}));
    // The empty table offered row 0; the redirect to -1 came afterwards.
    EXPECT_EQ(list.proposedRows, std::vector<long>{0});
    EXPECT_EQ(table->numberOfRows(), 2);
    // What the user sees: an icon attachment, then the name.
    AttributedString shown = *table->objectValue("NAME", 1).attributedString();
    EXPECT_EQ(shown.string(), std::string(AttachmentCharacter) + "a.qxp");
    EXPECT_EQ(shown.length(), 6u);
    EXPECT_EQ(shown.attachments().at(0)->name(), "qxp");
    EXPECT_EQ(shown.attributesAtIndex(1)->font.size, 11);
    // A script names the row by what it shows, without the icon.
    EXPECT_EQ(user.tableRowWithText("fileListTableView", "a.qxp"), 1);
    EXPECT_THROW(user.tableRowWithText("fileListTableView", "/docs/a.qxp"), automation::Error);

    // A table not registered for file names refuses the drop.
    table->unregisterDraggedTypes();
    EXPECT_FALSE(user.dropFiles("fileListTableView", {"/docs/c.qxp"}));
    EXPECT_EQ(list.files.size(), 2u);
}

TEST_F(TableViewTest, RowsDraggedInsideTheTableMove) {
    list.files = {"a", "b", "c", "d"};
    table->reloadData();
    EXPECT_TRUE(user.dragTableRows("fileListTableView", {0, 1}, 3));
    EXPECT_EQ(list.files, (std::vector<std::string>{"c", "a", "b", "d"}));
}

TEST_F(TableViewTest, SelectionContextMenuAndCells) {
    list.files = {"a", "b", "c"};
    table->reloadData();
    int selectionChanges = 0;
    NotificationCenter::defaultCenter().addObserver(TableViewSelectionDidChangeNotification, table.get(),
                                                    [&](const Notification&) { ++selectionChanges; });
    user.selectTableRows("fileListTableView", {0, 2});
    EXPECT_EQ(table->selectedRowIndexes(), (IndexSet{0, 2}));
    EXPECT_EQ(table->preparedCell("NAME", 2).backgroundColor, (HSBColor{0.6, 0.7, 1.0, 1.0}));
    EXPECT_FALSE(table->preparedCell("NAME", 1).drawsBackground);
    EXPECT_THROW(user.selectTableRows("fileListTableView", {5}), automation::Error);

    // A context click below the rows: the delegate disables "Remove".
    const auto items = user.openContextMenu("fileListTableView", -1);
    const auto remove = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.title == "Remove"; });
    ASSERT_NE(remove, items.end());
    EXPECT_FALSE(remove->enabled);
    EXPECT_THROW(user.chooseContextMenuItem("fileListTableView", "Remove", -1), automation::Error);
    // On an unselected row: it becomes the selection and is removed.
    user.chooseContextMenuItem("fileListTableView", "Remove", 1);
    EXPECT_EQ(list.files, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(table->selectedRowIndexes().empty());
    // One for selecting 0 and 2, one when the context click selects row 1, one when remove
    // deselects; the click below the rows and the refused calls add none.
    EXPECT_EQ(selectionChanges, 3);

    // Reloading drops selected rows that no longer exist.
    table->selectRowIndexes({1}, false);
    list.files.pop_back();
    table->reloadData();
    EXPECT_EQ(table->selectedRow(), -1);
}

TEST(AttributedStringTest, SetAttributesSplitsRunsAndKeepsAttachments) {
    TextAttributes bold;
    bold.font = Font::boldSystemFont(13);
    AttributedString s = AttributedString::withAttachment(std::make_shared<Image>("icon"));
    s.append("h\xF0\x9F\x98\x80llo");  // an emoji: two UTF-16 units
    // One for the attachment, one for h, two for the emoji, three for llo.
    EXPECT_EQ(s.length(), 7u);
    // Four units cover the icon, h and both halves of the emoji, so index 4, the first l, keeps
    // its old font.
    s.setAttributes(bold, Range{0, 4});
    EXPECT_TRUE(s.attributesAtIndex(0)->font.bold);
    EXPECT_TRUE(s.attributesAtIndex(0)->attachment != nullptr);
    EXPECT_TRUE(s.attributesAtIndex(3)->font.bold);
    EXPECT_FALSE(s.attributesAtIndex(4)->font.bold);
    EXPECT_EQ(s.string(), std::string(AttachmentCharacter) + "h\xF0\x9F\x98\x80llo");
    EXPECT_FALSE(s.attributesAtIndex(7).has_value());
}

}  // namespace
