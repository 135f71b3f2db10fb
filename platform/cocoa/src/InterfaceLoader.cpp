/*
 * Turns a JSON interface description into live, connected cocoa objects. The text becomes a tree,
 * the tree becomes records, and one Load walks the records depth first, making objects through a
 * registry of named factories and noting outlets, actions and menu references by id. Those notes
 * are resolved only after the whole file is built, so a record may refer to something further
 * down. Then the main menu is set, the top-level objects are handed to the application to keep,
 * and what was made is woken. Faults in the file travel as exceptions up to loadText, which turns
 * them into a result carrying an error message.
 */
#include "cocoa/InterfaceLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "CocoaReset.h"
#include "InterfaceFile.h"
#include "cocoa/Application.h"
#include "cocoa/Box.h"
#include "cocoa/Button.h"
#include "cocoa/Formatter.h"
#include "cocoa/Image.h"
#include "cocoa/ImageView.h"
#include "cocoa/Matrix.h"
#include "cocoa/Menu.h"
#include "cocoa/PathControl.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/SplitView.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Toolbar.h"
#include "cocoa/Window.h"
#include "foundation/JsonTree.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace cocoa {

// ---- registry ----

namespace {

// Assigns by name, so a name already in the map gets its built-in factory back, while other names
// stay. That is why resetRegistry clears the map before calling this.
void registerBuiltins(std::map<std::string, InterfaceLoader::Factory>& r) {
    r["Object"] = [] { return std::make_shared<Object>(); };
    r["Window"] = [] { return std::make_shared<Window>(); };
    r["Panel"] = [] { return std::make_shared<Panel>(); };
    r["View"] = [] { return std::make_shared<View>(); };
    r["Button"] = [] { return std::make_shared<Button>(); };
    r["PopUpButton"] = [] { return std::make_shared<PopUpButton>(); };
    r["TextField"] = [] { return std::make_shared<TextField>(); };
    r["Label"] = [] { return std::make_shared<TextField>(std::string(), false); };
    r["Matrix"] = [] { return std::make_shared<Matrix>(); };
    r["TabView"] = [] { return std::make_shared<TabView>(); };
    r["ProgressIndicator"] = [] { return std::make_shared<ProgressIndicator>(); };
    r["SplitView"] = [] { return std::make_shared<SplitView>(); };
    r["ImageView"] = [] { return std::make_shared<ImageView>(); };
    r["PathControl"] = [] { return std::make_shared<PathControl>(); };
    r["Box"] = [] { return std::make_shared<Box>(); };
    r["TableView"] = [] { return std::make_shared<TableView>(); };
    r["Formatter"] = [] { return std::make_shared<Formatter>(); };
    r["NumberFormatter"] = [] { return std::make_shared<NumberFormatter>(); };
}

// The built-ins go in while the map is being created, before a caller can see it. A later
// registerClass under a built-in name therefore replaces the built-in and is not overwritten by
// it.
std::map<std::string, InterfaceLoader::Factory>& registry() {
    // Never destroyed: factories may live in plug-ins unloaded before exit.
    static auto* r = [] {
        auto* m = new std::map<std::string, InterfaceLoader::Factory>();
        registerBuiltins(*m);
        return m;
    }();
    // Stands outside the initializer, so it runs on each access to the registry and not just the
    // first.
    registerCocoaReset();
    return *r;
}

// Thrown by Load::fail with the source name already in the message, which is why loadText passes
// its text on unchanged but adds the source name to the other exceptions.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the loader needs to know of a view's class: which stand-in class
// configures it (the first of the list that it is) and which other steps
// apply. Found with dynamic_cast once per class in a load, since a file
// makes many views of few classes.
enum class ViewKind {
    button,
    popUpButton,
    textField,
    matrix,
    tabView,
    progressIndicator,
    splitView,
    imageView,
    pathControl,
    box,
    plain
};

// The defaults describe an object that is not a view; classify returns them as they are, apart
// from the type, when the cast to View fails.
struct ViewClass {
    // Points at the object typeid refers to, which lasts until the program ends, so keeping the
    // address is enough.
    const std::type_info* type = nullptr;
    bool view = false;
    bool control = false;
    bool tableView = false;
    ViewKind kind = ViewKind::plain;
};

// The order of the casts decides the kind: the first match wins, so a class placed below one of
// its own bases in this chain would never be reached. Table views have a flag of their own instead
// of a kind, so their step runs in addition to whatever the kind calls for.
ViewClass classify(Object& o) {
    ViewClass c;
    c.type = &typeid(o);
    auto* view = dynamic_cast<View*>(&o);
    if (view == nullptr) return c;
    c.view = true;
    c.control = dynamic_cast<Control*>(view) != nullptr;
    c.tableView = dynamic_cast<TableView*>(view) != nullptr;
    if (dynamic_cast<Button*>(view))
        c.kind = ViewKind::button;
    else if (dynamic_cast<PopUpButton*>(view))
        c.kind = ViewKind::popUpButton;
    else if (dynamic_cast<TextField*>(view))
        c.kind = ViewKind::textField;
    else if (dynamic_cast<Matrix*>(view))
        c.kind = ViewKind::matrix;
    else if (dynamic_cast<TabView*>(view))
        c.kind = ViewKind::tabView;
    else if (dynamic_cast<ProgressIndicator*>(view))
        c.kind = ViewKind::progressIndicator;
    else if (dynamic_cast<SplitView*>(view))
        c.kind = ViewKind::splitView;
    else if (dynamic_cast<ImageView*>(view))
        c.kind = ViewKind::imageView;
    else if (dynamic_cast<PathControl*>(view))
        c.kind = ViewKind::pathControl;
    else if (dynamic_cast<Box*>(view))
        c.kind = ViewKind::box;
    return c;
}

std::string q(const std::string& s) { return "\"" + s + "\""; }

using namespace interfacefile;

// One load: everything made from the file's records, then checked, then
// connected.
class Load {
public:
    Load(Object* owner, std::string source) : owner_(owner), source_(std::move(source)) {}

