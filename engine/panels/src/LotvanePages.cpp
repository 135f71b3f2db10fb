#include "engine/LotvanePages.h"

#include "SharedPanel.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Matrix.h"
#include "cocoa/PopUpButton.h"
#include "engine/LotvaneFormatterSubclass.h"
#include "engine/LotvaneRenameAtPrint.h"
#include "engine/LotvaneSaveToFile.h"
#include "engine/OutputHost.h"

namespace engine {

namespace {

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
        pageTypeMatrixAction(pageTypeMatrix);
    }
    for (cocoa::Control* title : {pagesMainTitle, copiesMainTitle})
        if (title) title->setBackgroundStyle(cocoa::BackgroundStyle::raised);
    loadPDFPresetsPopUp();
    loadPrinterPresetsPopUp();
    updatePrinterStylesControls();
}

void LotvanePages::pageTypeMatrixAction(cocoa::Object*) {
    long type = pageTypeMatrix ? pageTypeMatrix->selectedRow() : 0;
    if (type < 0 || type > 2) type = 0;
    setGlobal(type, "pageType");
    if (fromTextField) fromTextField->setEnabled(type == 1);
    if (toTextField) toTextField->setEnabled(type == 1);
    if (rangeTextField) rangeTextField->setEnabled(type == 2);
    refreshNamingExamples();
}

void LotvanePages::controlTextDidChange(const cocoa::Notification& notification) {
    auto* field = dynamic_cast<cocoa::TextField*>(notification.object);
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
    refreshNamingExamples();
}

void LotvanePages::refreshNamingExamples() {
    // The page-range component of both names depends on the selection.
    (renameAtPrintOutlet ? *renameAtPrintOutlet : LotvaneRenameAtPrint::sharedRenameAtPrintInstance())
        .setRenameAtPrintExampleField();
    (saveToFileOutlet ? *saveToFileOutlet : LotvaneSaveToFile::sharedSaveToFileInstance()).setSaveToFileExampleField();
}

void LotvanePages::fillStylePopUp(cocoa::PopUpButton* popUp, OutputKind kind, const std::string& key) {
    if (popUp == nullptr) return;
    popUp->removeAllItems();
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
        popUp->selectItemAtIndex(0);
        setGlobal(popUp->titleOfSelectedItem(), key);
    }
}

void LotvanePages::loadPDFPresetsPopUp() { fillStylePopUp(pdfPresetsPopUp, OutputKind::pdf, "pdfPresetName"); }

void LotvanePages::loadPrinterPresetsPopUp() {
    fillStylePopUp(printerPresetsPopUp, OutputKind::print, "printerPresetName");
}

void LotvanePages::pdfPresetsPopUpAction(cocoa::Object*) {
    if (pdfPresetsPopUp && pdfPresetsPopUp->selectedItem())
        setGlobal(pdfPresetsPopUp->titleOfSelectedItem(), "pdfPresetName");
}

void LotvanePages::printerPresetsPopUpAction(cocoa::Object*) {
    if (printerPresetsPopUp && printerPresetsPopUp->selectedItem())
        setGlobal(printerPresetsPopUp->titleOfSelectedItem(), "printerPresetName");
}

void LotvanePages::updatePrinterStylesControls() {
    const bool pdf = getGlobal("activateSaveToFile").boolValue() && getGlobal("saveOutputType").integerValue() == 1;
    if (pdfPresetsPopUp) pdfPresetsPopUp->setHidden(!pdf);
    if (printerPresetsPopUp) printerPresetsPopUp->setHidden(pdf);
    if (printerTextField) printerTextField->setHidden(pdf);
    if (printerStyleLabel) printerStyleLabel->setStringValue(pdf ? "PDF Style:" : "Print Style:");
    if (!pdf && printerTextField) printerTextField->setStringValue("Current Printer: " + GetPrinterName());
}

void UpdatePrinterStylesControls() { LotvanePages::pagesInstance().updatePrinterStylesControls(); }

std::string GetPrinterName() {
    OutputHost* host = outputHost();
    if (host == nullptr) return kUnknownPrinter;
    const auto name = host->currentPrinterName();
    return name && !name->empty() ? *name : std::string(kUnknownPrinter);
}

}  // namespace engine
