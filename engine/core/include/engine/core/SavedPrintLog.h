#pragma once
// The print log as the user saves it: a header, the date, then per row the
// document, layout, renamed name, output file and status, in the
// deliverable's texts. Plain text, carriage returns as line ends.

#include <string>
#include <vector>

#include "engine/core/PrintRunProfile.h"

namespace engine {

// One row of the print log, as the log table shows it.
struct PrintLogRow {
    std::string documentPath;  // set on a document's first row only
    std::string layoutName;
    std::string renamedName;
    std::string exportFileName;
    // The status as the table shows it (icon character included where the
    // table shows one).
    std::string shownStatus;
};

// The saved text. `date` is the run's date as the log shows it; `renaming`
// whether rename at print is on (the renamed line is written only then, and
// only where the profile has the line). Empty fields write no line.
std::string savedPrintLogText(const std::vector<PrintLogRow>& rows, const PrintRunProfile& profile,
                              const std::string& date, bool renaming);

}  // namespace engine
