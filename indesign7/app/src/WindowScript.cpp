/*
 * Joins a window whose controls are driven by AppleScript handlers to the document list kept in
 * the settings record. User events become handler names and go through runWindowScriptHandler; the
 * handlers call back into the routines that installWindowScriptRoutines registers, which edit the
 * list and write its rows, selection and trigger button bounds. One shared State carries what must
 * last between these calls, above all the count of running handlers that keeps the code's own
 * selections from being taken for the user's. The routines that change the list through clicks and
 * drops leave the rows alone; LoadSourceDocumentsList writes them and SetListHilites restores the
 * selection.
 */
#include "indesign7/WindowScript.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "MyLibrariesQ8/PathSlots.h"
#include "MyLibrariesQ8/SystemHelpers.h"
#include "MyLibrariesQ8/WindowScripts.h"
#include "carbon/Files.h"
#include "carbon/Navigation.h"
#include "carbon/SystemServices.h"
#include "cf/Bundle.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Image.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "foundation/MacRoman.h"
#include "foundation/ProcessReset.h"
#include "indesign7/Generation7.h"
#include "indesign7/SourceDocuments.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/ScriptCategory.h"
#include "indesign8/ScriptWindowList.h"
#include "osa/RunHandler.h"

namespace indesign7 {
namespace {

namespace ws = mylib::windowscript;
using foundation::Str255;
using foundation::Value;
using osa::Arguments;

// 1 sorts the list ascending and 2 descending; with another value the entries stay as they are.
constexpr int kSortOrderId = 19;
// The setting behind the include-current-document check box.
constexpr int kIncludeCurrentDocumentId = 48;

// The process reset replaces the whole struct, so a new field needs a default initialiser here and
// no reset code of its own.
struct State {
    // Kept here so that the interface loader and awakeWindowScript get the same object, with its
    // outlets connected.
    std::shared_ptr<MainWindowScript> script;
    // The two flags of the trigger buttons; the first says which way the
    // next forced refresh changes its button.
    bool firstButtonExpanded = false;
    bool secondButtonExpanded = false;
    // Handlers of the window script running now: selections the
    // application makes meanwhile are its own, not the user's.
    int handlersRunning = 0;
    // Until the window's controls and the settings are loaded, the trigger
    // button's frame is the interface file's business, not the script's.
    bool windowAwake = false;
    // The application's image list: icons handed to the script by name.
    std::map<std::string, std::shared_ptr<cocoa::Image>> images;
};

// The first call initialises both statics, so the reset is registered as soon as the state is in
// use. The lambda calls state() again and must therefore run later, not during the registration:
// re-entering the initialisation of a static is undefined.
State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{
        "indesign7.windowscript", foundation::ResetLayer::Product + 1, [] { state() = State{}; }};
    return s;
}

// The window calls take MacRoman Pascal strings, so UTF-8 text is converted here first. The fixed
// control names skip this step because they are ASCII, where both encodings agree.
Str255 name(const std::string& text) { return Str255::fromMacRoman(foundation::macRomanFromUtf8(text)); }
const Str255& window() {
    static const Str255 w = Str255::fromMacRoman(kScriptWindowName);
    return w;
}
const Str255& list() {
    static const Str255 l = Str255::fromMacRoman(kScriptListName);
    return l;
}

std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can give.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void method(const char* className, const char* selector, osa::ClassMethod body) {
    indesign8::registerCategoryMethod(className, selector, std::move(body));
}

// Making the FSRef doubles as the test that the item still exists: nullopt makes addFile beep and
// LoadSourceDocumentsList drop the entry.
std::optional<std::string> pathOf(const carbon::FSSpec& spec) {
    carbon::FSRef ref;
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr) return std::nullopt;
    return ref.path;
}

// Names sort as the system's localised comparison sorts them.
int compareNames(std::string_view a, std::string_view b) {
    return carbon::compareLocalized(foundation::utf8FromMacRoman(a), foundation::utf8FromMacRoman(b));
}

