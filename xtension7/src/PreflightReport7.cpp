/*
 * Collects the problem rows and turns them into the report text. A layout's heading is stored only
 * in its first row, and the text opens a document section wherever a row has one.
 */
#include "xtension7/PreflightReport7.h"

#include "foundation/ProcessReset.h"

namespace xtension7 {

const PreflightRow7& PreflightRows7::add(const std::string& problem) {
    rows_.push_back({newLayout_ ? heading_ : std::string(), problem});
    // Later rows of the layout therefore get an empty heading, until a new one begins.
    newLayout_ = false;
    return rows_.back();
}

PreflightRows7& G_PREFLIGHTROWS() {
    static PreflightRows7 rows;
    // Registered once, at first use, so that a process reset empties the shared list.
    static const foundation::ProcessResetRegistration reset{"xtension7.preflightrows", foundation::ResetLayer::Product,
                                                            [] { rows.clear(); }};
    return rows;
}

std::string preflightReportText(const std::vector<PreflightRow7>& rows, int generation,
                                const std::string& dateAndTime) {
    std::string text = "Preflight Results\r\rCreated with Corvel Lotvane " + std::to_string(generation) +
                       ".0 for QuarkXPress\r\rDate: " + dateAndTime + "\r\r";
    for (const PreflightRow7& row : rows) {
        if (!row.layout.empty()) text += "\rDocument: " + row.layout + "\r\r";
        text += "\t" + row.problem + "\r";
    }
    return text;
}

}  // namespace xtension7
