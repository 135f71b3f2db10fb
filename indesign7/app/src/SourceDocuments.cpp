/*
 * Ties the engine's list panel and the window's destination folder to the settings record.
 * RecordDocumentList reads and writes the record through documentList() on each call, and
 * installRecordListPanel puts it into the panel profile together with the file dialog and, where
 * the generation allows, the folder drop. DestinationFolder takes a folder from a dialog or from
 * the drop path slot, stores it in the record and shows it through a window script. The category
 * at the end offers the folder routines to scripts.
 */
#include "indesign7/SourceDocuments.h"

#include <algorithm>
#include <vector>

#include "MyLibrariesQ8/PathSlots.h"
#include "MyLibrariesQ8/WindowScripts.h"
#include "carbon/Navigation.h"
#include "carbon/SystemServices.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/PanelProfile.h"
#include "foundation/MacRoman.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign7/Generation7.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/Pages.h"
#include "indesign8/Print.h"
#include "indesign8/ScriptCategory.h"
#include "indesign8/ScriptWindowList.h"

namespace indesign7 {
namespace {

// Must equal the constant of the same name in ScriptWindowMethods.cpp: a move there sets this
// global to 0, and sortByHeaderClick reads it here.
constexpr int kSortOrderId = 19;

struct State {
    std::shared_ptr<DestinationFolder> destination;
};

// A process reset assigns a fresh State, which lets go of the destination object; the next
// sharedPointer() call makes a new one. Do not keep a reference from sharedInstance() across a
// reset.
State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"indesign7.documents", foundation::ResetLayer::Product + 1,
                                                            [] { state() = State{}; }};
    return s;
}

engine::LotvaneSourceDocuments& listPanel() { return engine::LotvaneSourceDocuments::sourceDocumentsInstance(); }

// The file specification of an existing item at a path.
std::optional<carbon::FSSpec> specOfPath(const std::string& path) {
    carbon::FSRef ref;
    carbon::FSSpec spec;
    // A reference can be made only for an item that exists, so a path to nothing ends here with
    // nullopt. The second call asks for the file specification alone.
    if (carbon::FSPathMakeRef(path, &ref) != carbon::noErr ||
        carbon::FSGetCatalogInfo(ref, nullptr, &spec) != carbon::noErr)
        return std::nullopt;
    return spec;
}

// The record's entries. Each call takes the record in force anew: the
// record is replaced when a generation comes into force or its file loads.
class RecordDocumentList final : public engine::SourceDocumentStore {
public:
    std::size_t count() const override { return documentList().count(); }

    // Answers an empty path both for an index past the end and for an entry whose file can no
    // longer be resolved.
    std::string path(std::size_t index) const override {
        carbon::FSRef ref;
        const auto spec = entrySpec(index);
        if (!spec || carbon::FSpMakeFSRef(*spec, &ref) != carbon::noErr) return {};
        return ref.path;
    }

    // Prefers the name the system displays and falls back on the name kept in the entry, so a row
    // whose file is gone still has a name. Sorting uses the kept name (sortKey), which can differ
    // from the displayed one.
    std::string displayName(std::size_t index) const override {
        const auto spec = entrySpec(index);
        if (!spec) return {};
        carbon::FSRef ref;
        std::string name;
        if (carbon::FSpMakeFSRef(*spec, &ref) == carbon::noErr &&
            carbon::LSCopyDisplayNameForRef(ref, &name) == carbon::noErr)
            return name;
        return spec->name.utf8();
    }

    bool entryIsUsable(std::size_t index) const override {
        // A file that is gone, or whose FSSpec now names a folder,
        // is not a document any more.
        const auto spec = entrySpec(index);
        carbon::FSRef ref;
        carbon::FSCatalogInfo info;
        // The order of the tests matters: spec is checked before it is dereferenced, and ref and
        // info are read only after the call that fills them has succeeded.
        return spec && carbon::FSpMakeFSRef(*spec, &ref) == carbon::noErr &&
               carbon::FSGetCatalogInfo(ref, &info) == carbon::noErr && !info.isContainer;
    }

    bool flag(std::size_t index, Flag which) const override {
        const auto entry = entryAt(index);
        if (!entry) return false;
        return which == Flag::selected ? entry->selected : entry->processed;
    }

