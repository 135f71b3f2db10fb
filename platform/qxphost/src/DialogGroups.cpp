// The dialog, dialog-control and list groups: thin calls onto the host's
// dialog core, each checking the dialog, the item and the kind it is given.

#include <algorithm>
#include <cstring>

#include "DialogModel.h"
#include "GroupTables.h"
#include "HostImpl.h"
#include "HostObjects.h"
#include "automation/User.h"
#include "foundation/Strings.h"

namespace qxphost {

namespace {

using Kind = xdk::DialogControlKind;

// The dialog core belongs to the current host, so it is looked up afresh for each call and is null
// while there is no host.
HostDialogs* core() {
    Host* h = Host::current();
    return h ? &h->impl().dialogs : nullptr;
}

// Puts the caller's reference through the core before anything is read from it. Without a host
// this gives null as well, so the calls built on it answer kXTErrNotFound, while those that ask
// the core directly answer kXTErrUnavailable.
xdk::DialogRef openDialog(xdk::DialogRef dialog) {
    HostDialogs* c = core();
    return c ? c->resolve(dialog) : nullptr;
}

// The pointer leads into the dialog's controls vector, so it must not be kept across
// createControl, which can add to that vector and sort it.
HostControl* controlOf(xdk::DialogRef dialog, xdk::DialogItem item) {
    xdk::DialogRef d = openDialog(dialog);
    return d ? d->control(item) : nullptr;
}

// A control of another kind is treated like a missing one: a list call on a button answers
// kXTErrNotFound, not kXTErrBadParameter.
HostControl* listOf(xdk::DialogRef dialog, xdk::DialogItem item) {
    HostControl* c = controlOf(dialog, item);
    return c && c->isList() ? c : nullptr;
}

// Rows count from 0: in a list of 3 rows, 0 to 2 pass while -1 and 3 fail.
bool validRow(const HostControl& list, std::int32_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.rows.size();
}

// Controls keep their texts as UTF-8, while a host string is made from UTF-16, so texts handed to
// the caller are converted here.
xdk::HostStringRef hostText(const std::string& utf8) { return makeHostString(foundation::utf16FromUtf8(utf8)); }

// Both kinds own menu entries, but only a pop-up uses value as the index of the chosen entry. The
// menu calls therefore test for popUp again before they touch value.
bool hasMenu(const HostControl& c) { return c.kind == Kind::popUp || c.kind == Kind::pictureButton; }

// A read of one control: kXTErrNotFound without the control,
// kXTErrBadParameter without a place for the answer, else *out = read(control).
template <class T, class Read>
xdk::XTError readControl(xdk::DialogRef dialog, xdk::DialogItem item, T* out, Read read) {
    const HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = read(*c);
    return xdk::kNoErr;
}

// ---- dialogs ----

xdk::XTError runModal(xdk::CBCode code, std::int32_t* outResult) {
    HostDialogs* c = core();
    return c ? c->runModal(code, outResult) : xdk::kXTErrUnavailable;
}

xdk::XTError openModeless(xdk::CBCode code, xdk::DialogRef* out) {
    HostDialogs* c = core();
    return c ? c->openModeless(code, out) : xdk::kXTErrUnavailable;
}

xdk::XTError closeDialog(xdk::DialogRef dialog) {
    HostDialogs* c = core();
    return c ? c->close(dialog) : xdk::kXTErrUnavailable;
}

xdk::DialogRef currentDialog() {
    HostDialogs* c = core();
    return c ? c->current() : nullptr;
}

xdk::XTError dialogNumber(xdk::DialogRef dialog, std::int32_t* outID) {
    xdk::DialogRef d = openDialog(dialog);
    // The dialog is judged first: when both arguments are bad the answer is kXTErrNotFound.
    if (d == nullptr || outID == nullptr) return d ? xdk::kXTErrBadParameter : xdk::kXTErrNotFound;
    *outID = d->id;
    return xdk::kNoErr;
}

xdk::XTError sendMessage(xdk::DialogRef dialog, std::int32_t message, std::int32_t value1, std::int32_t value2,
                         std::int32_t* outResult) {
    xdk::DialogRef d = openDialog(dialog);
    if (d == nullptr) return xdk::kXTErrNotFound;
    // core() needs no null check here, because openDialog can only return a dialog when there is a
    // core. The same holds for the other calls that use core() after a successful lookup.
    const xdk::DialogMessageRec rec = core()->send(d, message, 0, 0, value1, value2);
    if (outResult) *outResult = rec.result;
    return xdk::kNoErr;
}

xdk::XTError bringToFront(xdk::DialogRef dialog) {
    xdk::DialogRef d = openDialog(dialog);
    if (d == nullptr) return xdk::kXTErrNotFound;
    core()->bringToFront(d);
    return xdk::kNoErr;
}

// Paints nothing: the answer only tells whether the target exists. Item 0 passes without a control
// lookup and so means the dialog as a whole.
xdk::XTError redraw(xdk::DialogRef dialog, xdk::DialogItem item) {
    xdk::DialogRef d = openDialog(dialog);
    if (d == nullptr) return xdk::kXTErrNotFound;
    return item == 0 || d->control(item) ? xdk::kNoErr : xdk::kXTErrNotFound;
}

// The events come from the scripted user, so taking one means letting that user perform the next
// step.
bool takeOneEvent() { return automation::User::shared().performNextStep(); }

// ---- controls ----

xdk::XTError createControl(xdk::DialogRef dialog, xdk::DialogItem item, const xdk::DialogControlSpec* spec) {
    xdk::DialogRef d = openDialog(dialog);
    if (d == nullptr) return xdk::kXTErrNotFound;
    // A null columns pointer is accepted only with a count of 0, since columnCount items are read
    // from it further down.
    if (spec == nullptr || spec->columnCount < 0 || (spec->columnCount > 0 && spec->columns == nullptr))
        return xdk::kXTErrBadParameter;
    // A control that already exists is reused: the fields set below are overwritten, while its
    // title, state, value, menu and rows stay as they are.
    HostControl* c = d->control(item);
    if (c == nullptr) {
        // An item the resource does not list: the procedure adds it.
        HostControl added;
        added.item = item;
        d->controls.push_back(added);
        // Keeps the controls in item order, which controlAt exposes through its index. Both the
        // push and the sort can move elements, so the control has to be looked up again
        // afterwards.
        std::sort(d->controls.begin(), d->controls.end(), [](const auto& a, const auto& b) { return a.item < b.item; });
        c = d->control(item);
    }
    c->kind = spec->kind;
    c->created = true;
    c->minimum = spec->minimum;
    c->maximum = spec->maximum;
    // A negative length is stored as 0.
    c->maxLength = std::max(0, spec->maxLength);
    c->pictureOff = spec->pictureOff;
    c->pictureOn = spec->pictureOn;
    c->picture = spec->pictureOff;
    c->radioGroup = spec->radioGroup;
    // Replaces any earlier columns. A count of 0 leaves none, and validColumn then accepts the
    // control's own item as the column.
    c->columns.assign(spec->columns, spec->columns + spec->columnCount);
    // An edit field without a text starts with its title. The test for an empty text keeps a
    // second createControl from overwriting what the field already holds.
    if (c->kind == Kind::editText && c->text.empty()) c->text = c->title;
    return xdk::kNoErr;
}

xdk::XTError getState(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t* out) {
    return readControl(dialog, item, out, [](const HostControl& c) { return c.state; });
}

xdk::XTError setState(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t state) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // Only the three known states are stored; any other number leaves the control unchanged.
    if (state != xdk::kControlHidden && state != xdk::kControlDisabled && state != xdk::kControlEnabled)
        return xdk::kXTErrBadParameter;
    c->state = state;
    return xdk::kNoErr;
}

xdk::XTError getValue(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t* out) {
    return readControl(dialog, item, out, [](const HostControl& c) {
        // An edit field has no separate number: its value is worked out from its text at each
        // read.
        if (c.kind != Kind::editText) return c.value;
        std::int32_t number = 0;
        // The validity answer is dropped on purpose of a plain read: text that is no number gives
        // 0, and a number outside the range is still returned. With the range 1 to 10, "12" reads
        // as 12; editGet also tells that it is not valid.
        c.fieldNumber(number);
        return number;
    });
}

xdk::XTError setValue(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t value) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    switch (c->kind) {
        case Kind::checkBox:
        case Kind::radioButton:
        case Kind::pictureCheckBox:
            // Any nonzero value counts as on and is stored as 1, so getValue gives back 0 or 1
            // after this call.
            c->value = value != 0 ? 1 : 0;
            // The picture follows the value only if createControl was given at least one of the
            // two pictures. With both 0, a picture chosen through setPicture stays.
            if (c->kind == Kind::pictureCheckBox && (c->pictureOn != 0 || c->pictureOff != 0))
                c->picture = c->value ? c->pictureOn : c->pictureOff;
            return xdk::kNoErr;
        case Kind::popUp:
            // The value of a pop-up is a menu index from 0, so the menu has to be filled first:
            // with an empty menu each value is refused.
            if (value < 0 || static_cast<std::size_t>(value) >= c->menu.size()) return xdk::kXTErrBadParameter;
            c->value = value;
            return xdk::kNoErr;
        // The number becomes the field's text without a range check. With the range 1 to 10,
        // setting 50 stores "50", getValue returns 50 and editGet reports it as not valid.
        case Kind::editText: c->text = std::to_string(value); return xdk::kNoErr;
        case Kind::progressBar:
            // Clamping needs a minimum that is not above the maximum, so a control without a range
            // takes the value as it is. With the range 0 to 100, 150 is stored as 100.
            c->value = c->hasRange() ? std::clamp(value, c->minimum, c->maximum) : value;
            return xdk::kNoErr;
        default: c->value = value; return xdk::kNoErr;
    }
}

