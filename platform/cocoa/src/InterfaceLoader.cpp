#include "cocoa/InterfaceLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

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
#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace cocoa {

using json = nlohmann::json;

// ---- registry ----

namespace {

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

std::map<std::string, InterfaceLoader::Factory>& registry() {
    // Never destroyed: factories may live in plug-ins unloaded before exit.
    static auto* r = [] {
        auto* m = new std::map<std::string, InterfaceLoader::Factory>();
        registerBuiltins(*m);
        return m;
    }();
    return *r;
}

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string q(const std::string& s) { return "\"" + s + "\""; }

foundation::Value toValue(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean:
            return foundation::Value(j.get<bool>());
        case json::value_t::number_integer:
            return foundation::Value(j.get<long long>());
        case json::value_t::number_unsigned:
            return foundation::Value(static_cast<long long>(j.get<unsigned long long>()));
        case json::value_t::number_float:
            return foundation::Value(j.get<double>());
        case json::value_t::string:
            return foundation::Value(j.get<std::string>());
        case json::value_t::array: {
            foundation::Array a;
            for (const auto& e : j) a.push_back(toValue(e));
            return foundation::Value(std::move(a));
        }
        case json::value_t::object: {
            foundation::Dictionary d;
            for (auto it = j.begin(); it != j.end(); ++it) d[it.key()] = toValue(it.value());
            return foundation::Value(std::move(d));
        }
        default:
            return {};
    }
}

// One load: everything made, then checked, then connected.
class Load {
public:
    Load(Object* owner, std::string source) : owner_(owner), source_(std::move(source)) {}

    InterfaceLoadResult run(const json& root);

private:
    struct Outlet {
        Object* source;
        std::string sourceId;
        std::string name;
        std::string destination;
    };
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

    [[noreturn]] void fail(const std::string& message) const { throw LoadError(source_ + ": " + message); }

    // Typed reading of keys.
    std::string str(const json& j, const char* key, const std::string& def = {}) const;
    bool flag(const json& j, const char* key, bool def) const;
    double num(const json& j, const char* key, double def) const;
    Rect rect(const json& j, const char* key, const Rect& def) const;
    Size size(const json& j, const char* key, const Size& def) const;
    ModifierFlags modifiers(const json& j) const;
    ControlStateValue state(const json& j, const char* key) const;

    std::shared_ptr<Object> make(const std::string& cls, const std::string& id);
    void name(Object* o, const std::string& id);
    void collectConnections(const json& j, Object* o, const std::string& id);

    std::shared_ptr<Menu> buildMenu(const json& j, const std::string& context);
    std::shared_ptr<MenuItem> buildMenuItem(const json& j, const std::string& context);
    std::shared_ptr<Window> buildWindow(const json& j);
    void buildViews(const json& list, View& parent, const std::string& context);
    std::shared_ptr<View> buildView(const json& j, const std::string& context);
    void configureControl(const json& j, Control& c, const std::string& id);
    void configureButtonLike(const json& j, View& v, const std::string& id);

    Object* lookup(const std::string& id) const;
    Connections& connectionsOf(Object* o);
    void resolveAndConnect(InterfaceLoadResult& result);

    Object* owner_;
    std::string source_;
    std::map<std::string, Object*> ids_;
    std::map<std::string, std::shared_ptr<Menu>> menus_;
    std::vector<std::shared_ptr<Object>> made_;  // every object made, in file order
    std::vector<std::shared_ptr<Object>> keep_;  // what the application keeps alive
    std::vector<Window*> windows_;
    std::vector<Outlet> outlets_;
    std::vector<ActionLink> actions_;
    std::vector<MenuRef> menuRefs_;
    std::map<Object*, std::unique_ptr<Connections>> connections_;
};

