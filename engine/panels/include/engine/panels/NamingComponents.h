#pragma once
// What each item of a naming panel's component pop-up puts into a name. The
// pop-ups of the two hosts list different components at different places, so
// the meaning of an index is a table the deliverable supplies (through its
// panel profile); the naming code asks only the table.

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class NamingComponentKind {
    // Gives nothing and hides both the sample and the custom-text field.
    none,
    // A separator line of the pop-up: gives nothing and leaves the fields as
    // they were.
    separator,
    projectName,  // the document's name without its extension
    layoutName,
    projectAndLayout,
    fileSequence,
    pageRange,
    serialNumber,
    userName,
    extension,
    customText,
};

struct NamingComponentTable {
    std::map<long, NamingComponentKind> items;
    // What an index the table does not list means.
    NamingComponentKind unlisted = NamingComponentKind::none;
    // The example's stand-in for the document's name.
    std::string projectSample = "[Project]";
    // The extension of a renamed print job (the host's document type).
    std::string documentExtension = ".qxp";
    // The save-to-file extension by output type; other types give nothing.
    std::vector<std::string> outputTypeExtensions = {".ps", ".pdf"};

    NamingComponentKind kindOf(long index) const;
    // The output type's extension, "" for a type without one.
    std::string outputTypeExtension(long outputType) const;
    // Whether index is the serial-number component (whose counter a run
    // carries on to the next session).
    bool isSerialNumber(long index) const { return kindOf(index) == NamingComponentKind::serialNumber; }
};

// The generation-9 XTension's pop-up: 0 none, 2 project, 3 layout, 4 project
// and layout, 6 sequence, 7 page range, 8 serial, 10 user, 12 extension, 14
// custom text; 1, 5, 9, 11 and 13 are separator lines.
NamingComponentTable xtensionNamingComponents();

}  // namespace engine
