#pragma once
// The preflight list of a run and its saved report. The list's first column
// names the layout ("layout:project") on a layout's first row only; the
// second holds the problem. The report is the list written out with a
// header, carriage returns ending the lines.

#include <cstddef>
#include <string>
#include <vector>

namespace xtension7 {

struct PreflightRow7 {
    std::string layout;   // "layout:project" on a layout's first row, else ""
    std::string problem;  // label and detail

    bool operator==(const PreflightRow7&) const = default;
};

class PreflightRows7 {
public:
    // A new run's list.
    void clear() { rows_.clear(); }
    // The next row is a layout's first.
    void beginLayout(std::string heading) {
        heading_ = std::move(heading);
        newLayout_ = true;
    }
    // Adds a problem; answers the row as added.
    const PreflightRow7& add(const std::string& problem);
    const std::vector<PreflightRow7>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }

private:
    std::vector<PreflightRow7> rows_;
    std::string heading_;
    bool newLayout_ = true;
};

// The preflight list of the current (or last) run.
PreflightRows7& G_PREFLIGHTROWS();

// The report: "Preflight Results", the product and host, "Date: " and
// `dateAndTime`, then per layout "Document: " and its heading, each problem
// on a line of its own after a tab.
std::string preflightReportText(const std::vector<PreflightRow7>& rows, int generation, const std::string& dateAndTime);

}  // namespace xtension7
