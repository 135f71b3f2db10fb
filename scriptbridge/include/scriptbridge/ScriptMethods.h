#pragma once
// The class methods the application's scripts call back (through the osa
// registry), and the seam through which those that belong to the window's
// panels and to the output run reach them.
//
// registerScriptCallableMethods() registers every method under its class name
// and selector ("Print", "SetReturnRecord:message:"); the application calls it
// at start, after a process reset too. The store methods and the getters of
// settings and paths are answered here; the rest ask the installed
// ScriptApplication, whose defaults answer as a window with empty panels would.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scriptbridge {

class ScriptApplication {
public:
    virtual ~ScriptApplication();

    // +[Pages LoadPDFPresetsPopUp:], +[Pages LoadPrinterPresetsPopUp:]: nothing for nil.
    virtual void loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names);
    virtual void loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names);
    // +[Pages ForceAllPages], +[Pages IsDefaultPrinterPreset].
    virtual void forceAllPages();
    virtual bool isDefaultPrinterPreset();
    // +[DestinationFolder EnableDestFolderButton] / DisableDestFolderButton.
    virtual void setDestFolderButtonEnabled(bool enabled);
    // +[Print GetPageRangeString]: the page range of the print handlers.
    virtual std::string pageRangeString();
    // +[Print GetSaveToFileComposedFileName]: the output file's name.
    virtual std::string saveToFileComposedFileName();
    // +[LotvaneCustomSlug GetCustomSlugString] for an absolute page (1-based).
    virtual std::string customSlugString(std::int32_t absolutePageNumber);
    // The run's cancel flag, read and set by +[Print PrintingHasBeenCanceled].
    virtual bool runCanceled();
    virtual void cancelRun();
    // +[SourceDocuments ClearAllSuccessfullyProcessedFlags] and
    // MarkCurrentFileAsSuccessfullyProcessed: by default straight on the
    // settings store's document list.
    virtual void clearAllSuccessfullyProcessedFlags();
    virtual void markFileAsSuccessfullyProcessed(long index);

private:
    bool canceled_ = false;
};

// The application's side; nullptr (and a process reset) install the defaults.
// The object stays the caller's and must outlive its installation.
void setScriptApplication(ScriptApplication* application);
ScriptApplication& scriptApplication();

void registerScriptCallableMethods();

// A POSIX folder path as the HFS path a script appends a bare name to (it
// ends with ":"); "" for an empty, relative or otherwise unconvertible path.
std::string hfsFolderPath(const std::string& posixFolder);

// +[NSApplication touchBundleDate]: the application bundle's modification
// time becomes now, so the system notices a changed bundle.
void touchBundleDate();

}  // namespace scriptbridge