std::string Load::str(const json& j, const char* key, const std::string& def) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_string()) fail(std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

bool Load::flag(const json& j, const char* key, bool def) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

double Load::num(const json& j, const char* key, double def) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_number()) fail(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

Rect Load::rect(const json& j, const char* key, const Rect& def) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_array() || it->size() != 4) fail(std::string("\"") + key + "\" must be [x, y, width, height]");
    for (const auto& e : *it)
        if (!e.is_number()) fail(std::string("\"") + key + "\" must be [x, y, width, height]");
    return Rect((*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(), (*it)[3].get<double>());
}

Size Load::size(const json& j, const char* key, const Size& def) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        fail(std::string("\"") + key + "\" must be [width, height]");
    return Size{(*it)[0].get<double>(), (*it)[1].get<double>()};
}

ModifierFlags Load::modifiers(const json& j) const {
    auto it = j.find("keyModifiers");
    if (it == j.end() || it->is_null()) return 0;
    if (it->is_number_integer()) return it->get<ModifierFlags>();
    if (!it->is_array()) fail("\"keyModifiers\" must be a list of names or a number");
    ModifierFlags m = 0;
    for (const auto& e : *it) {
        std::string n = e.is_string() ? e.get<std::string>() : std::string();
        if (n == "shift")
            m |= ShiftKeyMask;
        else if (n == "control")
            m |= ControlKeyMask;
        else if (n == "option")
            m |= OptionKeyMask;
        else if (n == "command")
            m |= CommandKeyMask;
        else
            fail("unknown key modifier " + q(n) + " (shift, control, option, command)");
    }
    return m;
}

ControlStateValue Load::state(const json& j, const char* key) const {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return StateOff;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_boolean()) return it->get<bool>() ? StateOn : StateOff;
    std::string s = it->is_string() ? it->get<std::string>() : std::string();
    if (s == "on") return StateOn;
    if (s == "off") return StateOff;
    if (s == "mixed") return StateMixed;
    fail(std::string("\"") + key + "\" must be \"on\", \"off\" or \"mixed\"");
}

std::shared_ptr<Object> Load::make(const std::string& cls, const std::string& id) {
    auto& r = registry();
    auto it = r.find(cls);
    if (it == r.end()) fail("unknown class " + q(cls) + (id.empty() ? "" : " (object " + q(id) + ")"));
    std::shared_ptr<Object> o = it->second();
    if (!o) fail("the class " + q(cls) + " made no object" + (id.empty() ? "" : " for " + q(id)));
    made_.push_back(o);
    return o;
}

void Load::name(Object* o, const std::string& id) {
    if (id.empty()) return;
    if (id == "owner" || id == "application") fail("the id " + q(id) + " is reserved");
    if (ids_.count(id)) fail("the id " + q(id) + " is used twice");
    ids_[id] = o;
    o->setInterfaceId(id);
}

void Load::collectConnections(const json& j, Object* o, const std::string& id) {
    auto it = j.find("outlets");
    if (it != j.end() && !it->is_null()) {
        if (!it->is_object()) fail("the outlets of " + q(id) + " must be an object of name: id");
        for (auto o2 = it->begin(); o2 != it->end(); ++o2) {
            if (!o2.value().is_string()) fail("outlet " + q(o2.key()) + " of " + q(id) + " must name an id");
            outlets_.push_back(Outlet{o, id, o2.key(), o2.value().get<std::string>()});
        }
    }
    std::string action = str(j, "action");
    std::string target = str(j, "target");
    if (!action.empty() || !target.empty()) {
        if (action.empty() || target.empty()) fail(q(id) + " needs both \"target\" and \"action\"");
        actions_.push_back(ActionLink{o, id, target, action});
    }
}

