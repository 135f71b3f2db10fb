#pragma once
// The callbacks and dialog procedures setup registers besides its own
// (XTSetup.h). The print-time callbacks and the dialogs belong to the batch
// print, the main dialog, the print log, the preferences dialog and the
// about box; until those are built here, each procedure answers what the
// host needs of it: the dialog procedures name their dialog resource when
// asked to describe it, the print-time callbacks leave the job as the host
// made it, and the page-info callback keeps the page being printed.

#include <cstdint>

#include "xdk/Types.h"

namespace xtension7 {

// Dialog resources of the bundle.
inline constexpr std::int32_t kMainDialogResource = 22650;
inline constexpr std::int32_t kPrintLogDialogResource = 22505;
inline constexpr std::int32_t kPreferencesDialogResource = 22515;
inline constexpr std::int32_t kAboutDialogResource = 22598;

// The sequence number of the page being printed (page-info callback).
extern std::uint16_t G_PAGEBEINGPRINTED;

xdk::XTError JobInfoCallback(void* cbParam);
xdk::XTError regtext_callback(void* cbParam);
xdk::XTError RenamePrintJob(void* cbParam);
xdk::XTError GlyphCollectorCB(void* cbParam);
xdk::XTError xt_print_pageinfo_callback(void* cbParam);

xdk::XTError LotvaneInterface(void* dialogMessage);
xdk::XTError PrintLogWap(void* dialogMessage);
xdk::XTError PreferencesInterface(void* dialogMessage);
xdk::XTError AboutWap(void* dialogMessage);
xdk::XTError DrawMultipleLineProc(void* dialogMessage);

}  // namespace xtension7