// Runs after each change to the list, so an added file takes its place in the chosen order: with 2
// in force, D00009 added to D00000 to D00003 comes first.
void sortBySortOrder(mylib::DocumentList& documents) {
    const std::int32_t order = indesign8::GetIntValueFromCGlobal(kSortOrderId);
    if (order == 1 || order == 2) documents.sort(order == 1, compareNames);
}

// Called before files are added, so that afterwards only the new entries are flagged. A changed
// entry takes effect when setEntry writes it back.
void clearSelectedFlags(mylib::DocumentList& documents) {
    for (std::size_t i = 0; i < documents.count(); ++i)
        if (auto e = documents.entry(i); e && e->selected) {
            e->selected = false;
            documents.setEntry(i, *e);
        }
}

// Adds one file as the Add button and a drop do: listed already, nothing;
// a path the script would be given with "?" in it, a beep. Answers whether
// the list was full.
bool addFile(mylib::DocumentList& documents, const carbon::FSSpec& spec) {
    const auto path = pathOf(spec);
    if (!path || !foundation::hasMacRomanForm(*path)) {
        cocoa::Application::shared().beep();
        // False means only that the list was not full, not that the file was added, so a caller
        // with several files goes on to the next.
        return false;
    }
    // The count tells a new entry from a duplicate, which leaves it unchanged. With 4 listed, a
    // new file lands at index 4, the old count, and is flagged there.
    const std::size_t before = documents.count();
    if (documents.add(spec) == mylib::AddResult::full) return true;
    if (documents.count() > before) {
        auto e = documents.entry(before);
        e->selected = true;
        documents.setEntry(before, *e);
    }
    return false;
}

void HandleClickOnAddFilesButton() {
    // The run reads the list by index: it holds still until the run ends.
    if (listRefusesEdits()) return;
    carbon::NavDialogOptions options;
    options.message = std::string(indesign8::activeGeneration().texts.fileChoiceMessage);
    options.actionButtonLabel = "Choose";
    options.allowsMultipleSelection = true;
    options.typeList = inDesignDocumentTypes();
    std::vector<carbon::FSSpec> chosen;
    // A choice that fails returns before the flags are cleared, so the earlier selection stays.
    if (carbon::NavChooseFiles(options, &chosen) != carbon::noErr) return;
    // The choice is cut without a message before duplicates are looked for. With a limit of 6000
    // and 7000 files chosen, the last 1000 are not tried even if some of the others were listed
    // already.
    const std::size_t most = indesign8::activeGeneration().mostChosenFiles;
    if (chosen.size() > most) chosen.resize(most);
    mylib::DocumentList documents = documentList();
    clearSelectedFlags(documents);
    for (const carbon::FSSpec& spec : chosen) {
        // The first file that finds the list full ends the loop, so one alert appears however many
        // files remain; those added before it stay.
        if (!addFile(documents, spec)) continue;
        cocoa::Application::shared().beep();
        cocoa::Alert alert;
        alert.setMessageText(listFullMessage());
        alert.setInformativeText("");
        alert.addButtonWithTitle("OK");
        alert.runModal();
        break;
    }
    // Reached after the break too, so the files that still fitted are put in order as well.
    sortBySortOrder(documents);
}

// One file dropped on the list, its path in slot 5: folders and missing
// items are passed over, and a full list takes nothing, without a word.
void HandleFileDropToList() {
    // The run reads the list by index: it holds still until the run ends.
    if (listRefusesEdits()) return;
    const std::string dropped = mylib::pathSlot(mylib::kDropFileToListSlot);
    carbon::FSRef ref;
    bool isFolder = false;
    // These checks come before the flags are cleared, so a drop that is passed over leaves the
    // selection as it was.
    if (dropped.empty() || carbon::FSPathMakeRef(dropped, &ref, &isFolder) != carbon::noErr || isFolder) return;
    carbon::FSSpec spec;
    // The list stores file specifications, so the path is converted by way of the FSRef.
    if (carbon::FSGetCatalogInfo(ref, nullptr, &spec) != carbon::noErr) return;
    mylib::DocumentList documents = documentList();
    clearSelectedFlags(documents);
    // The answer is ignored, which is why a full list raises no alert here, unlike the Add button.
    addFile(documents, spec);
    sortBySortOrder(documents);
}