xdk::XTError setMaximum(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t maximum) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // Must run before the new maximum is stored, since hasRange compares against the old one. A
    // fresh control has minimum 1 and maximum 0, which means no range: a maximum of 100 then gives
    // 0 to 100, and -5 gives -5 to -5. A control that has a range keeps its minimum.
    if (!c->hasRange()) c->minimum = std::min(0, maximum);
    c->maximum = maximum;
    return xdk::kNoErr;
}

xdk::XTError getText(xdk::DialogRef dialog, xdk::DialogItem item, xdk::HostStringRef* out) {
    // What counts as the text depends on the kind: the contents of an edit field, the title of a
    // pop-up's chosen entry, and the control's own title for the rest.
    return readControl(dialog, item, out, [](const HostControl& c) {
        if (c.kind == Kind::editText) return hostText(c.text);
        if (c.kind != Kind::popUp) return hostText(c.title);
        // The value can point at no entry, for instance 0 in a menu that is still empty. The
        // caller then gets an empty host string instead of an error.
        const bool chosen = c.value >= 0 && static_cast<std::size_t>(c.value) < c.menu.size();
        return hostText(chosen ? c.menu[c.value].title : std::string());
    });
}

xdk::XTError setText(xdk::DialogRef dialog, xdk::DialogItem item, xdk::HostStringRef text) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    (c->kind == Kind::editText ? c->text : c->title) = utf8Of(text);
    return xdk::kNoErr;
}

