/*
 * Holds the host's built-in printer and output styles and parses the printer option text; spool
 * folder paths come from the render library.
 */
#include "qxphost/PrintSetup.h"

#include "render/Spool.h"

namespace qxphost {

const Printer& defaultPrinter() {
    static const Printer printer{"Office LaserWriter", true};
    return printer;
}

bool parsePrinterOption(const std::string& option, Printer& out) {
    std::string name = option;
    bool postScript = true;
    // The last colon splits the text, so "Front:Desk:nops" gives the name "Front:Desk" without
    // PostScript, while "Front:Desk" is refused because "Desk" is no known suffix.
    const std::size_t colon = option.rfind(':');
    if (colon != std::string::npos) {
        const std::string suffix = option.substr(colon + 1);
        if (suffix != "ps" && suffix != "nops") return false;
        postScript = suffix == "ps";
        name = option.substr(0, colon);
    }
    if (name.empty()) return false;
    // Written only after the checks pass, so a refused option leaves out as it was.
    out = Printer{name, postScript};
    return true;
}

std::string spoolFolder(const std::string& printerName) { return render::printerSpoolFolder(printerName); }

const std::vector<OutputStyleDefinition>& defaultOutputStyles() {
    static const std::vector<OutputStyleDefinition> styles = {
        {"Default", xdk::kFormatPostScript, true},
        {"Default PDF Output Style", xdk::kFormatPDF, true},
        {"Press - High Quality/High Resolution", xdk::kFormatPDF, false},
        {"Screen - Medium Quality/Low Resolution", xdk::kFormatPDF, false},
        {"Proof - Grayscale", xdk::kFormatPostScript, false},
    };
    return styles;
}

}  // namespace qxphost