std::shared_ptr<MenuItem> Load::buildMenuItem(const json& j, const std::string& context) {
    if (j.is_string()) {
        std::string title = j.get<std::string>();
        auto item = title == "-" ? MenuItem::separatorItem() : std::make_shared<MenuItem>(title);
        made_.push_back(item);
        return item;
    }
    if (!j.is_object()) fail("a menu item of " + context + " must be a title, \"-\" or an object");
    std::string id = str(j, "id");
    auto item = std::make_shared<MenuItem>(str(j, "title"));
    made_.push_back(item);
    name(item.get(), id);
    item->setTag(static_cast<long>(num(j, "tag", 0)));
    std::string key = str(j, "keyEquivalent");
    item->setKeyEquivalent(foundation::utf16FromUtf8(key));
    item->setKeyEquivalentModifierMask(modifiers(j));
    item->setEnabled(flag(j, "enabled", true));
    item->setHidden(flag(j, "hidden", false));
    item->setState(state(j, "state"));
    if (j.contains("representedObject")) item->setRepresentedObject(toValue(j["representedObject"]));
    if (j.contains("submenu")) item->setSubmenu(buildMenu(j["submenu"], "the submenu of " + q(item->title())));
    collectConnections(j, item.get(), id.empty() ? item->title() : id);
    return item;
}

std::shared_ptr<Menu> Load::buildMenu(const json& j, const std::string& context) {
    if (!j.is_object()) fail(context + " must be an object");
    std::string id = str(j, "id");
    auto menu = std::make_shared<Menu>(str(j, "title"));
    made_.push_back(menu);
    name(menu.get(), id);
    if (!id.empty()) menus_[id] = menu;
    menu->setAutoenablesItems(flag(j, "autoenablesItems", true));
    if (j.contains("items")) {
        if (!j["items"].is_array()) fail("the items of " + context + " must be a list");
        for (const auto& e : j["items"]) menu->addItem(buildMenuItem(e, context));
    }
    collectConnections(j, menu.get(), id.empty() ? context : id);
    return menu;
}

void Load::configureControl(const json& j, Control& c, const std::string& id) {
    c.setEnabled(flag(j, "enabled", true));
    if (j.contains("title")) c.setTitle(str(j, "title"));
    if (j.contains("stringValue")) c.setStringValue(str(j, "stringValue"));
    std::string color = str(j, "textColor");
    if (!color.empty()) {
        static const Color all[] = {Color::black,  Color::darkGray,           Color::blue, Color::red, Color::white,
                                    Color::orange, Color::disabledControlText};
        bool found = false;
        for (Color k : all)
            if (color == colorName(k)) {
                c.setTextColor(k);
                found = true;
            }
        if (!found) fail("unknown text colour " + q(color) + " of " + q(id));
    }
    std::string style = str(j, "backgroundStyle");
    if (style == "raised")
        c.setBackgroundStyle(BackgroundStyle::raised);
    else if (style == "lowered")
        c.setBackgroundStyle(BackgroundStyle::lowered);
    else if (style == "emphasized")
        c.setBackgroundStyle(BackgroundStyle::emphasized);
    else if (!style.empty() && style != "normal")
        fail("unknown background style " + q(style) + " of " + q(id));
}

