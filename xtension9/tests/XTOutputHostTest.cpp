// The XTension's side of the output seam: one request becomes one print or
// export of the simulated host, the print-time callbacks are on only while
// it runs, and the job the host makes is the one the request describes.

#include <gtest/gtest.h>

#include <filesystem>

#include "HostTestSupport.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/run/OutputHost.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"
#include "xdk/CallbackRecords.h"
#include "xtshared/XTOutputHost.h"

// The entry point linked into this process. The seam called by the tests then shares its state
// with the XTension that the host has set up.
extern "C" xdk::XTError XTActivateCallback(xdk::ActivateRecord* record);

namespace {

using namespace qxphost;
using Kind = TraceEntry::Kind;

const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt";

// Five pages, so that the page selections used below, up to page 5, all exist in the layout.
constexpr const char* kFivePages = R"({"type": "project", "layouts": [{"name": "Layout 1",
    "pages": [{}, {}, {}, {}, {}]}]})";

class XTOutputHostTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs against a host
    // without the XTension.
    void SetUp() override {
        ASSERT_TRUE(host.loadXTension(kBundle, XTActivateCallback).loaded());
        host.documents().openProject(*parseProject(kFivePages));
    }
    engine::OutputHost& seam() { return xtshared::xtOutputHost(); }
    // The callback switches since `from`, as "681 on", "653 off", ...
    std::vector<std::string> switchesSince(std::size_t from) {
        // The start index counts Change entries alone, not the whole trace. Callers must take it
        // from the same filtered list before the request, which leaves out the switches made
        // during setup.
        std::vector<std::string> texts;
        const auto changes = host.trace().ofKind(Kind::Change);
        for (std::size_t i = from; i < changes.size(); ++i)
            texts.push_back(std::to_string(changes[i].code) + (changes[i].flags & xdk::kCBActive ? " on" : " off"));
        return texts;
    }

    // Declared before the host on purpose: members are built in this order and destroyed in
    // reverse, so the home is there for the host's whole life.
    hosttest::TempHome home;
    Host host;
};

