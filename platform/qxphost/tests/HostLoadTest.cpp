// Loading, bringing up, serving and unloading XTensions, seen from the
// host: with modules that fail in the ways a bundle can, and with a probe
// XTension linked into the test.

#include <gtest/gtest.h>

#include <algorithm>

#include "HostTestSupport.h"
#include "ProbeXTension.h"
#include "cocoa/Application.h"
#include "cocoa/Menu.h"
#include "foundation/Clock.h"
#include "qxphost/Diagnostics.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"
#include "testsupport/ProcessTest.h"

namespace {

using namespace qxphost;
using Kind = TraceEntry::Kind;

// Written into the probe's bundle as Master.strings. The Greeting value must stay equal to the
// text the setup test expects in tableText.
const char* const kProbeStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>Greeting</key><string>Hello from the table</string></dict></plist>\n";

class HostLoadTest : public testsupport::ProcessTest {
protected:
    // The probe's state is reached through a free function and not through a host, so it would
    // carry calls and ids from one test into the next without this reset.
    void SetUp() override { probe::resetState(); }

    // The module argument is left empty, so this bundle alone would fail with NoModule. Tests that
    // expect it to load pass probe::XTActivateCallback, the entry point linked into the test,
    // along with the path.
    std::string probeBundle() {
        return hosttest::makeBundle(home(), "Probe.xnt", "com.example.probe", {}, {{"Master.strings", kProbeStrings}});
    }
};

TEST_F(HostLoadTest, BundlesThatCannotLoadAreReportedAndTheHostRunsOn) {
    Host host;
    struct Case {
        std::string path;
        LoadResult::Status status;
    };
    // The rows fail one stage later each time: nothing at the path, a bundle without a module,
    // then a module without an entry point.
    const std::vector<Case> cases = {
        {home() + "/Missing.xnt", LoadResult::Status::NotABundle},
        {hosttest::makeBundle(home(), "NoModule.xnt", "com.example.nomodule"), LoadResult::Status::NoModule},
        {hosttest::makeBundle(home(), "NoEntry.xnt", "com.example.noentry", NO_ENTRY_MODULE),
         LoadResult::Status::NoEntryPoint},
    };
    for (const auto& c : cases) {
        const LoadResult r = host.loadXTension(c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_FALSE(r.message.empty());
    }
    EXPECT_TRUE(host.loadedXTensions().empty());
    // One message for each failed load, so three here. A failure that reported twice, or not at
    // all, would change the count.
    EXPECT_EQ(host.messages().size(), cases.size());
    // A bundle that failed is not left registered.
    EXPECT_EQ(cf::Bundle::withIdentifier("com.example.noentry"), nullptr);
    // The host still serves an XTension that loads.
    EXPECT_TRUE(host.loadXTension(probeBundle(), probe::XTActivateCallback).loaded());
}

TEST_F(HostLoadTest, ARefusingModuleLeavesNothingRegistered) {
    Host host;
    const LoadResult r =
        host.loadXTension(hosttest::makeBundle(home(), "Refusing.xnt", "com.example.refusing", REFUSING_MODULE));
    EXPECT_EQ(r.status, LoadResult::Status::Refused);
    // A refusal differs from the load failures above in that the module's own answer is kept in
    // the result.
    EXPECT_EQ(r.answer, xdk::kXTCantLoad);
    EXPECT_TRUE(host.loadedXTensions().empty());
    EXPECT_EQ(host.trace().ofKind(Kind::Refused).size(), 1u);
    EXPECT_EQ(cf::Bundle::withIdentifier("com.example.refusing"), nullptr);
}

TEST_F(HostLoadTest, SetupSeesTheProfilesInterfaceGroupsAndStringTables) {
    Host host;
    ASSERT_TRUE(host.loadXTension(probeBundle(), probe::XTActivateCallback).loaded());
    const probe::State& s = probe::state();
    EXPECT_EQ(s.versionCheck, xdk::kNoErr);
    EXPECT_TRUE(s.groupsBound);
    EXPECT_EQ(s.tableText, "Hello from the table");
    EXPECT_EQ(s.language, xdk::kLanguageEnglish);
    // Strings and resources that were taken during setup must have been released by the time
    // loadXTension returns.
    EXPECT_EQ(liveHostStringCount(), 0);
    EXPECT_EQ(liveResourceCount(), 0);

    const auto accept = host.trace().ofKind(Kind::Accept);
    ASSERT_EQ(accept.size(), 1u);
    EXPECT_EQ(accept[0].text(), "accept 'PRBE' 0 5 0x419A0014 0 -> yes");
    // Ids are given and distinct.
    std::vector<xdk::CBRegID> ids = s.ids;
    // Sorting puts equal ids side by side, so std::unique returns the end only when there are no
    // duplicates. It works on a copy because the order of s.ids carries meaning: the print test
    // pairs it with callback codes.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids.front(), 0);
}

// The version check fails inside the probe's setup, and the refusal must also leave no language
// registration behind.
TEST_F(HostLoadTest, AnOlderHostFailsTheVersionCheck) {
    HostOptions options;
    options.version = "10";
    Host host(options);
    const LoadResult r = host.loadXTension(probeBundle(), probe::XTActivateCallback);
    EXPECT_EQ(r.status, LoadResult::Status::Refused);
    EXPECT_EQ(probe::state().versionCheck, xdk::kXTErrVersion);
    EXPECT_TRUE(host.callbacks().registrations(xdk::cbcode::kLanguage).empty());
}

TEST_F(HostLoadTest, AWithheldHostGroupCannotBeBound) {
    HostOptions options;
    // One group held back is enough for the probe to be refused. The version stays at its default,
    // so the refusal does not come from the version check.
    options.withheldGroups = {xdk::group::kXTXMenu};
    Host host(options);
    EXPECT_EQ(host.loadXTension(probeBundle(), probe::XTActivateCallback).status, LoadResult::Status::Refused);
    EXPECT_FALSE(probe::state().groupsBound);
}

TEST_F(HostLoadTest, PrintRunsActiveCallbacksInTheHostsOrder) {
    // The registration text contains the date and minute, so the clock must stand still until the
    // last print of the test. The text is in local time: 15:04 UTC reads as 15:04 only in a zone
    // with no offset.
    foundation::ScopedFixedClock clock(foundation::timePointFromUtc(2016, 1, 5, 15, 4, 5));
    Host host;
    ASSERT_TRUE(host.loadXTension(probeBundle(), probe::XTActivateCallback).loaded());
    const probe::State& s = probe::state();
    // Without a document there is nothing to print, and nothing is called.
    EXPECT_EQ(host.printFromMenu(), xdk::kXTErrNotFound);
    EXPECT_TRUE(s.calls.empty());

    // With no file name given, the project goes by Project1, which appears below in the
    // registration text and later as the job name.
    host.documents().openProject(*parseProject(R"({"type": "project"})"));
    EXPECT_EQ(host.printFromMenu(), xdk::kNoErr);
    EXPECT_EQ(s.calls, (std::vector<xdk::CBCode>{681, 653, 683, 48, 92, 810}));
    const auto& job = host.printing().lastJob();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->copies, 3);
    // This name comes from the probe's callbacks. Once they are switched off at the end of the
    // test, the same project prints as Project1.
    EXPECT_EQ(job->jobName, u"Probe Job");
    ASSERT_EQ(job->registrationTexts.size(), 1u);
    EXPECT_EQ(job->registrationTexts[0], u"Project1 - Layout 1 - Page 1 - 01/05/16 15:04 probe");
    EXPECT_EQ(s.lastPageSequence, 1);

    // Switched off through the XTension group, the four are no longer called.
    for (std::size_t i = 0; i < s.ids.size(); ++i) {
        // The codes stand in the order in which the probe stored its ids, so index i must name the
        // same registration in both. More than four ids would read past the end of this list.
        const xdk::CBCode code = std::vector<xdk::CBCode>{681, 653, 92, 810}[i];
        EXPECT_EQ(s.xtension->changeCallbackRegistration(code, xdk::kCBInactive, 200, s.ids[i]), xdk::kNoErr);
    }
    // Without clearing, the six codes of the first print would still precede those of the second.
    // The reference s sees the change because it refers to the same state.
    probe::state().calls.clear();
    host.printFromMenu();
    // The callbacks for 683 and 48 are not among those switched off, so they still run, in the
    // same relative order as before.
    EXPECT_EQ(s.calls, (std::vector<xdk::CBCode>{683, 48}));
    EXPECT_EQ(host.printing().lastJob()->jobName, u"Project1");
}

TEST_F(HostLoadTest, MenusLanguageAndUnloading) {
    Host host;
    ASSERT_TRUE(host.loadXTension(probeBundle(), probe::XTActivateCallback).loaded());
    // The probe's item is looked for only after this call, which also makes the host's menu the
    // application's main menu.
    host.buildMenus();
    ASSERT_EQ(cocoa::Application::shared().mainMenu(), host.mainMenu());
    cocoa::Menu* utilities = host.mainMenu()->itemWithTag(2)->submenu();
    ASSERT_NE(utilities, nullptr);
    EXPECT_EQ(utilities->title(), "Utilities");
    EXPECT_EQ(utilities->items().back()->title(), "Probe...");
    EXPECT_EQ(host.trace().ofKind(Kind::MenuItem).size(), 1u);

    host.setLanguage(7);
    EXPECT_EQ(probe::state().language, 7);
    EXPECT_EQ(host.language(), 7);

    // The utilities pointer is used again after this call: unloading must take out the probe's
    // item but leave the menu itself alive.
    host.unloadXTension(probe::kProbeID);
    EXPECT_TRUE(probe::state().deactivated);
    EXPECT_EQ(utilities->itemWithTitle("Probe..."), nullptr);
    EXPECT_TRUE(host.loadedXTensions().empty());
    EXPECT_EQ(host.callbacks().ofOwner(nullptr).size(), 0u);
    for (xdk::CBCode code : {4, 5, 6, 681, 683}) EXPECT_TRUE(host.callbacks().registrations(code).empty()) << code;
    EXPECT_EQ(host.trace().ofKind(Kind::Unload).size(), 1u);
}

TEST_F(HostLoadTest, TheXTensionsFolderIsReadInNameOrder) {
    HostOptions options;
    options.applicationFolder = home() + "/QuarkXPress 2016";
    Host host(options);
    EXPECT_TRUE(host.loadXTensions().empty());  // no folder yet: nothing to load
    // B is created before A, so results in creation order would fail the test. The two bundles
    // fail for different reasons, which lets the status confirm which is which, and A's failure
    // must not keep B from being tried.
    hosttest::makeBundle(host.xtensionsFolder(), "B.xnt", "com.example.b", NO_ENTRY_MODULE);
    hosttest::makeBundle(host.xtensionsFolder(), "A.xnt", "com.example.a");
    const auto results = host.loadXTensions();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0].bundlePath.find("A.xnt"), std::string::npos);
    EXPECT_EQ(results[0].status, LoadResult::Status::NoModule);
    EXPECT_EQ(results[1].status, LoadResult::Status::NoEntryPoint);
}

}  // namespace