// Clearing the first flag means that the next ForceSelectionChangedOnList widens the trigger
// button instead of narrowing it.
void GetPreferences() {
    indesign8::GetPreferences();
    state().firstButtonExpanded = false;
    state().secondButtonExpanded = false;
}

// Takes an index counted from 0 and answers the name of the icon; an index outside the list or a
// missing icon gives an empty string. An entry whose file is gone still asks for an icon, with an
// empty path.
std::string fileIconImage(std::int32_t index) {
    mylib::DocumentList documents = documentList();
    if (index < 0 || static_cast<std::size_t>(index) >= documents.count()) return {};
    const auto entry = documents.entry(static_cast<std::size_t>(index));
    const auto path = entry ? pathOf(entry->spec) : std::nullopt;
    auto icon = cocoa::Workspace::shared().iconForFile(path.value_or(std::string()));
    if (!icon) return {};
    // The map keeps the image alive after the return, as the script receives only its name. A
    // later icon of the same name replaces the earlier one.
    state().images[icon->name()] = icon;
    return icon->name();
}

// Generation 6 writes units as marks, the others as words. The casts narrow the arguments, so a
// value keeps about seven significant digits.
std::string measurementText(std::int32_t unit, double value) {
    Str255 text;
    mylib::val2strbufEX(
        static_cast<std::int16_t>(unit), static_cast<float>(value), text,
        indesign8::activeGeneration().number == 6 ? mylib::UnitSuffixes::marks : mylib::UnitSuffixes::words);
    return text.utf8();
}

// A missing argument or one that is no number counts as 0, so an icon request without an index
// asks for the first entry.
std::int32_t intArgument(const Arguments& arguments, std::size_t index) {
    return index < arguments.size() && arguments[index].isNumber() ? arguments[index].intValue() : 0;
}

// The category of generation 7 with the window script's list shown again
// when a run removed processed entries from it.
class ScriptWindowCategory final : public indesign8::CategoryApplication {
public:
    // The wrapped category is held by reference and not owned: it must outlive this object.
    explicit ScriptWindowCategory(indesign8::CategoryApplication& inner) : inner_(inner) {}
    bool checkIfPrintHasBeenCanceled() override { return inner_.checkIfPrintHasBeenCanceled(); }
    std::int32_t initiateActionRequired(const std::string& documentPath) override {
        return inner_.initiateActionRequired(documentPath);
    }
    void forceAllPages() override { inner_.forceAllPages(); }
    void clearAllSuccessfullyProcessedFlags() override { inner_.clearAllSuccessfullyProcessedFlags(); }
    void markFileAsSuccessfullyProcessed(long index) override { inner_.markFileAsSuccessfullyProcessed(index); }
    void removeMarkedSuccessfulFilesFromList() override {
        inner_.removeMarkedSuccessfulFilesFromList();
        // Must follow the removal, so that the handler it sets off finds the shortened list.
        ForceSelectionChangedOnList();
    }
    void setDestFolderButtonEnabled(bool enabled) override { inner_.setDestFolderButtonEnabled(enabled); }

private:
    indesign8::CategoryApplication& inner_;
};

}  // namespace

// The handler's name is the event and the control joined by a space, in lower case: "clicked" and
// "printButton" give "clicked printbutton". A missing bundle or script file answers false, just as
// a handler can.
bool runWindowScriptHandler(const std::string& event, const std::string& control) {
    auto bundle = cf::Bundle::mainBundle();
    if (!bundle) return false;
    const std::string path = bundle->pathForResource(kWindowScript, "scpt", "Scripts");
    if (path.empty()) return false;
    // A count and not a flag, because handlers nest: one that changes the trigger button's bounds
    // starts another inside itself. The count then goes 1, 2, 1, 0, and the inner end does not
    // pass for the outer one.
    ++state().handlersRunning;
    const osa::HandlerResult result = osa::runHandler(path, lowerCase(event + " " + control), 0, 0);
    --state().handlersRunning;
    return result.answer;
}