xdk::XTError editSet(xdk::DialogRef dialog, xdk::DialogItem item, xdk::HostStringRef text, std::uint32_t) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // Stricter than setText, which would write the title of another kind of control.
    if (c->kind != Kind::editText) return xdk::kXTErrBadParameter;
    c->text = utf8Of(text);
    return xdk::kNoErr;
}

xdk::XTError editGet(xdk::DialogRef dialog, xdk::DialogItem item, xdk::HostStringRef* outText,
                     std::int32_t* outValue, bool* outValid) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    if (c->kind != Kind::editText) return xdk::kXTErrBadParameter;
    std::int32_t number = 0;
    // A bad number does not fail the call. "12a" gives kNoErr with the value 0 and outValid false,
    // and the text is still returned as typed. Each of the three outputs may be null if the caller
    // does not want it.
    const bool valid = c->fieldNumber(number);
    if (outText) *outText = hostText(c->text);
    if (outValue) *outValue = number;
    if (outValid) *outValid = valid;
    return xdk::kNoErr;
}

xdk::XTError selectText(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t start, std::int32_t end) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    if (c->kind != Kind::editText) return xdk::kXTErrBadParameter;
    // Selection positions count UTF-16 units, not the bytes of the stored UTF-8: an accented
    // letter that takes two bytes there can be a single position here.
    const auto length = static_cast<std::int32_t>(foundation::utf16FromUtf8(c->text).size());
    c->selectionStart = std::clamp(start, 0, length);
    // The lower bound is the start just clamped, so the end never lies before it. In a text of
    // length 5, -2 and 99 select 0 to 5, while 3 and 1 give the empty selection 3 to 3.
    c->selectionEnd = std::clamp(end, c->selectionStart, length);
    return xdk::kNoErr;
}

