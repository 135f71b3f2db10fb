// The XTension linked into the test process, so that its own state can be
// looked at while the host drives it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "HostTestSupport.h"
#include "automation/User.h"
#include "cocoa/Menu.h"
#include "engine/core/LotvaneGlobals.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "xtension9/Generation.h"
#include "xtension9/MainXT.h"
#include "xtension9/SetupFuncGroups.h"
#include "xtshared/CallbackSwitch.h"
#include "xtshared/SlugCallbacks.h"

// Handing this function to the host makes the linked copy run. A module opened from the bundle
// would have its own globals, out of reach of these tests.
extern "C" xdk::XTError XTActivateCallback(xdk::ActivateRecord* record);

namespace {

using namespace qxphost;
using namespace xtension9;
using xtshared::GetCBCodeID;
using xtshared::TurnCBCode_OFF;
using xtshared::TurnCBCode_ON;
using xtshared::slug::G_PAGEBEINGPRINTED;
using xtshared::slug::G_PLATEBEINGPRINTED;
using Kind = TraceEntry::Kind;

const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt";

class LinkedXTensionTest : public ::testing::Test {
protected:
    // The bundle can be replaced by one made for a test, while the code that runs stays the linked
    // one.
    LoadResult load(Host& host, const std::string& bundle = kBundle) {
        return host.loadXTension(bundle, XTActivateCallback);
    }

