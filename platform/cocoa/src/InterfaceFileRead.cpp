// Reading an interface file into its typed records: each record has a
// from_json, and every member goes through one checked reader that knows
// where in the file it is, so a bad member is named in the error.

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "InterfaceFile.h"

namespace cocoa::interfacefile {

// The place is empty while the top of the file is read; the problem then stands alone, without a
// leading ": ".
MemberError::MemberError(const std::string& place, const std::string& problem)
    : std::runtime_error(place.empty() ? problem : place + ": " + problem) {}

namespace {

// The place being read, as an error names it: member names joined by dots,
// list positions written "[2]" or "[2](id)". Kept as one text that each
// scope extends and cuts back, since every record keeps its place. Each
// reading owns its text; the thread's pointer to it is set for the length
// of the reading, so one reader runs per thread at a time.
thread_local std::string* tPlace = nullptr;

// Gives one reading an empty place text of its own and puts the former pointer back at the end,
// also when the reading throws. A reading started inside another therefore leaves the outer one's
// place as it was.
class ReadingScope {
public:
    ReadingScope() : previous_(tPlace) { tPlace = &text_; }
    ~ReadingScope() { tPlace = previous_; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    std::string text_;
    std::string* previous_;
};

// Adds one step to the place for as long as the scope lives. Scopes must end in the reverse order
// of their making, which local variables do: "windows" grows to "windows[0](main)", then to
// "windows[0](main).frame", and is cut back step by step. A ReadingScope must be alive first,
// since tPlace is dereferenced without a test.
class PlaceScope {
public:
    explicit PlaceScope(std::string_view member) : text_(*tPlace), length_(text_.size()) {
        // A member's name may be empty (an outlet named ""); it is still a member.
        if (!text_.empty() && (member.empty() || member.front() != '[')) text_ += '.';
        // The dot is left out at the start of the text and before a "[", so a whole stored place
        // can also be added to an empty text unchanged, as readKind does.
        text_ += member;
    }
    // A list's element, with its id when it has one.
    PlaceScope(std::size_t index, std::string_view id) : text_(*tPlace), length_(text_.size()) {
        // The largest 64-bit index has 20 digits, so 24 characters hold it and to_chars cannot run
        // out of room.
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), index).ptr;
        text_.append("[").append(digits.data(), end).append("]");
        if (!id.empty()) text_.append("(").append(id).append(")");
    }
    // Cutting back to the remembered length removes whatever was added since, without knowing what
    // it was.
    ~PlaceScope() { text_.resize(length_); }
    PlaceScope(const PlaceScope&) = delete;
    PlaceScope& operator=(const PlaceScope&) = delete;

private:
    std::string& text_;
    std::size_t length_;
};

// Returns a copy, because the shared text changes as soon as the next scope opens or closes.
std::string currentPlace() { return *tPlace; }

// The place is copied into the exception before the stack unwinds; the PlaceScope destructors that
// run after the throw no longer affect the message.
[[noreturn]] void fail(const std::string& problem) { throw MemberError(currentPlace(), problem); }

std::string q(const std::string& s) { return "\"" + s + "\""; }

void requireObject(const json& j) {
    if (!j.is_object()) fail("must be an object");
}

// Names a file writes for values of an enumeration or bits of a mask.
template <class T, std::size_t N>
using Names = std::array<std::pair<const char*, T>, N>;

// Looks a name up in a small table and collects the choices on the way, for the error if none
// matches. The state "maybe" gives: unknown state "maybe" (on, off, mixed). A value that is no
// text gets "must be one of on, off, mixed". The comparison is exact, so "On" is refused as well.
template <class T, std::size_t N>
T named(const json& j, const Names<T, N>& names, const char* what) {
    std::string choices;
    for (const auto& [name, value] : names) {
        if (j.is_string() && j.text() == name) return value;
        choices += choices.empty() ? name : std::string(", ") + name;
    }
    fail(j.is_string() ? "unknown " + std::string(what) + " " + q(std::string(j.text())) + " (" + choices + ")"
                       : "must be one of " + choices);
}

// Converts a whole JSON subtree by recursion, keeping integers apart from reals. A null, at the
// top or inside a list, becomes an empty Value.
foundation::Value toValue(const json& j) {
    using Kind = json::Kind;
    switch (j.kind()) {
        case Kind::boolean: return foundation::Value(j.boolean());
        case Kind::integer: return foundation::Value(j.number<long long>());
        case Kind::unsignedInteger: return foundation::Value(static_cast<long long>(j.number<unsigned long long>()));
        case Kind::real: return foundation::Value(j.number<double>());
        case Kind::string: return foundation::Value(std::string(j.text()));
        case Kind::array: {
            foundation::Array a;
            for (const json& e : j.elements()) a.push_back(toValue(e));
            return foundation::Value(std::move(a));
        }
        case Kind::object: {
            foundation::Dictionary d;
            for (const auto& [key, value] : j.members()) d[std::string(key)] = toValue(value);
            return foundation::Value(std::move(d));
        }
        default: return {};
    }
}

// ---- values ----

void readValue(const json& j, bool& out) {
    if (!j.is_boolean()) fail("must be true or false");
    out = j.boolean();
}

void readValue(const json& j, std::string& out) {
    if (!j.is_string()) fail("must be a text");
    out.assign(j.text());
}

void readValue(const json& j, double& out) {
    if (!j.is_number()) fail("must be a number");
    out = j.number<double>();
}

// Whole numbers (tags, indexes, counts): a fraction is cut off, as the
// platform's integer properties do; a number no long can hold is refused.
void readValue(const json& j, long& out) {
    double d = 0;
    readValue(j, d);
    // Written as a negation so that a NaN would be refused too. The comparison is strict because
    // the largest 64-bit long rounds up to 2^63 as a double, a value the cast below could not
    // represent. After the check 2.9 becomes 2 and -2.9 becomes -2.
    if (!(d > static_cast<double>(std::numeric_limits<long>::min()) &&
          d < static_cast<double>(std::numeric_limits<long>::max())))
        fail("is out of range");
    out = static_cast<long>(d);
}

void readValue(const json& j, foundation::Value& out) { out = toValue(j); }

void readValue(const json& j, Rect& out) {
    // The length is tested before the elements are indexed below; a list of three or five numbers
    // gets the same message as one holding a text.
    if (!j.is_array() || j.size() != 4) fail("must be [x, y, width, height]");
    for (const json& e : j.elements())
        if (!e.is_number()) fail("must be [x, y, width, height]");
    out = Rect(j[0].number<double>(), j[1].number<double>(), j[2].number<double>(), j[3].number<double>());
}

void readValue(const json& j, Size& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) fail("must be [width, height]");
    out = Size{j[0].number<double>(), j[1].number<double>()};
}

