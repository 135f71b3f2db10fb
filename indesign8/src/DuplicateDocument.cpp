/*
 * Takes the new name from the record, hands it to the helper library as a Pascal string and
 * returns its status unchanged.
 */
#include "indesign8/DuplicateDocument.h"

#include "MyLibrariesQ8/FileOperations.h"
#include "indesign8/CGlobals.h"

namespace indesign8 {

carbon::OSErr HandleRenameDuplicateFile() {
    const std::string newName = G_USERPREFS().text(userPrefsFieldNamed("duplicateNewName"));
    return mylib::HandleRenameDuplicateFile(foundation::Str255::fromMacRoman(newName));
}

}  // namespace indesign8