    InterfaceLoadResult run(const InterfaceFile& file);

private:
    // An outlet still to be connected. The destination stays an id because its object may not be
    // made yet. The source is null only for the owner when the caller gave none, and sourceId is
    // kept for error messages.
    struct Outlet {
        Object* source;
        std::string sourceId;
        std::string name;
        std::string destination;
    };
    // An action still to be bound. An empty target finds nothing in lookup, since name never
    // enters an empty id, and so is reported as an unknown id.
    struct ActionLink {
        Object* sender;
        std::string senderId;
        std::string target;
        std::string action;
    };
    struct MenuRef {
        View* view;
        std::string menu;
    };

    // `place` is where in the file the fault is ("" for the file as a whole).
    [[noreturn]] void fail(const std::string& place, const std::string& message) const {
        throw LoadError(source_ + ": " + (place.empty() ? std::string() : place + ": ") + message);
    }

    std::shared_ptr<Object> make(const std::string& cls, const std::string& id, const std::string& place);
    void name(Object* o, const std::string& id, const std::string& place);
    void collectConnections(const Connectable& c, Object* o, const std::string& id);

    std::shared_ptr<Menu> buildMenu(const MenuRecord& record, const std::string& context);
    std::shared_ptr<MenuItem> buildMenuItem(const MenuItemRecord& record);
    std::shared_ptr<Window> buildWindow(const WindowRecord& record);
    std::shared_ptr<Toolbar> buildToolbar(const ToolbarRecord& record);
    void buildViews(const std::vector<ViewRecord>& records, View& parent);
    std::shared_ptr<View> buildView(const ViewRecord& record);
    void configureControl(const ViewRecord& record, Control& c);
    ViewClass classOf(Object& o);
    void configureKind(const ViewRecord& record, View& view, const ViewClass& cls, const std::string& label);
    void configureTextField(const ViewRecord& record, TextField& field, const std::string& label);
    void configureMatrix(const ViewRecord& record, Matrix& matrix);
    void configureTabView(const ViewRecord& record, TabView& tabs);
    void configureTableView(const ViewRecord& record, TableView& table);
    void shareSplitView(SplitView& split);

    Object* lookup(const std::string& id) const;
    Connections& connectionsOf(Object* o);
    void resolveAndConnect(InterfaceLoadResult& result);

