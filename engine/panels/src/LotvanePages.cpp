/*
 * Runs the panel for page selection, copies, and the PDF and printer presets. Edits go straight
 * into the settings and loading reads them back, so the settings, not the controls, hold the
 * lasting state. The preset pop-ups are filled either from the output host or from lists passed in
 * by the application, as the panel profile decides. Which pop-up is shown depends on the
 * save-to-file settings, so updatePrinterStylesControls() and updatePageRangeControls() have to
 * run again when those change. Changes to the pages or copies also refresh the naming examples of
 * two other panels.
 */
#include "engine/panels/LotvanePages.h"

#include "SharedPanel.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Matrix.h"
#include "cocoa/PopUpButton.h"
#include "engine/panels/LotvaneFormatterSubclass.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/run/OutputHost.h"
#include "engine/panels/PanelProfile.h"

namespace engine {

namespace {

// Stands in for the printer's name when there is no output host, no current printer or an empty
// name.
const char* const kUnknownPrinter = "Unknown Printer";

}  // namespace

std::shared_ptr<LotvanePages> LotvanePages::sharedPointer() { return SharedPanel<LotvanePages>::pointer(); }

LotvanePages& LotvanePages::pagesInstance() { return *sharedPointer(); }

void LotvanePages::registerInterfaceClass() { SharedPanel<LotvanePages>::registerInterfaceClass("LotvanePages"); }

void LotvanePages::declareConnections(cocoa::Connections& c) {
    c.outlet("pageTypeMatrix", pageTypeMatrix);
    c.outlet("fromTextField", fromTextField);
    c.outlet("toTextField", toTextField);
    c.outlet("rangeTextField", rangeTextField);
    c.outlet("copiesTextField", copiesTextField);
    c.outlet("pdfPresetsPopUp", pdfPresetsPopUp);
    c.outlet("printerPresetsPopUp", printerPresetsPopUp);
    c.outlet("printerTextField", printerTextField);
    c.outlet("printerStyleLabel", printerStyleLabel);
    c.outlet("pagesMainTitle", pagesMainTitle);
    c.outlet("copiesMainTitle", copiesMainTitle);
    c.outlet("renameAtPrintOutlet", renameAtPrintOutlet);
    c.outlet("saveToFileOutlet", saveToFileOutlet);
    c.action("pageTypeMatrixAction", this, &LotvanePages::pageTypeMatrixAction);
    c.action("pdfPresetsPopUpAction", this, &LotvanePages::pdfPresetsPopUpAction);
    c.action("printerPresetsPopUpAction", this, &LotvanePages::printerPresetsPopUpAction);
}

void LotvanePages::awakeFromNib() {
    giveFormatters();
    for (cocoa::TextField* field : {fromTextField, toTextField, rangeTextField, copiesTextField})
        if (field) field->setDelegate(this);
}

void LotvanePages::giveFormatters() {
    // One formatter serves the three numeric fields.
    auto formatter = std::make_shared<LotvaneFormatterSubclass>(1, 9999);
    // The range field is left out because its content is kept as text. The formatter refuses any
    // typed character that is not a digit, so a range like "1-3" could not be entered with it.
    for (cocoa::TextField* field : {fromTextField, toTextField, copiesTextField})
        if (field) field->setFormatter(formatter);
}

void LotvanePages::loadPagesControls() {
    if (fromTextField) fromTextField->setStringValue(std::to_string(getGlobal("fromPage").integerValue()));
    if (toTextField) toTextField->setStringValue(std::to_string(getGlobal("toPage").integerValue()));
    if (rangeTextField) rangeTextField->setStringValue(getGlobal("pageRangeString").stringValue());
    if (copiesTextField) copiesTextField->setStringValue(std::to_string(getGlobal("numberOfCopies").integerValue()));
    if (pageTypeMatrix) {
        pageTypeMatrix->selectCellAtRow(static_cast<long>(getGlobal("pageType").integerValue()));
        // Selecting a row from code is followed by the action itself, which enables the fields for
        // that row and brings the stored type into the range 0 to 2.
        pageTypeMatrixAction(pageTypeMatrix);
    }
    for (cocoa::Control* title : {pagesMainTitle, copiesMainTitle})
        if (title) title->setBackgroundStyle(cocoa::BackgroundStyle::raised);
    // Otherwise the application fills the pop-ups when it learns the lists.
    if (panelProfile().stylesFromHost) {
        loadPDFPresetsPopUp();
        loadPrinterPresetsPopUp();
    }
    // Comes after the pop-ups are filled, because it may enable the printer pop-up depending on
    // how many items it holds.
    updatePrinterStylesControls();
    updatePageRangeControls();
}

void LotvanePages::pageTypeMatrixAction(cocoa::Object*) {
    long type = pageTypeMatrix ? pageTypeMatrix->selectedRow() : 0;
    // Anything but the three known rows counts as row 0, including the -1 that a matrix reports
    // without a selection. Row 1 then opens the from and to fields, row 2 the range field, and row
    // 0 neither.
    if (type < 0 || type > 2) type = 0;
    setGlobal(type, "pageType");
    if (fromTextField) fromTextField->setEnabled(type == 1);
    if (toTextField) toTextField->setEnabled(type == 1);
    if (rangeTextField) rangeTextField->setEnabled(type == 2);
    refreshNamingExamples();
}

void LotvanePages::controlTextDidChange(const cocoa::Notification& notification) {
    auto* field = dynamic_cast<cocoa::TextField*>(notification.object);
    // The cast gives null for any other kind of sender. Leaving here also keeps a null field from
    // matching an outlet that is not connected.
    if (field == nullptr) return;
    if (field == fromTextField)
        setGlobal(field->integerValue(), "fromPage");
    else if (field == toTextField)
        setGlobal(field->integerValue(), "toPage");
    else if (field == copiesTextField)
        setGlobal(field->integerValue(), "numberOfCopies");
    else if (field == rangeTextField)
        setGlobal(field->stringValue(), "pageRangeString");
    else
        return;
    // Reached only when one of the four fields matched; a text field that is not ours returns
    // above without a refresh.
    refreshNamingExamples();
}

void LotvanePages::refreshNamingExamples() {
    // The page-range component of both names depends on the selection.
    (renameAtPrintOutlet ? *renameAtPrintOutlet : LotvaneRenameAtPrint::sharedRenameAtPrintInstance())
        .setRenameAtPrintExampleField();
    (saveToFileOutlet ? *saveToFileOutlet : LotvaneSaveToFile::sharedSaveToFileInstance()).setSaveToFileExampleField();
}

// Fills a pop-up with the host's style names and makes the setting under the key agree with the
// selection. Without a pop-up it returns at once and the setting stays as it was.
void LotvanePages::fillStylePopUp(cocoa::PopUpButton* popUp, OutputKind kind, const std::string& key) {
    if (popUp == nullptr) return;
    popUp->removeAllItems();
    // A missing host leaves the list empty, which is then treated like a host without styles.
    if (OutputHost* host = outputHost())
        for (const std::string& name : host->outputStyleNames(kind)) popUp->addItemWithTitle(name);
    // Without any style there is nothing to choose, and no stale name may
    // reach a job.
    if (popUp->numberOfItems() == 0) {
        popUp->setEnabled(false);
        setGlobal(std::string(), key);
        return;
    }
    popUp->setEnabled(true);
    // The stored name always names an existing style.
    if (!popUp->selectItemWithTitle(getGlobal(key).stringValue())) {
        // A stored name that is no longer listed gives way to the first entry. With "Draft" stored
        // and the list "Proof", "Final", the pop-up shows "Proof" and "Proof" is stored.
        popUp->selectItemAtIndex(0);
        setGlobal(popUp->titleOfSelectedItem(), key);
    }
}

void LotvanePages::loadPDFPresetsPopUp() { fillStylePopUp(pdfPresetsPopUp, OutputKind::pdf, "pdfPresetName"); }

void LotvanePages::loadPrinterPresetsPopUp() {
    fillStylePopUp(printerPresetsPopUp, OutputKind::print, "printerPresetName");
}

// Works like fillStylePopUp(), but with names handed in by the caller and with another rule for an
// empty list, where the setting is kept instead of cleared.
void LotvanePages::fillPresetPopUp(cocoa::PopUpButton* popUp, const std::optional<std::vector<std::string>>& names,
                                   const std::string& key) {
    if (popUp == nullptr) return;
    popUp->removeAllItems();
    // No list, or a list without names: nothing to choose. The stored name
    // stays, so a preset the host lists again later is chosen again.
    if (!names || names->empty()) {
        popUp->setEnabled(false);
        return;
    }
    popUp->setEnabled(true);
    for (const std::string& name : *names) popUp->addItemWithTitle(name);
    if (!popUp->selectItemWithTitle(getGlobal(key).stringValue())) {
        popUp->selectItemAtIndex(0);
        setGlobal(popUp->titleOfSelectedItem(), key);
    }
}

// This overload takes the list from the caller, while the one without arguments asks the output
// host. An empty optional and an empty list have the same effect.
void LotvanePages::loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) {
    fillPresetPopUp(pdfPresetsPopUp, names, "pdfPresetName");
}