std::shared_ptr<View> Load::buildView(const json& j, const std::string& context) {
    if (!j.is_object()) fail("a view in " + context + " must be an object");
    std::string id = str(j, "id");
    std::string cls = str(j, "class", "View");
    std::shared_ptr<Object> o = make(cls, id);
    auto view = std::dynamic_pointer_cast<View>(o);
    if (!view) fail("the class " + q(cls) + " of " + q(id) + " is not a view");
    name(view.get(), id);
    view->setIdentifier(id);
    view->setFrame(rect(j, "frame", view->frame()));
    view->setHidden(flag(j, "hidden", false));
    view->setTag(static_cast<long>(num(j, "tag", static_cast<double>(view->tag()))));
    view->setToolTip(str(j, "toolTip"));
    if (j.contains("autoresizing")) {
        AutoresizingMask mask = ViewNotSizable;
        if (!j["autoresizing"].is_array()) fail("\"autoresizing\" of " + q(id) + " must be a list");
        for (const auto& e : j["autoresizing"]) {
            std::string s = e.is_string() ? e.get<std::string>() : std::string();
            if (s == "width")
                mask |= ViewWidthSizable;
            else if (s == "height")
                mask |= ViewHeightSizable;
            else
                fail("unknown autoresizing " + q(s) + " of " + q(id) + " (width, height)");
        }
        view->setAutoresizingMask(mask);
    }
    if (j.contains("draggedTypes")) {
        std::vector<std::string> types;
        for (const auto& e : j["draggedTypes"])
            if (e.is_string()) types.push_back(e.get<std::string>());
        view->registerForDraggedTypes(types);
    }
    std::string menu = str(j, "menu");
    if (!menu.empty()) menuRefs_.push_back(MenuRef{view.get(), menu});
    std::string label = id.empty() ? cls : id;
    if (auto* c = dynamic_cast<Control*>(view.get())) configureControl(j, *c, label);

    if (auto* b = dynamic_cast<Button*>(view.get())) {
        std::string type = str(j, "buttonType", "push");
        if (type == "push")
            b->setButtonType(ButtonType::momentaryPush);
        else if (type == "checkBox")
            b->setButtonType(ButtonType::checkBox);
        else if (type == "radio")
            b->setButtonType(ButtonType::radio);
        else if (type == "toggle")
            b->setButtonType(ButtonType::toggle);
        else
            fail("unknown button type " + q(type) + " of " + q(label) + " (push, checkBox, radio, toggle)");
        b->setAllowsMixedState(flag(j, "allowsMixedState", false));
        b->setState(state(j, "state"));
        std::string image = str(j, "image");
        if (!image.empty()) b->setImage(std::make_shared<Image>(image));
        b->setKeyEquivalent(foundation::utf16FromUtf8(str(j, "keyEquivalent")));
        b->setKeyEquivalentModifierMask(modifiers(j));
    } else if (auto* p = dynamic_cast<PopUpButton*>(view.get())) {
        p->setPullsDown(flag(j, "pullsDown", false));
        if (j.contains("items")) {
            if (!j["items"].is_array()) fail("the items of " + q(label) + " must be a list");
            for (const auto& e : j["items"]) p->menu().addItem(buildMenuItem(e, q(label)));
        }
        p->setAutoenablesItems(flag(j, "autoenablesItems", true));
        long selected = static_cast<long>(num(j, "selectedIndex", p->pullsDown() ? -1 : 0));
        p->selectItemAtIndex(selected);
    } else if (auto* f = dynamic_cast<TextField*>(view.get())) {
        f->setEditable(flag(j, "editable", f->isEditable()));
        f->setSelectable(flag(j, "selectable", f->isEditable()));
        f->setPlaceholderString(str(j, "placeholder"));
        if (j.contains("formatter")) {
            const json& fj = j["formatter"];
            if (!fj.is_object()) fail("the formatter of " + q(label) + " must be an object");
            std::string fid = str(fj, "id");
            auto fo = std::dynamic_pointer_cast<Formatter>(make(str(fj, "class", "NumberFormatter"), fid));
            if (!fo) fail("the formatter of " + q(label) + " is not a formatter class");
            name(fo.get(), fid);
            if (auto* nf = dynamic_cast<NumberFormatter*>(fo.get())) {
                if (fj.contains("minimum")) nf->setMinimum(toValue(fj["minimum"]));
                if (fj.contains("maximum")) nf->setMaximum(toValue(fj["maximum"]));
                nf->setAllowsFloats(flag(fj, "allowsFloats", nf->allowsFloats()));
                if (str(fj, "numberStyle") == "decimal") nf->setNumberStyle(NumberStyle::decimal);
            }
            f->setFormatter(fo);
        }
    } else if (auto* m = dynamic_cast<Matrix*>(view.get())) {
        long columns = static_cast<long>(num(j, "columns", 1));
        if (columns < 1) fail("the matrix " + q(label) + " needs at least one column");
        m->renewRows(0, columns);
        if (j.contains("cells")) {
            if (!j["cells"].is_array()) fail("the cells of " + q(label) + " must be a list");
            const json& cells = j["cells"];
            for (std::size_t i = 0; i < cells.size(); i += static_cast<std::size_t>(columns)) {
                m->addRow("");
                for (long c = 0; c < columns && i + static_cast<std::size_t>(c) < cells.size(); ++c) {
                    const json& cj = cells[i + static_cast<std::size_t>(c)];
                    ButtonCell* cell = m->cellAtRow(m->numberOfRows() - 1, c);
                    if (cj.is_string()) {
                        cell->title = cj.get<std::string>();
                    } else {
                        cell->title = str(cj, "title");
                        cell->tag = static_cast<long>(num(cj, "tag", 0));
                        cell->enabled = flag(cj, "enabled", true);
                    }
                }
            }
        }
        m->selectCellAtRow(static_cast<long>(num(j, "selectedRow", m->numberOfRows() > 0 ? 0 : -1)), 0);
    } else if (auto* t = dynamic_cast<TabView*>(view.get())) {
        if (j.contains("items")) {
            if (!j["items"].is_array()) fail("the items of " + q(label) + " must be a list");
            for (const auto& ij : j["items"]) {
                std::string iid = str(ij, "id");
                auto item = std::make_shared<TabViewItem>(str(ij, "identifier", iid), str(ij, "label"));
                made_.push_back(item);
                name(item.get(), iid);
                item->view().setFrame(Rect(0, 0, view->frame().width(), view->frame().height()));
                t->addTabViewItem(item);
                if (ij.contains("views")) buildViews(ij["views"], item->view(), "tab " + q(item->label()));
            }
        }
        std::string sel = str(j, "selectedIdentifier");
        if (!sel.empty())
            t->selectTabViewItemWithIdentifier(sel);
        else
            t->selectTabViewItemAtIndex(static_cast<long>(num(j, "selectedIndex", 0)));
    } else if (auto* pi = dynamic_cast<ProgressIndicator*>(view.get())) {
        std::string style = str(j, "style", "bar");
        if (style != "bar" && style != "spinning") fail("unknown progress style " + q(style) + " of " + q(label));
        pi->setStyle(style == "bar" ? ProgressIndicatorStyle::bar : ProgressIndicatorStyle::spinning);
        pi->setIndeterminate(flag(j, "indeterminate", style == "spinning"));
        pi->setMinValue(num(j, "minValue", 0));
        pi->setMaxValue(num(j, "maxValue", 100));
        pi->setDoubleValue(num(j, "value", 0));
        pi->setDisplayedWhenStopped(flag(j, "displayedWhenStopped", true));
    } else if (auto* s = dynamic_cast<SplitView*>(view.get())) {
        s->setVertical(flag(j, "vertical", true));
        s->setDividerThickness(num(j, "dividerThickness", 1));
    } else if (auto* iv = dynamic_cast<ImageView*>(view.get())) {
        std::string image = str(j, "image");
        if (!image.empty()) iv->setImage(std::make_shared<Image>(image));
    } else if (auto* pc = dynamic_cast<PathControl*>(view.get())) {
        pc->setPath(str(j, "path"));
    } else if (auto* bx = dynamic_cast<Box*>(view.get())) {
        bx->setTitle(str(j, "title"));
    }
    if (auto* tv = dynamic_cast<TableView*>(view.get())) {
        tv->setAllowsMultipleSelection(flag(j, "allowsMultipleSelection", false));
        tv->setAllowsEmptySelection(flag(j, "allowsEmptySelection", true));
        tv->setRowHeight(num(j, "rowHeight", tv->rowHeight()));
        tv->setIntercellSpacing(size(j, "intercellSpacing", tv->intercellSpacing()));
        if (j.contains("columns")) {
            if (!j["columns"].is_array()) fail("the columns of " + q(label) + " must be a list");
            for (const auto& cj : j["columns"]) {
                std::string cid = str(cj, "id");
                auto col =
                    std::make_shared<TableColumn>(str(cj, "identifier", cid), str(cj, "title"), num(cj, "width", 100));
                made_.push_back(col);
                name(col.get(), cid);
                col->setEditable(flag(cj, "editable", false));
                col->setHidden(flag(cj, "hidden", false));
                tv->addTableColumn(col);
            }
        }
    }

    collectConnections(j, view.get(), label);
    if (j.contains("views")) buildViews(j["views"], *view, q(label));
    if (auto* s = dynamic_cast<SplitView*>(view.get())) {
        // Panes without a size share the split view equally.
        const auto& panes = s->subviews();
        bool sized = false;
        for (const auto& p : panes) sized = sized || (s->isVertical() ? p->frame().width() : p->frame().height()) > 0;
        if (!sized && !panes.empty()) {
            double total = (s->isVertical() ? s->frame().width() : s->frame().height()) -
                           s->dividerThickness() * static_cast<double>(panes.size() - 1);
            double each = total / static_cast<double>(panes.size());
            for (const auto& p : panes)
                p->setFrame(s->isVertical() ? Rect(0, 0, each, s->frame().height())
                                            : Rect(0, 0, s->frame().width(), each));
        }
        s->adjustSubviews();
    }
    return view;
}

