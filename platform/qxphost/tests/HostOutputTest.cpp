// The host's output path as the print, output-style and slug groups serve
// it, without an XTension: a registration of the test's own shapes each job.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "HostTestSupport.h"
#include "foundation/Clock.h"
#include "qxphost/Diagnostics.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"
#include "render/Spool.h"
#include "testsupport/ProcessTest.h"
#include "xdk/CallbackRecords.h"
#include "xdk/Kit.h"

namespace {

using namespace qxphost;
namespace fs = std::filesystem;

// The registered callbacks are free functions with one untyped parameter and cannot capture
// anything, so a test hands them its locals through this global. While it is empty, the job keeps
// the settings the host gave it.
std::function<void(xdk::PrintJobRef)> gShapeJob;
// Run by the job-name, page-info and glyph-collection registrations.
std::map<xdk::CBCode, std::function<void()>> gDuringJob;

xdk::XTError onJobInfo(void* param) {
    if (gShapeJob) gShapeJob(static_cast<xdk::JobInfoCBRec*>(param)->job);
    return xdk::kNoErr;
}

// The parameter is ignored, so the callback code is a template argument: each code gets a function
// of its own that looks up its own entry. A code without an entry, or with an empty function, does
// nothing and still succeeds.
template <xdk::CBCode code>
xdk::XTError during(void*) {
    if (const auto it = gDuringJob.find(code); it != gDuringJob.end() && it->second) it->second();
    return xdk::kNoErr;
}

class HostOutputTest : public testsupport::ProcessTest {
protected:
    void SetUp() override { gShapeJob = nullptr; }
    // The stored functions capture locals of the test body by reference, and those are gone by
    // now. Clearing both globals here, while the host still exists, keeps a late callback or the
    // next test from calling into them.
    void TearDown() override {
        gShapeJob = nullptr;
        gDuringJob.clear();
    }

    // Called by the test and not by SetUp, so that a test can choose its options first. It must
    // come before openPages, group and setOutputFile, which use the host without checking for
    // null. The registrations have a null owner because there is no XTension to own them.
    void start(HostOptions options = {}) {
        host = std::make_unique<Host>(std::move(options));
        auto add = [&](xdk::CBCode code, xdk::XTCallbackProc proc) {
            host->callbacks().add(nullptr, xdk::fourCC("TEST"), code, proc, {}, xdk::kCBActive, xdk::kPriorityNormal);
        };
        add(xdk::cbcode::kPrintJobInfo, onJobInfo);
        add(xdk::cbcode::kPrintJobName, during<xdk::cbcode::kPrintJobName>);
        add(xdk::cbcode::kPageInfo, during<xdk::cbcode::kPageInfo>);
        add(xdk::cbcode::kGlyphCollection, during<xdk::cbcode::kGlyphCollection>);
    }
    // The table is found by the id that the group type carries, so type and id cannot be
    // mismatched by a caller. The result is dereferenced unchecked: ask only for groups the host
    // provides.
    template <class G>
    const G& group() {
        return *reinterpret_cast<const G*>(host->funcGroup(G::kGroupID));
    }
    // For 3 pages the text becomes {"type": "project", "layouts": [{"pages": 3}]}. The file name
    // is set by hand because nothing is read from disk; without it, jobs would be named Project1
    // and not Test.qxp.
    xdk::DocID openPages(int pages) {
        std::string json = R"({"type": "project", "layouts": [{"pages": )" + std::to_string(pages) + "}]}";
        auto project = parseProject(json);
        project->fileName = "Test.qxp";
        return host->documents().openProject(*project);
    }
    // Names the job's file through an FSSpec, as an XTension does.
    void setOutputFile(xdk::PrintJobRef job, const std::string& path) {
        const auto& strings = *reinterpret_cast<const xdk::XTStringGroup*>(host->funcGroup(xdk::group::kXTString));
        const auto& files = group<xdk::XTFileGroup>();
        xdk::HostStringRef text = xdk::newHostString(strings, path);
        xdk::FileSpecRef file = nullptr;
        // The file spec is released as soon as the job has been given it, before the output is
        // written, so the job must not depend on the caller's reference. The text is released
        // whether or not a file spec could be made.
        if (files.fileSpecFromPath(text, &file) == xdk::kNoErr) {
            group<xdk::XTPrintGroup>().setOutputFile(job, file);
            files.releaseFileSpec(file);
        }
        strings.release(text);
    }

