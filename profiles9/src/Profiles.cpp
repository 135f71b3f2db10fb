/*
 * Assembles the values that the engine reads for the QuarkXPress build: settings domain, pop-up
 * items, status rows, preflight texts and print run texts. lotvane9EngineProfiles is the top of
 * the tree; it calls the panel, print run and preflight functions, which in turn call those for
 * the naming table, status table and rules. Every function builds a new object and returns it by
 * value, so a caller can change its result without affecting another's. The host name and the
 * domain come from shared constants, which keeps the parts in agreement.
 */
#include "profiles9/Profiles.h"

#include "foundation/TextFormat.h"

namespace profiles9 {

namespace {

// Who made the log, as its saved text says.
const std::string kProductCredit = std::string("Corvel Lotvane for ") + kHostName;

}  // namespace

engine::NamingComponentTable quarkNamingComponents() {
    using K = engine::NamingComponentKind;
    engine::NamingComponentTable table;
    // The numbers run from 0 to 14 without a gap, separators included, so each item's number is
    // also its place in the list. A new item in the middle would shift the later ones away from
    // the NamingComponent values.
    table.items = {
        {kComponentNone, K::none},
        {1, K::separator},
        {kComponentProject, K::projectName},
        {kComponentLayout, K::layoutName},
        {kComponentProjectAndLayout, K::projectAndLayout},
        {5, K::separator},
        {kComponentFileSequence, K::fileSequence},
        {kComponentPageRange, K::pageRange},
        {kComponentSerialNumber, K::serialNumber},
        {9, K::separator},
        {kComponentUserName, K::userName},
        {11, K::separator},
        {kComponentExtension, K::extension},
        {13, K::separator},
        {kComponentCustomText, K::customText},
    };
    return table;
}

engine::StatusTable quarkStatusTable() {
    using engine::StatusIcon;
    using Kind = engine::StatusTextKind;
    using Role = engine::StatusRole;
    engine::StatusTable table;
    table.hostName = kHostName;
    // Takes a text and then a long: "OK" with 3 gives "OK (3)".
    table.numberedFormat = "%@ (%li)";
    // A row holds its code, the kind of its text, the text, the icon and the role. Look rows up by
    // code, not by place: 5 and 6 have no row, so code 7 stands at index 6. Code -128 is the Mac's
    // usual user-cancelled error. Codes -128 and 15 have no text of their own, and the %@ in codes
    // 2 and 17 must be filled before the text is shown.
    table.rows = {
        {-128, Kind::cancels, "", StatusIcon::exclamation, Role::userCanceled},
        {0, Kind::fixed, "OK", StatusIcon::completed, Role::ok},
        {1, Kind::fixed, "Opening...", StatusIcon::none, Role::opening},
        {2, Kind::withGiven, "Failed: %@", StatusIcon::exclamation, Role::failed},
        {3, Kind::fixed, "File not created because it already exists in destination folder.", StatusIcon::exclamation,
         Role::fileKept},
        {4, Kind::fixed, "Skipped: document did not pass preflight.", StatusIcon::exclamation,
         Role::skippedByPreflight},
        {7, Kind::fixed, "Printing stopped.", StatusIcon::warning, Role::stopped},
        {8, Kind::hiddenInSimulation, "Printing...", StatusIcon::none, Role::printing},
        {9, Kind::fixed, "Failed: Can't print web layout.", StatusIcon::exclamation, Role::webLayout},
        {10, Kind::hiddenInSimulation, "Saving...", StatusIcon::none, Role::saving},
        {11, Kind::fixed, "Failed to open. Unknown error.", StatusIcon::exclamation, Role::openFailed},
        {12, Kind::fixed, "Failed to open. It may not be a valid %@ file.", StatusIcon::exclamation,
         Role::notHostDocument},
        {13, Kind::fixed, "Failed: Can't print libraries.", StatusIcon::exclamation, Role::library},
        {14, Kind::fixed, "Failed: Can't print books.", StatusIcon::exclamation, Role::book},
        {15, Kind::given, "", StatusIcon::exclamation, Role::message},
        {16, Kind::fixed, "Preflighting...", StatusIcon::none, Role::preflighting},
        {17, Kind::extendsLastRow, "%@. Printing stopped.", StatusIcon::warning, Role::runStopped},
        {18, Kind::fixed, "Failed: Export file can't be created.", StatusIcon::exclamation, Role::exportFailed},
    };
    return table;
}

engine::PreflightProfile quarkPreflightProfile() {
    engine::PreflightProfile p;
    p.hostName = kHostName;
    p.rules = quarkPreflightRules();
    // The %@ is still open here, so whoever writes the log has to supply the host name; the print
    // log's header below is filled in already. Lines end in \r, as in the other saved log texts.
    p.log.savedLogHeader = "Preflight Log\r\rCreated with Corvel Lotvane for %@\r\r";
    p.log.dateLine = "Date: %@\r\r===============================================\r";
    // A reference, so the assignments below land in p itself; a copy would be lost on return.
    engine::PreflightUnitTexts& u = p.units;
    // Placeholders are filled from left to right, so the wording fixes the order of the arguments.
    // Here the project comes first, while layoutAlertSubject below ends with it.
    u.layoutHeading = "Project: %@; Layout: %@";
    u.layoutFailedAlert = "The layout %@ did not pass preflight.";
    u.layoutAlertSubject = "\"%@\" (project: %@)";
    u.documentHeading = "Document: %@";
    u.documentFailedAlert = "The file \"%@\" did not pass preflight.";
    u.skipButton = "Skip Document";
    u.continueButton = "Continue Anyway";
    u.stopButton = "Stop Printing";
    return p;
}

engine::PreflightRulesProfile quarkPreflightRules() {
    engine::PreflightRulesProfile rules;
    // The shared texts must be copied in first. The lines below then replace single entries; in
    // the other order this assignment would wipe them out.
    rules.texts = engine::sharedPreflightTexts();
    engine::PreflightTexts& t = rules.texts;
    t.unknownPage = "?";
    // Joins two strings with nothing between them, so any space has to come from the strings
    // themselves.
    t.pictureDetail = "%@%@";
    t.pathError = "Path Error";
    // The space at the end is part of the text: followed by its detail for 72 dpi, it reads "Low
    // Eff. Resolution (72 dpi): " and then the second string.
    t.lowResolution = "Low Eff. Resolution ";
    t.lowResolutionDetail = "(%@ dpi): %@";
    t.missingFontInEPS = "Missing Font in EPS ";
    t.missingFontInEPSDetail = "(%@): %@";
    // No check is switched on or off here, so the engine's defaults decide which ones run.
    return rules;
}

engine::PrintRunProfile lotvane9PrintRunProfile() {
    engine::PrintRunProfile p;
    p.statusTable = quarkStatusTable();
    p.bundleIdentifier = kLotvane9Domain;
    p.noDestinationFolderAlert = "Please choose a destination folder for 'Save to File'.";
    p.notPostScriptPrinterAlert = "Current printer '%@' does not seem to be a PostScript printer.";
    p.stopPrintingButton = "Stop Printing";
    p.continueButton = "Continue";
    p.noDocumentsAlert = "There are no documents to print.";
    p.okButton = "OK";
    p.unknownPrinterName = "Unknown Printer";
    // The escapes are the three UTF-8 bytes of an en dash. The space after them also ends the last
    // hex escape; a hex digit placed there would be read as part of it.
    p.simulationMessage = "SIMULATION MODE \xE2\x80\x93 no actual printing is being produced.";
    p.printingMessage = "Printing...";
    p.cancelButtonTitle = "Cancel";
    p.cancelingButtonTitle = "Canceling...";
    p.simulateButtonToolTip = "Simulates the printing process without actually printing";
    // Both numbers are longs, the current file and then the total, as in "Printing file 2 of 5".
    p.progressFormat = "Printing file %li of %li";
    p.simulationProgressFormat = "Simulating file %li of %li";
    // The first number is an unsigned long and the second a signed one; the arguments must keep
    // these types and this order. The simulation text below follows the same pattern.
    p.summaryFormat = "Files successfully output: %lu; failed: %li";
    p.simulationSummaryFormat = "SIMULATION MODE \xE2\x80\x93 OK: %lu; failed: %li";
    p.completedSound = "completed.aiff";
    p.unknownProjectName =
        std::string(1, '?');  // assigning the literal trips a false -Wrestrict in optimised GCC 12 builds
    p.printFailedText = "Printing error (%li)";
    p.layoutNotShownText = "Layout could not be opened (%li)";
    // Copies the value set above, so it has to stay after that assignment or it would be empty.
    p.unknownLayoutName = p.unknownProjectName;
    p.documentNotCurrentText = "Document could not be made current (%li)";
    p.duplicateFileAlert = "The file \"%@\" already exists in the destination folder.";
    p.printedAsLabel = "Printed as:";
    p.savedAsLabel = "Saved as:";
    p.completedImage = "completed.tif";
    p.warningImage = "warning";
    p.exclamationImage = "exclamation.tif";
    p.savePrintLogMessage = "Save print log as:";
    p.savePrintLogName = "Untitled Print Log.txt";
    // Filled in at once, giving "Created with Corvel Lotvane for QuarkXPress". The credit is a
    // string built during start-up, so this function must not run before this file's constants are
    // initialised.
    p.savedLogHeader = foundation::formatText("Print Log\r\rCreated with %@\r\r", {kProductCredit});
    // The date stays open as %@, since it is known only when a log is saved.
    p.savedLogDate = "Date: %@\r\r===============================================\r";
    p.unknownDate = "Unknown date";
    p.savedLogBatchFile = "\r\r**Batch File: %@\r\r";
    p.savedLogLayout = "Layout: %@\r";
    p.savedLogRenamed = "Renamed as: %@\r";
    p.savedLogOutputFile = "Output File: %@\r";
    p.savedLogStatus = "Status: %@\r\r";
    p.saveLogFailedAlert = "Error exporting the log.";
    p.settingsOnImage = "Settings_On";
    p.settingsOffImage = "Settings_Off";
    p.outputOnImage = "Output_On";
    p.outputOffImage = "Output_Off";
    // The order is part of the data: Replace is at index 0, Keep Existing at 1 and Stop Printing
    // at 2.
    p.duplicateFileButtons = {"Replace", "Keep Existing", "Stop Printing"};
    return p;
}

engine::PanelProfile lotvane9PanelProfile() {
    engine::PanelProfile p;
    // The same domain as in the print run and the settings; change the constant rather than one of
    // its uses.
    p.bundleIdentifier = kLotvane9Domain;
    p.toolbarImage = "LotvaneToolbar.png";
    p.namingComponents = quarkNamingComponents();
    return p;
}

engine::EngineProfiles lotvane9EngineProfiles() {
    // The members are set by position, so this order must match the declaration of EngineProfiles.
    // The custom slug part is left at its defaults.
    return engine::EngineProfiles{engine::lotvaneSettingsProfile(kLotvane9Domain),
                                  lotvane9PanelProfile(),
                                  lotvane9PrintRunProfile(),
                                  engine::CustomSlugProfile{},
                                  engine::UserGuideLocation{kLotvane9Domain, "Lotvane9UserGuide.pdf"},
                                  quarkPreflightProfile()};
}

}  // namespace profiles9