void readValue(const json& j, Modifiers& out) {
    static constexpr Names<ModifierFlags, 4> kNames{
        {{"shift", ShiftKeyMask}, {"control", ControlKeyMask}, {"option", OptionKeyMask}, {"command", CommandKeyMask}}};
    // A number that is not negative is taken as the finished mask, bits unchecked. A negative one
    // falls through to the list test and is refused there.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.number<long long>() >= 0)) {
        out.mask = j.number<ModifierFlags>();
        return;
    }
    if (!j.is_array()) fail("must be a list of names or a number");
    out.mask = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The position joins the place, so a bad second name is reported at "keyModifiers[1]".
        PlaceScope place(i, {});
        // Names are combined with or: ["shift", "command"] sets both bits, a repeated name changes
        // nothing, and an empty list leaves 0.
        out.mask |= named(j[i], kNames, "key modifier");
    }
}

void readValue(const json& j, State& out) {
    static constexpr Names<ControlStateValue, 3> kNames{{{"on", StateOn}, {"off", StateOff}, {"mixed", StateMixed}}};
    if (j.is_boolean()) {
        out.value = j.boolean() ? StateOn : StateOff;
    } else if (j.is_number_integer()) {
        const long long v = j.number<long long>();
        // Checked while still a long long, so a number outside -1 to 1 is refused before it is
        // cast to the state type.
        if (v < StateMixed || v > StateOn) fail("must be \"on\", \"off\" or \"mixed\" (1, 0 or -1)");
        out.value = static_cast<ControlStateValue>(v);
    } else {
        out.value = named(j, kNames, "state");
    }
}