void Load::buildViews(const json& list, View& parent, const std::string& context) {
    if (!list.is_array()) fail("the views of " + context + " must be a list");
    for (const auto& vj : list) parent.addSubview(buildView(vj, context));
}

std::shared_ptr<Window> Load::buildWindow(const json& j) {
    if (!j.is_object()) fail("a window must be an object");
    std::string id = str(j, "id");
    std::string cls = str(j, "class", "Window");
    auto window = std::dynamic_pointer_cast<Window>(make(cls, id));
    if (!window) fail("the class " + q(cls) + " of " + q(id) + " is not a window");
    name(window.get(), id);
    window->setIdentifier(id);
    window->setTitle(str(j, "title"));
    window->setFrame(rect(j, "frame", window->frame()), false);
    window->setMinSize(size(j, "minSize", window->minSize()));
    window->setMaxSize(size(j, "maxSize", window->maxSize()));
    auto standard = [&](const char* key, WindowButton which) {
        if (!j.contains(key)) return;
        const json& bj = j[key];
        if (!bj.is_object()) fail(std::string("\"") + key + "\" of " + q(id) + " must be an object");
        Button* b = window->standardWindowButton(which);
        b->setHidden(flag(bj, "hidden", false));
        b->setEnabled(flag(bj, "enabled", true));
        b->setKeyEquivalent(foundation::utf16FromUtf8(str(bj, "keyEquivalent")));
        b->setKeyEquivalentModifierMask(modifiers(bj));
    };
    standard("closeButton", WindowButton::close);
    standard("miniaturizeButton", WindowButton::miniaturize);
    standard("zoomButton", WindowButton::zoom);
    if (j.contains("toolbar")) {
        const json& tj = j["toolbar"];
        if (!tj.is_object()) fail("the toolbar of " + q(id) + " must be an object");
        std::string tid = str(tj, "id");
        auto toolbar = std::make_shared<Toolbar>(tid);
        made_.push_back(toolbar);
        name(toolbar.get(), tid);
        if (tj.contains("items")) {
            if (!tj["items"].is_array()) fail("the toolbar items of " + q(id) + " must be a list");
            for (const auto& ij : tj["items"]) {
                std::string iid = str(ij, "id");
                auto item = std::make_shared<ToolbarItem>(str(ij, "identifier", iid), str(ij, "label"));
                made_.push_back(item);
                name(item.get(), iid);
                item->setEnabled(flag(ij, "enabled", true));
                item->setTag(static_cast<long>(num(ij, "tag", 0)));
                item->setToolTip(str(ij, "toolTip"));
                std::string image = str(ij, "image");
                if (!image.empty()) item->setImage(std::make_shared<Image>(image));
                collectConnections(ij, item.get(), iid.empty() ? item->label() : iid);
                toolbar->addItem(item);
            }
        }
        window->setToolbar(toolbar);
    }
    collectConnections(j, window.get(), id);
    if (j.contains("views")) buildViews(j["views"], window->contentView(), "window " + q(id));
    if (flag(j, "visible", false)) window->makeKeyAndOrderFront(nullptr);
    windows_.push_back(window.get());
    return window;
}

