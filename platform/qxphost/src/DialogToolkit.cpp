// The scripted user's toolkit for host dialogs: it finds dialogs and items
// by name and hands each gesture to the dialog core.

#include <memory>
#include <string>
#include <vector>

#include "DialogModel.h"
#include "DialogText.h"
#include "DialogToolkit.h"
#include "automation/Error.h"
#include "automation/Toolkit.h"
#include "qxphost/HostDialogs.h"

namespace qxphost {

using Kind = xdk::DialogControlKind;

namespace {

// Keeps no dialog state of its own: a call that needs a dialog or an item looks it up again by
// name, so a script that names a closed dialog gets an error and not a stale pointer.
struct DialogToolkit : automation::Toolkit {
    explicit DialogToolkit(HostDialogs& core) : core(core) {}
    // Borrowed and not owned, so the core has to outlive the toolkit.
    HostDialogs& core;

    // The lookup for calls that need the dialog to exist. hasWindow asks the core directly
    // instead, because there a missing dialog is an ordinary answer.
    xdk::DialogRef dialog(const std::string& window) const {
        xdk::DialogRef d = core.find(window);
        if (d == nullptr) throw automation::Error("There is no host dialog " + quotedText(window) + ".");
        return d;
    }
    // Reports a missing dialog before a missing item. The reference leads to what the core found
    // and is no copy; callers here use it within the one call.
    HostControl& control(const automation::Target& t) {
        xdk::DialogRef d = dialog(t.window);
        HostControl* c = core.findControl(d, t.name);
        if (c == nullptr)
            throw automation::Error("The host dialog " + dialogName(*d) + " has no item " + quotedText(t.name) + ".");
        return *c;
    }
    // [[noreturn]] lets overrides that must return a value, such as dividerCount, consist of this
    // call alone.
    [[noreturn]] static void unsupported(const std::string& what) {
        throw automation::Error("A host dialog cannot " + what + ".");
    }

    bool hasWindow(const std::string& window) const override { return core.find(window) != nullptr; }
    std::string describeWindow(const std::string& window) override { return dialogName(*dialog(window)); }
    void resizeWindow(const std::string&, double, double) override { unsupported("be resized"); }
    void closeWindow(const std::string& window) override { core.closeByUser(dialog(window)); }
    void toggleFullScreen(const std::string&) override { unsupported("go full screen"); }

    automation::ControlKind kind(const automation::Target& t) override {
        using CK = automation::ControlKind;
        const HostControl& c = control(t);
        switch (c.kind) {
            case Kind::button:
            case Kind::defaultButton:
            case Kind::cancelButton:
            case Kind::dismissButton: return CK::button;
            // A picture button counts as a pull-down only while its menu has entries, so the same
            // item can change kind when its menu is filled or emptied.
            case Kind::pictureButton: return c.menu.empty() ? CK::button : CK::pullDown;
            case Kind::checkBox:
            case Kind::radioButton:
            case Kind::pictureCheckBox: return CK::checkBox;
            case Kind::popUp: return CK::popUp;
            case Kind::editText: return CK::textField;
            case Kind::list:
            case Kind::columnList: return CK::table;
            default: return CK::other;
        }
    }
    void checkReachable(const automation::Target& t, const std::string& what) override {
        // Passes the name and not a found item, unlike press, so finding the item is left to the
        // core together with the check.
        core.reachableControl(dialog(t.window), t.name, what);
    }
    bool press(const automation::Target& t) override { return core.press(dialog(t.window), control(t)); }
    automation::CheckState checkState(const automation::Target& t) override {
        // There is no mixed state: a value of 2 or -1 reads as on, just like 1.
        return control(t).value != 0 ? automation::CheckState::on : automation::CheckState::off;
    }
    // Separators stay in the list as hidden, disabled items, so a position here equals the
    // position in the menu: with entries A, separator, B, the item B is at index 2.
    std::vector<automation::Item> items(const automation::Target& t) override {
        std::vector<automation::Item> out;
        for (const MenuEntry& e : control(t).menu) {
            automation::Item item;
            item.title = e.separator ? "-" : e.title;
            item.enabled = !e.separator;
            item.hidden = e.separator;
            item.separator = e.separator;
            out.push_back(item);
        }
        return out;
    }
    void chooseItem(const automation::Target& t, std::size_t index) override {
        core.chooseItem(dialog(t.window), control(t), index);
    }
    void chooseRow(const automation::Target&, long) override { unsupported("choose a radio row"); }

