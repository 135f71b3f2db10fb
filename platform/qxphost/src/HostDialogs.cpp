/*
 * Runs dialogs whose behaviour lives in registered callbacks, sending each stage and each user
 * action to them as a message record. build() asks the callback for a resource, makes the controls
 * from it and appends the dialog to order_, whose last entry is the front dialog. User actions
 * change the control first and then report the hit, so the callback reads the new state. A
 * callback may close the dialog or rebuild its controls during a message, which is why `open` is
 * tested again and item numbers are kept instead of references. finish() marks a dialog closed but
 * leaves its object in dialogs_.
 */
#include "qxphost/HostDialogs.h"

#include <algorithm>
#include <cstdio>

#include "DialogModel.h"
#include "DialogText.h"
#include "DialogToolkit.h"
#include "ResourceFiles.h"
#include "automation/Error.h"
#include "automation/User.h"
#include "foundation/Strings.h"
#include "qxphost/CallbackRegistry.h"
#include "xdk/MetalistGroup.h"

namespace qxphost {

namespace {

using xdk::DialogControlKind;
using Kind = DialogControlKind;

struct KindName {
    Kind kind;
    const char* name;
};
// Read in both directions, by controlKindName and controlKindFromName. A kind without a row here
// prints as "unknown" and cannot be named in a resource.
constexpr KindName kKindNames[] = {
    {Kind::staticText, "staticText"},       {Kind::button, "button"},
    {Kind::defaultButton, "defaultButton"}, {Kind::cancelButton, "cancelButton"},
    {Kind::dismissButton, "dismissButton"}, {Kind::checkBox, "checkBox"},
    {Kind::radioButton, "radioButton"},     {Kind::popUp, "popUp"},
    {Kind::editText, "editText"},           {Kind::pictureCheckBox, "pictureCheckBox"},
    {Kind::pictureButton, "pictureButton"}, {Kind::picture, "picture"},
    {Kind::progressBar, "progressBar"},     {Kind::list, "list"},
    {Kind::columnList, "columnList"},
};

std::string hex(std::int32_t v) {
    char buf[16];
    // The cast prints a negative value by its bits: -1 gives 0xFFFFFFFF. Ten characters and the
    // terminator fit the buffer.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
    return buf;
}

std::string hexColor(std::uint32_t rgb) {
    char buf[8];
    // The mask limits the number to six digits, so "#", the digits and the terminator fill the
    // eight bytes exactly. 0x12FF8000 gives #FF8000.
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

std::string stateName(std::int32_t state) {
    switch (state) {
        case xdk::kControlHidden: return "hidden";
        case xdk::kControlDisabled: return "disabled";
        default: return "enabled";
    }
}

bool isAllDigits(const std::string& s) {
    // Fewer than ten digits keeps the number within int, so the std::stoi in findControl cannot
    // overflow. The largest accepted text is 999999999.
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a control shows as its text.
std::string shownText(const HostControl& c) {
    switch (c.kind) {
        case Kind::editText: return c.text;
        case Kind::popUp:
            // A value outside the menu, such as -1, shows no text.
            if (c.value >= 0 && static_cast<std::size_t>(c.value) < c.menu.size()) return c.menu[c.value].title;
            return {};
        default: return c.title;
    }
}

// Covers the ways out of runModal. After a normal close `open` is already false and nothing
// happens; when an exception passes through, the dialog leaves order_ without a kClosing message,
// so no callback runs during unwinding.
struct DialogGuard {
    HostDialogs& core;
    xdk::XTDialog& dialog;
    std::vector<xdk::DialogRef>& order;
    ~DialogGuard() {
        // A modal dialog that an error ends is gone as well.
        if (dialog.open) {
            dialog.open = false;
            std::erase(order, &dialog);
        }
    }
};

}  // namespace

const char* controlKindName(DialogControlKind kind) {
    for (const auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "unknown";
}

// `out` is left untouched for an unknown name, so in build() such a control keeps the kind that
// HostControl starts with.
bool controlKindFromName(const std::string& name, DialogControlKind& out) {
    for (const auto& k : kKindNames)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

const std::vector<std::string>& dragPaths(xdk::DragRef drag) {
    // The function returns a reference, so a null drag needs an empty list that outlives the call.
    static const std::vector<std::string> none;
    return drag ? drag->paths : none;
}

// ---- the core ----------------------------------------------------------------

HostDialogs::HostDialogs(CallbackRegistry& callbacks) : callbacks_(callbacks), toolkit_(makeDialogToolkit(*this)) {
    automation::User::shared().registerToolkit(*toolkit_);
}

HostDialogs::~HostDialogs() { automation::User::shared().unregisterToolkit(*toolkit_); }

xdk::DialogRef HostDialogs::current() const {
    // finish() does not reset current_, so it may still point to a closed dialog. In that case the
    // front dialog takes over, or nullptr when none is open.
    if (current_ != nullptr && current_->open) return current_;
    return order_.empty() ? nullptr : order_.back();
}

// While a procedure runs, its dialog is current; a dialog it opens or brings
// to the front becomes current until the procedure returns, when the
// current dialog is the one it was before.
struct HostDialogs::CurrentScope {
    HostDialogs& core;
    xdk::DialogRef saved;
    CurrentScope(HostDialogs& core, xdk::DialogRef dialog) : core(core), saved(core.current_) {
        core.current_ = dialog;
    }
    // Done in the destructor so that the earlier dialog also comes back when the callback throws.
    // Nested messages unwind in reverse order.
    ~CurrentScope() { core.current_ = saved; }
};

xdk::DialogRef HostDialogs::resolve(xdk::DialogRef dialog) const {
    if (dialog == nullptr) return current();
    // The pointer is compared with the known dialogs before it is read, so one that belongs to no
    // dialog here gives nullptr and is not dereferenced. A closed dialog gives nullptr too.
    for (const auto& d : dialogs_)
        if (d.get() == dialog) return d->open ? dialog : nullptr;
    return nullptr;
}

// Passes one message to the callbacks of the dialog's code and returns the record as they left it;
// callers read answers such as `result` and `resources` from it. `dialog` must not be null.
xdk::DialogMessageRec HostDialogs::send(xdk::DialogRef dialog, std::int32_t message, xdk::DialogItem item,
                                        std::int32_t subEvent, std::int32_t value1, std::int32_t value2,
                                        xdk::DragRef drag) {
    xdk::DialogMessageRec rec;
    rec.header.cbCode = dialog->code;
    rec.dialog = dialog;
    rec.dialogID = dialog->id;
    rec.message = message;
    rec.item = item;
    rec.subEvent = subEvent;
    rec.value1 = value1;
    rec.value2 = value2;
    rec.drag = drag;
    // Logged before the call, so messages that the callback itself causes follow this one. Message
    // 2 to dialog 3 for item 5 with sub-event 1 reads "3 0x00000002 item 5 sub 1".
    messages_.push_back(std::to_string(dialog->id) + " " + hex(message) + " item " + std::to_string(item) + " sub " +
                        std::to_string(subEvent));
    const CurrentScope scope(*this, dialog);
    callbacks_.call(dialog->code, &rec);
    return rec;
}

xdk::XTError HostDialogs::build(xdk::XTDialog& d) {
    // kDescribe goes out before the dialog is open or in order_. If the resource it names is not
    // found, build() returns an error and the dialog has never been visible to the user.
    const xdk::DialogMessageRec described = send(&d, xdk::dlgmsg::kDescribe);
    // A callback that names no resource file gets the current one.
    const xdk::ResFileRef res = described.resources ? described.resources : currentResources_;
    const nlohmann::json* dlog = findResource(res, "DLOG", described.result);
    if (dlog == nullptr || !dlog->is_object()) return xdk::kXTErrNotFound;
    d.resourceID = described.result;
    d.title = textMember(*dlog, "title");
    if (auto items = dlog->find("items"); items != dlog->end() && items->is_array()) {
        for (const auto& entry : *items) {
            // Entries without an integer item number are skipped, since controls are addressed by
            // that number.
            if (!entry.is_object() || !entry.contains("item") || !entry["item"].is_number_integer()) continue;
            HostControl c;
            c.item = entry["item"].get<std::int32_t>();
            controlKindFromName(textMember(entry, "kind", "staticText"), c.kind);
            c.title = textMember(entry, "title");
            if (c.kind == Kind::editText) c.text = c.title;
            // The first entry for an item number wins: of two entries with item 4 the second is
            // dropped. This keeps item numbers unique within a dialog.
            if (d.control(c.item) == nullptr) d.controls.push_back(std::move(c));
        }
    }
    // Searches by title or kind take the first match, so this order makes the lowest item number
    // win.
    std::sort(d.controls.begin(), d.controls.end(), [](const auto& a, const auto& b) { return a.item < b.item; });
    d.open = true;
    order_.push_back(&d);
    // Set after the scope of kDescribe has put the earlier dialog back. The messages below save
    // and restore this value, so the new dialog is still current when build() returns.
    current_ = &d;
    automation::User::shared().registerToolkit(*toolkit_);  // in front of a toolkit started later
    send(&d, xdk::dlgmsg::kPrepare);
    // The callback may close the dialog in any of these stages, and the later ones are then left
    // out. The return value is still kNoErr, and runModal then hands out the result at once.
    if (d.open) send(&d, xdk::dlgmsg::kCreateControls);
    if (d.open) send(&d, xdk::dlgmsg::kInit);
    return xdk::kNoErr;
}

xdk::XTDialog* HostDialogs::newDialog(xdk::CBCode code) {
    // Without an active callback nobody could describe the dialog, so none is made and no ID is
    // used up.
    if (!callbacks_.anyActive(code)) return nullptr;
    // Each dialog is allocated on its own, so its address stays the same when dialogs_ grows.
    // Callers hold such pointers while nested dialogs are added.
    xdk::XTDialog& d = *dialogs_.emplace_back(std::make_unique<xdk::XTDialog>());
    d.id = nextID_++;
    d.code = code;
    return &d;
}

// Blocks until the dialog is closed, carrying out one step of the scripted user per round. Steps
// may open further modal dialogs, whose loops then run inside this one. outResult may be null and
// is written only on success.
xdk::XTError HostDialogs::runModal(xdk::CBCode code, std::int32_t* outResult) {
    xdk::XTDialog* made = newDialog(code);
    if (made == nullptr) return xdk::kXTErrNotFound;
    xdk::XTDialog& d = *made;
    d.modal = true;
    DialogGuard guard{*this, d, order_};
    if (const xdk::XTError err = build(d); err != xdk::kNoErr) return err;
    while (d.open) {
        // The host idles the dialog while it waits for the user.
        send(&d, xdk::dlgmsg::kIdle);
        if (!d.open) break;
        // With no step left nothing more would close the dialog, so an error ends the loop that
        // would otherwise run forever.
        if (!automation::User::shared().performNextStep())
            throw automation::Error("The scripted user has no more actions, but the host dialog " + dialogName(d) +
                                    " is still open.");
    }
    if (outResult) *outResult = d.result;
    return xdk::kNoErr;
}

xdk::XTError HostDialogs::openModeless(xdk::CBCode code, xdk::DialogRef* out) {
    xdk::XTDialog* d = newDialog(code);
    if (d == nullptr) return xdk::kXTErrNotFound;
    if (const xdk::XTError err = build(*d); err != xdk::kNoErr) return err;
    if (out) *out = d;
    return xdk::kNoErr;
}

void HostDialogs::finish(xdk::XTDialog& d, std::int32_t result) {
    // `closing` stops re-entry: a callback that closes the dialog again during kClosing returns
    // here and gets no second message. The first result stays.
    if (!d.open || d.closing) return;
    d.closing = true;
    d.result = result;
    send(&d, xdk::dlgmsg::kClosing);
    // Cleared after kClosing, so the callback can still reach the dialog through resolve() and
    // read its controls.
    d.open = false;
    std::erase(order_, &d);
    std::erase_if(editing_, [&](const auto& e) { return e.first == &d; });
}

xdk::XTError HostDialogs::close(xdk::DialogRef dialog) {
    xdk::DialogRef d = resolve(dialog);
    if (d == nullptr) return xdk::kXTErrNotFound;
    finish(*d, xdk::kDialogCancelled);
    return xdk::kNoErr;
}

// Validation can refuse with kDialogKeepOpen, and the dialog then stays as it is. If the callback
// closes the dialog itself during kAccept, the result of that close stands, because the finish()
// below finds it no longer open.
void HostDialogs::pressDefault(xdk::XTDialog& d) {
    const xdk::DialogMessageRec validated = send(&d, xdk::dlgmsg::kValidate);
    if (!d.open || validated.result == xdk::kDialogKeepOpen) return;
    send(&d, xdk::dlgmsg::kAccept);
    finish(d, xdk::kDialogAccepted);
}

void HostDialogs::cancel(xdk::XTDialog& d) {
    // The answer to kCancel is not looked at, so a callback cannot keep the dialog open here.
    send(&d, xdk::dlgmsg::kCancel);
    finish(d, xdk::kDialogCancelled);
}

void HostDialogs::closeByUser(xdk::DialogRef dialog) {
    // The test of `closing` avoids a kCancel message to a dialog that is already on its way out.
    if (dialog != nullptr && dialog->open && !dialog->closing) cancel(*dialog);
}

bool HostDialogs::pressKey(char16_t key) {
    if (order_.empty()) return false;
    Kind wanted;
    // Return and Enter (0x03) press the default button, Escape (0x1B) the cancel button. Other
    // keys return false and are left to the caller.
    if (key == u'\r' || key == 0x03)
        wanted = Kind::defaultButton;
    else if (key == 0x1B)
        wanted = Kind::cancelButton;
    else
        return false;
    xdk::XTDialog& d = *order_.back();
    for (HostControl& c : d.controls) {
        if (c.kind != wanted) continue;
        // The first button of the wanted kind decides. If it is hidden or disabled the key does
        // nothing, and no later button is tried.
        if (c.state != xdk::kControlEnabled) return false;
        endEditing(&d);
        return press(&d, c);
    }
    return false;
}

void HostDialogs::bringToFront(xdk::DialogRef dialog) {
    if (dialog == nullptr || !dialog->open) return;
    // Removed before it is added again, so a dialog stands in order_ once. With A, B, C in it,
    // bringing A forward gives B, C, A.
    std::erase(order_, dialog);
    order_.push_back(dialog);
    current_ = dialog;
}

void HostDialogs::forgetResourceFile(xdk::ResFileRef res) {
    // build() falls back on this pointer, so it must not outlast the file.
    if (currentResources_ == res) currentResources_ = nullptr;
}

std::vector<xdk::DialogRef> HostDialogs::openDialogs() const {
    return std::vector<xdk::DialogRef>(order_.rbegin(), order_.rend());
}

xdk::DialogRef HostDialogs::find(const std::string& name) const {
    if (order_.empty()) return nullptr;
    if (name.empty()) return order_.back();
    // Searched from the front, so of two dialogs with the same title the front one is found. A
    // bare number is compared with the resource ID; the dialog's own ID needs the form "dialog 3".
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const xdk::XTDialog& d = **it;
        if (d.title == name || name == "dialog " + std::to_string(d.id) || name == std::to_string(d.resourceID))
            return *it;
    }
    return nullptr;
}

HostControl* HostDialogs::findControl(xdk::DialogRef dialog, const std::string& name) const {
    if (dialog == nullptr) return nullptr;
    // A name of one to nine digits is taken as an item number and not compared with titles: "12"
    // means item 12.
    if (isAllDigits(name)) return dialog->control(std::stoi(name));
    for (auto& c : dialog->controls)
        if (!c.title.empty() && c.title == name) return &c;
    return nullptr;
}

// Finds a control the user could really operate, or throws an error that names the obstacle.
// `dialog` must not be null. The reference holds until a callback rebuilds the controls.
HostControl& HostDialogs::reachableControl(xdk::DialogRef dialog, const std::string& name, const std::string& what) {
    HostControl* c = findControl(dialog, name);
    if (c == nullptr)
        throw automation::Error("The host dialog " + dialogName(*dialog) + " has no item " + quotedText(name) + ".");
    const std::string described = "The " + what + " " + quotedText(name) + " of the host dialog " + dialogName(*dialog);
    if (c->state == xdk::kControlHidden) throw automation::Error(described + " is hidden.");
    if (c->state == xdk::kControlDisabled) throw automation::Error(described + " is disabled.");
    // A modal dialog in front keeps the user from the ones behind it.
    if (!order_.empty() && order_.back() != dialog && order_.back()->modal)
        throw automation::Error(described + " is behind the modal dialog " + dialogName(*order_.back()) + ".");
    return *c;
}

void HostDialogs::hit(xdk::XTDialog& d, xdk::DialogItem item, std::int32_t subEvent) {
    // Does nothing once the dialog is closed, so callers can send several sub-events in a row
    // without testing in between.
    if (d.open) send(&d, xdk::dlgmsg::kItemHit, item, subEvent);
}

// Acts out a click. The control's new value is set before the callback hears of it; false means
// that this kind does not react to clicks, as with static text or a pop-up.
bool HostDialogs::press(xdk::DialogRef dialog, HostControl& c) {
    xdk::XTDialog& d = *dialog;
    const xdk::DialogItem item = c.item;  // `c` may go when the procedure rebuilds controls
    switch (c.kind) {
        case Kind::button: hit(d, item, xdk::dlgsub::kClicked); return true;
        case Kind::defaultButton:
            hit(d, item, xdk::dlgsub::kClicked);
            // The callback may have closed the dialog on the click itself. Acceptance follows only
            // when it has not.
            if (d.open) pressDefault(d);
            return true;
        case Kind::cancelButton:
        case Kind::dismissButton:
            hit(d, item, xdk::dlgsub::kClicked);
            if (d.open) cancel(d);
            return true;
        case Kind::checkBox: c.value = c.value ? 0 : 1; break;
        case Kind::pictureCheckBox:
            c.value = c.value ? 0 : 1;
            // With both pictures 0 the control keeps the one it has. With pictureOff 500 and
            // pictureOn 501, a click on an unchecked box shows 501.
            if (c.pictureOn != 0 || c.pictureOff != 0) c.picture = c.value ? c.pictureOn : c.pictureOff;
            break;
        case Kind::radioButton:
            // Group 0 means no group, and the other buttons are then left alone. The loop also
            // clears the clicked button itself, so its value must be set afterwards.
            for (auto& other : d.controls)
                if (other.kind == Kind::radioButton && c.radioGroup != 0 && other.radioGroup == c.radioGroup)
                    other.value = 0;
            c.value = 1;
            break;
        case Kind::pictureButton:
            hit(d, item, xdk::dlgsub::kMouseDown);
            hit(d, item, xdk::dlgsub::kStillDown);
            break;
        case Kind::columnList: {
            // A click on the first column's header: sorted ascending by it,
            // or the other way round when it was already.
            const xdk::DialogItem column = c.firstColumn();
            // True when the list is already sorted ascending by this column, which turns the order
            // round. Repeated clicks give ascending, descending, ascending.
            const bool ascending = c.sortColumn == column && c.sortOrder == xdk::kSortAscending;
            c.sortColumn = column;
            c.sortOrder = ascending ? xdk::kSortDescending : xdk::kSortAscending;
            if (c.drawing) sortRows(dialog, c);
            hit(d, item, xdk::dlgsub::kSortChanged);
            hit(d, item, xdk::dlgsub::kSortChanged);
            return true;
        }
        default: return false;
    }
    hit(d, item, xdk::dlgsub::kClicked);
    return true;
}

// `index` counts from 0 with dividers included and is not checked here. A pop-up stores it as its
// value and reports kChanged.
void HostDialogs::chooseItem(xdk::DialogRef dialog, HostControl& c, std::size_t index) {
    xdk::XTDialog& d = *dialog;
    const xdk::DialogItem item = c.item;
    if (c.kind == Kind::pictureButton) {
        // The button pops its menu while held; the procedure asks which item
        // the user let go on (popUpMenu).
        c.pendingMenuChoice = static_cast<std::int32_t>(index);
        hit(d, item, xdk::dlgsub::kMouseDown);
        hit(d, item, xdk::dlgsub::kStillDown);
        // Looked up again by item number, because the callback may have rebuilt the controls. -1
        // means no choice is waiting, so a later press does not pick up this one.
        if (HostControl* again = d.control(item)) again->pendingMenuChoice = -1;
        hit(d, item, xdk::dlgsub::kClicked);
        return;
    }
    c.value = static_cast<std::int32_t>(index);
    hit(d, item, xdk::dlgsub::kChanged);
}

xdk::DialogItem HostDialogs::editingItem(xdk::DialogRef dialog) const {
    // editing_ holds at most one field for a dialog; 0 means that none is being edited.
    for (const auto& [d, item] : editing_)
        if (d == dialog) return item;
    return 0;
}

void HostDialogs::beginEditing(xdk::DialogRef dialog, HostControl& field, bool selectAll) {
    // Selections count UTF-16 units, not the bytes of the stored UTF-8: "Größe" has length 5,
    // although it takes 7 bytes.
    const auto length = static_cast<std::int32_t>(foundation::utf16FromUtf8(field.text).size());
    // A newly entered field gets its caret at the end. Coming back to the field already being
    // edited keeps the selection, unless all is to be selected.
    if (editingItem(dialog) != field.item || selectAll) {
        field.selectionStart = selectAll ? 0 : length;
        field.selectionEnd = length;
    }
    std::erase_if(editing_, [&](const auto& e) { return e.first == dialog; });
    editing_.emplace_back(dialog, field.item);
}

void HostDialogs::endEditing(xdk::DialogRef dialog) {
    std::erase_if(editing_, [&](const auto& e) { return e.first == dialog; });
}

void HostDialogs::insertText(xdk::DialogRef dialog, HostControl& field, const std::string& text) {
    std::u16string units = foundation::utf16FromUtf8(field.text);
    const auto size = static_cast<std::int32_t>(units.size());
    // The selection may have been set in either direction or lie beyond a text that has since
    // become shorter, so it is ordered and clamped first.
    const std::int32_t start = std::clamp(std::min(field.selectionStart, field.selectionEnd), 0, size);
    const std::int32_t end = std::clamp(std::max(field.selectionStart, field.selectionEnd), 0, size);
    const std::u16string inserted = foundation::utf16FromUtf8(text);
    if (static_cast<std::int32_t>(units.size()) - (end - start) + static_cast<std::int32_t>(inserted.size()) >
        field.maxLength) {
        // The field is full: the key beeps and changes nothing.
        automation::User::shared().recordBeep();
        return;
    }
    // Replaces the selection and leaves the caret behind the new text. With "12345", selection 1
    // to 3 and "9" typed, the length check sees 5 - 2 + 1 = 4, the text becomes "1945" and the
    // caret stands at 2.
    units.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), inserted);
    field.text = foundation::utf8FromUtf16(units);
    field.selectionStart = field.selectionEnd = start + static_cast<std::int32_t>(inserted.size());
    hit(*dialog, field.item, xdk::dlgsub::kChanged);
}

void HostDialogs::deleteBackward(xdk::DialogRef dialog, HostControl& field) {
    std::u16string units = foundation::utf16FromUtf8(field.text);
    const auto size = static_cast<std::int32_t>(units.size());
    std::int32_t start = std::clamp(std::min(field.selectionStart, field.selectionEnd), 0, size);
    const std::int32_t end = std::clamp(std::max(field.selectionStart, field.selectionEnd), 0, size);
    // Without a selection the unit before the caret goes: "abc" with the caret at 2 becomes "ac"
    // with the caret at 1. At the start of the text there is nothing to delete, so it beeps and no
    // kChanged is sent.
    if (start == end) {
        if (start == 0) {
            automation::User::shared().recordBeep();
            return;
        }
        --start;
    }
    units.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    field.text = foundation::utf8FromUtf16(units);
    field.selectionStart = field.selectionEnd = start;
    hit(*dialog, field.item, xdk::dlgsub::kChanged);
}

void HostDialogs::selectRows(xdk::DialogRef dialog, HostControl& list, const std::set<long>& rows) {
    // Replaces the whole selection: rows not in the set are deselected. Row numbers count from 0,
    // and those beyond the list have no effect.
    for (std::size_t r = 0; r < list.rows.size(); ++r) list.rows[r].selected = rows.count(static_cast<long>(r)) != 0;
    hit(*dialog, list.item, xdk::dlgsub::kClicked);
}

// Has the XTension's procedure draw one row, so that `drawn` holds the output of this call alone.
// Does nothing for a row out of range or a list without a procedure.
void HostDialogs::drawRow(xdk::DialogRef dialog, HostControl& list, long row) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.rows.size() || list.drawProc == nullptr) return;
    list.rows[row].drawn.clear();
    const std::vector<std::uint8_t> data = list.rows[row].data;  // the procedure may change the row
    // A copy, like the row data, so the pointers in the record stay good while the procedure runs.
    // The first kMetalistData item counts, and hasItem tells an empty one from none.
    std::vector<std::uint8_t> itemData;
    bool hasItem = false;
    if (const auto& items = list.rows[row].metalist)
        for (const MetalistItem& i : *items)
            if (i.tag == xdk::kMetalistData) {
                itemData = i.data;
                hasItem = true;
                break;
            }
    xdk::ListDrawRec rec;
    rec.request = xdk::kListDraw;
    rec.dialog = dialog;
    rec.item = list.item;
    rec.row = static_cast<std::int32_t>(row);
    rec.selected = list.rows[row].selected;
    rec.rowData = data.data();
    rec.rowDataLength = static_cast<std::uint32_t>(data.size());
    if (hasItem) {
        rec.itemData = itemData.data();
        rec.itemDataLength = static_cast<std::uint32_t>(itemData.size());
    }
    // The procedure is called directly and not through send(), so its dialog has to be made
    // current here.
    const CurrentScope scope(*this, dialog);
    list.drawProc(&rec);
}

