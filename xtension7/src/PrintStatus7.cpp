/*
 * Supplies the table that turns a status code of the print log into a text, an icon and a role,
 * and looks up single texts in it. The table is built on first use and never changes afterwards.
 * PrintLog passes it along whenever it sets the status of the last row, so the log and statusText7
 * take their wording from the same rows.
 */
#include "xtension7/PrintStatus7.h"

namespace xtension7 {

using engine::StatusIcon;
using engine::StatusRole;
using engine::StatusTextKind;

const engine::StatusTable& statusTable7() {
    // Built in a lambda so that the table can be const; the references handed out stay valid until
    // the program ends.
    static const engine::StatusTable table = [] {
        engine::StatusTable t;
        // The order matters. kStopped and kFailed each stand here twice, with different roles, and
        // a search by code takes the first row, so new rows for a code already in use belong at
        // the end. A withGiven row puts the given text in place of %@: "Failed: %@" with "Disk
        // full" reads "Failed: Disk full". A given row has no wording of its own and relies on the
        // caller's text.
        t.rows = {
            {status7::kOK, StatusTextKind::fixed, "OK", StatusIcon::completed, StatusRole::ok},
            {status7::kOpening, StatusTextKind::fixed, "Opening...", StatusIcon::none, StatusRole::opening},
            {status7::kFailed, StatusTextKind::withGiven, "Failed: %@", StatusIcon::exclamation, StatusRole::failed},
            {status7::kFileExists, StatusTextKind::fixed, "Failed: File exists in destination folder.",
             StatusIcon::exclamation, StatusRole::fileKept},
            {status7::kSkipped, StatusTextKind::fixed, "Skipped.", StatusIcon::warning, StatusRole::skippedByPreflight},
            {status7::kStopped, StatusTextKind::fixed, "Printing stopped.", StatusIcon::warning, StatusRole::stopped},
            {status7::kPrinting, StatusTextKind::fixed, "Printing...", StatusIcon::none, StatusRole::printing},
            {status7::kWebLayout, StatusTextKind::fixed, "Failed: Can't print web layout.", StatusIcon::exclamation,
             StatusRole::webLayout},
            {status7::kSaving, StatusTextKind::fixed, "Saving...", StatusIcon::none, StatusRole::saving},
            {status7::kOpenFailed, StatusTextKind::fixed, "Failed to open. Unknown error.", StatusIcon::exclamation,
             StatusRole::openFailed},
            {status7::kNotHostDocument, StatusTextKind::fixed, "Failed to open. It may not be a valid %@ file.",
             StatusIcon::exclamation, StatusRole::notHostDocument},
            {status7::kLibrary, StatusTextKind::fixed, "Failed: Can't print libraries.", StatusIcon::exclamation,
             StatusRole::library},
            {status7::kBook, StatusTextKind::fixed, "Failed: Can't print books.", StatusIcon::exclamation,
             StatusRole::book},
            {status7::kMessage, StatusTextKind::given, "", StatusIcon::exclamation, StatusRole::message},
            // Roles this numbering gives codes above: a stopped run's last
            // row already says it stopped, and a file that cannot be made
            // fails with the reason as its text. The rows above, found
            // first by code, give the texts.
            {status7::kStopped, StatusTextKind::fixed, "Printing stopped.", StatusIcon::warning,
             StatusRole::runStopped},
            {status7::kFailed, StatusTextKind::withGiven, "Failed: %@", StatusIcon::exclamation,
             StatusRole::exportFailed},
        };
        // Codes without a row show nothing.
        t.numberedFormat = "";
        t.hostName = "QuarkXPress";
        t.counters32Bit = true;
        return t;
    }();
    return table;
}

// Keeps only the text of the result; a code without a row gives an empty one.
std::string statusText7(long code, const std::string& given) {
    return engine::statusTextForCode(code, given, false, "", status7::kOK, statusTable7()).text;
}

}  // namespace xtension7