    // The entry is a copy, and held refers to a field of that copy, so the change reaches the
    // record only through setEntry. An index past the end or an unchanged flag writes nothing.
    void setFlag(std::size_t index, Flag which, bool on) override {
        mylib::DocumentList list = documentList();
        auto entry = index < list.count() ? list.entry(index) : std::nullopt;
        if (!entry) return;
        bool& held = which == Flag::selected ? entry->selected : entry->processed;
        if (held == on) return;
        held = on;
        list.setEntry(index, *entry);
    }

    // A path that names no existing item answers false, even if an entry for it is still in the
    // list.
    bool contains(const std::string& path) const override {
        const auto spec = specOfPath(path);
        return spec && documentList().contains(*spec);
    }

    Addition append(const std::string& path) override {
        const auto spec = specOfPath(path);
        // An item the file system cannot name is no document to list.
        if (!spec) return Addition::alreadyListed;
        mylib::DocumentList list = documentList();
        switch (list.add(*spec)) {
            case mylib::AddResult::added: return Addition::added;
            case mylib::AddResult::full: return Addition::full;
            case mylib::AddResult::alreadyListed: break;
        }
        return Addition::alreadyListed;
    }

    void removeIf(const std::function<bool(std::size_t)>& remove) override {
        // From the last entry back, so that every index asked about is still
        // the entry it was.
        mylib::DocumentList list = documentList();
        // The index is tested before it is lowered: three entries are asked about as 2, 1, 0, and
        // an empty list never enters the loop. Removing entry 2 leaves 0 and 1 where they were.
        for (std::size_t i = list.count(); i-- > 0;)
            if (remove(i)) list.remove(i);
    }

    void swap(std::size_t a, std::size_t b) override { documentList().exchange(a, b); }

    // order[i] is the present index of the entry that goes to position i: A, B, C with {2, 0, 1}
    // becomes C, A, B. It should name each index once; only its length and whether each entry can
    // be read are checked, and if either check fails the list stays as it was.
    void reorder(const std::vector<std::size_t>& order) override {
        mylib::DocumentList list = documentList();
        if (order.size() != list.count()) return;
        std::vector<mylib::DocumentEntry> entries;
        entries.reserve(order.size());
        // All entries are copied out before the first is written back, since writing in place
        // would overwrite entries still to be read.
        for (const std::size_t from : order) {
            const auto entry = list.entry(from);
            if (!entry) return;
            entries.push_back(*entry);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) list.setEntry(i, entries[i]);
    }

    std::u32string sortKey(std::size_t index) const override {
        // The name the entry keeps, in the system's localized order.
        const auto spec = entrySpec(index);
        const std::string key = carbon::localizedSortKey(spec ? spec->name.utf8() : std::string());
        // Each byte of the key becomes one element, with no UTF-8 decoding, so the result serves
        // for ordering and not for display.
        return std::u32string(key.begin(), key.end());
    }

private:
    // The one bounds check behind the reading methods, so they may be asked about an index past
    // the end. The caller gets a copy of the entry.
    static std::optional<mylib::DocumentEntry> entryAt(std::size_t index) {
        const mylib::DocumentList list = documentList();
        if (index >= list.count()) return std::nullopt;
        return list.entry(index);
    }
    static std::optional<carbon::FSSpec> entrySpec(std::size_t index) {
        const auto entry = entryAt(index);
        if (!entry) return std::nullopt;
        return entry->spec;
    }
};

}  // namespace

// One store serves the whole process. It has no fields of its own, so it stays valid when the
// record is replaced.
std::shared_ptr<engine::SourceDocumentStore> recordDocumentList() {
    static const std::shared_ptr<engine::SourceDocumentStore> list = std::make_shared<RecordDocumentList>();
    return list;
}

std::vector<foundation::FourCharCode> inDesignDocumentTypes() {
    return {foundation::fourCC("IDd5"), foundation::fourCC("IDd4"), foundation::fourCC("IDd3"),
            foundation::fourCC("InDd")};
}