// ---- the window's object ----

std::shared_ptr<MainWindowScript> MainWindowScript::sharedPointer() {
    if (!state().script) state().script.reset(new MainWindowScript());
    return state().script;
}

void MainWindowScript::declareConnections(cocoa::Connections& c) {
    c.outlet("listTableView", listTableView);
    c.action("clicked", this, &MainWindowScript::clicked);
}

// Can run more than once, since awakeWindowScript calls it directly; a repeat sets the same data
// source and delegate again.
void MainWindowScript::awakeFromNib() {
    if (!listTableView) return;
    listTableView->setDataSource(this);
    listTableView->setDelegate(this);
}

// The sender's identifier picks the handler, so renaming a control in the interface file means
// renaming its handler. A null sender or one that is no view is ignored.
void MainWindowScript::clicked(cocoa::Object* sender) {
    const auto* view = dynamic_cast<cocoa::View*>(sender);
    if (view) runWindowScriptHandler("clicked", view->identifier());
}

void MainWindowScript::tableViewSelectionDidChange(const cocoa::Notification&) {
    if (state().handlersRunning == 0) runWindowScriptHandler("selection changed", kScriptListName);
}

// Whatever hovers over the list is offered a copy; unsuitable items are sorted out after the drop,
// in HandleFileDropToList.
cocoa::DragOperation MainWindowScript::validateDrop(cocoa::TableView&, cocoa::DraggingInfo&, long,
                                                    cocoa::TableViewDropOperation) {
    return cocoa::DragOperationCopy;
}

bool MainWindowScript::acceptDrop(cocoa::TableView&, cocoa::DraggingInfo&, long, cocoa::TableViewDropOperation) {
    return runWindowScriptHandler("drop", kScriptListName);
}

// The receiving end of ForceSelectionChangedOnList. The base class lays out first, so the handler
// meets the subviews at their new size.
void TriggerButton::resizeSubviewsWithOldSize(const cocoa::Size& oldSize) {
    cocoa::Button::resizeSubviewsWithOldSize(oldSize);
    if (indesign7::state().windowAwake) runWindowScriptHandler("bounds changed", identifier());
}

void awakeWindowScript() {
    // The application's window wakes before this object does: the list
    // must show the script's rows from the first.
    MainWindowScript::sharedPointer()->awakeFromNib();
    // Set before the handler runs, so a bounds change made by that handler is already passed on.
    state().windowAwake = true;
    runWindowScriptHandler("awake from nib", kScriptWindowName);
}

// Must run before the interface file is loaded, since the loader makes objects by these names. The
// first name yields the one shared object, the second a new button each time.
void registerWindowScriptClasses() {
    cocoa::InterfaceLoader::registerClass("MainWindowScript", [] { return MainWindowScript::sharedPointer(); });
    cocoa::InterfaceLoader::registerClass("TriggerButton", [] { return std::make_shared<TriggerButton>(); });
}

// ---- the routines ----

