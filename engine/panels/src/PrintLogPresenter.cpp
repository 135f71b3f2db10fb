/*
 * Turns the rows of a print log into styled text cells and runs the dialogs around that log. For
 * the status column, a status code becomes an icon kind, then an image name from the profile, then
 * a file in the bundle, and printLogStatusCell sets that image before the message. Document cells
 * join the path, the new name and the exported file's name. Wording and image names come from
 * PrintRunProfile, while saving and opening are functions the caller passes in, so the code here
 * keeps no state between calls.
 */
#include "engine/panels/PrintLogPresenter.h"

#include "cf/Bundle.h"
#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "cocoa/Image.h"
#include "cocoa/SavePanel.h"
#include "cocoa/Window.h"
#include "engine/core/PrintLogStatus.h"
#include "foundation/Path.h"
#include "foundation/TextFormat.h"

namespace engine {

namespace {

constexpr double kStatusIconSize = 11;

std::string iconImageName(StatusIcon icon, const PrintRunProfile& profile) {
    switch (icon) {
        case StatusIcon::none: return {};
        case StatusIcon::completed: return profile.completedImage;
        case StatusIcon::warning: return profile.warningImage;
        case StatusIcon::exclamation: return profile.exclamationImage;
    }
    // Reached only by a value outside the listed cases; like StatusIcon::none it gives an empty
    // name, which bundleImageFile answers with an empty path.
    return {};
}

}  // namespace

cocoa::TextAttributes printLogCellAttributes(const cocoa::Font& font, double paragraphSpacing, double minimumLineHeight,
                                             double maximumLineHeight) {
    cocoa::TextAttributes a;
    a.font = font;
    a.paragraph.paragraphSpacing = paragraphSpacing;
    a.paragraph.minimumLineHeight = minimumLineHeight;
    a.paragraph.maximumLineHeight = maximumLineHeight;
    return a;
}

// The name is tried as it stands first, so "warn.png" can match before any type is added; after
// that the types are tried in the order listed and the first hit ends the search. A null bundle,
// an empty name or no match gives an empty path.
std::string bundleImageFile(const cf::Bundle* bundle, const std::string& name) {
    if (!bundle || name.empty()) return {};
    std::string path = bundle->pathForResource(name, "");
    for (const char* type : {"tif", "tiff", "png", "icns"}) {
        if (!path.empty()) break;
        path = bundle->pathForResource(name, type);
    }
    return path;
}

std::string statusIconFile(const cf::Bundle* bundle, const PrintRunProfile& profile, long code) {
    return bundleImageFile(bundle, iconImageName(statusIcon(code, profile.statusTable), profile));
}

cocoa::AttributedString printLogStatusCell(const std::string& iconFile, const std::string& message,
                                           const PrintRunProfile& profile) {
    const cocoa::TextAttributes text = printLogCellAttributes(cocoa::Font::systemFont(10), 9, 19);
    cocoa::AttributedString cell;
    // An empty path and a file that does not load both leave image null, so the cell falls back to
    // its text.
    const auto image = iconFile.empty() ? nullptr : cocoa::Image::fromFile(iconFile);
    if (image) {
        image->setSize(cocoa::Size{kStatusIconSize, kStatusIconSize});
        cell.append(cocoa::AttributedString::withAttachment(image, text));
    }
    // The spaces part the icon from the message. Without an icon they appear only if the profile
    // asks for them, which keeps messages with and without icons closer in line.
    if (image || profile.statusSpacesWithoutIcon) cell.append("  ", text);
    cell.append(message, text);
    return cell;
}

std::string printLogDocumentText(const RunLogRow& row, bool renaming) {
    const std::string& document = row.documentPath;
    // The new name counts only when renaming is on and the row has one: "/a/b" renamed to "c"
    // gives /a/b ("c"). With no document path, spaces stand in its place. The three-space result
    // for a row with neither is compared literally in printLogDocumentCell, so change both
    // together.
    if (renaming && !row.renamedName.empty())
        return document.empty() ? foundation::formatText("    (\"%@\")", {row.renamedName})
                                : foundation::formatText("%@ (\"%@\")", {document, row.renamedName});
    return document.empty() ? "   " : document;
}

cocoa::AttributedString printLogDocumentCell(const RunLogRow& row, bool renaming, const std::string& fileLabel,
                                             bool indented) {
    const std::string first = printLogDocumentText(row, renaming);
    const cocoa::Font bold = cocoa::Font::boldSystemFont(10);
    if (row.exportFileName.empty()) return cocoa::AttributedString(first, printLogCellAttributes(bold, 9, 19));
    // The carriage return ends the first paragraph, so each of the two lines keeps its own spacing
    // and height. A blank first line gets lower line heights and no paragraph spacing.
    cocoa::AttributedString cell(
        first + "\r", first == "   " ? printLogCellAttributes(bold, 0, 6, 9) : printLogCellAttributes(bold, 2, 10));
    cell.append(foundation::formatText(indented ? "    %@ %@" : "%@ %@", {fileLabel, row.exportFileName}),
                printLogCellAttributes(cocoa::Font::systemFont(9), 0, 8, 9));
    return cell;
}

void savePrintLogWithPanel(const PrintRunProfile& profile, const std::function<bool(const std::string&)>& write) {
    cocoa::SavePanel panel;
    panel.setMessage(profile.savePrintLogMessage);
    panel.setNameFieldStringValue(profile.savePrintLogName);
    panel.setCanCreateDirectories(true);
    // Cancelling the panel ends here, without a write and without an alert.
    if (panel.runModal() != cocoa::ModalResponseOK) return;
    if (write(panel.path())) return;
    cocoa::beep();
    cocoa::Alert alert;
    alert.setMessageText(profile.saveLogFailedAlert);
    alert.addButtonWithTitle(profile.okButton);
    alert.runModal();
}

void openSkippedFiles(const std::vector<std::string>& paths, const std::function<void(const std::string&)>& open,
                      cocoa::Window* window) {
    // A copy on purpose: opening a document may change the list the caller holds.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<std::string> walk = paths;
    for (const std::string& path : walk) {
        if (cocoa::Application::shared().checkForUserCancel()) break;
        if (!path.empty()) open(path);
    }
    // Runs after a cancel too, so the window comes back in front of whatever documents were
    // opened.
    if (window) window->makeKeyAndOrderFront(nullptr);
}

int askDuplicateFileAlert(const PrintRunProfile& profile, const std::string& path) {
    cocoa::beep();
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(foundation::formatText(profile.duplicateFileAlert, {foundation::lastPathComponent(path)}));
    for (const auto& title : profile.duplicateFileButtons) alert.addButtonWithTitle(title);
    // Button results count up from AlertFirstButtonReturn, so the second button gives 1 and the
    // third 2. The first button and any other result give 0.
    const long answer = alert.runModal() - cocoa::AlertFirstButtonReturn;
    return answer == 1 || answer == 2 ? static_cast<int>(answer) : 0;
}

}  // namespace engine
