#pragma once
// Rename at print gives the duplicate document in path slot 1 the name the
// script stored in text field 27 of the settings record.

#include "carbon/MacErrors.h"

namespace indesign8 {

// The helper library's rename with the record's new name: 0 on success (and
// for the duplicate's own name), bdNamErr for a name that is no single file
// name, the failing status otherwise.
carbon::OSErr HandleRenameDuplicateFile();

}  // namespace indesign8
