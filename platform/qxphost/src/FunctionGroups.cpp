// The host's function-group tables. Group calls carry no host context: they
// reach the running host through Host::current().

#include <array>

#include "GroupTables.h"
#include "HostImpl.h"
#include "HostMenus.h"
#include "HostObjects.h"
#include "ItemGroups.h"
#include "PrefsFiles.h"
#include "qxphost/Documents.h"
#include "qxphost/HostPrint.h"

namespace qxphost {

namespace {

// Null when no host is running, so callers test the result before using it.
Host::Impl* host() {
    Host* h = Host::current();
    return h ? &h->impl() : nullptr;
}

// xtxtension
xdk::XTError changeCallbackRegistration(xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority priority,
                                        xdk::CBRegID id) {
    auto* h = host();
    return h ? h->callbacks.change(code, flags, priority, id) : xdk::kXTErrUnavailable;
}

// Looks first among the slots, where the loaded flag decides the state, and then among the other
// XTensions. One of those answers to either of its two ids and counts as running unless it is
// withheld. An id found in neither place is unknown, as is every id when no host is running.
std::int32_t xtensionState(xdk::OSType xtID) {
    auto* h = host();
    if (h == nullptr) return xdk::kXTStateUnknown;
    if (const XTensionSlot* slot = h->slotForXT(xtID)) return slot->loaded ? xdk::kXTStateRunning : xdk::kXTStateDisabled;
    for (const OtherXTension& xt : otherXTensions())
        if (xt.groupsID == xtID || xt.callbacksID == xtID)
            return h->others.isWithheld(xt) ? xdk::kXTStateDisabled : xdk::kXTStateRunning;
    return xdk::kXTStateUnknown;
}

// xtxmenu
std::int32_t allocateMenuItemNumber() {
    // Each call uses up one number, whether or not an item is ever registered with it. Without a
    // host the result is 0.
    auto* h = host();
    return h ? h->nextMenuItemNumber++ : 0;
}

// Notes the item number on the XTension's slot and adds a trace entry; putting the item into a
// menu is the work of appendMenuItem.
xdk::XTError registerMenuItem(xdk::OSType xtID, std::int32_t hostMenuID, std::int32_t reserved,
                              std::int32_t itemNumber) {
    auto* h = host();
    if (h == nullptr) return xdk::kXTErrUnavailable;
    XTensionSlot* slot = h->slotForXT(xtID);
    // An XTension without a slot is turned away before anything is stored or traced.
    if (slot == nullptr) return xdk::kXTErrNotFound;
    slot->menuItems.push_back(itemNumber);
    TraceEntry e;
    e.kind = TraceEntry::Kind::MenuItem;
    e.xt = xtID;
    // For menu 3, reserved 0 and item 12 the detail reads "menu 3 reserved 0 item 12".
    e.detail = "menu " + std::to_string(hostMenuID) + " reserved " + std::to_string(reserved) + " item " +
               std::to_string(itemNumber);
    h->trace.add(e);
    return xdk::kNoErr;
}

xdk::XTError appendMenuItem(cocoa::Menu* menu, std::int32_t itemNumber, xdk::HostStringRef title) {
    auto* h = host();
    if (h == nullptr || !h->menus) return xdk::kXTErrUnavailable;
    const std::string text = utf8Of(title);
    // A null title is passed on as a null pointer and not as empty text, so the two cases stay
    // distinct for the menu code.
    return h->menus->appendItem(menu, itemNumber, title ? &text : nullptr);
}

// xtapplication
xdk::XTError getInterfaceLanguage(xdk::LanguageID* out) {
    auto* h = host();
    if (h == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    *out = h->language;
    return xdk::kNoErr;
}

// There is no error to return, so without a running host the call does nothing.
void setCursor(std::int32_t cursor) {
    if (Host* h = Host::current()) h->dialogs().setCursor(cursor);
}

// Takes the id and the size from the group type itself, so the size in the header follows when a
// call is added to the struct.
template <class G>
constexpr xdk::FuncGroupHeader header() {
    return {G::kGroupID, sizeof(G)};
}

// The initialisers are positional: the functions must stand in the order in which the group struct
// declares its members. These tables have static lifetime because hostFuncGroup hands out pointers
// to their headers.
const xdk::XTXTensionGroup kXTension{header<xdk::XTXTensionGroup>(), changeCallbackRegistration, xtensionState};
const xdk::XTXMenuGroup kXMenu{header<xdk::XTXMenuGroup>(), allocateMenuItemNumber, registerMenuItem,
                               appendMenuItem};
const xdk::XTApplicationGroup kApplication{header<xdk::XTApplicationGroup>(), getInterfaceLanguage};
const xdk::XTCursorGroup kCursor{header<xdk::XTCursorGroup>(), setCursor};

// Groups offered before any of their calls is in use.
constexpr std::array kPlainGroupIDs = {
    xdk::group::kUnicodeConversion, xdk::group::kUnicodeNormalization, xdk::group::kUnicodeMisc,
    xdk::group::kGraphicsDraw,      xdk::group::kGraphicsPath,         xdk::group::kImageContainer,
    xdk::group::kOffscreen,         xdk::group::kTile,                 xdk::group::kCompositor,
    xdk::group::kImageHeader,       xdk::group::kGraphicsColor,        xdk::group::kImageStream,
    xdk::group::kGraphicsUtility,   xdk::group::kColorTable,           xdk::group::kLookupTable,
    xdk::group::kStringArray,       xdk::group::kMutableString,        xdk::group::kAccessorString,
    xdk::group::kOpenType,          xdk::group::kXTBox,                xdk::group::kXTXTBox,
    xdk::group::kXTInfo,            xdk::group::kXTPicture,            xdk::group::kXTDocMeasure,
    xdk::group::kGraphicsPattern,   xdk::group::kXTDocPrefs,
};

// Builds one header-only table per listed id on the first call and keeps them for the life of the
// process, so pointers to them stay valid. The array takes its length from kPlainGroupIDs, so a
// new id there needs no change here.
const std::array<xdk::PlainGroup, kPlainGroupIDs.size()>& plainGroups() {
    static const auto tables = [] {
        std::array<xdk::PlainGroup, kPlainGroupIDs.size()> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i].header = {kPlainGroupIDs[i], sizeof(xdk::PlainGroup)};
        return t;
    }();
    return tables;
}

}  // namespace

// Finds a group's table by id, and the first match wins. The fixed tables are tried first, then
// the lookups for documents, output, items, dialogs and metalists.
const xdk::FuncGroupHeader* hostFuncGroup(xdk::GroupID id) {
    for (const xdk::FuncGroupHeader* h :
         {&kXTension.header, &kXMenu.header, &kApplication.header, &kCursor.header, &stringGroup().header,
          &resourceGroup().header, &prefsFileGroup().header, &errorGroup().header, &dataExchangeGroup().header})
        if (h->groupID == id) return h;
    if (const xdk::FuncGroupHeader* h = documentFuncGroup(id)) return h;
    if (const xdk::FuncGroupHeader* h = outputFuncGroup(id)) return h;
    if (const xdk::FuncGroupHeader* h = itemFuncGroup(id)) return h;
    if (const xdk::FuncGroupHeader* h = dialogFuncGroup(id)) return h;
    if (const xdk::FuncGroupHeader* h = metalistFuncGroup(id)) return h;
    // The plain tables come last, so an id listed there that also gains a real table above is
    // served by the real one.
    for (const auto& g : plainGroups())
        if (g.header.groupID == id) return &g.header;
    // An unknown id yields null, so callers must test the result before reading the header.
    return nullptr;
}

}  // namespace qxphost
