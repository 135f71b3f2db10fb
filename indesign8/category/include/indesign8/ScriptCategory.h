#pragma once
// What the compiled script "UserAction" calls while it runs a batch: the
// methods on the application object (class "NSApplication", selectors with
// two leading underscores) and the class methods of Window, Print, Pages,
// SourceDocuments and DestinationFolder, registered in the osa registry.
//
// Contract:
// - registerScriptCategory() registers every method; the application calls
//   it at start (and after a process reset). Selectors are matched exactly.
// - The methods answer only scripts this application is running: a call
//   made while no handler runs raises osa::ScriptError. Nothing outside the
//   process reaches the registry at all, so no other program can make the
//   application delete or rename files.
// - Texts cross in both directions as platform strings (UTF-8). On the way
//   in they become Mac Roman, a character without a Mac Roman form becoming
//   "?"; texts of the record and the name builders come back as UTF-8.
// - Nothing raises on bad arguments: an unknown identifier, slot or entry
//   index changes nothing and reads as empty, 0 or NO.
// - The methods that belong to the window's panels and to the run's alert
//   ask the installed CategoryApplication; its defaults work straight on the
//   settings record and the settings store's document list.

#include <cstdint>
#include <optional>
#include <string>

#include "osa/ClassMethods.h"

namespace indesign8 {

// The document open in InDesign as the script last reported it.
struct DocumentStatus {
    std::string name;
    bool hasCurrentDocument = false;
    std::string hfsPath;
};

// Empty at start and after a process reset.
const DocumentStatus& G_DOCSTATUS();
// +[Window StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:].
void StoreDocumentInfo(const std::string& name, bool hasCurrentDocument, const std::string& hfsPath);

// The run's cancel flag: the cancel button sets it, +[Print InitPrintGlobals]
// clears it.
void setPrintCanceled(bool canceled);
bool printCanceledFlag();

// The application's side of the methods that reach its window.
class CategoryApplication {
public:
    virtual ~CategoryApplication();

    // +[Print CheckIfPrintHasBeenCanceled]: by default the cancel flag. An
    // application may first let the user's pending clicks act.
    virtual bool checkIfPrintHasBeenCanceled();
    // +[Print initiateActionRequired:]: 0 skip the document, 3 continue
    // anyway, 1 stop. By default 0, the alert's default button.
    virtual std::int32_t initiateActionRequired(const std::string& documentPath);
    // +[Pages ForceAllPages]: by default the record's page selection becomes
    // all pages.
    virtual void forceAllPages();
    // +[SourceDocuments ...]: by default on the settings store's list.
    virtual void clearAllSuccessfullyProcessedFlags();
    // Nothing for an index outside the list.
    virtual void markFileAsSuccessfullyProcessed(long index);
    virtual void removeMarkedSuccessfulFilesFromList();
    // +[DestinationFolder EnableDestFolderButton] / DisableDestFolderButton:
    // nothing by default.
    virtual void setDestFolderButtonEnabled(bool enabled);
};

// nullptr (and a process reset) install the defaults. The object stays the
// caller's and must outlive its installation.
void setCategoryApplication(CategoryApplication* application);
CategoryApplication& categoryApplication();

// The path of the first running application with InDesign's bundle
// identifier, of any version, looked up anew at each call.
std::optional<std::string> currentInDesignAppPath();

// The computer's name in Mac Roman (at most 254 bytes) as UTF-8; nothing
// when the system gives none.
std::optional<std::string> machineName();

// __CopyFullPathUsingFileSystemRepresentation:withValue:. False when the
// slot is not 0 to 5 (no slot changes) or the path is longer than 999 bytes
// (the slot is emptied, so the next file operation on it fails).
bool copyFullPathToSlot(const std::string& path, std::int32_t slot);

// Registers the methods of the generation in force (its StoreDocumentInfo
// selector).
void registerScriptCategory();
// A method of the application's own, answering only its scripts as those
// above do: what a generation adds to the category.
void registerCategoryMethod(const char* className, const char* selector, osa::ClassMethod method);

}  // namespace indesign8
