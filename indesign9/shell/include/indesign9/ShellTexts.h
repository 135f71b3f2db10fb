#pragma once
// The texts the shell shows, read from the application bundle's string
// table "Localizable.strings" (a property list of key to text). A key the
// table does not have, or a bundle without the table, gives the English
// text compiled in, so the shell never shows an empty message.

#include <string>

namespace indesign9 {

enum class ShellText {
    inDesignNotRunning,     // "Adobe InDesign CC 2015 not running"
    modalDialogOpen,        // "A modal dialog is open in InDesign"
    modalDialogOpenCC2015,  // "A modal dialog is open in InDesign CC 2015"
    cacheFolderCorrupt,     // the package-folder alert's message
    cacheFolderContact,     // its informative text
    okButton,
};

// The table's key of a text.
const char* shellTextKey(ShellText text);

// The text in the main bundle's table (read once per process).
std::string shellText(ShellText text);

}  // namespace indesign9
