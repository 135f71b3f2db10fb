// The generation-7 batch through the simulated QuarkXPress 9 and the shared
// output adapter, with the settings record set as the main dialog leaves it:
// the PDF and PostScript files it writes (pages, slug text), the print jobs
// it spools (job names) and the print log's rows.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"
#include "carbon/Files.h"
#include "carbon/testing/FileSpecs.h"
#include "foundation/Clock.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/PrintSetup.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"
#include "xtension7/PrintLog.h"
#include "xtension7/PrintLoop.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTSetup.h"

namespace {

using namespace xtension7;
namespace fs = std::filesystem;

const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";
const std::string kExamples = std::string(LOTVANE_SOURCE_DIR) + "/examples/";

// Returns what the command wrote to standard output. A pipe that cannot be opened gives an empty
// string and the exit status is dropped, so callers judge a command by its text alone.
std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// Gives -1 when pdfinfo reports no page count, for instance for a missing file, and no test
// expects that number. The 6 skips the characters of the label itself, and atoi passes over the
// blanks that follow.
int pdfPages(const std::string& path) {
    const std::string info = commandOutput("pdfinfo '" + path + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class BatchOutputLinkedTest : public testsupport::ProcessTest {
protected:
    BatchOutputLinkedTest() {
        qxphost::HostOptions options;
        options.version = "9";
        qxp = std::make_unique<qxphost::Host>(options);
        // The activation function linked into this test is handed over directly along with the
        // bundle's path.
        loaded = qxp->loadXTension(kBundle, XTActivate);
        out = home() + "/out";
        fs::create_directories(out);
        // Set after loading, because setup ends by loading the stored preferences into the same
        // record.
        G_USERPREFS().setFlag("frontDocumentFirst", true);
    }
    void openExample(const std::string& name) {
        ASSERT_EQ(qxp->documents().openFile(kExamples + name, xdk::kOpenFlagsNormal), xdk::kNoErr);
    }
    // The entry goes in at the old count and the count is raised afterwards: with one document
    // listed, the next is stored at index 1 and the count becomes 2.
    void listExample(const std::string& name) {
        const std::size_t index = G_USERPREFS().documentCount();
        G_USERPREFS().setDocument(index, {carbon::testing::specOfPath(kExamples + name), true, false});
        G_USERPREFS().setNumber("documentCount", static_cast<std::int32_t>(index + 1));
    }
    // Format 0 writes PostScript and 1 writes PDF. Output kind 1 saves to a file, where the spool
    // test below uses 2 to print.
    void saveTo(int format) {
        G_USERPREFS().setFlag("saveOn", true);
        G_USERPREFS().setNumber("outputKind", 1);
        G_USERPREFS().setNumber("saveFileFormat", format);
        G_USERPREFS().setFlag("saveFolderChosen", true);
        G_USERPREFS().setFileSpec("saveFolder", carbon::testing::specOfPath(out));
    }
    std::vector<std::string> statuses() const {
        std::vector<std::string> s;
        for (const auto& row : G_PRINTLOG().rows().rows()) s.push_back(row.message);
        return s;
    }

    std::unique_ptr<qxphost::Host> qxp;
    // Asserted at the start of each test, since a constructor cannot use the fatal assertions that
    // would end the test.
    qxphost::LoadResult loaded;
    std::string out;
};

TEST_F(BatchOutputLinkedTest, EveryLayoutAsPDFWithTheSlugOnItsPages) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    // Fixes the time the slug prints: 14:07 appears below as 02:07:00PM and the date as 03/05/15.
    foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2015, 3, 5, 14, 7));
    openExample("Brochure.qxp");
    listExample("Catalog.qxp");
    listExample("Logos.qxl");
    saveTo(1);
    G_USERPREFS().setFlag("everyLayout", true);
    G_USERPREFS().setFlag("slugOn", true);

    PrintLoop();

    // The brochure gives one layout and the catalogue three, so the file numbers run from 000 to
    // 003 across both documents. The library adds a row but no file.
    EXPECT_EQ(statuses(), (std::vector<std::string>{"OK", "OK", "OK", "OK", "Failed: Can't print libraries."}));
    EXPECT_EQ(pdfPages(out + "/Layout 1_000.pdf"), 3);
    EXPECT_EQ(pdfPages(out + "/Print_001.pdf"), 4);
    EXPECT_EQ(pdfPages(out + "/Tablet_002.pdf"), 2);
    EXPECT_EQ(pdfPages(out + "/Flyer_003.pdf"), 1);
    const std::string text = commandOutput("pdftotext -layout '" + out + "/Tablet_002.pdf' - 2>/dev/null");
    // Each page carries its own page name.
    const auto first = text.find("Catalog.qxp:Tablet; 03/05/15; 02:07:00PM; Page 1");
    const auto second = text.find("Catalog.qxp:Tablet; 03/05/15; 02:07:00PM; Page 2");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(second, std::string::npos) << text;
    // Compares positions in the extracted text, so the slug of page 1 has to come before that of
    // page 2.
    EXPECT_LT(first, second);
    // The run closed the catalogue it opened; the brochure stays open.
    EXPECT_EQ(qxp->documents().openDocumentCount(), 1);
}

TEST_F(BatchOutputLinkedTest, PostScriptFilesAndAPageRange) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    openExample("Brochure.qxp");
    saveTo(0);
    // Selection 2 takes the pages from pageRangeText, here two pages of the brochure's three.
    G_USERPREFS().setNumber("pageSelection", 2);
    G_USERPREFS().setText("pageRangeText", "3, 1");
    PrintLoop();
    EXPECT_EQ(statuses(), std::vector<std::string>{"OK"});
    const std::string ps = out + "/Layout 1_000.ps";
    ASSERT_TRUE(fs::exists(ps));
    const std::string pdf = home() + "/check.pdf";
    // The pages are counted by converting the PostScript to PDF. A failed conversion needs no
    // check of its own, because pdfPages then returns -1.
    commandOutput("ps2pdf '" + ps + "' '" + pdf + "' 2>/dev/null");
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST_F(BatchOutputLinkedTest, PrintingRenamedJobsToTheSpool) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    openExample("Catalog.qxp");
    G_USERPREFS().setFlag("everyLayout", true);
    G_USERPREFS().setFlag("renameOn", true);
    G_USERPREFS().setNumber("outputKind", 2);
    PrintLoop();
    const auto jobs = render::readSpool(qxphost::spoolFolder(qxphost::defaultPrinter().name));
    // Fatal on purpose: the lines below index up to jobs[2].
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].jobName, "Print_000.qxd");
    EXPECT_EQ(jobs[2].jobName, "Flyer_002.qxd");
    // The same four pages that the Print layout has as a PDF in the first test.
    EXPECT_EQ(jobs[0].pageNames.size(), 4u);
}

}  // namespace
