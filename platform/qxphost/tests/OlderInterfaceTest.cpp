// The interface QuarkXPress 9 and 8 speak to their XTensions, seen from the
// host: acceptance for one interface version, the hooks callback handing out
// dialog codes, the kit's setup-record initialisation, File-menu items that
// call 618, the XTension-state query, the files of the preferences folder,
// error reports and dropped files. A small XTension of that interface is
// linked into the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"
#include "automation/User.h"
#include "cocoa/Menu.h"
#include "foundation/FileIO.h"
#include "qxphost/Host.h"
#include "qxphost/HostDrag.h"
#include "testsupport/ProcessTest.h"
#include "xdk/CallbackRecords.h"
#include "xdk/DataExchange.h"
#include "xdk/Kit.h"
#include "xdk/PrefsFileGroup.h"

namespace {

using namespace qxphost;
using Kind = TraceEntry::Kind;

// Runs a small XTension against a real Host and compares what each side saw. The load enters
// through activate, which registers the hooks and setup callbacks; onHooks then collects dialog
// codes, and onSetup initialises the kit, binds the function groups and registers the two menu
// callbacks. What the XTension asks for and what it receives pass through the global gOlder, so a
// test sets its wishes there before start and reads the results afterwards. The tests call the
// host's function groups through the pointers kept there, which takes a successful setup.
constexpr xdk::OSType kOlderID = xdk::fourCC("OLDR");

// The linked XTension: what it asks for and what it saw.
struct Older {
    // These three are read during the load, so a test has to set them before calling start.
    std::uint32_t interfaceAsked = xdk::kXTInterface9;
    std::uint32_t kitAsked = xdk::kXTSetupKit9;
    int dialogCodesWanted = 3;

