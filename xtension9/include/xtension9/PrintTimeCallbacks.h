#pragma once
// The host callbacks registered at setup for output: registration-mark text
// (92), print-job information (681), print-job name (653), glyph collection
// (810), page being printed (683) and plate being printed (48). Each answers
// 0. What they put into the job (slug, pages, copies, style, names) belongs
// to the engine; here they keep the host's side of the contract: the page
// and plate being printed are recorded, and the job-information callback
// runs once per layout.

#include <cstdint>

#include "xdk/Types.h"

namespace xtension9 {

xdk::XTError regtext_callback(void* cbParam);
xdk::XTError JobInfoCallback(void* cbParam);
xdk::XTError RenamePrintJob(void* cbParam);
xdk::XTError GlyphCollectorCB(void* cbParam);
xdk::XTError xt_print_pageinfo_callback(void* cbParam);
xdk::XTError setplate_callback(void* cbParam);

// The page sequence number and plate colour number last reported by the host.
extern std::uint16_t gPageBeingPrinted;
extern std::uint16_t gPlateBeingPrinted;

}  // namespace xtension9