Object* Load::lookup(const std::string& id) const {
    if (id == "owner") return owner_;
    if (id == "application") return &Application::shared();
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

Connections& Load::connectionsOf(Object* o) {
    auto& c = connections_[o];
    if (!c) {
        c = std::make_unique<Connections>();
        o->declareConnections(*c);
    }
    return *c;
}

void Load::resolveAndConnect(InterfaceLoadResult& result) {
    for (const MenuRef& r : menuRefs_) {
        auto it = menus_.find(r.menu);
        if (it == menus_.end()) fail("the view " + q(r.view->identifier()) + " refers to unknown menu " + q(r.menu));
        r.view->setMenu(it->second);
    }
    // Check everything before changing anything.
    for (const Outlet& o : outlets_) {
        if (o.source == nullptr) fail("outlets of " + q(o.sourceId) + " need an owner, but none was given");
        Connections& c = connectionsOf(o.source);
        if (!c.hasOutlet(o.name)) fail("the object " + q(o.sourceId) + " has no outlet " + q(o.name));
        Object* d = lookup(o.destination);
        if (d == nullptr)
            fail("the outlet " + q(o.name) + " of " + q(o.sourceId) + " refers to unknown id " + q(o.destination));
        if (!c.canConnectOutlet(o.name, d))
            fail("the outlet " + q(o.name) + " of " + q(o.sourceId) + " cannot hold " + q(o.destination) +
                 ", an object of another kind");
    }
    std::vector<Action> bound;
    for (const ActionLink& a : actions_) {
        Object* t = lookup(a.target);
        if (t == nullptr) fail("the action of " + q(a.senderId) + " targets unknown id " + q(a.target));
        Connections& c = connectionsOf(t);
        if (!c.hasAction(a.action)) fail("the object " + q(a.target) + " has no action " + q(a.action));
        if (!dynamic_cast<Control*>(a.sender) && !dynamic_cast<MenuItem*>(a.sender) &&
            !dynamic_cast<ToolbarItem*>(a.sender))
            fail(q(a.senderId) + " cannot send actions");
        bound.push_back(c.actionNamed(a.action));
    }
    // Connect.
    for (const Outlet& o : outlets_) connectionsOf(o.source).connectOutlet(o.name, lookup(o.destination));
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Object* s = actions_[i].sender;
        if (auto* c = dynamic_cast<Control*>(s))
            c->setAction(bound[i]);
        else if (auto* m = dynamic_cast<MenuItem*>(s))
            m->setAction(bound[i]);
        else if (auto* t = dynamic_cast<ToolbarItem*>(s))
            t->setAction(bound[i]);
    }
    result.objects = ids_;
    if (owner_ != nullptr) result.objects["owner"] = owner_;
    result.windows = windows_;
}

