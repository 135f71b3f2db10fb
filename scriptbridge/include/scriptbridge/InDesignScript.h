#pragma once
// The handlers of the script "InDesignExport", one call each, with the
// integers each takes (read from the settings where they come from there)
// and the way its caller reads the answer. What a handler stores arrives
// through the class methods (ScriptState.h and the panels' seam); these
// calls only run it and say whether it worked.
//
// Calls answering bool say whether the handler ran to its end. Record calls
// answer the record, preset and checked as ScriptBridge.h says.

#include <cstdint>
#include <optional>
#include <string>

#include "scriptbridge/ScriptBridge.h"

namespace scriptbridge::script {

// ---- InDesign and its front document ----
bool isModalDialogOpen();            // gModalDialogIsShowing
bool getNumberOfDocuments();         // gNumberOfDocuments
bool loadInDesignDocumentGlobals();  // G_OPENDOCUMENTSTATUS, the preset pop-ups
// The printer of a print preset, by its 0-based place in the pop-up (gPrinterNameString).
bool getPrinterNameString(std::int32_t presetIndex);
// Whether the chosen print preset prints to a PostScript file (record code 1).
bool presetHasPostScriptSetup();
bool setUserInteractionToNever();
bool setUserInteractionToInteractWithAll();

// ---- the document being output ----
ScriptRecord openOneDocument();
bool loadBatchDocumentGlobals();  // G_BATCHDOCUMENT
bool closeDocument();
ScriptRecord packageDocument();
ScriptRecord openDuplicateDocument();
// With the slug position of the settings.
ScriptRecord addCustomSlugToDocument();
bool removeCustomSlugFromDocument();

// ---- output: with 1 when the custom slug is on (not for IDML) ----
ScriptRecord printToPrinter();
ScriptRecord printToPdf();
ScriptRecord printToPostScript();
ScriptRecord printToIdml();

// ---- preflight: each answers its record, preset to (0, ""); a nonzero code
// is InDesign's error (or the failed call's), except that the overflow
// check's positive code is its count ----
ScriptRecord checkForMissingFonts();  // gMissingFontsArray
// The number of overflowing text frames.
ScriptRecord checkForTextOverflows();
// With the settings' update-modified switch and resolution (the five picture lists).
ScriptRecord checkImages();

// ---- texts ----
// The name of an absolute page (1-based); "" when it cannot be had.
std::string getFullPageNameExtended(std::int32_t absolutePageNumber);
// The print-settings text of the output (of the PDF preset when saving PDF);
// nothing when it cannot be had, so the slug leaves the part out.
std::optional<std::string> getPrintInfoSlug();

}  // namespace scriptbridge::script
