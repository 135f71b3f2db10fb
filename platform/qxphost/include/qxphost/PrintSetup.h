#pragma once
// The host's printing setup: the printers it knows (the first is current)
// and its collection of output styles (print styles and PDF styles, one
// default of each format).

#include <string>
#include <vector>

#include "xdk/FuncGroups.h"

namespace qxphost {

struct Printer {
    Printer(std::string printerName = {}, bool speaksPostScript = true)
        : name(std::move(printerName)), postScript(speaksPostScript) {}
    std::string name;
    bool postScript = true;
};

// The printer a host has when it is given none.
const Printer& defaultPrinter();

// "NAME", "NAME:ps" or "NAME:nops"; false (leaving `out` alone) for an
// empty name or another suffix.
bool parsePrinterOption(const std::string& option, Printer& out);

// The folder of a printer's spool: "$HOME/Library/Printers/<name>/Spool",
// with "/" and ":" in the name written as "_".
std::string spoolFolder(const std::string& printerName);

struct OutputStyleDefinition {
    std::string name;
    xdk::OSType format = xdk::kFormatPDF;  // 'XPDF' or 'XPTR'
    bool isDefault = false;                // the default style of its format
};

// The id the host gives the first of its output styles; the next get the
// following numbers.
inline constexpr std::int32_t kFirstOutputStyleID = 1001;

// The styles a host has when it is given none: "Default" (print) and
// "Default PDF Output Style" (PDF) as defaults, and a few more of each.
const std::vector<OutputStyleDefinition>& defaultOutputStyles();

}  // namespace qxphost
