#include "indesign7/SourceDocuments.h"

#include <vector>

#include "MyLibrariesQ8/PathSlots.h"
#include "MyLibrariesQ8/WindowScripts.h"
#include "carbon/Navigation.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/TextField.h"
#include "cocoa/Workspace.h"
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

constexpr int kSortOrderId = 19;

struct State {
    std::shared_ptr<SourceDocuments> documents;
    std::shared_ptr<DestinationFolder> destination;
};

State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"indesign7.documents", foundation::ResetLayer::Product + 1,
                                                            [] { state() = State{}; }};
    return s;
}

// Names sort as the Finder lists them: without regard to case.
int compareNames(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void sortBySortOrder(mylib::DocumentList& list) {
    const std::int32_t order = indesign8::GetIntValueFromCGlobal(kSortOrderId);
    if (order == 1 || order == 2) list.sort(order == 1, compareNames);
}

bool fileExists(const carbon::FSSpec& spec) {
    carbon::FSRef ref;
    return carbon::FSpMakeFSRef(spec, &ref) == carbon::noErr;
}

// The script is given a list document's name and path as Mac Roman texts of
// the record: a path with a character Mac Roman lacks would reach it with
// "?" in its place and never open, so such a document is not listed.
bool pathHasMacRomanForm(const carbon::FSSpec& spec) {
    carbon::FSRef ref;
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr) return false;
    return foundation::hasMacRomanForm(ref.path);
}

void setSelected(mylib::DocumentList& list, std::size_t index, bool selected) {
    if (auto entry = list.entry(index)) {
        entry->selected = selected;
        list.setEntry(index, *entry);
    }
}

}  // namespace

// ---- the list ----

std::shared_ptr<SourceDocuments> SourceDocuments::sharedPointer() {
    if (!state().documents) state().documents.reset(new SourceDocuments());
    return state().documents;
}

SourceDocuments& SourceDocuments::sharedInstance() { return *sharedPointer(); }

void SourceDocuments::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("SourceDocuments", [] { return sharedPointer(); });
}

void SourceDocuments::declareConnections(cocoa::Connections& c) {
    c.outlet("fileListTableView", fileListTableView);
    c.outlet("dropFilesHereTextField", dropFilesHereTextField);
    c.outlet("fileListAddButton", fileListAddButton);
    c.outlet("fileListRemoveButton", fileListRemoveButton);
    c.outlet("spinningProgressControl", spinningProgressControl);
    c.outlet("fileListMoveUpButton", fileListMoveUpButton);
    c.outlet("fileListMoveDownButton", fileListMoveDownButton);
    c.outlet("fileListActionsButton", fileListActionsButton);
    c.action("fileListAddButtonAction", this, &SourceDocuments::fileListAddButtonAction);
    c.action("fileListRemoveButtonAction", this, &SourceDocuments::fileListRemoveButtonAction);
    c.action("fileListMoveUpButtonAction", this, &SourceDocuments::fileListMoveUpButtonAction);
    c.action("fileListMoveDownButtonAction", this, &SourceDocuments::fileListMoveDownButtonAction);
    c.action("handleSortFileListAscending", this, &SourceDocuments::handleSortFileListAscending);
    c.action("handleSortFileListDescending", this, &SourceDocuments::handleSortFileListDescending);
    c.action("handleUnsortFileList", this, &SourceDocuments::handleUnsortFileList);
    c.action("showSelectedFilesInFinder", this, &SourceDocuments::showSelectedFilesInFinder);
}

void SourceDocuments::handleSortFileListAscending(cocoa::Object*) { sortCommand(1); }
void SourceDocuments::handleSortFileListDescending(cocoa::Object*) { sortCommand(2); }
void SourceDocuments::handleUnsortFileList(cocoa::Object*) { sortCommand(0); }

void SourceDocuments::sortCommand(std::int32_t order) {
    indesign8::SetIntValueToCGlobal(kSortOrderId, order);
    storeListRowSelections();
    mylib::DocumentList list = documentList();
    sortBySortOrder(list);
    reload();
    restoreListRowSelections();
    if (fileListTableView && !fileListTableView->selectedRowIndexes().empty())
        fileListTableView->scrollRowToVisible(*fileListTableView->selectedRowIndexes().begin());
}

void SourceDocuments::showListChangedByScript() {
    reload();
    restoreListRowSelections();
}

void SourceDocuments::sortByHeaderClick() {
    sortCommand(indesign8::headerSortOrder(indesign8::GetIntValueFromCGlobal(kSortOrderId)));
}

void SourceDocuments::showSelectedFilesInFinder(cocoa::Object*) {
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) {
        cocoa::Application::shared().beep();
        return;
    }
    mylib::DocumentList list = documentList();
    for (const long row : fileListTableView->selectedRowIndexes()) {
        if (row < 0 || static_cast<std::size_t>(row) >= list.count()) continue;
        carbon::FSRef ref;
        if (const auto entry = list.entry(static_cast<std::size_t>(row));
            entry && carbon::FSpMakeFSRef(entry->spec, &ref) == carbon::noErr)
            cocoa::Workspace::shared().selectFile(ref.path);
    }
}