// Compares the full sequence of switches, so an extra, missing or reordered one fails. A plain
// request turns on 681 alone; the slug adds 92 and 810, and the job name adds 653.
TEST_F(XTOutputHostTest, CallbacksAreOnOnlyForTheRequestThatNeedsThem) {
    struct Case {
        const char* what;
        bool slug;
        bool named;
        std::vector<std::string> switches;
    };
    const std::vector<Case> cases = {
        // The job info callback goes off as soon as the job is filled; only
        // what is still on is switched off after the output.
        {"plain", false, false, {"681 on", "681 off"}},
        {"slug and job name",
         true,
         true,
         {"681 on", "92 on", "810 on", "653 on", "681 off", "653 off", "92 off", "810 off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::OutputRequest request;
        // A default slug is enough, since its presence in the request is what turns the callbacks
        // on.
        if (c.slug) request.customSlug = engine::CustomSlug{};
        if (c.named) request.jobName = "Renamed";
        const std::size_t before = host.trace().ofKind(Kind::Change).size();
        EXPECT_TRUE(seam().output(request).ok());
        EXPECT_EQ(switchesSince(before), c.switches);
        // Checks the host's registry as well as the trace: a callback left on would also run in
        // prints that the user starts later.
        for (xdk::CBCode code : {681, 653, 92, 810}) EXPECT_FALSE(host.callbacks().anyActive(code)) << code;
    }
}

// Follows the page selection, copies, name and flags of a request into the host's job record. The
// page fields differ by kind: an interval fills first and last, while a list leaves both at 0 and
// fills the page list.
TEST_F(XTOutputHostTest, TheJobIsMadeFromTheRequest) {
    using Pages = engine::PageSelection;
    struct Case {
        const char* what;
        Pages pages;
        bool allPages;
        int first, last;
        std::vector<std::uint16_t> list;
    };
    // A default selection and "all" both set allPages, but only "all" carries its bounds 1 and 5.
    // The list 4, 2, 2 must arrive unsorted and with its duplicate.
    const std::vector<Case> cases = {
        {"host default", Pages{}, true, 0, 0, {}},
        {"all", Pages{Pages::Kind::all, 1, 5, {}}, true, 1, 5, {}},
        {"interval", Pages{Pages::Kind::interval, 2, 4, {}}, false, 2, 4, {}},
        {"list", Pages{Pages::Kind::list, 0, 0, {4, 2, 2}}, false, 0, 0, {4, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::OutputRequest request;
        request.pages = c.pages;
        // Too large for 16 bits on purpose. Plain truncation would give 70000 - 65536 = 4464
        // copies, whereas the job must hold the limit 32767.
        request.copies = 70000;
        request.jobName = "Named Job";
        request.suppressWarnings = true;
        ASSERT_TRUE(seam().output(request).ok());
        const auto& job = host.printing().lastJob();
        // Fatal because the job is dereferenced from here on.
        ASSERT_TRUE(job);
        EXPECT_EQ(job->format, 0u);
        EXPECT_EQ(job->flags, xdk::kPrintFlagsNoWarnings);
        EXPECT_EQ(job->allPages, c.allPages);
        EXPECT_EQ(job->firstPage, c.first);
        EXPECT_EQ(job->lastPage, c.last);
        std::vector<std::uint16_t> pages;
        for (const auto& e : job->pageList) {
            pages.push_back(e.pageSequence);
            // Each list entry names its layout too, and it must be the current one.
            EXPECT_EQ(e.layout, xtshared::xtOutputHost().currentLayout());
        }
        EXPECT_EQ(pages, c.list);
        EXPECT_EQ(job->copies, INT16_MAX) << "the job holds its copies in 16 bits";
        EXPECT_EQ(job->jobName, u"Named Job");
    }
}

TEST_F(XTOutputHostTest, ALongJobNameIsCutToTheHostsRecord) {
    engine::OutputRequest request;
    // Twenty characters over the capacity. The request still succeeds, and the name keeps exactly
    // its first kJobNameCapacity characters.
    request.jobName = std::string(xdk::kJobNameCapacity + 20, 'j');
    ASSERT_TRUE(seam().output(request).ok());
    ASSERT_TRUE(host.printing().lastJob());
    EXPECT_EQ(host.printing().lastJob()->jobName, std::u16string(xdk::kJobNameCapacity, u'j'));
}

TEST_F(XTOutputHostTest, AnExportWritesTheRequestedFileInTheRequestedKind) {
    // Lies inside the temporary home, so the exported file doesn't end up among the user's own.
    const std::string path = home.path() + "/out.pdf";
    engine::OutputRequest request;
    request.kind = engine::OutputKind::pdf;
    request.path = path;
    ASSERT_TRUE(seam().output(request).ok());
    ASSERT_TRUE(host.printing().lastJob());
    EXPECT_EQ(host.printing().lastJob()->format, xdk::kFormatPDF);
    // Warnings weren't suppressed in this request, so the flags differ from those of the job test
    // above.
    EXPECT_EQ(host.printing().lastJob()->flags, xdk::kPrintFlagsNormal);
    EXPECT_EQ(host.printing().lastJob()->outputFile, path);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The kind has to be turned down before any callback is switched. Otherwise a failed request could
// leave print-time callbacks on with no output to end them.
TEST_F(XTOutputHostTest, AKindTheHostCannotMakeFailsWithAMessageAndSwitchesNothing) {
    engine::OutputRequest request;
    request.kind = engine::OutputKind::idml;
    const std::size_t before = host.trace().ofKind(Kind::Change).size();
    const engine::OutputResult result = seam().output(request);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.message.empty());
    // Setup has already made some switches, so the count is compared with the earlier one and not
    // with zero.
    EXPECT_EQ(host.trace().ofKind(Kind::Change).size(), before);
    EXPECT_EQ(host.printing().jobCount(), 0u);
}

TEST_F(XTOutputHostTest, StyleNamesPutTheDefaultFirstAndServePostScriptWithPrintStyles) {
    const auto print = seam().outputStyleNames(engine::OutputKind::print);
    ASSERT_FALSE(print.empty());
    EXPECT_EQ(seam().outputStyleNames(engine::OutputKind::postScript), print);
    const auto pdf = seam().outputStyleNames(engine::OutputKind::pdf);
    ASSERT_FALSE(pdf.empty());
    // Rules out one list being returned for every kind.
    EXPECT_NE(pdf, print);
}

}  // namespace