void readValue(const json& j, Autoresizing& out) {
    static constexpr Names<AutoresizingMask, 2> kNames{{{"width", ViewWidthSizable}, {"height", ViewHeightSizable}}};
    if (!j.is_array()) fail("must be a list");
    // An empty list gives ViewNotSizable. ViewRecord holds this in an optional, so that stays
    // distinct from a member that was not written.
    out.mask = ViewNotSizable;
    for (std::size_t i = 0; i < j.size(); ++i) {
        PlaceScope place(i, {});
        out.mask |= named(j[i], kNames, "autoresizing");
    }
}

void readValue(const json& j, ButtonType& out) {
    static constexpr Names<ButtonType, 4> kNames{{{"push", ButtonType::momentaryPush},
                                                  {"checkBox", ButtonType::checkBox},
                                                  {"radio", ButtonType::radio},
                                                  {"toggle", ButtonType::toggle}}};
    out = named(j, kNames, "button type");
}

void readValue(const json& j, Color& out) {
    static constexpr Names<Color, 7> kNames{{{"black", Color::black},
                                             {"darkGray", Color::darkGray},
                                             {"blue", Color::blue},
                                             {"red", Color::red},
                                             {"white", Color::white},
                                             {"orange", Color::orange},
                                             {"disabledControlText", Color::disabledControlText}}};
    out = named(j, kNames, "text colour");
}

void readValue(const json& j, BackgroundStyle& out) {
    static constexpr Names<BackgroundStyle, 4> kNames{{{"normal", BackgroundStyle::normal},
                                                       {"raised", BackgroundStyle::raised},
                                                       {"lowered", BackgroundStyle::lowered},
                                                       {"emphasized", BackgroundStyle::emphasized}}};
    out = named(j, kNames, "background style");
}

void readValue(const json& j, ProgressIndicatorStyle& out) {
    static constexpr Names<ProgressIndicatorStyle, 2> kNames{
        {{"bar", ProgressIndicatorStyle::bar}, {"spinning", ProgressIndicatorStyle::spinning}}};
    out = named(j, kNames, "progress style");
}

void readValue(const json& j, NumberStyle& out) {
    static constexpr Names<NumberStyle, 2> kNames{{{"none", NumberStyle::none}, {"decimal", NumberStyle::decimal}}};
    out = named(j, kNames, "number style");
}

// Declared together so that each can read the others' kinds.
template <class T>
void readValue(const json& j, T& out);
template <class T>
void readValue(const json& j, std::optional<T>& out);
template <class T>
void readValue(const json& j, std::vector<T>& out);

// A record: its from_json.
template <class T>
void readValue(const json& j, T& out) {
    // Chosen for types without a reader of their own above. The call depends on T, so
    // argument-dependent lookup finds the from_json overloads in this namespace although they are
    // defined further down; a new record type needs its from_json in the same namespace.
    from_json(j, out);
}

template <class T>
void readValue(const json& j, std::optional<T>& out) {
    // The optional is filled before its value is read. Since member() passes over absent and null
    // members, a filled optional means the file wrote a value. For draggedTypes the call goes on
    // to the list reader, which is why that one is declared ahead.
    readValue(j, out.emplace());
}

// A list; each element is placed by its position and, when it has one, its id.
template <class T>
void readValue(const json& j, std::vector<T>& out) {
    if (!j.is_array()) fail("must be a list");
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The id is looked up before the element is read, so that errors inside the element can
        // already show it. An id that is no text is left out of the place; a record that reads its
        // id then refuses it, as in "views[2].id: must be a text".
        std::string_view id;
        if (j[i].is_object()) {
            const json* member = j[i].find("id");
            if (member && member->is_string()) id = member->text();
        }
        PlaceScope place(i, id);
        // The element is built in place and filled through the reference. The reserve above keeps
        // that reference valid, and nested lists grow vectors of their own.
        readValue(j[i], out.emplace_back());
    }
}

