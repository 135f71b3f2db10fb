#pragma once
// The rename-at-print panel: names the print job the host sends to the
// printer. One instance per process; the interface file's object is it.

#include <memory>
#include <string>

#include "engine/panels/NamingPanel.h"

namespace engine {

class LotvaneRenameAtPrint : public NamingPanel {
public:
    static LotvaneRenameAtPrint& sharedRenameAtPrintInstance();
    static std::shared_ptr<LotvaneRenameAtPrint> sharedPointer();
    // Drops the instance and its outlets (tests, plug-in unload).
    static void resetSharedInstance();
    // Lets interface files make (that is, find) the instance by its name.
    static void registerInterfaceClass();

    void loadRenameAtPrintControls() { loadControls(); }
    void activateRenameAtPrintButtonAction(cocoa::Object* sender) { switchAction(sender); }
    void renameFileTypePopUpAction(cocoa::Object* sender) { fileTypePopUpAction(sender); }
    void setRenameAtPrintExampleField() { setExampleField(); }
    std::string buildRenameAtPrintString(bool isExample) const { return buildString(isExample); }
    std::string renameComponentString(int component, bool isExample) const {
        return componentString(component, isExample);
    }

private:
    LotvaneRenameAtPrint() : NamingPanel(renameAtPrintTraits()) {}
};

}  // namespace engine
