// The XTension bundle as the simulated host loads it: the real module,
// opened with dlopen from the assembled bundle.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <memory>

#include "HostTestSupport.h"
#include "automation/User.h"
#include "cocoa/Application.h"
#include "cocoa/Menu.h"
#include "cocoa/Window.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"

namespace {

using namespace qxphost;
using Kind = TraceEntry::Kind;

const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt";
const char* const kDomain = "com.corvelsoftware.XTension.Lotvane9.Bundle";
// The four-character ID by which the host knows the XTension when it is unloaded.
const xdk::OSType kLotvane = xdk::fourCC("KVQT");

class LotvaneInHostTest : public ::testing::Test {
protected:
    // Loads first and builds the menus second, because the XTension adds its item while the menus
    // are built. The load result goes into the fixture and isn't asserted here, so tests of a
    // refusal can use the same start.
    std::unique_ptr<Host> start(const HostOptions& options = {}) {
        auto host = std::make_unique<Host>(options);
        result = host->loadXTension(kBundle);
        host->buildMenus();
        return host;
    }
    // Finds the menu by its tag, 2, and not by title. Both pointers are dereferenced unchecked, so
    // the host must have built its menus.
    static cocoa::Menu& utilities(Host& host) { return *host.mainMenu()->itemWithTag(2)->submenu(); }

    hosttest::TempHome home;
    LoadResult result;
};

TEST_F(LotvaneInHostTest, TheItemEndsTheUtilitiesMenuWithF15) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    // Taking the last item checks the position as well. The pointer is borrowed from the menu and
    // is good only while the host lives.
    cocoa::MenuItem* item = utilities(*host).items().back().get();
    EXPECT_EQ(item->title(), "Corvel Lotvane...");
    EXPECT_EQ(item->keyEquivalent(), std::u16string(1, u'\uF712'));
    EXPECT_EQ(item->keyEquivalentModifierMask(), 0u);
    EXPECT_GE(item->tag(), 1);
    // The tag isn't fixed in the test; the one found on the item must be the one the host recorded
    // when it was asked for a menu item.
    EXPECT_EQ(host->trace().ofKind(Kind::MenuItem).at(0).text(),
              "menu-item 'KVQT' menu 0 reserved 0 item " + std::to_string(item->tag()));
}

TEST_F(LotvaneInHostTest, TheModuleExportsOnlyItsEntryPoint) {
    const std::string module = kBundle + "/Contents/MacOS/Lotvane9XT.so";
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_NE(dlsym(handle, "XTActivateCallback"), nullptr);
    // Mangled names of two functions and two variables, such as xtension9::MainXT::sInstance. If
    // they were exported, another module in the same process could bind to this one's state.
    for (const char* hidden : {"_ZN8xtshared13TurnCBCode_ONEi", "_ZN9xtension912DeactivateCBEPv",
                               "_ZN9xtension96MainXT9sInstanceE", "_ZN9xtension913gMainMenuItemE"})
        EXPECT_EQ(dlsym(handle, hidden), nullptr) << hidden;
    dlclose(handle);
}

TEST_F(LotvaneInHostTest, StoredShortcutSettingsAreApplied) {
    struct Row {
        foundation::Dictionary stored;
        char16_t key;
        unsigned long mask;
    };
    // Type 0 is F1, and Shift with Control gives 0x20000 + 0x40000 = 0x60000. Type 20 is out of
    // range and falls back to F15, yet its Option modifier is kept.
    const Row rows[] = {
        {{{"menuKeystrokeType", 0}, {"menuKeystrokeUseShift", true}, {"menuKeystrokeUseControl", true}},
         0xF704,
         0x60000},
        {{{"menuKeystrokeType", 20}, {"menuKeystrokeUseOption", true}}, 0xF712, 0x80000},
    };
    for (const Row& r : rows) {
        // Clears what the previous row stored, or its Shift and Control would still be set for the
        // second row.
        hosttest::TempHome::resetPlatform();
        // Written before the host starts, since the shortcut is applied while the item is being
        // made.
        cf::Preferences::setAppValue("Preferences", foundation::Value(r.stored), kDomain);
        auto host = start();
        ASSERT_TRUE(result.loaded());
        cocoa::MenuItem* item = utilities(*host).itemWithTitle("Corvel Lotvane...");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->keyEquivalent(), std::u16string(1, r.key));
        EXPECT_EQ(item->keyEquivalentModifierMask(), r.mask);
    }
}

