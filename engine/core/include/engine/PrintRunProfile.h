#pragma once
// What the output run of one deliverable says and chooses: every text the
// user sees during a run and the few behaviours that differ between the
// generations built from this engine. The run reads them from here only, so
// a deliverable changes them by installing its own profile.

#include <string>
#include <vector>

namespace engine {

enum class PrintLogTableStyle {
    attributed,        // status icons, bold names and second lines
    plainFourColumns,  // document, layout, file and status as plain text
};

struct PrintRunProfile {
    // The bundle whose images and sound the run shows and plays.
    std::string bundleIdentifier = "com.corvelsoftware.XTension.Lotvane9.Bundle";

    // Integers the run keeps (serial numbers, counts) are held to 32 bits.
    bool counters32Bit = false;

    // ---- starting a run ----
    std::string noDestinationFolderAlert = "Please choose a destination folder for 'Save to File'.";
    std::string notPostScriptPrinterAlert = "Current printer '%@' does not seem to be a PostScript printer.";
    std::string stopPrintingButton = "Stop Printing";
    std::string continueButton = "Continue";
    std::string noDocumentsAlert = "There are no documents to print.";
    std::string okButton = "OK";
    std::string unknownPrinterName = "Unknown Printer";
    std::string simulationMessage = "SIMULATION MODE \xE2\x80\x93 no actual printing is being produced.";
    std::string printingMessage = "Printing...";
    std::string cancelButtonTitle = "Cancel";
    std::string cancelingButtonTitle = "Canceling...";
    std::string simulateButtonToolTip = "Simulates the printing process without actually printing";

    // ---- progress and summary ----
    bool showsProgressText = true;
    std::string progressFormat = "Printing file %li of %li";
    std::string simulationProgressFormat = "Simulating file %li of %li";
    std::string summaryFormat = "Files successfully output: %lu; failed: %li";
    std::string simulationSummaryFormat = "SIMULATION MODE \xE2\x80\x93 OK: %lu; failed: %li";
    std::string completedSound = "completed.aiff";
    std::string unknownProjectName = "?";

    // The text of status 2 when the host could not print a layout.
    std::string printFailedText = "Printing error (%li)";
    // The text of status 2 when the host could not make a layout current,
    // and the layout name its row shows.
    std::string layoutNotShownText = "Layout could not be opened (%li)";
    std::string unknownLayoutName = "?";
    // The text of status 2 when the host could not make an open list
    // document current.
    std::string documentNotCurrentText = "Document could not be made current (%li)";

    // ---- the duplicate-file alert ----
    std::string duplicateFileAlert = "The file \"%@\" already exists in the destination folder.";
    // In order; the answer is the index of the button pressed: 0 replace,
    // 1 keep the existing file, 2 (when offered) stop the run.
    std::vector<std::string> duplicateFileButtons = {"Replace", "Keep Existing", "Stop Printing"};

    // ---- print log ----
    std::string statusNumberFormat = "%@ (%li)";
    PrintLogTableStyle printLogTableStyle = PrintLogTableStyle::attributed;
    std::string printedAsLabel = "Printed as:";
    std::string savedAsLabel = "Saved as:";
    std::string completedImage = "completed.tif";
    std::string warningImage = "warning";
    std::string exclamationImage = "exclamation.tif";

    // ---- saved print log ----
    std::string savePrintLogMessage = "Save print log as:";
    std::string savePrintLogName = "Untitled Print Log.txt";
    std::string savedLogHeader = "Print Log\r\rCreated with Corvel Lotvane for QuarkXPress\r\r";
    std::string savedLogDate = "Date: %@\r\r===============================================\r";
    std::string unknownDate = "Unknown date";
    std::string savedLogBatchFile = "\r\r**Batch File: %@\r\r";
    std::string savedLogLayout = "Layout: %@\r";
    bool savedLogHasRenamedLine = true;
    std::string savedLogRenamed = "Renamed as: %@\r";
    std::string savedLogOutputFile = "Output File: %@\r";
    std::string savedLogStatus = "Status: %@\r\r";
    std::string saveLogFailedAlert = "Error exporting the log.";

    // ---- the print-log sheet ----
    // The output controls and the logs live on a sheet (printLogWindow)
    // opened over the settings at each run and ended with Done or Start
    // Over; the main window's own Done and close buttons are left alone,
    // because the sheet already covers them.
    bool printLogOnSheet = false;

    // ---- the host's drawing port ----
    // The host draws into the port of the document window it is about to
    // make current; this build sets that port first.
    bool setsDrawingPort = false;

    // ---- tab buttons ----
    bool hasTabs = true;
    std::string settingsOnImage = "Settings_On";
    std::string settingsOffImage = "Settings_Off";
    std::string outputOnImage = "Output_On";
    std::string outputOffImage = "Output_Off";
};

// The generation-9 XTension's profile.
const PrintRunProfile& lotvane9PrintRunProfile();
// The generation-8 XTension's profile.
const PrintRunProfile& lotvane8PrintRunProfile();

}  // namespace engine