    // Borrowed from the caller and may be null. A file that gives the owner no connections and
    // never refers to it loads without one.
    Object* owner_;
    std::string source_;
    // Plain pointers, valid during the load because made_ shares ownership of the objects behind
    // them. The map is moved into the result at the end.
    std::map<std::string, Object*> ids_;
    // Menus with an id are held here a second time, as shared pointers, because setMenu and
    // setMainMenu are given shared pointers and ids_ has only plain ones.
    std::map<std::string, std::shared_ptr<Menu>> menus_;
    std::vector<std::shared_ptr<Object>> made_;  // every object made, in file order
    std::vector<std::shared_ptr<Object>> keep_;  // what the application keeps alive
    std::vector<Window*> windows_;
    std::vector<Outlet> outlets_;
    std::vector<ActionLink> actions_;
    std::vector<MenuRef> menuRefs_;
    // Each Connections has its own allocation, so the pointers that resolveAndConnect stores stay
    // good while further entries are added.
    std::map<Object*, std::unique_ptr<Connections>> connections_;
    std::vector<ViewClass> classes_;  // the classes met in this load
};

// Compares the addresses of type_info objects. If one class had two of them, say in two libraries,
// the only effect would be a second entry with the same answers. The result is a copy, so growth
// of the vector does not disturb callers.
ViewClass Load::classOf(Object& o) {
    const std::type_info& type = typeid(o);
    for (const ViewClass& c : classes_)
        if (c.type == &type) return c;
    return classes_.emplace_back(classify(o));
}

// Makes an object from the registered factory and records it in made_, but gives it no id. Callers
// that need a certain kind check for it first and call name afterwards. A factory that returns
// null is reported here, so callers can use the result without a check.
std::shared_ptr<Object> Load::make(const std::string& cls, const std::string& id, const std::string& place) {
    auto& r = registry();
    auto it = r.find(cls);
    if (it == r.end()) fail(place, "unknown class " + q(cls) + (id.empty() ? "" : " (object " + q(id) + ")"));
    std::shared_ptr<Object> o = it->second();
    if (!o) fail(place, "the class " + q(cls) + " made no object" + (id.empty() ? "" : " for " + q(id)));
    made_.push_back(o);
    return o;
}

// All objects of a file share one set of ids, so a column and a window cannot both be called
// "main". An empty id leaves the object unnamed and out of reach of connections. The two reserved
// words are refused because lookup answers them before it consults ids_.
void Load::name(Object* o, const std::string& id, const std::string& place) {
    if (id.empty()) return;
    if (id == "owner" || id == "application") fail(place, "the id " + q(id) + " is reserved");
    if (!ids_.try_emplace(id, o).second) fail(place, "the id " + q(id) + " is used twice");
    o->setInterfaceId(id);
}

// Only takes notes; nothing is looked up until resolveAndConnect. The object may be null when the
// record is the owner's. The id is whatever text should stand for the object in error messages, so
// callers pass a title or class name when there is no real id.
void Load::collectConnections(const Connectable& c, Object* o, const std::string& id) {
    for (const auto& [outlet, destination] : c.outlets) outlets_.push_back(Outlet{o, id, outlet, destination});
    if (!c.action.empty()) actions_.push_back(ActionLink{o, id, c.target, c.action});
}

std::shared_ptr<MenuItem> Load::buildMenuItem(const MenuItemRecord& record) {
    // These items skip everything below, including name and collectConnections, so an id or action
    // in such a record has no effect. They still go into made_ and are woken.
    if (record.separator || record.titleOnly) {
        auto item = record.separator ? MenuItem::separatorItem() : std::make_shared<MenuItem>(record.title);
        made_.push_back(item);
        return item;
    }
    auto item = std::make_shared<MenuItem>(record.title);
    made_.push_back(item);
    name(item.get(), record.id, record.place);
    item->setTag(record.tag);
    item->setKeyEquivalent(foundation::utf16FromUtf8(record.keyEquivalent));
    item->setKeyEquivalentModifierMask(record.modifiers.mask);
    item->setEnabled(record.enabled);
    item->setHidden(record.hidden);
    item->setState(record.state.value);
    if (record.representedObject) item->setRepresentedObject(*record.representedObject);
    // Recurses into buildMenu, so submenus nest as deep as the records do. The text passed along
    // names the submenu in error messages if it has no id.
    if (record.submenu) item->setSubmenu(buildMenu(*record.submenu, "the submenu of " + q(item->title())));
    collectConnections(record, item.get(), record.id.empty() ? item->title() : record.id);
    return item;
}

// The menu enters made_ before its items are built and therefore wakes before them. Submenus come
// through here too, so a submenu with an id can serve as a view's menu or as the main menu.
std::shared_ptr<Menu> Load::buildMenu(const MenuRecord& record, const std::string& context) {
    auto menu = std::make_shared<Menu>(record.title);
    made_.push_back(menu);
    name(menu.get(), record.id, record.place);
    if (!record.id.empty()) menus_[record.id] = menu;
    menu->setAutoenablesItems(record.autoenablesItems);
    for (const MenuItemRecord& item : record.items) menu->addItem(buildMenuItem(item));
    collectConnections(record, menu.get(), record.id.empty() ? context : record.id);
    return menu;
}

// Covers what all controls share and runs before configureKind, so the step for the kind finds the
// title and string value already set. Optional members that are absent leave what the class set up
// itself.
void Load::configureControl(const ViewRecord& record, Control& c) {
    c.setEnabled(record.enabled);
    if (record.title) c.setTitle(*record.title);
    if (record.stringValue) c.setStringValue(*record.stringValue);
    if (record.textColor) c.setTextColor(*record.textColor);
    if (record.backgroundStyle) c.setBackgroundStyle(*record.backgroundStyle);
}

void Load::configureTextField(const ViewRecord& record, TextField& field, const std::string& label) {
    const TextFieldRecord t = readTextField(record);
    field.setEditable(t.editable.value_or(field.isEditable()));
    // Without a value of its own, selectable follows editable, so this must come after
    // setEditable: a record that only says editable is false also gets selectable set to false.
    field.setSelectable(t.selectable.value_or(field.isEditable()));
    field.setPlaceholderString(t.placeholder);
    if (!t.formatter) return;
    const FormatterRecord& fs = *t.formatter;
    // The formatter's class comes from the same registry as views, so a registered class can be
    // used if it derives from Formatter.
    auto formatter = std::dynamic_pointer_cast<Formatter>(make(fs.className, fs.id, fs.place));
    if (!formatter) fail(fs.place, "the formatter of " + q(label) + " is not a formatter class");
    name(formatter.get(), fs.id, fs.place);
    // Limits and style apply to NumberFormatter and classes derived from it; for another formatter
    // they are ignored without an error.
    if (auto* nf = dynamic_cast<NumberFormatter*>(formatter.get())) {
        if (fs.minimum) nf->setMinimum(*fs.minimum);
        if (fs.maximum) nf->setMaximum(*fs.maximum);
        nf->setAllowsFloats(fs.allowsFloats.value_or(nf->allowsFloats()));
        if (fs.numberStyle) nf->setNumberStyle(*fs.numberStyle);
    }
    field.setFormatter(formatter);
}

// Starts from zero rows and adds one whenever a cell begins a new row. With 5 cells in 2 columns,
// rows are added at cells 0, 2 and 4, and cell 4 lands in row 2, column 0; the other cell of that
// row stays as addRow made it. The number of columns must be at least 1 when there are cells,
// because the index is divided by it.
void Load::configureMatrix(const ViewRecord& record, Matrix& matrix) {
    const MatrixRecord s = readMatrix(record);
    const auto columns = static_cast<std::size_t>(s.columns);
    matrix.renewRows(0, s.columns);
    // Cells fill rows of `columns`, the last row as far as they reach.
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
        if (i % columns == 0) matrix.addRow("");
        ButtonCell* cell = matrix.cellAtRow(matrix.numberOfRows() - 1, static_cast<long>(i % columns));
        cell->title = s.cells[i].title;
        cell->tag = s.cells[i].tag;
        cell->enabled = s.cells[i].enabled;
    }
    // Without a chosen row the first one is selected, or -1 is passed when the matrix has no rows.
    matrix.selectCellAtRow(s.selectedRow.value_or(matrix.numberOfRows() > 0 ? 0 : -1), 0);
}

