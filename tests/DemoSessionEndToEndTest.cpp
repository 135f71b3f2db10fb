// The demo as the README runs it: each deliverable's session of examples/
// played by its runner on copies of the example documents, from a folder laid
// out as the repository's top one, each batch written into its own folder of
// out/ beside its saved print log.

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

#include "EndToEndSupport.h"
#include "indesignrunner/Session.h"
#include "qxp/Runner.h"

namespace {

namespace fs = std::filesystem;

using Outputs = std::vector<std::pair<std::string, int>>;  // PDF file name, pages

// The folders of out/, one per deliverable, sorted by name.
const std::vector<std::string> kFolders = {"indesign5", "indesign6", "indesign7", "indesign8", "indesign9",
                                           "xtension6", "xtension7", "xtension8", "xtension9"};

class DemoSession : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        work = home() + "/work";
        fs::create_directories(work);
        fs::copy(std::string(LOTVANE_SOURCE_DIR) + "/examples", work + "/examples", fs::copy_options::recursive);
        // As scripts/demo does: a folder panel only takes folders that exist.
        for (const std::string& folder : kFolders) fs::create_directories(work + "/out/" + folder);
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(work.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(previous), 0); }

    // The folder of out/ holds exactly these PDF files, each with its page
    // count, and the print log when `withLog`; nothing strays into out/
    // itself or another deliverable's folder.
    void expectOutputs(const std::string& deliverable, const Outputs& expected, bool withLog) const {
        EXPECT_EQ(e2e::fileNames(work + "/out"), kFolders);
        for (const std::string& other : kFolders) {
            if (other != deliverable) {
                EXPECT_TRUE(e2e::fileNames(work + "/out/" + other).empty()) << other;
            }
        }
        const std::string folder = work + "/out/" + deliverable;
        std::vector<std::string> names;
        for (const auto& [name, pages] : expected) {
            names.push_back(name);
            EXPECT_EQ(e2e::pdfPageCount(folder + "/" + name), pages) << name;
        }
        if (withLog) names.emplace_back("Print Log.txt");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(e2e::fileNames(folder), names);
    }

    std::string work;
    char previous[4096] = {};
};

// ---- the XTensions in the simulated QuarkXPress ----

struct XTensionRun {
    const char* folder;
    const char* hostVersion;
    const char* bundle;
    const char* session;
    const char* statusIcon;  // what starts a log entry's status: the icon's placeholder, or nothing
};
void PrintTo(const XTensionRun& run, std::ostream* os) { *os << run.folder; }

class XTensionDemo : public DemoSession, public ::testing::WithParamInterface<XTensionRun> {};

TEST_P(XTensionDemo, EveryLayoutOfTheExamplesIsSavedAsPDFBesideThePrintLog) {
    const XTensionRun& run = GetParam();
    std::istringstream in;
    std::ostringstream out, err;
    const int status = qxp::runQxp({"--version", run.hostVersion, "--home", home() + "/home", "--xtension",
                                    std::string(LOTVANE_BUNDLE_DIR) + "/" + run.bundle, run.session},
                                   in, out, err);
    ASSERT_EQ(status, 0) << err.str();

    expectOutputs(run.folder,
                  {{"Annual Report_Report_004.pdf", 6},
                   {"Brochure_Layout 1_000.pdf", 3},
                   {"Catalog_Flyer_003.pdf", 1},
                   {"Catalog_Print_001.pdf", 4},
                   {"Catalog_Tablet_002.pdf", 2},
                   {"Poster_Poster_005.pdf", 1}},
                  true);

    const std::string folder = work + "/out/" + run.folder;
    // Sections name the report's pages: roman front matter, then 1, 2, 3.
    const auto report = e2e::pdfPageTexts(folder + "/Annual Report_Report_004.pdf");
    ASSERT_EQ(report.size(), 6u);
    EXPECT_NE(report[2].find("iii"), std::string::npos) << report[2];
    EXPECT_NE(report[3].find("Annual Report 2015 - Corvel Outdoor Ltd"), std::string::npos) << report[3];

    const std::string log = e2e::readFile(folder + "/Print Log.txt");
    EXPECT_NE(log.find(std::string("**Batch File: Logos.qxl\r\rStatus: ") + run.statusIcon +
                       "Failed: Can't print libraries."),
              std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '*'), 2 * 5);
}

INSTANTIATE_TEST_SUITE_P(
    Generations, XTensionDemo,
    ::testing::Values(XTensionRun{"xtension9", "2016", "Corvel Lotvane 9.xnt", "examples/demo.session", "\uFFFC  "},
                      XTensionRun{"xtension8", "10", "Corvel Lotvane 8.xnt", "examples/xtension8-output.session", ""}),
    [](const auto& info) { return std::string(info.param.folder); });

