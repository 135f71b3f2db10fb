// The print-log sheet of the builds that show a run over the settings
// rather than on a page of their own: it opens at each run, shows the run's
// controls and logs, and stays after the run until the user leaves it with
// Done (the window closes) or Start Over (back to the settings). Everything
// here acts only on outlets the build's interface file connects.

#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Window.h"
#include "engine/panels/LotvanePrint.h"

namespace engine {

void LotvanePrint::showRunStartOnSheet() {
    if (simulationWarningView_) simulationWarningView_->setHidden(!G_ISSIMULATIONMODE);
    if (howToCancelTextField_) howToCancelTextField_->setHidden(false);
    // Leaving the sheet mid-run would leave the run without its controls.
    if (startOverButton_) startOverButton_->setEnabled(false);
    if (donePrintLogButton_) donePrintLogButton_->setEnabled(false);
}

void LotvanePrint::beginPrintLogSheet() {
    if (!profile().printLogOnSheet || !printLogWindow_ || !mainWindow_) return;
    // Already up (a run started from the sheet itself): it stays as it is.
    if (mainWindow_->attachedSheet() == printLogWindow_) return;
    mainWindow_->beginSheet(*printLogWindow_,
                            [this](cocoa::ModalResponse returnCode) { printLogSheetDidEnd(returnCode); });
}

void LotvanePrint::showRunEndOnSheet() {
    if (startOverButton_) startOverButton_->setEnabled(true);
    if (donePrintLogButton_) donePrintLogButton_->setEnabled(true);
    if (howToCancelTextField_) howToCancelTextField_->setHidden(true);
}

void LotvanePrint::printLogSheetDidEnd(cocoa::ModalResponse) {
    if (printLogWindow_) printLogWindow_->orderOut(nullptr);
}

void LotvanePrint::endPrintLogSheet() {
    if (simulationWarningView_) simulationWarningView_->setHidden(true);
    G_ISSIMULATIONMODE = false;
    if (!printLogWindow_) return;
    if (cocoa::Window* parent = printLogWindow_->sheetParent())
        parent->endSheet(*printLogWindow_, cocoa::ModalResponseStop);
    printLogWindow_->orderOut(nullptr);
}

void LotvanePrint::donePrintLogButtonAction(cocoa::Object*) {
    // The buttons are disabled during a run; a stray call must not end the
    // session under a run that is still going.
    if (IsExportInProgress()) return;
    endPrintLogSheet();
    cocoa::Application::shared().stopModal();
    // The window goes with its session, whoever runs the session.
    if (mainWindow_ && mainWindow_->isVisible()) mainWindow_->close();
}

void LotvanePrint::startOverButtonAction(cocoa::Object*) {
    if (IsExportInProgress()) return;
    endPrintLogSheet();
}

}  // namespace engine