std::optional<std::vector<std::string>> chooseDocuments() {
    const indesign8::Generation& generation = indesign8::activeGeneration();
    carbon::NavDialogOptions options;
    options.message = std::string(generation.texts.fileChoiceMessage);
    options.actionButtonLabel = "Choose";
    options.allowsMultipleSelection = true;
    options.typeList = inDesignDocumentTypes();
    std::vector<carbon::FSSpec> chosen;
    // Any error from the dialog, not only a cancel, counts as no choice.
    if (carbon::NavChooseFiles(options, &chosen) != carbon::noErr) return std::nullopt;
    // Files beyond the limit are dropped from the end without a message: with a limit of 3 and
    // five files chosen, the first three stay.
    if (chosen.size() > generation.mostChosenFiles) chosen.resize(generation.mostChosenFiles);
    std::vector<std::string> paths;
    paths.reserve(chosen.size());
    for (const carbon::FSSpec& spec : chosen) {
        carbon::FSRef ref;
        // The choice is read up to the first item that cannot be.
        if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr) break;
        paths.push_back(ref.path);
    }
    // Can be empty, when the very first item could not be resolved; that differs from the nullopt
    // of a dialog without a choice.
    return paths;
}

void installRecordListPanel() {
    // Works on a copy of the current profile, so the fields not set here keep what was installed
    // before.
    engine::PanelProfile profile = engine::panelProfile();
    profile.listStore = recordDocumentList();
    profile.chooseListFiles = chooseDocuments;
    if (indesign8::activeGeneration().destinationTakesFolderDrops) {
        // A folder dropped on the destination area goes the way the
        // scripts' drop goes: into path slot 4, then the folder drop.
        profile.takeDroppedFolder = [](const std::string& folder) {
            // handleFolderDrop takes no argument and reads the path from this slot, so the slot
            // has to be filled first.
            mylib::setPathSlot(mylib::kDropFolderSlot, folder);
            DestinationFolder::sharedInstance().handleFolderDrop();
        };
    }
    engine::setPanelProfile(profile);
}

void showListChangedByScript() {
    engine::LotvaneSourceDocuments& panel = listPanel();
    // The table pointer is tested because the outlet may not be connected yet. Reloading comes
    // before the highlight, so that the flags are applied to the rows as they now are.
    if (panel.fileListTableView) panel.fileListTableView->reloadData();
    panel.setFileListRowHilites();
}

void sortByHeaderClick() {
    // headerSortOrder turns the present order into the next one: 1 gives 2 and sorts descending,
    // while 0 or 2 gives 1 and sorts ascending. This function only reads the global.
    if (indesign8::headerSortOrder(indesign8::GetIntValueFromCGlobal(kSortOrderId)) == 1)
        listPanel().handleSortFileListAscending(nullptr);
    else
        listPanel().handleSortFileListDescending(nullptr);
}

bool listRefusesEdits() { return listPanel().refuseWhileRunning(); }

std::string listFullMessage() { return engine::panelProfile().listFullMessage; }

// ---- the destination folder ----

std::shared_ptr<DestinationFolder> DestinationFolder::sharedPointer() {
    // The constructor is private, so std::make_shared could not call it; the member function can
    // use new.
    if (!state().destination) state().destination.reset(new DestinationFolder());
    return state().destination;
}

DestinationFolder& DestinationFolder::sharedInstance() { return *sharedPointer(); }

void DestinationFolder::registerInterfaceClass() {
    // The loader receives the shared instance instead of a new object, so the outlets are
    // connected on the same object the rest of the code uses.
    cocoa::InterfaceLoader::registerClass("DestinationFolder7", [] { return sharedPointer(); });
}

void DestinationFolder::declareConnections(cocoa::Connections& c) {
    c.outlet("destFolderButton", destFolderButton);
    c.outlet("destFolderPathTextField", destFolderPathTextField);
    c.action("destFolderButtonAction", this, &DestinationFolder::destFolderButtonAction);
}

std::string DestinationFolder::handleClickOnSpecifyDestFolderButton() {
    carbon::NavDialogOptions options;
    options.actionButtonLabel = "Choose";
    carbon::FSSpec folder;
    // On a cancel or an error the record keeps its folder, and the answer is the path as before.
    // The path field is not touched here; destFolderButtonAction updates it, and a script calls
    // __SetDestFolderPathTextField.
    if (carbon::NavChooseFolder(options, &folder) == carbon::noErr) setDestinationFolder(folder);
    return GetDestFolderPath();
}

