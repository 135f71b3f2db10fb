/*
 * Hands the print-time callbacks on to the module's one output host and to the slug code. The slug
 * is fetched from the host at each call and not kept, because it lasts only as long as the output
 * in progress.
 */
#include "xtshared/OutputPrintTimeHandlers.h"

#include "xtshared/SlugCallbacks.h"
#include "xtshared/XTOutputHost.h"

namespace xtshared {

// The slug is passed on as it is, null included, which is the case for an output without one.
void OutputPrintTimeHandlers::registrationText(std::u16string& text) {
    slug::regtext_callback(xtOutputHost(), xtOutputHost().outputSlug(), text);
}

void OutputPrintTimeHandlers::jobInfo(xdk::PrintJobRef job) { xtOutputHost().fillJob(job); }

void OutputPrintTimeHandlers::jobName(std::span<char16_t> name, std::uint16_t& length) {
    xtOutputHost().nameJob(name, length);
}

xdk::XTError OutputPrintTimeHandlers::glyphCollection(xdk::PrintJobRef job) {
    return slug::GlyphCollectorCB(xtOutputHost(), xtOutputHost().outputSlug(), job);
}

xdk::XTError OutputPrintTimeHandlers::pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) {
    return slug::xt_print_pageinfo_callback(pageEntries, pageIndex);
}

xdk::XTError OutputPrintTimeHandlers::setPlate(std::uint16_t colorNumber) {
    return slug::setplate_callback(xtOutputHost(), colorNumber);
}

OutputPrintTimeHandlers& outputPrintTimeHandlers() {
    static OutputPrintTimeHandlers handlers;
    return handlers;
}

}  // namespace xtshared
