/*
 * Turns a Print or Simulate click into one script handler call that lasts as long as the batch,
 * and remembers whether a run is in progress. Clicks still arrive during that call, so a cancel
 * just raises a flag that CheckIfPrintHasBeenCanceled reports, and a second start is refused. The
 * preflight question is a modal alert whose button becomes a numeric answer for the caller.
 */
#include "indesign8/Print.h"

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Sound.h"
#include "cocoa/TextField.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign8/Generation.h"
#include "indesign8/ScriptCategory.h"
#include "indesign8/UserAction.h"

namespace indesign8 {
namespace {

struct PrintState {
    std::shared_ptr<Print> instance;
    bool running = false;
};

PrintState& state() {
    static PrintState s;
    static const foundation::ProcessResetRegistration reset{"indesign8.print", foundation::ResetLayer::Product + 1,
                                                            [] { state() = PrintState{}; }};
    return s;
}

// Marks the run for as long as the handler call lasts, also when it throws.
class RunInProgress {
public:
    RunInProgress() { state().running = true; }
    // Clears the flag outright instead of restoring an earlier value, so two of these must not be
    // nested; the check at the top of runBatch prevents that.
    ~RunInProgress() { state().running = false; }
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;
};

}  // namespace

std::shared_ptr<Print> Print::sharedPointer() {
    if (!state().instance) state().instance.reset(new Print());
    return state().instance;
}

Print& Print::sharedInstance() { return *sharedPointer(); }

void Print::registerInterfaceClass() {
    // The loader receives the same object that sharedInstance() returns, so outlets it connects
    // are visible to callers in code.
    cocoa::InterfaceLoader::registerClass("Print", [] { return sharedPointer(); });
}

void Print::declareConnections(cocoa::Connections& c) {
    c.outlet("cancelProgressButton", cancelProgressButton);
    c.outlet("printButton", printButton);
    c.outlet("simulatePrintButtonButton", simulatePrintButtonButton);
    c.outlet("howToCancelTextField", howToCancelTextField);
    c.action("printButtonAction", this, &Print::printButtonAction);
    c.action("simulatePrintButtonAction", this, &Print::simulatePrintButtonAction);
    c.action("cancelProgressButtonAction", this, &Print::cancelProgressButtonAction);
}

void Print::loadPrintControls() {
    // runBatch puts this title back at each start. A button still showing kCancelingTitle is
    // passed over, or that text would become the normal title.
    if (cancelProgressButton && cancelProgressButton->title() != kCancelingTitle)
        cancelTitle_ = cancelProgressButton->title();
}

void Print::printButtonAction(cocoa::Object*) { runBatch(true); }

void Print::simulatePrintButtonAction(cocoa::Object*) { runBatch(false); }

void Print::runBatch(bool print) {
    // The script lets the user's clicks through while it runs; a second run
    // inside the first would walk the same list twice.
    if (state().running) {
        cocoa::Application::shared().beep();
        return;
    }
    // A cancel pressed in the previous run left the button disabled under
    // "Canceling..."; each run must be cancellable again.
    if (cancelProgressButton) {
        cancelProgressButton->setTitle(cancelTitle_);
        cancelProgressButton->setEnabled(true);
    }
    if (howToCancelTextField) howToCancelTextField->setHidden(false);
    {
        // The inner braces end the run before the sound and the hidden hint, so IsPrintInProgress
        // is already false by then.
        RunInProgress running;
        CallASRoutine(handler::printButtonsAction, print ? 1 : 0, 0);
    }
    if (howToCancelTextField) howToCancelTextField->setHidden(true);
    if (print && activeGeneration().playsFinishedSound && engine::GlobalsAccess::boolGlobal("playSoundWhenFinished"))
        if (auto sound = cocoa::Sound::named(kCompletedSound)) sound->play();
}

void Print::cancelProgressButtonAction(cocoa::Object*) {
    setPrintCanceled(true);
    if (cancelProgressButton) {
        cancelProgressButton->setTitle(kCancelingTitle);
        cancelProgressButton->setEnabled(false);
    }
}

// runBatch does not lower the flag itself: a cancel stays reported after its run until this is
// called.
void Print::InitPrintGlobals() { setPrintCanceled(false); }

bool Print::CheckIfPrintHasBeenCanceled() { return printCanceledFlag(); }

bool Print::IsPrintInProgress() { return state().running; }

std::int32_t Print::initiateActionRequired(const std::string& documentPath) {
    cocoa::Application::shared().activateIgnoringOtherApps(true);
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText("The file \"" + foundation::lastPathComponent(documentPath) + "\" did not pass preflight.");
    alert.setInformativeText("");
    alert.addButtonWithTitle("Skip Document");
    alert.addButtonWithTitle("Continue Anyway");
    alert.addButtonWithTitle("Stop Printing");
    // The responses follow the order in which the buttons were added, so reordering them above
    // changes the meaning of each case. The first button, and a response of another kind, falls to
    // the default and skips the document.
    switch (alert.runModal()) {
        case cocoa::AlertSecondButtonReturn: return kPreflightContinueAnyway;
        case cocoa::AlertThirdButtonReturn: return kPreflightStopPrinting;
        default: return kPreflightSkipDocument;
    }
}

}  // namespace indesign8