    std::vector<xdk::CBCode> dialogCodes;
    std::int16_t xtIndex = 0;
    std::vector<std::int32_t> commands;  // item numbers of 618
    std::int32_t menuItem = 0;
    // Null until onSetup binds them; tests check that the load succeeded before calling through
    // them.
    const xdk::XTStringGroup* strings = nullptr;
    const xdk::XTXMenuGroup* menus = nullptr;
    const xdk::XTXTensionGroup* xtension = nullptr;
    const xdk::XTPrefsFileGroup* files = nullptr;
    const xdk::XTErrorGroup* errors = nullptr;
    const xdk::XTDataExchangeGroup* exchange = nullptr;
    const xdk::XTFileGroup* fileSpecs = nullptr;
};
// Global because the callbacks get nothing but a host record to work with; the fixture puts a
// fresh value here before each test.
Older gOlder;

// Runs before onSetup, when no function group is bound yet, so it relies on the record's own
// function alone. A refused code ends the load, while codes already received stay in the list.
xdk::XTError onHooks(void* param) {
    const auto& hooks = *static_cast<const xdk::HooksRecord*>(param);
    for (int i = 0; i < gOlder.dialogCodesWanted; ++i) {
        xdk::CBCode code = 0;
        if (hooks.newDialogCode(&code) != xdk::kNoErr) return xdk::kXTCantLoad;
        gOlder.dialogCodes.push_back(code);
    }
    return xdk::kNoErr;
}

xdk::XTError onAddMenus(void* param) {
    auto* rec = static_cast<xdk::MenuCBRec*>(param);
    // A null title makes a separator, and it takes an item number of its own.
    gOlder.menus->appendMenuItem(rec->fileMenu, gOlder.menus->allocateMenuItemNumber(), nullptr);
    gOlder.menuItem = gOlder.menus->allocateMenuItemNumber();
    xdk::HostStringRef title = xdk::newHostString(*gOlder.strings, "Older Item...");
    gOlder.menus->appendMenuItem(rec->fileMenu, gOlder.menuItem, title);
    // The menu item keeps its title after this release, so the string is needed only for the
    // append call.
    gOlder.strings->release(title);
    return xdk::kNoErr;
}

xdk::XTError onCommand(void* param) {
    gOlder.commands.push_back(static_cast<xdk::MenuCommandCBRec*>(param)->itemNumber);
    return xdk::kNoErr;
}

// Asks for the kit first, then binds, then registers, and gives up at the first refusal. Since the
// callbacks are registered last, a setup that fails in the earlier steps has added none.
xdk::XTError onSetup(void* param) {
    const auto& setup = *static_cast<const xdk::SetupRecord*>(param);
    if (setup.initKit(gOlder.kitAsked, xdk::kXTSetupKitRecordSize, xdk::kXTSetupKitLevel) != xdk::kNoErr)
        return xdk::kXTCantLoad;
    const bool bound = xdk::bindFuncGroup(setup, gOlder.strings) == xdk::kNoErr &&
                       xdk::bindFuncGroup(setup, gOlder.menus) == xdk::kNoErr &&
                       xdk::bindFuncGroup(setup, gOlder.xtension) == xdk::kNoErr &&
                       xdk::bindFuncGroup(setup, gOlder.files) == xdk::kNoErr &&
                       xdk::bindFuncGroup(setup, gOlder.errors) == xdk::kNoErr &&
                       xdk::bindFuncGroup(setup, gOlder.exchange) == xdk::kNoErr &&
                       xdk::bindFuncGroup(setup, gOlder.fileSpecs) == xdk::kNoErr;
    if (!bound) return xdk::kXTCantLoad;
    setup.registerCallback(xdk::cbcode::kAddMenus, onAddMenus, xdk::kCBActive, xdk::kPriorityNormal);
    setup.registerCallback(xdk::cbcode::kMenuCommand, onCommand, xdk::kCBActive, xdk::kPriorityNormal);
    return xdk::kNoErr;
}

// Entry point that the test hands to loadXTension directly. The interface must be accepted before
// a callback is registered, and a refusal at either step ends the load with kXTCantLoad.
xdk::XTError activate(xdk::ActivateRecord* record) {
    gOlder.xtIndex = record->xtIndex;
    if (!record->acceptXTension(kOlderID, 0, xdk::kXTInterfaceGeneration, gOlder.interfaceAsked, 0))
        return xdk::kXTCantLoad;
    record->setPriority(xdk::kPriorityNormal);
    // Setup is registered before hooks, yet hooks run first: the order comes from the kind of
    // callback, not from these lines.
    if (record->registerSetupCallback(onSetup, xdk::kCBActive, xdk::kPriorityNormal) != xdk::kNoErr ||
        record->registerHooksCallback(onHooks, xdk::kCBActive, xdk::kPriorityNormal) != xdk::kNoErr)
        return xdk::kXTCantLoad;
    return xdk::kNoErr;
}

class OlderInterfaceTest : public testsupport::ProcessTest {
protected:
    void SetUp() override { gOlder = Older{}; }

    // Loads the XTension into a new host, of version 9 unless the options name another. The
    // outcome goes to result instead of being asserted here, because some tests expect a refusal.
    std::unique_ptr<Host> start(HostOptions options = {}) {
        if (options.version.empty()) options.version = "9";
        auto host = std::make_unique<Host>(options);
        // The bundle gets no executable, just its folders and an Info.plist; the code that runs is
        // the linked activate.
        result = host->loadXTension(hosttest::makeBundle(home(), "Older.xnt", "com.example.older"), activate);
        host->buildMenus();
        return host;
    }

