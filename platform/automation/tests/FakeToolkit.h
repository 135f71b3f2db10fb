/*
 * Plays a user interface held in memory: a test fills in windows, controls and menus, and calls on
 * the toolkit read that data back or append a line to log. Calls that need a control's data find
 * it through control(), which throws Error when the window or the control is absent. Only press
 * and insertText change a control; other gestures leave it as the test set it, so a test alters
 * the data by hand to show a later state. Dragging rows or a divider, switching to another
 * application and setting the held modifiers leave no line in log.
 */
#pragma once
// A toolkit made of plain data for the scripted user's tests: windows hold
// controls by name, and every gesture is written to a log.

#include <map>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "automation/Toolkit.h"

namespace automation::test {

// One struct serves every kind of control, so a field matters only where a call reads it. items
// holds the entries of a pop-up button, the tabs of a tab view or, for a table, its context menu.
struct FakeControl {
    ControlKind kind = ControlKind::button;
    bool enabled = true;
    bool hidden = false;
    CheckState state = CheckState::off;
    std::vector<Item> items;
    std::vector<std::string> rows;
    bool multipleSelection = true;
    std::string text;
    long dividers = 1;
};

class FakeToolkit : public Toolkit {
public:
    std::map<std::string, std::map<std::string, FakeControl>> windows;
    // Not checked against windows: a name without an entry there still makes hasWindow("") true,
    // while control() throws for it.
    std::string active;  // the active window; "" none
    // Stays false unless a test sets it, so that a second toolkit does not also claim to run the
    // application.
    bool application = false;
    std::vector<std::string> log;
    Modifiers held = 0;

    // Uses find rather than operator[], so a misspelt name throws instead of adding a default
    // button. The result refers into the map, which is how changes by press and insertText last
    // until the next call.
    FakeControl& control(const Target& t) {
        auto w = windows.find(t.window.empty() ? active : t.window);
        if (w == windows.end()) throw Error("no window " + t.window);
        auto c = w->second.find(t.name);
        if (c == w->second.end()) throw Error("No control \"" + t.name + "\".");
        return c->second;
    }
    void record(const std::string& line) { log.push_back(line); }

    bool hasWindow(const std::string& window) const override {
        return window.empty() ? !active.empty() : windows.count(window) != 0;
    }
    std::string describeWindow(const std::string& window) override { return window.empty() ? active : window; }
    // The cast drops fractions, so a size of 800.9 by 600 is logged as 800x600.
    void resizeWindow(const std::string& w, double width, double height) override {
        record("resize " + describeWindow(w) + " " + std::to_string(static_cast<int>(width)) + "x" +
               std::to_string(static_cast<int>(height)));
    }
    void closeWindow(const std::string& w) override { record("close " + describeWindow(w)); }
    void toggleFullScreen(const std::string& w) override { record("full screen " + describeWindow(w)); }

    ControlKind kind(const Target& t) override { return control(t).kind; }
    // An absent control throws from control() first; one both hidden and disabled is reported as
    // hidden.
    void checkReachable(const Target& t, const std::string& what) override {
        const FakeControl& c = control(t);
        if (c.hidden) throw Error("The " + what + " \"" + t.name + "\" is hidden.");
        if (!c.enabled) throw Error("The " + what + " \"" + t.name + "\" is disabled.");
    }
    // A check box goes round off, mixed, on, off, so from off it takes two presses to reach on.
    // Other kinds are only logged.
    bool press(const Target& t) override {
        FakeControl& c = control(t);
        // A mixed check box goes on, then off, then on.
        if (c.kind == ControlKind::checkBox)
            c.state = c.state == CheckState::off     ? CheckState::mixed
                      : c.state == CheckState::mixed ? CheckState::on
                                                     : CheckState::off;
        record("press " + t.name);
        return true;
    }
    CheckState checkState(const Target& t) override { return control(t).state; }
    std::vector<Item> items(const Target& t) override { return control(t).items; }
    // at() throws std::out_of_range for a bad index before record runs, so a failed choice leaves
    // the log unchanged.
    void chooseItem(const Target& t, std::size_t index) override {
        record("choose " + t.name + " " + control(t).items.at(index).title);
    }
    void chooseRow(const Target& t, long row) override { record("row " + t.name + " " + std::to_string(row)); }

