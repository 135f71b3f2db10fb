#pragma once
// The save-to-file panel: names the PDF or PostScript file written into the
// destination folder and chooses its output type. One instance per process;
// the interface file's object is it.

#include <memory>
#include <string>

#include "engine/panels/NamingPanel.h"

namespace engine {

class LotvaneSaveToFile : public NamingPanel {
public:
    static LotvaneSaveToFile& sharedSaveToFileInstance();
    static std::shared_ptr<LotvaneSaveToFile> sharedPointer();
    // Drops the instance and its outlets (tests, plug-in unload).
    static void resetSharedInstance();
    // Lets interface files make (that is, find) the instance by its name.
    static void registerInterfaceClass();

    void loadSaveToFileControls() { loadControls(); }
    void activateSaveToFileButtonAction(cocoa::Object* sender) { switchAction(sender); }
    void saveFileTypePopUpAction(cocoa::Object* sender) { fileTypePopUpAction(sender); }
    void saveOutputTypePopUpAction(cocoa::Object* sender) { outputTypePopUpAction(sender); }
    void setSaveToFileExampleField() { setExampleField(); }
    std::string buildSaveToFileString(bool isExample) const { return buildString(isExample); }
    std::string saveComponentString(int component, bool isExample) const {
        return componentString(component, isExample);
    }

private:
    LotvaneSaveToFile() : NamingPanel(saveToFileTraits()) {}
};

}  // namespace engine
