/*
 * Registers the class methods through which the application's AppleScript handlers reach its
 * settings, documents, files and panels. A table pairs a class name and selector with a function
 * that unpacks the script's values, calls a support routine or the category application, and wraps
 * the answer as a value again. Registration puts a guard around each function, which throws unless
 * a handler is running. The methods share process-wide state (the settings record, the document
 * status, the path slots), so a script has to store a value before it calls the method that reads
 * it.
 */
#include "indesign8/ScriptCategory.h"

#include <climits>
#include <utility>
#include <vector>

#include "MyLibrariesQ8/FileOperations.h"
#include "MyLibrariesQ8/SystemHelpers.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/MacRoman.h"
#include "indesign8/CGlobals.h"
#include "indesign8/DuplicateDocument.h"
#include "indesign8/FileNames.h"
#include "indesign8/Generation.h"
#include "indesign8/PrefsFile.h"
#include "osa/ClassMethods.h"
#include "osa/RunHandler.h"
#include "scriptbridge/ScriptBridge.h"
#include "scriptbridge/ScriptMethods.h"

namespace indesign8 {
namespace {

using foundation::Value;
using osa::Arguments;

// These are identifiers in the settings record, not format codes: the code is the integer stored
// under them, read afresh at each call.
constexpr int kDateFormatId = 59;
constexpr int kTimeFormatId = 61;

// Clamps instead of truncating, so a huge number cannot alias a small identifier or index: 1 << 40
// becomes INT32_MAX, where keeping the low 32 bits would give 0.
std::int32_t int32Of(const Value& v) {
    const std::int64_t i = v.integerValue();
    if (i > INT32_MAX) return INT32_MAX;
    if (i < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(i);
}

// The low 16 bits, as the support library's short parameters take them.
std::int16_t int16Of(const Value& v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v.integerValue())); }

// Loses what Mac Roman cannot hold: such a character becomes a question mark, so text that must
// survive exactly, such as a path for a slot, is not sent through here.
std::string macRomanOf(const Value& v) { return foundation::macRomanFromUtf8(v.stringValue()); }
Value textOf(const std::string& macRoman) { return Value(foundation::utf8FromMacRoman(macRoman)); }
// Missing text becomes a null value, which a script can tell from empty text.
Value optionalText(const std::optional<std::string>& utf8) { return utf8 ? Value(*utf8) : Value(); }

using NameBuilder = std::string (*)(std::int16_t, const std::string&, const std::string&, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, bool);

// The two name methods differ only in their builder.
osa::ClassMethod nameMethod(NameBuilder build) {
    // The indexes follow the colons of the selector, nine in all, and are not checked here. The
    // first number keeps its low 16 bits, so 70000 arrives as 4464, while the sequence and serial
    // numbers are clamped to 32 bits.
    return [build](const Arguments& a) {
        return textOf(build(int16Of(a[0]), macRomanOf(a[1]), macRomanOf(a[2]), int32Of(a[3]), int32Of(a[4]),
                            int32Of(a[5]), int32Of(a[6]), int32Of(a[7]), a[8].boolValue()));
    };
}

// Adapts a function without a result; the script gets a null value back.
template <class F>
osa::ClassMethod storing(F store) {
    return [store](const Arguments& a) {
        store(a);
        return Value();
    };
}

// Drops the arguments, since these operations take their input from state that earlier calls
// stored. Widening the status to 32 bits keeps the sign of negative Mac error codes.
template <class F>
osa::ClassMethod answeringStatus(F operation) {
    return [operation](const Arguments&) { return Value(static_cast<std::int32_t>(operation())); };
}

// Two separate stores are written: the user preferences record and the application's globals, the
// file list among them.
void savePreferences() {
    SaveUserPrefs();
    saveAllGlobalsToDisk();
}

std::string userName() {
    foundation::Str255 name;
    mylib::GetUserNameShortString(name);
    return name.utf8();
}

// The record keeps this text in Mac Roman, so the byte 0x8E has to be converted to reach the
// script as é.
std::string pageRangeString() { return foundation::utf8FromMacRoman(G_USERPREFS().pageRangeText()); }

// The two names are borrowed pointers, so the text behind them must be null-terminated and outlive
// the entry.
struct MethodEntry {
    const char* className;
    const char* selector;
    osa::ClassMethod method;
};

// The selector that stores document information is taken from the active generation while the
// table is built, so a generation chosen after registration would not change it. Function bodies
// that ask for the active generation do so at each call.
std::vector<MethodEntry> methodTable() {
    return {
        // The settings record by identifier.
        {"NSApplication", "__GetStringValueFromCGlobal:",
         [](const Arguments& a) { return textOf(GetStringValueFromCGlobal(int32Of(a[0]))); }},
        {"NSApplication",
         "__GetIntValueFromCGlobal:", [](const Arguments& a) { return Value(GetIntValueFromCGlobal(int32Of(a[0]))); }},
        {"NSApplication", "__GetBoolValueFromCGlobal:",
         [](const Arguments& a) { return Value(GetBoolValueFromCGlobal(int32Of(a[0]))); }},
        {"NSApplication", "__SetStringValueToCGlobal:withValue:", storing([](const Arguments& a) {
             SetStringValueToCGlobal(int32Of(a[0]), macRomanOf(a[1]));
         })},
        {"NSApplication", "__SetIntValueToCGlobal:withValue:", storing([](const Arguments& a) {
             SetIntValueToCGlobal(int32Of(a[0]), int32Of(a[1]));
         })},
        {"NSApplication", "__SetBoolValueToCGlobal:withValue:", storing([](const Arguments& a) {
             SetBoolValueToCGlobal(int32Of(a[0]), a[1].boolValue());
         })},
        // Names, dates and the people and machine behind them.
        {"NSApplication", "__GetFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:",
         nameMethod(GetFileName)},
        {"NSApplication",
         "__GetRenamedFileName:docName:pageRange:sequenceNumber:serial1:serial2:serial3:serial4:forSample:",
         nameMethod(GetRenamedFileName)},
        {"NSApplication", "__GetFormattedDateString",
         [](const Arguments&) {
             // Only the low 16 bits of the stored code are passed on: 65540 selects format 4.
             return textOf(GetFormattedDateString(static_cast<std::int16_t>(GetIntValueFromCGlobal(kDateFormatId))));
         }},
        {"NSApplication", "__GetFormattedTimeString",
         [](const Arguments&) {
             return textOf(GetFormattedTimeString(static_cast<std::int16_t>(GetIntValueFromCGlobal(kTimeFormatId))));
         }},
        {"NSApplication", "__GetUserName", [](const Arguments&) { return Value(userName()); }},
        {"NSApplication", "__GetMachineName", [](const Arguments&) { return optionalText(machineName()); }},
        {"NSApplication", "__SavePreferences", storing([](const Arguments&) { savePreferences(); })},
        // Paths and the file operations that read them.
        {"NSApplication", "__CopyFullPathUsingFileSystemRepresentation:withValue:", storing([](const Arguments& a) {
             // The path goes in as UTF-8, without the Mac Roman conversion, so names outside that
             // set stay intact for the file operations that read the slots.
             copyFullPathToSlot(a[0].stringValue(), int32Of(a[1]));
         })},
        {"NSApplication", "__HandleDeleteTempFolder", answeringStatus([] {
             // The copy gives a terminated C string, and the temporary lives until the call has
             // returned.
             return mylib::HandleDeleteTempFolder(std::string(activeGeneration().temporaryFolderBaseName).c_str());
         })},
        {"NSApplication", "__DeleteDuplicateFile", answeringStatus(mylib::DeleteDuplicateFile)},
        {"NSApplication", "__HandleRenameDuplicateFile", answeringStatus(HandleRenameDuplicateFile)},
        {"NSApplication", "touchBundleDate", storing([](const Arguments&) { scriptbridge::touchBundleDate(); })},
        // The document open in InDesign, and InDesign itself.
        // Older generations' selector takes no path.
        {"Window", activeGeneration().storeDocumentInfoSelector.data(), storing([](const Arguments& a) {
             // With two arguments the document's HFS path is passed as empty text.
             StoreDocumentInfo(a[0].stringValue(), a[1].boolValue(), a.size() > 2 ? a[2].stringValue() : "");
         })},
        {"Window", "GetDocumentName", [](const Arguments&) { return Value(G_DOCSTATUS().name); }},
        {"Window", "GetDocumentHFSPath", [](const Arguments&) { return Value(G_DOCSTATUS().hfsPath); }},
        {"Window", "GetCurrentInDesignAppPath",
         [](const Arguments&) { return optionalText(currentInDesignAppPath()); }},
        {"Window", "__CallASRoutine:withArg1:withArg2:forScriptResource:",
         [](const Arguments& a) {
             // The called handler runs while the calling one is still waiting for this answer, so
             // handlers nest.
             return Value(
                 scriptbridge::CallASRoutine(a[0].stringValue(), int32Of(a[1]), int32Of(a[2]), a[3].stringValue()));
         }},
        // The run.
        {"Print", "InitPrintGlobals", storing([](const Arguments&) { setPrintCanceled(false); })},
        {"Print", "CheckIfPrintHasBeenCanceled",
         [](const Arguments&) { return Value(categoryApplication().checkIfPrintHasBeenCanceled()); }},
        {"Print", "initiateActionRequired:",
         [](const Arguments& a) { return Value(categoryApplication().initiateActionRequired(a[0].stringValue())); }},
        // The panels.
        {"Pages", "GetPageRangeString", [](const Arguments&) { return Value(pageRangeString()); }},
        {"Pages", "ForceAllPages", storing([](const Arguments&) { categoryApplication().forceAllPages(); })},
        {"SourceDocuments", "ClearAllSuccessfullyProcessedFlags",
         storing([](const Arguments&) { categoryApplication().clearAllSuccessfullyProcessedFlags(); })},
        {"SourceDocuments", "MarkCurrentFileAsSuccessfullyProcessed", storing([](const Arguments&) {
             // The index is read from the settings at the time of the call, so the script must set
             // it for each file before marking that file.
             categoryApplication().markFileAsSuccessfullyProcessed(G_FILEBEINGPROCESSED_INDEX());
         })},
        {"SourceDocuments", "RemoveMarkedSuccessfulFilesFromList",
         storing([](const Arguments&) { categoryApplication().removeMarkedSuccessfulFilesFromList(); })},
        {"DestinationFolder", "EnableDestFolderButton",
         storing([](const Arguments&) { categoryApplication().setDestFolderButtonEnabled(true); })},
        {"DestinationFolder", "DisableDestFolderButton",
         storing([](const Arguments&) { categoryApplication().setDestFolderButtonEnabled(false); })},
        {"DestinationFolder", "GetDestinationFolderHFSPath",
         [](const Arguments&) {
             // Turns the stored POSIX path into an HFS folder path, which ends in a colon.
             return Value(scriptbridge::hfsFolderPath(activeGeneration().documents().destinationPosixPath()));
         }},
    };
}

// A method that answers only while one of the application's scripts runs.
osa::ClassMethod onlyForScripts(const char* className, const char* selector, osa::ClassMethod method) {
    // Built once at registration, for example "+[Print InitPrintGlobals]", and owned by the
    // closure, which therefore keeps neither of the two pointers.
    std::string name = std::string("+[") + className + " " + selector + "]";
    return [name = std::move(name), method = std::move(method)](const Arguments& a) {
        // Checked at each call and before the method runs, so a refused call changes nothing.
        // Nested handlers pass too, because the depth is then above zero.
        if (osa::handlerCallDepth() == 0) throw osa::ScriptError(name + " answers only the application's scripts");
        return method(a);
    };
}

}  // namespace

void registerScriptCategory() {
    // The temporary table lives until the loop ends, so each method can be moved out of its entry.
    for (MethodEntry& entry : methodTable())
        registerCategoryMethod(entry.className, entry.selector, std::move(entry.method));
}

// The guard is added here and not in the table, so a method registered from elsewhere through this
// function gets it as well.
void registerCategoryMethod(const char* className, const char* selector, osa::ClassMethod method) {
    osa::registerClassMethod(className, selector, onlyForScripts(className, selector, std::move(method)));
}

}  // namespace indesign8
