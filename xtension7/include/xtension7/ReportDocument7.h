#pragma once
// The hidden scratch project through which the print-log report and the
// preflight report are written: a new project of one 72-point page with an
// automatic text box, its window hidden. The report's text goes into the
// box, the host's text export saves the box's story where the user says, and
// the project is closed without saving. The document that was current
// before is current again afterwards.

#include <string>

#include "xdk/Types.h"

namespace xtension7 {

// Makes the scratch project, makes it current, hides its window and takes
// its text box. Answers the host's error (0 when it was made).
xdk::XTError CreateNewDummyDocument();
// Makes the scratch project the host's current document.
void SetDummyDoc();
// Appends the text (UTF-8) to the scratch text box and lets the host finish
// the change.
xdk::XTError InsertStringIntoTextBox(const std::string& text);
// Closes the scratch project's window without saving and makes the document
// current before it current again.
void CloseDummyDoc();

// The whole report: the scratch project made (a note alert "Cannot save
// results." with the error number when it cannot be), the text put into
// it, the host's text export with no file given (the host asks where; a
// cancelled or failed export is not reported) and the project closed.
// Answers the scratch project's error, or the export's.
xdk::XTError SaveReportThroughHost(const std::string& text);

}  // namespace xtension7