void SourceDocuments::loadSourceDocumentsControls() {
    if (fileListTableView) {
        fileListTableView->setDataSource(this);
        fileListTableView->setIntercellSpacing({0, 1});
    }
    if (spinningProgressControl) spinningProgressControl->setHidden(true);
    removeListRowSelectionFlags();
    validateFileList();
    reload();
}

std::string listFullMessage() {
    return "Some files cannot be added because the document list cannot contain more than " +
           std::to_string(indesign8::activeGeneration().listCountLimit) + " files.";
}

void SourceDocuments::validateFileList() {
    mylib::DocumentList list = documentList();
    for (std::size_t i = list.count(); i-- > 0;) {
        const auto entry = list.entry(i);
        if (!entry || !fileExists(entry->spec)) list.remove(i);
    }
}

void SourceDocuments::reload() {
    if (fileListTableView) fileListTableView->reloadData();
}

void SourceDocuments::fileListAddButtonAction(cocoa::Object*) {
    carbon::NavDialogOptions options;
    options.message = std::string(indesign8::activeGeneration().texts.fileChoiceMessage);
    options.actionButtonLabel = "Choose";
    options.allowsMultipleSelection = true;
    std::vector<carbon::FSSpec> chosen;
    if (carbon::NavChooseFiles(options, &chosen) != carbon::noErr) return;
    const std::size_t most = indesign8::activeGeneration().mostChosenFiles;
    if (chosen.size() > most) chosen.resize(most);

    if (fileListTableView) fileListTableView->deselectAll(nullptr);
    removeListRowSelectionFlags();
    mylib::DocumentList list = documentList();
    for (const carbon::FSSpec& spec : chosen) {
        if (!pathHasMacRomanForm(spec)) {
            cocoa::Application::shared().beep();
            continue;
        }
        if (list.add(spec) != mylib::AddResult::full) continue;
        cocoa::Application::shared().beep();
        cocoa::Alert alert;
        alert.setMessageText(listFullMessage());
        alert.setInformativeText("");
        alert.addButtonWithTitle("OK");
        alert.runModal();
        break;
    }
    sortBySortOrder(list);
    reload();
    restoreListRowSelections();
    if (fileListTableView && !fileListTableView->selectedRowIndexes().empty())
        fileListTableView->scrollRowToVisible(*fileListTableView->selectedRowIndexes().rbegin());
}

void SourceDocuments::fileListRemoveButtonAction(cocoa::Object*) {
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty()) {
        cocoa::Application::shared().beep();
        return;
    }
    mylib::DocumentList list = documentList();
    const cocoa::IndexSet rows = fileListTableView->selectedRowIndexes();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row >= 0) list.remove(static_cast<std::size_t>(*row));
    reload();
    fileListTableView->deselectAll(nullptr);
    removeListRowSelectionFlags();
}

void SourceDocuments::fileListMoveDownButtonAction(cocoa::Object*) {
    mylib::DocumentList list = documentList();
    const long count = static_cast<long>(list.count());
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty() ||
        *fileListTableView->selectedRowIndexes().rbegin() >= count - 1) {
        cocoa::Application::shared().beep();
        return;
    }
    storeListRowSelections();
    const cocoa::IndexSet rows = fileListTableView->selectedRowIndexes();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        list.exchange(static_cast<std::size_t>(*row), static_cast<std::size_t>(*row + 1));
    indesign8::SetIntValueToCGlobal(kSortOrderId, 0);
    reload();
    restoreListRowSelections();
    fileListTableView->scrollRowToVisible(*fileListTableView->selectedRowIndexes().rbegin());
}

void SourceDocuments::fileListMoveUpButtonAction(cocoa::Object*) {
    mylib::DocumentList list = documentList();
    if (!fileListTableView || fileListTableView->selectedRowIndexes().empty() ||
        *fileListTableView->selectedRowIndexes().begin() <= 0) {
        cocoa::Application::shared().beep();
        return;
    }
    storeListRowSelections();
    for (const long row : cocoa::IndexSet(fileListTableView->selectedRowIndexes()))
        list.exchange(static_cast<std::size_t>(row), static_cast<std::size_t>(row - 1));
    indesign8::SetIntValueToCGlobal(kSortOrderId, 0);
    reload();
    restoreListRowSelections();
    fileListTableView->scrollRowToVisible(*fileListTableView->selectedRowIndexes().begin());
}

void SourceDocuments::storeListRowSelections() {
    removeListRowSelectionFlags();
    if (!fileListTableView) return;
    mylib::DocumentList list = documentList();
    for (const long row : fileListTableView->selectedRowIndexes())
        if (row >= 0) setSelected(list, static_cast<std::size_t>(row), true);
}

