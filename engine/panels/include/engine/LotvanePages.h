#pragma once
// The Pages panel: which pages of each layout are output, how many copies
// are printed, which host output style the job uses, and the current
// printer. Every change goes straight into the settings.

#include <memory>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/TextField.h"
#include "engine/LotvaneGlobals.h"
#include "engine/OutputHost.h"

namespace cocoa {
class Matrix;
class PopUpButton;
}  // namespace cocoa

namespace engine {

template <class T>
class SharedPanel;

class LotvaneRenameAtPrint;
class LotvaneSaveToFile;

class LotvanePages : public cocoa::Object, public GlobalsAccess, public cocoa::TextFieldDelegate {
public:
    static LotvanePages& pagesInstance();
    static std::shared_ptr<LotvanePages> sharedPointer();
    // Lets interface files make "LotvanePages" (always this one).
    static void registerInterfaceClass();
    static void resetSharedInstance();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    void loadPagesControls();
    void pageTypeMatrixAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;
    void loadPDFPresetsPopUp();
    void loadPrinterPresetsPopUp();
    void pdfPresetsPopUpAction(cocoa::Object* sender);
    void printerPresetsPopUpAction(cocoa::Object* sender);
    void updatePrinterStylesControls();

    // Outlets.
    cocoa::Matrix* pageTypeMatrix = nullptr;
    cocoa::TextField* fromTextField = nullptr;
    cocoa::TextField* toTextField = nullptr;
    cocoa::TextField* rangeTextField = nullptr;
    cocoa::TextField* copiesTextField = nullptr;
    cocoa::PopUpButton* pdfPresetsPopUp = nullptr;
    cocoa::PopUpButton* printerPresetsPopUp = nullptr;
    // Labels.
    cocoa::Control* printerTextField = nullptr;
    cocoa::Control* printerStyleLabel = nullptr;
    cocoa::Control* pagesMainTitle = nullptr;
    cocoa::Control* copiesMainTitle = nullptr;
    // The two naming panels, whose examples show the page selection.
    LotvaneRenameAtPrint* renameAtPrintOutlet = nullptr;
    LotvaneSaveToFile* saveToFileOutlet = nullptr;

private:
    LotvanePages() = default;
    friend class SharedPanel<LotvanePages>;

    void fillStylePopUp(cocoa::PopUpButton* popUp, OutputKind kind, const std::string& key);
    void refreshNamingExamples();
    void giveFormatters();
};

// updatePrinterStylesControls of the shared instance (the save-to-file panel
// calls it when its switch or output type changes).
void UpdatePrinterStylesControls();

// The current printer's name, or "Unknown Printer" when the printing system
// gives none.
std::string GetPrinterName();

}  // namespace engine