std::string HostDialogs::rowText(xdk::DialogRef dialog, HostControl& list, long row) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.rows.size()) return {};
    const ListRow& r = list.rows[row];
    // A filled cell of the first column is used without calling the draw procedure.
    if (auto it = r.cells.find(list.firstColumn()); it != r.cells.end() && !it->second.empty()) return it->second;
    drawRow(dialog, list, row);
    for (const std::string& text : list.rows[row].drawn)
        if (text.rfind("icon ", 0) != 0) return text;
    return {};
}

void HostDialogs::sortRows(xdk::DialogRef dialog, HostControl& list) {
    // Order 0 means unsorted, and fewer than two rows need no comparing.
    if (list.sortOrder == 0 || list.rows.size() < 2) return;
    // Rows are compared by their index before the sort, so a compare
    // procedure can read the rows as they are.
    std::vector<std::int32_t> index(list.rows.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<std::int32_t>(i);
    const xdk::DialogItem column = list.sortColumn != 0 ? list.sortColumn : list.firstColumn();
    auto compare = [&](std::int32_t a, std::int32_t b) -> std::int32_t {
        if (list.compareProc) return list.compareProc(dialog, list.item, a, b);
        const auto& ca = list.rows[a].cells;
        const auto& cb = list.rows[b].cells;
        const std::string ta = ca.count(column) ? ca.at(column) : std::string();
        const std::string tb = cb.count(column) ? cb.at(column) : std::string();
        // Cells compare as plain strings, so "10" comes before "9". A missing cell counts as empty
        // and comes first when ascending.
        return ta < tb ? -1 : (tb < ta ? 1 : 0);
    };
    const bool descending = list.sortOrder == xdk::kSortDescending;
    std::stable_sort(index.begin(), index.end(), [&](std::int32_t a, std::int32_t b) {
        const std::int32_t c = compare(a, b);
        // Descending order turns the comparison round and not the finished list, so equal rows
        // keep their earlier order: B1, A, B2 becomes B1, B2, A.
        return descending ? c > 0 : c < 0;
    });
    std::vector<ListRow> sorted;
    sorted.reserve(index.size());
    // `index` holds each row number once, so each row is moved once. The moves wait until sorting
    // is over because compare() still reads the rows.
    for (std::int32_t i : index) sorted.push_back(std::move(list.rows[i]));
    list.rows = std::move(sorted);
}

namespace {

// A drag entering a list: the host draws its drop highlight over it.
void dragEntered(xdk::XTDialog& d, xdk::DialogItem item) {
    if (HostControl* c = d.control(item); c != nullptr && c->isList()) c->dropHighlight = true;
}

}  // namespace

// The files are dragged over the target, then dropped on it or taken away:
// either way the drag is over, and its highlight and cursor go.
void HostDialogs::endDrag(xdk::DialogRef dialog, HostControl& target, const std::vector<std::string>& paths,
                          bool dropped) {
    // Lives on the stack, so the pointer in the messages is good only until this function returns.
    xdk::XTDrag drag{paths};
    xdk::XTDialog& d = *dialog;
    // Kept because a callback may rebuild the controls, after which `target` must not be used.
    const xdk::DialogItem item = target.item;
    dragEntered(d, item);
    send(&d, xdk::dlgmsg::kDragEnter, item, 0, 0, 0, &drag);
    if (d.open) send(&d, xdk::dlgmsg::kDragWithin, item, 0, 0, 0, &drag);
    if (dropped)
        if (HostControl* c = d.control(item)) c->dropHighlight = false;
    cursor_ = xdk::kCursorArrow;
    if (d.open) send(&d, dropped ? xdk::dlgmsg::kDrop : xdk::dlgmsg::kDragLeave, item, 0, 0, 0, &drag);
}

void HostDialogs::drop(xdk::DialogRef dialog, HostControl& target, const std::vector<std::string>& paths) {
    endDrag(dialog, target, paths, true);
}

void HostDialogs::dragAway(xdk::DialogRef dialog, HostControl& target, const std::vector<std::string>& paths) {
    endDrag(dialog, target, paths, false);
}

std::string HostDialogs::describe(xdk::DialogRef dialog) {
    if (dialog == nullptr) return {};
    xdk::XTDialog& d = *dialog;
    // Rows drawn by the XTension show what it draws now.
    for (HostControl& c : d.controls)
        if (c.isList() && c.drawProc != nullptr)
            for (std::size_t r = 0; r < c.rows.size(); ++r)
                if (c.rows[r].cells.empty()) drawRow(dialog, c, static_cast<long>(r));
    std::string out = "dialog " + quotedText(d.title) + " (resource " + std::to_string(d.resourceID) + ", dialog " +
                      std::to_string(d.id) + ")" + (d.modal ? " modal" : " modeless") + "\n";
    for (const HostControl& c : d.controls) {
        std::int32_t value = c.value;
        bool valid = true;
        // The value in fieldNumber's answer is reported as valid or invalid just for fields that
        // have a range.
        if (c.kind == Kind::editText) valid = c.fieldNumber(value);
        std::string line = "  item " + std::to_string(c.item) + " " + controlKindName(c.kind) + " " +
                           stateName(c.state) + " value " + std::to_string(value);
        if (c.kind == Kind::editText && c.hasRange()) line += valid ? " valid" : " invalid";
        const std::string text = shownText(c);
        if (!text.empty()) line += " " + quotedText(text);
        if (c.picture != 0) line += " picture " + std::to_string(c.picture);
        if (!c.menu.empty()) line += " items " + std::to_string(c.menu.size());
        if (c.isList()) {
            line += " rows " + std::to_string(c.rows.size());
            if (c.sortOrder != 0)
                line +=
                    " sorted " + std::to_string(c.sortColumn) + (c.sortOrder == xdk::kSortDescending ? " down" : " up");
            if (c.dropHighlight) line += " drop highlight";
        }
        if (!c.helpTag.empty()) line += " tag " + quotedText(c.helpTag);
        if (c.fontSize != 0 || c.bold) line += " font " + std::to_string(c.fontSize) + (c.bold ? " bold" : "");
        if (c.colored) line += " colors " + hexColor(c.background) + " " + hexColor(c.textColor);
        out += line + "\n";
        // A pop-up's (or picture button's) menu under it, dividers too, so a
        // script can see what it may choose.
        for (const MenuEntry& entry : c.menu)
            out += entry.separator ? std::string("    menu separator\n")
                                   : "    menu item " + quotedText(entry.title) + "\n";
        if (!c.isList()) continue;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const ListRow& row = c.rows[r];
            // Rows are printed from 1, while selectRows and drawRow count from 0: "row 1" is
            // rows[0].
            std::string rowLine = "    row " + std::to_string(r + 1);
            const std::vector<xdk::DialogItem> columns =
                c.columns.empty() ? std::vector<xdk::DialogItem>{c.item} : c.columns;
            bool anyCell = false;
            for (xdk::DialogItem column : columns)
                if (auto it = row.cells.find(column); it != row.cells.end()) {
                    rowLine += " " + quotedText(it->second);
                    anyCell = true;
                }
            // Drawn text stands in when none of the columns has a cell, so a row is not described
            // twice.
            if (!anyCell)
                for (const std::string& drawn : row.drawn) rowLine += " " + quotedText(drawn);
            if (row.selected) rowLine += " selected";
            out += rowLine + "\n";
        }
    }
    return out;
}

}  // namespace qxphost
