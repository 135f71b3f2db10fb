#include "qxphost/PrintSetup.h"

#include <cstdlib>

namespace qxphost {

const Printer& defaultPrinter() {
    static const Printer printer{"Office LaserWriter", true};
    return printer;
}

bool parsePrinterSpec(const std::string& spec, Printer& out) {
    std::string name = spec;
    bool postScript = true;
    const std::size_t colon = spec.rfind(':');
    if (colon != std::string::npos) {
        const std::string suffix = spec.substr(colon + 1);
        if (suffix != "ps" && suffix != "nops") return false;
        postScript = suffix == "ps";
        name = spec.substr(0, colon);
    }
    if (name.empty()) return false;
    out = Printer{name, postScript};
    return true;
}

std::string spoolFolder(const std::string& printerName) {
    std::string folder = printerName;
    for (char& c : folder)
        if (c == '/' || c == ':' || c == '\0') c = '_';
    if (folder == "." || folder == "..") folder = "_";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/Library/Printers/" + folder + "/Spool";
}

const std::vector<OutputStyleSpec>& defaultOutputStyles() {
    static const std::vector<OutputStyleSpec> styles = {
        {"Default", xdk::kFormatPostScript, true},
        {"Default PDF Output Style", xdk::kFormatPDF, true},
        {"Press - High Quality/High Resolution", xdk::kFormatPDF, false},
        {"Screen - Medium Quality/Low Resolution", xdk::kFormatPDF, false},
        {"Proof - Grayscale", xdk::kFormatPostScript, false},
    };
    return styles;
}

}  // namespace qxphost
