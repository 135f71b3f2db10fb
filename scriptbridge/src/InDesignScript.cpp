/*
 * Wraps InDesign script handlers in plain functions: each names its handler, fills the two integer
 * arguments from parameters or current settings, and picks how the result is read. Calls through
 * run give only yes or no, record calls start from the script error, and checks start from a zero
 * count. The record behind them is shared, so it is copied out before another call can replace it.
 */
#include "scriptbridge/InDesignScript.h"

#include "engine/core/LotvaneGlobals.h"

namespace scriptbridge::script {
namespace {

using engine::GlobalsAccess;

bool run(const char* handler, std::int32_t first = 0, std::int32_t second = 0) {
    return CallASRoutine(handler, first, second);
}

std::int32_t flag(const char* key) { return GlobalsAccess::boolGlobal(key) ? 1 : 0; }

// A check's record: what the handler left over a (0, "") preset, or the
// failed call's error.
ScriptRecord check(const char* handler, std::int32_t first = 0, std::int32_t second = 0) {
    // The returned count is dropped because the record holds it along with the message. A failed
    // call has already put the script error there, so it cannot look like a count of 0.
    callCountHandler(handler, first, second);
    return ScriptRecord{gReturnErrorCodeFromApplescript, GetReturnedErrorMessageString()};
}

std::int32_t setting(const char* key) { return static_cast<std::int32_t>(GlobalsAccess::intGlobal(key)); }

}  // namespace

bool isModalDialogOpen() { return run("ismodaldialogopen"); }
bool getNumberOfDocuments() { return run("getnumberofdocuments"); }
bool loadInDesignDocumentGlobals() { return run("loadindesigndocumentglobals"); }
bool getPrinterNameString(std::int32_t presetIndex) { return run("getprinternamestring", presetIndex); }
// Code 1 alone is a yes; a failed call leaves the script error code and so reads as no.
bool presetHasPostScriptSetup() { return callRecordHandler("presethaspostscriptsetup", 0, 0).code == 1; }
bool setUserInteractionToNever() { return run("setuserinteractiontonever"); }
bool setUserInteractionToInteractWithAll() { return run("setuserinteractiontointeractwithall"); }

ScriptRecord openOneDocument() { return callRecordHandler("openonedocument", 0, 0); }
bool loadBatchDocumentGlobals() { return run("loadbatchdocumentglobals"); }
bool closeDocument() { return run("closedocument"); }
ScriptRecord packageDocument() { return callRecordHandler("packagedocument", 0, 0); }
ScriptRecord openDuplicateDocument() { return callRecordHandler("openduplicatedocument", 0, 0); }
ScriptRecord addCustomSlugToDocument() {
    return callRecordHandler("addcustomslugtodocument", setting("slugPositionType"), 0);
}
// The setting is read again here, so the handler gets the same number as the adding call only if
// slugPositionType has not changed in between.
bool removeCustomSlugFromDocument() { return run("removecustomslugfromdocument", setting("slugPositionType")); }

ScriptRecord printToPrinter() { return callRecordHandler("printtoprinter", flag("activateCustomSlug"), 0); }
ScriptRecord printToPdf() { return callRecordHandler("printtopdf", flag("activateCustomSlug"), 0); }
ScriptRecord printToPostScript() { return callRecordHandler("printtopostscript", flag("activateCustomSlug"), 0); }
ScriptRecord printToIdml() { return callRecordHandler("printtoidml", 0, 0); }

ScriptRecord checkForMissingFonts() { return check("checkformissingfonts"); }
ScriptRecord checkForTextOverflows() { return check("checkfortextoverflows"); }
ScriptRecord checkImages() {
    return check("checkimages", flag("preflightAutoUpdateModified"), setting("preflightResolutionAmount"));
}

std::string getFullPageNameExtended(std::int32_t absolutePageNumber) {
    // A failed call and a nonzero code both end as an empty name.
    return callTextHandler("getfullpagenameextended", absolutePageNumber, 0).value_or("");
}
std::optional<std::string> getPrintInfoSlug() {
    // The handler gets 1 only when saving to a file is on and saveOutputType is 1; with saving off
    // it gets 0 whatever the type.
    const bool savingPdf = GlobalsAccess::boolGlobal("activateSaveToFile") && setting("saveOutputType") == 1;
    return callTextHandler("getprintinfoslug", savingPdf ? 1 : 0, 0);
}

}  // namespace scriptbridge::script