    std::unique_ptr<Host> host;
};

TEST_F(HostOutputTest, AnExportWritesTheFileTheJobNamesAndFailsWithoutOne) {
    start();
    openPages(3);
    const std::string pdf = home() + "/out.pdf";
    // No function shapes the job yet, so it has no output file and the export is refused. The same
    // call succeeds below once a file is named.
    EXPECT_EQ(host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNormal), xdk::kXTErrBadParameter);
    EXPECT_FALSE(fs::exists(pdf));

    gShapeJob = [&](xdk::PrintJobRef job) { setOutputFile(job, pdf); };
    EXPECT_EQ(host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNormal), xdk::kNoErr);
    EXPECT_TRUE(fs::is_regular_file(pdf));
    // No pages were chosen, so the whole layout goes out: three pages, named 1 to 3.
    EXPECT_EQ(host->printing().lastJob()->pageNames, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(host->printing().lastJob()->writtenPath, pdf);

    // A folder in the way: the export fails and says why.
    fs::create_directories(home() + "/busy.pdf");
    gShapeJob = [&](xdk::PrintJobRef job) { setOutputFile(job, home() + "/busy.pdf"); };
    EXPECT_NE(host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNormal), xdk::kNoErr);
    EXPECT_FALSE(host->printing().lastJob()->error.empty());
    // The count covers the failed export as well: a job that ends in an error must give up its
    // file spec too.
    EXPECT_EQ(liveFileSpecCount(), 0);
}

// The history keeps the most recent jobs, oldest first; a job stays where
// it is while it is in the history (ASan sees a read of a moved one).
TEST_F(HostOutputTest, TheJobHistoryKeepsTheMostRecentJobsInOrder) {
    start();
    openPages(1);
    std::int16_t number = 0;
    // Each job carries its number as its copies; without an output file it
    // fails after the callbacks, which is a job of the history all the same.
    gShapeJob = [&](xdk::PrintJobRef job) { group<xdk::XTPrintGroup>().setCopies(job, ++number); };
    const auto run = [&](int jobs) {
        // The result is dropped because these exports are expected to fail for want of an output
        // file. What matters is that each one enters the history.
        for (int k = 0; k < jobs; ++k) host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNoWarnings);
    };
    const auto copiesInHistory = [&] {
        std::vector<int> out;
        for (const xdk::XTPrintJob* job : host->printing().jobs()) out.push_back(job->copies);
        return out;
    };
    const auto numbers = [](int first, int last) {
        std::vector<int> out;
        for (int n = first; n <= last; ++n) out.push_back(n);
        return out;
    };
    constexpr int kHistory = static_cast<int>(HostPrint::kJobHistory);
    EXPECT_EQ(host->printing().lastJob(), nullptr);
    EXPECT_TRUE(host->printing().jobs().empty());

    run(1);
    // This pointer is read again after kHistory - 1 further jobs. The history is then exactly full
    // and the first job is still in it; one more job would push it out and end the pointer's
    // validity.
    const xdk::XTPrintJob* first = host->printing().lastJob();
    ASSERT_NE(first, nullptr);
    run(kHistory - 1);
    EXPECT_EQ(first->copies, 1);
    EXPECT_EQ(copiesInHistory(), numbers(1, kHistory));
    EXPECT_EQ(host->printing().lastJob()->copies, kHistory);

    // The steps push out one job, then a few, then complete one full turn, then replace the whole
    // history with some to spare. With a history of 10 they are 1, 5, 4 and 13, so number ends at
    // 33 and the jobs kept are 24 to 33. The third step needs a history larger than 6.
    for (const int more : {1, 5, kHistory - 6, kHistory + 3}) {
        run(more);
        EXPECT_EQ(copiesInHistory(), numbers(number - kHistory + 1, number)) << number;
        EXPECT_EQ(host->printing().lastJob()->copies, number);
        EXPECT_EQ(host->printing().jobs().back(), host->printing().lastJob());
    }
    // jobCount goes on counting jobs that have left the history, unlike the size of jobs().
    EXPECT_EQ(host->printing().jobCount(), static_cast<std::size_t>(number));
}

