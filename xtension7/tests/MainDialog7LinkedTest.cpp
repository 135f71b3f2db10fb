// The main dialog and its document list with the XTension linked into the
// test, looked at in the simulated host while the dialog is open: the
// cursor and the list's highlight on drag messages, the list buttons'
// pressed pictures, the labels' fonts, what the preflight switch dims, each
// row's item, the Open dialog's scratch array; and the scratch project the
// reports are written through.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "MyLibrariesQ8/FSSpecBytes.h"
#include "automation/User.h"
#include "carbon/Files.h"
#include "foundation/ByteOrder.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostDialogs.h"
#include "testsupport/ProcessTest.h"
#include "xdk/Kit.h"
#include "xtension7/DocumentList7.h"
#include "xtension7/ReportDocument7.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTGeneration.h"
#include "xtension7/XTSetup.h"

namespace {

using namespace xtension7;
namespace fs = std::filesystem;

// LOTVANE_BUNDLE_DIR has to be defined by the build as a string literal.
const std::string kBundle = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";

// Builds a simulated host of version "9" and loads the XTension into it through XTActivate, before
// the test body starts. The load result is only stored here, because a constructor cannot end a
// test; each test therefore asserts it first and prints its message.
class MainDialog7LinkedTest : public testsupport::ProcessTest {
protected:
    MainDialog7LinkedTest() {
        qxphost::HostOptions options;
        options.version = "9";
        qxp = std::make_unique<qxphost::Host>(options);
        loaded = qxp->loadXTension(kBundle, XTActivate);
    }

    static automation::User& user() { return automation::User::shared(); }

    // Goes from path to FSRef to FSSpec, the form in which the settings and list items name files.
    // The file has to exist by then, which is why the tests call makeFile first.
    carbon::FSSpec specOf(const std::string& path) const {
        carbon::FSRef ref;
        carbon::FSSpec spec;
        carbon::FSPathMakeRef(path, &ref);
        carbon::FSGetCatalogInfo(ref, nullptr, &spec);
        return spec;
    }

    std::string makeFile(const std::string& name) const {
        std::string path = home() + "/" + name;
        std::ofstream(path) << "{}";
        return path;
    }

    // Runs the main dialog; `look` runs while it is open, then Cancel
    // closes it.
    void withMainDialog(const std::function<void(xdk::DialogRef)>& look) {
        // runModal does not return until the dialog closes, so both the look and the Cancel click
        // are queued beforehand, and they run in that order. `look` may capture the test's locals
        // by reference, because it is over before this function returns.
        user().later().run("look at the main dialog", [&](automation::User&) { look(qxp->dialogs().find("")); });
        user().later().click("Cancel", "Corvel Lotvane");
        std::int32_t result = -1;
        ASSERT_EQ(gXTDialogFG->runModal(gXtlotvaneinterfacewapcbcode, &result), xdk::kNoErr);
    }

    // The id starts at 0, so a call that sets nothing compares unequal to the picture numbers
    // expected below.
    std::int32_t picture(xdk::DialogRef d, xdk::DialogItem item) const {
        std::int32_t id = 0;
        gXTDialogControlFG->getPicture(d, item, &id);
        return id;
    }

    // The dump's line of an item.
    std::string line(xdk::DialogRef d, int item) const {
        const std::string dump = qxp->dialogs().describe(d);
        // The trailing space makes the number match whole: item 20 does not find item 201. An item
        // absent from the dump gives an empty string.
        const std::string key = "  item " + std::to_string(item) + " ";
        const auto at = dump.find(key);
        return at == std::string::npos ? "" : dump.substr(at + 2, dump.find('\n', at) - at - 2);
    }