void Load::configureTabView(const ViewRecord& record, TabView& tabs) {
    const TabViewRecord s = readTabView(record);
    for (const TabItemRecord& is : s.items) {
        auto item = std::make_shared<TabViewItem>(is.identifier.value_or(is.id), is.label);
        made_.push_back(item);
        name(item.get(), is.id, is.place);
        // buildView set the tab view's frame before calling here, so its size is already the one
        // from the record. The page gets its size before its views are built.
        item->view().setFrame(Rect(0, 0, tabs.frame().width(), tabs.frame().height()));
        tabs.addTabViewItem(item);
        buildViews(is.views, item->view());
    }
    // Selection waits until all items are added, since it refers to them. An identifier takes
    // precedence over an index.
    if (!s.selectedIdentifier.empty())
        tabs.selectTabViewItemWithIdentifier(s.selectedIdentifier);
    else
        tabs.selectTabViewItemAtIndex(s.selectedIndex);
}

// Row height and spacing fall back to what the table already has, so a class that sets its own
// values keeps them when the record is silent. A column without an identifier uses its id for
// that.
void Load::configureTableView(const ViewRecord& record, TableView& table) {
    const TableViewRecord t = readTableView(record);
    table.setAllowsMultipleSelection(t.allowsMultipleSelection);
    table.setAllowsEmptySelection(t.allowsEmptySelection);
    table.setRowHeight(t.rowHeight.value_or(table.rowHeight()));
    table.setIntercellSpacing(t.intercellSpacing.value_or(table.intercellSpacing()));
    for (const TableColumnRecord& c : t.columns) {
        auto column = std::make_shared<TableColumn>(c.identifier.value_or(c.id), c.title, c.width);
        made_.push_back(column);
        name(column.get(), c.id, c.place);
        column->setEditable(c.editable);
        column->setHidden(c.hidden);
        table.addTableColumn(column);
    }
}

