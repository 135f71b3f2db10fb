// The shared output adapter over a groups record that lacks groups: a
// generation that binds fewer groups than the adapter can use gets the
// adapter's failure answers, never a crash, and what it did bind still works.
// The adapter over the simulated host is tested with the generation-9 build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/run/OutputHost.h"
#include "foundation/ProcessReset.h"
#include "testsupport/ProcessTest.h"
#include "xdk/CallbackCodes.h"
#include "xdk/HostRecords.h"
#include "xtshared/CallbackSwitch.h"
#include "xtshared/HostGroups.h"
#include "xtshared/XTOutputHost.h"

namespace {

using engine::OutputKind;
using engine::OutputRequest;
using engine::PageSelection;

struct PrintCalls {
    std::vector<std::string> calls;
    std::vector<xdk::PageListEntry> pageList;
};
PrintCalls gPrint;

xdk::PrintJobRef fakeJob() { return reinterpret_cast<xdk::PrintJobRef>(0x10); }

xdk::XTError recordPrint(std::uint32_t flags) {
    gPrint.calls.emplace_back("print " + std::to_string(flags));
    // The host asks for the job's settings while it prints.
    xtshared::xtOutputHost().fillJob(fakeJob());
    return xdk::kNoErr;
}

xdk::XTError recordExport(xdk::OSType, std::uint32_t flags) {
    gPrint.calls.emplace_back("export " + std::to_string(flags));
    xtshared::xtOutputHost().fillJob(fakeJob());
    return xdk::kNoErr;
}

xdk::XTError recordPages(xdk::PrintJobRef, const xdk::Handle* list, bool all, std::int32_t first, std::int32_t last) {
    if (list != nullptr) gPrint.pageList = xdk::readPageList(*list);
    gPrint.calls.emplace_back("pages " +
                              std::string(list  ? "list"
                                          : all ? "all"
                                                : "range") +
                              " " + std::to_string(first) + "-" + std::to_string(last));
    return xdk::kNoErr;
}

xdk::XTError recordCopies(xdk::PrintJobRef, std::int16_t copies) {
    gPrint.calls.emplace_back("copies " + std::to_string(copies));
    return xdk::kNoErr;
}

xdk::XTError recordFile(xdk::PrintJobRef, xdk::FileSpecRef) {
    gPrint.calls.emplace_back("file");
    return xdk::kNoErr;
}

class XTOutputHostGroupsTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        testsupport::ProcessTest::SetUp();
        gPrint = {};
        print.printLayout = recordPrint;
        print.exportLayout = recordExport;
        print.setPages = recordPages;
        print.setCopies = recordCopies;
        print.setOutputFile = recordFile;
    }

    engine::OutputHost& host() { return xtshared::xtOutputHost(); }

    xdk::XTPrintGroup print{};
};