    std::unique_ptr<qxphost::Host> qxp;
    qxphost::LoadResult loaded;
};

TEST_F(MainDialog7LinkedTest, ADragOverWhereADropIsTakenShowsTheCopyCursorAndLeavingRestoresTheListsHighlight) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    const std::string file = makeFile("a.qxp");
    withMainDialog([&](xdk::DialogRef d) {
        qxphost::HostDialogs& dialogs = qxp->dialogs();
        // The list takes the drop on entering and while the drag moves within it. Items 423 and
        // 212 do not at this point, so the arrow has to stay.
        const struct {
            xdk::DialogItem item;
            std::int32_t message;
            std::int32_t cursor;
        } cases[] = {
            {100, xdk::dlgmsg::kDragEnter, xdk::kCursorCopyArrow},
            {100, xdk::dlgmsg::kDragWithin, xdk::kCursorCopyArrow},
            // The destination field takes a folder only while saving to files.
            {423, xdk::dlgmsg::kDragWithin, xdk::kCursorArrow},
            {212, xdk::dlgmsg::kDragEnter, xdk::kCursorArrow},
        };
        for (const auto& c : cases) {
            // Back to the arrow before each message; otherwise a copy cursor left by the previous
            // case would carry over into this one.
            dialogs.setCursor(xdk::kCursorArrow);
            dialogs.send(d, c.message, c.item);
            EXPECT_EQ(dialogs.cursor(), c.cursor) << c.item << " " << c.message;
        }
        // Turns on item 400, saving to files. setValue changes the control and the message reports
        // the click to the dialog, after which the same drag over 423 that was refused above is
        // accepted.
        gXTDialogControlFG->setValue(d, 400, 1);
        dialogs.send(d, xdk::dlgmsg::kItemHit, 400, xdk::dlgsub::kClicked);
        dialogs.setCursor(xdk::kCursorArrow);
        dialogs.send(d, xdk::dlgmsg::kDragWithin, 423);
        EXPECT_EQ(dialogs.cursor(), xdk::kCursorCopyArrow);

        // Dragged over the list and away: the host's drop highlight goes,
        // the list's own highlight is back.
        dialogs.dragAway(d, *dialogs.findControl(d, "100"), {file});
        EXPECT_EQ(line(d, 100).find("drop highlight"), std::string::npos) << line(d, 100);
        EXPECT_EQ(dialogs.cursor(), xdk::kCursorArrow);
    });
}

TEST_F(MainDialog7LinkedTest, ListButtonsShowTheirPressedPictureWhileHeld) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    withMainDialog([&](xdk::DialogRef d) {
        qxphost::HostDialogs& dialogs = qxp->dialogs();
        // Each entry is an item with its normal and pressed picture, so item 103 has to go from
        // 9001 to 9002 on mouse down, stay at 9002 while held, and return to 9001 on the click.
        for (const auto& [item, normal, pressed] :
             {std::tuple{103, 9001, 9002}, {104, 9003, 9004}, {105, 9005, 9006}}) {
            EXPECT_EQ(picture(d, item), normal) << item;
            dialogs.send(d, xdk::dlgmsg::kItemHit, item, xdk::dlgsub::kMouseDown);
            EXPECT_EQ(picture(d, item), pressed) << item;
            dialogs.send(d, xdk::dlgmsg::kItemHit, item, xdk::dlgsub::kStillDown);
            EXPECT_EQ(picture(d, item), pressed) << item;
            // The click completes: the normal picture, and the button acts
            // (with nothing selected, a beep).
            dialogs.send(d, xdk::dlgmsg::kItemHit, item, xdk::dlgsub::kClicked);
            EXPECT_EQ(picture(d, item), normal) << item;
        }
    });
}

