// The preflight's share of the output engine: the verdict left for the
// layout being output, the preflight table and the saved preflight log.
// The checking itself is the preflight driver's.

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/SavePanel.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/PrintLogStatus.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneWindow.h"
#include "engine/panels/OutputNaming.h"
#include "engine/run/PreflightDriver.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/ProcessReset.h"

namespace engine {

// These three flags carry the preflight verdict to the code that outputs the layout.
// preflightDocument clears them before each check and then sets at most one, so all three false
// means the layout goes out as usual.
bool G_SKIPDOCUMENT = false;
bool G_STOPPRINTING = false;
bool G_CONTINUEANYWAY = false;

namespace {
const foundation::ProcessResetRegistration gVerdictReset{
    "engine.preflightverdict", foundation::ResetLayer::Product,
    [] { G_SKIPDOCUMENT = G_STOPPRINTING = G_CONTINUEANYWAY = false; }};
}  // namespace

namespace {

const char* const kSavePanelMessage = "Save preflight log as:";
const char* const kSavePanelName = "Untitled Preflight Log.txt";

}  // namespace

// Clears the last layout's verdict first, because the switch at the end only ever sets a flag and
// would otherwise leave an old one standing beside the new one.
void LotvanePrint::preflightDocument() {
    G_SKIPDOCUMENT = false;
    G_STOPPRINTING = false;
    G_CONTINUEANYWAY = false;
    setLastStatusLogEntry(statusCode(StatusRole::preflighting), "");

    // The driver reaches the engine through these four calls: the cancel check, the table refresh,
    // the window redraw, and the question put to the user about a failed unit.
    PreflightDriver driver(
        preflightFactsSource(), preflightLogArray_,
        PreflightRunCalls{
            [this] { return IsPrintLogCanceledByUser(); }, [this] { reloadAndScrollPreflightTableToLastRow(); },
            [] { ForceWindowUpdate(); },
            [this](const std::string& message) { return run_.environment().askWhatToDoWithFailedUnit(message); }});
    const PreflightUnit unit =
        layoutPreflightUnit(projectNameWithoutExtension(G_DOCSTATUS.projectName), G_DOCSTATUS.layoutName);
    // The output verdict sets nothing, while continueAnyway has its own flag, so later code can
    // tell a plain pass from a layout the user let through.
    switch (driver.preflight(unit, preflightSettingsFromGlobals())) {
        case PreflightVerdict::output: break;
        case PreflightVerdict::continueAnyway: G_CONTINUEANYWAY = true; break;
        case PreflightVerdict::skip: G_SKIPDOCUMENT = true; break;
        case PreflightVerdict::stop: G_STOPPRINTING = true; break;
    }
}

void LotvanePrint::reloadAndScrollPreflightTableToLastRow() {
    // The outlet may be unconnected; the log array is then still kept and can still be saved.
    if (!preflightTableView_) return;
    preflightTableView_->reloadData();
    // Rows count from zero, so three entries scroll to row 2. The cast comes before the
    // subtraction to keep it signed, and the test keeps an empty log from asking for row -1.
    if (!preflightLogArray_.empty())
        preflightTableView_->scrollRowToVisible(static_cast<long>(preflightLogArray_.size()) - 1);
}

std::string LotvanePrint::preflightLogText() const {
    const foundation::DateFormatter formatter(foundation::DateFormatter::Style::Full,
                                              foundation::DateFormatter::Style::Short);
    std::string date = formatter.stringFromDate(foundation::Clock::now());
    // An empty result from the formatter is replaced by the profile's text for an unknown date.
    if (date.empty()) date = profile().unknownDate;
    return savedPreflightLogText(preflightLogArray_, preflightProfile().log, preflightProfile().hostName, date);
}

void LotvanePrint::savePreflightLogButtonAction(cocoa::Object*) {
    cocoa::SavePanel panel;
    panel.setMessage(kSavePanelMessage);
    panel.setNameFieldStringValue(kSavePanelName);
    panel.setCanCreateDirectories(true);
    // Any answer but OK leaves without writing and without an alert.
    if (panel.runModal() != cocoa::ModalResponseOK) return;
    // The text is built only now, so its date is the moment the user confirmed the panel, not when
    // it opened. Success returns here; everything below is the failure path.
    if (foundation::writeFileAtomically(panel.path(), preflightLogText())) return;
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(profile().saveLogFailedAlert);
    alert.addButtonWithTitle(profile().okButton);
    alert.runModal();
}

}  // namespace engine