xdk::XTError setHelpTag(xdk::DialogRef dialog, xdk::DialogItem item, xdk::HostStringRef text) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    c->helpTag = utf8Of(text);
    return xdk::kNoErr;
}

xdk::XTError setFont(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t size, bool bold) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    c->fontSize = size;
    c->bold = bold;
    return xdk::kNoErr;
}

xdk::XTError setPicture(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t pictureID) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    c->picture = pictureID;
    return xdk::kNoErr;
}

xdk::XTError getPicture(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t* out) {
    return readControl(dialog, item, out, [](const HostControl& c) { return c.picture; });
}

xdk::XTError setMenu(xdk::DialogRef dialog, xdk::DialogItem item, xdk::MenuRef menu) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    if (menu == nullptr || !hasMenu(*c)) return xdk::kXTErrBadParameter;
    // The entries are copied, so later changes to the menu do not reach the control, and
    // insertItem and deleteItem do not reach the menu.
    c->menu = menu->entries;
    // A menu that names no valid entry, such as one with its initial value of -1, makes the pop-up
    // choose entry 0. A picture button's value is left alone.
    if (c->kind == Kind::popUp)
        c->value = menu->value >= 0 && static_cast<std::size_t>(menu->value) < c->menu.size() ? menu->value : 0;
    return xdk::kNoErr;
}

// Gives 0 for a missing control and for one without a menu, so 0 does not prove that the control
// exists.
std::int32_t itemCount(xdk::DialogRef dialog, xdk::DialogItem item) {
    HostControl* c = controlOf(dialog, item);
    return c ? static_cast<std::int32_t>(c->menu.size()) : 0;
}

xdk::XTError insertItem(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t index, xdk::HostStringRef title) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // Both -1 and the current size append: in a menu of 4 entries, -1 and 4 put the new entry in
    // the same place.
    if (!hasMenu(*c) || index < -1 || index > static_cast<std::int32_t>(c->menu.size()))
        return xdk::kXTErrBadParameter;
    // A null title asks for a separator, while an empty but present title makes an ordinary entry.
    MenuEntry entry{title ? utf8Of(title) : std::string(), title == nullptr};
    c->menu.insert(index < 0 ? c->menu.end() : c->menu.begin() + index, entry);
    // Entries from index on move up by one place, and the choice moves with them. In a menu of 4
    // with value 2, inserting at 1 or 2 makes it 3, while inserting at 3 or appending leaves it at
    // 2.
    if (index >= 0 && c->kind == Kind::popUp && c->value >= index) ++c->value;
    return xdk::kNoErr;
}

xdk::XTError deleteItem(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t index) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    if (!hasMenu(*c) || index < 0 || index >= static_cast<std::int32_t>(c->menu.size()))
        return xdk::kXTErrBadParameter;
    c->menu.erase(c->menu.begin() + index);
    // With 4 entries and value 3, deleting entry 1 makes the value 2, so the same entry stays
    // chosen. Deleting the chosen entry itself leaves the number, which then names the entry that
    // followed.
    if (c->kind == Kind::popUp && c->value > index) --c->value;
    // Catches the deletion of a chosen last entry, whose old index now lies past the end; the
    // choice falls back to entry 0. It has to come after the shift above, which may already have
    // brought the value into range.
    if (c->kind == Kind::popUp && static_cast<std::size_t>(c->value) >= c->menu.size()) c->value = 0;
    return xdk::kNoErr;
}

xdk::XTError popUpMenu(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t* outIndex) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // The index is the only way the choice is reported, as the control's own value does not
    // change, so outIndex is required here.
    if (!hasMenu(*c) || outIndex == nullptr) return xdk::kXTErrBadParameter;
    // The user lets go on the item chosen for this press, or outside the menu.
    const std::int32_t chosen = c->pendingMenuChoice;
    // A choice serves one press only. It is cleared before it is judged, so one that turns out to
    // be a separator or out of range is not kept for the next press.
    c->pendingMenuChoice = -1;
    *outIndex = chosen >= 0 && static_cast<std::size_t>(chosen) < c->menu.size() && !c->menu[chosen].separator
                    ? chosen
                    : -1;
    // Choosing nothing is no error: the caller has to look for -1 in outIndex.
    return xdk::kNoErr;
}

