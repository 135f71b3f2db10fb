#pragma once
// Around the main dialog: the output-style pop-up (item 601) that lists the
// host's styles for printing, for PostScript files or for PDF files and
// keeps the choice by name and id in the dialog copy; the current printer's
// name and whether it speaks PostScript; the preferences dialog (22515) and
// the about box (22598) with the user guide.

#include <cstdint>
#include <string>

#include "foundation/MacRoman.h"
#include "xdk/DialogGroups.h"

namespace xtension7 {

inline constexpr xdk::DialogItem kOutputStyleLabelItem = 600;
inline constexpr xdk::DialogItem kOutputStylePopUpItem = 601;
inline constexpr xdk::DialogItem kPrinterNameItem = 602;

// The three outputs a style is chosen for.
enum class OutputStyleKind : std::int32_t { print = 0, postScriptFile = 1, pdfFile = 2 };

// The kind the dialog copy's switches choose: a PDF or PostScript file while
// save to file is on (by its file format), otherwise print.
OutputStyleKind currentOutputStyleKind();

// Fills the pop-up: the host's default style of the kind's medium first,
// then, after one separator, the other styles of that medium in the host's
// order. The stored style is selected when the pop-up lists its name;
// otherwise the default is selected and stored for the kind. A style's id is
// its place in the host's list of styles, from 1.
void LoadOutputStylesPopUp(xdk::DialogItem popUp, OutputStyleKind kind);
// Stores the chosen style's name and id for the current kind.
void HandleOutputStylePopUpSelection();
// The save-to-file format was chosen: the pop-up lists its styles, the label
// reads "Print Style:" or "PDF Style:", and the component samples follow.
void HandlePrintToFileTypePopUpSelection();

// The current printer's name (at most 255 characters); "Unknown Printer"
// without a printer or a name.
void GetPrinterName(foundation::Str255& out);
// False without a printer.
bool IsPostScriptPrinter();

// The dialog procedures.
xdk::XTError PreferencesInterface(void* dialogMessage);
xdk::XTError AboutWap(void* dialogMessage);
// Opens the bundle's user guide with its application; nothing when the
// generation has none or the file is missing.
void LaunchUserGuide();

}  // namespace xtension7
