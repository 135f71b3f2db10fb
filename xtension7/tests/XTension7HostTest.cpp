// The generation-7 and generation-6 bundles as the simulated hosts of their
// versions load them (dlopen): activation, hooks and setup, what they need
// of the host, their File-menu item, and printing the user starts from the
// host.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostTestSupport.h"
#include "automation/User.h"
#include "cocoa/Menu.h"
#include "foundation/ProcessReset.h"
#include "qxp/Runner.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"
#include "xdk/CallbackRecords.h"
#include "xdk/DataExchange.h"
#include "xdk/DialogGroups.h"
#include "xdk/MetalistGroup.h"

namespace {

using namespace qxphost;
using Kind = TraceEntry::Kind;

// The directory is a macro set when the test is built, so the tests load whatever bundles stand at
// that path.
const std::string kBundle7 = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";
const std::string kBundle6 = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 6.xnt";
const std::string kBundle9 = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt";
// Trace entries carry the id of the XTension they concern, and comparing it with this one leaves
// out what other XTensions in the same host did.
const xdk::OSType kLotvane = xdk::fourCC("KVQT");

class Lotvane7InHostTest : public testsupport::ProcessTest {
protected:
    // An empty version becomes "9", so tests name a version only when it matters. The load comes
    // before the menus are built, because the tests look for the added item in the finished File
    // menu. A refused load is not a failure here: the host is returned all the same, and the
    // caller has to check `result`.
    std::unique_ptr<Host> start(HostOptions options = {}, const std::string& bundle = kBundle7) {
        if (options.version.empty()) options.version = "9";
        auto host = std::make_unique<Host>(options);
        result = host->loadXTension(bundle);
        host->buildMenus();
        return host;
    }
    // The reference points into the host's own menu, so the host must outlive it.
    static cocoa::Menu& fileMenu(Host& host) { return *host.mainMenu()->itemWithTag(1)->submenu(); }
    // The two items the XTension adds, "" when the menu does not end with them.
    static std::string addedItems(Host& host) {
        const auto& items = fileMenu(host).items();
        // The size test comes first because `size() - 2` is unsigned and would wrap round to a
        // huge index for a menu of one item or none.
        if (items.size() < 2 || !items[items.size() - 2]->isSeparatorItem()) return "";
        return "- " + items.back()->title();
    }

    // Holds the outcome of the latest start() only; a test that starts several hosts must check it
    // before the next one.
    LoadResult result;
};

TEST_F(Lotvane7InHostTest, QuarkXPress9LoadsItAndTheFileMenuEndsWithItsItem) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    EXPECT_EQ(addedItems(*host), "- Corvel Lotvane...");
    EXPECT_EQ(fileMenu(*host).items().back()->keyEquivalent(), u"");

    std::vector<std::string> steps;
    // Only these three kinds are kept, so other trace entries between them do not matter, while
    // the order of the three does.
    for (const TraceEntry& e : host->trace().entries())
        if (e.kind == Kind::Accept || e.kind == Kind::InitKit || e.kind == Kind::Setup) steps.push_back(e.text());
    EXPECT_EQ(steps, (std::vector<std::string>{"accept 'KVQT' 0 5 0x40E70014 0 -> yes",
                                               "init-kit 'KVQT' 0x40E70000 352 5 -> 0", "setup 'KVQT' -> 0"}));
    // Five dialog codes, asked for before setup.
    EXPECT_EQ(host->dialogCodes(kLotvane).size(), 5u);
    // No settings file yet is not an error.
    EXPECT_TRUE(host->reportedErrors().empty());
}

