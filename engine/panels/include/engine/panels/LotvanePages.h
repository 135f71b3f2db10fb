#pragma once
// The Pages panel: which pages of each layout are output, how many copies
// are printed, which host output style the job uses, and the current
// printer. Every change goes straight into the settings.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Object.h"
#include "cocoa/TextField.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/run/OutputHost.h"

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

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    void loadPagesControls();
    void pageTypeMatrixAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;
    void loadPDFPresetsPopUp();
    void loadPrinterPresetsPopUp();
    void pdfPresetsPopUpAction(cocoa::Object* sender);
    void printerPresetsPopUpAction(cocoa::Object* sender);
    // The application's own lists (a host that is asked through scripts):
    // nothing or an empty list disables the pop-up and keeps the stored
    // name; otherwise the stored name is selected, or the first preset,
    // which is then stored.
    void loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names);
    void loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names);
    void updatePrinterStylesControls();
    // The page choice is disabled while a package (the whole document) is
    // saved.
    void updatePageRangeControls();
    // Selects all pages, as the user would.
    void forceAllPages();
    // The first print preset is the selected one.
    bool isDefaultPrinterPreset() const;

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
    void fillPresetPopUp(cocoa::PopUpButton* popUp, const std::optional<std::vector<std::string>>& names,
                         const std::string& key);
    bool savesPackage() const;
    void refreshNamingExamples();
    void giveFormatters();
};

// updatePrinterStylesControls of the shared instance (the save-to-file panel
// calls it when its switch or output type changes).
void UpdatePrinterStylesControls();
// updatePageRangeControls of the shared instance.
void UpdatePageRangeControls();

// The current printer's name, or "Unknown Printer" when the printing system
// gives none.
std::string GetPrinterName();

}  // namespace engine
