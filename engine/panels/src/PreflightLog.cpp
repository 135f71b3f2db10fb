// The preflight log: its rows, its table, the alert that asks what to do
// with a layout that failed, and the saved preflight log.

#include "foundation/FileIO.h"
#include <cstdio>
#include <unistd.h>

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/SavePanel.h"
#include "engine/DocumentStatus.h"
#include "engine/LotvanePrint.h"
#include "engine/OutputNaming.h"
#include "engine/Preflight.h"
#include "engine/TextFormat.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"

namespace engine {

namespace {

const char* const kDocumentHeading = "Project: %@; Layout: %@";
// The two spaces indent a problem below its layout heading.
const char* const kProblemRow = "  %@%@";
const char* const kActionAlert = "The layout %@ did not pass preflight.";
const char* const kSkipDocumentButton = "Skip Document";
const char* const kContinueAnywayButton = "Continue Anyway";
const char* const kStopPrintingButton = "Stop Printing";
const char* const kSavePanelMessage = "Save preflight log as:";
const char* const kSavePanelName = "Untitled Preflight Log.txt";
// Lines end in a carriage return here, not in a line feed.
const char* const kSavedLogHeader = "Preflight Log\r\rCreated with Corvel Lotvane for QuarkXPress\r\r";


// The two flags tell the kinds of row apart; a problem row has both set to false. The keys are
// what readers of the log array look up, so they must be changed together with those readers.
foundation::Value preflightRow(bool emptyLine, bool documentLine, const std::string& message) {
    foundation::Dictionary row;
    row["isEmptyLine"] = emptyLine;
    row["isDocumentLine"] = documentLine;
    row["errorMessage"] = message;
    return foundation::Value(std::move(row));
}

}  // namespace

// The preflight checks report through this method. The heading is written with the first problem
// of a layout, so a layout without problems leaves no trace in the log. In an empty log that first
// problem adds two rows, heading and problem; in a later layout it adds three, with the empty row
// in front.
void LotvanePrint::addNewPreflightLogEntry(const std::string& label, const std::string& detail) {
    ++G_PREFLIGHTERRORCOUNTER;
    if (G_ISNEWDOCUMENT) {
        // Layouts are set apart by an empty row.
        if (!preflightLogArray_.empty()) preflightLogArray_.push_back(preflightRow(true, false, ""));
        preflightLogArray_.push_back(preflightRow(
            false, true,
            formatText(kDocumentHeading,
                       {projectNameWithoutExtension(G_DOCSTATUS.projectName), G_DOCSTATUS.layoutName})));
        // Cleared so that further problems of this layout go under the same heading.
        G_ISNEWDOCUMENT = false;
    }
    preflightLogArray_.push_back(preflightRow(false, false, formatText(kProblemRow, {label, detail})));
    reloadAndScrollPreflightTableToLastRow();
}

void LotvanePrint::reloadAndScrollPreflightTableToLastRow() {
    if (!preflightTableView_) return;
    preflightTableView_->reloadData();
    // Row numbers start at 0, so with 5 rows the last one is 4. An empty log has no row to scroll
    // to.
    if (!preflightLogArray_.empty())
        preflightTableView_->scrollRowToVisible(static_cast<long>(preflightLogArray_.size()) - 1);
}

// Brings the application to the front first, so that the alert is not hidden behind another
// program, and waits for the answer.
long LotvanePrint::initiateActionRequired(const std::string& text) {
    cocoa::Application::shared().activateIgnoringOtherApps(true);
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(formatText(kActionAlert, {text}));
    alert.setInformativeText("");
    // The order of the buttons decides the result below: first is skip, second is continue. Moving
    // a button means changing the switch as well.
    alert.addButtonWithTitle(kSkipDocumentButton);
    alert.addButtonWithTitle(kContinueAnywayButton);
    alert.addButtonWithTitle(kStopPrintingButton);
    switch (alert.runModal()) {
    case cocoa::AlertFirstButtonReturn: return kPreflightSkipDocument;
    case cocoa::AlertSecondButtonReturn: return kPreflightContinueAnyway;
    // The third button ends up here, and so does any other result of the alert, so an unexpected
    // answer stops printing.
    default: return kPreflightStopPrinting;
    }
}

std::string LotvanePrint::preflightLogText() const {
    const foundation::DateFormatter formatter(foundation::DateFormatter::Style::Full,
                                              foundation::DateFormatter::Style::Short);
    std::string date = formatter.stringFromDate(foundation::Clock::now());
    // If the date cannot be formatted, the profile's replacement text is used and the log can
    // still be saved.
    if (date.empty()) date = profile().unknownDate;
    return engine::preflightLogText(preflightLogArray_, kSavedLogHeader, date);
}

void LotvanePrint::savePreflightLogButtonAction(cocoa::Object*) {
    cocoa::SavePanel panel;
    panel.setMessage(kSavePanelMessage);
    panel.setNameFieldStringValue(kSavePanelName);
    panel.setCanCreateDirectories(true);
    // Cancelling the panel ends here without a message.
    if (panel.runModal() != cocoa::ModalResponseOK) return;
    // The log text is built only now, so it holds the rows and the time of the moment of saving.
    // Only a failed write goes on to the beep and the alert.
    if (foundation::writeFileAtomically(panel.path(), preflightLogText())) return;
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(profile().saveLogFailedAlert);
    alert.addButtonWithTitle(profile().okButton);
    alert.runModal();
}

}  // namespace engine
