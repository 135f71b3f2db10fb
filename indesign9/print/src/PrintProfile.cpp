/*
 * Supplies the fixed data with which the shared print engine speaks for InDesign: the status rows,
 * the alert and progress texts, and the layout of the saved log. The status table is also copied
 * into the run profile, so a change to a row reaches both. The engine finds rows by code when a
 * script or a run reports one, and by role when it sets a status of its own. Texts that belong to
 * this application's steps rather than to the engine come from runTexts.
 */
#include "indesign9/PrintProfile.h"

#include "indesign9/Profiles.h"

namespace indesign9 {

// The kind decides how a row makes its text: withGiven puts the message into the format, so code 2
// with "x" gives "Failed: x", given shows the message alone, and hiddenInSimulation shows nothing
// in a simulation. Kinds that cancel also end the run.
engine::StatusTable inDesignStatusTable() {
    using engine::StatusIcon;
    using Kind = engine::StatusTextKind;
    using Role = engine::StatusRole;
    engine::StatusTable table;
    table.hostName = "InDesign";
    // This serves codes that have no row: code 5 with the message "Odd" shows as "Odd (5)", and
    // -2000 gets its number the same way.
    table.numberedFormat = "%@ (%i)";
    table.counters32Bit = true;
    // Each role may stand in one row only, or the engine's lookup by role becomes ambiguous. Rows
    // without a role are reached by their code. The runStopped row extends the text already shown:
    // "InDesign has unexpectedly quit" becomes "InDesign has unexpectedly quit. Printing stopped."
    table.rows = {
        {idstatus::userCanceled, Kind::cancels, "", StatusIcon::exclamation, Role::userCanceled},
        {idstatus::inDesignQuit, Kind::fixedCancels, "InDesign has unexpectedly quit", StatusIcon::exclamation},
        {idstatus::modalDialog, Kind::fixedCancels, "A modal dialog is open in InDesign", StatusIcon::exclamation},
        {idstatus::ok, Kind::fixed, "OK", StatusIcon::completed, Role::ok},
        {idstatus::opening, Kind::fixed, "Opening...", StatusIcon::none, Role::opening},
        {idstatus::failed, Kind::withGiven, "Failed: %@", StatusIcon::exclamation, Role::failed},
        {idstatus::fileKept, Kind::fixed, "File not created because it already exists in destination folder.",
         StatusIcon::exclamation, Role::fileKept},
        {idstatus::skippedByPreflight, Kind::fixed, "Skipped: document did not pass preflight.",
         StatusIcon::exclamation, Role::skippedByPreflight},
        {idstatus::stopped, Kind::fixed, "Printing stopped.", StatusIcon::warning, Role::stopped},
        {idstatus::printing, Kind::hiddenInSimulation, "Printing...", StatusIcon::none, Role::printing},
        {idstatus::webLayout, Kind::fixed, "Failed: Can't print web layout.", StatusIcon::exclamation, Role::webLayout},
        {idstatus::saving, Kind::hiddenInSimulation, "Saving...", StatusIcon::none, Role::saving},
        {idstatus::openFailed, Kind::fixed, "Failed to open. Unknown error.", StatusIcon::exclamation,
         Role::openFailed},
        {idstatus::scriptError, Kind::fixed, "Can't open document. AppleScript error.", StatusIcon::exclamation},
        {13, Kind::fixed, "Failed to open. It may not be a valid InDesign file.", StatusIcon::exclamation,
         Role::notHostDocument},
        {14, Kind::fixed, "Failed: Can't print libraries.", StatusIcon::exclamation, Role::library},
        {15, Kind::fixed, "Failed: Can't print books.", StatusIcon::exclamation, Role::book},
        {idstatus::message, Kind::given, "", StatusIcon::exclamation, Role::message},
        {idstatus::preflighting, Kind::fixed, "Preflighting...", StatusIcon::none, Role::preflighting},
        {idstatus::runStopped, Kind::extendsLastRow, "%@. Printing stopped.", StatusIcon::warning, Role::runStopped},
        {idstatus::exportFailed, Kind::fixed, "Failed: Export file can't be created.", StatusIcon::exclamation,
         Role::exportFailed},
    };
    return table;
}

engine::PrintRunProfile lotvane9IDPrintRunProfile() {
    engine::PrintRunProfile p;
    p.statusTable = inDesignStatusTable();
    p.bundleIdentifier = kLotvane9IDBundleIdentifier;
    p.counters32Bit = true;
    p.noDestinationFolderAlert = "Please choose a destination folder for 'Save to File'.";
    p.noDocumentsAlert = "There are no documents to print.";
    p.okButton = "OK";
    p.stopPrintingButton = "Stop Printing";
    // The escapes are the three UTF-8 bytes of an en dash. A space follows, so the last escape
    // cannot take in further hex digits.
    p.simulationMessage = "SIMULATION MODE \xE2\x80\x93 no actual printing is being produced.";
    p.printingMessage = "Printing...";
    p.cancelButtonTitle = "Cancel";
    p.cancelingButtonTitle = "Canceling...";
    // In these formats %i takes a number and %@ a text, so their count and order have to match
    // what the engine passes: file 1 of 2 here, succeeded and then failed in the summaries.
    p.progressFormat = "Printing file %i of %i";
    p.simulationProgressFormat = "Simulating file %i of %i";
    p.summaryFormat = "Files successfully output: %i; failed: %i";
    p.simulationSummaryFormat = "SIMULATION MODE \xE2\x80\x93 OK: %i; failed: %i";
    p.completedSound = "completed.aiff";
    p.duplicateFileAlert = "The file \"%@\" already exists in the destination folder.";
    p.duplicateFileButtons = {"Replace", "Keep Existing", "Stop Printing"};
    p.savedAsLabel = "Saved as:";
    p.printedAsLabel = p.savedAsLabel;
    p.statusSpacesWithoutIcon = true;
    p.completedImage = "completed.tif";
    p.warningImage = "warning";
    p.exclamationImage = "exclamation.tif";
    p.savePrintLogMessage = "Save print log as:";
    p.savePrintLogName = "Untitled Print Log.txt";
    // Lines of the saved log end in a carriage return alone, and the blank lines between parts are
    // doubled ones.
    p.savedLogHeader = "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\r";
    p.savedLogDate = "Date: %@\r\r===============================================\r";
    p.unknownDate = "Unknown date";
    p.savedLogBatchFile = "\r\r**Batch File: %@\r\r";
    // Whole documents are the units: no layout line and no renamed-as line.
    p.savedLogLayout = "";
    p.savedLogHasRenamedLine = false;
    // The line is left out for a document that has no output name, such as one that failed to
    // open.
    p.savedLogOutputFile = "Output File: %@\r";
    // One space comes from this format and two more from the cell text.
    p.savedLogStatus = "Status: %@\r\r";
    p.saveLogFailedAlert = "Error exporting the log.";
    return p;
}

// Built on first use and shared from then on; the texts are the default values of the type's
// members.
const RunTexts& runTexts() {
    static const RunTexts texts;
    return texts;
}

}  // namespace indesign9