std::int32_t controlCount(xdk::DialogRef dialog) {
    xdk::DialogRef d = openDialog(dialog);
    return d ? static_cast<std::int32_t>(d->controls.size()) : 0;
}

// The index is a position in item order, not an item number: with items 2, 5 and 9, index 1 gives
// item 5. Positions can shift when createControl adds an item.
xdk::XTError controlAt(xdk::DialogRef dialog, std::int32_t index, xdk::DialogItem* outItem, Kind* outKind) {
    xdk::DialogRef d = openDialog(dialog);
    if (d == nullptr) return xdk::kXTErrNotFound;
    if (index < 0 || static_cast<std::size_t>(index) >= d->controls.size()) return xdk::kXTErrBadParameter;
    if (outItem) *outItem = d->controls[index].item;
    if (outKind) *outKind = d->controls[index].kind;
    return xdk::kNoErr;
}

xdk::XTError setColors(xdk::DialogRef dialog, xdk::DialogItem item, std::uint32_t background, std::uint32_t text) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // Colors must fit in 24 bits. Both are checked before either is stored, so a refused call
    // changes nothing.
    if (background > 0xFFFFFF || text > 0xFFFFFF) return xdk::kXTErrBadParameter;
    // Tells colors that were set from the initial ones, which may be the same numbers.
    c->colored = true;
    c->background = background;
    c->textColor = text;
    return xdk::kNoErr;
}

// ---- lists ----

std::int32_t rowCount(xdk::DialogRef dialog, xdk::DialogItem item) {
    HostControl* l = listOf(dialog, item);
    return l ? static_cast<std::int32_t>(l->rows.size()) : 0;
}

xdk::XTError addRow(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row, std::int32_t* outRow) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (row < -1 || row > static_cast<std::int32_t>(l->rows.size())) return xdk::kXTErrBadParameter;
    // With 3 rows, -1 and 3 both append at index 3. The index really used goes back through
    // outRow, which spares a caller passing -1 a call to rowCount.
    const std::int32_t at = row < 0 ? static_cast<std::int32_t>(l->rows.size()) : row;
    // The row starts without cells, data or selection, and the rows after it move by one. Nothing
    // is sorted here.
    l->rows.insert(l->rows.begin() + at, ListRow{});
    if (outRow) *outRow = at;
    return xdk::kNoErr;
}

xdk::XTError deleteRow(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (!validRow(*l, row)) return xdk::kXTErrBadParameter;
    // Later rows move up by one, so a caller deleting several rows by index should work from the
    // last to the first.
    l->rows.erase(l->rows.begin() + row);
    return xdk::kNoErr;
}

xdk::XTError setRowData(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row, const void* data,
                        std::uint32_t length) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // A null pointer is fine with length 0, which empties the row's data.
    if (!validRow(*l, row) || (data == nullptr && length != 0)) return xdk::kXTErrBadParameter;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The bytes are copied and replace the old ones, so the caller's buffer is not needed after
    // the call.
    l->rows[row].data.assign(bytes, bytes + length);
    return xdk::kNoErr;
}

xdk::XTError getRowData(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row, void* buffer,
                        std::uint32_t capacity, std::uint32_t* outLength) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (!validRow(*l, row) || (buffer == nullptr && capacity != 0)) return xdk::kXTErrBadParameter;
    const auto& data = l->rows[row].data;
    // Copies what fits; outLength still gets the full size. With 10 bytes stored and a capacity of
    // 4, 4 are copied and 10 is reported. A caller can pass a null buffer with capacity 0 to learn
    // the size first.
    if (capacity != 0) std::memcpy(buffer, data.data(), std::min<std::size_t>(capacity, data.size()));
    if (outLength) *outLength = static_cast<std::uint32_t>(data.size());
    return xdk::kNoErr;
}

bool validColumn(const HostControl& l, xdk::DialogItem column) {
    // A list without columns keeps its text under its own item number, the same key that
    // firstColumn gives.
    if (l.columns.empty()) return column == l.item;
    return std::find(l.columns.begin(), l.columns.end(), column) != l.columns.end();
}

