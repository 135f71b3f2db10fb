/*
 * A dialog procedure and the State it shares with the tests. bind must come first: it resets
 * State, fetches the function groups and opens the resource file that the procedure names when
 * asked to describe the dialog. The host's messages then drive the work: creating the controls,
 * filling them, and reacting to hits, idle time, validation and drops. Messages are logged in
 * State before they are handled, and results such as the chosen menu action or dropped paths are
 * kept beside the log. uninstall closes the resource file at the end.
 */
#include "TestDialog.h"

#include <cstdio>
#include <cstdlib>

#include "qxphost/HostDialogs.h"
#include "xdk/Kit.h"

namespace testdialog {

namespace {

using Kind = xdk::DialogControlKind;

// A table shorter than G counts as missing, because calling through its later entries would read
// past its end.
template <class G>
const G* bindGroup(const GroupLookup& lookup) {
    const xdk::FuncGroupHeader* table = lookup(G::kGroupID);
    return table != nullptr && table->size >= sizeof(G) ? reinterpret_cast<const G*>(table) : nullptr;
}

// The caller owns the new string and must release it.
xdk::HostStringRef text(const std::string& utf8) { return xdk::newHostString(*state().strings, utf8); }

// Takes over the string: it is released here, so the caller must not use it again.
std::string utf8(xdk::HostStringRef s) {
    std::string out = xdk::hostStringToUtf8(*state().strings, s);
    state().strings->release(s);
    return out;
}

// The default range, minimum 1 with maximum 0, is empty; field 21 alone passes a real one, 1 to
// 999.
void create(xdk::DialogItem item, Kind kind, std::int32_t min = 1, std::int32_t max = 0, std::int32_t maxLength = 255,
            std::int32_t radioGroup = 0, const xdk::DialogItem* columns = nullptr, std::int32_t columnCount = 0) {
    xdk::DialogControlSpec spec;
    spec.kind = kind;
    spec.minimum = min;
    spec.maximum = max;
    spec.maxLength = maxLength;
    spec.radioGroup = radioGroup;
    spec.columns = columns;
    spec.columnCount = columnCount;
    state().controls->createControl(xdk::kCurrentDialog, item, &spec);
}

// The name, nib and menu are released on whichever path they were obtained. If the nib or menu
// cannot be loaded, the item is left without a menu and nothing is reported.
void loadMenu(xdk::DialogItem item, std::int32_t menuID) {
    State& s = state();
    xdk::HostStringRef name = text("Test");
    xdk::NibRef nib = nullptr;
    if (s.resources->loadNib(s.res, name, &nib) == xdk::kNoErr) {
        xdk::MenuRef menu = nullptr;
        if (s.resources->nibMenu(nib, menuID, &menu) == xdk::kNoErr) {
            s.controls->setMenu(xdk::kCurrentDialog, item, menu);
            s.resources->releaseMenu(menu);
        }
        s.resources->releaseNib(nib);
    }
    s.strings->release(name);
}

// Answers both measuring and drawing. A row's data is one byte, an index into State::documents; a
// row whose data has another length or points past the end draws no text but still counts as
// handled.
void drawRow(xdk::ListDrawRec* rec) {
    State& s = state();
    if (rec->request == xdk::kListMeasure) {
        rec->width = rec->height = 28;
    } else if (rec->rowDataLength == 1 && rec->rowData[0] < s.documents.size()) {
        xdk::HostStringRef name = text(s.documents[rec->rowData[0]]);
        xdk::HostStringRef font = text("Lucida Grande");
        s.lists->drawText(rec, name, font, 10, rec->selected);
        s.strings->release(name);
        s.strings->release(font);
    }
    rec->handled = true;
}

// Numbers in column 33 sort by value, not by text.
std::int32_t compareRows(xdk::DialogRef dialog, xdk::DialogItem list, std::int32_t a, std::int32_t b) {
    // As text the sizes would sort 10, 100, 9; as numbers they sort 9, 10, 100. A cell that does
    // not start with a number counts as 0. utf8 releases both cell strings.
    State& s = state();
    xdk::HostStringRef ta = nullptr, tb = nullptr;
    s.lists->getCellText(dialog, list, a, 33, &ta);
    s.lists->getCellText(dialog, list, b, 33, &tb);
    const long x = std::strtol(utf8(ta).c_str(), nullptr, 10);
    const long y = std::strtol(utf8(tb).c_str(), nullptr, 10);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Runs on kInit and needs the controls to exist already. State::documents must be filled by then,
// as list 30 gets its rows here.
void fill() {
    State& s = state();
    const xdk::DialogRef d = xdk::kCurrentDialog;
    // Preflight starts switched on, so kValidate lets Print through until it is turned off.
    s.controls->setValue(d, 10, 1);
    s.controls->setValue(d, 11, 1);
    loadMenu(20, 22501);
    loadMenu(40, 22510);
    s.controls->setValue(d, 20, 2);
    xdk::HostStringRef five = text("5");
    s.controls->editSet(d, 21, five, 0);
    s.strings->release(five);
    xdk::HostStringRef tag = text("Add files");
    s.controls->setHelpTag(d, 40, tag);
    s.strings->release(tag);
    s.controls->setState(d, 60, xdk::kControlHidden);
    for (std::size_t i = 0; i < s.documents.size(); ++i) {
        std::int32_t row = -1;
        s.lists->addRow(d, 30, -1, &row);
        // The row carries its index rather than its text, and drawRow looks the text up when
        // drawing. One byte covers documents 0 to 255.
        const auto index = static_cast<std::uint8_t>(i);
        s.lists->setRowData(d, 30, row, &index, 1);
    }
    s.lists->setDrawProc(d, 30, drawRow);
    s.lists->setCompareProc(d, 31, compareRows);
    // Drawing stays off while the rows are added and the sort is set, then comes back on with the
    // list complete.
    s.lists->setDrawing(d, 31, false);
    // The first entry spells out std::pair so the element type can be deduced; the bare braces
    // after it follow that type.
    for (const auto& [name, size] : {std::pair{"Poster", "10"}, {"Card", "9"}, {"Flyer", "100"}}) {
        std::int32_t row = -1;
        s.lists->addRow(d, 31, -1, &row);
        xdk::HostStringRef a = text(name), b = text(size);
        s.lists->setCellText(d, 31, row, 32, a);
        s.lists->setCellText(d, 31, row, 33, b);
        s.strings->release(a);
        s.strings->release(b);
    }
    s.lists->setSort(d, 31, 33, xdk::kSortAscending);
    s.lists->setDrawing(d, 31, true);
    // Gives the progress bar its upper end; kIdle later sets its position from value1.
    s.controls->setMaximum(d, 50, 10);
}

}  // namespace

xdk::XTError procedure(void* param) {
    auto* m = static_cast<xdk::DialogMessageRec*>(param);
    State& s = state();
    // Logged before onMessage runs, so the entry shows the message as the host sent it even if the
    // hook edits the record. The switch below sees the edited one.
    s.log.push_back(entry(m->message, m->item, m->subEvent));
    if (s.onMessage) s.onMessage(*m);
    switch (m->message) {
        case xdk::dlgmsg::kDescribe:
            m->result = 22650;
            m->resources = s.res;
            break;
        case xdk::dlgmsg::kCreateControls: {
            create(1, Kind::defaultButton);
            create(2, Kind::cancelButton);
            create(3, Kind::dismissButton);
            create(10, Kind::checkBox);
            create(11, Kind::radioButton, 1, 0, 255, 1);
            create(12, Kind::radioButton, 1, 0, 255, 1);
            create(20, Kind::popUp);
            create(21, Kind::editText, 1, 999);
            create(22, Kind::editText, 1, 0, 8);
            create(30, Kind::list);
            // Static, so the pointer placed in the control's spec outlives this message.
            static const xdk::DialogItem columns[] = {32, 33};
            create(31, Kind::columnList, 1, 0, 255, 0, columns, 2);
            create(40, Kind::pictureButton);
            create(50, Kind::progressBar);
            create(60, Kind::staticText);
            break;
        }
        case xdk::dlgmsg::kInit: fill(); break;
        case xdk::dlgmsg::kItemHit:
            // The menu pops up while the button is still held down; other hits are merely logged.
            // chosenAction stays at -2 until a menu has been popped.
            if (m->item == 40 && m->subEvent == xdk::dlgsub::kStillDown)
                s.controls->popUpMenu(m->dialog, 40, &s.chosenAction);
            break;
        case xdk::dlgmsg::kIdle:
            s.idleValues[0] = m->value1;
            s.idleValues[1] = m->value2;
            s.controls->setValue(m->dialog, 50, m->value1);
            break;
        case xdk::dlgmsg::kValidate: {
            std::int32_t preflight = 0;
            s.controls->getValue(m->dialog, 10, &preflight);
            // With check box 10 off, the procedure beeps, shows an alert naming "Preflight" and
            // keeps the dialog open. With it on, the result is left untouched.
            if (preflight == 0) {
                // Print is refused until preflight is on again.
                s.alerts->systemBeep(5);
                xdk::HostStringRef param = text("Preflight");
                std::int32_t button = 0;
                s.alerts->resourceAlert(s.res, 22990, param, &button);
                s.strings->release(param);
                m->result = xdk::kDialogKeepOpen;
            }
            break;
        }
        case xdk::dlgmsg::kDrop:
            // Paths are appended, so several drops add up in one list.
            for (const std::string& path : qxphost::dragPaths(m->drag)) s.dropped.push_back(path);
            break;
        default: break;
    }
    return xdk::kNoErr;
}

State& state() {
    // Built on first use, so there is no dependence on the order in which static objects are
    // initialised.
    static State s;
    return s;
}

std::string entry(std::int32_t message, xdk::DialogItem item, std::int32_t sub) {
    // The longest entry is 10 + 1 + 11 + 1 + 11 = 34 characters plus the terminator, so 48 is
    // enough. Message 1 for item 40 reads "0x00000001 40 0".
    char buf[48];
    std::snprintf(buf, sizeof buf, "0x%08X %d %d", static_cast<unsigned>(message), item, sub);
    return buf;
}

bool bind(const GroupLookup& lookup, const std::string& bundleIdentifier) {
    State& s = state();
    // Wipes the log, documents and onMessage as well, so tests must set those after bind. The old
    // res is forgotten too, so uninstall belongs before a second bind.
    s = State{};
    s.strings = bindGroup<xdk::XTStringGroup>(lookup);
    s.dialogs = bindGroup<xdk::XTDialogGroup>(lookup);
    s.controls = bindGroup<xdk::XTDialogControlGroup>(lookup);
    s.lists = bindGroup<xdk::XTListControlGroup>(lookup);
    s.resources = bindGroup<xdk::XTResourceFileGroup>(lookup);
    s.alerts = bindGroup<xdk::XTAlertGroup>(lookup);
    // Must precede the calls to text below, which go through the string group.
    if (!s.strings || !s.dialogs || !s.controls || !s.lists || !s.resources || !s.alerts) return false;
    xdk::HostStringRef id = text(bundleIdentifier), file = text("Test.rsrc");
    s.resources->openResourceFile(id, file, &s.res);
    s.strings->release(id);
    s.strings->release(file);
    // Success is judged by the reference itself, not by the call's return value.
    return s.res != nullptr;
}

void uninstall() {
    State& s = state();
    // Does nothing when bind failed or the file is already closed, since res is null in both
    // cases.
    if (s.res) s.resources->closeResourceFile(s.res);
    s.res = nullptr;
}

}  // namespace testdialog