TEST_F(XTOutputHostGroupsTest, WithoutGroupsEveryCallAnswersItsFailure) {
    xtshared::useHostGroups({});
    const xdk::XTError unavailable = xdk::kXTErrUnavailable;
    std::optional<std::string> path = "stale";
    const struct {
        const char* call;
        std::function<bool()> failed;
    } cases[] = {
        {"current document", [&] { return host().currentDocument() == engine::kNoDocument; }},
        {"document window", [&] { return host().documentWindow(1) == engine::kNoWindow; }},
        {"open documents", [&] { return host().openDocumentCount() == 0; }},
        {"document by index", [&] { return host().openDocumentAt(0) == engine::kNoDocument; }},
        {"make current", [&] { return host().makeDocumentCurrent(1) == unavailable; }},
        {"document file", [&] { return host().currentDocumentFile(path) == unavailable && !path; }},
        {"close window", [&] { return host().closeWindow(1) == unavailable; }},
        {"file exists", [&] { return !host().fileExists("/tmp"); }},
        {"file kind", [&] { return host().fileKind("/tmp") == engine::HostFileKind::unknown; }},
        {"open file", [&] { return host().openFile("/tmp/a.qxp", engine::OpenOptions::asUser) != 0; }},
        {"host file", [&] { return host().hostFile("/tmp/a.qxp")->open(engine::OpenOptions::forOutput) != 0; }},
        {"current project", [&] { return host().currentProject() == engine::kNoProject; }},
        {"project name", [&] { return !host().projectName(1); }},
        {"single layout", [&] { return !host().isSingleLayoutProject(1); }},
        {"layout count", [&] { return !host().layoutCount(1); }},
        {"make layout current", [&] { return host().makeLayoutCurrent(1, 0) == unavailable; }},
        {"layout name", [&] { return !host().currentLayoutName(); }},
        {"pages", [&] { return host().pageCount() == 0 && host().masterPageCount() == 0; }},
        {"master pages shown", [&] { return !host().showsMasterPages(); }},
        {"page name", [&] { return !host().pageName(1); }},
        {"output", [&] { return host().output(OutputRequest{}).error == unavailable; }},
        {"style names", [&] { return host().outputStyleNames(OutputKind::pdf).empty(); }},
        {"printer", [&] { return !host().isPostScriptPrinter() && !host().currentPrinterName(); }},
        {"slug's page record", [&] { return !xtshared::xtOutputHost().pageNumberRecord(1); }},
        {"slug's colour", [&] { return !xtshared::xtOutputHost().colorName(1); }},
        {"slug's print settings", [&] { return !xtshared::xtOutputHost().currentPrintSettings(); }},
        {"slug's bleed", [&] { return !xtshared::xtOutputHost().currentBleed(); }},
        {"slug's font", [&] { return !xtshared::xtOutputHost().findFont("Helvetica"); }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.failed()) << c.call;
    host().setArrowCursor();
}

TEST_F(XTOutputHostGroupsTest, WithOnlyThePrintGroupTheJobGetsWhatNeedsNoOtherGroup) {
    xtshared::useHostGroups({.print = &print});

    OutputRequest file;
    file.kind = OutputKind::pdf;
    file.path = "/tmp/out.pdf";
    file.copies = 3;
    file.pages = {PageSelection::Kind::interval, 2, 4, {}};
    file.styleName = "Press";
    file.suppressWarnings = true;
    EXPECT_TRUE(host().output(file).ok());
    // No file group to name the file, no style groups to find the style.
    EXPECT_EQ(gPrint.calls, (std::vector<std::string>{"export 65535", "pages range 2-4", "copies 3"}));

    gPrint = {};
    OutputRequest listed;
    listed.pages = {PageSelection::Kind::list, 0, 0, {3, 1}};
    EXPECT_TRUE(host().output(listed).ok());
    EXPECT_EQ(gPrint.calls, (std::vector<std::string>{"print 5", "pages list 0-0"}));
    // Without the document groups the entries name no layout.
    ASSERT_EQ(gPrint.pageList.size(), 2u);
    EXPECT_EQ(gPrint.pageList[0].layout, 0u);
    EXPECT_EQ(gPrint.pageList[0].pageSequence, 3);

    // Outside an output the job is left alone.
    gPrint = {};
    xtshared::xtOutputHost().fillJob(fakeJob());
    EXPECT_TRUE(gPrint.calls.empty());
}

struct Switch {
    xdk::CBCode code;
    bool on;
    bool operator==(const Switch&) const = default;
};
std::vector<Switch> gSwitches;
xdk::CBRegID gNextId = 0;

xdk::XTError keepRegistration(void*, xdk::CBCode, xdk::XTCallbackProc, xdk::CBFlags, xdk::CBPriority,
                              xdk::CBRegID* id) {
    *id = ++gNextId;
    return xdk::kNoErr;
}

xdk::XTError recordSwitch(xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority, xdk::CBRegID) {
    gSwitches.push_back({code, (flags & xdk::kCBActive) != 0});
    return xdk::kNoErr;
}

xdk::XTError noCallback(void*) { return xdk::kNoErr; }

TEST_F(XTOutputHostGroupsTest, AnOutputSwitchesTheInterfacesOwnCodesByRole) {
    // An interface without the job callbacks, whose registration text is 130,
    // must see its own registration switched and no other version's number.
    const struct {
        const xdk::InterfaceCallbackCodes& codes;
        std::vector<Switch> expected;
    } cases[] = {
        {xdk::kCallbackCodesSince8,
         {{681, true}, {92, true}, {810, true}, {653, true}, {681, false}, {653, false}, {92, false}, {810, false}}},
        {xdk::kCallbackCodesQuarkXPress6, {{130, true}, {130, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.hosts);
        foundation::resetProcess();
        gSwitches.clear();
        xdk::XTXTensionGroup xtension{};
        xtension.changeCallbackRegistration = recordSwitch;
        xtshared::useHostGroups({.xtension = &xtension, .print = &print});
        xtshared::useCallbackCodes(c.codes);
        xdk::SetupRecord setup;
        setup.registerCallbackProc = keepRegistration;
        for (xdk::CallbackRole role : xtshared::kPrintTimeSwitched)
            xtshared::registerSwitchedCallback(setup, role, noCallback);
        xtshared::switchPrintTimeCallbacksOff();
        gSwitches.clear();

        OutputRequest slugged;
        slugged.kind = OutputKind::postScript;
        slugged.jobName = "Renamed";
        slugged.customSlug = engine::CustomSlug{};
        EXPECT_TRUE(host().output(slugged).ok());
        EXPECT_EQ(gSwitches, c.expected);
    }
}

}  // namespace
