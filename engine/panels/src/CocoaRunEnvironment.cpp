/*
 * Connects an output run to the Cocoa toolkit: its timers are run-loop tickers, cancelling is
 * polled from the shared application, and a failed unit is put to the user in a modal alert.
 */
#include "engine/panels/CocoaRunEnvironment.h"

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "engine/core/PreflightSettings.h"
#include "engine/panels/OutputTicker.h"
#include "engine/run/PreflightDriver.h"

namespace engine {

std::unique_ptr<RunTimer> CocoaRunEnvironment::makeTimer(double interval, TickModes modes) {
    return std::make_unique<OutputTicker>(interval, modes);
}

bool CocoaRunEnvironment::userCancelled() { return cocoa::Application::shared().checkForUserCancel(); }

// Blocks in the modal alert until the user answers. The application is brought forward first so
// that the alert does not open behind another one.
long CocoaRunEnvironment::askWhatToDoWithFailedUnit(const std::string& message) {
    cocoa::Application::shared().activateIgnoringOtherApps(true);
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(message);
    alert.setInformativeText("");
    const PreflightUnitTexts& texts = preflightProfile().units;
    // The order of these three calls fixes the meaning of the return codes below: first is skip,
    // second is continue, and any other answer stops the run.
    alert.addButtonWithTitle(texts.skipButton);
    alert.addButtonWithTitle(texts.continueButton);
    alert.addButtonWithTitle(texts.stopButton);
    switch (alert.runModal()) {
        case cocoa::AlertFirstButtonReturn: return kPreflightSkipDocument;
        case cocoa::AlertSecondButtonReturn: return kPreflightContinueAnyway;
        default: return kPreflightStopPrinting;
    }
}

RunEnvironment& cocoaRunEnvironment() {
    static CocoaRunEnvironment environment;
    return environment;
}

}  // namespace engine