// The keys of the view's own class; a product class takes those of the
// stand-in class it derives from. `cls` says which one that is, so the casts
// below are to the view's own kind.
void Load::configureKind(const ViewRecord& record, View& view, const ViewClass& cls, const std::string& label) {
    switch (cls.kind) {
        case ViewKind::button: {
            auto* b = static_cast<Button*>(&view);
            const ButtonRecord s = readButton(record);
            b->setButtonType(s.type);
            // The button learns whether it may be mixed before it gets its state, so a mixed value
            // does not arrive ahead of the permission.
            b->setAllowsMixedState(s.allowsMixedState);
            b->setState(s.state.value);
            if (!s.image.empty()) b->setImage(std::make_shared<Image>(s.image));
            b->setKeyEquivalent(foundation::utf16FromUtf8(s.keyEquivalent));
            b->setKeyEquivalentModifierMask(s.modifiers.mask);
            break;
        }
        case ViewKind::popUpButton: {
            auto* p = static_cast<PopUpButton*>(&view);
            const PopUpButtonRecord s = readPopUpButton(record);
            p->setPullsDown(s.pullsDown);
            for (const MenuItemRecord& item : s.items) p->menu().addItem(buildMenuItem(item));
            p->setAutoenablesItems(s.autoenablesItems);
            // Needs both the items and the pull-down setting in place. Without an index, -1 is
            // passed for a pull-down button and 0, the first item, for a pop-up.
            p->selectItemAtIndex(s.selectedIndex.value_or(p->pullsDown() ? -1 : 0));
            break;
        }
        case ViewKind::textField: configureTextField(record, static_cast<TextField&>(view), label); break;
        case ViewKind::matrix: configureMatrix(record, static_cast<Matrix&>(view)); break;
        case ViewKind::tabView: configureTabView(record, static_cast<TabView&>(view)); break;
        case ViewKind::progressIndicator: {
            auto* pi = static_cast<ProgressIndicator*>(&view);
            const ProgressIndicatorRecord s = readProgressIndicator(record);
            pi->setStyle(s.style);
            // Without a value, a spinning indicator is indeterminate and one of another style is
            // not.
            pi->setIndeterminate(s.indeterminate.value_or(s.style == ProgressIndicatorStyle::spinning));
            // The range goes in before the value, so the value is not measured against the limits
            // the class started with.
            pi->setMinValue(s.minValue);
            pi->setMaxValue(s.maxValue);
            pi->setDoubleValue(s.value);
            pi->setDisplayedWhenStopped(s.displayedWhenStopped);
            break;
        }
        case ViewKind::splitView: {
            auto* sv = static_cast<SplitView*>(&view);
            const SplitViewRecord s = readSplitView(record);
            sv->setVertical(s.vertical);
            sv->setDividerThickness(s.dividerThickness);
            break;
        }
        case ViewKind::imageView: {
            const ImageViewRecord s = readImageView(record);
            if (!s.image.empty()) static_cast<ImageView&>(view).setImage(std::make_shared<Image>(s.image));
            break;
        }
        case ViewKind::pathControl: static_cast<PathControl&>(view).setPath(readPathControl(record).path); break;
        case ViewKind::box: static_cast<Box&>(view).setTitle(readBox(record).title); break;
        case ViewKind::plain: break;
    }
    // Outside the switch because it depends on the flag and not on the kind; a table view of kind
    // plain gets here as well.
    if (cls.tableView) configureTableView(record, static_cast<TableView&>(view));
}

// Panes without a size share the split view equally.
void Load::shareSplitView(SplitView& split) {
    const auto& panes = split.subviews();
    bool sized = false;
    // Looks only at the size along the direction of the split: width when vertical, height
    // otherwise. One pane with a size is enough to leave all the panes as the file gave them.
    for (const auto& p : panes) sized = sized || (split.isVertical() ? p->frame().width() : p->frame().height()) > 0;
    if (!sized && !panes.empty()) {
        // Dividers lie between panes, so there is one fewer than there are panes. A vertical split
        // 320 wide with 3 panes and dividers of 10 leaves 320 - 20 = 300, or 100 for each pane.
        // The caller must have set the frame, direction and divider thickness before this.
        double total = (split.isVertical() ? split.frame().width() : split.frame().height()) -
                       split.dividerThickness() * static_cast<double>(panes.size() - 1);
        double each = total / static_cast<double>(panes.size());
        for (const auto& p : panes)
            p->setFrame(split.isVertical() ? Rect(0, 0, each, split.frame().height())
                                           : Rect(0, 0, split.frame().width(), each));
    }
    split.adjustSubviews();
}

// Builds a view from the outside in: frame and general settings, then the control and kind steps,
// then its subviews. The kind steps rely on the frame being set, as configureTabView does.
std::shared_ptr<View> Load::buildView(const ViewRecord& record) {
    std::shared_ptr<Object> o = make(record.className, record.id, record.place);
    const ViewClass cls = classOf(*o);
    if (!cls.view) fail(record.place, "the class " + q(record.className) + " of " + q(record.id) + " is not a view");
    // Shares ownership with o but points at the View part. The static_cast is valid because
    // cls.view was just checked, and it spares a second dynamic_cast.
    std::shared_ptr<View> view(o, static_cast<View*>(o.get()));
    name(view.get(), record.id, record.place);
    view->setIdentifier(record.id);
    view->setFrame(record.frame.value_or(view->frame()));
    view->setHidden(record.hidden);
    view->setTag(record.tag.value_or(view->tag()));
    view->setToolTip(record.toolTip);
    if (record.autoresizing) view->setAutoresizingMask(record.autoresizing->mask);
    if (record.draggedTypes) view->registerForDraggedTypes(*record.draggedTypes);
    // Resolved after the whole file is built, because pop-up buttons in later views can still add
    // submenus with ids.
    if (!record.menu.empty()) menuRefs_.push_back(MenuRef{view.get(), record.menu});
    const std::string label = record.id.empty() ? record.className : record.id;
    if (cls.control) configureControl(record, static_cast<Control&>(*view));
    configureKind(record, *view, cls, label);
    collectConnections(record, view.get(), label);
    buildViews(record.views, *view);
    // Has to follow buildViews, since the panes being measured are the subviews made there.
    if (cls.kind == ViewKind::splitView) shareSplitView(static_cast<SplitView&>(*view));
    return view;
}