void LotvanePages::loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) {
    fillPresetPopUp(printerPresetsPopUp, names, "printerPresetName");
    // The printer field names the chosen preset's printer.
    updatePrinterStylesControls();
}

void LotvanePages::pdfPresetsPopUpAction(cocoa::Object*) {
    // Without a selected item there is no title to store, so the earlier name is kept.
    if (pdfPresetsPopUp && pdfPresetsPopUp->selectedItem())
        setGlobal(pdfPresetsPopUp->titleOfSelectedItem(), "pdfPresetName");
    updatePrinterStylesControls();
}

void LotvanePages::printerPresetsPopUpAction(cocoa::Object*) {
    if (printerPresetsPopUp && printerPresetsPopUp->selectedItem())
        setGlobal(printerPresetsPopUp->titleOfSelectedItem(), "printerPresetName");
    updatePrinterStylesControls();
}

bool LotvanePages::savesPackage() const {
    const long packageType = panelProfile().packageOutputType;
    // A negative package type means that the profile has no package output, and the answer is then
    // false without reading the settings. With package type 2, the answer is true only if saving
    // to file is active and the stored output type is 2.
    return packageType >= 0 && getGlobal("activateSaveToFile").boolValue() &&
           getGlobal("saveOutputType").integerValue() == packageType;
}

