#include "indesign9/PrintProfile.h"

#include "indesign9/Profiles.h"

namespace indesign9 {

engine::StatusTable inDesignStatusTable() {
    using engine::StatusIcon;
    using Kind = engine::StatusTextKind;
    engine::StatusTable table;
    table.hostName = "InDesign";
    table.numberedFormat = "%@ (%i)";
    table.counters32Bit = true;
    table.rows = {
        {idstatus::userCanceled, Kind::cancels, "", StatusIcon::exclamation},
        {idstatus::inDesignQuit, Kind::fixedCancels, "InDesign has unexpectedly quit", StatusIcon::exclamation},
        {idstatus::modalDialog, Kind::fixedCancels, "A modal dialog is open in InDesign", StatusIcon::exclamation},
        {idstatus::ok, Kind::fixed, "OK", StatusIcon::completed},
        {idstatus::opening, Kind::fixed, "Opening...", StatusIcon::none},
        {idstatus::failed, Kind::withGiven, "Failed: %@", StatusIcon::exclamation},
        {idstatus::fileKept, Kind::fixed, "File not created because it already exists in destination folder.",
         StatusIcon::exclamation},
        {idstatus::skippedByPreflight, Kind::fixed, "Skipped: document did not pass preflight.",
         StatusIcon::exclamation},
        {idstatus::stopped, Kind::fixed, "Printing stopped.", StatusIcon::warning},
        {idstatus::printing, Kind::hiddenInSimulation, "Printing...", StatusIcon::none},
        {9, Kind::fixed, "Failed: Can't print web layout.", StatusIcon::exclamation},
        {idstatus::saving, Kind::hiddenInSimulation, "Saving...", StatusIcon::none},
        {11, Kind::fixed, "Failed to open. Unknown error.", StatusIcon::exclamation},
        {idstatus::scriptError, Kind::fixed, "Can't open document. AppleScript error.", StatusIcon::exclamation},
        {13, Kind::fixed, "Failed to open. It may not be a valid InDesign file.", StatusIcon::exclamation},
        {14, Kind::fixed, "Failed: Can't print libraries.", StatusIcon::exclamation},
        {15, Kind::fixed, "Failed: Can't print books.", StatusIcon::exclamation},
        {idstatus::message, Kind::given, "", StatusIcon::exclamation},
        {idstatus::preflighting, Kind::fixed, "Preflighting...", StatusIcon::none},
        {idstatus::runStopped, Kind::extendsLastRow, "%@. Printing stopped.", StatusIcon::warning},
        {idstatus::exportFailed, Kind::fixed, "Failed: Export file can't be created.", StatusIcon::exclamation},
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
    p.simulationMessage = "SIMULATION MODE \xE2\x80\x93 no actual printing is being produced.";
    p.printingMessage = "Printing...";
    p.cancelButtonTitle = "Cancel";
    p.cancelingButtonTitle = "Canceling...";
    p.progressFormat = "Printing file %i of %i";
    p.simulationProgressFormat = "Simulating file %i of %i";
    p.summaryFormat = "Files successfully output: %i; failed: %i";
    p.simulationSummaryFormat = "SIMULATION MODE \xE2\x80\x93 OK: %i; failed: %i";
    p.completedSound = "completed.aiff";
    p.duplicateFileAlert = "The file \"%@\" already exists in the destination folder.";
    p.duplicateFileButtons = {"Replace", "Keep Existing", "Stop Printing"};
    p.savedAsLabel = "Saved as:";
    p.printedAsLabel = p.savedAsLabel;
    p.completedImage = "completed.tif";
    p.warningImage = "warning";
    p.exclamationImage = "exclamation.tif";
    p.savePrintLogMessage = "Save print log as:";
    p.savePrintLogName = "Untitled Print Log.txt";
    p.savedLogHeader = "Print Log\r\rCreated with Corvel Lotvane for InDesign\r\r";
    p.savedLogDate = "Date: %@\r\r===============================================\r";
    p.unknownDate = "Unknown date";
    p.savedLogBatchFile = "\r\r**Batch File: %@\r\r";
    // Whole documents are the units: no layout line and no renamed-as line.
    p.savedLogLayout = "";
    p.savedLogHasRenamedLine = false;
    p.savedLogOutputFile = "Output File: %@\r";
    p.savedLogStatus = "Status: %@\r\r";
    p.saveLogFailedAlert = "Error exporting the log.";
    return p;
}

const RunTexts& runTexts() {
    static const RunTexts texts;
    return texts;
}

}  // namespace indesign9
