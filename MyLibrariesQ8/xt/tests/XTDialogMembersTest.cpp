// The dialog members through a tiny host dialog: its procedure only creates
// the controls, and the members do the rest while the scripted user has the
// dialog open, as the XTension's own procedures will.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "HostTestSupport.h"
#include "MyLibrariesQ8/FilePaths.h"
#include "MyLibrariesQ8XT/XTDialogs.h"
#include "MyLibrariesQ8XT/XTStrings.h"
#include "automation/User.h"
#include "qxphost/Diagnostics.h"
#include "qxphost/Host.h"
#include "testsupport/ProcessTest.h"
#include "xdk/Kit.h"

namespace mylib {
namespace {

using Kind = xdk::DialogControlKind;
// Ties the two halves together: SetUp registers the procedure under this code and runWith opens
// the dialog by it.
constexpr xdk::CBCode kCode = 0x7F000002;
// The list's column numbers, used as they are in the cell calls: 11 is the second column.
constexpr xdk::DialogItem kColumns[] = {10, 11};

// Kept outside the fixture because the dialog procedure is a plain function that receives only the
// message.
xdk::ResFileRef gResources = nullptr;

// The default limits, 1 and 0, form a range that holds no number; only the edit field passes real
// ones.
void create(xdk::DialogItem item, Kind kind, std::int32_t min = 1, std::int32_t max = 0) {
    xdk::DialogControlSpec spec;
    spec.kind = kind;
    spec.minimum = min;
    spec.maximum = max;
    if (kind == Kind::columnList) {
        spec.columns = kColumns;
        spec.columnCount = 2;
    }
    xtDialogHost().controls->createControl(xdk::kCurrentDialog, item, &spec);
}

// Answers two messages, the description and the creation of the controls; every other message gets
// kNoErr and no action.
xdk::XTError procedure(void* param) {
    auto* m = static_cast<xdk::DialogMessageRec*>(param);
    if (m->message == xdk::dlgmsg::kDescribe) {
        m->result = 22700;
        m->resources = gResources;
    } else if (m->message == xdk::dlgmsg::kCreateControls) {
        create(1, Kind::defaultButton);
        create(2, Kind::cancelButton);
        create(5, Kind::staticText);
        create(6, Kind::button);
        // The range 1 to 999 is what makes 1200 an invalid number in the text test.
        create(7, Kind::editText, 1, 999);
        create(8, Kind::popUp);
        create(9, Kind::columnList);
        create(12, Kind::pictureCheckBox);
        create(13, Kind::list);
    }
    return xdk::kNoErr;
}

// Sets up a real host, binds its groups to the library and opens the test's resource file, so that
// the members run against live controls. TearDown also checks that no host string or item list was
// left behind, which makes every test here a leak test as well.
class XTDialogMembersTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        const std::string bundle = hosttest::makeBundle(home(), "Members.xnt", "com.example.members", {},
                                                        {{"Members.rsrc", dataFile("Members.rsrc")},
                                                         {"Members.nib", dataFile("Members.nib")}});
        // The bundle must be registered before the resource file is opened, because the file is
        // looked up by the bundle's identifier.
        ASSERT_TRUE(cf::Bundle::registerBundle(bundle));
        host = std::make_unique<qxphost::Host>();
        // The argument serves only for its type, from which the group's id is taken; the pointer's
        // value is not used, so null is fine.
        const auto group = [this]<class G>(const G*) {
            return reinterpret_cast<const G*>(host->funcGroup(G::kGroupID));
        };
        // Has to come before the hostText calls below, which make their strings through this
        // group.
        setXTStringGroup(group(static_cast<const xdk::XTStringGroup*>(nullptr)));
        XTDialogHost h;
        h.dialogs = group(h.dialogs);
        h.controls = group(h.controls);
        h.lists = group(h.lists);
        h.resources = group(h.resources);
        h.alerts = group(h.alerts);
        h.xtensions = group(h.xtensions);
        h.metalists = group(h.metalists);
        xdk::HostStringRef id = hostText("com.example.members");
        xdk::HostStringRef file = hostText("Members.rsrc");
        ASSERT_EQ(h.resources->openResourceFile(id, file, &gResources), xdk::kNoErr);
        ReleaseQXStringRef(id);
        ReleaseQXStringRef(file);
        // GETSTRING reads from this file whichever one is current.
        h.ownResources = gResources;
        // Kept apart from the library's record, because one test empties that record and TearDown
        // must still close the file.
        resourceGroup = h.resources;
        setXTDialogHost(h);
        host->callbacks().add(nullptr, xdk::fourCC("MEMB"), kCode, procedure, {}, xdk::kCBActive,
                              xdk::kPriorityNormal);
    }
    void TearDown() override {
        // Null when a test has closed the file itself; closing happens while the host still
        // exists.
        if (gResources) resourceGroup->closeResourceFile(gResources);
        gResources = nullptr;
        host.reset();
        // Counted after the host is gone, so strings and lists that it held itself don't show up
        // as leaks.
        EXPECT_EQ(qxphost::liveHostStringCount(), 0);
        EXPECT_EQ(qxphost::liveMetalistCount(), 0);
    }
    static std::string dataFile(const std::string& name) {
        std::ifstream in(std::string(MEMBERS_TEST_DATA) + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The caller owns the result and has to release it.
    static xdk::HostStringRef hostText(const std::string& utf8) {
        return xdk::newHostString(*xtStringGroup(), utf8);
    }
    // Runs the dialog with one step of the scripted user.
    std::int32_t runWith(const std::function<void(automation::User&)>& steps) {
        // The step is queued first because runModal doesn't return until the dialog ends; each
        // step must therefore finish by clicking a button that closes it.
        user.enqueue("use the members", steps);
        std::int32_t result = -1;
        EXPECT_EQ(xtDialogHost().dialogs->runModal(kCode, &result), xdk::kNoErr);
        return result;
    }
    // Reads through the host group directly, so a setter is checked against the control and not
    // against another library member.
    std::string controlText(xdk::DialogItem item) {
        xdk::HostStringRef t = nullptr;
        xtDialogHost().controls->getText(xdk::kCurrentDialog, item, &t);
        Str255 out;
        TakeLocalStringFromQXStringRef(t, out);
        return out.macRoman();
    }
    std::int32_t state(xdk::DialogItem item) {
        std::int32_t s = 0;
        xtDialogHost().controls->getState(xdk::kCurrentDialog, item, &s);
        return s;
    }

    std::unique_ptr<qxphost::Host> host;
    const xdk::XTResourceFileGroup* resourceGroup = nullptr;
    automation::User& user = automation::User::shared();
};

// Follows text both ways through each kind of control that takes it, with characters outside ASCII
// where conversion could go wrong.
TEST_F(XTDialogMembersTest, TextsGoIntoAndComeOutOfControlsAsMacRoman) {
    runWith([this](automation::User& u) {
        // The byte 8E is an accented e in Mac Roman but takes two bytes in UTF-8, so unconverted
        // text would not compare equal.
        EXPECT_EQ(xd_txt_settext(5, Str255::fromMacRoman("Caf\x8E")), xdk::kNoErr);
        EXPECT_EQ(controlText(5), "Caf\x8E");
        EXPECT_EQ(xd_btn_settext(6, Str255::fromMacRoman("Choose\xC9")), xdk::kNoErr);
        EXPECT_EQ(controlText(6), "Choose\xC9");

        const Str255 twelve = Str255::fromMacRoman("12");
        EXPECT_EQ(xd_edt_set(7, &twelve, 0), xdk::kNoErr);
        // Starts with other text so that the check shows it was replaced.
        Str255 text = Str255::fromMacRoman("stale");
        std::int32_t value = -1;
        bool valid = false;
        EXPECT_EQ(xd_edt_get(7, &text, &value, &valid), xdk::kNoErr);
        EXPECT_EQ(text.macRoman(), "12");
        EXPECT_EQ(value, 12);
        EXPECT_TRUE(valid);
        // 1200 lies above the field's maximum of 999: the number is still reported, but as not
        // valid.
        u.replaceText("7", "1200");
        EXPECT_EQ(xd_edt_get(7, nullptr, &value, &valid), xdk::kNoErr);
        EXPECT_EQ(value, 1200);
        EXPECT_FALSE(valid) << "past the field's range";
        EXPECT_EQ(xd_edt_set(7, nullptr, 0), xdk::kNoErr);
        // Null pointers for number and validity are allowed; only the text is fetched.
        EXPECT_EQ(xd_edt_get(7, &text, nullptr, nullptr), xdk::kNoErr);
        EXPECT_TRUE(text.empty());

        std::int32_t row = -1;
        xtDialogHost().lists->addRow(xdk::kCurrentDialog, 9, -1, &row);
        EXPECT_EQ(xd_clst_setrowcoltext(9, row, 11, Str255::fromMacRoman("Proof \xA5")), xdk::kNoErr);
        Str255 cell = Str255::fromMacRoman("untouched");
        EXPECT_EQ(xd_clst_getrowcoltext(9, row, 11, cell), xdk::kNoErr);
        EXPECT_EQ(cell.macRoman(), "Proof \xA5");
        cell = Str255::fromMacRoman("untouched");
        // Only one row was added, so row 5 does not exist and the cell text must keep its earlier
        // value.
        EXPECT_NE(xd_clst_getrowcoltext(9, 5, 11, cell), xdk::kNoErr);
        EXPECT_EQ(cell.macRoman(), "untouched");

        EXPECT_EQ(SetControlToolTip(6, "Adds files"), xdk::kNoErr);
        // No control 99 was created, so the host's own error must come through unchanged.
        EXPECT_EQ(xd_txt_settext(99, Str255::fromMacRoman("x")), xdk::kXTErrNotFound);
        u.click("1");
    });
}

TEST_F(XTDialogMembersTest, StatesMenusListsAndPictures) {
    runWith([this](automation::User& u) {
        xdk::HostStringRef nibName = hostText("Members");
        xdk::NibRef nib = nullptr;
        // A failed ASSERT leaves only this step's function, not the whole test.
        ASSERT_EQ(xtDialogHost().resources->loadNib(gResources, nibName, &nib), xdk::kNoErr);
        ReleaseQXStringRef(nibName);
        EXPECT_EQ(LoadMenuFromNib(8, 22501, nib), xdk::kNoErr);
        EXPECT_EQ(xtDialogHost().controls->itemCount(xdk::kCurrentDialog, 8), 3);
        // The interface file has no menu with this id, so the load has to fail.
        EXPECT_NE(LoadMenuFromNib(8, 999, nib), xdk::kNoErr);
        // The nib is released before the pop-up is used, which shows that the control keeps its
        // menu without it.
        xtDialogHost().resources->releaseNib(nib);
        u.choosePopUpItem("8", "Serial Number");
        MyEmptyPopUp(8);
        EXPECT_EQ(xtDialogHost().controls->itemCount(xdk::kCurrentDialog, 8), 0);
        MyEmptyPopUp(8);  // an empty pop-up stays empty

        // Item 13 is a plain list, so emptying it below goes through the list group, where item 8
        // used the control group.
        for (int i = 0; i < 3; ++i) xtDialogHost().lists->addRow(xdk::kCurrentDialog, 13, -1, nullptr);
        EXPECT_FALSE(IsMultipleSelection(13));
        u.selectTableRows("13", {1});
        EXPECT_FALSE(IsMultipleSelection(13));
        // The two rows are not neighbours, so looking only at the row after the first would miss
        // the second.
        u.selectTableRows("13", {0, 2});
        EXPECT_TRUE(IsMultipleSelection(13));
        MyEmptyPopUp(13);
        EXPECT_EQ(xtDialogHost().lists->rowCount(xdk::kCurrentDialog, 13), 0);

        // Goes through disabled and hidden back to enabled, reading the state from the host after
        // each change.
        EXPECT_EQ(Disable1Control(6), xdk::kNoErr);
        EXPECT_EQ(state(6), xdk::kControlDisabled);
        EXPECT_EQ(Hide1Control(6), xdk::kNoErr);
        EXPECT_EQ(state(6), xdk::kControlHidden);
        EXPECT_EQ(Enable1Control(6), xdk::kNoErr);
        EXPECT_EQ(state(6), xdk::kControlEnabled);
        EXPECT_EQ(SelectField(7), xdk::kNoErr);
        EXPECT_EQ(RedrawDialog(), xdk::kNoErr);

        // This control has no list yet, so the member has to make one.
        EXPECT_EQ(SetOnePCBItemPictureMetalist(12, 22531), xdk::kNoErr);
        std::int32_t picture = 0;
        xtDialogHost().controls->getPicture(xdk::kCurrentDialog, 12, &picture);
        EXPECT_EQ(picture, 22531);
        u.click("2");
    });
}

// Checks that changing the picture replaces the earlier picture item and leaves items of other
// kinds alone.
TEST_F(XTDialogMembersTest, APictureCheckBoxKeepsOnePictureInItsItemList) {
    runWith([](automation::User& u) {
        const xdk::XTMetalistGroup& m = *xtDialogHost().metalists;
        // The control's list already holds an item of the XTension's own.
        xdk::MetalistRef list = nullptr;
        ASSERT_EQ(m.newMetalist(&list), xdk::kNoErr);
        const std::uint8_t own[] = {1, 2, 3};
        ASSERT_EQ(m.addItem(list, xdk::kMetalistData, xdk::fourCC("KVQT"), own, sizeof own), xdk::kNoErr);
        ASSERT_EQ(m.setControlMetalist(xdk::kCurrentDialog, 12, list), xdk::kNoErr);
        // The control keeps the list's contents after this reference is disposed of, as the later
        // reads depend on.
        m.disposeMetalist(list);

        // Set twice: the second picture is the one shown, and the list holds
        // it once beside the XTension's item.
        EXPECT_EQ(SetOnePCBItemPictureMetalist(12, 22530), xdk::kNoErr);
        EXPECT_EQ(SetOnePCBItemPictureMetalist(12, 22531), xdk::kNoErr);
        std::int32_t picture = 0;
        xtDialogHost().controls->getPicture(xdk::kCurrentDialog, 12, &picture);
        EXPECT_EQ(picture, 22531);
        ASSERT_EQ(m.getControlMetalist(xdk::kCurrentDialog, 12, &list), xdk::kNoErr);
        // One item of the XTension's own and one picture; a count of 3 would mean that the first
        // picture was still there.
        ASSERT_EQ(m.itemCount(list), 2);
        std::uint32_t tag = 0;
        xdk::OSType owner = 0;
        std::uint8_t data[8] = {};
        std::uint32_t length = 0;
        // The XTension's item comes first because pictures are added at the end.
        ASSERT_EQ(m.getItem(list, 0, &tag, &owner, data, sizeof data, &length), xdk::kNoErr);
        EXPECT_EQ(tag, xdk::kMetalistData);
        EXPECT_EQ(owner, xdk::fourCC("KVQT"));
        EXPECT_EQ(length, 3u);
        ASSERT_EQ(m.getItem(list, 1, &tag, nullptr, data, sizeof data, &length), xdk::kNoErr);
        EXPECT_EQ(tag, xdk::kMetalistPicture);
        EXPECT_EQ(length, 4u);
        // Puts the number together from its lowest byte up: 3 + 88 * 256 = 22531.
        EXPECT_EQ(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24, 22531);
        // Each list fetched from a control is disposed of here as well, or the count in TearDown
        // would not be zero.
        m.disposeMetalist(list);

        // A control that had no list gets one; an unknown item is refused.
        EXPECT_EQ(SetOnePCBItemPictureMetalist(5, 22530), xdk::kNoErr);
        ASSERT_EQ(m.getControlMetalist(xdk::kCurrentDialog, 5, &list), xdk::kNoErr);
        EXPECT_EQ(m.itemCount(list), 1);
        m.disposeMetalist(list);
        EXPECT_EQ(SetOnePCBItemPictureMetalist(99, 22530), xdk::kXTErrNotFound);
        u.click("2");
    });
}

// Runs without a dialog, since reading string entries needs only the resource group.
TEST_F(XTDialogMembersTest, StringListEntriesAndTheResourceFileInUse) {
    const xdk::XTResourceFileGroup& resources = *xtDialogHost().resources;
    // With no file current, the entries can be found only if GETSTRING names or selects its own
    // file.
    resources.useResourceFile(nullptr);
    Str255 out = Str255::fromMacRoman("stale");
    GETSTRING(out, 1);
    EXPECT_EQ(out.macRoman(), "Corvel Lotvane 7.0 Prefs");
    GETSTRING(out, 2);
    EXPECT_EQ(out.macRoman(), "Caf\x8E");
    // `out` still holds the previous entry here, so an empty result proves that it was cleared.
    GETSTRING(out, 3);
    EXPECT_TRUE(out.empty()) << "no such entry";
    // Index 0 has no entry; the first one is 1.
    GETSTRING(out, 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(resources.currentResourceFile(), nullptr) << "the file in use before is in use again";
}

TEST_F(XTDialogMembersTest, MessagesBeepAndAnswerWithTheButton) {
    // The answer is queued before the alert appears, because ShowMessage returns only after a
    // button is pressed.
    user.answerNextAlert("OK", "Please choose a destination folder.");
    const Str255 text = Str255::fromMacRoman("Please choose a destination folder.");
    const Str255 detail = Str255::fromMacRoman("Save to File needs one.");
    // The answer 1 stands for the OK button, not for success; 0 would mean that no alert was
    // shown.
    EXPECT_EQ(ShowMessage(&text, &detail, true, xdk::kAlertCaution, 0), 1);
    EXPECT_EQ(user.beepCount(), 1);
    ASSERT_EQ(user.alertsShown().size(), 1u);
    EXPECT_EQ(user.alertsShown()[0].informativeText, "Save to File needs one.");

    user.answerNextAlert("OK");
    EXPECT_EQ(ShowMessage(&text, nullptr, false, xdk::kAlertNote, 0), 1);
    // Still 1 from the first message, as the second one asked for no beep.
    EXPECT_EQ(user.beepCount(), 1);
}

TEST_F(XTDialogMembersTest, PickingAFolder) {
    std::filesystem::create_directories(home() + "/Out");
    carbon::FSSpec expected;
    bool isFolder = false;
    // Builds the expected record from the path independently of the dialog, for the comparison
    // below.
    ASSERT_EQ(FSPathMakeFSSpec((home() + "/Out").c_str(), &expected, &isFolder), carbon::noErr);

    user.answerNextFolderChoice(home() + "/Out");
    carbon::FSSpec folder;
    EXPECT_EQ(NavPickFolder(&folder, Str255::fromMacRoman("Choose the destination folder")), carbon::noErr);
    EXPECT_EQ(folder, expected);
    ASSERT_FALSE(user.panelsShown().empty());
    EXPECT_EQ(user.panelsShown().back().message, "Choose the destination folder");

    user.cancelNextOpenPanel();
    // Arbitrary values that no real choice would give, so any write after the cancel would show.
    carbon::FSSpec untouched{-100, 77, foundation::Str63::fromMacRoman("Kept")};
    EXPECT_EQ(NavPickFolder(&untouched, Str255::fromMacRoman("Again")), carbon::userCanceledErr);
    EXPECT_EQ(untouched.name.macRoman(), "Kept");
    EXPECT_EQ(untouched.parID, 77);
}

TEST_F(XTDialogMembersTest, OtherXTensionsRunOnlyWhenTheHostSaysSo) {
    // The host offers the PDF and layers XTensions; nothing is known of "NONE".
    EXPECT_TRUE(IsXTensionRunning(xdk::fourCC("XPDF")));
    EXPECT_FALSE(IsXTensionRunning(xdk::fourCC("NONE")));

    // A host that has the PDF XTension but does not run it.
    resourceGroup->closeResourceFile(gResources);
    // Cleared so that TearDown doesn't close the file a second time.
    gResources = nullptr;
    host.reset();
    qxphost::HostOptions options;
    // Now the state reported for this XTension must count as not running, although the same query
    // was true above.
    options.withheldXTensions = {"XPDF"};
    host = std::make_unique<qxphost::Host>(options);
    EXPECT_FALSE(IsXTensionRunning(xdk::fourCC("XPDF")));
}

// Empties the record while the host itself keeps running, and checks the answer of members from
// several groups.
TEST_F(XTDialogMembersTest, WithoutTheHostGroupsMembersChangeNothing) {
    setXTDialogHost({});
    Str255 out = Str255::fromMacRoman("stale");
    GETSTRING(out, 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(xd_txt_settext(5, out), xdk::kXTErrUnavailable);
    // A beep is asked for, but the missing alert group ends the call before it.
    EXPECT_EQ(ShowMessage(&out, nullptr, true, xdk::kAlertNote, 0), 0);
    EXPECT_FALSE(IsMultipleSelection(13));
    // Has no result to check; it only has to return without using a null group.
    MyEmptyPopUp(8);
    EXPECT_FALSE(IsXTensionRunning(xdk::fourCC("XPDF")));
    EXPECT_EQ(SetOnePCBItemPictureMetalist(12, 22531), xdk::kXTErrUnavailable);
}

}  // namespace
}  // namespace mylib