// Reads member `key` of the object `j` when it is there and not null;
// otherwise `out` keeps its default.
template <class T>
void member(const json& j, const char* key, T& out) {
    // A key nobody asks for goes unnoticed here, so a misspelt member of a record leaves the
    // default in force without an error. Only the top level of the file checks its keys.
    const json* it = j.find(key);
    if (!it || it->is_null()) return;
    PlaceScope place(key);
    readValue(*it, out);
}

}  // namespace

// ---- records ----

void from_json(const json& j, Connectable& c) {
    // The connection keys lie directly in the object of the record that carries them, not in an
    // object of their own, so the callers pass the same node they read themselves.
    requireObject(j);
    if (const json* it = j.find("outlets"); it && !it->is_null()) {
        PlaceScope place("outlets");
        if (!it->is_object()) fail("must be an object of outlet name: id");
        for (const auto& [name, destination] : it->members()) {
            PlaceScope outlet(name);
            // Unlike an ordinary member, an outlet may not be null: the test for a text refuses
            // it, at a place such as "owner.outlets.table".
            if (!destination.is_string()) fail("must name an id");
            c.outlets[std::string(name)] = destination.text();
        }
    }
    member(j, "target", c.target);
    member(j, "action", c.action);
    // Compared after both are read: both empty or both filled passes, one alone fails. An empty
    // text counts as not written.
    if (c.target.empty() != c.action.empty()) fail("needs both \"target\" and \"action\"");
}

void from_json(const json& j, ObjectRecord& o) {
    requireObject(j);
    o.place = currentPlace();
    member(j, "id", o.id);
    member(j, "class", o.className);
    // ObjectRecord has no default class, unlike views and windows, so a missing or empty one is
    // refused here.
    if (o.className.empty()) fail("the object has no class");
    // The cast selects the Connectable overload; without it this function would call itself
    // without end. The other records that carry connections do the same.
    from_json(j, static_cast<Connectable&>(o));
}

// Menus and items read each other: a menu's items may hold submenus, which are read as menus
// again, to whatever depth the file nests them.
void from_json(const json& j, MenuRecord& m);

void from_json(const json& j, MenuItemRecord& item) {
    item.place = currentPlace();
    if (j.is_string()) {
        item.title = j.text();
        // A bare "-" is a separator; any other bare text is a title, and the remaining members
        // keep their defaults. The object form below leaves separator false, even with the title
        // "-".
        item.separator = item.title == "-";
        item.titleOnly = !item.separator;
        return;
    }
    if (!j.is_object()) fail("must be a title, \"-\" or an object");
    member(j, "id", item.id);
    member(j, "title", item.title);
    member(j, "tag", item.tag);
    member(j, "keyEquivalent", item.keyEquivalent);
    member(j, "keyModifiers", item.modifiers);
    member(j, "enabled", item.enabled);
    member(j, "hidden", item.hidden);
    member(j, "state", item.state);
    member(j, "representedObject", item.representedObject);
    // Read into an optional first, so that an absent or null submenu leaves the shared pointer
    // null instead of pointing to an empty menu.
    std::optional<MenuRecord> submenu;
    member(j, "submenu", submenu);
    if (submenu) item.submenu = std::make_shared<const MenuRecord>(std::move(*submenu));
    from_json(j, static_cast<Connectable&>(item));
}

void from_json(const json& j, MenuRecord& m) {
    requireObject(j);
    m.place = currentPlace();
    member(j, "id", m.id);
    member(j, "title", m.title);
    member(j, "autoenablesItems", m.autoenablesItems);
    member(j, "items", m.items);
    from_json(j, static_cast<Connectable&>(m));
}

