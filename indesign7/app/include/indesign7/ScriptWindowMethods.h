#pragma once
// What the window scripts of the generation-6 and generation-5 applications
// call besides the shared category: copying the working copy into the saved
// record, and the document-list routines on the record's list, which take
// the selection as row-number text (indesign8/ScriptWindowList.h). Each is
// a method of the application object with two leading underscores:
//   __TransferVariablesToUserPrefs
//   __HandleListSelectionChanged: (text "2,5": 1-based rows)
//   __GetListFirstSelectionExtended, __GetListNextSelectionExtended: (start)
//     (the entry's index, -1 when there is none)
//   __HandleClickOnColumnHeader, __HandleClickOnRemoveButton,
//   __HandleClickOnRemoveAllButton (generation 6 only), __MoveRowsDown,
//   __MoveRowsUp, __SetButtonStatus
// A change shows in the window's list; a move past the first or last row
// beeps. They are the list panel's (SourceDocuments.h): the header's sort
// is its sort command, and while a run reads the list every changer beeps
// and changes nothing, as the panel's own commands do.

namespace indesign7 {

// Registers them for the generation in force (after the shared category).
void installScriptWindowMethods();

}  // namespace indesign7