xdk::XTError setCellText(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row, xdk::DialogItem column,
                         xdk::HostStringRef text) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (!validRow(*l, row) || !validColumn(*l, column)) return xdk::kXTErrBadParameter;
    // Creates the cell if needed. An empty text leaves a cell behind too, which getCellText tells
    // apart from one never set.
    l->rows[row].cells[column] = utf8Of(text);
    return xdk::kNoErr;
}

xdk::XTError getCellText(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row, xdk::DialogItem column,
                         xdk::HostStringRef* out) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (!validRow(*l, row) || !validColumn(*l, column) || out == nullptr) return xdk::kXTErrBadParameter;
    // A cell never given a text has none (nullptr), unlike an emptied one.
    const auto& cells = l->rows[row].cells;
    // Looking the cell up with find does not create it, so reading leaves an unset cell unset.
    auto it = cells.find(column);
    *out = it == cells.end() ? nullptr : hostText(it->second);
    return xdk::kNoErr;
}

xdk::XTError nextSelectedRow(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t afterRow,
                             std::int32_t* outRow) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (outRow == nullptr) return xdk::kXTErrBadParameter;
    *outRow = -1;
    // Start with -1 and pass each answer back in until it is -1: with rows 1 and 4 selected, the
    // calls give 1, 4 and -1. The max turns anything below -1 into a start at row 0 before the
    // cast to an unsigned type.
    for (auto r = static_cast<std::size_t>(std::max(afterRow + 1, 0)); r < l->rows.size(); ++r)
        if (l->rows[r].selected) {
            *outRow = static_cast<std::int32_t>(r);
            break;
        }
    return xdk::kNoErr;
}

xdk::XTError selectRow(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row, bool extend) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // Checked before the selection is cleared, so a bad row leaves the old selection in place.
    if (!validRow(*l, row)) return xdk::kXTErrBadParameter;
    if (!extend)
        for (auto& r : l->rows) r.selected = false;
    l->rows[row].selected = true;
    return xdk::kNoErr;
}

xdk::XTError deselectAll(xdk::DialogRef dialog, xdk::DialogItem item) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    for (auto& r : l->rows) r.selected = false;
    return xdk::kNoErr;
}

xdk::XTError scrollToRow(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t row) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // No scroll position is kept; the call only checks that the row exists.
    return validRow(*l, row) ? xdk::kNoErr : xdk::kXTErrBadParameter;
}

xdk::XTError setDrawing(xdk::DialogRef dialog, xdk::DialogItem item, bool on) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // Worked out before drawing is overwritten, because only a change from off to on sorts.
    // Turning drawing off while rows are added thus puts the sort off to one pass at the end,
    // after which row indexes may differ.
    const bool turnedOn = on && !l->drawing;
    l->drawing = on;
    // The host sorts a sorted column list when drawing comes back.
    if (turnedOn) core()->sortRows(openDialog(dialog), *l);
    return xdk::kNoErr;
}

xdk::XTError setRowHeight(xdk::DialogRef dialog, xdk::DialogItem item, std::int32_t points) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (points < 0) return xdk::kXTErrBadParameter;
    l->rowHeight = points;
    return xdk::kNoErr;
}

xdk::XTError setCellInset(xdk::DialogRef dialog, xdk::DialogItem item, xdk::Fixed inset) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    l->cellInset = inset;
    return xdk::kNoErr;
}

xdk::XTError setDrawProc(xdk::DialogRef dialog, xdk::DialogItem item, xdk::ListDrawProc proc) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    l->drawProc = proc;
    return xdk::kNoErr;
}

// The row a draw request is for, while it is being drawn.
ListRow* drawnRow(xdk::ListDrawRec* rec) {
    // Drawing calls count only during a draw request; a record for any other request makes
    // drawText and drawIcon answer kXTErrBadParameter.
    if (rec == nullptr || rec->request != xdk::kListDraw) return nullptr;
    HostControl* l = listOf(rec->dialog, rec->item);
    return l && validRow(*l, rec->row) ? &l->rows[rec->row] : nullptr;
}

xdk::XTError drawText(xdk::ListDrawRec* rec, xdk::HostStringRef text, xdk::HostStringRef, std::int32_t, bool) {
    ListRow* row = drawnRow(rec);
    if (row == nullptr) return xdk::kXTErrBadParameter;
    // Text is recorded, not painted: each call adds one string, so the row's drawn list keeps the
    // order of the calls.
    row->drawn.push_back(utf8Of(text));
    return xdk::kNoErr;
}

