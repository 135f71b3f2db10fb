#pragma once
// The typed form of an interface file (docs/interface-files.md). Reading
// checks every member's type and value and names a bad one by its place in
// the file ("windows[0](main).views[2](printButton).frame"); the loader then
// builds the objects from these records without looking at JSON again,
// except for the members only a view's class knows, which it reads through
// the same checked readers once it knows the class (readButton, readTableView ...).

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cocoa/Button.h"
#include "cocoa/Control.h"
#include "cocoa/Formatter.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/Types.h"
#include "cocoa/View.h"
#include "foundation/JsonTree.h"
#include "foundation/Value.h"

namespace cocoa::interfacefile {

using json = foundation::jsontree::Node;

// A member of the file that cannot be read: `what()` is "<place>: <problem>".
class MemberError : public std::runtime_error {
public:
    MemberError(const std::string& place, const std::string& problem);
};

// Outlets and an action, which objects, windows, views, menus and items may
// all carry.
struct Connectable {
    std::map<std::string, std::string> outlets;  // outlet name -> destination id
    std::string target;
    std::string action;
};

// Key modifiers, a control's state and an autoresizing mask, as written in
// the file ("keyModifiers": ["command"], "state": "on", ["width"]).
struct Modifiers {
    ModifierFlags mask = 0;
};
struct State {
    ControlStateValue value = StateOff;
};
struct Autoresizing {
    AutoresizingMask mask = ViewNotSizable;
};

struct ObjectRecord : Connectable {
    std::string place;
    std::string id;
    std::string className;
};

struct MenuRecord;

struct MenuItemRecord : Connectable {
    std::string place;
    bool separator = false;
    bool titleOnly = false;  // written as a bare title
    std::string id;
    std::string title;
    long tag = 0;
    std::string keyEquivalent;
    Modifiers modifiers;
    bool enabled = true;
    bool hidden = false;
    State state;
    std::optional<foundation::Value> representedObject;
    std::shared_ptr<const MenuRecord> submenu;
};

struct MenuRecord : Connectable {
    std::string place;
    std::string id;
    std::string title;
    bool autoenablesItems = true;
    std::vector<MenuItemRecord> items;
};

struct ViewRecord : Connectable {
    std::string place;
    std::string id;
    std::string className = "View";
    std::optional<Rect> frame;
    bool hidden = false;
    std::optional<long> tag;
    std::string toolTip;
    std::optional<Autoresizing> autoresizing;
    std::optional<std::vector<std::string>> draggedTypes;
    std::string menu;
    // Keys of every control.
    bool enabled = true;
    std::optional<std::string> title;
    std::optional<std::string> stringValue;
    std::optional<Color> textColor;
    std::optional<BackgroundStyle> backgroundStyle;
    std::vector<ViewRecord> views;
    // The whole member, for the keys of the view's own class. It points into
    // the JSON given to readInterfaceFile, which must outlive the records: a
    // copy per view would hold every subview's members again, level by level.
    const json* members = nullptr;
};

// ---- keys of one class of view ----

struct ButtonRecord {
    ButtonType type = ButtonType::momentaryPush;
    bool allowsMixedState = false;
    State state;
    std::string image;
    std::string keyEquivalent;
    Modifiers modifiers;
};

struct PopUpButtonRecord {
    bool pullsDown = false;
    std::vector<MenuItemRecord> items;
    bool autoenablesItems = true;
    std::optional<long> selectedIndex;
};

struct FormatterRecord {
    std::string place;
    std::string id;
    std::string className = "NumberFormatter";
    std::optional<foundation::Value> minimum;  // numbers, integers kept apart from reals
    std::optional<foundation::Value> maximum;
    std::optional<bool> allowsFloats;
    std::optional<NumberStyle> numberStyle;
};

struct TextFieldRecord {
    std::optional<bool> editable;
    std::optional<bool> selectable;
    std::string placeholder;
    std::optional<FormatterRecord> formatter;
};

struct MatrixCellRecord {
    std::string title;
    long tag = 0;
    bool enabled = true;
};

struct MatrixRecord {
    long columns = 1;
    std::vector<MatrixCellRecord> cells;
    std::optional<long> selectedRow;
};

struct TabItemRecord {
    std::string place;
    std::string id;
    std::optional<std::string> identifier;
    std::string label;
    std::vector<ViewRecord> views;
};

struct TabViewRecord {
    std::vector<TabItemRecord> items;
    std::string selectedIdentifier;
    long selectedIndex = 0;
};

struct ProgressIndicatorRecord {
    ProgressIndicatorStyle style = ProgressIndicatorStyle::bar;
    std::optional<bool> indeterminate;
    double minValue = 0;
    double maxValue = 100;
    double value = 0;
    bool displayedWhenStopped = true;
};

struct SplitViewRecord {
    bool vertical = true;
    double dividerThickness = 1;
};

struct ImageViewRecord {
    std::string image;
};

struct PathControlRecord {
    std::string path;
};

struct BoxRecord {
    std::string title;
};

struct TableColumnRecord {
    std::string place;
    std::string id;
    std::optional<std::string> identifier;
    std::string title;
    double width = 100;
    bool editable = false;
    bool hidden = false;
};

struct TableViewRecord {
    bool allowsMultipleSelection = false;
    bool allowsEmptySelection = true;
    std::optional<double> rowHeight;
    std::optional<Size> intercellSpacing;
    std::vector<TableColumnRecord> columns;
};

// ---- windows and the file ----

struct WindowButtonRecord {
    bool hidden = false;
    bool enabled = true;
    std::string keyEquivalent;
    Modifiers modifiers;
};

struct ToolbarItemRecord : Connectable {
    std::string place;
    std::string id;
    std::optional<std::string> identifier;
    std::string label;
    bool enabled = true;
    long tag = 0;
    std::string toolTip;
    std::string image;
};

struct ToolbarRecord {
    std::string place;
    std::string id;
    std::vector<ToolbarItemRecord> items;
};

struct WindowRecord : Connectable {
    std::string place;
    std::string id;
    std::string className = "Window";
    std::string title;
    std::optional<Rect> frame;
    std::optional<Size> minSize;
    std::optional<Size> maxSize;
    std::optional<WindowButtonRecord> closeButton;
    std::optional<WindowButtonRecord> miniaturizeButton;
    std::optional<WindowButtonRecord> zoomButton;
    std::optional<ToolbarRecord> toolbar;
    std::vector<ViewRecord> views;
    bool visible = false;
};

// A connection written from outside its objects.
struct ConnectionRecord {
    std::string place;
    std::string source;
    std::optional<std::string> outlet;
    std::string destination;
    std::optional<std::string> action;
    std::string target;
};

struct InterfaceFile {
    std::vector<ObjectRecord> objects;
    std::vector<MenuRecord> menus;
    std::string mainMenu;
    std::vector<WindowRecord> windows;
    std::optional<Connectable> owner;
    std::optional<Connectable> application;
    std::vector<ConnectionRecord> connections;
};

// The whole file; throws MemberError. The records point into `root` (a
// view's members), so it must outlive them.
InterfaceFile readInterfaceFile(const json& root);

// The members of a view that its class reads; throws MemberError naming
// the member under the view's place.
ButtonRecord readButton(const ViewRecord& view);
PopUpButtonRecord readPopUpButton(const ViewRecord& view);
TextFieldRecord readTextField(const ViewRecord& view);
MatrixRecord readMatrix(const ViewRecord& view);
TabViewRecord readTabView(const ViewRecord& view);
ProgressIndicatorRecord readProgressIndicator(const ViewRecord& view);
SplitViewRecord readSplitView(const ViewRecord& view);
ImageViewRecord readImageView(const ViewRecord& view);
PathControlRecord readPathControl(const ViewRecord& view);
BoxRecord readBox(const ViewRecord& view);
TableViewRecord readTableView(const ViewRecord& view);

}  // namespace cocoa::interfacefile