// Compares two views of the same registrations: the trace, which holds the flags at the moment of
// registering, and the host's callback table, which holds the flags after setup.
TEST_F(Lotvane7InHostTest, SetupRegistersThirteenProceduresInOrderAndSwitchesFourOff) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    const std::vector<xdk::CBCode> dialogs = host->dialogCodes(kLotvane);
    ASSERT_EQ(dialogs.size(), 5u);
    // The dialog codes are taken from the host and told apart only by position, so this order must
    // match the order in which the XTension asks for them.
    const xdk::CBCode about = dialogs[0], printLog = dialogs[1], preferences = dialogs[2], main = dialogs[3],
                      listRow = dialogs[4];
    struct Reg {
        xdk::CBCode code;
        xdk::CBPriority priority;
        xdk::CBFlags after;  // the flags once setup is done
    };
    // The position in this table is the expected order of registration. The four rows ending in 0
    // are the callbacks switched off later: 681, for example, registers as active and ends with
    // flags 0, while 618 ends with 7.
    const std::vector<Reg> expected = {
        {681, 200, 0},         {92, 200, 0},      {618, 200, 7},   {printLog, 200, 7}, {6, 200, 7},
        {653, 200, 0},         {810, 200, 0},     {main, 200, 7},  {683, 500, 7},      {48, 500, 7},
        {preferences, 200, 7}, {listRow, 200, 7}, {about, 200, 7},
    };
    std::vector<TraceEntry> registered;
    for (const TraceEntry& e : host->trace().ofKind(Kind::Register))
        if (e.xt == kLotvane) registered.push_back(e);
    // This has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(registered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(registered[i].code, expected[i].code) << i;
        EXPECT_EQ(registered[i].flags, xdk::kCBActive) << i;
        EXPECT_EQ(registered[i].priority, expected[i].priority) << i;
        // The lookup goes by registration id, so it reads the flags of this very registration and
        // not of another one for the same code.
        EXPECT_EQ(host->callbacks().find(registered[i].id)->flags, expected[i].after) << i;
    }
    // Switched off in this order, each by its own id.
    std::vector<xdk::CBCode> switched;
    // Changes are not filtered by XTension, so one made by any other would show up in the list and
    // fail the comparison.
    for (const TraceEntry& e : host->trace().ofKind(Kind::Change)) {
        EXPECT_EQ(e.result, xdk::kNoErr);
        switched.push_back(e.code);
    }
    EXPECT_EQ(switched, (std::vector<xdk::CBCode>{681, 92, 653, 810}));
}

TEST_F(Lotvane7InHostTest, WhatTheHostMustOfferAndWhatItMayLeaveOut) {
    // Each row withholds exactly one thing: a null `without` means that a group is withheld, and a
    // zero `group` means that an XTension is.
    struct Row {
        const char* without;  // another XTension withheld
        xdk::GroupID group;   // or a host group withheld
        bool loads;
    };
    const Row rows[] = {
        {"pdf", 0, false},
        {"layers", 0, false},
        {nullptr, xdk::group::kXTDataExchange, false},
        {nullptr, xdk::group::kXTDialog, false},
        {nullptr, xdk::group::kXTMetalist, false},
        {nullptr, xdk::group::kXTBox, false},
        {nullptr, xdk::group::kXTPrefsFile, false},
        {nullptr, xdk::group::kGraphicsPattern, false},
        {"bleed", 0, true},
        {"drop-shadow", 0, true},
        // The newer XTensions' others are not needed here.
        {"tables", 0, true},
        {"colour-management", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.without ? r.without : std::to_string(r.group));
        // The previous row's host is already destroyed here, as it lives only for one pass of the
        // loop. The reset then lets each row load from a fresh start.
        foundation::resetProcess();
        HostOptions options;
        if (r.without) options.withheldXTensions = {r.without};
        if (r.group) options.withheldGroups = {r.group};
        auto host = start(options);
        EXPECT_EQ(result.loaded(), r.loads) << result.message;
        if (r.loads) continue;
        // A refusal must leave nothing behind: no menu item, and no callback waiting for menu
        // commands.
        EXPECT_EQ(result.answer, xdk::kXTCantLoad);
        EXPECT_EQ(addedItems(*host), "");
        EXPECT_TRUE(host->callbacks().registrations(xdk::cbcode::kMenuCommand).empty());
    }
}

TEST_F(Lotvane7InHostTest, EachBuildLoadsOnlyInItsOwnVersion) {
    struct Row {
        const char* version;
        const std::string* bundle;
        bool loads;
    };
    for (const Row& r : {Row{"8", &kBundle6, true}, Row{"8", &kBundle7, false}, Row{"9", &kBundle6, false},
                         Row{"2016", &kBundle7, false}, Row{"10", &kBundle6, false},
                         // The newer XTension does not load in the older hosts either.
                         Row{"9", &kBundle9, false}}) {
        SCOPED_TRACE(std::string(r.version) + " " + *r.bundle);
        foundation::resetProcess();
        HostOptions options;
        options.version = r.version;
        auto host = start(options, *r.bundle);
        EXPECT_EQ(result.loaded(), r.loads) << result.message;
        // Compares addresses, which works because the rows point at the file's own constants. For
        // the newer bundle only the refusal is checked, not the menu.
        if (r.bundle != &kBundle9) {
            EXPECT_EQ(addedItems(*host), r.loads ? "- Corvel Lotvane..." : "");
        }
    }
}

