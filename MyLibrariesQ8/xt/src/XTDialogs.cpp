/*
 * Carries out dialog operations by forwarding them to host function groups kept in one
 * process-wide record, which setXTDialogHost must fill first. Most calls address the current
 * dialog, so they make sense only while a dialog is running. Text going in is wrapped in a host
 * string that lives for one call; text coming out is converted and released at once. Each group is
 * checked before use, so a partly filled record disables only the members that need the absent
 * groups.
 */
#include "MyLibrariesQ8XT/XTDialogs.h"

#include "MyLibrariesQ8XT/XTStrings.h"
#include "carbon/Navigation.h"
#include "foundation/ProcessReset.h"

namespace mylib {
namespace {

using xdk::kCurrentDialog;

// Setter, getter and members share this one record; the process reset empties it, after which the
// members answer as if no group were installed.
XTDialogHost& host() {
    static XTDialogHost h;
    static const foundation::ProcessResetRegistration reset{"mylib.xtdialoghost", foundation::ResetLayer::Product,
                                                            [] { h = XTDialogHost{}; }};
    return h;
}

const xdk::XTDialogControlGroup* controls() { return host().controls; }

// A host string of the text for the length of one call.
class HostText {
public:
    // Holds nullptr when no string group is installed; the destructor's release accepts that.
    explicit HostText(const Str255& text) : ref_(NewQXStringRefFromLocalString(text)) {}
    ~HostText() { ReleaseQXStringRef(ref_); }
    // Copying is ruled out because two owners would release the same host string twice.
    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;
    xdk::HostStringRef get() const { return ref_; }

private:
    xdk::HostStringRef ref_;
};

xdk::XTError setControlText(xdk::DialogItem item, const Str255& text) {
    if (!controls()) return xdk::kXTErrUnavailable;
    const HostText t(text);
    return controls()->setText(kCurrentDialog, item, t.get());
}

xdk::XTError setState(xdk::DialogItem item, std::int32_t state) {
    if (!controls()) return xdk::kXTErrUnavailable;
    return controls()->setState(kCurrentDialog, item, state);
}

}  // namespace

void setXTDialogHost(const XTDialogHost& h) { host() = h; }
const XTDialogHost& xtDialogHost() { return host(); }

xdk::XTError xd_txt_settext(xdk::DialogItem item, const Str255& text) { return setControlText(item, text); }
xdk::XTError xd_btn_settext(xdk::DialogItem item, const Str255& text) { return setControlText(item, text); }

xdk::XTError xd_edt_set(xdk::DialogItem item, const Str255* text, std::uint32_t flag) {
    if (!controls()) return xdk::kXTErrUnavailable;
    const HostText t(text ? *text : Str255{});
    // A null text reaches the host as nullptr, while an empty one goes as a host string, so the
    // host can tell them apart.
    return controls()->editSet(kCurrentDialog, item, text ? t.get() : nullptr, flag);
}

xdk::XTError xd_edt_get(xdk::DialogItem item, Str255* text, std::int32_t* value, bool* valid) {
    if (text) *text = Str255{};
    if (!controls()) return xdk::kXTErrUnavailable;
    xdk::HostStringRef got = nullptr;
    std::int32_t number = 0;
    bool numberValid = false;
    // With no text wanted the host gets nullptr in place of a string slot, so there is no string
    // to release afterwards.
    const xdk::XTError e = controls()->editGet(kCurrentDialog, item, text ? &got : nullptr, &number, &numberValid);
    if (text && got) TakeLocalStringFromQXStringRef(got, *text);
    // Number and validity are written even when the call failed; they are then 0 and false unless
    // the host set them.
    if (value) *value = number;
    if (valid) *valid = numberValid;
    return e;
}

xdk::XTError xd_clst_setrowcoltext(xdk::DialogItem list, std::int32_t row, std::int16_t column, const Str255& text) {
    if (!host().lists) return xdk::kXTErrUnavailable;
    const HostText t(text);
    return host().lists->setCellText(kCurrentDialog, list, row, column, t.get());
}

xdk::XTError xd_clst_getrowcoltext(xdk::DialogItem list, std::int32_t row, std::int16_t column, Str255& text) {
    if (!host().lists) return xdk::kXTErrUnavailable;
    xdk::HostStringRef got = nullptr;
    const xdk::XTError e = host().lists->getCellText(kCurrentDialog, list, row, column, &got);
    // The string decides here, not the error code: one handed out by a failing call is still taken
    // and released.
    if (got) TakeLocalStringFromQXStringRef(got, text);
    return e;
}

xdk::XTError SetControlToolTip(xdk::DialogItem item, const char* macRoman) {
    if (!controls()) return xdk::kXTErrUnavailable;
    // A null text is treated as an empty one.
    const HostText t(Str255::fromMacRoman(macRoman ? macRoman : ""));
    return controls()->setHelpTag(kCurrentDialog, item, t.get());
}

xdk::XTError Enable1Control(xdk::DialogItem item) { return setState(item, xdk::kControlEnabled); }
xdk::XTError Disable1Control(xdk::DialogItem item) { return setState(item, xdk::kControlDisabled); }
xdk::XTError Hide1Control(xdk::DialogItem item) { return setState(item, xdk::kControlHidden); }

xdk::XTError SelectField(xdk::DialogItem item) {
    if (!controls()) return xdk::kXTErrUnavailable;
    return controls()->selectText(kCurrentDialog, item, 0, 32767);
}

xdk::XTError RedrawDialog(xdk::DialogRef window) {
    if (!host().dialogs) return xdk::kXTErrUnavailable;
    const xdk::XTError e = host().dialogs->redraw(kCurrentDialog, 0);
    // A failed first redraw stops here, and the default argument avoids drawing the current dialog
    // twice.
    if (e != xdk::kNoErr || window == kCurrentDialog) return e;
    return host().dialogs->redraw(window, 0);
}

void MyEmptyPopUp(xdk::DialogItem item) {
    // Deleting from the end keeps the remaining indexes valid: with 3 items the calls are for 2, 1
    // and 0. Counting upwards would skip items as they move down.
    if (controls())
        for (std::int32_t i = controls()->itemCount(kCurrentDialog, item) - 1; i >= 0; --i)
            controls()->deleteItem(kCurrentDialog, item, i);
    // The item number doesn't tell a pop-up from a list, so both groups are tried.
    if (host().lists)
        for (std::int32_t row = host().lists->rowCount(kCurrentDialog, item) - 1; row >= 0; --row)
            host().lists->deleteRow(kCurrentDialog, item, row);
}

bool IsMultipleSelection(xdk::DialogItem list) {
    if (!host().lists) return false;
    std::int32_t first = -1;
    // Starting at -1 finds the first selected row. With rows 0 and 2 selected, this gives 0 and
    // the second search gives 2; with row 1 alone, the second search finds nothing and the answer
    // is false.
    if (host().lists->nextSelectedRow(kCurrentDialog, list, -1, &first) != xdk::kNoErr || first < 0) return false;
    std::int32_t next = -1;
    return host().lists->nextSelectedRow(kCurrentDialog, list, first, &next) == xdk::kNoErr && next >= 0;
}

xdk::XTError SetOnePCBItemPictureMetalist(xdk::DialogItem item, std::int32_t pictureID) {
    const xdk::XTMetalistGroup* metalists = host().metalists;
    if (!metalists) return xdk::kXTErrUnavailable;
    xdk::MetalistRef list = nullptr;
    xdk::XTError e = metalists->getControlMetalist(kCurrentDialog, item, &list);
    // A control without a list reports success with a null list, which is the case for making a
    // new one.
    if (e == xdk::kNoErr && list == nullptr) e = metalists->newMetalist(&list);
    if (e != xdk::kNoErr) return e;
    // The control shows its list's first picture: an earlier one would hide
    // the new one.
    for (std::int32_t i = metalists->itemCount(list) - 1; i >= 0; --i) {
        std::uint32_t tag = 0;
        // Only the tag is asked for; items with another tag are left where they are.
        if (metalists->getItem(list, i, &tag, nullptr, nullptr, 0, nullptr) == xdk::kNoErr &&
            tag == xdk::kMetalistPicture)
            metalists->deleteItem(list, i);
    }
    const auto id = static_cast<std::uint32_t>(pictureID);
    // The id is stored lowest byte first whatever the machine's byte order: 22531 is 0x5803 and
    // becomes 03 58 00 00.
    const std::uint8_t data[xdk::kMetalistPictureDataSize] = {
        static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id >> 16),
        static_cast<std::uint8_t>(id >> 24)};
    e = metalists->addItem(list, xdk::kMetalistPicture, 0, data, sizeof data);
    // The changed list reaches the control only through this call, and only if the picture could
    // be added.
    if (e == xdk::kNoErr) e = metalists->setControlMetalist(kCurrentDialog, item, list);
    // The reference is this member's to dispose of, whether it came from the control or was new,
    // and also after a failed step above.
    metalists->disposeMetalist(list);
    return e;
}

