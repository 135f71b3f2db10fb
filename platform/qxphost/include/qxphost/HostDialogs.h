#pragma once
// The host's dialog core: dialogs run from a dialog callback code, their
// procedures called with numbered messages (xdk/DialogGroups.h), controls by
// item number, and what the user does to them. The scripted user reaches
// open dialogs through a toolkit the core registers (automation/Toolkit.h),
// so session scripts click, choose, type into and select rows of host
// dialogs with the verbs they use on Cocoa windows; items are named by number
// ("112") or by title.
//
// A modal dialog takes the scripted user's steps until it closes; when the
// steps run out while it is open, it fails with automation::Error naming it.
// A dialog that closed stays known (calls on it answer kXTErrNotFound) until
// the host goes away, so a stale reference an XTension keeps never dangles.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "xdk/DialogGroups.h"

namespace automation {
class Toolkit;
}

namespace qxphost {

class CallbackRegistry;
struct HostControl;

class HostDialogs {
public:
    explicit HostDialogs(CallbackRegistry& callbacks);
    ~HostDialogs();
    HostDialogs(const HostDialogs&) = delete;
    HostDialogs& operator=(const HostDialogs&) = delete;

    // ---- running (behind the dialog group) ----
    xdk::XTError runModal(xdk::CBCode dialogCode, std::int32_t* outResult);
    xdk::XTError openModeless(xdk::CBCode dialogCode, xdk::DialogRef* out);
    // Closes with the closing message only (as if cancelled).
    xdk::XTError close(xdk::DialogRef dialog);
    // The current dialog: the one whose procedure is being called, or one
    // that procedure opened or brought to the front since; outside a
    // procedure the one opened or brought to the front last, else the front
    // one.
    xdk::DialogRef current() const;
    // nullptr stands for current(); answers nullptr for a dialog not open.
    xdk::DialogRef resolve(xdk::DialogRef dialog) const;
    // Calls the dialog's procedure; answers the record as it came back.
    xdk::DialogMessageRec send(xdk::DialogRef dialog, std::int32_t message, xdk::DialogItem item = 0,
                               std::int32_t subEvent = 0, std::int32_t value1 = 0, std::int32_t value2 = 0,
                               xdk::DragRef drag = nullptr);
    void bringToFront(xdk::DialogRef dialog);

    // ---- bundle resources ----
    xdk::ResFileRef currentResourceFile() const { return currentResources_; }
    void useResourceFile(xdk::ResFileRef res) { currentResources_ = res; }
    // A resource file goes away: it is no longer current.
    void forgetResourceFile(xdk::ResFileRef res);

    // ---- what is open ----
    // Open dialogs, the front one first.
    std::vector<xdk::DialogRef> openDialogs() const;
    // By title, "dialog <number>" or resource id; "" the front one. nullptr
    // when no open dialog has that name.
    xdk::DialogRef find(const std::string& name) const;
    // The dialog as `dump window` shows it: title, then one line per item
    // (number, kind, state, value, text), a list's rows under it.
    std::string describe(xdk::DialogRef dialog);
    // One line per message sent: "<dialog> <message> item <n> sub <s>".
    const std::vector<std::string>& messages() const { return messages_; }

    // ---- the cursor (cursor group) ----
    // The cursor shown (xdk::kCursor*); it returns to the arrow when a drag
    // leaves or drops.
    std::int32_t cursor() const { return cursor_; }
    void setCursor(std::int32_t cursor) { cursor_ = cursor; }

    // ---- the user's gestures (the toolkit's primitives) ----
    // Each throws automation::Error when the user could not do it.
    HostControl& reachableControl(xdk::DialogRef dialog, const std::string& name, const std::string& what);
    HostControl* findControl(xdk::DialogRef dialog, const std::string& name) const;
    bool press(xdk::DialogRef dialog, HostControl& control);
    void chooseItem(xdk::DialogRef dialog, HostControl& control, std::size_t index);
    void beginEditing(xdk::DialogRef dialog, HostControl& field, bool selectAll);
    void insertText(xdk::DialogRef dialog, HostControl& field, const std::string& text);
    void deleteBackward(xdk::DialogRef dialog, HostControl& field);
    xdk::DialogItem editingItem(xdk::DialogRef dialog) const;
    void endEditing(xdk::DialogRef dialog);
    void selectRows(xdk::DialogRef dialog, HostControl& list, const std::set<long>& rows);
    // The text a row shows: its first column's cell, else what its draw
    // request drew.
    std::string rowText(xdk::DialogRef dialog, HostControl& list, long row);
    void drop(xdk::DialogRef dialog, HostControl& target, const std::vector<std::string>& paths);
    // The files dragged over the target and away again, without a drop.
    void dragAway(xdk::DialogRef dialog, HostControl& target, const std::vector<std::string>& paths);
    // The window's close box: the dialog is cancelled.
    void closeByUser(xdk::DialogRef dialog);
    // Return or Enter presses the front dialog's default button and Escape
    // its cancel button, when the button is there and enabled (editing a
    // field ends, as with a click). False when the key is not one
    // of these or the dialog has no such button: the key goes elsewhere.
    bool pressKey(char16_t key);

    // Lists: asks the row's draw procedure to draw it, recording what it drew.
    void drawRow(xdk::DialogRef dialog, HostControl& list, long row);
    // Sorts a column list by its sort column and order (compare procedure,
    // else cell text), keeping the selection with its rows.
    void sortRows(xdk::DialogRef dialog, HostControl& list);

private:
    void endDrag(xdk::DialogRef dialog, HostControl& target, const std::vector<std::string>& paths, bool dropped);
    CallbackRegistry& callbacks_;
    std::vector<std::unique_ptr<xdk::XTDialog>> dialogs_;  // every dialog made, closed ones too
    std::vector<xdk::DialogRef> order_;                    // open ones, the front one last
    xdk::DialogRef current_ = nullptr;
    struct CurrentScope;
    std::vector<std::string> messages_;
    xdk::ResFileRef currentResources_ = nullptr;
    std::int32_t cursor_ = 0;
    std::int32_t nextID_ = 1;
    std::unique_ptr<automation::Toolkit> toolkit_;
    // Per dialog: the field being edited.
    std::vector<std::pair<xdk::DialogRef, xdk::DialogItem>> editing_;

    // A new dialog for the code; nullptr when no XTension has an active
    // procedure for it.
    xdk::XTDialog* newDialog(xdk::CBCode code);
    xdk::XTError build(xdk::XTDialog& dialog);
    void finish(xdk::XTDialog& dialog, std::int32_t result);
    void pressDefault(xdk::XTDialog& dialog);
    void cancel(xdk::XTDialog& dialog);
    void hit(xdk::XTDialog& dialog, xdk::DialogItem item, std::int32_t subEvent);
};

// The files a drag holds (POSIX paths), for the data-exchange group.
const std::vector<std::string>& dragPaths(xdk::DragRef drag);

// Names of control kinds as resources and dumps write them; nullptr /
// false for unknown ones.
const char* controlKindName(xdk::DialogControlKind kind);
bool controlKindFromName(const std::string& name, xdk::DialogControlKind& out);

}  // namespace qxphost