    bool isEditable(const automation::Target& t) override { return control(t).kind == Kind::editText; }
    bool isEditing(const automation::Target& t) override {
        // The item in the target must exist even when nothing is being edited, since control()
        // throws for an unknown name before the comparison can answer false.
        return core.editingItem(dialog(t.window)) == control(t).item;
    }
    void beginEditing(const automation::Target& t, bool selectAll) override {
        core.beginEditing(dialog(t.window), control(t), selectAll);
    }
    void insertText(const automation::Target& t, const std::string& text) override {
        core.insertText(dialog(t.window), control(t), text);
    }
    void paste(const automation::Target& t, const std::string& text) override {
        // Pasting takes the same path as typing: the text comes as an argument, and no clipboard
        // is read here.
        core.insertText(dialog(t.window), control(t), text);
    }
    void deleteBackward(const automation::Target& t) override { core.deleteBackward(dialog(t.window), control(t)); }
    void endEditing(const std::string& window) override { core.endEditing(dialog(window)); }

    // Works for any kind of item; one without rows gives 0 and no error.
    long rowCount(const automation::Target& t) override { return static_cast<long>(control(t).rows.size()); }
    std::string rowText(const automation::Target& t, long row) override {
        return core.rowText(dialog(t.window), control(t), row);
    }
    bool allowsMultipleSelection(const automation::Target&) override { return true; }
    void selectRows(const automation::Target& t, const std::set<long>& rows) override {
        core.selectRows(dialog(t.window), control(t), rows);
    }
    // Here a refusal is an answer, false, and not an error as in editCell.
    bool dragRows(const automation::Target&, const std::set<long>&, long) override { return false; }
    void editCell(const automation::Target&, const std::string&, long, const std::string&) override {
        unsupported("edit list cells in place");
    }

    std::vector<automation::Item> openContextMenu(const automation::Target&, long) override {
        unsupported("show a context menu");
    }
    bool chooseContextMenuItem(const automation::Target&, std::size_t) override { unsupported("show a context menu"); }
    bool drop(const automation::Target& t, const std::vector<std::string>& paths) override {
        core.drop(dialog(t.window), control(t), paths);
        // True says only that the core's call came back; a refusal can reach the script only as an
        // exception.
        return true;
    }
    long dividerCount(const automation::Target&) override { unsupported("split views"); }
    double dragDivider(const automation::Target&, long, double) override { unsupported("split views"); }

    std::vector<automation::Item> menuItems(const std::vector<std::string>&) override {
        unsupported("show the menu bar");
    }
    void performMenuItem(const std::vector<std::string>&) override { unsupported("show the menu bar"); }
    bool pressKey(char16_t key, automation::Modifiers modifiers) override {
        // The modifiers are tested first: with any of them held, the core never sees the key and
        // it counts as not handled.
        return modifiers == 0 && core.pressKey(key);
    }
    void postKey(char16_t, automation::Modifiers) override {}
    void setHeldModifiers(automation::Modifiers) override {}
    // Returns at once, without letting any time pass.
    void wait(double, const std::string&) override {}
    void hideApplication() override {}
    void unhideApplication() override {}
    bool switchToApplication(const std::string&) override { return false; }
    void switchBack() override {}
};

}  // namespace

std::unique_ptr<automation::Toolkit> makeDialogToolkit(HostDialogs& core) {
    // The caller owns the toolkit and reaches it only through the base type, since DialogToolkit
    // is local to this file.
    return std::make_unique<DialogToolkit>(core);
}

}  // namespace qxphost