// Each view is complete, with all its descendants, before the parent receives it. The order of the
// records becomes the order in which subviews are added.
void Load::buildViews(const std::vector<ViewRecord>& records, View& parent) {
    for (const ViewRecord& record : records) parent.addSubview(buildView(record));
}

// The toolbar precedes its items in made_ and so wakes before them. Items may have connections of
// their own, and resolveAndConnect accepts them as senders of actions.
std::shared_ptr<Toolbar> Load::buildToolbar(const ToolbarRecord& record) {
    auto toolbar = std::make_shared<Toolbar>(record.id);
    made_.push_back(toolbar);
    name(toolbar.get(), record.id, record.place);
    for (const ToolbarItemRecord& is : record.items) {
        auto item = std::make_shared<ToolbarItem>(is.identifier.value_or(is.id), is.label);
        made_.push_back(item);
        name(item.get(), is.id, is.place);
        item->setEnabled(is.enabled);
        item->setTag(is.tag);
        item->setToolTip(is.toolTip);
        if (!is.image.empty()) item->setImage(std::make_shared<Image>(is.image));
        collectConnections(is, item.get(), is.id.empty() ? item->label() : is.id);
        toolbar->addItem(item);
    }
    return toolbar;
}

std::shared_ptr<Window> Load::buildWindow(const WindowRecord& record) {
    auto window = std::dynamic_pointer_cast<Window>(make(record.className, record.id, record.place));
    if (!window) fail(record.place, "the class " + q(record.className) + " of " + q(record.id) + " is not a window");
    name(window.get(), record.id, record.place);
    window->setIdentifier(record.id);
    window->setTitle(record.title);
    window->setFrame(record.frame.value_or(window->frame()), false);
    window->setMinSize(record.minSize.value_or(window->minSize()));
    window->setMaxSize(record.maxSize.value_or(window->maxSize()));
    // Pairs each optional record with its button by pointer, so the records are not copied. A
    // button without a record keeps the state the window gave it.
    const std::pair<const std::optional<WindowButtonRecord>*, WindowButton> standardButtons[] = {
        {&record.closeButton, WindowButton::close},
        {&record.miniaturizeButton, WindowButton::miniaturize},
        {&record.zoomButton, WindowButton::zoom}};
    for (const auto& [buttonRecord, which] : standardButtons) {
        if (!*buttonRecord) continue;
        const WindowButtonRecord& s = **buttonRecord;
        Button* b = window->standardWindowButton(which);
        b->setHidden(s.hidden);
        b->setEnabled(s.enabled);
        b->setKeyEquivalent(foundation::utf16FromUtf8(s.keyEquivalent));
        b->setKeyEquivalentModifierMask(s.modifiers.mask);
    }
    if (record.toolbar) window->setToolbar(buildToolbar(*record.toolbar));
    collectConnections(record, window.get(), record.id);
    buildViews(record.views, window->contentView());
    // Comes after the content is built, so the window appears with its views in place. Outlets and
    // actions are connected later, so code that runs on ordering a window front cannot count on
    // them.
    if (record.visible) window->makeKeyAndOrderFront(nullptr);
    windows_.push_back(window.get());
    return window;
}

