// The host's function-group tables. Group calls carry no host context: they
// reach the running host through Host::current().

#include <array>

#include "HostImpl.h"
#include "HostObjects.h"
#include "qxphost/Documents.h"
#include "qxphost/HostPrint.h"

namespace qxphost {

namespace {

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

// xtxmenu
std::int32_t allocateMenuItemNumber() {
    auto* h = host();
    return h ? h->nextMenuItemNumber++ : 0;
}

xdk::XTError registerMenuItem(xdk::OSType xtID, std::int32_t hostMenuID, std::int32_t reserved,
                              std::int32_t itemNumber) {
    auto* h = host();
    if (h == nullptr) return xdk::kXTErrUnavailable;
    XTensionSlot* slot = h->slotForXT(xtID);
    if (slot == nullptr) return xdk::kXTErrNotFound;
    slot->menuItems.push_back(itemNumber);
    TraceEntry e;
    e.kind = TraceEntry::Kind::MenuItem;
    e.xt = xtID;
    e.detail = "menu " + std::to_string(hostMenuID) + " reserved " + std::to_string(reserved) + " item " +
               std::to_string(itemNumber);
    h->trace.add(e);
    return xdk::kNoErr;
}

// xtapplication
xdk::XTError getInterfaceLanguage(xdk::LanguageID* out) {
    auto* h = host();
    if (h == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    *out = h->language;
    return xdk::kNoErr;
}

void setCursor(std::int32_t) {}

xdk::XTError closeWindow(xdk::WindowRef, std::int32_t) { return xdk::kXTErrNotFound; }

// xtdoc
xdk::XTError currentDocument(xdk::DocID* out) {
    auto* h = host();
    return h ? h->documents.currentDocument(out) : xdk::kXTErrUnavailable;
}
xdk::XTError documentWindow(xdk::DocID, xdk::WindowRef* out) {
    if (out) *out = nullptr;
    return xdk::kXTErrNotFound;
}
std::int32_t openDocumentCount() {
    auto* h = host();
    return h ? h->documents.openDocumentCount() : 0;
}
xdk::XTError documentByIndex(std::int32_t index, xdk::DocID* out) {
    auto* h = host();
    return h ? h->documents.documentByIndex(index, out) : xdk::kXTErrUnavailable;
}
xdk::XTError makeCurrent(xdk::DocID doc) {
    auto* h = host();
    return h ? h->documents.makeCurrent(doc) : xdk::kXTErrUnavailable;
}
xdk::XTError openFile(xdk::FileSpecRef, std::uint32_t) { return xdk::kXTErrNotSupported; }

// xtgetsetdoc, xtproject, xtfile: no document model yet.
xdk::XTError currentLayoutOfDocument(xdk::DocID, xdk::LayoutRefValue*) { return xdk::kXTErrNotFound; }
xdk::XTError documentOfLayout(xdk::LayoutRefValue, xdk::DocID*) { return xdk::kXTErrNotFound; }
xdk::XTError currentProject(xdk::ProjectRef*) { return xdk::kXTErrNotFound; }
xdk::XTError projectName(xdk::ProjectRef, xdk::HostStringRef*) { return xdk::kXTErrNotFound; }
xdk::XTError layoutCount(xdk::ProjectRef, std::int32_t*) { return xdk::kXTErrNotFound; }
xdk::XTError layoutByIndex(xdk::ProjectRef, std::int32_t, xdk::LayoutRefValue*) { return xdk::kXTErrNotFound; }
xdk::XTError isSingleLayout(xdk::ProjectRef, bool*) { return xdk::kXTErrNotFound; }
xdk::XTError fileSpecFromPath(xdk::HostStringRef, xdk::FileSpecRef*) { return xdk::kXTErrNotSupported; }
bool fileExists(xdk::FileSpecRef) { return false; }
xdk::XTError fileType(xdk::FileSpecRef, xdk::OSType*) { return xdk::kXTErrNotSupported; }
xdk::XTError filePath(xdk::FileSpecRef, xdk::HostStringRef*) { return xdk::kXTErrNotSupported; }
void releaseFileSpec(xdk::FileSpecRef) {}

// xtprint
xdk::XTError printLayout(std::uint32_t flags) {
    auto* h = host();
    return h ? h->printing.printLayout(flags) : xdk::kXTErrUnavailable;
}
xdk::XTError exportLayout(xdk::OSType format, std::uint32_t flags) {
    auto* h = host();
    return h ? h->printing.exportLayout(format, flags) : xdk::kXTErrUnavailable;
}

// xas and xtoutputstyle: no output styles until the document model brings them.
xdk::XTError getOutputStyleCollection(xdk::StyleCollectionRef* out) {
    if (out) *out = nullptr;
    return xdk::kNoErr;
}
std::int32_t styleCount(xdk::StyleCollectionRef) { return 0; }
xdk::XTError styleByIndex(xdk::StyleCollectionRef, std::int32_t, xdk::OutputStyleRef*) { return xdk::kXTErrNotFound; }
xdk::XTError defaultStyle(xdk::StyleCollectionRef, xdk::OSType, xdk::OutputStyleRef*) { return xdk::kXTErrNotFound; }
xdk::XTError styleFormat(xdk::OutputStyleRef, xdk::OSType*) { return xdk::kXTErrNotFound; }
xdk::XTError styleName(xdk::OutputStyleRef, xdk::HostStringRef*) { return xdk::kXTErrNotFound; }
xdk::OutputStyleRef findStyleByName(xdk::StyleCollectionRef, xdk::HostStringRef) { return nullptr; }
xdk::XTError applyStyle(xdk::PrintJobRef job, xdk::OutputStyleRef) {
    return job ? xdk::kNoErr : xdk::kXTErrBadParameter;
}

template <class G>
constexpr xdk::FuncGroupHeader header() {
    return {G::kGroupID, sizeof(G)};
}

const xdk::XTXTensionGroup kXTension{header<xdk::XTXTensionGroup>(), changeCallbackRegistration};
const xdk::XTXMenuGroup kXMenu{header<xdk::XTXMenuGroup>(), allocateMenuItemNumber, registerMenuItem};
const xdk::XTApplicationGroup kApplication{header<xdk::XTApplicationGroup>(), getInterfaceLanguage};
const xdk::XTCursorGroup kCursor{header<xdk::XTCursorGroup>(), setCursor};
const xdk::XTWAPGroup kWAP{header<xdk::XTWAPGroup>(), closeWindow};
const xdk::XTDocGroup kDoc{header<xdk::XTDocGroup>(), currentDocument, documentWindow, openDocumentCount,
                           documentByIndex, makeCurrent, openFile};
const xdk::XTGetSetDocGroup kGetSetDoc{header<xdk::XTGetSetDocGroup>(), currentLayoutOfDocument, documentOfLayout};
const xdk::XTProjectGroup kProject{header<xdk::XTProjectGroup>(), currentProject, projectName, layoutCount,
                                   layoutByIndex, isSingleLayout};
const xdk::XTFileGroup kFile{header<xdk::XTFileGroup>(), fileSpecFromPath, fileExists, fileType, filePath,
                             releaseFileSpec};
const xdk::XTPrintGroup kPrint{header<xdk::XTPrintGroup>(), printLayout, exportLayout, HostPrint::setPages,
                               HostPrint::setCopies, HostPrint::setOutputFile};
const xdk::XASGroup kXAS{header<xdk::XASGroup>(), getOutputStyleCollection};
const xdk::XTOutputStyleGroup kOutputStyle{header<xdk::XTOutputStyleGroup>(), styleCount, styleByIndex,
                                           defaultStyle, styleFormat, styleName, findStyleByName, applyStyle};

// Groups offered before any of their calls is in use.
constexpr std::array kPlainGroupIDs = {
    xdk::group::kUnicodeConversion, xdk::group::kUnicodeProperties, xdk::group::kUnicodeNormalization,
    xdk::group::kUnicodeMisc,       xdk::group::kGraphicsDraw,      xdk::group::kGraphicsPath,
    xdk::group::kImageContainer,    xdk::group::kOffscreen,         xdk::group::kTile,
    xdk::group::kCompositor,        xdk::group::kImageHeader,       xdk::group::kGraphicsColor,
    xdk::group::kImageStream,       xdk::group::kGraphicsUtility,   xdk::group::kColorTable,
    xdk::group::kLookupTable,       xdk::group::kStringArray,       xdk::group::kMutableString,
    xdk::group::kAccessorString,    xdk::group::kOpenType,          xdk::group::kXTPage,
    xdk::group::kXTMaster,          xdk::group::kXTDocDisplay,      xdk::group::kXTBox,
    xdk::group::kXTXTBox,           xdk::group::kXTInfo,            xdk::group::kXTPicture,
    xdk::group::kXTGetSetText,      xdk::group::kXTDocMeasure,      xdk::group::kXTFont,
    xdk::group::kXTColor,           xdk::group::kXTUnits,
};

const std::array<xdk::PlainGroup, kPlainGroupIDs.size()>& plainGroups() {
    static const auto tables = [] {
        std::array<xdk::PlainGroup, kPlainGroupIDs.size()> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i].header = {kPlainGroupIDs[i], sizeof(xdk::PlainGroup)};
        return t;
    }();
    return tables;
}

}  // namespace

const xdk::FuncGroupHeader* hostFuncGroup(xdk::GroupID id) {
    for (const xdk::FuncGroupHeader* h :
         {&kXTension.header, &kXMenu.header, &kApplication.header, &kCursor.header, &kWAP.header, &kDoc.header,
          &kGetSetDoc.header, &kProject.header, &kFile.header, &kPrint.header, &kXAS.header, &kOutputStyle.header,
          &stringGroup().header, &resourceGroup().header})
        if (h->groupID == id) return h;
    for (const auto& g : plainGroups())
        if (g.header.groupID == id) return &g.header;
    return nullptr;
}

}  // namespace qxphost
