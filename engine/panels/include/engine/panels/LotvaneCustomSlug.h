#pragma once
// The custom-slug panel: edits the slug settings and shows an example of the
// slug. Every change goes to the settings at once.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/TextField.h"
#include "engine/core/LotvaneGlobals.h"
// UpdateCustomSlugExampleField() refreshes the shared panel's example.
#include "engine/panels/PanelRefresh.h"

namespace cocoa {
class Button;
class PopUpButton;
}  // namespace cocoa

namespace engine {

template <class T>
class SharedPanel;

class LotvaneCustomSlug : public cocoa::Object, public GlobalsAccess, public cocoa::TextFieldDelegate {
public:
    // The one controller of the process; the interface file gets the same.
    static LotvaneCustomSlug& sharedCustomSlugInstance();
    static std::shared_ptr<LotvaneCustomSlug> sharedPointer();
    // Lets interface files make (that is, find) the controller by its name.
    static void registerInterfaceClass();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;

    void loadCustomSlugControls();

    void activateCustomSlugButtonAction(cocoa::Object* sender);
    void customSlugCheckButtonAction(cocoa::Object* sender);
    void slugDateTypePopUpAction(cocoa::Object* sender);
    void slugTimeTypePopUpAction(cocoa::Object* sender);
    void slugSeparatorTypePopUpAction(cocoa::Object* sender);
    void slugPositionTypePopUpAction(cocoa::Object* sender);
    void controlTextDidChange(const cocoa::Notification& notification) override;

    // "Example: " and the example slug.
    void setCustomSlugExampleField();

    std::string buildCustomSlugString(bool isExample) const;
    std::string formattedDateString(long dateType) const;
    std::string formattedTimeString(long timeType) const;

    // Outlets (nullptr until an interface file connects them).
    cocoa::Button* activateCustomSlugButton = nullptr;
    cocoa::Button* slugLayoutButton = nullptr;
    cocoa::Button* slugProjectButton = nullptr;
    cocoa::Button* slugProjectLayoutButton = nullptr;
    cocoa::Button* slugDateButton = nullptr;
    cocoa::Button* slugTimeButton = nullptr;
    cocoa::Button* slugPageButton = nullptr;
    cocoa::Button* slugPlateColorButton = nullptr;
    cocoa::Button* slugPrintInfoButton = nullptr;
    cocoa::Button* slugUserNameButton = nullptr;
    cocoa::Button* slugMachineNameButton = nullptr;
    cocoa::Button* slugRenamedNameButton = nullptr;
    cocoa::Button* slugSaveToFileNameButton = nullptr;
    cocoa::Button* slugDestinationFolderButton = nullptr;
    cocoa::Button* slugCustomButton = nullptr;
    cocoa::TextField* slugCustomTextField = nullptr;
    cocoa::PopUpButton* slugDateTypePopUp = nullptr;
    cocoa::PopUpButton* slugTimeTypePopUp = nullptr;
    cocoa::PopUpButton* slugSeparatorTypePopUp = nullptr;
    cocoa::PopUpButton* slugPositionTypePopUp = nullptr;
    cocoa::TextField* slugSeparatorLabel = nullptr;
    cocoa::TextField* slugExampleTextField = nullptr;

private:
    // Installs the example's refresh: however the panel is made (by its
    // shared pointer or by an interface file), the other panels reach it.
    LotvaneCustomSlug();
    friend class SharedPanel<LotvaneCustomSlug>;

    struct PartBox {
        cocoa::Button* LotvaneCustomSlug::*button;
        const char* key;
    };
    static const PartBox kPartBoxes[14];

    void storePopUp(cocoa::PopUpButton* popUp, const char* key);
    // The pop-ups and the field that follow a part's box.
    void enableDependents();
};

}  // namespace engine
