#pragma once
// What the main window and the naming panels do differently in the
// deliverables built from this engine. The defaults are the full behaviour;
// a deliverable names its bundle and switches off what it does not do. The window and the panels read these
// choices from here only; a deliverable installs its own profile before its
// interface file is loaded.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cocoa/Types.h"
#include "engine/core/NameComposer.h"
#include "engine/panels/PanelLoadOrder.h"
#include "engine/panels/SourceDocumentStore.h"

namespace engine {

struct PanelProfile {
    // The bundle whose images (the toolbar image) the window shows.
    std::string bundleIdentifier;
    std::string toolbarImage;

    // ---- main window ----
    // The smallest size the window is restored at.
    double minimumWidth = 1025;
    double minimumHeight = 819;
    // A repeating timer notices a window closed by its close button and ends
    // the modal session as Done does.
    bool usesWindowClosedTimer = true;
    double windowClosedInterval = 0.3;
    // The divider of the main split view is held within these limits.
    bool limitsSplitView = true;
    double leftPaneMinimum = 294;
    double leftPaneMaximum = 550;
    double rightPaneMinimum = 721;
    // A resize stores the new size (as integers); otherwise only Done does.
    bool storesSizeOnResize = true;
    // The close button gets Command-W and the minimise button is hidden;
    // otherwise both keep what the interface file says.
    bool setsStandardButtons = true;
    // Full screen hides the close button; otherwise leaving full screen only
    // brings the window to the front.
    bool handlesFullScreen = true;
    // The panels the window loads, in this order; a panel left out is not
    // loaded by the window (generation 8 loads its output panel with the
    // print-log sheet).
    std::vector<Panel> panelLoadOrder{kPanelLoadOrder.begin(), kPanelLoadOrder.end()};
    // About shows the application's standard About panel (a stand-alone
    // application) instead of the window's own about sheet.
    bool showsStandardAboutPanel = false;

    // ---- document list ----
    // Colour of the current document's name while the current-document box
    // is on.
    cocoa::Color currentDocumentNameColor = cocoa::Color::darkGray;

    // Context-menu items (by position) that act on the selected rows and
    // are disabled when the click was on no row. Add (0) and Remove All (3)
    // are always enabled.
    std::vector<long> contextMenuSelectionItems = {2, 5};
    // Where the list's sort order (0 unsorted, 1 ascending, 2 descending)
    // is kept, for a deliverable that keeps it in a settings record of its
    // own; without these, the settings' "sortOrder" key.
    std::function<long()> listSortOrder;
    std::function<void(long order)> setListSortOrder;
    // Whether a document at this path can be listed, for a deliverable that
    // hands list paths on in a narrower form than the list keeps; a path it
    // refuses is not listed and the user hears a beep. Without it, every
    // path the list can store.
    std::function<bool(const std::string& path)> listAcceptsPath;
    // The keys of the settings dictionary the list may write: its entry
    // count, its sort order (unless kept elsewhere, above), whether the run
    // includes the document open in the host, and whether it outputs every
    // layout. A deliverable whose dictionary keeps fewer keys names only
    // those, and the list never adds one the deliverable does not keep.
    std::set<std::string> listSettingKeys{"fileListCount", "sortOrder", "includeCurrentProject", "printAllLayouts"};
    // Where the list's entries live: without a store, the settings store's
    // file list.
    std::shared_ptr<SourceDocumentStore> listStore;
    // What an addition that meets a full store shows (after a beep): an
    // alert with this message and "OK", and nothing more is added. A store
    // that never fills needs none.
    std::string listFullMessage;
    // A drop that meets a full list shows the alert too; otherwise the rest
    // of the drop is passed over without a word.
    bool dropAlertsWhenListFull = true;
    // The Add command's file choice: the chosen files' paths in order, or
    // nothing when the user cancelled. Without it, the open panel of every
    // file type.
    std::function<std::optional<std::vector<std::string>>()> chooseListFiles;
    // The table takes files dropped on it.
    bool listTakesFileDrops = true;
    // The icon column shows each file's icon from the workspace.
    bool listShowsFileIcons = true;
    // The name column's text: font size and minimum line height.
    double listNameFontSize = 11;
    double listNameMinimumLineHeight = 21;

    // ---- destination folder ----
    // A folder dropped on the drop area is taken only when the drop point
    // lies inside the area's frame; otherwise anywhere the drop reaches it.
    bool dropNeedsPointInsideArea = false;
    // Showing the folder's path also enables the open-folder button and
    // refreshes the slug's example (which can show the folder).
    bool folderPathRefreshesOthers = true;
    // Where a folder dropped on the drop area goes, for a deliverable that
    // keeps its destination elsewhere than the destination panel; without
    // it, the panel takes the folder.
    std::function<void(const std::string& folder)> takeDroppedFolder;

    // ---- pages panel ----
    std::string pdfStyleLabel = "PDF Style:";
    std::string printStyleLabel = "Print Style:";
    // The style pop-ups are filled from the host's style names when the
    // panel loads; otherwise the application hands the panel its lists.
    bool stylesFromHost = true;
    // The save-to-file output type that writes a package of the document
    // (no page choice, no printer, no print style); -1 when there is none.
    long packageOutputType = -1;
    // The copies field is enabled only while printing (save to file off).
    bool copiesOnlyWhilePrinting = false;
    // The printer field's text while printing; without it the field shows
    // "Current Printer: " and the host's current printer.
    std::function<std::string()> printerFieldText;

    // ---- naming panels ----
    // Colour of the example and its label while a naming switch is on.
    cocoa::Color activeExampleColor = cocoa::Color::darkGray;
    // Page names are looked up after the master pages (the page list of the
    // host begins with them).
    bool pageNamesAfterMasterPages = true;
    // Where the page-range component reads the pages of the document being
    // output; without them, the output host's current layout. A host asked
    // through scripts answers one page (1-based) at a time, so only the
    // names the text needs are asked for.
    std::function<int()> documentPageCount;
    std::function<std::string(int page)> documentPageName;
    // The file name of the document being output, when the host's engine
    // keeps it elsewhere than the current document's status.
    std::function<std::string()> outputDocumentName{};
    // What the component pop-ups' items mean: the deliverable's table (none
    // by default, so every item holds nothing).
    NamingComponentTable namingComponents;
};

// The profile in force (the type's defaults until a deliverable sets its
// own).
const PanelProfile& panelProfile();
void setPanelProfile(const PanelProfile& profile);

}  // namespace engine