void LoadSourceDocumentsList() {
    const indesign8::DocumentStatus& document = indesign8::G_DOCSTATUS();
    const Str255 field = Str255::fromMacRoman("SOURCEDOCSCURRENTDOC");
    const Str255 box = Str255::fromMacRoman("SOURCEDOCINCLUDECURRENTPROJECT");
    if (document.hasCurrentDocument) {
        ws::SetTextField(field, window(), name(document.name.empty() ? "?" : document.name));
        ws::Enable1Control(box, window());
        ws::SetCheckButtonState(box, window(), indesign8::GetBoolValueFromCGlobal(kIncludeCurrentDocumentId));
    } else {
        ws::SetTextField(field, window(), name(std::string(indesign8::activeGeneration().texts.noCurrentDocument)));
        ws::SetCheckButtonState(box, window(), false);
        ws::Disable1Control(box, window());
        // The stored setting is cleared with the box, so the box does not come back checked when a
        // document is opened later.
        indesign8::SetBoolValueToCGlobal(kIncludeCurrentDocumentId, false);
    }

    // Entries whose file cannot be found leave the record itself, so rows and entries match one to
    // one below.
    mylib::DocumentList documents = documentList();
    // Goes from the end because a removal moves the later entries down. With three entries i runs
    // 2, 1, 0, and removing entry 1 shifts only one already examined; an empty list never enters
    // the loop.
    for (std::size_t i = documents.count(); i-- > 0;) {
        const auto e = documents.entry(i);
        if (!e || !pathOf(e->spec)) documents.remove(i);
    }
    // One row per entry, its texts in their columns.
    ws::DeleteAllListRows(list(), window());
    for (std::size_t i = 0; i < documents.count(); ++i) {
        const auto e = documents.entry(i);
        // These calls count rows from 1, the document list from 0.
        const auto row = static_cast<std::int32_t>(i + 1);
        std::string shown = e->spec.name.utf8();
        carbon::FSRef ref;
        // The display name can differ from the file name, for instance by a hidden extension. If
        // the item is not found, the stored name stays.
        if (carbon::FSpMakeFSRef(e->spec, &ref) == carbon::noErr) carbon::LSCopyDisplayNameForRef(ref, &shown);
        ws::AddListRow(list(), window());
        ws::SetListRowColumnText(list(), window(), row, Str255::fromMacRoman("SOURCELIST_COL_NAME"), name(shown));
        // Volume number, parent ID and stored name make up the full file specification, so a row
        // still identifies its file when the name shown differs.
        ws::SetListRowColumnText(list(), window(), row, Str255::fromMacRoman("SOURCELIST_COL_VOLNUM"),
                                 name(std::to_string(e->spec.vRefNum)));
        ws::SetListRowColumnText(list(), window(), row, Str255::fromMacRoman("SOURCELIST_COL_PARID"),
                                 name(std::to_string(e->spec.parID)));
        ws::SetListRowColumnText(list(), window(), row, Str255::fromMacRoman("SOURCELIST_COL_FSSNAME"),
                                 Str255::fromMacRoman(e->spec.name.macRoman()));
    }
}

void SetListHilites() {
    // The flags are read first: each selection the scripts make is the
    // window's, and the flags must not follow it half-way.
    std::vector<std::int32_t> rows;
    const mylib::DocumentList documents = documentList();
    for (std::size_t i = 0; i < documents.count(); ++i)
        if (const auto e = documents.entry(i); e && e->selected) rows.push_back(static_cast<std::int32_t>(i));
    // Raised by hand because this can run outside any handler; otherwise each call below could
    // start the "selection changed" handler.
    ++state().handlersRunning;
    // The calls that follow extend the selection, so the old one has to go first.
    ws::DeselectListRows(list(), window());
    for (const std::int32_t row : rows) ws::SetListMultiSelectExtending(kScriptListName, kScriptWindowName, row, 1);
    --state().handlersRunning;
}