// Withholds one required XTension at a time, so each is shown to be needed by itself and not just
// as part of a group.
TEST_F(LotvaneInHostTest, EachRequiredXTensionIsNeeded) {
    for (const char* name : {"tables", "drop-shadow", "layers", "colour-management", "pdf", "bleed"}) {
        hosttest::TempHome::resetPlatform();
        HostOptions options;
        options.withheldXTensions = {name};
        auto host = start(options);
        EXPECT_EQ(result.status, LoadResult::Status::Refused) << name;
        EXPECT_EQ(result.answer, xdk::kXTCantLoad) << name;
        EXPECT_EQ(utilities(*host).itemWithTitle("Corvel Lotvane..."), nullptr) << name;
        // Setup must leave nothing behind when it refuses: a registration that stayed would let
        // the host call into an XTension that isn't loaded.
        EXPECT_TRUE(host->callbacks().registrations(xdk::cbcode::kLanguage).empty()) << name;
        EXPECT_TRUE(host->callbacks().registrations(xdk::cbcode::kAddMenus).empty()) << name;
    }
}

TEST_F(LotvaneInHostTest, AQuarkXPress10HostRefusesThisGeneration) {
    HostOptions options;
    options.version = "10";
    auto host = start(options);
    EXPECT_EQ(result.status, LoadResult::Status::Refused);
    EXPECT_EQ(result.answer, xdk::kXTCantLoad);
    const auto checks = host->trace().ofKind(Kind::VersionCheck);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].detail, "5.193 19.25");
    // The check itself has to fail in the host, which shows that the refusal comes from the
    // version and not from a later step.
    EXPECT_NE(checks[0].result, xdk::kNoErr);
    EXPECT_EQ(utilities(*host).itemWithTitle("Corvel Lotvane..."), nullptr);
}

TEST_F(LotvaneInHostTest, SetupRegistersEightCallbacksAndSwitchesFourOff) {
    auto host = start();
    ASSERT_TRUE(result.loaded());
    struct Reg {
        xdk::CBCode code;
        xdk::CBFlags flags;
        xdk::CBPriority priority;
    };
    // Code, flags and priority, in the order of registration. Changing that order in setup breaks
    // this test even if the set stays the same.
    const std::vector<Reg> expected = {{4, 1, 200},   {5, 1, 200},   {92, 7, 200},  {681, 7, 200},
                                       {653, 7, 200}, {810, 7, 200}, {683, 7, 500}, {48, 7, 500}};
    const auto registered = host->trace().ofKind(Kind::Register);
    // Only guards the indexing below. The exact total comes after the loop, so a wrong entry is
    // reported by its index first.
    ASSERT_GE(registered.size(), expected.size());
    std::map<xdk::CBCode, xdk::CBRegID> ids;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(registered[i].code, expected[i].code) << i;
        EXPECT_EQ(registered[i].flags, expected[i].flags) << i;
        EXPECT_EQ(registered[i].priority, expected[i].priority) << i;
        // Keeps the ID given to each code, to be matched with the switches further down.
        ids[registered[i].code] = registered[i].id;
    }
    // The menu object's two registrations follow.
    ASSERT_EQ(registered.size(), expected.size() + 2);
    EXPECT_EQ(registered[8].code, 6);
    EXPECT_EQ(registered[8].flags, 1u);
    EXPECT_EQ(registered[9].code, 7);
    EXPECT_EQ(registered[9].flags, 7u);

    const auto changes = host->trace().ofKind(Kind::Change);
    // The order of switching off, which isn't that of registration: 681 comes before 92 here.
    const std::vector<xdk::CBCode> off = {681, 92, 653, 810};
    ASSERT_EQ(changes.size(), off.size());
    for (std::size_t i = 0; i < off.size(); ++i) {
        EXPECT_EQ(changes[i].code, off[i]);
        EXPECT_EQ(changes[i].flags, 0u);
        EXPECT_EQ(changes[i].priority, 200);
        // A switch has to name the ID its callback was registered under, not just the code.
        EXPECT_EQ(changes[i].id, ids[off[i]]);
        EXPECT_EQ(changes[i].result, xdk::kNoErr);
    }
    for (xdk::CBCode code : off) EXPECT_FALSE(host->callbacks().anyActive(code)) << code;
}

