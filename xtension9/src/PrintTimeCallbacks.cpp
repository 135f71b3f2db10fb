/*
 * Adapts the print-time handler interface to this XTension's own callbacks. Handlers either call
 * the output host directly or hand it to a free callback function, with its output slug where text
 * or glyphs need it; pageInfo passes on just the page entries and index.
 */
#include "xtension9/PrintTimeCallbacks.h"

#include "xtension9/SlugCallbacks.h"
#include "xtension9/XTOutputHost.h"

namespace xtension9 {

void XTPrintTimeHandlers::registrationText(std::u16string& text) {
    regtext_callback(xtOutputHost(), xtOutputHost().outputSlug(), text);
}

void XTPrintTimeHandlers::jobInfo(xdk::PrintJobRef job) { xtOutputHost().fillJob(job); }

void XTPrintTimeHandlers::jobName(std::span<char16_t> name, std::uint16_t& length) {
    xtOutputHost().nameJob(name, length);
}

xdk::XTError XTPrintTimeHandlers::glyphCollection(xdk::PrintJobRef job) {
    return GlyphCollectorCB(xtOutputHost(), xtOutputHost().outputSlug(), job);
}

xdk::XTError XTPrintTimeHandlers::pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) {
    return xt_print_pageinfo_callback(pageEntries, pageIndex);
}

xdk::XTError XTPrintTimeHandlers::setPlate(std::uint16_t colorNumber) {
    return setplate_callback(xtOutputHost(), colorNumber);
}

// One handler object serves the whole process, built on the first call.
XTPrintTimeHandlers& printTimeHandlers() {
    static XTPrintTimeHandlers handlers;
    return handlers;
}

}  // namespace xtension9