InterfaceLoadResult Load::run(const json& root) {
    if (!root.is_object()) fail("the file must hold one JSON object");
    static const char* const known[] = {"objects", "menus",       "windows",     "mainMenu",
                                        "owner",   "application", "connections", "comment"};
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) fail("unknown section " + q(it.key()));
    }
    auto list = [&](const char* key) -> const json& {
        static const json empty = json::array();
        auto it = root.find(key);
        if (it == root.end()) return empty;
        if (!it->is_array()) fail(std::string("\"") + key + "\" must be a list");
        return *it;
    };
    for (const auto& oj : list("objects")) {
        if (!oj.is_object()) fail("an entry of \"objects\" must be an object");
        std::string id = str(oj, "id");
        std::string cls = str(oj, "class");
        if (cls.empty()) fail("the object " + q(id) + " has no class");
        std::shared_ptr<Object> o = make(cls, id);
        name(o.get(), id);
        keep_.push_back(o);
        collectConnections(oj, o.get(), id.empty() ? cls : id);
    }
    for (const auto& mj : list("menus")) keep_.push_back(buildMenu(mj, "a menu"));
    for (const auto& wj : list("windows")) keep_.push_back(buildWindow(wj));
    for (const char* placeholder : {"owner", "application"}) {
        auto it = root.find(placeholder);
        if (it == root.end()) continue;
        if (!it->is_object()) fail(std::string("\"") + placeholder + "\" must be an object");
        Object* o = lookup(placeholder);
        collectConnections(*it, o, placeholder);
    }
    for (const auto& cj : list("connections")) {
        std::string sourceId = str(cj, "source");
        Object* source = lookup(sourceId);
        if (source == nullptr && sourceId != "owner") fail("a connection comes from unknown id " + q(sourceId));
        if (cj.contains("outlet"))
            outlets_.push_back(Outlet{source, sourceId, str(cj, "outlet"), str(cj, "destination")});
        else if (cj.contains("action"))
            actions_.push_back(ActionLink{source, sourceId, str(cj, "target"), str(cj, "action")});
        else
            fail("a connection needs \"outlet\" and \"destination\", or \"target\" and \"action\"");
    }
    std::string mainMenu = str(root, "mainMenu");
    if (!mainMenu.empty() && !menus_.count(mainMenu))
        fail("the main menu " + q(mainMenu) + " is not a menu of the file");

    InterfaceLoadResult result;
    resolveAndConnect(result);
    if (!mainMenu.empty()) Application::shared().setMainMenu(menus_[mainMenu]);
    for (auto& o : keep_) Application::shared().keepAlive(o);
    result.ok = true;
    // Wake in file order, the owner last.
    std::vector<std::shared_ptr<Object>> made = made_;
    for (auto& o : made) o->awakeFromNib();
    if (owner_ != nullptr) owner_->awakeFromNib();
    return result;
}