void from_json(const json& j, ViewRecord& v) {
    requireObject(j);
    v.place = currentPlace();
    member(j, "id", v.id);
    member(j, "class", v.className);
    member(j, "frame", v.frame);
    member(j, "hidden", v.hidden);
    member(j, "tag", v.tag);
    member(j, "toolTip", v.toolTip);
    member(j, "autoresizing", v.autoresizing);
    member(j, "draggedTypes", v.draggedTypes);
    member(j, "menu", v.menu);
    member(j, "enabled", v.enabled);
    member(j, "title", v.title);
    member(j, "stringValue", v.stringValue);
    member(j, "textColor", v.textColor);
    member(j, "backgroundStyle", v.backgroundStyle);
    // Subviews are read in full by the same function, each under its parent's place, so an error
    // deep in the tree still stops the whole reading.
    member(j, "views", v.views);
    from_json(j, static_cast<Connectable&>(v));
    // Members that belong to one class are not checked in this pass. A wrong "buttonType" gets
    // through readInterfaceFile and is reported when readButton looks at this node.
    v.members = &j;
}

// No test for an object is needed here or in the other view kinds: the node comes from a
// ViewRecord, whose reader has made it.
void from_json(const json& j, ButtonRecord& b) {
    member(j, "buttonType", b.type);
    member(j, "allowsMixedState", b.allowsMixedState);
    // "mixed" is accepted whatever allowsMixedState says; Button::setState is what turns it into
    // on for a button that does not allow it.
    member(j, "state", b.state);
    member(j, "image", b.image);
    member(j, "keyEquivalent", b.keyEquivalent);
    member(j, "keyModifiers", b.modifiers);
}

void from_json(const json& j, PopUpButtonRecord& p) {
    member(j, "pullsDown", p.pullsDown);
    member(j, "items", p.items);
    member(j, "autoenablesItems", p.autoenablesItems);
    // Kept as written and not compared with the number of items; an empty optional means the file
    // chose none.
    member(j, "selectedIndex", p.selectedIndex);
}

void from_json(const json& j, FormatterRecord& f) {
    requireObject(j);
    f.place = currentPlace();
    member(j, "id", f.id);
    member(j, "class", f.className);
    // The bounds do not go through member(), because the reader for a Value takes any JSON, texts
    // and lists included. The explicit number test comes first, and the Value then keeps 10 an
    // integer and 10.5 a real.
    for (auto [key, bound] : {std::pair{"minimum", &f.minimum}, std::pair{"maximum", &f.maximum}}) {
        const json* it = j.find(key);
        if (!it || it->is_null()) continue;
        PlaceScope place(key);
        if (!it->is_number()) fail("must be a number");
        readValue(*it, bound->emplace());
    }
    member(j, "allowsFloats", f.allowsFloats);
    member(j, "numberStyle", f.numberStyle);
}

void from_json(const json& j, TextFieldRecord& t) {
    // Optional, so that false in the file can be told from no entry at all.
    member(j, "editable", t.editable);
    member(j, "selectable", t.selectable);
    member(j, "placeholder", t.placeholder);
    member(j, "formatter", t.formatter);
}

void from_json(const json& j, MatrixCellRecord& c) {
    // A bare text is short for a cell with that title, tag 0 and enabled.
    if (j.is_string()) {
        c.title = j.text();
        return;
    }
    if (!j.is_object()) fail("must be a title or an object");
    member(j, "title", c.title);
    member(j, "tag", c.tag);
    member(j, "enabled", c.enabled);
}

void from_json(const json& j, MatrixRecord& m) {
    member(j, "columns", m.columns);
    // Fractions are cut off before this test, so 0.5 arrives as 0 and fails. The "columns" scope
    // is opened again because the one in member() has already closed.
    if (m.columns < 1) {
        PlaceScope place("columns");
        fail("a matrix needs at least one column");
    }
    // The cells must be read before the next test, which counts them: 3 columns with 2 cells fail,
    // 3 with 3 pass. A single column passes even with no cells.
    member(j, "cells", m.cells);
    // Every row has all its columns, so a column no cell fills only costs
    // memory: a huge count would take it all.
    if (m.columns > 1 && static_cast<std::size_t>(m.columns) > m.cells.size()) {
        PlaceScope place("columns");
        fail("a matrix has no more columns than cells");
    }
    member(j, "selectedRow", m.selectedRow);
}

