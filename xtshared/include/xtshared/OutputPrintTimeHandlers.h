#pragma once
// The print-time handlers of an XTension that outputs through the shared
// adapter: the job's settings and name come from the output request in
// progress (XTOutputHost.h), the slug and the page and plate being printed
// from the slug (SlugCallbacks.h). The shared callbacks (PrintTimeCallbacks.h)
// unpack the host's records and hand them here; a generation hands these
// handlers over at setup (usePrintTimeHandlers), or derives from them to keep
// the page and plate its own way.

#include "xtshared/PrintTimeCallbacks.h"

namespace xtshared {

class OutputPrintTimeHandlers : public PrintTimeHandlers {
public:
    void registrationText(std::u16string& text) override;
    void jobInfo(xdk::PrintJobRef job) override;
    void jobName(std::span<char16_t> name, std::uint16_t& length) override;
    xdk::XTError glyphCollection(xdk::PrintJobRef job) override;
    xdk::XTError pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) override;
    xdk::XTError setPlate(std::uint16_t colorNumber) override;
};

// The module's handlers over xtOutputHost().
OutputPrintTimeHandlers& outputPrintTimeHandlers();

}  // namespace xtshared