    LoadResult result;
};

TEST_F(OlderInterfaceTest, EachHostTakesOnlyItsOwnInterface) {
    struct Row {
        const char* host;
        std::uint32_t interfaceAsked;
        std::uint32_t kitAsked;
        const char* refusedAt;  // nullptr: loads
    };
    // A host must match twice: the interface during activation, then the kit during setup. The
    // fourth row passes the first check with interface 9 and fails the second by asking for kit 8.
    const Row rows[] = {
        {"9", xdk::kXTInterface9, xdk::kXTSetupKit9, nullptr},
        {"8", xdk::kXTInterface8, xdk::kXTSetupKit8, nullptr},
        {"8", xdk::kXTInterface9, xdk::kXTSetupKit9, "activation"},
        {"9", xdk::kXTInterface9, xdk::kXTSetupKit8, "setup"},
        // The newer hosts have no hooks callback, so the XTension refuses.
        {"2016", xdk::kXTInterface9, xdk::kXTSetupKit9, "activation"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.host) + " " + std::to_string(r.interfaceAsked) + " " + std::to_string(r.kitAsked));
        // The host of an earlier row was destroyed at the end of its loop pass, as this reset
        // requires.
        hosttest::TempHome::resetPlatform();
        gOlder = Older{};
        gOlder.interfaceAsked = r.interfaceAsked;
        gOlder.kitAsked = r.kitAsked;
        HostOptions options;
        options.version = r.host;
        auto host = start(options);
        if (r.refusedAt == nullptr) {
            EXPECT_TRUE(result.loaded()) << result.message;
            continue;
        }
        EXPECT_EQ(result.status, LoadResult::Status::Refused);
        EXPECT_NE(result.message.find(r.refusedAt), std::string::npos) << result.message;
        // Whether the refusal came at activation or at setup, no add-menus callback may be left
        // registered.
        EXPECT_TRUE(host->callbacks().registrations(xdk::cbcode::kAddMenus).empty());
    }
}

TEST_F(OlderInterfaceTest, HooksComeBetweenActivationAndSetupAndHandOutDistinctCodes) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    EXPECT_EQ(gOlder.xtIndex, 1);
    ASSERT_EQ(gOlder.dialogCodes.size(), 3u);
    EXPECT_EQ(host->dialogCodes(kOlderID), gOlder.dialogCodes);
    EXPECT_LT(gOlder.dialogCodes[0], gOlder.dialogCodes[1]);
    EXPECT_LT(gOlder.dialogCodes[1], gOlder.dialogCodes[2]);

    std::vector<std::string> steps;
    // Keeps just the steps whose order matters here; the dialog codes, for one, are traced too but
    // filtered out.
    for (const TraceEntry& e : host->trace().entries())
        if (e.kind == Kind::Accept || e.kind == Kind::RegisterHooks || e.kind == Kind::Hooks ||
            e.kind == Kind::InitKit || e.kind == Kind::Setup)
            steps.push_back(e.text());
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "accept 'OLDR' 0 5 0x40E70014 0 -> yes",
                         "register-hooks 'OLDR' flags 7 priority 200",
                         "hooks 'OLDR' -> 0",
                         "init-kit 'OLDR' 0x40E70000 352 5 -> 0",
                         "setup 'OLDR' -> 0",
                     }));
}

TEST_F(OlderInterfaceTest, AHostOutOfDialogCodesMakesTheXTensionRefuse) {
    HostOptions options;
    options.dialogCodeLimit = 2;
    auto host = start(options);
    // With a limit of 2 and 3 codes wanted, the third request fails and onHooks answers
    // kXTCantLoad, which the host passes on in result.answer.
    EXPECT_EQ(result.status, LoadResult::Status::Refused);
    EXPECT_EQ(result.answer, xdk::kXTCantLoad);
    EXPECT_EQ(gOlder.dialogCodes.size(), 2u);
    const auto codes = host->trace().ofKind(Kind::DialogCode);
    // The failed request is traced as well, so there is one entry more than there are codes.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_NE(codes.back().result, xdk::kNoErr);
    // Setup never ran.
    EXPECT_TRUE(host->trace().ofKind(Kind::InitKit).empty());
}