void LotvanePages::updatePrinterStylesControls() {
    const PanelProfile& profile = panelProfile();
    const bool saveToFile = getGlobal("activateSaveToFile").boolValue();
    // Output type 1 counts as PDF only while saving to file is active. With type 1 stored but
    // saving switched off, the printer pop-up and printer field are shown, not the PDF presets.
    const bool pdf = saveToFile && getGlobal("saveOutputType").integerValue() == 1;
    if (pdfPresetsPopUp) pdfPresetsPopUp->setHidden(!pdf);
    if (printerPresetsPopUp) printerPresetsPopUp->setHidden(pdf);
    if (printerTextField) printerTextField->setHidden(pdf);
    if (printerStyleLabel) printerStyleLabel->setStringValue(pdf ? profile.pdfStyleLabel : profile.printStyleLabel);
    // The text is worked out only while the field is visible. A profile may supply its own
    // function for it; otherwise the current printer is asked for at each update, so the name
    // follows a change of printer.
    if (!pdf && printerTextField)
        printerTextField->setStringValue(profile.printerFieldText ? profile.printerFieldText()
                                                                  : "Current Printer: " + GetPrinterName());
    if (profile.packageOutputType >= 0) {
        // A package has no printer; an empty pop-up stays disabled.
        const bool package = savesPackage();
        if (printerTextField) printerTextField->setEnabled(!package);
        if (printerPresetsPopUp) printerPresetsPopUp->setEnabled(!package && printerPresetsPopUp->numberOfItems() > 0);
    }
    // Under this profile option the copies field is usable only when the job goes to a printer.
    // Its text and the stored number stay, so they return when saving is switched off.
    if (profile.copiesOnlyWhilePrinting && copiesTextField) copiesTextField->setEnabled(!saveToFile);
}

// Changes only whether the matrix can be used. The selected row and the stored page type stay as
// they are; forceAllPages() is what sets them back to row 0.
void LotvanePages::updatePageRangeControls() {
    // A package holds the whole document.
    if (pageTypeMatrix && panelProfile().packageOutputType >= 0) pageTypeMatrix->setEnabled(!savesPackage());
}

void LotvanePages::forceAllPages() {
    if (pageTypeMatrix == nullptr) return;
    pageTypeMatrix->selectCellAtRow(0);
    // Called by hand so that the page type is stored, the page fields are disabled and the naming
    // examples follow the new row.
    pageTypeMatrixAction(pageTypeMatrix);
}

bool LotvanePages::isDefaultPrinterPreset() const {
    // The default is simply the first entry. An empty or unconnected pop-up is not the default, so
    // the answer is then false.
    return printerPresetsPopUp != nullptr && printerPresetsPopUp->numberOfItems() > 0 &&
           printerPresetsPopUp->indexOfSelectedItem() == 0;
}

// These free functions let other code refresh the shared panel without holding a reference to it.
void UpdatePrinterStylesControls() { LotvanePages::pagesInstance().updatePrinterStylesControls(); }

void UpdatePageRangeControls() { LotvanePages::pagesInstance().updatePageRangeControls(); }

std::string GetPrinterName() {
    OutputHost* host = outputHost();
    if (host == nullptr) return kUnknownPrinter;
    const auto name = host->currentPrinterName();
    // Both an absent name and an empty one give the fallback, so callers get a text they can show
    // as it is.
    return name && !name->empty() ? *name : std::string(kUnknownPrinter);
}

}  // namespace engine
