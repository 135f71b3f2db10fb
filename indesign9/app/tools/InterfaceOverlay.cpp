// Builds an application's interface file from the engine's and a small
// overlay, so that the application shows the engine's window as it is and
// adds only its own objects and views:
//
//   lotvane_interface_overlay BASE.json OVERLAY.json OUT.json
//
// The overlay may hold "comment" (replaces the base's), "objects" (appended),
// "windows": {"<window id>": {<members to set>, "views": [appended]}},
// "viewChanges": {"<view id>": {<members to set>}} for views anywhere in the
// windows (items of a pop-up, a hidden control), "addViews": {"<id>": [views
// appended to the subviews of the view or tab item with that id]}, and
// "menus": [menus that replace the base's menu of the same id, or are
// appended].

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

json read(const char* path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return json::parse(in);
}

json& windowWithId(json& base, const std::string& id) {
    for (json& window : base.at("windows"))
        if (window.value("id", "") == id) return window;
    throw std::runtime_error("the base has no window \"" + id + "\"");
}

// The view with this id anywhere below node; nullptr when there is none.
json* findView(json& node, const std::string& id) {
    if (node.is_object()) {
        if (node.contains("class") && node.value("id", "") == id) return &node;
        for (auto& [key, value] : node.items())
            if (json* found = findView(value, id)) return found;
    } else if (node.is_array()) {
        for (json& value : node)
            if (json* found = findView(value, id)) return found;
    }
    return nullptr;
}

// The view or tab item with this id anywhere below node; nullptr when there
// is none.
json* findContainer(json& node, const std::string& id) {
    if (node.is_object()) {
        if (node.value("id", "") == id && (node.contains("class") || node.contains("views"))) return &node;
        for (auto& [key, value] : node.items())
            if (json* found = findContainer(value, id)) return found;
    } else if (node.is_array()) {
        for (json& value : node)
            if (json* found = findContainer(value, id)) return found;
    }
    return nullptr;
}

void addViews(json& base, const json& additions) {
    for (const auto& [id, views] : additions.items()) {
        json* container = findContainer(base.at("windows"), id);
        if (container == nullptr) throw std::runtime_error("the base has no view or tab item \"" + id + "\"");
        json& subviews = (*container)["views"];
        if (!subviews.is_array()) subviews = json::array();
        for (const json& view : views) subviews.push_back(view);
    }
}

void changeViews(json& base, const json& changes) {
    for (const auto& [id, members] : changes.items()) {
        json* view = findView(base.at("windows"), id);
        if (view == nullptr) throw std::runtime_error("the base has no view \"" + id + "\"");
        for (const auto& [key, value] : members.items()) (*view)[key] = value;
    }
}

void replaceMenus(json& base, const json& menus) {
    json& baseMenus = base["menus"];
    if (!baseMenus.is_array()) baseMenus = json::array();
    for (const json& menu : menus) {
        bool replaced = false;
        for (json& old : baseMenus)
            if (old.value("id", "") == menu.value("id", "")) {
                old = menu;
                replaced = true;
            }
        if (!replaced) baseMenus.push_back(menu);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: lotvane_interface_overlay BASE OVERLAY OUT\n";
        return 2;
    }
    try {
        json base = read(argv[1]);
        const json overlay = read(argv[2]);
        if (overlay.contains("comment")) base["comment"] = overlay["comment"];
        const json objects = overlay.value("objects", json::array());
        for (const json& object : objects) base.at("objects").push_back(object);
        const json windows = overlay.value("windows", json::object());
        for (const auto& [id, changes] : windows.items()) {
            json& window = windowWithId(base, id);
            for (const auto& [key, value] : changes.items()) {
                if (key == "views") {
                    for (const json& view : value) window["views"].push_back(view);
                } else {
                    window[key] = value;
                }
            }
        }
        addViews(base, overlay.value("addViews", json::object()));
        changeViews(base, overlay.value("viewChanges", json::object()));
        replaceMenus(base, overlay.value("menus", json::array()));
        std::ofstream out(argv[3]);
        out << base.dump(1) << "\n";
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "lotvane_interface_overlay: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
