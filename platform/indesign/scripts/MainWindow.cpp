// A reference window script: the compiled script "Main" that owns the
// window of the generation-6 (WINDOW_SCRIPT_GENERATION 6) and generation-5
// (5) InDesign applications. The window sends it its events, one handler
// per event and control; the script answers them with the application's
// routines (methods of the application object and of "CorvelClass"), and
// reads its own window's controls as a script reads its window's
// properties. It changes the window only through generated script text or
// through the routines, which do the same.
//
// The list "SOURCEDOCSLIST" shows the document list of the settings
// record. Whatever changes the list, the application asks for the list to
// be shown again (__ForceSelectionChangedOnList): it nudges the hidden
// button "Trigger1-ForceListUpdate", and the handler of that button fills
// the rows (__LoadSourceDocumentsList; generation 6 puts each file's icon
// in its row through "CorvelClass"), selects the flagged rows
// (__SetListHilites) and sets the buttons (__SetButtonStatus).
//
// The script also fills the preferences sheet's pop-up of the rule for
// existing files, its divider made by "CorvelClass".
//
// Generation 5's list has no Remove All, no icons and takes no dropped
// files: its script has no handlers for them.

#include <cstdint>
#include <string>

#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/TableView.h"
#include "cocoa/Window.h"
#include "foundation/MacRoman.h"
#include "osa/ClassMethods.h"
#include "osa/ScriptModule.h"
#include "osa/ScriptText.h"

#ifndef WINDOW_SCRIPT_GENERATION
#define WINDOW_SCRIPT_GENERATION 6
#endif

