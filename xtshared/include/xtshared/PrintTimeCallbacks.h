#pragma once
// The host callbacks an output meets: registration-mark text (92), print-job
// information (681), print-job name (653), glyph collection (810), page being
// printed (683) and plate being printed (48). The callbacks here only unpack
// the host's records; what they mean belongs to the generation, which hands
// its handlers over at setup. Without handlers, or with a record missing,
// every callback leaves the job as the host made it. Each answers 0 unless a
// handler answers otherwise.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "xdk/CallbackRecords.h"
#include "xdk/Types.h"

namespace xtshared {

class PrintTimeHandlers {
public:
    virtual ~PrintTimeHandlers() = default;
    // 92: the host's registration-mark text, to change in place.
    virtual void registrationText(std::u16string& text);
    // 681: the job about to be produced.
    virtual void jobInfo(xdk::PrintJobRef job);
    // 653: the job's name (the record's whole capacity) and its length,
    // already held to the capacity.
    virtual void jobName(std::span<char16_t> name, std::uint16_t& length);
    // 810: the job's glyphs are being gathered.
    virtual xdk::XTError glyphCollection(xdk::PrintJobRef job);
    // 683: the job's page entries and the index of the one being printed.
    virtual xdk::XTError pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex);
    // 48: the colour whose plate is being printed.
    virtual xdk::XTError setPlate(std::uint16_t colorNumber);
};

// The generation's handlers; nullptr for none. Not owned.
void usePrintTimeHandlers(PrintTimeHandlers* handlers);

// The page sequence of entry `pageIndex` of a page list (8-byte entries, the
// 16-bit sequence at byte 4); nothing for an index outside the list.
std::optional<std::uint16_t> pageEntrySequence(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex);

xdk::XTError regtext_callback(void* cbParam);
xdk::XTError JobInfoCallback(void* cbParam);
xdk::XTError RenamePrintJob(void* cbParam);
xdk::XTError GlyphCollectorCB(void* cbParam);
xdk::XTError xt_print_pageinfo_callback(void* cbParam);
xdk::XTError setplate_callback(void* cbParam);

}  // namespace xtshared