bool IsXTensionRunning(std::uint32_t xtID) {
    const xdk::XTXTensionGroup* xtensions = host().xtensions;
    // The group can be present with this entry unset, so the pointer is checked as well.
    if (!xtensions || !xtensions->xtensionState) return false;
    const std::int32_t state = xtensions->xtensionState(xtID);
    return state != 0 && state != -1;
}

void GETSTRING(Str255& out, std::int32_t index) {
    out = Str255{};
    const xdk::XTResourceFileGroup* resources = host().resources;
    if (!resources) return;
    // The file in use is shared state, so it is noted before the switch.
    const xdk::ResFileRef previous = resources->currentResourceFile();
    resources->useResourceFile(host().ownResources);
    xdk::HostStringRef text = nullptr;
    if (resources->getIndString(host().ownResources, kXTStringList, index, &text) == xdk::kNoErr)
        TakeLocalStringFromQXStringRef(text, out);
    else
        ReleaseQXStringRef(text);
    // Both outcomes above come through here; a return placed between the two switches would leave
    // the wrong file current.
    resources->useResourceFile(previous);
}

xdk::XTError LoadMenuFromNib(xdk::DialogItem popUp, std::int32_t menuID, xdk::NibRef nib) {
    if (!controls() || !host().resources) return xdk::kXTErrUnavailable;
    xdk::MenuRef menu = nullptr;
    const xdk::XTError e = host().resources->nibMenu(nib, menuID, &menu);
    if (e != xdk::kNoErr) return e;
    const xdk::XTError set = controls()->setMenu(kCurrentDialog, popUp, menu);
    // Released whether or not the pop-up accepted the menu; when nibMenu fails, the return above
    // comes before there is a menu to release.
    host().resources->releaseMenu(menu);
    return set;
}

std::int32_t ShowMessage(const Str255* text, const Str255* detail, bool beep, std::int16_t kind,
                         std::int32_t param2) {
    const xdk::XTAlertGroup* alerts = host().alerts;
    if (!alerts) return 0;
    if (beep) alerts->systemBeep(5);
    // Both strings are named locals so that they outlive the alert call.
    const HostText t(text ? *text : Str255{});
    const HostText d(detail ? *detail : Str255{});
    std::int32_t button = 0;
    // A failed call answers 0 whatever the host wrote to `button`.
    if (alerts->showAlert(kind, text ? t.get() : nullptr, detail ? d.get() : nullptr, param2, &button) != xdk::kNoErr)
        return 0;
    return button;
}

carbon::OSErr NavPickFolder(carbon::FSSpec* folder, const Str255& prompt) {
    carbon::NavDialogOptions options;
    options.message = prompt.utf8();
    options.actionButtonLabel = "Choose";
    carbon::FSSpec chosen;
    const carbon::OSErr e = carbon::NavChooseFolder(options, &chosen);
    // The choice goes through a local record, so cancelling leaves the caller's untouched;
    // `folder` must not be null.
    if (e == carbon::noErr) *folder = chosen;
    return e;
}

}  // namespace mylib
