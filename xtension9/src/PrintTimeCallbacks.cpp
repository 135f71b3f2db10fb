#include "xtension9/PrintTimeCallbacks.h"

#include <span>
#include <string>

#include "xdk/CallbackRecords.h"
#include "xdk/HostRecords.h"
#include "xdk/Kit.h"
#include "xtension9/SetupFuncGroups.h"
#include "xtension9/SlugCallbacks.h"
#include "xtension9/XTOutputHost.h"

namespace xtension9 {

// The callbacks only unpack the host's records; what they mean belongs to
// the engine. Each answers 0, as the host expects.

xdk::XTError regtext_callback(void* cbParam) {
    auto* rec = static_cast<xdk::RegTextCBRec*>(cbParam);
    if (rec == nullptr || rec->text == nullptr || gXTStringFG == nullptr) return xdk::kNoErr;
    std::u16string text = xdk::hostStringUnits(*gXTStringFG, rec->text);
    regtext_callback(xtOutputHost(), text);
    gXTStringFG->setCharacters(rec->text, text.data(), static_cast<std::uint32_t>(text.size()));
    return xdk::kNoErr;
}

xdk::XTError JobInfoCallback(void* cbParam) {
    const auto* rec = static_cast<const xdk::JobInfoCBRec*>(cbParam);
    if (rec != nullptr) xtOutputHost().fillJob(rec->job);
    return xdk::kNoErr;
}

xdk::XTError RenamePrintJob(void* cbParam) {
    auto* rec = static_cast<xdk::JobNameCBRec*>(cbParam);
    if (rec == nullptr) return xdk::kNoErr;
    // A length past the record is the record's whole capacity, never more.
    if (rec->nameLength > xdk::kJobNameCapacity) rec->nameLength = static_cast<std::uint16_t>(xdk::kJobNameCapacity);
    xtOutputHost().nameJob(std::span<char16_t>(rec->name, xdk::kJobNameCapacity), rec->nameLength);
    return xdk::kNoErr;
}

xdk::XTError GlyphCollectorCB(void* cbParam) {
    const auto* rec = static_cast<const xdk::GlyphCollectionCBRec*>(cbParam);
    if (rec == nullptr) return xdk::kNoErr;
    return GlyphCollectorCB(xtOutputHost(), rec->job);
}

xdk::XTError xt_print_pageinfo_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::PageInfoCBRec*>(cbParam);
    if (rec == nullptr || rec->pages == nullptr) return xdk::kNoErr;
    return xt_print_pageinfo_callback(std::span<const std::uint8_t>(rec->pages->bytes()), rec->pageIndex);
}

xdk::XTError setplate_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::SetPlateCBRec*>(cbParam);
    if (rec == nullptr) return xdk::kNoErr;
    return setplate_callback(xtOutputHost(), rec->colorNumber);
}

}  // namespace xtension9