TEST_F(OlderInterfaceTest, FileMenuItemsEndTheMenuAndChoosingOneCalls618) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    cocoa::Menu& file = *host->mainMenu()->itemWithTag(1)->submenu();
    const auto& items = file.items();
    // Has to stop the test on failure, as size() - 3 below would wrap around on a shorter menu.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[items.size() - 3]->title(), "Print...");
    EXPECT_TRUE(items[items.size() - 2]->isSeparatorItem());
    EXPECT_EQ(items.back()->title(), "Older Item...");
    EXPECT_EQ(items.back()->tag(), gOlder.menuItem);

    automation::User::shared().chooseMenuItem("File/Older Item...");
    EXPECT_EQ(gOlder.commands, std::vector<std::int32_t>{gOlder.menuItem});
    // The host's own items call nothing of the XTension.
    EXPECT_EQ(host->callbacks().registrations(xdk::cbcode::kMenuCommand).size(), 1u);

    // Unloading takes the XTension's items out again.
    const std::size_t before = items.size();
    host->unloadXTension(kOlderID);
    // The separator and the item both go, hence 2. The old size had to be saved before unloading
    // because items refers to the menu's own list.
    EXPECT_EQ(file.items().size(), before - 2);
    EXPECT_EQ(file.items().back()->title(), "Print...");

    // A menu that is not one of the host's is refused.
    cocoa::Menu stray("Stray");
    EXPECT_EQ(gOlder.menus->appendMenuItem(&stray, 5000, nullptr), xdk::kXTErrBadParameter);
    EXPECT_EQ(stray.numberOfItems(), 0);
}

TEST_F(OlderInterfaceTest, XTensionStatesOfLoadedDisabledAndUnknownXTensions) {
    HostOptions options;
    options.withheldXTensions = {"drop-shadow"};
    auto host = start(options);
    ASSERT_TRUE(result.loaded()) << result.message;
    struct Row {
        const char* id;
        std::int32_t state;
    };
    // Withholding drop-shadow turns QFAU to disabled, which is a different answer from the one for
    // an identifier the host does not know.
    for (const Row& r :
         {Row{"OLDR", xdk::kXTStateRunning}, Row{"XPDF", xdk::kXTStateRunning}, Row{"QLYI", xdk::kXTStateRunning},
          Row{"QFAU", xdk::kXTStateDisabled}, Row{"NONE", xdk::kXTStateUnknown}})
        EXPECT_EQ(gOlder.xtension->xtensionState(*foundation::fourCCFromString(r.id)), r.state) << r.id;
}

// Starts each test with version 9 loaded and a preferences name ready; path is where that name
// lands on disk.
class PrefsFileTest : public OlderInterfaceTest {
protected:
    void SetUp() override {
        OlderInterfaceTest::SetUp();
        host = start();
        ASSERT_TRUE(result.loaded()) << result.message;
        name = xdk::newHostString(*gOlder.strings, "Older Prefs");
        path = host->preferencesFolder() + "/Older Prefs";
    }
    // Releases the name while the host is still there: gtest destroys the fixture's members after
    // TearDown.
    void TearDown() override { gOlder.strings->release(name); }

    // Reads the file from disk without going through the host. A missing file gives a marker text
    // and an existing empty one an empty string, so tests can tell the two apart.
    std::string contents() const {
        auto data = foundation::readWholeFile(path, 1 << 20);
        return data ? std::string(data->begin(), data->end()) : "<none>";
    }
    // The count is passed by pointer to a local that is then dropped, so callers see the error
    // code and not the count.
    xdk::XTError write(std::int16_t ref, std::int32_t offset, const std::string& bytes) const {
        auto count = static_cast<std::int32_t>(bytes.size());
        return gOlder.files->write(ref, offset, &count, bytes.data());
    }

    std::unique_ptr<Host> host;
    xdk::HostStringRef name = nullptr;
    std::string path;
};

