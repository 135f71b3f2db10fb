#pragma once
// What a test or a session script does to the simulated InDesign from the
// outside, as a user or the system would: launch and quit it, bring it to
// the front, open a modal dialog in it, open documents in it, set its
// presets, and make a script handler fail. Also what a test reads back (the
// handlers that ran, the spool folder). Not for product code, which sees
// InDesign only through ScriptingDictionary.h.
//
// InDesign appears in cocoa's workspace like any other application: an
// entry in the running applications (bundle identifier
// "com.adobe.InDesign", its name, its application path, active or not),
// with the workspace's launch, terminate and activate notifications. Its
// application bundle carries an Info.plist with its identifier and
// CFBundleShortVersionString, so the version is read from the bundle, as on
// the platform.
//
// All state is process-wide and returns to "not running" with
// foundation::resetProcess().

#include <string>
#include <vector>

#include "indesign/ScriptingDictionary.h"

namespace indesign {

inline constexpr const char* kBundleIdentifier = "com.adobe.InDesign";

struct LaunchOptions {
    std::string version = "11.0.1";  // CFBundleShortVersionString
    // The ".app" folder; empty: defaultApplicationPath(version). The bundle
    // (Contents/Info.plist) is written there when it is missing.
    std::string applicationPath;
    // The name in the workspace; empty: the folder's name without ".app".
    std::string name;
    // Whether InDesign becomes the frontmost application (this one resigns).
    bool activate = false;
};

// "$HOME/Applications/<name>/<name>.app" with the name of the release the
// version belongs to ("Adobe InDesign CC 2015" for 11, "Adobe InDesign CC
// 2014" for 10, "Adobe InDesign CC" for 9, "Adobe InDesign CS6" for 8,
// "Adobe InDesign" otherwise).
std::string defaultApplicationPath(const std::string& version);

namespace scenario {

// ---- The running application ----

// Launches a copy. Several copies may run (each its own workspace entry);
// scripts talk to the earliest launched copy still running. Refused (false
// with a reason) when a copy runs at the same path already, or the bundle
// cannot be written.
bool launch(const LaunchOptions& options, std::string* error = nullptr);
// Quits a copy (by application path; empty: the one scripts talk to): its
// documents close, its modal dialog goes, the workspace posts its
// termination. False when no such copy runs.
bool quit(const std::string& applicationPath = {});
bool isRunning();
// The application path of the copy scripts talk to; "" when none runs.
std::string applicationPath();
// Makes InDesign the frontmost application (this application resigns
// active). False when it does not run.
bool bringToFront();

// A modal dialog or alert in InDesign: while it shows, the dictionary
// answers kErrorModalDialogOpen to every call but modalState(). Showing
// needs a running InDesign; quitting ends the dialog.
bool showModalDialog(const std::string& title = "Preferences");
void dismissModalDialog();
// What a user would see, read without going through scripts (so neither a
// dialog nor a missing InDesign blocks it): whether a modal dialog shows,
// and the user-interaction level scripts last set (interactWithAll when
// InDesign does not run).
bool modalDialogShowing();
UserInteractionLevel userInteractionLevel();

// ---- Documents ----

// Opens a document file as the user would in InDesign: it becomes the
// front document. False with InDesign's error text when it cannot be
// opened (or InDesign does not run).
bool openDocument(const std::string& path, std::string* error = nullptr);
// A new document that was never saved ("Untitled-1"), front.
bool newDocument(const std::string& name = "Untitled-1", int pageCount = 1);
// Closes the open document of that name; false when none.
bool closeDocument(const std::string& name);
// Names of the open documents, front first.
std::vector<std::string> documentNames();

// ---- Presets ----

// Replace InDesign's presets (kept across launches). The defaults are the
// PDF presets "[High Quality Print]", "[PDF/X-1a:2001]", "[Press Quality]",
// "[Smallest File Size]" and the printer presets "[Default]" (the first
// printer) and "Proof to File" (a PostScript file).
void setPdfExportPresets(std::vector<PdfExportPreset> presets);
void setPrinterPresets(std::vector<PrinterPreset> presets);
// Printers InDesign can print to (the first is the default); default
// "Office LaserWriter".
void setPrinters(std::vector<std::string> printers);
// "$HOME/Library/Printers/<printer>/Spool", the folder of render/Spool.h.
std::string spoolFolder(const std::string& printer);

// ---- Failures of script handlers ----

enum class FailureKind {
    error,        // InDesign answers the error: beginHandler throws ScriptError(code, message)
    scriptError,  // the script breaks: beginHandler throws ScriptFailure(message)
    quit,         // InDesign quits during the handler: ScriptError(-609)
};
// Makes the handler of that name (lower case) fail the next `times` times
// it begins (-1: until cleared). A later call for the same name replaces it.
void failHandler(const std::string& handlerName, int code, const std::string& message,
                 FailureKind kind = FailureKind::error, int times = -1);
void clearHandlerFailure(const std::string& handlerName);
void clearHandlerFailures();

// ---- What ran ----

struct HandlerCall {
    std::string name;
    int first = 0;
    int second = 0;
};
// Every beginHandler since the start or the last clear, in order.
std::vector<HandlerCall> handlerCalls();
void clearHandlerCalls();

}  // namespace scenario
}  // namespace indesign
