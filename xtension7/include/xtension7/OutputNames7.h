#pragma once
// The two output names of this XTension, built from the host's current
// layout and the run's counters: the print job's name when rename at print
// is on, and the saved file's name when save to file is on; the page range a
// name can show; and the naming controls of the main dialog that show the
// example names and each component's sample or custom text.
//
// The rules are NameRules7.h; this layer asks the host for the facts. Names
// are Mac Roman, at most 255 bytes, "Untitled" when every component gives
// nothing. A saved file's name becomes a path only through outputFilePath7
// (NameRules7.h), which makes it one safe file name in the folder.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/MacRoman.h"
#include "xdk/DialogGroups.h"
#include "xtension7/NameRules7.h"
#include "xtension7/SettingsRecord.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {

// The rename-at-print name from `settings`' rename block. For a layout being
// printed pass G_USERPREFS(), the run's state and example false: the names
// are the current layout's and its project's, the serial number is the
// first of the run's serials, the sequence and the page-range text the
// run's, the page selection the stored output block's. With example true
// the names are "[Layout]" and "[Project]" and the page selection is the
// dialog copy's.
void GetRenamedFileName(const SettingsRecord& settings, foundation::Str255& out, const NameRunState& run, bool example);
// The same for the save-to-file name (the second serial number; the
// extension follows the block's file format).
void GetPrintToFileFileName(const SettingsRecord& settings, foundation::Str255& out, const NameRunState& run,
                            bool example);
// What an example name shows of a run: sequence 1, each block's serial
// start value, the dialog's page-range text.
NameRunState exampleNameRunState(const SettingsRecord& dialog);

// The page-range component of `output`'s page selection with the page-range
// text `pageRangeText` (see formattedPageRange7); the current layout's
// displayed page numbers unless an example. An unknown selection leaves
// `out` as it was.
void GetFormattedPageRangeString(const SettingsRecord& output, foundation::Str255& out, bool example,
                                 const std::optional<std::string>& pageRangeText);

// The main dialog's controls of one naming block, by component (a
// generation with fewer components uses the first ones).
struct NamingControls {
    std::array<xdk::DialogItem, 4> popUps{};
    std::array<xdk::DialogItem, 4> customTexts{};
    std::array<xdk::DialogItem, 4> samples{};
    xdk::DialogItem serialStart = 0;
    xdk::DialogItem serialStep = 0;
    xdk::DialogItem digits = 0;
    xdk::DialogItem example = 0;
};
const NamingControls& namingControls(NameBlock block);

// Show the example name of the dialog copy's block in item 307 or 407. The
// serial number shown is the block's start value, the sequence 1 (the run
// sets both again when it starts). The slug example is refreshed too while
// the dialog copy's slug is on.
void SetRenameAtPrintFileNameExampleField();
void SetPrintToFileFileNameExampleField();

// Applies the choice of one component pop-up of the current dialog: shows
// the sample, the custom-text field or neither beside it (a field that is
// not for a custom text is hidden), stores the choice in the dialog copy and
// enables the serial-number start and step while a component is the serial
// number (and the block is on), disables them while none is.
void HandleRenameAtPrintFileNamePopUpSelection(xdk::DialogItem popUp);
void HandlePrintToFileFileNamePopUpSelection(xdk::DialogItem popUp);

// How the slug's example is refreshed when an example name changes (the
// custom slug installs it); nothing by default.
std::function<void()>& slugExampleRefresh();

}  // namespace xtension7