TEST_F(PrefsFileTest, AFileIsMadeInTheHostsPreferencesFolderAndReplacedWholeAtClose) {
    const auto& f = *gOlder.files;
    EXPECT_EQ(host->preferencesFolder(), home() + "/Library/Preferences/Quark/QuarkXPress 9");
    std::int16_t ref = 0;
    EXPECT_EQ(f.openPrefsFile(name, xdk::kPrefsReadWritePermission, &ref), xdk::kFileNotFoundErr);
    EXPECT_EQ(f.createPrefsFile(name), xdk::kNoErr);
    EXPECT_EQ(f.createPrefsFile(name), xdk::kDuplicateFileErr);
    ASSERT_EQ(f.openPrefsFile(name, xdk::kPrefsReadWritePermission, &ref), xdk::kNoErr);
    EXPECT_EQ(write(ref, 0, "0123456789"), xdk::kNoErr);
    // Nothing reaches the file before it is closed.
    EXPECT_EQ(contents(), "");
    EXPECT_EQ(f.close(ref), xdk::kNoErr);
    EXPECT_EQ(contents(), "0123456789");

    // Writing a shorter record over a longer file and keeping its length
    // leaves exactly the record.
    ASSERT_EQ(f.openPrefsFile(name, xdk::kPrefsReadWritePermission, &ref), xdk::kNoErr);
    std::int32_t length = 0;
    EXPECT_EQ(f.getLength(ref, &length), xdk::kNoErr);
    EXPECT_EQ(length, 10);
    // Writing 3 bytes over 10 would by itself leave abc3456789; the setLength after it cuts that
    // to abc.
    EXPECT_EQ(write(ref, 0, "abc"), xdk::kNoErr);
    EXPECT_EQ(f.setLength(ref, 3), xdk::kNoErr);
    EXPECT_EQ(f.close(ref), xdk::kNoErr);
    EXPECT_EQ(contents(), "abc");
    EXPECT_EQ(f.close(ref), xdk::kBadRefNumErr);
}

