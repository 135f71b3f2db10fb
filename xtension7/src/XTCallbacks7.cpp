#include "xtension7/XTCallbacks7.h"

#include "xdk/CallbackRecords.h"
#include "xdk/DialogGroups.h"

namespace xtension7 {

std::uint16_t G_PAGEBEINGPRINTED = 0;

namespace {

// A dialog procedure's answer to the describe message: its resource.
xdk::XTError describeAs(void* dialogMessage, std::int32_t resource) {
    auto* rec = static_cast<xdk::DialogMessageRec*>(dialogMessage);
    if (rec != nullptr && rec->message == xdk::dlgmsg::kDescribe) rec->result = resource;
    return xdk::kNoErr;
}

}  // namespace

xdk::XTError JobInfoCallback(void*) { return xdk::kNoErr; }
xdk::XTError regtext_callback(void*) { return xdk::kNoErr; }
xdk::XTError RenamePrintJob(void*) { return xdk::kNoErr; }
xdk::XTError GlyphCollectorCB(void*) { return xdk::kNoErr; }

xdk::XTError xt_print_pageinfo_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::PageInfoCBRec*>(cbParam);
    if (rec == nullptr || rec->pages == nullptr || rec->pageIndex < 0) return xdk::kNoErr;
    // The entry's page sequence: 16 bits at byte 4 of its 8 bytes; an index
    // past the handle leaves the value as it was.
    if (auto sequence = rec->pages->reader().u16(static_cast<std::size_t>(rec->pageIndex) * 8 + 4))
        G_PAGEBEINGPRINTED = *sequence;
    return xdk::kNoErr;
}

xdk::XTError LotvaneInterface(void* m) { return describeAs(m, kMainDialogResource); }
xdk::XTError PrintLogWap(void* m) { return describeAs(m, kPrintLogDialogResource); }
xdk::XTError PreferencesInterface(void* m) { return describeAs(m, kPreferencesDialogResource); }
xdk::XTError AboutWap(void* m) { return describeAs(m, kAboutDialogResource); }
// Rows are drawn through the list's draw procedure; the code's messages
// need no answer.
xdk::XTError DrawMultipleLineProc(void*) { return xdk::kNoErr; }

}  // namespace xtension7