TEST_F(MainDialog7LinkedTest, LabelsHaveTheirFontsAndThePreflightSwitchLeavesItsOptionAlone) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    withMainDialog([&](xdk::DialogRef d) {
        EXPECT_NE(line(d, 110).find("font 13 bold"), std::string::npos) << line(d, 110);
        EXPECT_NE(line(d, 307).find("font 9"), std::string::npos) << line(d, 307);
        // Preflight is off: its checks are dimmed, its option is not.
        EXPECT_NE(line(d, 201).find(" disabled "), std::string::npos) << line(d, 201);
        EXPECT_NE(line(d, 214).find(" disabled "), std::string::npos) << line(d, 214);
        EXPECT_NE(line(d, 215).find(" enabled "), std::string::npos) << line(d, 215);
        // Switches preflight on and off again: item 201 has to follow both ways, while item 215 is
        // still enabled after the round trip.
        gXTDialogControlFG->setValue(d, 200, 1);
        qxp->dialogs().send(d, xdk::dlgmsg::kItemHit, 200, xdk::dlgsub::kClicked);
        EXPECT_NE(line(d, 201).find(" enabled "), std::string::npos) << line(d, 201);
        gXTDialogControlFG->setValue(d, 200, 0);
        qxp->dialogs().send(d, xdk::dlgmsg::kItemHit, 200, xdk::dlgsub::kClicked);
        EXPECT_NE(line(d, 201).find(" disabled "), std::string::npos) << line(d, 201);
        EXPECT_NE(line(d, 215).find(" enabled "), std::string::npos) << line(d, 215);
    });
}

TEST_F(MainDialog7LinkedTest, EachRowCarriesItsItemAndTheOpenDialogFillsTheScratchArray) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    const carbon::FSSpec first = specOf(makeFile("first.qxp"));
    const carbon::FSSpec second = specOf(makeFile("second.qxp"));
    // Two documents are put into the preferences before the dialog opens, with the count set to
    // match, so that the list starts with two rows.
    G_USERPREFS().setDocument(0, {first, false, false});
    G_USERPREFS().setDocument(1, {second, false, false});
    G_USERPREFS().setNumber("documentCount", 2);
    const std::string third = makeFile("third.qxp");
    withMainDialog([&](xdk::DialogRef d) {
        for (std::int32_t row = 0; row < 2; ++row) {
            xdk::MetalistRef items = nullptr;
            // Rows count from 0 here, while the dump checked further down labels the same rows 1
            // and 2.
            ASSERT_EQ(gXTMetalistFG->getRowMetalist(d, kDocumentListItem, row, &items), xdk::kNoErr);
            ASSERT_NE(items, nullptr);
            EXPECT_EQ(gXTMetalistFG->itemCount(items), 1);
            std::uint32_t tag = 0;
            xdk::OSType owner = 0;
            std::uint32_t length = 0;
            // The buffer is larger than the item, so the length of 80 comes from the item and not
            // from the space offered. The vector is then cut to that length for the comparison.
            std::vector<std::uint8_t> bytes(100);
            gXTMetalistFG->getItem(items, 0, &tag, &owner, bytes.data(), 100, &length);
            // Disposed as soon as the item has been copied out, so an assertion that ends the test
            // early further down does not leave it behind.
            gXTMetalistFG->disposeMetalist(items);
            EXPECT_EQ(tag, 0x30000000u);
            EXPECT_EQ(owner, xdk::fourCC("KVQT"));
            ASSERT_EQ(length, 80u);
            bytes.resize(length);
            // The whole item is compared with what listRowItem builds, and then its fields are
            // read at fixed offsets: a 16-bit zero at 0, the row at 4 and the file at 8. The
            // second check would catch a change of layout that listRowItem shared.
            EXPECT_EQ(bytes, listRowItem(row, row == 0 ? first : second));
            const foundation::ByteReader reader(bytes, foundation::Endian::Little);
            EXPECT_EQ(reader.i16(0).value_or(-1), 0);
            EXPECT_EQ(reader.i32(4).value_or(-1), row);
            EXPECT_EQ(mylib::readFSSpec(reader, 8), row == 0 ? first : second);
        }
        // The rows show what their items name.
        const std::string dump = qxp->dialogs().describe(d);
        EXPECT_NE(dump.find("row 1 \"first.qxp\""), std::string::npos) << dump;
        EXPECT_NE(dump.find("row 2 \"second.qxp\""), std::string::npos) << dump;

        // The Open dialog's choice goes through the scratch array, in order.
        user().answerNextOpenPanel({third, home() + "/first.qxp"});
        qxp->dialogs().send(d, xdk::dlgmsg::kItemHit, 111, xdk::dlgsub::kClicked);
        const SettingField* scratch = G_CURDLGSETTINGS().layout().find("openDialogFiles");
        ASSERT_NE(scratch, nullptr);
        const foundation::ByteReader record(G_CURDLGSETTINGS().bytes(), foundation::Endian::Little);
        // The array holds the files in the order chosen, one FSSpec directly after another, so the
        // second starts kFSSpecBytes further on.
        EXPECT_EQ(mylib::readFSSpec(record, scratch->offset), specOf(third));
        EXPECT_EQ(mylib::readFSSpec(record, scratch->offset + mylib::kFSSpecBytes), first);
        // Two listed plus two chosen gives three and not four, because first.qxp was in the list
        // already and is not added again.
        EXPECT_EQ(G_CURDLGSETTINGS().documentCount(), 3u);
    });
}