// The four callbacks switched off at setup must not be called in an ordinary print, so 681, 92,
// 653 and 810 are absent from the expected list.
TEST_F(LotvaneInHostTest, APrintFromTheHostCallsOnlyPageAndPlate) {
    auto host = start();
    ASSERT_TRUE(result.loaded());
    host->documents().openProject(*parseProject(R"({"type": "project"})"));
    // Drops the calls made during loading and opening, so the comparison covers the print alone.
    host->trace().clear();
    automation::User::shared().chooseMenuItem("File/Print...");
    // Choosing from the menu lets the XTension update its items (7) first.
    EXPECT_EQ(host->trace().calledCodes(), (std::vector<xdk::CBCode>{7, 683, 48}));
}

TEST_F(LotvaneInHostTest, TheItemAndItsShortcutOpenTheMainWindow) {
    auto host = start();
    ASSERT_TRUE(result.loaded());
    auto& user = automation::User::shared();
    std::vector<std::string> seen;
    // Runs while the modal window is open and notes its title. With no window it adds an empty
    // string, so the test fails at the comparison and not on a null pointer.
    auto look = [&](automation::User&) {
        cocoa::Window* w = cocoa::Application::shared().modalWindow();
        seen.push_back(w ? w->title() : "");
    };
    // Closed by its close button, the window ends its session at the next
    // tick of the window-closed timer.
    user.later().run("look", look).closeWindow().wait(1);
    // The closing steps are queued above because this choice opens the modal session; queued
    // afterwards, they would come too late to end it.
    user.chooseMenuItem("Utilities/Corvel Lotvane...");
    // The first round used up its steps, so the shortcut needs its own set.
    user.later().run("look", look).closeWindow().wait(1);
    EXPECT_TRUE(user.pressKey(u'\uF712'));
    // Two equal titles show that the item and the key each opened the window once.
    EXPECT_EQ(seen, (std::vector<std::string>{"Corvel Lotvane", "Corvel Lotvane"}));
    EXPECT_FALSE(cocoa::Application::shared().isModalSessionOpen());
}

TEST_F(LotvaneInHostTest, UnloadingDeactivatesAndTakesTheItemAway) {
    auto host = start();
    ASSERT_TRUE(result.loaded());
    host->unloadXTension(kLotvane);
    // Deactivation must be the last callback made, with nothing called after the XTension has
    // cleaned up.
    EXPECT_EQ(host->trace().calledCodes().back(), xdk::cbcode::kDeactivate);
    EXPECT_EQ(utilities(*host).itemWithTitle("Corvel Lotvane..."), nullptr);
    EXPECT_TRUE(host->callbacks().registrations(xdk::cbcode::kAddMenus).empty());
    EXPECT_TRUE(host->loadedXTensions().empty());
    // It comes back as new.
    EXPECT_TRUE(host->loadXTension(kBundle).loaded());
    // The menus aren't built again here, so loading into a running host has to put the item back
    // by itself.
    EXPECT_NE(utilities(*host).itemWithTitle("Corvel Lotvane..."), nullptr);
}

}  // namespace