// Null means either an unknown id or "owner" when no owner was given; callers that care about the
// difference test the id themselves.
Object* Load::lookup(const std::string& id) const {
    if (id == "owner") return owner_;
    if (id == "application") return &Application::shared();
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

// Asks an object to declare its outlets and actions once per load, on first need, and reuses the
// answer. Objects that take part in no connection are never asked. The pointer must not be null.
Connections& Load::connectionsOf(Object* o) {
    auto& c = connections_[o];
    if (!c) {
        c = std::make_unique<Connections>();
        o->declareConnections(*c);
    }
    return *c;
}

// Works in two passes over the notes: the first looks up and checks each outlet and action, the
// second connects them. A fault found in the first pass throws before any outlet or action has
// been set.
void Load::resolveAndConnect(InterfaceLoadResult& result) {
    for (const MenuRef& r : menuRefs_) {
        auto it = menus_.find(r.menu);
        if (it == menus_.end())
            fail({}, "the view " + q(r.view->identifier()) + " refers to unknown menu " + q(r.menu));
        r.view->setMenu(it->second);
    }
    // Check everything before changing anything; what the check finds is
    // what gets connected.
    struct Resolved {
        // Entry i belongs to outlets_[i]. That holds because each turn of the loop either adds one
        // entry or throws.
        const Connections* connections;
        Object* destination;
    };
    std::vector<Resolved> resolved;
    resolved.reserve(outlets_.size());
    for (const Outlet& o : outlets_) {
        if (o.source == nullptr) fail({}, "outlets of " + q(o.sourceId) + " need an owner, but none was given");
        Connections& c = connectionsOf(o.source);
        if (!c.hasOutlet(o.name)) fail({}, "the object " + q(o.sourceId) + " has no outlet " + q(o.name));
        Object* d = lookup(o.destination);
        if (d == nullptr)
            fail({}, "the outlet " + q(o.name) + " of " + q(o.sourceId) + " refers to unknown id " + q(o.destination));
        if (!c.canConnectOutlet(o.name, d))
            fail({}, "the outlet " + q(o.name) + " of " + q(o.sourceId) + " cannot hold " + q(o.destination) +
                         ", an object of another kind");
        resolved.push_back(Resolved{&c, d});
    }
    std::vector<Action> bound;
    for (const ActionLink& a : actions_) {
        // A target of "owner" without an owner also ends up here as an unknown id.
        Object* t = lookup(a.target);
        if (t == nullptr) fail({}, "the action of " + q(a.senderId) + " targets unknown id " + q(a.target));
        Connections& c = connectionsOf(t);
        if (!c.hasAction(a.action)) fail({}, "the object " + q(a.target) + " has no action " + q(a.action));
        // The kinds accepted here must match those handled in the connecting loop below; a kind
        // added only here would pass the check and then silently get no action.
        if (!dynamic_cast<Control*>(a.sender) && !dynamic_cast<MenuItem*>(a.sender) &&
            !dynamic_cast<ToolbarItem*>(a.sender))
            fail({}, q(a.senderId) + " cannot send actions");
        // Keeps bound in step with actions_, one entry for each link.
        bound.push_back(c.actionNamed(a.action));
    }
    // Connect.
    for (std::size_t i = 0; i < outlets_.size(); ++i)
        resolved[i].connections->connectOutlet(outlets_[i].name, resolved[i].destination);
    // Links are applied in the order they were noted, so an entry of the file's connection list
    // comes after the sender's own record, and setAction is called once for each.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Object* s = actions_[i].sender;
        if (auto* c = dynamic_cast<Control*>(s))
            c->setAction(bound[i]);
        else if (auto* m = dynamic_cast<MenuItem*>(s))
            m->setAction(bound[i]);
        else if (auto* t = dynamic_cast<ToolbarItem*>(s))
            t->setAction(bound[i]);
    }
    // Nothing looks ids up after this.
    result.objects = std::move(ids_);
    // Cannot replace an object of the file, since name refuses this id.
    if (owner_ != nullptr) result.objects["owner"] = owner_;
    result.windows = windows_;
}

// Builds objects, menus and windows in that order, then collects the connections written apart
// from them. The application's main menu and its list of kept objects are changed only after
// resolveAndConnect has returned without a fault.
InterfaceLoadResult Load::run(const InterfaceFile& file) {
    for (const ObjectRecord& record : file.objects) {
        std::shared_ptr<Object> o = make(record.className, record.id, record.place);
        name(o.get(), record.id, record.place);
        // Only the file's top-level objects, menus and windows go into keep_; the parts inside
        // them do not.
        keep_.push_back(o);
        collectConnections(record, o.get(), record.id.empty() ? record.className : record.id);
    }
    for (const MenuRecord& record : file.menus) keep_.push_back(buildMenu(record, "a menu"));
    for (const WindowRecord& record : file.windows) keep_.push_back(buildWindow(record));
    if (file.owner) collectConnections(*file.owner, owner_, "owner");
    if (file.application) collectConnections(*file.application, &Application::shared(), "application");
    for (const ConnectionRecord& c : file.connections) {
        Object* source = lookup(c.source);
        // A missing owner is let through here so that resolveAndConnect can say that an owner is
        // needed, which is clearer than an unknown id.
        if (source == nullptr && c.source != "owner")
            fail(c.place, "a connection comes from unknown id " + q(c.source));
        if (c.outlet)
            outlets_.push_back(Outlet{source, c.source, *c.outlet, c.destination});
        else
            actions_.push_back(ActionLink{source, c.source, c.target, c.action.value_or(std::string())});
    }
    // Checked before connecting, so a wrong name stops the load early. It also guarantees that the
    // subscript on menus_ further down finds an entry and does not create an empty one.
    if (!file.mainMenu.empty() && !menus_.count(file.mainMenu))
        fail("mainMenu", "the main menu " + q(file.mainMenu) + " is not a menu of the file");

    InterfaceLoadResult result;
    resolveAndConnect(result);
    if (!file.mainMenu.empty()) Application::shared().setMainMenu(menus_[file.mainMenu]);
    // The result holds plain pointers and made_ ends with this Load, so without this step
    // top-level objects that nothing else holds would be destroyed on return.
    for (auto& o : keep_) Application::shared().keepAlive(o);
    result.ok = true;
    // Wake in file order, the owner last.
    std::vector<std::shared_ptr<Object>> made = made_;
    // Containers were recorded before their parts, so a window wakes before its views. By now
    // outlets and actions are connected, and awakeFromNib can use them.
    for (auto& o : made) o->awakeFromNib();
    if (owner_ != nullptr) owner_->awakeFromNib();
    return result;
}

// Sets only the error; the objects and windows stay empty and ok keeps its default.
InterfaceLoadResult failed(std::string error) {
    InterfaceLoadResult r;
    r.error = std::move(error);
    return r;
}