    bool isEditable(const Target&) override { return true; }
    // Any text counts as being edited. One insertText is enough to make this true, and neither
    // deleteBackward nor paste changes it.
    bool isEditing(const Target& t) override { return control(t).text.size() > 0; }
    void beginEditing(const Target& t, bool all) override {
        record(std::string("edit ") + t.name + (all ? " all" : ""));
    }
    void insertText(const Target& t, const std::string& text) override {
        control(t).text += text;
        record("insert " + text);
    }
    void paste(const Target& t, const std::string& text) override { record("paste " + t.name + " " + text); }
    void deleteBackward(const Target& t) override { record("delete " + t.name); }
    void endEditing(const std::string& w) override { record("end editing " + describeWindow(w)); }

    long rowCount(const Target& t) override { return static_cast<long>(control(t).rows.size()); }
    // A negative row becomes a huge index in the cast, so at() throws for it as it does for a row
    // past the end.
    std::string rowText(const Target& t, long row) override {
        return control(t).rows.at(static_cast<std::size_t>(row));
    }
    bool allowsMultipleSelection(const Target& t) override { return control(t).multipleSelection; }
    // A std::set is walked in ascending order, so the line lists rows sorted: {2, 0} gives "select
    // list 0 2".
    void selectRows(const Target& t, const std::set<long>& rows) override {
        std::string line = "select " + t.name;
        for (long r : rows) line.append(" ").append(std::to_string(r));
        record(line);
    }
    bool dragRows(const Target&, const std::set<long>&, long) override { return true; }
    void editCell(const Target& t, const std::string& column, long row, const std::string& text) override {
        record("edit cell " + t.name + " " + column + " " + std::to_string(row) + " " + text);
    }

    std::vector<Item> openContextMenu(const Target& t, long row) override {
        record("context " + t.name + " " + std::to_string(row));
        return control(t).items;
    }
    // The choice is logged before the result is known, so an item without an action leaves a line
    // too.
    bool chooseContextMenuItem(const Target& t, std::size_t index) override {
        record("context choose " + control(t).items.at(index).title);
        return control(t).items.at(index).hasAction;
    }
    bool drop(const Target& t, const std::vector<std::string>& paths) override {
        record("drop " + std::to_string(paths.size()) + " on " + t.name);
        return true;
    }
    long dividerCount(const Target& t) override { return control(t).dividers; }
    double dragDivider(const Target&, long, double position) override { return position; }

    bool runsApplication() const override { return application; }
    std::map<std::string, std::vector<Item>> menus;  // by path joined with "/", "" the bar
    // {"File", "Recent"} looks up "File/Recent" and an empty path looks up "". A menu the test did
    // not list throws std::out_of_range, not Error.
    std::vector<Item> menuItems(const std::vector<std::string>& path) override {
        std::string key;
        for (const auto& p : path) key += (key.empty() ? "" : "/") + p;
        return menus.at(key);
    }
    void performMenuItem(const std::vector<std::string>& path) override {
        std::string key;
        for (const auto& p : path) key += (key.empty() ? "" : "/") + p;
        record("menu " + key);
    }
    // The key is logged as its code number, so 'a' with no modifiers reads "key 97 0". The result
    // is false for every key.
    bool pressKey(char16_t key, Modifiers m) override {
        record("key " + std::to_string(key) + " " + std::to_string(m));
        return false;
    }
    void postKey(char16_t key, Modifiers m) override {
        record("post " + std::to_string(key) + " " + std::to_string(m));
    }
    void setHeldModifiers(Modifiers m) override { held = m; }
    // Returns at once, without sleeping. Whole seconds are logged, so half a second reads "wait
    // 0".
    void wait(double seconds, const std::string& mode) override {
        record("wait " + std::to_string(static_cast<int>(seconds)) + (mode.empty() ? "" : " " + mode));
    }
    void hideApplication() override { record("hide"); }
    void unhideApplication() override { record("unhide"); }
    bool switchToApplication(const std::string& app) override { return app == "running"; }
    void switchBack() override { record("back"); }
};

}  // namespace automation::test