void SourceDocuments::restoreListRowSelections() {
    if (!fileListTableView) return;
    fileListTableView->deselectAll(nullptr);
    mylib::DocumentList list = documentList();
    cocoa::IndexSet rows;
    for (std::size_t i = 0; i < list.count(); ++i)
        if (const auto entry = list.entry(i); entry && entry->selected) rows.insert(static_cast<long>(i));
    fileListTableView->selectRowIndexes(rows, true);
}

void SourceDocuments::removeListRowSelectionFlags() {
    mylib::DocumentList list = documentList();
    for (std::size_t i = 0; i < list.count(); ++i) setSelected(list, i, false);
}

void SourceDocuments::removeMarkedSuccessfulFilesFromList() {
    mylib::DocumentList list = documentList();
    for (std::size_t i = list.count(); i-- > 0;)
        if (const auto entry = list.entry(i); entry && entry->processed) list.remove(i);
    reload();
    if (fileListTableView) fileListTableView->deselectAll(nullptr);
    removeListRowSelectionFlags();
}

long SourceDocuments::numberOfRowsInTableView(cocoa::TableView&) {
    const long count = static_cast<long>(documentList().count());
    if (dropFilesHereTextField) dropFilesHereTextField->setHidden(count > 0);
    return count;
}

cocoa::CellValue SourceDocuments::objectValueForTableColumn(cocoa::TableView&, cocoa::TableColumn* column, long row) {
    // Rows outside the list (a table not yet reloaded) show nothing.
    mylib::DocumentList list = documentList();
    if (row < 0 || static_cast<std::size_t>(row) >= list.count()) return {};
    if (column && column->identifier() == kIconColumn) return {};
    const auto entry = list.entry(static_cast<std::size_t>(row));
    if (!entry) return {};
    carbon::FSRef ref;
    std::string name;
    if (carbon::FSpMakeFSRef(entry->spec, &ref) == carbon::noErr &&
        carbon::LSCopyDisplayNameForRef(ref, &name) == carbon::noErr)
        return cocoa::CellValue(name);
    return cocoa::CellValue(entry->spec.name.utf8());
}

// ---- the destination folder ----

std::shared_ptr<DestinationFolder> DestinationFolder::sharedPointer() {
    if (!state().destination) state().destination.reset(new DestinationFolder());
    return state().destination;
}

DestinationFolder& DestinationFolder::sharedInstance() { return *sharedPointer(); }

void DestinationFolder::registerInterfaceClass() {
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
    if (!hfs) return std::string(indesign8::activeGeneration().texts.notSpecified);
    std::string text = foundation::macRomanFromUtf8(*hfs);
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
    if (dropped.empty() || carbon::FSPathMakeRef(dropped, &ref, &isFolder) != carbon::noErr || !isFolder) return;
    carbon::FSSpec spec;
    if (carbon::FSGetCatalogInfo(ref, nullptr, &spec) != carbon::noErr) return;
    setDestinationFolder(spec);
    setDestFolderPathTextField();
}

void DestinationFolder::setButtonEnabled(bool enabled) {
    if (destFolderButton) destFolderButton->setEnabled(enabled);
}

// ---- the script category ----

namespace {

class Generation7Category final : public indesign8::CategoryApplication {
public:
    std::int32_t initiateActionRequired(const std::string& documentPath) override {
        return indesign8::Print::initiateActionRequired(documentPath);
    }
    void forceAllPages() override { indesign8::Pages::ForceAllPages(); }
    void clearAllSuccessfullyProcessedFlags() override {
        mylib::DocumentList list = documentList();
        for (std::size_t i = 0; i < list.count(); ++i)
            if (auto entry = list.entry(i)) {
                entry->processed = false;
                list.setEntry(i, *entry);
            }
    }
    void markFileAsSuccessfullyProcessed(long index) override {
        mylib::DocumentList list = documentList();
        if (index < 0 || static_cast<std::size_t>(index) >= list.count()) return;
        if (auto entry = list.entry(static_cast<std::size_t>(index))) {
            entry->processed = true;
            list.setEntry(static_cast<std::size_t>(index), *entry);
        }
    }
    void removeMarkedSuccessfulFilesFromList() override {
        SourceDocuments::sharedInstance().removeMarkedSuccessfulFilesFromList();
    }
    void setDestFolderButtonEnabled(bool enabled) override {
        DestinationFolder::sharedInstance().setButtonEnabled(enabled);
    }
};

foundation::Value answered(const std::string& text) { return foundation::Value(text); }

}  // namespace

void installGeneration7Category() {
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
    indesign8::registerCategoryMethod("NSApplication", "__HandleFolderDrop", [](const Arguments&) {
        DestinationFolder::sharedInstance().handleFolderDrop();
        return foundation::Value();
    });
}

}  // namespace indesign7
