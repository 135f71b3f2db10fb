#pragma once
// The callbacks and dialog procedures setup registers besides its own
// (XTSetup.h). The print-time callbacks are the shared ones
// (xtshared/PrintTimeCallbacks.h) with this generation's handlers; they and
// the dialogs belong to the batch print, the main dialog, the print log, the
// preferences dialog and the about box. Until those are built here, each
// answers what the host needs of it: the dialog procedures name their dialog
// resource when asked to describe it, the job's text, name and glyphs stay as
// the host made them, and the page-info and set-plate callbacks keep the page
// and plate being printed, for the slug.

#include <cstdint>

#include "foundation/MacRoman.h"
#include "xdk/Types.h"
#include "xtshared/OutputPrintTimeHandlers.h"

namespace xtension7 {

// Dialog resources of the bundle.
inline constexpr std::int32_t kMainDialogResource = 22650;
inline constexpr std::int32_t kPrintLogDialogResource = 22505;
inline constexpr std::int32_t kPreferencesDialogResource = 22515;
inline constexpr std::int32_t kAboutDialogResource = 22598;

// The sequence number of the page being printed (page-info callback).
extern std::uint16_t G_PAGEBEINGPRINTED;
// The plate being printed (set-plate callback).
extern foundation::Str255 G_PLATEBEINGPRINTED;

// The job, its name and the slug come from the output request in progress
// (the shared adapter's handlers); the page and plate being printed are
// also kept here, in this generation's own form.
class XT7PrintTimeHandlers final : public xtshared::OutputPrintTimeHandlers {
public:
    // An index past the page list leaves the page as it was.
    xdk::XTError pageInfo(std::span<const std::uint8_t> pageEntries, std::int32_t pageIndex) override;
    // The colour's name in Mac Roman; a name the host cannot give leaves the
    // plate as it was.
    xdk::XTError setPlate(std::uint16_t colorNumber) override;
};

// The handlers setup hands to the shared callbacks.
XT7PrintTimeHandlers& printTimeHandlers();

xdk::XTError PrintLogWap(void* dialogMessage);
xdk::XTError DrawMultipleLineProc(void* dialogMessage);

}  // namespace xtension7
