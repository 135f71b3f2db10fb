// What is on the output a run produces: the pages a page range selects, the
// slug beside the registration marks, plates of separations, the saved
// print log, and the host's own print after a run.

#include "EndToEndSupport.h"

#include "foundation/Clock.h"

namespace {

using e2e::HostSession;

// Each test starts the host, writes a small project, and drives the main window inside session.
// Afterwards it looks at two sides of the result: the text in the PDF files under output, and the
// job the simulated host recorded. The clock is a member so that the time stays fixed for the
// whole test.
class OutputContent : public HostSession {
protected:
    // 2016-01-05 15:04:05 UTC: the date and time every slug and log shows.
    foundation::ScopedFixedClock clock{foundation::timePointFromUtc(2016, 1, 5, 15, 4, 5)};
};

// The lines of a page's text, trimmed, without empty ones.
std::vector<std::string> lines(const std::string& page) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The bound includes page.size() because a text ending in a line break leaves start exactly
    // there. That last pass yields an empty line, which is dropped, and start then moves past the
    // end. substr accepts a start equal to the size but throws beyond it.
    while (start <= page.size()) {
        std::size_t end = page.find('\n', start);
        if (end == std::string::npos) end = page.size();
        std::string line = page.substr(start, end - start);
        const auto first = line.find_first_not_of(' ');
        // Only spaces are trimmed. For "  2 " first and last are both 2, the length is 2 - 2 + 1 =
        // 1, and "2" is stored. A line of spaces alone has no first character and is skipped.
        if (first != std::string::npos) out.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return out;
}

// Matches a complete trimmed line. A plain search for "2" would also succeed on "Text of page 2"
// and prove nothing about the page's own name.
bool hasLine(const std::string& page, const std::string& line) {
    const auto all = lines(page);
    return std::find(all.begin(), all.end(), line) != all.end();
}

TEST_F(OutputContent, APageRangeSelectsPagesByName) {
    start();
    const std::string nine = writeDocument("Nine.qxp", e2e::pagesProject(9));
    session([&](automation::User::Steps& s) {
        addFiles(s, {nine});
        saveToFolder(s, output);
        s.selectMatrixCell("pageTypeMatrix", "Range");
        // "2-4, 7" mixes a span with a single page and has a space after the comma. It selects 2,
        // 3, 4 and 7, so four of the nine pages are printed.
        s.replaceText("rangeTextField", "2-4, 7");
        run(s, 1);
    });
    const std::string pdf = output + "/Layout 1_000.pdf";
    ASSERT_EQ(e2e::pdfPageCount(pdf), 4);
    const auto pages = e2e::pdfPageTexts(pdf);
    // Must hold before the loop, which uses the page index to read the four entries of names.
    ASSERT_EQ(pages.size(), 4u);
    const char* names[] = {"2", "3", "4", "7"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(hasLine(pages[i], names[i])) << pages[i];
        EXPECT_TRUE(hasLine(pages[i], std::string("Text of page ") + names[i])) << pages[i];
    }
}

TEST_F(OutputContent, AnInvalidPageRangePrintsAllPagesWithItsMessage) {
    start();
    const std::string nine = writeDocument("Nine.qxp", e2e::pagesProject(9));
    // What the log shows while the host is busy with the job.
    std::vector<std::string> rowsDuringJob;
    // The message is visible only while the job is running, so the observer copies the table at
    // that moment. It captures the vector by reference, which is why the vector is declared
    // outside the session.
    host->printing().setJobObserver([&](const xdk::XTPrintJob&) { rowsDuringJob = tableRows("printLogTableView"); });
    session([&](automation::User::Steps& s) {
        addFiles(s, {nine});
        saveToFolder(s, output);
        s.selectMatrixCell("pageTypeMatrix", "Range");
        s.replaceText("rangeTextField", "x");
        run(s, 1);
    });
    EXPECT_EQ(e2e::pdfPageCount(output + "/Layout 1_000.pdf"), 9);
    ASSERT_EQ(rowsDuringJob.size(), 1u);
    EXPECT_NE(rowsDuringJob[0].find("Printing all pages. Invalid page in page range: 'x'"), std::string::npos)
        << rowsDuringJob[0];
    const auto rows = tableRows("printLogTableView");
    // Still one row: the finished status takes the place of the message instead of adding a line.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("OK"), std::string::npos) << rows[0];
}

TEST_F(OutputContent, TheDefaultSlugNamesProjectLayoutDateTimeAndPage) {
    start();
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(3));
    session([&](automation::User::Steps& s) {
        addFiles(s, {brochure});
        saveToFolder(s, output);
        s.setCheckBox("activateCustomSlugButton", true);
        run(s, 1);
    });
    const auto pages = e2e::pdfPageTexts(output + "/Layout 1_000.pdf");
    ASSERT_EQ(pages.size(), 3u);
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(pages[static_cast<std::size_t>(page - 1)].find("Brochure.qxp:Layout 1; 01/05/16; 03:04:05PM; Page " +
                                                                 std::to_string(page)),
                  std::string::npos)
            << pages[static_cast<std::size_t>(page - 1)];
    // The slug's characters went into the job as Helvetica 12-point glyphs.
    const auto& job = host->printing().lastJob();
    ASSERT_TRUE(job);
    ASSERT_EQ(job->registrationTexts.size(), 3u);
    // The recorded text starts with a space that belongs to the slug. The search in the PDF text
    // above leaves it out, so only this check covers it.
    EXPECT_EQ(job->registrationTexts[0], u" Brochure.qxp:Layout 1; 01/05/16; 03:04:05PM; Page 1");
    ASSERT_EQ(job->fontsUsed.size(), 1u);
    // Font sizes in a job are fixed-point numbers, so 12 points is 12 times kFixedOne.
    EXPECT_EQ(job->fontsUsed[0].second, 12 * xdk::kFixedOne);
    // Multiplying the first slug's length by three works only because pages 1 to 3 all have one
    // digit. With a tenth page the lengths would differ and would have to be summed.
    EXPECT_EQ(job->glyphs.size(), 3 * job->registrationTexts[0].size());
}

