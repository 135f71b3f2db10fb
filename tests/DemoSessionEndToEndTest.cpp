// The demo as the README runs it: the qxp runner plays examples/demo.session
// on copies of the example documents, and every layout comes out as a PDF
// file beside the saved print log.

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

#include "EndToEndSupport.h"
#include "qxp/Runner.h"

namespace {

namespace fs = std::filesystem;

class DemoSession : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        work = home() + "/work";
        fs::create_directories(work);
        fs::copy(std::string(LOTVANE_SOURCE_DIR) + "/examples", work + "/examples", fs::copy_options::recursive);
        fs::create_directories(work + "/out");
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(work.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(previous), 0); }

    std::string work;
    char previous[4096] = {};
};

TEST_F(DemoSession, EveryLayoutOfTheExamplesIsSavedAsPDF) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status =
        qxp::runQxp({"--home", home() + "/home", "--xtension", e2e::kBundle, "examples/demo.session"}, in, out, err);
    ASSERT_EQ(status, 0) << err.str();

    const std::vector<std::pair<std::string, int>> expected = {
        {"Annual Report_Report_004.pdf", 6}, {"Brochure_Layout 1_000.pdf", 3}, {"Catalog_Flyer_003.pdf", 1},
        {"Catalog_Print_001.pdf", 4},        {"Catalog_Tablet_002.pdf", 2},    {"Poster_Poster_005.pdf", 1}};
    std::vector<std::string> names;
    for (const auto& [name, pages] : expected) {
        names.push_back(name);
        EXPECT_EQ(e2e::pdfPageCount(work + "/out/" + name), pages) << name;
    }
    names.emplace_back("Print Log.txt");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(e2e::fileNames(work + "/out"), names);

    // Sections name the report's pages: roman front matter, then 1, 2, 3.
    const auto report = e2e::pdfPageTexts(work + "/out/Annual Report_Report_004.pdf");
    ASSERT_EQ(report.size(), 6u);
    EXPECT_NE(report[2].find("iii"), std::string::npos) << report[2];
    EXPECT_NE(report[3].find("Annual Report 2015 - Corvel Outdoor Ltd"), std::string::npos) << report[3];

    const std::string log = e2e::readFile(work + "/out/Print Log.txt");
    EXPECT_NE(log.find("**Batch File: Logos.qxl\r\rStatus: \uFFFC  Failed: Can't print libraries."), std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '*'), 2 * 5);
}

}  // namespace
