/*
 * Keeps the page and plate now being printed in two globals, which the print-time handlers refresh
 * after their base class has done its part. The print log's dialog messages are forwarded to its
 * own procedure. The handlers are one function-local static, so setup can pass on their address
 * for the life of the process.
 */
#include "xtension7/XTCallbacks7.h"

#include "xdk/CallbackRecords.h"
#include "xdk/DialogGroups.h"
#include "xdk/Kit.h"
#include "xtension7/PrintLogWindow.h"
#include "xtension7/SetupFuncGroups7.h"

namespace xtension7 {

std::uint16_t G_PAGEBEINGPRINTED = 0;
foundation::Str255 G_PLATEBEINGPRINTED;

xdk::XTError XT7PrintTimeHandlers::pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) {
    OutputPrintTimeHandlers::pageInfo(pageEntries, pageIndex);
    // An index for which no sequence is found leaves the previous page number standing.
    if (auto sequence = xtshared::pageEntrySequence(pageEntries, pageIndex)) G_PAGEBEINGPRINTED = *sequence;
    return xdk::kNoErr;
}

xdk::XTError XT7PrintTimeHandlers::setPlate(std::uint16_t colorNumber) {
    OutputPrintTimeHandlers::setPlate(colorNumber);
    if (gXTColorFG == nullptr || gXTStringFG == nullptr) return xdk::kNoErr;
    xdk::HostStringRef name = nullptr;
    // A plate without a name is no reason to stop printing: failures return kNoErr and keep the
    // previous name.
    if (gXTStringFG->createMutableString(&name) != xdk::kNoErr) return xdk::kNoErr;
    if (gXTColorFG->colorName(colorNumber, name) == xdk::kNoErr)
        G_PLATEBEINGPRINTED = foundation::Str255::fromMacRoman(xdk::hostStringToMacRoman(*gXTStringFG, name, 255));
    // The string was created here, so it is released whether or not the colour had a name.
    gXTStringFG->release(name);
    return xdk::kNoErr;
}

XT7PrintTimeHandlers& printTimeHandlers() {
    static XT7PrintTimeHandlers handlers;
    return handlers;
}

xdk::XTError PrintLogWap(void* m) {
    auto* rec = static_cast<xdk::DialogMessageRec*>(m);
    return rec != nullptr ? printLogProcedure(*rec) : xdk::kNoErr;
}
// Rows are drawn through the list's draw procedure; the code's messages
// need no answer.
xdk::XTError DrawMultipleLineProc(void*) { return xdk::kNoErr; }

}  // namespace xtension7
