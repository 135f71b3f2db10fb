/*
 * Connects the script side with the engine's panels. Preset names, the page choice and the button
 * state are handed on to the engine's shared panel instances, while the slug and printer texts are
 * built here from script answers. The printer name comes back through a scriptbridge global, not
 * as a return value.
 */
#include "indesign9/PanelsScriptApplication.h"

#include "cocoa/PopUpButton.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/OutputNaming.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

namespace indesign9 {

void PanelsScriptApplication::loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) {
    engine::LotvanePages::pagesInstance().loadPDFPresetsPopUp(names);
}

void PanelsScriptApplication::loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) {
    engine::LotvanePages::pagesInstance().loadPrinterPresetsPopUp(names);
}

void PanelsScriptApplication::forceAllPages() { engine::LotvanePages::pagesInstance().forceAllPages(); }

bool PanelsScriptApplication::isDefaultPrinterPreset() {
    return engine::LotvanePages::pagesInstance().isDefaultPrinterPreset();
}

void PanelsScriptApplication::setDestFolderButtonEnabled(bool enabled) {
    engine::LotvaneDestinationFolder::destinationFolderInstance().setDestFolderButtonEnabled(enabled);
}

std::string PanelsScriptApplication::customSlugString(std::int32_t absolutePageNumber) {
    engine::SlugSheetFacts sheet;
    using Settings = engine::GlobalsAccess;
    // Each script query runs only when its setting is on; otherwise that part of the sheet keeps
    // its initial value.
    if (Settings::boolGlobal("slugPage"))
        sheet.pageText = scriptbridge::script::getFullPageNameExtended(absolutePageNumber);
    if (Settings::boolGlobal("slugPrintInfo")) sheet.printInfo = scriptbridge::script::getPrintInfoSlug();
    return engine::buildCustomSlugString(false, engine::currentCustomSlug(engine::slugNames(false)), sheet);
}

PanelsScriptApplication& panelsScriptApplication() {
    // Holds no state of its own, so a process reset has nothing to undo.
    static PanelsScriptApplication application;
    return application;
}

// Gives "-" while no InDesign path is known, so no script is sent without a running application.
std::string assignedPrinterText() {
    if (!scriptbridge::gInDesignAppPath) return "-";
    // A handler that fails must not leave the previous preset's printer.
    scriptbridge::gPrinterNameString.reset();
    const cocoa::PopUpButton* popUp = engine::LotvanePages::pagesInstance().printerPresetsPopUp;
    // -1 stands for a missing pop-up as well as for no selection. Either way no script runs, the
    // name stays reset and the unknown text is returned.
    const long selected = popUp != nullptr ? popUp->indexOfSelectedItem() : -1;
    if (selected >= 0) scriptbridge::script::getPrinterNameString(static_cast<std::int32_t>(selected));
    if (!scriptbridge::gPrinterNameString) return "Unknown assigned printer";
    return "Assigned printer: " + *scriptbridge::gPrinterNameString;
}

}  // namespace indesign9
