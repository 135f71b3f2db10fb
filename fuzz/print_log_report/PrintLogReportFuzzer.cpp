// The generation-7 print log and its saved report, over arbitrary document,
// layout and output names and status texts (names come from the documents
// and the user's naming rules).
//
// Input: NUL-separated texts in groups of four: document, layout, output
// name, status text. A group with a document name starts a document; one
// without adds a further layout to the current document.
//
// Properties:
// - the report starts with its header and date;
// - when no text holds a carriage return, the report reads back into exactly
//   the log's rows (document on a document's first row, layout, output,
//   status), so no name can add, drop or shift a line of another row.

#include "FuzzSupport.h"

#include <string>
#include <string_view>
#include <vector>

#include "xtension7/PrintLog.h"
#include "xtension7/PrintStatus7.h"

namespace {

struct Row {
    std::string document, layout, output, status;
    bool operator==(const Row&) const = default;
};

// Takes `prefix` and the text up to `end` from the front of `rest`.
bool take(std::string_view& rest, std::string_view prefix, std::string_view end, std::string& out) {
    if (rest.substr(0, prefix.size()) != prefix) return false;
    rest.remove_prefix(prefix.size());
    const std::size_t stop = rest.find(end);
    if (stop == std::string_view::npos) return false;
    out = std::string(rest.substr(0, stop));
    rest.remove_prefix(stop + end.size());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> fields;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            fields.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    fields.push_back(current);
    fields.resize((fields.size() + 3) / 4 * 4);

    xtension7::PrintLog log;
    log.begin(false);
    bool carriageReturn = false;
    for (std::size_t i = 0; i < fields.size(); i += 4) {
        for (std::size_t k = i; k < i + 4; ++k) carriageReturn |= fields[k].find('\r') != std::string::npos;
        if (!fields[i].empty() || log.rows().empty()) log.addDocumentEntry(fields[i], 1, 1);
        log.addLayoutEntry(fields[i + 1]);
        log.addOutputFileEntry(fields[i + 2]);
        log.setLastEntryStatus(xtension7::status7::kMessage, fields[i + 3]);
    }

    const std::string date = "Thu Mar 05 2015  02:07:00PM";
    const std::string report = xtension7::printLogReportText(log.rows(), 7, date);
    const std::string head = "Print Log\r\rCreated with Corvel Lotvane 7.0 for QuarkXPress\r\rDate: " + date + "\r\r";
    FUZZ_CHECK(report.compare(0, head.size(), head) == 0);
    if (carriageReturn) return 0;

    std::vector<Row> read;
    std::string_view rest(report);
    rest.remove_prefix(head.size());
    while (!rest.empty()) {
        Row row;
        if (rest.substr(0, 1) == "\r") FUZZ_CHECK(take(rest, "\r**Batch File: ", "\r\r", row.document));
        if (rest.substr(0, 8) == "Layout: ") FUZZ_CHECK(take(rest, "Layout: ", "\r", row.layout));
        if (rest.substr(0, 13) == "Output File: ") FUZZ_CHECK(take(rest, "Output File: ", "\r", row.output));
        FUZZ_CHECK(take(rest, "Status: ", "\r\r", row.status));
        read.push_back(row);
    }
    std::vector<Row> expected;
    for (const auto& r : log.rows().rows())
        expected.push_back({r.documentPath, r.layoutName, r.exportFileName, r.message});
    FUZZ_CHECK(read == expected);
    return 0;
}
