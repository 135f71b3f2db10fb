/*
 * Keeps what a script run shares with the application: the last reported document, the cancel flag
 * and the installed CategoryApplication. Calls meant for the window go through
 * categoryApplication(), which picks the installed object or the defaults defined here, and these
 * work on the settings record and the document list without a window. One process reset clears all
 * three values together. The system look-ups at the end keep nothing between calls.
 */
#include "MyLibrariesQ8/PathSlots.h"
#include "cocoa/Workspace.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "foundation/MacRoman.h"
#include "foundation/ProcessReset.h"
#include "foundation/SystemNames.h"
#include "indesign8/CGlobals.h"
#include "indesign8/ScriptCategory.h"

namespace indesign8 {
namespace {

constexpr const char* kInDesignBundleIdentifier = "com.adobe.InDesign";
constexpr std::size_t kMachineNameCapacity = 254;
constexpr int kPageSelectionId = 45;
constexpr std::int32_t kAllPages = 0;
constexpr std::int32_t kSkipDocument = 0;

struct State {
    DocumentStatus documentStatus;
    bool printCanceled = false;
    CategoryApplication* application = nullptr;
};

State& state() {
    // The first call creates the state and registers its reset. The reset assigns a fresh State,
    // which also uninstalls the application object without deleting it.
    static State s;
    static const foundation::ProcessResetRegistration reset{"indesign8.scriptCategory", foundation::ResetLayer::Product,
                                                            [] { state() = State{}; }};
    return s;
}

engine::LotvaneSourceDocuments& sourceDocuments() { return engine::LotvaneSourceDocuments::sourceDocumentsInstance(); }

}  // namespace

const DocumentStatus& G_DOCSTATUS() { return state().documentStatus; }

void StoreDocumentInfo(const std::string& name, bool hasCurrentDocument, const std::string& hfsPath) {
    // All three fields are replaced together, so nothing of the previous document remains; a
    // reference from G_DOCSTATUS() sees the new values.
    state().documentStatus = {name, hasCurrentDocument, hfsPath};
}

void setPrintCanceled(bool canceled) { state().printCanceled = canceled; }
bool printCanceledFlag() { return state().printCanceled; }

// ---- the application's side, defaults ----

CategoryApplication::~CategoryApplication() = default;

bool CategoryApplication::checkIfPrintHasBeenCanceled() { return printCanceledFlag(); }

std::int32_t CategoryApplication::initiateActionRequired(const std::string&) { return kSkipDocument; }

void CategoryApplication::forceAllPages() { SetIntValueToCGlobal(kPageSelectionId, kAllPages); }

void CategoryApplication::clearAllSuccessfullyProcessedFlags() {
    sourceDocuments().clearAllSuccessfullyProcessedFlags();
}

void CategoryApplication::markFileAsSuccessfullyProcessed(long index) {
    sourceDocuments().markCurrentFileAsSuccessfullyProcessed(index);
}

void CategoryApplication::removeMarkedSuccessfulFilesFromList() {
    sourceDocuments().removeMarkedSuccessfulFilesFromList();
}

void CategoryApplication::setDestFolderButtonEnabled(bool) {}

void setCategoryApplication(CategoryApplication* application) { state().application = application; }

CategoryApplication& categoryApplication() {
    // The defaults object has no members of its own, so one instance can serve across process
    // resets.
    static CategoryApplication defaults;
    CategoryApplication* installed = state().application;
    return installed ? *installed : defaults;
}

// ---- system look-ups ----

std::optional<std::string> currentInDesignAppPath() {
    for (const cocoa::RunningApplication& app : cocoa::Workspace::shared().runningApplications())
        if (app.bundleIdentifier == kInDesignBundleIdentifier) return app.bundlePath;
    return std::nullopt;
}

std::optional<std::string> machineName() {
    std::string name = foundation::macRomanFromUtf8(foundation::computerName());
    if (name.empty()) return std::nullopt;
    // The cut is made while the name is still Mac Roman, where each character is one byte, so it
    // cannot split a character. The UTF-8 result may be longer than the limit: 254 daggers, at
    // three bytes each, come back as 762 bytes.
    if (name.size() > kMachineNameCapacity) name.resize(kMachineNameCapacity);
    return foundation::utf8FromMacRoman(name);
}

// The slot comes first in setPathSlot(), the reverse of the order here.
bool copyFullPathToSlot(const std::string& path, std::int32_t slot) { return mylib::setPathSlot(slot, path); }

}  // namespace indesign8
