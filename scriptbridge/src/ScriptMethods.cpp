/*
 * Answers the calls that running scripts make back into the application. A table pairs class names
 * and selectors with functions, and registering it lets a script's call store converted arguments
 * in the shared script state, read a setting or path, or reach the installed ScriptApplication.
 * With none installed, a default object answers instead. Methods about the list entry being output
 * go by gBatchFileIndex, so the run must set it before its scripts ask.
 */
#include "scriptbridge/ScriptMethods.h"

#include "cf/Bundle.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/Clock.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "osa/CancelKey.h"
#include "osa/ClassMethods.h"
#include "scriptbridge/ReturnRecord.h"
#include "scriptbridge/ScriptState.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>

namespace scriptbridge {

using foundation::Value;
using osa::Arguments;

// ---- the application's side, defaults ----

ScriptApplication::~ScriptApplication() = default;
// These defaults do nothing or answer empty, so a script can call any of them when no panels
// exist, and an application overrides only what it has.
void ScriptApplication::loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>&) {}
void ScriptApplication::loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>&) {}
void ScriptApplication::forceAllPages() {}
bool ScriptApplication::isDefaultPrinterPreset() { return false; }
void ScriptApplication::setDestFolderButtonEnabled(bool) {}
std::string ScriptApplication::pageRangeString() { return {}; }
std::string ScriptApplication::saveToFileComposedFileName() { return {}; }
std::string ScriptApplication::customSlugString(std::int32_t) { return {}; }
// Once set, the cancel stays: no method here clears it, so later questions in the same run still
// answer yes.
bool ScriptApplication::runCanceled() { return canceled_; }
void ScriptApplication::cancelRun() { canceled_ = true; }

namespace {
constexpr const char* kProcessedKey = "successfullyProcessed";
}

// The number of entries is read once before the loop, which relies on setting a value in an entry
// not changing the length of the list.
void ScriptApplication::clearAllSuccessfullyProcessedFlags() {
    const std::size_t count = engine::LotvaneGlobals::fileList().size();
    for (std::size_t i = 0; i < count; ++i) engine::LotvaneGlobals::setFileListEntryValue(i, kProcessedKey, false);
}

void ScriptApplication::markFileAsSuccessfullyProcessed(long index) {
    // An index of -1, as outside a run, or one past the end is ignored. With 3 entries, 0 to 2 are
    // accepted and 3 returns here.
    if (index < 0 || static_cast<std::size_t>(index) >= engine::LotvaneGlobals::fileList().size()) return;
    engine::LotvaneGlobals::setFileListEntryValue(static_cast<std::size_t>(index), kProcessedKey, true);
}

namespace {

// A static inside a function exists from the first call on, whichever source asks first. The reset
// is registered at that same call and only drops the pointer; the object is not deleted, as it
// belongs to whoever installed it.
ScriptApplication*& installedApplication() {
    static ScriptApplication* application = nullptr;
    static const foundation::ProcessResetRegistration reset{
        "scriptbridge.scriptApplication", foundation::ResetLayer::Product, [] { installedApplication() = nullptr; }};
    return application;
}

// The reset assigns a fresh object in place, so references to the default stay valid while a
// cancel stored in it is forgotten.
ScriptApplication& defaultApplication() {
    static ScriptApplication application;
    static const foundation::ProcessResetRegistration reset{"scriptbridge.defaultScriptApplication",
                                                            foundation::ResetLayer::Product,
                                                            [] { defaultApplication() = ScriptApplication(); }};
    return application;
}

}  // namespace

// Keeps the bare pointer, so the application must outlive its installation; passing null brings
// the default back.
void setScriptApplication(ScriptApplication* application) { installedApplication() = application; }

// Looked up at each call rather than kept, so installing another application takes effect for
// methods that are already registered.
ScriptApplication& scriptApplication() {
    ScriptApplication* installed = installedApplication();
    return installed ? *installed : defaultApplication();
}

// Turns "/Users/ann/Out" into "Macintosh HD:Users:ann:Out:". Empty input, or a path with no HFS
// form, gives an empty text and not a lone colon, which would look like a folder.
std::string hfsFolderPath(const std::string& posixFolder) {
    if (posixFolder.empty()) return {};
    std::optional<std::string> hfs = foundation::hfsPathFromPosixPath(posixFolder);
    if (!hfs || hfs->empty()) return {};
    // The root already converts to a volume name ending in a colon, so one is added only when it
    // is lacking.
    if (hfs->back() != ':') hfs->push_back(':');
    return *hfs;
}

void touchBundleDate() {
    auto bundle = cf::Bundle::mainBundle();
    if (!bundle) return;
    const double now = foundation::Clock::now();
    // Rounding down keeps the fraction from 0 up to 1, as the nanosecond field needs: 10.25
    // becomes 10 seconds and 250000000 nanoseconds, and -0.25 becomes -1 second and 750000000.
    const double seconds = std::floor(now);
    timespec times[2];
    // Access and modification time both get the clock's value, not the file system's own present
    // time, so a fixed clock shows in the result.
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = times[1].tv_nsec = static_cast<long>((now - seconds) * 1e9);
    ::utimensat(AT_FDCWD, bundle->bundlePath().c_str(), times, 0);
}