TEST_F(PrefsFileTest, AWrittenCopyReplacesTheFileInOneStep) {
    const auto& f = *gOlder.files;
    xdk::HostStringRef temp = xdk::newHostString(*gOlder.strings, "Older Prefs.tmp");
    std::filesystem::create_directories(host->preferencesFolder());
    std::ofstream(path) << "old and longer";
    EXPECT_EQ(f.createPrefsFile(temp), xdk::kNoErr);
    std::int16_t ref = 0;
    ASSERT_EQ(f.openPrefsFile(temp, xdk::kPrefsReadWritePermission, &ref), xdk::kNoErr);
    EXPECT_EQ(write(ref, 0, "new"), xdk::kNoErr);
    // Open files are neither renamed nor deleted.
    EXPECT_EQ(f.replacePrefsFile(temp, name), xdk::kFileBusyErr);
    EXPECT_EQ(f.deletePrefsFile(temp), xdk::kFileBusyErr);
    EXPECT_EQ(f.close(ref), xdk::kNoErr);
    EXPECT_EQ(f.replacePrefsFile(temp, name), xdk::kNoErr);
    EXPECT_EQ(contents(), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // The first replace moved the temporary copy away, so there is nothing left to move.
    EXPECT_EQ(f.replacePrefsFile(temp, name), xdk::kFileNotFoundErr);
    EXPECT_EQ(f.deletePrefsFile(name), xdk::kNoErr);
    EXPECT_EQ(f.deletePrefsFile(name), xdk::kFileNotFoundErr);
    gOlder.strings->release(temp);
}

TEST_F(PrefsFileTest, ReadsStopAtTheEndAndReadOnlyFilesRefuseWrites) {
    const auto& f = *gOlder.files;
    std::filesystem::create_directories(host->preferencesFolder());
    std::ofstream(path) << "abcdef";
    std::int16_t ref = 0;
    ASSERT_EQ(f.openPrefsFile(name, xdk::kPrefsReadPermission, &ref), xdk::kNoErr);
    char buffer[16] = {};
    // The count goes in as the bytes wanted and comes out as the bytes read: from offset 4 of 6,
    // asking for 4 yields 2 and an end-of-file error.
    std::int32_t count = 4;
    EXPECT_EQ(f.read(ref, 4, &count, buffer), xdk::kEndOfFileErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    count = 3;
    EXPECT_EQ(f.read(ref, 0, &count, buffer), xdk::kNoErr);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(write(ref, 0, "x"), xdk::kIOErr);
    EXPECT_EQ(f.setLength(ref, 0), xdk::kIOErr);
    EXPECT_EQ(f.close(ref), xdk::kNoErr);
    EXPECT_EQ(contents(), "abcdef");
    count = 1;
    EXPECT_EQ(f.read(ref, 0, &count, buffer), xdk::kBadRefNumErr);
}

TEST_F(PrefsFileTest, NamesOutsideTheFolderAndFoldersInTheWayAreRefused) {
    const auto& f = *gOlder.files;
    std::int16_t ref = 0;
    // An empty name, the parent folder and a path with a slash: a name has to be a single entry of
    // the folder.
    for (const char* bad : {"", "..", "a/b"}) {
        xdk::HostStringRef n = xdk::newHostString(*gOlder.strings, bad);
        EXPECT_EQ(f.createPrefsFile(n), xdk::kXTErrBadParameter) << bad;
        EXPECT_EQ(f.openPrefsFile(n, xdk::kPrefsReadWritePermission, &ref), xdk::kXTErrBadParameter) << bad;
        gOlder.strings->release(n);
    }
    // A folder under the file's name is not a file to open or replace.
    std::filesystem::create_directories(path);
    // A folder in the way gives an I/O error on open but counts as existing on create.
    EXPECT_EQ(f.openPrefsFile(name, xdk::kPrefsReadWritePermission, &ref), xdk::kIOErr);
    EXPECT_EQ(f.createPrefsFile(name), xdk::kDuplicateFileErr);
}

TEST_F(PrefsFileTest, ReportedErrorsAreKept) {
    gOlder.errors->reportError(-43);
    gOlder.errors->reportError(-36);
    EXPECT_EQ(host->reportedErrors(), (std::vector<xdk::XTError>{-43, -36}));
    EXPECT_EQ(host->trace().ofKind(Kind::ReportError).back().text(), "report-error -36");
}

TEST_F(OlderInterfaceTest, DroppedFilesAreWalkedInOrderWithTheirLinks) {
    auto host = start();
    ASSERT_TRUE(result.loaded()) << result.message;
    std::ofstream(home() + "/a.qxp") << "{}";
    std::filesystem::create_symlink(home() + "/a.qxp", home() + "/link.qxp");
    // The link is listed next to its own target, so the two items differ in path and alias flag
    // alone.
    xdk::XTDrag drag{{home() + "/a.qxp", home() + "/link.qxp"}};
    EXPECT_EQ(gOlder.exchange->dragItemCount(dragRef(drag)), 2);

    struct Seen {
        std::vector<std::string> items;
    } seen;
    // Captures nothing so that it converts to a plain function pointer; its state travels through
    // ctx.
    auto walk = [](void* ctx, const xdk::DragItem* item) -> xdk::XTError {
        xdk::HostStringRef p = nullptr;
        gOlder.fileSpecs->filePath(item->file, &p);
        static_cast<Seen*>(ctx)->items.push_back(std::to_string(item->kind) + " " +
                                                 xdk::hostStringToUtf8(*gOlder.strings, p) +
                                                 (item->isAlias ? " alias" : ""));
        gOlder.strings->release(p);
        return xdk::kNoErr;
    };
    EXPECT_EQ(gOlder.exchange->forEachDragItem(dragRef(drag), walk, &seen), xdk::kNoErr);
    // The link is reported under its own path and not resolved to a.qxp.
    EXPECT_EQ(seen.items, (std::vector<std::string>{"3 " + home() + "/a.qxp", "3 " + home() + "/link.qxp alias"}));

    // A walk ends at the first item the procedure stops at.
    auto stop = [](void*, const xdk::DragItem*) -> xdk::XTError { return -128; };
    // The procedure's own error code becomes the result of the walk.
    EXPECT_EQ(gOlder.exchange->forEachDragItem(dragRef(drag), stop, nullptr), -128);
}

}  // namespace