// Leaves the selection itself alone. It moves the trigger button's right edge by one, and the
// button answers the resize by running its "bounds changed" handler. The direction alternates so
// that the button does not creep: an edge at 100 goes to 101, then back to 100.
void ForceSelectionChangedOnList() {
    State& s = state();
    const bool wasExpanded = s.firstButtonExpanded;
    // Turned before the script runs, so a handler that comes back here meanwhile moves the edge
    // the other way.
    s.firstButtonExpanded = !wasExpanded;
    cocoa::Window* main = cocoa::Application::shared().windowNamed(kScriptWindowName);
    cocoa::View* trigger = nullptr;
    if (main)
        main->contentView().forEachView([&](cocoa::View& v) {
            if (!trigger && v.identifier() == kTriggerButtonName) trigger = &v;
        });
    if (!trigger) return;
    const cocoa::Rect f = trigger->frame();
    // The script gets whole numbers, fractions cut off, as left, top, right, bottom. A frame from
    // (20, 10) to (100, 30) becomes {20, 10, 101, 30} when widening.
    const auto left = static_cast<long>(f.minX());
    const auto top = static_cast<long>(f.minY());
    const long right = static_cast<long>(f.maxX()) + (wasExpanded ? -1 : 1);
    const auto bottom = static_cast<long>(f.maxY());
    const std::string text = "tell window \"" + std::string(kScriptWindowName) + "\"\nset bounds of button \"" +
                             kTriggerButtonName + "\" to {" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                             std::to_string(right) + ", " + std::to_string(bottom) + "}\nend tell";
    ws::SimpleRunAppleScript(text.c_str());
}

void HandleClickOnColumnHeader() {
    // The run reads the list by index: it holds still until the run ends.
    if (listRefusesEdits()) return;
    const std::int32_t order = indesign8::headerSortOrder(indesign8::GetIntValueFromCGlobal(kSortOrderId));
    // Stored before sorting, because sortBySortOrder reads the order back from the setting.
    indesign8::SetIntValueToCGlobal(kSortOrderId, order);
    mylib::DocumentList documents = documentList();
    sortBySortOrder(documents);
}

void installWindowScriptRoutines() {
    static std::unique_ptr<ScriptWindowCategory> category;
    // A repeated call does not wrap the wrapper, which would refresh the list twice per removal.
    // If another category has been put in force since, that one gets a new wrapper.
    if (&indesign8::categoryApplication() != category.get()) {
        auto wrapper = std::make_unique<ScriptWindowCategory>(indesign8::categoryApplication());
        indesign8::setCategoryApplication(wrapper.get());
        // The old wrapper is destroyed here, after the new one is in force, so the application is
        // not left pointing at a dead object.
        category = std::move(wrapper);
    }
    // Selectors without a colon take no arguments, so their bodies ignore the list they are given.
    method("NSApplication", "__LoadSourceDocumentsList", [](const Arguments&) {
        LoadSourceDocumentsList();
        return Value();
    });
    method("NSApplication", "__HandleClickOnAddFilesButton", [](const Arguments&) {
        HandleClickOnAddFilesButton();
        return Value();
    });
    method("NSApplication", "__SetListHilites", [](const Arguments&) {
        SetListHilites();
        return Value();
    });
    method("NSApplication", "__ForceSelectionChangedOnList", [](const Arguments&) {
        ForceSelectionChangedOnList();
        return Value();
    });
    method("NSApplication", "__CopyFileToTempFolder:", [](const Arguments& arguments) {
        // The path is converted as the other routines convert theirs; no
        // file is copied.
        if (!arguments.empty() && arguments[0].isString())
            static_cast<void>(foundation::macRomanFromUtf8(arguments[0].stringValue()));
        return Value();
    });
    method("NSApplication", "__GetPreferences", [](const Arguments&) {
        GetPreferences();
        return Value();
    });
    method("NSApplication", "__val2strbufEX:withValue:", [](const Arguments& arguments) {
        const double value = arguments.size() > 1 && arguments[1].isNumber() ? arguments[1].doubleValue() : 0;
        return Value(measurementText(intArgument(arguments, 0), value));
    });
    method("CorvelClass", "GetFileIconImage:", [](const Arguments& arguments) {
        return Value(fileIconImage(intArgument(arguments, 0)));
    });
    // Generation 5's list takes no dropped files.
    if (indesign8::activeGeneration().number == 6) {
        method("NSApplication", "__HandleFileDropToList", [](const Arguments&) {
            HandleFileDropToList();
            return Value();
        });
    }
}

}  // namespace indesign7
