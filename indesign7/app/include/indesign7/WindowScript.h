#pragma once
// The window of the generation-6 and generation-5 applications belongs to
// their window script, the compiled script "Main" of the bundle's Scripts
// folder: the window "Main" sends its events to the script's handlers, and
// the script answers them by calling the application's routines, which
// change the window only through window-control scripts
// (MyLibrariesQ8/WindowScripts.h).
//
// Events reach the script as handlers named after the event and the
// control, in lower case, both integers 0:
//   "awake from nib main"                     the window's controls are loaded
//   "clicked <control>"                       a button or check box; a click
//                                             on the list is one on its header
//   "selection changed sourcedocslist"        the user selected rows
//   "drop sourcedocslist"                     files let go over the list
//   "bounds changed trigger1-forcelistupdate" the hidden trigger button's
//                                             bounds changed
// A selection the application itself makes (the list's highlight) is not
// sent back to the script.
//
// The routines the script calls are methods of the application object
// (installWindowScriptRoutines), besides those of ScriptWindowMethods.h:
//   __LoadSourceDocumentsList      current document line and check box, the
//                                  entries whose file is gone dropped, and
//                                  one row per entry (name, volume, folder,
//                                  name kept in the file specification)
//   __HandleClickOnAddFilesButton  the open dialog; new entries selected
//   __HandleFileDropToList         the file in path slot 5
//   __SetListHilites               the flagged rows selected in the list
//   __ForceSelectionChangedOnList  the trigger button one unit wider or
//                                  narrower, so the script's handler runs
//   __CopyFileToTempFolder:        takes a path and does nothing with it
//   __GetPreferences               the settings loaded again
//   __val2strbufEX:withValue:      a measurement text (unit, value)
// and the class methods of "CorvelClass": GetFileIconImage: (an entry's
// icon, by list index; "" outside the list) and createSeparatorItem:,
// which window-control scripts call with a pop-up.

#include <memory>
#include <string>

#include "cocoa/Button.h"
#include "cocoa/Object.h"
#include "cocoa/TableView.h"
#include "osa/ScriptDataSource.h"

namespace indesign7 {

inline constexpr const char* kWindowScript = "Main";
inline constexpr const char* kScriptWindowName = "Main";
inline constexpr const char* kScriptListName = "SOURCEDOCSLIST";
inline constexpr const char* kTriggerButtonName = "Trigger1-ForceListUpdate";

// Runs "<event> <control>" (lower case) of the bundle's window script;
// whether it ran and answered YES.
bool runWindowScriptHandler(const std::string& event, const std::string& control);

// The interface object "mainWindowScript": the target of the window's
// controls, the list's data source (the rows the window scripts fill) and
// its delegate.
class MainWindowScript : public cocoa::Object, public osa::ScriptDataSource, public cocoa::TableViewDelegate {
public:
    static std::shared_ptr<MainWindowScript> sharedPointer();

    void declareConnections(cocoa::Connections& connections) override;
    void awakeFromNib() override;
    void clicked(cocoa::Object* sender);

    void tableViewSelectionDidChange(const cocoa::Notification& notification) override;
    cocoa::DragOperation validateDrop(cocoa::TableView& tableView, cocoa::DraggingInfo& info, long proposedRow,
                                      cocoa::TableViewDropOperation operation) override;
    bool acceptDrop(cocoa::TableView& tableView, cocoa::DraggingInfo& info, long row,
                    cocoa::TableViewDropOperation operation) override;

    cocoa::TableView* listTableView = nullptr;

private:
    MainWindowScript() = default;
};

// The hidden button whose bounds the application changes to make the
// script's handler run.
class TriggerButton : public cocoa::Button {
protected:
    void resizeSubviewsWithOldSize(const cocoa::Size& oldSize) override;
};

void registerWindowScriptClasses();
// The window's controls and the settings are loaded: the script takes the
// window over ("awake from nib main").
void awakeWindowScript();
void installWindowScriptRoutines();

// The routines, for the application's own use too.
void LoadSourceDocumentsList();
void SetListHilites();
void ForceSelectionChangedOnList();
// The sort order 2 after 1, else 1, and the list sorted by it.
void HandleClickOnColumnHeader();

}  // namespace indesign7
