#pragma once
// What the print-time callbacks do in this XTension: the job's settings and
// name come from the output request in progress (XTOutputHost.h), the slug
// and the page and plate being printed from the slug (SlugCallbacks.h). The
// shared callbacks (xtshared/PrintTimeCallbacks.h) unpack the host's records
// and hand them here.

#include "xtshared/PrintTimeCallbacks.h"

namespace xtension9 {

class XTPrintTimeHandlers final : public xtshared::PrintTimeHandlers {
public:
    void registrationText(std::u16string& text) override;
    void jobInfo(xdk::PrintJobRef job) override;
    void jobName(std::span<char16_t> name, std::uint16_t& length) override;
    xdk::XTError glyphCollection(xdk::PrintJobRef job) override;
    xdk::XTError pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) override;
    xdk::XTError setPlate(std::uint16_t colorNumber) override;
};

// The handlers setup hands to the shared callbacks.
XTPrintTimeHandlers& printTimeHandlers();

}  // namespace xtension9
