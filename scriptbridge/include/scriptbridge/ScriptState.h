#pragma once
// What the application knows of InDesign and of the document being output:
// process-wide values that the script handlers store through the class
// methods (ScriptMethods.h) and the application's shell and run read and set.
// Every text and list is an owned copy, replaced as a whole when stored.
// All of it returns to these initial values at a process reset.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scriptbridge {

// InDesign's front document.
struct OpenDocumentStatus {
    std::string name;
    bool hasCurrentDocument = false;
    std::string hfsPath;  // "<<Unsaved>>" for a document never saved
    std::int32_t outputKind = 0;
    std::int32_t pageCount = 0;
};
extern OpenDocumentStatus G_OPENDOCUMENTSTATUS;

// The document being output.
struct BatchDocument {
    std::string name;  // with extension
    std::int32_t pageCount = 0;
};
extern BatchDocument G_BATCHDOCUMENT;

extern bool gModalDialogIsShowing;
extern std::int32_t gNumberOfDocuments;
// The printer of the chosen print preset; nothing when cleared.
extern std::optional<std::string> gPrinterNameString;
// Absolute page number (1-based) the next slug text is for.
extern std::int32_t gPageIndexForSlug;
// One integer a script keeps between its calls (the document it opened).
extern std::int32_t gCurrentDocumentID;

// What the preflight handlers found.
extern std::vector<std::string> gMissingFontsArray;
extern std::vector<std::string> gGraphicsWithSuppressionArray;
extern std::vector<std::string> gRGBImagesArray;
extern std::vector<std::string> gMissingImagesArray;
extern std::vector<std::string> gModifiedImagesArray;
extern std::vector<std::string> gLowResImagesArray;

// Set by the application, read by scripts:
// the application path of the InDesign found at the last check, nothing when none;
extern std::optional<std::string> gInDesignAppPath;
// the POSIX path of the temporary package folder, nothing when it could not be made;
extern std::optional<std::string> gTempCacheFolderPath;
// the POSIX path of the package copy under its rename-at-print name, nothing when none;
extern std::optional<std::string> gDuplicateFilePath;
// the run's own index of the file-list entry being output, -1 outside a run.
extern long gBatchFileIndex;

// InDesign's state back to "nothing known": no documents, no front document
// (empty name and path, page count 0).
void resetInDesignState();

}  // namespace scriptbridge
