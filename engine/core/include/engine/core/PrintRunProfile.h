#pragma once
// What the output run of one deliverable says and chooses: every text the
// user sees during a run and the few behaviours that differ between the
// deliverables built from this engine. The run reads them from here only;
// the engine holds no texts of its own: each deliverable owns its profile
// (texts, status table, host name) and installs it at setup.

#include <string>
#include <vector>

#include "engine/core/PrintLogStatus.h"

namespace engine {

enum class PrintLogTableStyle {
    attributed,        // status icons, bold names and second lines
    plainFourColumns,  // document, layout, file and status as plain text
};

struct PrintRunProfile {
    // The bundle whose images and sound the run shows and plays.
    std::string bundleIdentifier;

    // Integers the run keeps (serial numbers, counts) are held to 32 bits.
    bool counters32Bit = false;

    // The print log's status texts (codes without a row show the caller's
    // text and the code).
    StatusTable statusTable;

    // ---- starting a run ----
    std::string noDestinationFolderAlert;
    std::string notPostScriptPrinterAlert;
    std::string stopPrintingButton;
    std::string continueButton;
    std::string noDocumentsAlert;
    std::string okButton;
    std::string unknownPrinterName;
    std::string simulationMessage;
    std::string printingMessage;
    std::string cancelButtonTitle;
    std::string cancelingButtonTitle;
    std::string simulateButtonToolTip;

    // ---- progress and summary ----
    bool showsProgressText = true;
    std::string progressFormat;
    std::string simulationProgressFormat;
    std::string summaryFormat;
    std::string simulationSummaryFormat;
    std::string completedSound;
    std::string unknownProjectName;

    // The text of status 2 when the host could not print a layout.
    std::string printFailedText;
    // The text of status 2 when the host could not make a layout current,
    // and the layout name its row shows.
    std::string layoutNotShownText;
    std::string unknownLayoutName;
    // The text of status 2 when the host could not make an open list
    // document current.
    std::string documentNotCurrentText;

    // ---- the duplicate-file alert ----
    std::string duplicateFileAlert;
    // In order; the answer is the index of the button pressed: 0 replace,
    // 1 keep the existing file, 2 (when offered) stop the run.
    std::vector<std::string> duplicateFileButtons;

    // ---- print log ----
    PrintLogTableStyle printLogTableStyle = PrintLogTableStyle::attributed;
    std::string printedAsLabel;
    std::string savedAsLabel;
    std::string completedImage;
    std::string warningImage;
    std::string exclamationImage;
    // The status cell keeps its two spaces where a status has no icon.
    bool statusSpacesWithoutIcon = false;

    // ---- saved print log ----
    std::string savePrintLogMessage;
    std::string savePrintLogName;
    std::string savedLogHeader;
    std::string savedLogDate;
    std::string unknownDate;
    std::string savedLogBatchFile;
    std::string savedLogLayout;
    bool savedLogHasRenamedLine = true;
    std::string savedLogRenamed;
    std::string savedLogOutputFile;
    std::string savedLogStatus;
    std::string saveLogFailedAlert;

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
    std::string settingsOnImage;
    std::string settingsOffImage;
    std::string outputOnImage;
    std::string outputOffImage;
};

}  // namespace engine