TEST_F(OutputContent, SeparationsPutEachPlateOnItsSheet) {
    start();
    // Two pages with five plates each give the ten sheets expected below. The spot colour has to
    // be declared in colors as well as named among the plates.
    const std::string poster = writeDocument(
        "Poster.qxp", R"({"type": "project", "colors": ["Spot Orange"], "layouts": [{"name": "Poster", "pages": 2,
          "print": {"separations": true, "plates": ["Cyan", "Magenta", "Yellow", "Black", "Spot Orange"]}}]})");
    session([&](automation::User::Steps& s) {
        addFiles(s, {poster});
        saveToFolder(s, output);
        s.setCheckBox("activateCustomSlugButton", true);
        s.setCheckBox("slugPlateColorButton", true);
        run(s, 1);
    });
    const auto pages = e2e::pdfPageTexts(output + "/Poster_000.pdf");
    ASSERT_EQ(pages.size(), 10u);
    const char* plates[] = {"Cyan", "Magenta", "Yellow", "Black", "Spot Orange"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Sheets run through all plates of a page before the next page starts. Sheet index 7 gives
        // 7 % 5 = 2, Yellow, and 7 / 5 + 1 = 2, page 2.
        const std::string plate = plates[i % 5];
        EXPECT_NE(pages[i].find("; Page " + std::to_string(i / 5 + 1) + "; Plate " + plate), std::string::npos)
            << pages[i];
    }
}

TEST_F(OutputContent, TheSavedPrintLogReadsAsExpected) {
    start();
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(2));
    // A library cannot be printed, so the log also gets a failed entry, which has neither a layout
    // nor an output file line.
    const std::string library = writeDocument("Logos.qxl", R"({"type": "library"})");
    const std::string logPath = output + "/Print Log.txt";
    session([&](automation::User::Steps& s) {
        addFiles(s, {brochure, library});
        saveToFolder(s, output);
        run(s, 2);
        // The answer is a step of its own ahead of the click, because the panel opens during the
        // click and needs its path by then.
        s.run("answer the save panel", [&](automation::User& a) { a.answerNextSavePanel(logPath); });
        s.click("savePrintLogButton");
    });
    // Classic Mac line ends; a status with its icon starts with U+FFFC.
    const std::string expected =
        "Print Log\r\r"
        "Created with Corvel Lotvane for QuarkXPress\r\r"
        "Date: Tuesday, January 5, 2016 at 3:04 PM\r\r"
        "===============================================\r"
        "\r\r**Batch File: Brochure.qxp\r\r"
        "Layout: Layout 1\r"
        "Output File: Layout 1_000.pdf\r"
        "Status: \uFFFC  OK\r\r"
        "\r\r**Batch File: Logos.qxl\r\r"
        "Status: \uFFFC  Failed: Can't print libraries.\r\r";
    EXPECT_EQ(e2e::readFile(logPath), expected);
}

TEST_F(OutputContent, APrintFromTheHostMenuAfterARunCarriesOnlyTheHostsText) {
    start();
    const std::string brochure = writeDocument("Brochure.qxp", e2e::pagesProject(1));
    // The project is opened in the host and not added to the list, so the run prints the current
    // project. No output folder is set either, so the job goes to the spool, where the later check
    // counts it as the first of two.
    open(brochure);
    session([&](automation::User::Steps& s) {
        s.setCheckBox("activateCustomSlugButton", true);
        run(s, 1);
    });
    ASSERT_TRUE(host->printing().lastJob());
    EXPECT_EQ(host->printing().lastJob()->registrationTexts,
              std::vector<std::u16string>{u" Brochure.qxp:Layout 1; 01/05/16; 03:04:05PM; Page 1"});

    user().chooseMenuItem("File/Print...");
    const auto jobs = spool();
    ASSERT_EQ(jobs.size(), 2u);
    ASSERT_TRUE(host->printing().lastJob());
    // Exact equality shows that the host's own line is the only registration text; a slug left
    // over from the run would be a second entry.
    EXPECT_EQ(host->printing().lastJob()->registrationTexts,
              std::vector<std::u16string>{u"Brochure.qxp - Layout 1 - Page 1 - 01/05/16 15:04"});
    EXPECT_TRUE(host->printing().lastJob()->glyphs.empty());
    // The spooled file of the second job is turned into text by Ghostscript, so the check covers
    // what would reach the paper and not only the host's record of the job.
    const auto pages = e2e::commandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " +
                                          e2e::quoted(qxphost::spoolFolder(jobs[1].printerName) + "/" + jobs[1].file));
    EXPECT_NE(pages.find("Brochure.qxp - Layout 1 - Page 1 - 01/05/16 15:04"), std::string::npos) << pages;
    EXPECT_EQ(pages.find("Brochure.qxp:Layout 1;"), std::string::npos) << pages;
}

}  // namespace
