#pragma once
// The host callbacks registered at setup for output: registration-mark text
// (92), print-job information (681), print-job name (653), glyph collection
// (810), page being printed (683) and plate being printed (48). Each unpacks
// the host's record: the job's settings and name come from the output
// request in progress (XTOutputHost.h), the slug from the engine
// (xtension9/SlugCallbacks.h); each answers 0.

#include "xdk/Types.h"

namespace xtension9 {

xdk::XTError regtext_callback(void* cbParam);
xdk::XTError JobInfoCallback(void* cbParam);
xdk::XTError RenamePrintJob(void* cbParam);
xdk::XTError GlyphCollectorCB(void* cbParam);
xdk::XTError xt_print_pageinfo_callback(void* cbParam);
xdk::XTError setplate_callback(void* cbParam);

}  // namespace xtension9
