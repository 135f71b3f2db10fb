/*
 * Defines the values shared by scripts and application, with two ways back: resetInDesignState
 * forgets only what was learned of InDesign's documents, while the registered process reset
 * restores every value. A new variable needs its initial value both in its definition and in that
 * reset, or it would carry over from one reset to the next.
 */
#include "scriptbridge/ScriptState.h"

#include "foundation/ProcessReset.h"

namespace scriptbridge {

OpenDocumentStatus G_OPENDOCUMENTSTATUS;
BatchDocument G_BATCHDOCUMENT;
bool gModalDialogIsShowing = false;
std::int32_t gNumberOfDocuments = 0;
std::optional<std::string> gPrinterNameString;
std::int32_t gPageIndexForSlug = 0;
std::int32_t gCurrentDocumentID = 0;
std::vector<std::string> gMissingFontsArray;
std::vector<std::string> gGraphicsWithSuppressionArray;
std::vector<std::string> gRGBImagesArray;
std::vector<std::string> gMissingImagesArray;
std::vector<std::string> gModifiedImagesArray;
std::vector<std::string> gLowResImagesArray;
std::optional<std::string> gInDesignAppPath;
std::optional<std::string> gTempCacheFolderPath;
std::optional<std::string> gDuplicateFilePath;
// Starts at -1 because 0 is already the first entry of the file list.
long gBatchFileIndex = -1;

// Leaves outputKind, the modal state and the findings of the preflight handlers as they are.
void resetInDesignState() {
    gNumberOfDocuments = 0;
    G_OPENDOCUMENTSTATUS.name.clear();
    G_OPENDOCUMENTSTATUS.hfsPath.clear();
    G_OPENDOCUMENTSTATUS.hasCurrentDocument = false;
    G_OPENDOCUMENTSTATUS.pageCount = 0;
}

namespace {

const foundation::ProcessResetRegistration resetState{
    "scriptbridge.scriptState", foundation::ResetLayer::Product, [] {
        G_OPENDOCUMENTSTATUS = {};
        G_BATCHDOCUMENT = {};
        gModalDialogIsShowing = false;
        gNumberOfDocuments = 0;
        gPrinterNameString.reset();
        gPageIndexForSlug = 0;
        gCurrentDocumentID = 0;
        // Goes through pointers so that the lists themselves are cleared and not copies of them.
        for (auto* list : {&gMissingFontsArray, &gGraphicsWithSuppressionArray, &gRGBImagesArray, &gMissingImagesArray,
                           &gModifiedImagesArray, &gLowResImagesArray})
            list->clear();
        gInDesignAppPath.reset();
        gTempCacheFolderPath.reset();
        gDuplicateFilePath.reset();
        gBatchFileIndex = -1;
    }};

}  // namespace

}  // namespace scriptbridge