// ---- the methods ----

namespace {

// Numbers beyond 32 bits stop at the nearest limit instead of wrapping: 1e12 is stored as
// 2147483647, not as some unrelated smaller number.
std::int32_t int32Of(const Value& v) {
    const std::int64_t i = v.integerValue();
    if (i > INT32_MAX) return INT32_MAX;
    if (i < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(i);
}

// A list of texts from a script: items that are no text read as "".
std::vector<std::string> textsOf(const Value& v) {
    std::vector<std::string> texts;
    // A value that is no list has no items to visit, so it gives an empty list.
    for (const Value& item : v.arrayValue()) texts.push_back(item.stringValue());
    return texts;
}

// Keeps nil apart from an empty list, so the application can tell "no answer" from "no presets".
std::optional<std::vector<std::string>> optionalTextsOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return textsOf(v);
}

// Nothing becomes a null value, which a script sees as nil and not as an empty path.
Value optionalText(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

// Empty outside a run, for an index past the end, and for an entry without a filePath.
std::string currentBatchDocumentPath() {
    const foundation::Array& list = engine::LotvaneGlobals::fileList();
    if (gBatchFileIndex < 0 || static_cast<std::size_t>(gBatchFileIndex) >= list.size()) return {};
    const Value* path = list[static_cast<std::size_t>(gBatchFileIndex)].find("filePath");
    return path ? path->stringValue() : std::string();
}

// A cancel key press is taken up by the check that sees it, so the cancel is also recorded in the
// application; without that the next question would answer no. cancelRun is called again at each
// later question, so an override must bear repeated calls.
bool printingHasBeenCanceled() {
    ScriptApplication& app = scriptApplication();
    if (osa::checkForUserCancel() || app.runCanceled()) {
        app.cancelRun();
        return true;
    }
    return false;
}

// Stores a method without result.
template <class F>
osa::ClassMethod storing(F store) {
    // Takes its own copy of the function, since the wrapper lives on after registration. Its null
    // result is what the script receives.
    return [store](const Arguments& a) {
        store(a);
        return Value();
    };
}

// Names are plain pointers to literals, and the method is moved out when the entry is registered.
struct MethodEntry {
    const char* className;
    const char* selector;
    osa::ClassMethod method;
};

std::vector<MethodEntry> methodTable() {
    using engine::GlobalsAccess;
    auto storeList = [](std::vector<std::string>& list) {
        // Captures the list itself, not a copy. That is valid later because the lists passed in
        // are globals, which outlive the registered methods. Assigning replaces the old findings,
        // so a second store does not add to the first.
        return storing([&list](const Arguments& a) { list = textsOf(a[0]); });
    };
    return {
        // The return record and the document being output.
        {"Print", "SetReturnRecord:message:", storing([](const Arguments& a) {
             // A nil message is passed on as nothing, which turns the record into the script error
             // whatever the code; a message of another wrong kind reads as text and keeps the
             // code.
             SetReturnRecord(int32Of(a[0]),
                             a[1].isNull() ? std::nullopt : std::optional<std::string>(a[1].stringValue()));
         })},
        {"Print", "StoreBatchDocumentGlobals:pageCount:", storing([](const Arguments& a) {
             G_BATCHDOCUMENT = {a[0].stringValue(), int32Of(a[1])};
         })},
        {"Print", "GetCurrentBatchDocumentPath", [](const Arguments&) { return Value(currentBatchDocumentPath()); }},
        {"Print", "GetHFSTempFolder",
         [](const Arguments&) { return Value(gTempCacheFolderPath ? hfsFolderPath(*gTempCacheFolderPath) : ""); }},
        {"Print", "GetDuplicateDocumentPath", [](const Arguments&) { return optionalText(gDuplicateFilePath); }},
        {"Print", "StoreDocumentID:", storing([](const Arguments& a) { gCurrentDocumentID = int32Of(a[0]); })},
        {"Print", "GetDocumentID", [](const Arguments&) { return Value(gCurrentDocumentID); }},
        // Settings the output handlers read.
        {"Print", "GetPDFPreset", [](const Arguments&) { return Value(GlobalsAccess::stringGlobal("pdfPresetName")); }},
        {"Print", "GetPrinterPreset",
         [](const Arguments&) { return Value(GlobalsAccess::stringGlobal("printerPresetName")); }},
        {"Print", "IsPrintingAllPages",
         [](const Arguments&) { return Value(GlobalsAccess::intGlobal("pageType") == 0 ? 1 : 0); }},
        {"Print", "GetNumberOfPages",
         [](const Arguments&) { return Value(static_cast<long long>(GlobalsAccess::intGlobal("numberOfCopies"))); }},
        {"Print", "GetPageRangeString", [](const Arguments&) { return Value(scriptApplication().pageRangeString()); }},
        {"Print", "GetSaveToFileComposedFileName",
         [](const Arguments&) { return Value(scriptApplication().saveToFileComposedFileName()); }},
        {"Print", "PrintingHasBeenCanceled", [](const Arguments&) { return Value(printingHasBeenCanceled()); }},
        // What the preflight handlers found.
        {"Print", "StoreMissingFonts:", storeList(gMissingFontsArray)},
        {"Print", "StoreGraphicsWithSuppression:", storeList(gGraphicsWithSuppressionArray)},
        {"Print", "StoreGraphicsWithRGB:", storeList(gRGBImagesArray)},
        {"Print", "StoreMissingGraphics:", storeList(gMissingImagesArray)},
        {"Print", "StoreModifiedGraphics:", storeList(gModifiedImagesArray)},
        {"Print", "StoreLowResGraphics:", storeList(gLowResImagesArray)},
        // InDesign's own state.
        {"Window", "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:pageCount:", storing([](const Arguments& a) {
             // Fields are set one at a time, so outputKind, which scripts do not supply here,
             // keeps its value.
             G_OPENDOCUMENTSTATUS.name = a[0].stringValue();
             G_OPENDOCUMENTSTATUS.hasCurrentDocument = a[1].boolValue();
             G_OPENDOCUMENTSTATUS.hfsPath = a[2].stringValue();
             G_OPENDOCUMENTSTATUS.pageCount = int32Of(a[3]);
         })},
        {"Window", "StoreModalState:", storing([](const Arguments& a) { gModalDialogIsShowing = a[0].boolValue(); })},
        {"Window", "StoreNumberOfDocuments:", storing([](const Arguments& a) { gNumberOfDocuments = int32Of(a[0]); })},
        {"Window", "GetCurrentInDesignAppPath", [](const Arguments&) { return optionalText(gInDesignAppPath); }},
        // Slug.
        {"LotvaneCustomSlug",
         "StorePageNumber:", storing([](const Arguments& a) { gPageIndexForSlug = int32Of(a[0]); })},
        {"LotvaneCustomSlug", "GetCustomSlugString",
         [](const Arguments&) { return Value(scriptApplication().customSlugString(gPageIndexForSlug)); }},
        // The pages panel.
        {"Pages", "StorePrinterNameString:", storing([](const Arguments& a) {
             // Anything but a text, nil included, clears the name, so a printer from an earlier
             // preset does not linger.
             gPrinterNameString = a[0].isString() ? std::optional<std::string>(a[0].stringValue()) : std::nullopt;
         })},
        {"Pages", "LoadPDFPresetsPopUp:", storing([](const Arguments& a) {
             scriptApplication().loadPDFPresetsPopUp(optionalTextsOf(a[0]));
         })},
        {"Pages", "LoadPrinterPresetsPopUp:", storing([](const Arguments& a) {
             scriptApplication().loadPrinterPresetsPopUp(optionalTextsOf(a[0]));
         })},
        {"Pages", "ForceAllPages", storing([](const Arguments&) { scriptApplication().forceAllPages(); })},
        {"Pages", "IsDefaultPrinterPreset",
         [](const Arguments&) { return Value(scriptApplication().isDefaultPrinterPreset() ? 1 : 0); }},
        // The document list: the entry processed is the run's own index.
        {"SourceDocuments", "ClearAllSuccessfullyProcessedFlags",
         storing([](const Arguments&) { scriptApplication().clearAllSuccessfullyProcessedFlags(); })},
        {"SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed",
         storing([](const Arguments&) { scriptApplication().markFileAsSuccessfullyProcessed(gBatchFileIndex); })},
        // The destination folder.
        {"DestinationFolder", "EnableDestFolderButton",
         storing([](const Arguments&) { scriptApplication().setDestFolderButtonEnabled(true); })},
        {"DestinationFolder", "DisableDestFolderButton",
         storing([](const Arguments&) { scriptApplication().setDestFolderButtonEnabled(false); })},
        {"DestinationFolder", "GetDestinationFolderHFSPath",
         [](const Arguments&) { return Value(hfsFolderPath(GlobalsAccess::stringGlobal("destFolderPath"))); }},
        // The bundle.
        {"NSApplication", "touchBundleDate", storing([](const Arguments&) { touchBundleDate(); })},
        {"methods", "touchBundleDate", storing([](const Arguments&) { touchBundleDate(); })},
    };
}

}  // namespace

void registerScriptCallableMethods() {
    // The loop keeps the temporary table alive until it ends, so each method can be moved out of
    // its entry.
    for (MethodEntry& entry : methodTable())
        osa::registerClassMethod(entry.className, entry.selector, std::move(entry.method));
}

}  // namespace scriptbridge