xdk::XTError drawIcon(xdk::ListDrawRec* rec, xdk::HostStringRef posixPath) {
    ListRow* row = drawnRow(rec);
    if (row == nullptr) return xdk::kXTErrBadParameter;
    // The prefix tells an icon from a text in the same list: the path /a/b.png is kept as "icon
    // /a/b.png".
    row->drawn.push_back("icon " + utf8Of(posixPath));
    return xdk::kNoErr;
}

xdk::XTError getSort(xdk::DialogRef dialog, xdk::DialogItem item, xdk::DialogItem* outColumn, std::int32_t* outOrder) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    if (outColumn) *outColumn = l->sortColumn;
    if (outOrder) *outOrder = l->sortOrder;
    return xdk::kNoErr;
}

xdk::XTError setSort(xdk::DialogRef dialog, xdk::DialogItem item, xdk::DialogItem column, std::int32_t order) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // Column 0 skips the column check and stands for no sort column, which is also the initial
    // state.
    if (order < 0 || order > xdk::kSortDescending || (column != 0 && !validColumn(*l, column)))
        return xdk::kXTErrBadParameter;
    l->sortColumn = column;
    l->sortOrder = order;
    // While drawing is off the new order is only remembered, and setDrawing applies it when
    // drawing is turned on again.
    if (l->drawing) core()->sortRows(openDialog(dialog), *l);
    return xdk::kNoErr;
}

xdk::XTError setCompareProc(xdk::DialogRef dialog, xdk::DialogItem item, xdk::ListCompareProc proc) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // Storing the procedure does not reorder the rows; a later setSort or setDrawing does the
    // sorting.
    l->compareProc = proc;
    return xdk::kNoErr;
}

xdk::XTError restoreHighlight(xdk::DialogRef dialog, xdk::DialogItem item) {
    HostControl* l = listOf(dialog, item);
    if (l == nullptr) return xdk::kXTErrNotFound;
    // Only the drop highlight goes away; the selected flags of the rows are untouched, so the
    // selection is what shows again.
    l->dropHighlight = false;
    return xdk::kNoErr;
}

// Takes the id and the size from the group type itself, so a table's header cannot disagree with
// its type.
template <class G>
constexpr xdk::FuncGroupHeader header() {
    return {G::kGroupID, sizeof(G)};
}

// Functions are matched to the group's members by position, so their order has to follow the
// group's declaration.
const xdk::XTDialogGroup kDialogs{header<xdk::XTDialogGroup>(),
                                  runModal,
                                  openModeless,
                                  closeDialog,
                                  currentDialog,
                                  dialogNumber,
                                  sendMessage,
                                  bringToFront,
                                  redraw,
                                  takeOneEvent};

// Many entries share a signature, such as getState and getValue, so swapping two of them would
// still compile and send calls to the wrong function.
const xdk::XTDialogControlGroup kControls{
    header<xdk::XTDialogControlGroup>(),
    createControl, getState, setState, getValue, setValue, setMaximum, getText, setText, editSet, editGet,
    selectText, setHelpTag, setFont, setPicture, getPicture, setMenu, itemCount, insertItem, deleteItem, popUpMenu,
    controlCount, controlAt, setColors};

const xdk::XTListControlGroup kLists{
    header<xdk::XTListControlGroup>(),
    rowCount, addRow, deleteRow, setRowData, getRowData, setCellText, getCellText, nextSelectedRow, selectRow,
    deselectAll, scrollToRow, setDrawing, setRowHeight, setCellInset, setDrawProc, drawText, drawIcon, getSort,
    setSort, setCompareProc, restoreHighlight};

}  // namespace

// Looks the id up in the three tables here and passes any other id on to the resource file groups.
// The tables last for the whole run, so a caller may keep the pointer.
const xdk::FuncGroupHeader* dialogFuncGroup(xdk::GroupID id) {
    for (const xdk::FuncGroupHeader* h : {&kDialogs.header, &kControls.header, &kLists.header})
        if (h->groupID == id) return h;
    return resourceFileFuncGroup(id);
}

}  // namespace qxphost