// The generation-7 XTension in QuarkXPress 9: the same batch from its main
// dialog; its project names keep their extension, and its print log has no
// status icons.
TEST_F(DemoSession, Generation7SavesEveryLayoutOfTheExamplesAsPDFBesideThePrintLog) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status =
        qxp::runQxp({"--version", "9", "--home", home() + "/home", "--xtension",
                     std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt", "examples/xtension7-output.session"},
                    in, out, err);
    ASSERT_EQ(status, 0) << err.str();

    expectOutputs("xtension7",
                  {{"Annual Report.qxp_Report_004.pdf", 6},
                   {"Brochure.qxp_Layout 1_000.pdf", 3},
                   {"Catalog.qxp_Flyer_003.pdf", 1},
                   {"Catalog.qxp_Print_001.pdf", 4},
                   {"Catalog.qxp_Tablet_002.pdf", 2},
                   {"Poster.qxp_Poster_005.pdf", 1}},
                  true);
    const std::string log = e2e::readFile(work + "/out/xtension7/Print Log.txt");
    EXPECT_EQ(log.rfind("Print Log\r\rCreated with Corvel Lotvane 7.0 for QuarkXPress\r\rDate: ", 0), 0u) << log;
    EXPECT_NE(log.find("**Batch File: Logos.qxl\r\rStatus: Failed: Can't print libraries."), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '*'), 2 * 5);
}

// The generation-6 XTension in QuarkXPress 8: the listed examples sorted by
// a click on the list's header, then output in that order.
TEST_F(DemoSession, Generation6SavesEveryLayoutOfTheSortedExamplesAsPDFBesideThePrintLog) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status =
        qxp::runQxp({"--version", "8", "--home", home() + "/home", "--xtension",
                     std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 6.xnt", "examples/xtension6-output.session"},
                    in, out, err);
    ASSERT_EQ(status, 0) << err.str();

    expectOutputs("xtension6",
                  {{"Annual Report.qxp_Report_000.pdf", 6},
                   {"Brochure.qxp_Layout 1_001.pdf", 3},
                   {"Catalog.qxp_Flyer_004.pdf", 1},
                   {"Catalog.qxp_Print_002.pdf", 4},
                   {"Catalog.qxp_Tablet_003.pdf", 2},
                   {"Poster.qxp_Poster_005.pdf", 1}},
                  true);
    const std::string log = e2e::readFile(work + "/out/xtension6/Print Log.txt");
    EXPECT_EQ(log.rfind("Print Log\r\rCreated with Corvel Lotvane 6.0 for QuarkXPress\r\rDate: ", 0), 0u) << log;
    EXPECT_NE(log.find("**Batch File: Logos.qxl\r\rStatus: Failed: Can't print libraries."), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '*'), 2 * 5);
}

// ---- the InDesign applications beside the simulated InDesign ----

struct InDesignRun {
    const char* folder;
    const char* bundle;  // empty: the runner's own, Lotvane9ID.app
    const char* session;
    bool savesLog;
};
void PrintTo(const InDesignRun& run, std::ostream* os) { *os << run.folder; }

class InDesignDemo : public DemoSession, public ::testing::WithParamInterface<InDesignRun> {};

TEST_P(InDesignDemo, EveryExampleDocumentIsSavedAsPDF) {
    const InDesignRun& run = GetParam();
    std::vector<std::string> args = {"--home", home() + "/home"};
    if (*run.bundle) args.insert(args.end(), {"--bundle", std::string(LOTVANE_BUNDLE_DIR) + "/" + run.bundle});
    args.emplace_back(run.session);
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(indesignrunner::runIndesignRunner(args, in, out, err), 0) << err.str() << out.str();

    // The generation-8 and 7 applications preflight by default: the catalogue
    // (overflowing text) fails, and the session has it output anyway.
    expectOutputs(run.folder,
                  {{"Annual Report_001.pdf", 12}, {"Business Card_002.pdf", 1}, {"Spring Catalogue_000.pdf", 4}},
                  run.savesLog);
    const std::string folder = work + "/out/" + run.folder;
    const auto catalogue = e2e::pdfPageTexts(folder + "/Spring Catalogue_000.pdf");
    ASSERT_EQ(catalogue.size(), 4u);
    EXPECT_NE(catalogue[1].find("Garden furniture"), std::string::npos) << catalogue[1];

    if (run.savesLog) {
        const std::string log = e2e::readFile(folder + "/Print Log.txt");
        for (const char* name : {"Spring Catalogue", "Annual Report", "Business Card"})
            EXPECT_NE(log.find(std::string("**Batch File: ") + name + ".indd\r\rOutput File: " + name),
                      std::string::npos)
                << name << "\n"
                << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '*'), 2 * 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Generations, InDesignDemo,
    ::testing::Values(InDesignRun{"indesign9", "", "examples/indesign-output.session", true},
                      InDesignRun{"indesign8", "Lotvane8ID.app", "examples/indesign8-output.session", false},
                      InDesignRun{"indesign7", "Lotvane7ID.app", "examples/indesign7-output.session", false},
                      InDesignRun{"indesign6", "Lotvane6ID.app", "examples/indesign6-output.session", false},
                      InDesignRun{"indesign5", "Lotvane5ID.app", "examples/indesign5-output.session", false}),
    [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
