#pragma once
// How every deliverable's window shows a run's print log: the document and
// status cells (with the status icons of its bundle), Save Log, Open Skipped
// Files and the duplicate-file question. The rows and their status table are
// the deliverable's; what differs between deliverables is data of its
// PrintRunProfile or an argument.

#include <functional>
#include <string>
#include <vector>

#include "cocoa/AttributedString.h"
#include "engine/core/PrintRunProfile.h"
#include "engine/core/RunLog.h"

namespace cf {
class Bundle;
}
namespace cocoa {
class Window;
}

namespace engine {

// A print-log cell's font and line spacing.
cocoa::TextAttributes printLogCellAttributes(const cocoa::Font& font, double paragraphSpacing, double minimumLineHeight,
                                             double maximumLineHeight = 0);

// An image file of `bundle` by name, with or without one of the usual image
// extensions; "" when there is none.
std::string bundleImageFile(const cf::Bundle* bundle, const std::string& name);

// The image file of the icon of `code` in `bundle`, by the profile's image
// names and status table; "" for a status without an icon or without the image.
std::string statusIconFile(const cf::Bundle* bundle, const PrintRunProfile& profile, long code);

// The status cell: the icon at 11 by 11 points, two spaces and the status
// text. Where the profile keeps them the two spaces stay without an icon, so
// every status lines up in the saved log as in the table.
cocoa::AttributedString printLogStatusCell(const std::string& iconFile, const std::string& message,
                                           const PrintRunProfile& profile);

// The document cell's first line: the document, with the rename-at-print name
// in quotes when renaming ("   " for a layout row that names none).
std::string printLogDocumentText(const RunLogRow& row, bool renaming);
// The document cell: the first line in bold and, once the unit has an output
// file, "<fileLabel> <file>" below it (`indented` under a layout's row).
cocoa::AttributedString printLogDocumentCell(const RunLogRow& row, bool renaming, const std::string& fileLabel,
                                             bool indented);

// Save Log: asks where with the profile's message and name, writes the file
// (`write` answers whether it could); a failure beeps and tells the user.
void savePrintLogWithPanel(const PrintRunProfile& profile, const std::function<bool(const std::string&)>& write);

// Open Skipped Files: opens each document in turn until the user cancels,
// then brings `window` (when there is one) back to the front. The list is
// copied first: opening documents must not disturb the walk.
void openSkippedFiles(const std::vector<std::string>& paths, const std::function<void(const std::string&)>& open,
                      cocoa::Window* window);

// The duplicate-file question with the profile's text and buttons: 0 replace,
// 1 keep the existing file, 2 stop the run.
int askDuplicateFileAlert(const PrintRunProfile& profile, const std::string& path);

}  // namespace engine
