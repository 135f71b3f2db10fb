// The generation-7 and generation-6 preflight list and its saved report,
// over arbitrary layout headings and problem texts (they come from layout,
// project, picture, font and colour names). The list is filled as a
// preflight fills it; the report text is composed from it.
//
// Input: the first byte picks the generation (bit 0: 6), then NUL-separated
// texts: the report's date, then one text per step; a step whose text
// starts with byte 0x01 begins a layout (the rest is its heading), any other
// adds the text as a problem of the current layout.
//
// Properties:
// - a layout's heading is on its first row only, every later row has none;
// - the report starts with its header, the generation and the date;
// - when no text holds a carriage return, the report reads back into
//   exactly the list's rows, so no name can add, drop or shift a line of
//   another row.

#include "FuzzSupport.h"

#include <string>
#include <string_view>
#include <vector>

#include "xtension7/PreflightReport7.h"

namespace {

std::vector<std::string> texts(std::string_view all) {
    std::vector<std::string> out;
    while (true) {
        const std::size_t end = all.find('\0');
        out.emplace_back(all.substr(0, end));
        if (end == std::string_view::npos) return out;
        all.remove_prefix(end + 1);
    }
}

// The report read back, from its format: after the header, a blank line,
// "Document: " and the heading and a blank line before a layout's first
// row; each row a tab and its problem.
bool readBack(std::string_view report, std::size_t headerSize, std::vector<xtension7::PreflightRow7>& rows) {
    std::string_view rest = report.substr(headerSize);
    std::string heading;
    bool headed = false;  // the next row is the heading's first
    while (!rest.empty()) {
        const std::size_t end = rest.find('\r');
        if (end == std::string_view::npos) return false;  // every line ends with CR
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line.empty()) {
            // The blank lines around a heading: "\rDocument: X\r\r".
            if (rest.substr(0, 10) != "Document: ") return false;
            const std::size_t close = rest.find("\r\r");
            if (close == std::string_view::npos) return false;
            heading = std::string(rest.substr(10, close - 10));
            rest.remove_prefix(close + 2);
            headed = true;
            continue;
        }
        if (line[0] != '\t') return false;
        rows.push_back({headed ? heading : std::string(), std::string(line.substr(1))});
        headed = false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int generation = (data[0] & 1) != 0 ? 6 : 7;
    const std::vector<std::string> t = texts(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::string& date = t[0];

    // A list as a run starts it (a cleared list keeps the heading of the
    // last layout begun, which every preflight begins anew before its rows).
    xtension7::PreflightRows7 list;
    bool carriageReturn = date.find('\r') != std::string::npos;
    bool layoutStarted = false;
    std::string heading;
    for (std::size_t i = 1; i < t.size(); ++i) {
        carriageReturn = carriageReturn || t[i].find('\r') != std::string::npos;
        if (!t[i].empty() && t[i][0] == '\x01') {
            heading = t[i].substr(1);
            list.beginLayout(heading);
            layoutStarted = true;
            continue;
        }
        const std::size_t before = list.rows().size();
        const xtension7::PreflightRow7& row = list.add(t[i]);
        FUZZ_CHECK(list.rows().size() == before + 1);
        FUZZ_CHECK(row.problem == t[i]);
        // Only a layout's first row names it (before any layout, the heading is none).
        FUZZ_CHECK(row.layout == (layoutStarted ? heading : std::string()));
        layoutStarted = false;
    }

    const std::string report = xtension7::preflightReportText(list.rows(), generation, date);
    const std::string header = "Preflight Results\r\rCreated with Corvel Lotvane " + std::to_string(generation) +
                               ".0 for QuarkXPress\r\rDate: " + date + "\r\r";
    FUZZ_CHECK(report.compare(0, header.size(), header) == 0);
    if (carriageReturn) return 0;
    std::vector<xtension7::PreflightRow7> back;
    FUZZ_CHECK(readBack(report, header.size(), back));
    FUZZ_CHECK(back == list.rows());
    return 0;
}
