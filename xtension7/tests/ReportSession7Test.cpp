// The print-log report and the preflight report of generations 7 and 6 as a
// user saves them, through session scripts run by the qxp runner: each goes
// through a hidden scratch project of the host and the host's text export,
// whose save panel the script answers. The written file is read from
// outside.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "XTensionSession.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The date and time of a report, whatever the clock said.
std::string withoutDate(const std::string& report) {
    static const std::regex date("Date: [A-Z][a-z]{2} [A-Z][a-z]{2} \\d{2} \\d{4}  \\d{2}:\\d{2}:\\d{2}[AP]M\r");
    return std::regex_replace(report, date, "Date: <date>\r");
}

struct Generation {
    const char* host;
    const char* bundle;
    const char* version;
};

class ReportSession7Test : public xtension7test::XTensionSession, public ::testing::WithParamInterface<Generation> {
protected:
    ReportSession7Test() : XTensionSession(GetParam().host, GetParam().bundle) {}
};

TEST_P(ReportSession7Test, ThePrintLogIsSavedThroughTheHostsTextExport) {
    const std::string report = home() + "/Print Log.txt";
    ASSERT_EQ(run(savePdf(example("Poster.qxp")) +
                  "click Print\nwait 1\nwait 1\nwait 1\n"
                  "save \"" +
                  report +
                  "\"\n"
                  "click \"Save Print Log...\"\n"
                  "dump panels\n"
                  "click Close\n"),
              0)
        << errors;
    const std::string text = fileText(report);
    EXPECT_EQ(withoutDate(text), std::string("Print Log\r\rCreated with Corvel Lotvane ") + GetParam().version +
                                     " for QuarkXPress\r\rDate: <date>\r\r"
                                     "\r**Batch File: Poster.qxp\r\rLayout: Poster\rOutput File: Poster_000.pdf\r"
                                     "Status: OK\r\r")
        << shown;
    // The host asked where, with its own panel.
    EXPECT_NE(shown.find("save panel \"Save text as:\" answered"), std::string::npos) << shown;
}

TEST_P(ReportSession7Test, ACancelledExportWritesNothingAndSaysNothing) {
    ASSERT_EQ(run(savePdf(example("Poster.qxp")) + "click Print\nwait 1\nwait 1\n"
                                                   "cancel-panel save\n"
                                                   "click \"Save Print Log...\"\n"
                                                   "dump alerts\n"
                                                   "click Close\n"),
              0)
        << errors;
    EXPECT_EQ(shown.find("alert "), std::string::npos) << shown;
    EXPECT_EQ(written(), std::vector<std::string>{"Poster_000.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Generations, ReportSession7Test,
                         ::testing::Values(Generation{"9", "Corvel Lotvane 7.xnt", "7.0"},
                                           Generation{"8", "Corvel Lotvane 6.xnt", "6.0"}),
                         [](const auto& info) { return std::string("qxp") + info.param.host; });

}  // namespace