    hosttest::TempHome home;
};

TEST_F(LinkedXTensionTest, TheLanguageFollowsTheHost) {
    HostOptions options;
    options.language = 3;
    Host host(options);
    ASSERT_TRUE(load(host).loaded());
    ASSERT_NE(MainXT::GetInstance(), nullptr);
    EXPECT_TRUE(MainXT::GetInstance()->GetInitOK());
    EXPECT_EQ(MainXT::GetInstance()->GetLanguageID(), 3);
    // Changed after setup, so the ID can't just be the value read at load time; the language
    // callback has to update it.
    host.setLanguage(12);
    EXPECT_EQ(MainXT::GetInstance()->GetLanguageID(), 12);
}

TEST_F(LinkedXTensionTest, UnloadingDestroysMainXT) {
    Host host;
    ASSERT_TRUE(load(host).loaded());
    // The owning pointer and the static accessor must agree on one object. Unloading has to clear
    // both, or the accessor would return a destroyed instance.
    EXPECT_EQ(xtInit.get(), MainXT::GetInstance());
    EXPECT_NE(MainXT::GetInstance()->stringResource(), nullptr);
    host.unloadXTension(kLotvaneXTID);
    EXPECT_EQ(MainXT::GetInstance(), nullptr);
    EXPECT_EQ(xtInit, nullptr);
}

TEST_F(LinkedXTensionTest, ARefusedSetupLeavesNoInstance) {
    HostOptions options;
    // One withheld XTension is enough for a refusal. The instance must be gone afterwards even
    // though the host itself lives on.
    options.withheldXTensions = {"XABL"};
    Host host(options);
    EXPECT_EQ(load(host).status, LoadResult::Status::Refused);
    EXPECT_EQ(MainXT::GetInstance(), nullptr);
    EXPECT_EQ(xtInit, nullptr);
}

// The switch functions accept any code but act on four of them. For the others they do nothing and
// the ID reads as 0.
TEST_F(LinkedXTensionTest, OnlyTheFourPrintTimeCallbacksAreSwitched) {
    Host host;
    ASSERT_TRUE(load(host).loaded());
    const std::size_t before = host.trace().ofKind(Kind::Change).size();
    // The first four are registered by setup and still must not be switchable. The last two were
    // never registered, and -92 shows that the sign isn't dropped to match 92.
    for (xdk::CBCode code : {4, 5, 48, 683, 0, -92}) {
        TurnCBCode_ON(code);
        TurnCBCode_OFF(code);
        EXPECT_EQ(GetCBCodeID(code), 0) << code;
    }
    EXPECT_EQ(host.trace().ofKind(Kind::Change).size(), before);

    TurnCBCode_ON(xdk::cbcode::kPrintJobName);
    const auto changes = host.trace().ofKind(Kind::Change);
    // Fatal, since back() on an empty list is undefined. It also limits the switch to a single
    // change.
    ASSERT_EQ(changes.size(), before + 1);
    EXPECT_EQ(changes.back().code, 653);
    // Switching on restores the full flags of the registration, 7, and not just the active bit.
    EXPECT_EQ(changes.back().flags, 7u);
    EXPECT_EQ(changes.back().id, GetCBCodeID(653));
    EXPECT_TRUE(host.callbacks().anyActive(653));
}

// The same layout is printed twice with 681 left on. Only the first print calls it, so the second
// adds just 683 and 48.
TEST_F(LinkedXTensionTest, TheJobInformationCallbackRunsOncePerLayout) {
    Host host;
    ASSERT_TRUE(load(host).loaded());
    host.documents().openProject(*parseProject(R"({"type": "project"})"));
    TurnCBCode_ON(xdk::cbcode::kPrintJobInfo);
    host.printFromMenu();
    host.printFromMenu();
    // The trace isn't cleared before, so this also shows that no other callback ran while loading
    // and opening.
    EXPECT_EQ(host.trace().calledCodes(), (std::vector<xdk::CBCode>{681, 683, 48, 683, 48}));
}

// The interface file is needed when the menus are built and not at load, so loading succeeds and
// the failure appears as one alert.
TEST_F(LinkedXTensionTest, AMissingInterfaceFileIsReportedOnceAndTheHostRunsOn) {
    const std::string strings =
        std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt/Contents/Resources/Master.strings";
    std::ifstream in(strings);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the strings table is put in, so the alert's text can be found while the interface file
    // can't. The real table is copied to keep the wording the same.
    const std::string bundle =
        hosttest::makeBundle(home.path(), "Corvel Lotvane 9.xnt", "com.corvelsoftware.XTension.Lotvane9.Bundle", {},
                             {{"Master.strings", table}});
    Host host;
    ASSERT_TRUE(load(host, bundle).loaded());
    auto& user = automation::User::shared();
    // Queued first, because the alert comes up inside buildMenus and needs its answer there.
    user.answerNextAlert("OK");
    host.buildMenus();
    ASSERT_EQ(user.alertsShown().size(), 1u);
    EXPECT_EQ(user.alertsShown()[0].messageText, "Error loading Lotvane nib file");
    EXPECT_EQ(user.alertsShown()[0].informativeText, "");
    EXPECT_EQ(user.alertsShown()[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(host.mainMenu()->itemWithTag(2)->submenu()->itemWithTitle("Corvel Lotvane..."), nullptr);
    // The host goes on.
    host.setLanguage(2);
    EXPECT_EQ(MainXT::GetInstance()->GetLanguageID(), 2);
    host.documents().openProject(*parseProject(R"({"type": "project"})"));
    // Without its menu item the XTension stays loaded, and a print must still end without an
    // error.
    EXPECT_EQ(host.printFromMenu(), xdk::kNoErr);
}

// What the XTension bound from a host and what a run left is gone for the
// next test once the host is.
TEST_F(LinkedXTensionTest, TheResetForgetsWhatTheXTensionBoundAndARunLeft) {
    const struct {
        const char* what;
        // Captures nothing and reads the globals at each call, so one list serves both before and
        // after the reset.
        std::function<bool()> fresh;
    } cases[] = {
        {"the host's groups", [] { return gXTDocFG == nullptr && gXTStringFG == nullptr; }},
        {"the other XTensions' groups", [] { return gOtherXTensions.tablesFG == nullptr; }},
        {"the callback registrations", [] { return GetCBCodeID(92) == 0; }},
        {"the page and plate being printed", [] { return G_PAGEBEINGPRINTED == 0 && G_PLATEBEINGPRINTED.empty(); }},
    };
    {
        Host host;
        ASSERT_TRUE(load(host).loaded());
        TurnCBCode_ON(92);
        // These two are set by hand in place of a real print, as though a run had ended without
        // clearing them.
        G_PAGEBEINGPRINTED = 2;
        G_PLATEBEINGPRINTED = "Cyan";
        // Proves that each case has something to reset; otherwise the checks after the reset would
        // pass without testing anything.
        for (const auto& c : cases) EXPECT_FALSE(c.fresh()) << c.what << ": the case leaves nothing to reset";
    }
    // Comes after the block, when the Host has been destroyed. The cases say nothing about which
    // of the two steps clears a value, only that both together do.
    hosttest::TempHome::resetPlatform();
    for (const auto& c : cases) EXPECT_TRUE(c.fresh()) << c.what;
}

}  // namespace