// The registration text shows when each sheet was made, in local time: a
// later minute or another time zone shows at once, within one second too.
TEST_F(HostOutputTest, TheRegistrationTextShowsTheLocalTimeOfEachSheet) {
    start();
    openPages(1);
    gShapeJob = [&](xdk::PrintJobRef job) { setOutputFile(job, home() + "/out.pdf"); };
    // The seconds count from 15:04:00 and may pass 60: 65 gives 15:05:05 and 119.5 gives
    // 15:05:59.5. The clock is fixed only for the length of one call, while the time zone stays
    // set until the next one; tzset makes the C library take up the changed variable.
    const auto slugAt = [&](double seconds, const char* zone) {
        foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2016, 1, 5, 15, 4, seconds));
        ::setenv("TZ", zone, 1);
        ::tzset();
        EXPECT_EQ(host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNormal), xdk::kNoErr);
        return host->printing().lastJob()->registrationTexts.at(0);
    };
    EXPECT_EQ(slugAt(5, "UTC"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 15:04");
    // POSIX zone strings count westward, so XST-2 lies two hours ahead of UTC and 15:04 becomes
    // 17:04. The instant is the same as in the calls before and after, so a text remembered by
    // time alone would be wrong here.
    EXPECT_EQ(slugAt(5, "XST-2"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 17:04");
    EXPECT_EQ(slugAt(5, "UTC"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 15:04");
    EXPECT_EQ(slugAt(65, "UTC"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 15:05");
    // The last second of a minute, the first of the next, and a clock set back.
    EXPECT_EQ(slugAt(119.5, "UTC"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 15:05");
    EXPECT_EQ(slugAt(120, "UTC"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 15:06");
    // Going back from 15:06 to 15:04 must give the earlier minute again, so a remembered text may
    // not be kept merely because the time has not advanced.
    EXPECT_EQ(slugAt(59, "UTC"), u"Test.qxp - Layout 1 - Page 1 - 01/05/16 15:04");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

TEST_F(HostOutputTest, AJobIsNamedAfterItsProjectsFileCutToTheRecordsRoom) {
    start();
    gShapeJob = [&](xdk::PrintJobRef job) { setOutputFile(job, home() + "/out.pdf"); };
    struct Case {
        std::string fileName;
        std::u16string jobName;
    };
    // The cut counts UTF-16 units and not UTF-8 bytes. The last name has 254 letters and two
    // accented ones, 256 units in all, and keeps 255 of them; counting bytes would stop earlier or
    // split the accented letter. The empty name is the third project opened and still gives
    // Project1, so projects already closed must not raise the number.
    const Case cases[] = {
        {"Test.qxp", u"Test.qxp"},
        {"Caf\u00e9 \u2013 Men\u00fc.qxp", u"Caf\u00e9 \u2013 Men\u00fc.qxp"},
        {"", u"Project1"},
        {std::string(300, 'n'), std::u16string(xdk::kJobNameCapacity, u'n')},
        {std::string(254, 'n') + "\u00e9\u00e9", std::u16string(254, u'n') + u"\u00e9"},
    };
    for (const Case& c : cases) {
        const xdk::DocID doc = openPages(1);
        // The name is changed after the project was opened, so the job must take it from the
        // document at export time.
        host->documents().find(doc)->project.fileName = c.fileName;
        EXPECT_EQ(host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNormal), xdk::kNoErr);
        EXPECT_EQ(host->printing().lastJob()->jobName, c.jobName) << c.fileName;
        host->documents().closeAll();
    }
}

TEST_F(HostOutputTest, AFileAskedItsTypeIsOpenedFromWhatThatRead) {
    start();
    const std::string path = home() + "/Once.qxp";
    // The stream is a temporary: it is closed, and the text written out, at the end of this
    // statement, before the host reads the file.
    std::ofstream(path) << R"({"type": "project", "layouts": [{"pages": 2}]})";
    const auto& strings = *reinterpret_cast<const xdk::XTStringGroup*>(host->funcGroup(xdk::group::kXTString));
    const auto& files = group<xdk::XTFileGroup>();
    const auto& docs = group<xdk::XTDocGroup>();
    xdk::HostStringRef text = xdk::newHostString(strings, path);
    xdk::FileSpecRef file = nullptr;
    ASSERT_EQ(files.fileSpecFromPath(text, &file), xdk::kNoErr);
    strings.release(text);

    xdk::OSType type = 0;
    EXPECT_EQ(files.fileType(file, &type), xdk::kNoErr);
    EXPECT_EQ(type, xdk::kFileTypeProject);
    // The file changes after its type was read: the opening through the same
    // file spec opens what was read, without reading the file again.
    std::ofstream(path) << "not JSON";
    EXPECT_EQ(docs.openFile(file, xdk::kOpenFlagsNoWarnings), xdk::kNoErr);
    xdk::DocID doc = xdk::kNoDocument;
    ASSERT_EQ(host->documents().currentDocument(&doc), xdk::kNoErr);
    // Two pages can only come from the first content, since the file on disk is no longer JSON by
    // now.
    EXPECT_EQ(host->documents().find(doc)->project.layouts.at(0).pages.size(), 2u);

    // What was read serves one opening: the next one reads the file as it is now.
    host->documents().closeAll();
    // The file spec is the same one, but what it held was used up by the first opening. This one
    // reads the changed file, which is no project, and fails.
    EXPECT_EQ(docs.openFile(file, xdk::kOpenFlagsNoWarnings), xdk::kXTErrNotFound);
    files.releaseFileSpec(file);
    EXPECT_EQ(liveFileSpecCount(), 0);
}

TEST_F(HostOutputTest, PagesOfTheJobAreCheckedAgainstTheLayout) {
    start();
    openPages(5);
    const xdk::LayoutRefValue layout = host->documents().currentLayout()->ref;
    struct Case {
        std::function<void(xdk::PrintJobRef)> set;
        std::vector<std::string> pages;  // empty: the job fails
    };
    const auto& print = group<xdk::XTPrintGroup>();
    // A range is clipped to the layout: 4 to 9 of five pages gives 4 and 5, while 5 to 3 is empty
    // and fails. From a page list, entries of another layout and pages past the end are dropped,
    // but repeats stay, so the first list leaves page 2 twice. The second list names only page 6,
    // so nothing is left and the job fails.
    const Case cases[] = {
        {[&](xdk::PrintJobRef j) { print.setPages(j, nullptr, false, 2, 4); }, {"2", "3", "4"}},
        {[&](xdk::PrintJobRef j) { print.setPages(j, nullptr, false, 4, 9); }, {"4", "5"}},
        {[&](xdk::PrintJobRef j) { print.setPages(j, nullptr, false, 5, 3); }, {}},
        {[&](xdk::PrintJobRef j) { print.setPages(j, nullptr, true, 1, 5); }, {"1", "2", "3", "4", "5"}},
        {[&](xdk::PrintJobRef j) {
             // The list is a local that ends with this function, while the job runs on afterwards,
             // so setPages has to take what it needs before it returns.
             const xdk::Handle list = xdk::makePageList({{layout, 2}, {layout + 99, 1}, {layout, 7}, {layout, 2}});
             print.setPages(j, &list, false, 0, 0);
         },
         {"2", "2"}},
        {[&](xdk::PrintJobRef j) {
             const xdk::Handle list = xdk::makePageList({{layout, 6}});
             print.setPages(j, &list, false, 0, 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        // An output file is named for the failing rows too, so that their failure can only come
        // from the pages.
        gShapeJob = [&](xdk::PrintJobRef job) {
            c.set(job);
            setOutputFile(job, home() + "/pages.pdf");
        };
        const xdk::XTError result = host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNoWarnings);
        EXPECT_EQ(result == xdk::kNoErr, !c.pages.empty());
        EXPECT_EQ(host->printing().lastJob()->pageNames, c.pages);
    }
    EXPECT_TRUE(host->messages().empty()) << "warnings were suppressed";
}

TEST_F(HostOutputTest, ACallbackThatClosesOrShortensTheDocumentFailsTheJob) {
    start();
    const std::string pdf = home() + "/changed.pdf";
    gShapeJob = [&](xdk::PrintJobRef job) { setOutputFile(job, pdf); };
    auto closeCurrent = [&] {
        xdk::DocID doc = xdk::kNoDocument;
        host->documents().currentDocument(&doc);
        host->documents().closeDocument(doc);
    };
    // Leaves the layout of the document being output with one page, in
    // new storage, so that a stale page or layout is never read by chance.
    auto keepOnePage = [&] {
        // The page-info callback can run for more than one sheet, so a layout already cut down, or
        // no current layout at all, is left alone.
        Layout* layout = host->documents().currentLayout();
        if (layout == nullptr || layout->pages.size() < 2) return;
        layout->pages.resize(1);
        layout->pages.shrink_to_fit();
    };
    struct Case {
        const char* what;
        int pages;
        xdk::CBCode when;
        std::function<void()> change;
        const char* error;
    };
    // The single-page row closes the document when its only sheet is done, so the host must look
    // for the document again before it finishes the job. In the last row the first page-info call
    // cuts three pages to one, and the job then stops at page 2.
    const Case cases[] = {
        {"closed while naming the job", 2, xdk::cbcode::kPrintJobName, closeCurrent, "the document was closed"},
        {"closed after the last sheet", 1, xdk::cbcode::kGlyphCollection, closeCurrent, "the document was closed"},
        {"closed after the first sheet", 3, xdk::cbcode::kGlyphCollection, closeCurrent, "the document was closed"},
        {"pages removed while sheets are made", 3, xdk::cbcode::kPageInfo, keepOnePage,
         "page 2 is no longer in the layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row that only removes pages leaves its document open. Closing everything first makes
        // the new document the one that is exported and closed.
        host->documents().closeAll();
        openPages(c.pages);
        gDuringJob.clear();
        gDuringJob[c.when] = c.change;
        EXPECT_EQ(host->printing().exportLayout(xdk::kFormatPDF, xdk::kPrintFlagsNoWarnings), xdk::kXTErrNotFound);
        EXPECT_EQ(host->printing().lastJob()->error, c.error);
        // The rows share one path, so a file left by an earlier row would show here as well. A job
        // that fails part way must leave nothing at its destination.
        EXPECT_FALSE(fs::exists(pdf));
    }
}

TEST_F(HostOutputTest, APrintIsSpooledToTheCurrentPrinter) {
    HostOptions options;
    options.printers = std::vector<Printer>{{"Proofer", true}, {"Second", false}};
    start(options);
    openPages(2);
    const auto& styles = group<xdk::XTOutputStyleGroup>();
    xdk::StyleCollectionRef collection = nullptr;
    ASSERT_EQ(group<xdk::XASGroup>().getOutputStyleCollection(&collection), xdk::kNoErr);
    xdk::OutputStyleRef proof = nullptr;
    // Styles are found by walking the collection. Every name handed out is a string the caller
    // must release, whether or not it matches; the style reference is kept without a release.
    for (int i = 0; i < styles.styleCount(collection); ++i) {
        xdk::OutputStyleRef s = nullptr;
        styles.styleByIndex(collection, i, &s);
        xdk::HostStringRef name = nullptr;
        styles.styleName(s, &name);
        if (xdk::hostStringUnits(group<xdk::XTStringGroup>(), name) == u"Proof - Grayscale") proof = s;
        group<xdk::XTStringGroup>().release(name);
    }
    ASSERT_NE(proof, nullptr);
    // Copies and pages are set before the style is applied, so the spooled job shows whether the
    // style overwrote them. The checks in here run while printLayout is calling back.
    gShapeJob = [&](xdk::PrintJobRef job) {
        group<xdk::XTPrintGroup>().setCopies(job, 3);
        group<xdk::XTPrintGroup>().setPages(job, nullptr, false, 2, 2);
        // Applying a style leaves pages and copies alone; no style changes nothing.
        EXPECT_EQ(styles.applyStyle(job, proof), xdk::kNoErr);
        EXPECT_EQ(styles.applyStyle(job, nullptr), xdk::kXTErrNotFound);
    };
    ASSERT_EQ(host->printing().printLayout(xdk::kPrintFlagsNormal), xdk::kNoErr);
    // The job is read back from the printer's spool folder, not from the host's memory. It must
    // lie under Proofer, the first of the two printers listed.
    const auto jobs = render::readSpool(spoolFolder("Proofer"));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].jobName, "Test.qxp");
    EXPECT_EQ(jobs[0].copies, 3);
    EXPECT_EQ(jobs[0].outputStyle, "Proof - Grayscale");
    EXPECT_EQ(jobs[0].pageNames, std::vector<std::string>{"2"});
    // The record holds the file name relative to the spool folder, so the folder has to be put in
    // front.
    EXPECT_TRUE(fs::is_regular_file(spoolFolder("Proofer") + "/" + jobs[0].file));

    xdk::PrintSessionRef session = nullptr;
    ASSERT_EQ(group<xdk::XTPrintGroup>().newPrintSession(&session), xdk::kNoErr);
    bool postScript = false;
    // The name is not wanted, and null is passed in its place; the call must still fill in the
    // other result.
    EXPECT_EQ(group<xdk::XTPrintGroup>().sessionPrinter(session, nullptr, &postScript), xdk::kNoErr);
    EXPECT_TRUE(postScript);
    group<xdk::XTPrintGroup>().releasePrintSession(session);
    // Zero here also covers a session that printLayout may have opened for itself.
    EXPECT_EQ(livePrintSessionCount(), 0);
}

// The match is by whole UTF-16 units, with case and length counting. U+0165 has the low byte 0x65,
// the code of the letter e, so a comparison of low bytes alone would accept a name ending in it.
TEST_F(HostOutputTest, AStyleIsFoundByItsWholeExactName) {
    start();
    const auto& styles = group<xdk::XTOutputStyleGroup>();
    const auto& strings = group<xdk::XTStringGroup>();
    xdk::StyleCollectionRef collection = nullptr;
    ASSERT_EQ(group<xdk::XASGroup>().getOutputStyleCollection(&collection), xdk::kNoErr);
    // The string is created from a pointer and a length, so the empty name goes through the same
    // path. It is released before the style is returned, so the style must not depend on the text
    // it was found by.
    const auto find = [&](const std::u16string& name) {
        xdk::HostStringRef text = nullptr;
        EXPECT_EQ(strings.createString(name.data(), static_cast<std::uint32_t>(name.size()), &text), xdk::kNoErr);
        xdk::OutputStyleRef found = styles.findStyleByName(collection, text);
        strings.release(text);
        return found;
    };
    const xdk::OutputStyleRef proof = find(u"Proof - Grayscale");
    ASSERT_NE(proof, nullptr);
    xdk::HostStringRef name = nullptr;
    styles.styleName(proof, &name);
    EXPECT_EQ(xdk::hostStringUnits(strings, name), u"Proof - Grayscale");
    strings.release(name);
    // A unit beyond ASCII whose low byte is a letter of the name is not that letter.
    for (const std::u16string other : {u"Proof - Grayscal", u"Proof - Grayscale ", u"proof - grayscale",
                                       u"Proof - Grayscal\u0165", u"Proof - Grayscal\u0165\u0065", u""})
        EXPECT_EQ(find(other), nullptr);
    EXPECT_EQ(styles.findStyleByName(collection, nullptr), nullptr);
}

TEST_F(HostOutputTest, WithoutAPrinterNothingPrintsButExportsStillWork) {
    HostOptions options;
    options.printers = std::vector<Printer>{};
    start(options);
    openPages(1);
    xdk::PrintSessionRef session = nullptr;
    EXPECT_EQ(group<xdk::XTPrintGroup>().newPrintSession(&session), xdk::kXTErrNotFound);
    EXPECT_EQ(host->printing().printLayout(xdk::kPrintFlagsNormal), xdk::kXTErrNotFound);
    // Only the print leaves a message. The failed request for a session just before it reports
    // through its error code alone.
    EXPECT_EQ(host->messages().size(), 1u);
    // An export goes to the file the job names and needs no printer, so it succeeds on the same
    // host.
    gShapeJob = [&](xdk::PrintJobRef job) { setOutputFile(job, home() + "/out.ps"); };
    EXPECT_EQ(host->printing().exportLayout(xdk::kFormatPostScript, xdk::kPrintFlagsNormal), xdk::kNoErr);
}

TEST_F(HostOutputTest, WhatTheSlugAsksOfTheHost) {
    start();
    auto project =
        parseProject(R"({"type": "project", "colors": ["Spot"], "layouts": [{"bleed": {"type": 2, "amount": 6}}]})");
    host->documents().openProject(*project);
    const auto& strings = group<xdk::XTStringGroup>();
    xdk::HostStringRef text = nullptr;
    // One string receives all the results in turn, so each call must replace the text and not
    // append to it: 100% is followed by 66.7%, not by both.
    ASSERT_EQ(strings.createMutableString(&text), xdk::kNoErr);
    struct Number {
        double value;
        std::int16_t unit;
        const char16_t* expected;  // nullptr: refused
    };
    // Unit 101 shows the value as a percentage, so 2/3 becomes 66.7%, and 102 shows points. One
    // decimal is kept where it is needed, but a whole number has none: 6pt, not 6.0pt. Unit 7 is
    // refused.
    const Number numbers[] = {
        {1, 101, u"100%"}, {2.0 / 3, 101, u"66.7%"}, {6, 102, u"6pt"}, {0.5, 102, u"0.5pt"}, {1, 7, nullptr}};
    for (const Number& n : numbers) {
        const xdk::XTError error = group<xdk::XTUnitsGroup>().numberToText(xdk::Float64ToFixed(n.value), n.unit, text);
        EXPECT_EQ(error == xdk::kNoErr, n.expected != nullptr) << n.value;
        if (n.expected) {
            EXPECT_EQ(xdk::hostStringUnits(strings, text), n.expected);
        }
    }
    // The project's colour Spot is found under index 10, while index 0 has no name and is refused.
    EXPECT_EQ(group<xdk::XTColorGroup>().colorName(10, text), xdk::kNoErr);
    EXPECT_EQ(xdk::hostStringUnits(strings, text), u"Spot");
    EXPECT_EQ(group<xdk::XTColorGroup>().colorName(0, text), xdk::kXTErrNotFound);
    strings.release(text);

    xdk::HostStringRef name = xdk::newHostString(strings, "Helvetica");
    xdk::FontID helvetica = 0;
    EXPECT_EQ(group<xdk::XTFontGroup>().findFontByName(name, &helvetica), xdk::kNoErr);
    strings.release(name);
    const std::u16string chars = u"A 1\u2020";
    // The host writes one glyph for each UTF-16 unit, so the buffer must be as long as the text
    // before its address is handed over.
    std::vector<std::uint16_t> glyphs(chars.size());
    EXPECT_EQ(group<xdk::XTFontGroup>().glyphsForCharacters(helvetica, 12 * xdk::kFixedOne, chars.data(),
                                                            static_cast<std::uint32_t>(chars.size()), glyphs.data()),
              xdk::kNoErr);
    // In order, A gives 36, the space 3, the digit 20 and the dagger 0. A character without a
    // glyph yields 0 and does not make the call fail.
    EXPECT_EQ(glyphs, (std::vector<std::uint16_t>{36, 3, 20, 0}));
    EXPECT_NE(group<xdk::XTFontGroup>().glyphsForCharacters(-5, 12 * xdk::kFixedOne, chars.data(), 1, glyphs.data()),
              xdk::kNoErr);

    // The bleed group belongs to another XTension, so its id is first looked up by that XTension's
    // code and then used like a host group's id.
    const auto* bleed = reinterpret_cast<const xdk::XTBleedGroup*>(
        host->funcGroup(*host->otherXTensions().baseGroup(xdk::fourCC("XABL"))));
    // The size in the header tells how much of the table is really there. It must be checked
    // before a function is called through it, and a failure has to end the test.
    ASSERT_GE(bleed->header.size, sizeof(xdk::XTBleedGroup));
    xdk::BleedRecord record;
    EXPECT_EQ(bleed->getCurrentBleed(&record), xdk::kNoErr);
    EXPECT_EQ(record.type, 2);
    // The amount 6 in the project's text comes back as a fixed-point number, hence the factor.
    EXPECT_EQ(record.amount, 6 * xdk::kFixedOne);
    EXPECT_EQ(liveHostStringCount(), 0);
}

}  // namespace