namespace {

using foundation::Value;

constexpr int kFileCount = 14;
constexpr int kSortOrder = 19;
constexpr int kResolution = 42;
constexpr int kIncludeCurrentDocument = 48;
constexpr int kDuplicateRule = 54;
constexpr int kDropFileSlot = 5;
constexpr std::int32_t kDegreesUnit = 105;

const char* const kList = "SOURCEDOCSLIST";
const std::string kTable = "table view \"SOURCEDOCSLIST\" of scroll view \"SOURCEDOCSLIST\"";

Value app(const char* selector, const osa::Arguments& arguments = {}) {
    return osa::callClassMethod("NSApplication", selector, arguments);
}

// Runs script text in the window "Main"; its names are plain ASCII.
void tellMain(const std::string& statements) { osa::runScriptText("tell window \"Main\"\n" + statements + "end tell"); }

// A text between quotes in script text: Mac Roman, quotes and backslashes
// escaped.
std::string quoted(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : foundation::macRomanFromUtf8(utf8)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A control of the script's window, as the script's terminology reaches it.
template <class T>
T* control(const std::string& name) {
    cocoa::Window* window = cocoa::Application::shared().windowNamed("Main");
    T* found = nullptr;
    if (window)
        window->contentView().forEachView([&](cocoa::View& v) {
            if (!found && v.identifier() == name) found = dynamic_cast<T*>(&v);
        });
    if (!found) throw osa::ScriptError("The window \"Main\" has no control \"" + name + "\".");
    return found;
}

void scrollListTo(std::int32_t entry) {
    if (entry < 0) return;
    tellMain("set theTable to " + kTable + "\ncall method \"scrollRowToVisible:\" of object theTable with parameter " +
             std::to_string(entry) + "\n");
}

// The first and the last entry the selected flags mark; -1 when none.
std::int32_t firstSelected() { return static_cast<std::int32_t>(app("__GetListFirstSelectionExtended").intValue()); }
std::int32_t lastSelected() {
    std::int32_t last = firstSelected();
    for (std::int32_t next = last; next >= 0;
         next = static_cast<std::int32_t>(app("__GetListNextSelectionExtended:", {next}).intValue()))
        last = next;
    return last;
}

// "Low resolution below 300 dpi" with the threshold as a measurement.
void showResolutionThreshold() {
    const auto threshold = app("__GetIntValueFromCGlobal:", {kResolution}).intValue();
    const std::string text = app("__val2strbufEX:withValue:", {kDegreesUnit, threshold}).stringValue();
    tellMain("set contents of text field \"PREFLIGHTRESOLUTION\" to " + quoted("Low resolution below " + text) + "\n");
}

// The preferences sheet's rule for existing files: its items, the divider
// made by "CorvelClass", and the stored rule selected (its row, the divider
// counted).
void fillDuplicateFilesPopUp() {
    const std::string popUp = "popup button \"duplicateFilesPopUp\"";
    std::string text = "tell window \"preferencesWindow\"\ndelete every menu item of menu of " + popUp + "\n";
    const auto item = [&](const char* title) {
        text += "make new menu item at the end of menu items of menu of " + popUp + " with properties {title:\"" +
                title + "\", enabled:true}\n";
    };
    item("Replace");
    item("Keep Existing");
    text += "set theMenu to " + popUp +
            "\ncall method \"createSeparatorItem:\" of class \"CorvelClass\" with parameters {theMenu}\n";
    item("Ask");
    const auto rule = app("__GetIntValueFromCGlobal:", {kDuplicateRule}).intValue();
    if (rule >= 0 && rule <= 3)
        text += "set current menu item of " + popUp + " to menu item " + std::to_string(rule + 1) + " of menu of " +
                popUp + "\n";
    osa::runScriptText(text + "end tell");
}

bool awakeFromNib(std::int32_t, std::int32_t) {
    app("__GetPreferences");
    fillDuplicateFilesPopUp();
    app("__ForceSelectionChangedOnList");
    app("__SetDestFolderPathTextField");
    showResolutionThreshold();
    return true;
}

bool triggerBoundsChanged(std::int32_t, std::int32_t) {
    app("__LoadSourceDocumentsList");
    if (WINDOW_SCRIPT_GENERATION == 6) {
        const auto count = app("__GetIntValueFromCGlobal:", {kFileCount}).intValue();
        for (int i = 0; i < count; ++i)
            tellMain("set contents of data cell \"SOURCELIST_COL_ICON\" of data row " + std::to_string(i + 1) +
                     " of data source of " + kTable +
                     " to call method \"GetFileIconImage:\" of class \"CorvelClass\" with parameter " +
                     std::to_string(i) + "\n");
    }
    app("__SetListHilites");
    app("__SetButtonStatus");
    return true;
}

bool addClicked(std::int32_t, std::int32_t) {
    app("__HandleClickOnAddFilesButton");
    app("__ForceSelectionChangedOnList");
    scrollListTo(lastSelected());
    return true;
}

bool removeClicked(std::int32_t, std::int32_t) {
    app("__HandleClickOnRemoveButton");
    return true;
}

[[maybe_unused]] bool removeAllClicked(std::int32_t, std::int32_t) {
    app("__HandleClickOnRemoveAllButton");
    return true;
}

bool upClicked(std::int32_t, std::int32_t) {
    app("__MoveRowsUp");
    scrollListTo(firstSelected());
    return true;
}

bool downClicked(std::int32_t, std::int32_t) {
    app("__MoveRowsDown");
    scrollListTo(lastSelected());
    return true;
}

bool unsortClicked(std::int32_t, std::int32_t) {
    app("__SetIntValueToCGlobal:withValue:", {kSortOrder, 0});
    app("__SetButtonStatus");
    return true;
}

bool headerClicked(std::int32_t, std::int32_t) {
    app("__HandleClickOnColumnHeader");
    return true;
}

// The selected rows as the text the application reads: "2,5".
bool selectionChanged(std::int32_t, std::int32_t) {
    std::string rows;
    for (const long row : control<cocoa::TableView>(kList)->selectedRowIndexes())
        rows += (rows.empty() ? "" : ",") + std::to_string(row + 1);
    app("__HandleListSelectionChanged:", {rows});
    return true;
}

[[maybe_unused]] bool filesDropped(std::int32_t, std::int32_t) {
    for (const std::string& path : cocoa::Pasteboard::drag().fileNames()) {
        app("__CopyFileToTempFolder:", {path});
        app("__CopyFullPathUsingFileSystemRepresentation:withValue:", {path, kDropFileSlot});
        app("__HandleFileDropToList");
    }
    app("__ForceSelectionChangedOnList");
    scrollListTo(lastSelected());
    return true;
}

bool includeCurrentClicked(std::int32_t, std::int32_t) {
    const bool on = control<cocoa::Button>("SOURCEDOCINCLUDECURRENTPROJECT")->state() == cocoa::StateOn;
    app("__SetBoolValueToCGlobal:withValue:", {kIncludeCurrentDocument, on});
    return true;
}

bool destinationClicked(std::int32_t, std::int32_t) {
    app("__HandleClickOnSpecifyDestFolderButton");
    app("__SetDestFolderPathTextField");
    return true;
}

const osa::HandlerEntry handlers[] = {
    {"awake from nib main", awakeFromNib},
    {"bounds changed trigger1-forcelistupdate", triggerBoundsChanged},
    {"clicked sourcedocsaddbutton", addClicked},
    {"clicked sourcedocsremovebutton", removeClicked},
    {"clicked sourcedocupbutton", upClicked},
    {"clicked sourcedocdownbutton", downClicked},
    {"clicked sourcedocsunsortbutton", unsortClicked},
    {"clicked sourcedocslist", headerClicked},
    {"selection changed sourcedocslist", selectionChanged},
    {"clicked sourcedocincludecurrentproject", includeCurrentClicked},
    {"clicked destfolderbutton", destinationClicked},
#if WINDOW_SCRIPT_GENERATION == 6
    {"clicked sourcedocsremoveallbutton", removeAllClicked},
    {"drop sourcedocslist", filesDropped},
#endif
};

}  // namespace

OSA_SCRIPT_HANDLERS(handlers)