void from_json(const json& j, TabItemRecord& t) {
    requireObject(j);
    t.place = currentPlace();
    member(j, "id", t.id);
    member(j, "identifier", t.identifier);
    member(j, "label", t.label);
    // These views are read only when readTabView runs. Their places still start at the file's top,
    // as in "windows[0].views[1].items[0].views[2]", because readKind restores the tab view's own
    // place first.
    member(j, "views", t.views);
}

void from_json(const json& j, TabViewRecord& t) {
    member(j, "items", t.items);
    // Both ways to name the selected tab are passed on; which of them counts, and whether such a
    // tab exists, is not settled here.
    member(j, "selectedIdentifier", t.selectedIdentifier);
    member(j, "selectedIndex", t.selectedIndex);
}

void from_json(const json& j, ProgressIndicatorRecord& p) {
    member(j, "style", p.style);
    member(j, "indeterminate", p.indeterminate);
    member(j, "minValue", p.minValue);
    member(j, "maxValue", p.maxValue);
    member(j, "value", p.value);
    member(j, "displayedWhenStopped", p.displayedWhenStopped);
}

void from_json(const json& j, SplitViewRecord& s) {
    member(j, "vertical", s.vertical);
    member(j, "dividerThickness", s.dividerThickness);
}

void from_json(const json& j, ImageViewRecord& i) { member(j, "image", i.image); }

void from_json(const json& j, PathControlRecord& p) { member(j, "path", p.path); }

// ViewRecord reads the same "title" into an optional; here an absent title is simply an empty
// text.
void from_json(const json& j, BoxRecord& b) { member(j, "title", b.title); }

void from_json(const json& j, TableColumnRecord& c) {
    requireObject(j);
    c.place = currentPlace();
    member(j, "id", c.id);
    member(j, "identifier", c.identifier);
    member(j, "title", c.title);
    member(j, "width", c.width);
    member(j, "editable", c.editable);
    member(j, "hidden", c.hidden);
}

void from_json(const json& j, TableViewRecord& t) {
    member(j, "allowsMultipleSelection", t.allowsMultipleSelection);
    member(j, "allowsEmptySelection", t.allowsEmptySelection);
    member(j, "rowHeight", t.rowHeight);
    member(j, "intercellSpacing", t.intercellSpacing);
    member(j, "columns", t.columns);
}

void from_json(const json& j, WindowButtonRecord& b) {
    // In a WindowRecord these are optional: an empty object gives a button record full of
    // defaults, while an absent or null member gives none.
    requireObject(j);
    member(j, "hidden", b.hidden);
    member(j, "enabled", b.enabled);
    member(j, "keyEquivalent", b.keyEquivalent);
    member(j, "keyModifiers", b.modifiers);
}

void from_json(const json& j, ToolbarItemRecord& t) {
    requireObject(j);
    t.place = currentPlace();
    member(j, "id", t.id);
    member(j, "identifier", t.identifier);
    member(j, "label", t.label);
    member(j, "enabled", t.enabled);
    member(j, "tag", t.tag);
    member(j, "toolTip", t.toolTip);
    member(j, "image", t.image);
    from_json(j, static_cast<Connectable&>(t));
}

void from_json(const json& j, ToolbarRecord& t) {
    requireObject(j);
    t.place = currentPlace();
    member(j, "id", t.id);
    member(j, "items", t.items);
}

void from_json(const json& j, WindowRecord& w) {
    requireObject(j);
    w.place = currentPlace();
    member(j, "id", w.id);
    member(j, "class", w.className);
    member(j, "title", w.title);
    member(j, "frame", w.frame);
    member(j, "minSize", w.minSize);
    member(j, "maxSize", w.maxSize);
    member(j, "closeButton", w.closeButton);
    member(j, "miniaturizeButton", w.miniaturizeButton);
    member(j, "zoomButton", w.zoomButton);
    member(j, "toolbar", w.toolbar);
    member(j, "views", w.views);
    member(j, "visible", w.visible);
    from_json(j, static_cast<Connectable&>(w));
}