InterfaceLoadResult failed(std::string error) {
    InterfaceLoadResult r;
    r.error = std::move(error);
    return r;
}

}  // namespace

Object* InterfaceLoadResult::object(const std::string& id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
}

Window* InterfaceLoadResult::window(const std::string& id) const { return dynamic_cast<Window*>(object(id)); }

Menu* InterfaceLoadResult::menu(const std::string& id) const { return dynamic_cast<Menu*>(object(id)); }

void InterfaceLoader::registerClass(const std::string& className, Factory factory) {
    if (factory) registry()[className] = std::move(factory);
}

void InterfaceLoader::unregisterClass(const std::string& className) { registry().erase(className); }

bool InterfaceLoader::isRegistered(const std::string& className) { return registry().count(className) != 0; }

void InterfaceLoader::resetRegistry() {
    auto& r = registry();
    r.clear();
    registerBuiltins(r);
}

InterfaceLoadResult InterfaceLoader::loadString(const std::string& text, Object* owner, const std::string& sourceName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        return failed(sourceName + ": not valid JSON: " + e.what());
    }
    try {
        Load load(owner, sourceName);
        return load.run(root);
    } catch (const LoadError& e) {
        return failed(e.what());
    } catch (const json::exception& e) {
        return failed(sourceName + ": " + e.what());
    }
}

InterfaceLoadResult InterfaceLoader::loadFile(const std::string& path, Object* owner) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed("Cannot read the interface file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failed("Cannot read the interface file " + path);
    return loadString(text.str(), owner, path);
}

InterfaceLoadResult InterfaceLoader::loadNamed(const std::string& name, const std::string& resourcesFolder,
                                               Object* owner) {
    return loadFile(foundation::joinPath(resourcesFolder, name + ".json"), owner);
}

}  // namespace cocoa
