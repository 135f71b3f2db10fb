#pragma once
// The shell's own process-wide flags, beside what the scripts store of
// InDesign (ScriptState.h).

namespace indesign9 {

// The application is not the frontmost one: refreshes wait until it is.
extern bool gApplicationInBackground;
// Set at start; the first activation after it loads nothing again.
extern bool gIsFirstTimeOpening;
// A refresh is running (the output run's checks ask).
extern bool updateLotvaneInProgress;

// Resets the InDesign state: no documents, no front document.
void LoadApplicationGlobals();

// The engine's document status follows InDesign's front document, so the
// panels show its name (InDesign documents have no layouts: the document is
// the one unit).
void mirrorFrontDocumentIntoEngine();

}  // namespace indesign9