// Parsing and loading have separate try blocks, so only a fault in parsing is reported as invalid
// JSON. When loading throws, the Load goes out of scope and drops its hold on everything it made.
// Exceptions of other types pass through to the caller.
InterfaceLoadResult loadText(std::string_view text, Object* owner, const std::string& sourceName) {
    // The records point into the tree, and the tree into the text.
    std::optional<foundation::jsontree::Tree> tree;
    try {
        tree = foundation::jsontree::readJsonTree(text);
    } catch (const nlohmann::json::exception& e) {
        return failed(sourceName + ": not valid JSON: " + e.what());
    }
    try {
        const interfacefile::InterfaceFile file = interfacefile::readInterfaceFile(tree->root());
        Load load(owner, sourceName);
        return load.run(file);
    } catch (const interfacefile::MemberError& e) {
        return failed(sourceName + ": " + e.what());
    } catch (const LoadError& e) {
        return failed(e.what());
    } catch (const nlohmann::json::exception& e) {
        return failed(sourceName + ": " + e.what());
    }
}

}  // namespace

// Gives null for an id the file did not define, and for "owner" when the load had none.
Object* InterfaceLoadResult::object(const std::string& id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
}

// Null also when the id exists but belongs to something other than a window.
Window* InterfaceLoadResult::window(const std::string& id) const { return dynamic_cast<Window*>(object(id)); }

Menu* InterfaceLoadResult::menu(const std::string& id) const { return dynamic_cast<Menu*>(object(id)); }

// An empty factory is ignored and leaves an earlier registration of that name in place. Otherwise
// the new factory replaces the old one, built-ins included.
void InterfaceLoader::registerClass(const std::string& className, Factory factory) {
    if (factory) registry()[className] = std::move(factory);
}

// Works on built-in names too, which then stay unknown until they are registered again or the
// registry is reset. An unknown name is no error.
void InterfaceLoader::unregisterClass(const std::string& className) { registry().erase(className); }

bool InterfaceLoader::isRegistered(const std::string& className) { return registry().count(className) != 0; }

// Clearing first also drops names that are not built in, which registerBuiltins alone would leave.
void InterfaceLoader::resetRegistry() {
    auto& r = registry();
    r.clear();
    registerBuiltins(r);
}

InterfaceLoadResult InterfaceLoader::loadString(const std::string& text, Object* owner, const std::string& sourceName) {
    return loadText(text, owner, sourceName);
}

namespace {

// The bytes of a regular file, read straight into place (not first filled
// and then copied); nothing when it cannot be read.
struct FileText {
    std::unique_ptr<char[]> bytes;
    // Counts the bytes read, not the room allocated. The bytes have no terminating zero, so they
    // must be used together with this size.
    std::size_t size = 0;
    // Valid only while this FileText keeps its buffer.
    std::string_view view() const { return {bytes.get(), size}; }
};

std::optional<FileText> readFileText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<FileText> result;
    struct stat st {};
    // Asks about the open descriptor and not the path, so the file checked is the one that gets
    // read. A directory can be opened for reading but is turned away here.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // One byte of room beyond the size, so that the read meeting the end
        // is the one that comes back short; a file that grew is read on.
        std::size_t capacity = static_cast<std::size_t>(st.st_size) + 1;
        FileText text{std::make_unique_for_overwrite<char[]>(capacity), 0};
        for (;;) {
            // There must be room before each read, because a read of length 0 returns 0 and would
            // pass for the end of the file. A file of 100 bytes gets 101: the first read can take
            // all 100 and the next, with 1 byte of room, returns 0 without growing the buffer. Had
            // it grown to 150, the 101 bytes would fill up and the buffer double to 202.
            if (text.size == capacity) {
                auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
                std::memcpy(larger.get(), text.bytes.get(), text.size);
                text.bytes = std::move(larger);
                capacity *= 2;
            }
            const ssize_t n = ::read(fd, text.bytes.get() + text.size, capacity - text.size);
            // A signal arrived before any data was read, so the same read is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                // The result is set only once the end is reached, so after a read error the caller
                // gets nothing instead of the first part of the file. An empty file does give a
                // result, of size 0.
                result = std::move(text);
                break;
            }
            text.size += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

// The path doubles as the source name in error messages. The bytes stay in this function's local
// variable until loadText returns, as the records made there point into them.
InterfaceLoadResult InterfaceLoader::loadFile(const std::string& path, Object* owner) {
    const std::optional<FileText> text = readFileText(path);
    if (!text) return failed("Cannot read the interface file " + path);
    return loadText(text->view(), owner, path);
}

// The name comes without its extension: "Main" is read from Main.json in the resources folder.
InterfaceLoadResult InterfaceLoader::loadNamed(const std::string& name, const std::string& resourcesFolder,
                                               Object* owner) {
    return loadFile(foundation::joinPath(resourcesFolder, name + ".json"), owner);
}

}  // namespace cocoa
