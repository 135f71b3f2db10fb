#pragma once
// The typed form of an interface file (docs/interface-files.md). Reading
// checks every member's type and value and names a bad one by its place in
// the file ("windows[0](main).views[2](printButton).frame"); the loader then
// builds the objects from these records without looking at JSON again,
// except for the members only a view's class knows, which it reads through
// the same checked readers once it knows the class (see readViewKind).

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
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
#include "foundation/Value.h"

namespace cocoa::interfacefile {

using json = nlohmann::json;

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

struct ObjectSpec : Connectable {
    std::string place;
    std::string id;
    std::string className;
};

struct MenuSpec;

struct MenuItemSpec : Connectable {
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
    std::shared_ptr<const MenuSpec> submenu;
};

struct MenuSpec : Connectable {
    std::string place;
    std::string id;
    std::string title;
    bool autoenablesItems = true;
    std::vector<MenuItemSpec> items;
};

struct ViewSpec : Connectable {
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
    std::vector<ViewSpec> views;
    // The whole member, for the keys of the view's own class.
    json members;
};

// ---- keys of one class of view ----

struct ButtonSpec {
    ButtonType type = ButtonType::momentaryPush;
    bool allowsMixedState = false;
    State state;
    std::string image;
    std::string keyEquivalent;
    Modifiers modifiers;
};

struct PopUpButtonSpec {
    bool pullsDown = false;
    std::vector<MenuItemSpec> items;
    bool autoenablesItems = true;
    std::optional<long> selectedIndex;
};

struct FormatterSpec {
    std::string place;
    std::string id;
    std::string className = "NumberFormatter";
    std::optional<foundation::Value> minimum;  // numbers, integers kept apart from reals
    std::optional<foundation::Value> maximum;
    std::optional<bool> allowsFloats;
    std::optional<NumberStyle> numberStyle;
};

struct TextFieldSpec {
    std::optional<bool> editable;
    std::optional<bool> selectable;
    std::string placeholder;
    std::optional<FormatterSpec> formatter;
};

struct MatrixCellSpec {
    std::string title;
    long tag = 0;
    bool enabled = true;
};

struct MatrixSpec {
    long columns = 1;
    std::vector<MatrixCellSpec> cells;
    std::optional<long> selectedRow;
};

struct TabItemSpec {
    std::string place;
    std::string id;
    std::optional<std::string> identifier;
    std::string label;
    std::vector<ViewSpec> views;
};

struct TabViewSpec {
    std::vector<TabItemSpec> items;
    std::string selectedIdentifier;
    long selectedIndex = 0;
};

struct ProgressIndicatorSpec {
    ProgressIndicatorStyle style = ProgressIndicatorStyle::bar;
    std::optional<bool> indeterminate;
    double minValue = 0;
    double maxValue = 100;
    double value = 0;
    bool displayedWhenStopped = true;
};

struct SplitViewSpec {
    bool vertical = true;
    double dividerThickness = 1;
};

struct ImageViewSpec {
    std::string image;
};

struct PathControlSpec {
    std::string path;
};

struct BoxSpec {
    std::string title;
};

struct TableColumnSpec {
    std::string place;
    std::string id;
    std::optional<std::string> identifier;
    std::string title;
    double width = 100;
    bool editable = false;
    bool hidden = false;
};

struct TableViewSpec {
    bool allowsMultipleSelection = false;
    bool allowsEmptySelection = true;
    std::optional<double> rowHeight;
    std::optional<Size> intercellSpacing;
    std::vector<TableColumnSpec> columns;
};

// ---- windows and the file ----

struct WindowButtonSpec {
    bool hidden = false;
    bool enabled = true;
    std::string keyEquivalent;
    Modifiers modifiers;
};

struct ToolbarItemSpec : Connectable {
    std::string place;
    std::string id;
    std::optional<std::string> identifier;
    std::string label;
    bool enabled = true;
    long tag = 0;
    std::string toolTip;
    std::string image;
};

struct ToolbarSpec {
    std::string place;
    std::string id;
    std::vector<ToolbarItemSpec> items;
};

struct WindowSpec : Connectable {
    std::string place;
    std::string id;
    std::string className = "Window";
    std::string title;
    std::optional<Rect> frame;
    std::optional<Size> minSize;
    std::optional<Size> maxSize;
    std::optional<WindowButtonSpec> closeButton;
    std::optional<WindowButtonSpec> miniaturizeButton;
    std::optional<WindowButtonSpec> zoomButton;
    std::optional<ToolbarSpec> toolbar;
    std::vector<ViewSpec> views;
    bool visible = false;
};

// A connection written from outside its objects.
struct ConnectionSpec {
    std::string place;
    std::string source;
    std::optional<std::string> outlet;
    std::string destination;
    std::optional<std::string> action;
    std::string target;
};

struct InterfaceFile {
    std::vector<ObjectSpec> objects;
    std::vector<MenuSpec> menus;
    std::string mainMenu;
    std::vector<WindowSpec> windows;
    std::optional<Connectable> owner;
    std::optional<Connectable> application;
    std::vector<ConnectionSpec> connections;
};

// The whole file; throws MemberError.
InterfaceFile readInterfaceFile(const json& root);

// The members of a view that its class reads; throws MemberError naming
// the member under the view's place.
ButtonSpec readButton(const ViewSpec& view);
PopUpButtonSpec readPopUpButton(const ViewSpec& view);
TextFieldSpec readTextField(const ViewSpec& view);
MatrixSpec readMatrix(const ViewSpec& view);
TabViewSpec readTabView(const ViewSpec& view);
ProgressIndicatorSpec readProgressIndicator(const ViewSpec& view);
SplitViewSpec readSplitView(const ViewSpec& view);
ImageViewSpec readImageView(const ViewSpec& view);
PathControlSpec readPathControl(const ViewSpec& view);
BoxSpec readBox(const ViewSpec& view);
TableViewSpec readTableView(const ViewSpec& view);

}  // namespace cocoa::interfacefile
