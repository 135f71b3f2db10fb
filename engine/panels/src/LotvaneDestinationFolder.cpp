/*
 * Lets the user choose the output folder, with an open panel or by dropping a folder on a view,
 * and keeps the choice in two settings: a flag that a folder is specified and its path. Button,
 * drop and loading all end in setAndVerifyDestinationFolder(), which either keeps the path or
 * clears both settings, and then updates the text field. Callers with a new folder set the flag
 * first, because the check reads it. The drop view shares its highlight state through two global
 * flags.
 */
#include "engine/panels/LotvaneDestinationFolder.h"

#include <filesystem>
#include <system_error>

#include "SharedPanel.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/SavePanel.h"
#include "cocoa/ViewCoordinates.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/core/TrashFolder.h"
#include "engine/panels/PanelProfile.h"
#include "engine/panels/PanelRefresh.h"
#include "foundation/ProcessReset.h"

namespace engine {

// The drop border needs both flags. An accepted drag sets both, while leaving the area or dropping
// clears just this one, which is enough to switch the border off.
bool highlightRect = false;
bool isDestinationAreaHighlight = false;

namespace {

// A process reset clears both flags, so a highlight left from an unfinished drag does not carry
// over.
const foundation::ProcessResetRegistration gHighlightReset{"engine.drophighlight", foundation::ResetLayer::Product + 1,
                                                           [] { highlightRect = isDestinationAreaHighlight = false; }};

// The two settings belong together: the path counts only while the flag is true, and a refused
// folder clears both.
const char* const kSpecifiedKey = "destFolderSpecified";
const char* const kPathKey = "destFolderPath";

bool isFolder(const std::string& path) {
    // With an error code, is_directory answers false for a path it can't examine, where the other
    // overload would throw.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// What the drop area takes: exactly one folder that is not a package.
std::optional<std::string> droppableFolder(cocoa::DraggingInfo& info) {
    const auto paths = info.draggingPasteboard().fileNames();
    if (paths.size() != 1) return std::nullopt;
    // On macOS a package such as an application bundle is a directory on disk, so the folder test
    // alone would let it through.
    if (!isFolder(paths[0]) || cocoa::Workspace::shared().isFilePackageAtPath(paths[0])) return std::nullopt;
    return paths[0];
}

// Whether the drop point (window coordinates) lies inside the view's frame
// (its superview's coordinates).
bool dropPointInsideFrame(const cocoa::View& view, const cocoa::DraggingInfo& info) {
    const cocoa::Point point = cocoa::framePointFromWindow(view, info.draggingLocation());
    const cocoa::Rect& frame = view.frame();
    // The lower edges belong to the area and the upper ones don't. With minX 10 and maxX 30, a
    // drop at x 10 is inside and one at x 30 is outside.
    return point.x >= frame.minX() && point.x < frame.maxX() && point.y >= frame.minY() && point.y < frame.maxY();
}

}  // namespace

std::shared_ptr<LotvaneDestinationFolder> LotvaneDestinationFolder::sharedPointer() {
    return SharedPanel<LotvaneDestinationFolder>::pointer();
}

LotvaneDestinationFolder& LotvaneDestinationFolder::destinationFolderInstance() { return *sharedPointer(); }

void LotvaneDestinationFolder::registerInterfaceClass() {
    SharedPanel<LotvaneDestinationFolder>::registerInterfaceClass("LotvaneDestinationFolder");
    // The drop view gets a plain factory: each call makes a new view, whereas the panel above
    // registers through SharedPanel.
    cocoa::InterfaceLoader::registerClass("LotvaneDropView", [] { return std::make_shared<LotvaneDropView>(); });
}

void LotvaneDestinationFolder::declareConnections(cocoa::Connections& c) {
    c.outlet("destFolderButton", destFolderButton);
    c.outlet("destFolderPathTextField", destFolderPathTextField);
    c.outlet("openDestinationFolderButton", openDestinationFolderButton);
    c.outlet("destinationFolderDroppingArea", destinationFolderDroppingArea);
    c.action("destFolderButtonAction", this, &LotvaneDestinationFolder::destFolderButtonAction);
    c.action("openDestinationFolderButtonAction", this, &LotvaneDestinationFolder::openDestinationFolderButtonAction);
}

void LotvaneDestinationFolder::loadDestinationFolderControls() {
    // The stored path goes through the full check again, so a folder deleted or moved to the trash
    // since it was chosen is forgotten at loading.
    setAndVerifyDestinationFolder(getGlobal(kPathKey).stringValue());
}

void LotvaneDestinationFolder::destFolderButtonAction(cocoa::Object*) {
    const auto folder = chooseFolder();
    if (!folder) return;
    // Must come before the check, which refuses a path while the flag is false. Without this line
    // a first choice would be cleared at once.
    setGlobal(true, kSpecifiedKey);
    setAndVerifyDestinationFolder(*folder);
}

// Takes the path only if all the conditions hold, and otherwise clears both settings, so no
// half-valid state remains. For example, "Jobs/Out" fails for lack of a leading slash: the flag
// becomes false, the path empty, and the field reads "Not specified".
void LotvaneDestinationFolder::setAndVerifyDestinationFolder(const std::string& path) {
    // A relative path would be taken from wherever the process happens to
    // run, and every file named in it would fail: only an absolute folder
    // is kept.
    if (!path.empty() && path.front() == '/' && getGlobal(kSpecifiedKey).boolValue() && checkFolderExistance(path) &&
        !isTrashedFileAtPath(path)) {
        setGlobal(path, kPathKey);
    } else {
        setGlobal(false, kSpecifiedKey);
        setGlobal(std::string(), kPathKey);
    }
    setDestFolderPathTextField();
}

bool LotvaneDestinationFolder::checkFolderExistance(const std::string& path) const { return isFolder(path); }

bool LotvaneDestinationFolder::isTrashedFileAtPath(const std::string& path) const { return isPathInTrash(path); }

void LotvaneDestinationFolder::setDestFolderPathTextField() {
    const bool specified = getGlobal(kSpecifiedKey).boolValue();
    if (destFolderPathTextField)
        destFolderPathTextField->setStringValue(specified ? getGlobal(kPathKey).stringValue()
                                                          : std::string("Not specified"));
    // With this profile option off, the method ends after the text field: the open button keeps
    // its state and the slug example is not refreshed.
    if (!panelProfile().folderPathRefreshesOthers) return;
    if (openDestinationFolderButton) openDestinationFolderButton->setEnabled(specified);
    // A slug part shows the folder's name.
    UpdateCustomSlugExampleField();
}

void LotvaneDestinationFolder::setDestFolderButtonEnabled(bool enabled) {
    if (destFolderButton) destFolderButton->setEnabled(enabled);
}

void LotvaneDestinationFolder::openDestinationFolderButtonAction(cocoa::Object*) {
    if (!getGlobal(kSpecifiedKey).boolValue()) return;
    cocoa::Workspace::shared().selectFile(std::string(), getGlobal(kPathKey).stringValue());
}

std::optional<std::string> LotvaneDestinationFolder::chooseFolder() {
    cocoa::OpenPanel panel;
    panel.setMessage("Choose a folder:");
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    // Cancelling gives no value, and the button action then returns early, so the folder chosen
    // before stays in force.
    if (panel.runModal() != cocoa::ModalResponseOK || panel.paths().empty()) return std::nullopt;
    return panel.paths().front();
}

// ---- the drop area ----

void LotvaneDropView::declareConnections(cocoa::Connections& c) {
    cocoa::View::declareConnections(c);
    c.outlet("destinationFolderOutlet", destinationFolderOutlet);
}

cocoa::DragOperation LotvaneDropView::draggingEntered(cocoa::DraggingInfo& info) {
    // A refused drag leaves the highlight flags alone, so the area shows no border for something
    // it won't take.
    if (!droppableFolder(info)) return cocoa::DragOperationNone;
    highlightRect = true;
    isDestinationAreaHighlight = true;
    setNeedsDisplay(true);
    return cocoa::DragOperationCopy;
}

void LotvaneDropView::draggingExited(cocoa::DraggingInfo*) {
    highlightRect = false;
    setNeedsDisplay(true);
    if (cocoa::Window* w = window()) w->display();
}

void LotvaneDropView::drawRect(const cocoa::Rect& rect) {
    lastBorder_.reset();
    // Only a redraw over the full height of the view records a border. If the frame is 80 high and
    // just a strip of 20 is redrawn, lastBorder_ stays empty.
    if (highlightRect && isDestinationAreaHighlight && rect.height() == frame().height())
        lastBorder_ = Border{cocoa::Color::orange, 3, rect};
}

bool LotvaneDropView::performDragOperation(cocoa::DraggingInfo& info) {
    // Cleared before any test, so the highlight goes out on each way to return, including a
    // refused drop.
    highlightRect = false;
    setNeedsDisplay(true);
    // Checked again here: a drop that was never accepted must not replace
    // the folder already chosen.
    const auto folder = droppableFolder(info);
    if (!folder) return false;
    // Acknowledged, but a drop that ends outside the area is not taken.
    if (panelProfile().dropNeedsPointInsideArea && !dropPointInsideFrame(*this, info)) return true;
    // A profile with its own handler receives the folder instead of the panel: the two settings
    // are not touched on this path.
    if (const auto& take = panelProfile().takeDroppedFolder) {
        take(*folder);
        cocoa::Application::shared().activateIgnoringOtherApps(true);
        if (cocoa::Window* w = window()) w->display();
        return true;
    }
    LotvaneDestinationFolder& destination =
        destinationFolderOutlet ? *destinationFolderOutlet : LotvaneDestinationFolder::destinationFolderInstance();
    // As with the button, the flag has to be true before the folder is checked.
    destination.setGlobal(true, kSpecifiedKey);
    destination.setAndVerifyDestinationFolder(*folder);
    cocoa::Application::shared().activateIgnoringOtherApps(true);
    if (cocoa::Window* w = window()) w->display();
    return true;
}

}  // namespace engine