void DestinationFolder::destFolderButtonAction(cocoa::Object*) {
    handleClickOnSpecifyDestFolderButton();
    setDestFolderPathTextField();
}

std::string DestinationFolder::GetDestFolderPath() {
    const auto path = destinationFolderPath();
    const auto hfs = path ? foundation::hfsPathFromPosixPath(*path) : std::nullopt;
    // A record without a folder and a path without an HFS form both end in this text.
    if (!hfs) return std::string(indesign8::activeGeneration().texts.notSpecified);
    std::string text = foundation::macRomanFromUtf8(*hfs);
    // The cut is made in Mac Roman, where each character is one byte, so it cannot split a
    // character as a cut in UTF-8 could. 255 bytes is the most a Str255 holds; a path of 300
    // characters keeps its first 255.
    if (text.size() > 255) text.resize(255);
    return foundation::utf8FromMacRoman(text);
}

void DestinationFolder::setDestFolderPathTextField() {
    // As the window's other texts change: through a window script, whose
    // builder escapes what a folder name may hold.
    using foundation::Str255;
    const indesign8::Generation& generation = indesign8::activeGeneration();
    mylib::windowscript::SetTextField(Str255::fromMacRoman(std::string(generation.destinationPathField)),
                                      Str255::fromMacRoman(std::string(generation.mainWindowName)),
                                      Str255::fromMacRoman(foundation::macRomanFromUtf8(GetDestFolderPath())));
}

void DestinationFolder::handleFolderDrop() {
    const std::string dropped = mylib::pathSlot(mylib::kDropFolderSlot);
    carbon::FSRef ref;
    bool isFolder = false;
    // isFolder means something only after FSPathMakeRef has succeeded, so it is tested last. A
    // dropped file, an empty slot or a vanished path leaves the destination unchanged.
    if (dropped.empty() || carbon::FSPathMakeRef(dropped, &ref, &isFolder) != carbon::noErr || !isFolder) return;
    carbon::FSSpec spec;
    if (carbon::FSGetCatalogInfo(ref, nullptr, &spec) != carbon::noErr) return;
    setDestinationFolder(spec);
    setDestFolderPathTextField();
}

void DestinationFolder::setButtonEnabled(bool enabled) {
    // Does nothing until the interface has connected the button.
    if (destFolderButton) destFolderButton->setEnabled(enabled);
}

// ---- the script category ----

namespace {

// Routes what the shared script category asks of its application to the generation-8 print and
// page code and to this window's destination button.
class Generation7Category final : public indesign8::CategoryApplication {
public:
    std::int32_t initiateActionRequired(const std::string& documentPath) override {
        return indesign8::Print::initiateActionRequired(documentPath);
    }
    void forceAllPages() override { indesign8::Pages::ForceAllPages(); }
    void setDestFolderButtonEnabled(bool enabled) override {
        DestinationFolder::sharedInstance().setButtonEnabled(enabled);
    }
};

foundation::Value answered(const std::string& text) { return foundation::Value(text); }

}  // namespace

void installGeneration7Category() {
    // Static because its address is handed to the category and must stay valid after this function
    // returns.
    static Generation7Category application;
    indesign8::registerScriptCategory();
    indesign8::setCategoryApplication(&application);
    using osa::Arguments;
    indesign8::registerCategoryMethod("NSApplication", "__HandleClickOnSpecifyDestFolderButton", [](const Arguments&) {
        return answered(DestinationFolder::sharedInstance().handleClickOnSpecifyDestFolderButton());
    });
    indesign8::registerCategoryMethod("NSApplication", "__SetDestFolderPathTextField", [](const Arguments&) {
        DestinationFolder::sharedInstance().setDestFolderPathTextField();
        return foundation::Value();
    });
    // The script passes no path: the folder must already be in the drop slot when it calls this.
    indesign8::registerCategoryMethod("NSApplication", "__HandleFolderDrop", [](const Arguments&) {
        DestinationFolder::sharedInstance().handleFolderDrop();
        return foundation::Value();
    });
}

}  // namespace indesign7