TEST_F(MainDialog7LinkedTest, AReportGoesThroughAHiddenScratchProjectThatIsClosedAfterwards) {
    ASSERT_TRUE(loaded.loaded()) << loaded.message;
    qxphost::HostDocuments& docs = qxp->documents();
    // A project of the user's own is open first, so the test can tell whether it is in front again
    // once the scratch project has closed.
    qxphost::Project project;
    project.fileName = "Front.qxp";
    project.layouts.emplace_back();
    project.layouts.back().name = "Layout 1";
    project.layouts.back().pages.emplace_back();
    const xdk::DocID front = docs.openProject(project);
    const std::string report = home() + "/Report.txt";
    bool hidden = false;
    std::int32_t openWhileSaving = 0;
    // The scratch project while it is written into.
    ASSERT_EQ(CreateNewDummyDocument(), xdk::kNoErr);
    // The state is noted now and judged after closing: two open projects, the user's and the
    // scratch one. The scratch project is current although its window is hidden.
    openWhileSaving = docs.openDocumentCount();
    hidden = !docs.current()->window->visible;
    EXPECT_NE(docs.current()->id, front);
    ASSERT_EQ(InsertStringIntoTextBox("Print Log\r\r\xC3\xA9t\xC3\xA9\r"), xdk::kNoErr);
    CloseDummyDoc();
    EXPECT_EQ(openWhileSaving, 2);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(docs.openDocumentCount(), 1);
    EXPECT_EQ(docs.current()->id, front);

    user().answerNextSavePanel(report);
    ASSERT_EQ(SaveReportThroughHost("Print Log\r\r\xC3\xA9t\xC3\xA9\r"), xdk::kNoErr);
    std::ifstream in(report, std::ios::binary);
    // The text has to arrive byte for byte: carriage returns stay line ends and the accented
    // letters stay two-byte UTF-8.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Print Log\r\r\xC3\xA9t\xC3\xA9\r");
    EXPECT_EQ(docs.openDocumentCount(), 1);
    EXPECT_EQ(docs.current()->id, front);

    // A cancelled panel: nothing written, the scratch project closed all
    // the same.
    fs::remove(report);
    user().cancelNextSavePanel();
    EXPECT_EQ(SaveReportThroughHost("x"), xdk::kXTErrUserCanceled);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_EQ(docs.openDocumentCount(), 1);

    // No scratch project to be had: the note alert with the error number,
    // and nothing asked or written.
    const xdk::XTGetSetTextGroup* text = gXTGetSetTextFG;
    gXTGetSetTextFG = nullptr;
    user().answerNextAlert("OK", "Cannot save results.");
    EXPECT_EQ(SaveReportThroughHost("x"), xdk::kXTErrUnavailable);
    gXTGetSetTextFG = text;
    ASSERT_FALSE(user().alertsShown().empty());
    // The error number is looked for in the alert's informative text, apart from the message that
    // the queued answer names.
    EXPECT_NE(user().alertsShown().back().informativeText.find(std::to_string(xdk::kXTErrUnavailable)),
              std::string::npos);
    // The failed attempt, too, must leave just the user's project open.
    EXPECT_EQ(docs.openDocumentCount(), 1);
}

}  // namespace