TEST_F(Lotvane7InHostTest, APrintTheUserStartsNeverReachesTheFourPrintTimeCallbacks) {
    const std::string project = home() + "/Plates.qxp";
    // Two pages with two plates each give four page and plate pairs, hence the eight calls
    // expected below.
    std::ofstream(project) << R"({"type": "project", "layouts": [{"pages": 2, "print": {"separations": true,
                                 "plates": ["Cyan", "Black"]}}]})";
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    ASSERT_EQ(host->documents().openFile(project, xdk::kOpenFlagsNormal), xdk::kNoErr);
    // Drops everything traced while loading and opening, so only calls made by the print remain.
    host->trace().clear();
    automation::User::shared().chooseMenuItem("File/Print...");
    std::vector<xdk::CBCode> called;
    // Codes 681, 92, 653 and 810, which setup switches off, must be missing from this list even
    // though they are registered.
    for (const TraceEntry& e : host->trace().ofKind(Kind::Call))
        if (e.xt == kLotvane) called.push_back(e.code);
    // Per page and plate: the page, then the plate.
    EXPECT_EQ(called, (std::vector<xdk::CBCode>{683, 48, 683, 48, 683, 48, 683, 48}));
}

TEST_F(Lotvane7InHostTest, ItsMenuItemRunsTheMainDialogAndOtherItemsDoNot) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    const xdk::CBCode mainDialog = host->dialogCodes(kLotvane).at(3);
    // Counts afresh over the whole trace at each call; the comparison adds 1 for a match and 0
    // otherwise.
    auto mainDialogCalls = [&] {
        int n = 0;
        for (const TraceEntry& e : host->trace().ofKind(Kind::Call)) n += e.code == mainDialog;
        return n;
    };
    xdk::MenuCommandCBRec foreign;
    // Shifting the XTension's own tag by 100 gives an item number that is not its own. The
    // callback still receives it and has to ignore it.
    foreign.itemNumber = fileMenu(*host).items().back()->tag() + 100;
    host->callbacks().call(xdk::cbcode::kMenuCommand, &foreign);
    EXPECT_EQ(mainDialogCalls(), 0);
    // Queued before the item is chosen, because the dialog runs within that choice and needs a
    // click waiting to end it.
    automation::User::shared().enqueue("leave the main dialog", [](automation::User& u) { u.click("Cancel"); });
    automation::User::shared().chooseMenuItem("File/Corvel Lotvane...");
    EXPECT_GE(mainDialogCalls(), 1);
}

TEST_F(Lotvane7InHostTest, TheModulesExportOnlyTheirEntryPoint) {
    for (const std::string& module :
         {kBundle7 + "/Contents/MacOS/Lotvane7XT.so", kBundle6 + "/Contents/MacOS/Lotvane6XT.so"}) {
        // RTLD_NOW resolves every undefined function at once, so a missing one fails here and not
        // at a later call. RTLD_LOCAL keeps the module's symbols out of the lookups of modules
        // loaded afterwards.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        EXPECT_NE(dlsym(handle, "XTActivateCallback"), nullptr);
        // These are mangled C++ names: the first is `xtension7::setup_callback(void*)`. They must
        // be spelled exactly, since a misspelt name would also come back as null and pass.
        for (const char* hidden :
             {"_ZN9xtension714setup_callbackEPv", "_ZN9xtension711G_MYXTINDEXE", "_ZN8xtshared17setplate_callbackEPv"})
            EXPECT_EQ(dlsym(handle, hidden), nullptr) << hidden;
        dlclose(handle);
    }
}

TEST_F(Lotvane7InHostTest, TheRunnerShowsTheItemUnderVersion9) {
    // The script runs in order: the menu is dumped before the item is chosen, and the trace comes
    // last so that it includes the calls the choice caused.
    std::istringstream in("dump menu File\nmenu \"File/Corvel Lotvane...\"\nclick Cancel\ndump trace\n");
    std::ostringstream out, err;
    const int status = qxp::runQxp({"--version", "9", "--home", home(), "--xtension", kBundle7, "-"}, in, out, err);
    ASSERT_EQ(status, 0) << err.str();
    const std::string menu = out.str();
    const auto item = menu.find("\"Corvel Lotvane...\"");
    ASSERT_NE(item, std::string::npos) << menu;
    EXPECT_EQ(menu.find('"', item + 1), menu.find("...\"", item) + 3) << menu;
    // Cuts the output where the trace begins, so that quoted text in the trace is not taken for a
    // menu item. A line starting with a quote after the item would then be a further item.
    const std::string items = menu.substr(0, menu.find("\nload "));
    EXPECT_EQ(items.find("\n\"", item), std::string::npos) << "not the last item:\n" << items;
    // Choosing it calls 618, which runs the main dialog's code.
    EXPECT_NE(menu.find("call 'KVQT' code 131075 -> 0\ncall 'KVQT' code 618 -> 0\n"), std::string::npos) << menu;
}

}  // namespace
