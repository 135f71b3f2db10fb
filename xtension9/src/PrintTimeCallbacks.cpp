#include "xtension9/PrintTimeCallbacks.h"

#include "xdk/CallbackRecords.h"
#include "xdk/HostRecords.h"
#include "xtension9/CallbackSwitch.h"

namespace xtension9 {

std::uint16_t gPageBeingPrinted = 0;
std::uint16_t gPlateBeingPrinted = 0;

xdk::XTError regtext_callback(void*) { return xdk::kNoErr; }

xdk::XTError JobInfoCallback(void*) {
    // Once per layout: the engine switches it on again for the next one.
    TurnCBCode_OFF(xdk::cbcode::kPrintJobInfo);
    return xdk::kNoErr;
}

xdk::XTError RenamePrintJob(void*) { return xdk::kNoErr; }

xdk::XTError GlyphCollectorCB(void*) { return xdk::kNoErr; }

xdk::XTError xt_print_pageinfo_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::PageInfoCBRec*>(cbParam);
    if (rec == nullptr || rec->pages == nullptr || rec->pageIndex < 0) return xdk::kNoErr;
    const std::size_t entry = static_cast<std::size_t>(rec->pageIndex) * xdk::kPageListEntrySize;
    if (auto sequence = rec->pages->reader().u16(entry + 4)) gPageBeingPrinted = *sequence;
    return xdk::kNoErr;
}

xdk::XTError setplate_callback(void* cbParam) {
    if (const auto* rec = static_cast<const xdk::SetPlateCBRec*>(cbParam)) gPlateBeingPrinted = rec->colorNumber;
    return xdk::kNoErr;
}

}  // namespace xtension9
