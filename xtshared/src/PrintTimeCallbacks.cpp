/*
 * Takes the host's print-time calls, unpacks each untyped parameter record and passes its contents
 * to the one registered PrintTimeHandlers object. The callbacks share a single process-wide
 * handler pointer, set through usePrintTimeHandlers; while it is null, or the record is null, a
 * callback does nothing and reports success. The glyph, page and plate callbacks hand the
 * handler's error back to the host, whereas the text, job and name handlers return nothing, so
 * those callbacks report success.
 */
#include "xtshared/PrintTimeCallbacks.h"

#include "foundation/ByteOrder.h"
#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"
#include "xtshared/HostGroups.h"

namespace xtshared {

void PrintTimeHandlers::registrationText(std::u16string&) {}
void PrintTimeHandlers::jobInfo(xdk::PrintJobRef) {}
void PrintTimeHandlers::jobName(std::span<char16_t>, std::uint16_t&) {}
xdk::XTError PrintTimeHandlers::glyphCollection(xdk::PrintJobRef) { return xdk::kNoErr; }
xdk::XTError PrintTimeHandlers::pageInfo(std::span<const std::uint8_t>, std::int32_t) { return xdk::kNoErr; }
xdk::XTError PrintTimeHandlers::setPlate(std::uint16_t) { return xdk::kNoErr; }

namespace {

// The reset entry is registered on the first call and puts the pointer back to null. Its lambda
// calls this function again, so it must not run during the registration itself: re-entering a
// static that is still being initialised is undefined.
PrintTimeHandlers*& handlersSlot() {
    static PrintTimeHandlers* handlers = nullptr;
    static const foundation::ProcessResetRegistration reset{"xtshared.printtime", foundation::ResetLayer::Product,
                                                            [] { handlersSlot() = nullptr; }};
    return handlers;
}

PrintTimeHandlers* handlers() { return handlersSlot(); }

}  // namespace

void usePrintTimeHandlers(PrintTimeHandlers* h) { handlersSlot() = h; }

std::optional<std::uint16_t> pageEntrySequence(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) {
    constexpr std::size_t kEntrySize = 8;
    constexpr std::size_t kSequenceOffset = 4;
    // Cast to an unsigned size, a negative index would become a huge offset.
    if (pageIndex < 0) return std::nullopt;
    // Index 2 reads the little-endian value at byte 2 * 8 + 4 = 20.
    return foundation::ByteReader(pageEntries, foundation::Endian::Little)
        .u16(static_cast<std::size_t>(pageIndex) * kEntrySize + kSequenceOffset);
}

xdk::XTError regtext_callback(void* cbParam) {
    auto* rec = static_cast<xdk::RegTextCBRec*>(cbParam);
    const xdk::XTStringGroup* strings = hostGroups().string;
    if (rec == nullptr || rec->text == nullptr || strings == nullptr || handlers() == nullptr) return xdk::kNoErr;
    // The handler edits a copy, and the whole result then replaces the host string's characters,
    // even when nothing changed.
    std::u16string text = xdk::hostStringUnits(*strings, rec->text);
    handlers()->registrationText(text);
    strings->setCharacters(rec->text, text.data(), static_cast<std::uint32_t>(text.size()));
    return xdk::kNoErr;
}

xdk::XTError JobInfoCallback(void* cbParam) {
    const auto* rec = static_cast<const xdk::JobInfoCBRec*>(cbParam);
    if (rec != nullptr && handlers() != nullptr) handlers()->jobInfo(rec->job);
    return xdk::kNoErr;
}

xdk::XTError RenamePrintJob(void* cbParam) {
    auto* rec = static_cast<xdk::JobNameCBRec*>(cbParam);
    if (rec == nullptr || handlers() == nullptr) return xdk::kNoErr;
    // A length past the record is the record's whole capacity, never more.
    if (rec->nameLength > xdk::kJobNameCapacity) rec->nameLength = static_cast<std::uint16_t>(xdk::kJobNameCapacity);
    // The span covers the full capacity, not just the characters in use, so a handler can write a
    // longer name. The length goes by reference and lands in the host's record.
    handlers()->jobName(std::span<char16_t>(rec->name, xdk::kJobNameCapacity), rec->nameLength);
    return xdk::kNoErr;
}

xdk::XTError GlyphCollectorCB(void* cbParam) {
    const auto* rec = static_cast<const xdk::GlyphCollectionCBRec*>(cbParam);
    if (rec == nullptr || handlers() == nullptr) return xdk::kNoErr;
    return handlers()->glyphCollection(rec->job);
}

xdk::XTError xt_print_pageinfo_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::PageInfoCBRec*>(cbParam);
    if (rec == nullptr || rec->pages == nullptr || handlers() == nullptr) return xdk::kNoErr;
    return handlers()->pageInfo(std::span<const std::uint8_t>(rec->pages->bytes()), rec->pageIndex);
}

xdk::XTError setplate_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::SetPlateCBRec*>(cbParam);
    if (rec == nullptr || handlers() == nullptr) return xdk::kNoErr;
    return handlers()->setPlate(rec->colorNumber);
}

}  // namespace xtshared