void from_json(const json& j, ConnectionRecord& c) {
    requireObject(j);
    c.place = currentPlace();
    member(j, "source", c.source);
    member(j, "outlet", c.outlet);
    member(j, "destination", c.destination);
    member(j, "action", c.action);
    member(j, "target", c.target);
    // One connection may carry an outlet, an action or both. The test asks whether they were
    // written, so an empty text passes it.
    if (!c.outlet && !c.action) fail("needs \"outlet\" and \"destination\", or \"target\" and \"action\"");
}

void from_json(const json& j, InterfaceFile& file) {
    if (!j.is_object()) fail("the file must hold one JSON object");
    static const char* const kSections[] = {"objects", "menus",       "windows",     "mainMenu",
                                            "owner",   "application", "connections", "comment"};
    for (const auto& [key, value] : j.members()) {
        bool known = false;
        for (const char* section : kSections) known = known || key == section;
        // A misspelt section would otherwise drop all its contents without a word. "comment" is in
        // the list but not read, so it may hold any value.
        if (!known) fail("unknown section " + q(std::string(key)));
    }
    // The first bad member throws, so this order decides which of several errors in different
    // sections is reported.
    member(j, "objects", file.objects);
    member(j, "menus", file.menus);
    member(j, "mainMenu", file.mainMenu);
    member(j, "windows", file.windows);
    member(j, "owner", file.owner);
    member(j, "application", file.application);
    member(j, "connections", file.connections);
}

// The records keep pointers to nodes of `root` itself, not to copies, so moving or returning the
// result leaves them valid as long as `root` stays unchanged.
InterfaceFile readInterfaceFile(const json& root) {
    const ReadingScope reading;
    InterfaceFile file;
    from_json(root, file);
    return file;
}

namespace {

// The class's own members of a view, read under the view's place.
template <class Kind>
Kind readKind(const ViewRecord& view) {
    const ReadingScope reading;
    // The new reading starts with an empty text, so the stored place goes in whole, and errors
    // found now read like those of the first pass.
    PlaceScope place(view.place);
    Kind record;
    // A ViewRecord that did not come from JSON has a null `members`; the empty node is read in its
    // stead. It is static, so it is built once and shared.
    static const json kNoMembers{};
    from_json(view.members ? *view.members : kNoMembers, record);
    return record;
}

}  // namespace

// Each of these picks the record type, and with it the from_json that runs. They can be called
// again for the same view, since nothing in it is changed.
ButtonRecord readButton(const ViewRecord& v) { return readKind<ButtonRecord>(v); }
PopUpButtonRecord readPopUpButton(const ViewRecord& v) { return readKind<PopUpButtonRecord>(v); }
TextFieldRecord readTextField(const ViewRecord& v) { return readKind<TextFieldRecord>(v); }
MatrixRecord readMatrix(const ViewRecord& v) { return readKind<MatrixRecord>(v); }
TabViewRecord readTabView(const ViewRecord& v) { return readKind<TabViewRecord>(v); }
ProgressIndicatorRecord readProgressIndicator(const ViewRecord& v) { return readKind<ProgressIndicatorRecord>(v); }
SplitViewRecord readSplitView(const ViewRecord& v) { return readKind<SplitViewRecord>(v); }
ImageViewRecord readImageView(const ViewRecord& v) { return readKind<ImageViewRecord>(v); }
PathControlRecord readPathControl(const ViewRecord& v) { return readKind<PathControlRecord>(v); }
BoxRecord readBox(const ViewRecord& v) { return readKind<BoxRecord>(v); }
TableViewRecord readTableView(const ViewRecord& v) { return readKind<TableViewRecord>(v); }

}  // namespace cocoa::interfacefile
