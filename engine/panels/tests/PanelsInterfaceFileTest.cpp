// The document list, pages and destination panels as the deliverable's
// interface file builds them, used inside the main window's modal session.

#include <gtest/gtest.h>

#include <fstream>

#include "WindowTestFixture.h"
#include "cocoa/Cocoa.h"
#include "cocoa/Find.h"
#include "profiles9/Profiles.h"

namespace {

namespace fs = std::filesystem;
using enginetest::WindowFixture;
using foundation::Value;
using Names = std::vector<std::string>;

class PanelsInTheMainWindow : public WindowFixture {
protected:
    // The file gets real content because the list is checked against the disk when it loads.
    std::string file(const std::string& name) {
        std::string path = home_ + "/docs/" + name;
        fs::create_directories(home_ + "/docs");
        std::ofstream(path) << "x";
        return path;
    }
    static Names names(const Value& list) {
        Names n;
        // Only the last path component is compared, so the expected lists do not depend on the
        // test's home folder. An entry without a path would break this, as the lookup is
        // dereferenced unchecked.
        for (const auto& e : list.arrayValue()) n.push_back(fs::path(e.find("filePath")->stringValue()).filename());
        return n;
    }
    static Value entry(const std::string& path) {
        return Value(
            foundation::Dictionary{{"filePath", path}, {"rowSelected", false}, {"successfullyProcessed", false}});
    }
};

// Follows one list through its whole life: stored entries are filtered on loading, a drop adds to
// them, a sort reorders them and Done writes the result.
TEST_F(PanelsInTheMainWindow, ListLoadsDropsSortsAndIsStoredByDone) {
    const std::string kept = file("b.qxp");
    const std::string gone = file("gone.qxp");
    fs::remove(gone);
    fs::create_directories(home_ + "/docs/folder");
    cf::Preferences::setAppValue("File List",
                                 Value(foundation::Array{entry(gone), entry(kept), entry(home_ + "/docs/folder")}),
                                 profiles9::kLotvane9Domain);
    // The stored count of 3 includes the deleted file and the folder. Loading drops both, so the
    // panel shows 1 file.
    cf::Preferences::setAppValue("Preferences", Value(foundation::Dictionary{{"fileListCount", 3}}),
                                 profiles9::kLotvane9Domain);
    cf::Preferences::appSynchronize(profiles9::kLotvane9Domain);
    host.styles = {{"Default Print", engine::OutputKind::print}, {"Default PDF", engine::OutputKind::pdf}};
    loadInterface();

    std::string countAtOpen;
    cocoa::IndexSet selectedAfterDrop;
    std::string destinationText;
    Names printStyles;
    // These steps are only queued here and run once the modal session below is open. What they
    // read is kept in locals, because the checks come after the window has closed.
    user()
        .later()
        .run("read the panels",
             [&](automation::User&) {
                 countAtOpen = cocoa::findControl<cocoa::TextField>("fileCountTextField").stringValue();
                 destinationText = cocoa::findControl<cocoa::TextField>("destFolderPathTextField").stringValue();
                 printStyles = cocoa::findControl<cocoa::PopUpButton>("printerPresetsPopUp").itemTitles();
             })
        .dropFiles("fileListTableView", {home_ + "/docs/folder", kept, file("a.qxp"), file("C.qxp")})
        .run("read the selection",
             [&](automation::User&) {
                 selectedAfterDrop = cocoa::findControl<cocoa::TableView>("fileListTableView").selectedRowIndexes();
             })
        .choosePopUpItem("fileListActionsButton", "Sort Descending")
        .click("doneButton", "mainWindow");
    // This call blocks until the queued click on Done ends the session; without that last step the
    // test would not return.
    engine::LotvaneWindow::sharedWindowInstance().invokeLotvane();

    EXPECT_EQ(countAtOpen, "1 file");
    // Four paths are dropped, but the folder is refused and b.qxp is already listed. The two new
    // files land in rows 1 and 2 and become the selection.
    EXPECT_EQ(selectedAfterDrop, (cocoa::IndexSet{1, 2}));
    EXPECT_EQ(destinationText, "Not specified");
    EXPECT_EQ(printStyles, Names{"Default Print"});

    process.resetAgain();  // what reached disk
    const auto stored = cf::Preferences::copyAppValue("File List", profiles9::kLotvane9Domain);
    ASSERT_TRUE(stored);
    // Case is ignored when sorting. By byte value C.qxp would come before the lower-case names and
    // so end up last in descending order.
    EXPECT_EQ(names(*stored), (Names{"C.qxp", "b.qxp", "a.qxp"}));
    const auto prefs = cf::Preferences::copyAppValue("Preferences", profiles9::kLotvane9Domain);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(*prefs->find("sortOrder"), Value(2));
    // The count is 3 again, this time one kept file plus two added ones.
    EXPECT_EQ(*prefs->find("fileListCount"), Value(3));
    EXPECT_EQ(*prefs->find("printerPresetName"), Value("Default Print"));
}

// The slug panel as the interface file makes it: a change of a naming
// panel's example shows at once in the slug's example.
TEST_F(PanelsInTheMainWindow, ANamingPanelsNewExampleShowsInTheSlugsExample) {
    struct Case {
        std::string prefix, activate, slugPart, label;
    };
    for (const Case& c : {Case{"save", "activateSaveToFile", "slugSaveToFileName", "Saved as "},
                          Case{"rename", "activateRenameAtPrint", "slugRenamedName", "Renamed as "}}) {
        SCOPED_TRACE(c.prefix);
        // Both cases need a clean start, because settings and controllers are shared across the
        // process. The product has to be installed again after the reset.
        process.resetAgain();
        installProduct();
        // Only the panel under test is switched on along with its part of the slug, so the label
        // found later can come from that panel alone.
        cf::Preferences::setAppValue(
            "Preferences",
            Value(foundation::Dictionary{{"activateCustomSlug", true}, {c.slugPart, true}, {c.activate, true}}),
            profiles9::kLotvane9Domain);
        cf::Preferences::appSynchronize(profiles9::kLotvane9Domain);
        loadInterface();

        std::string name, slug;
        // The same step is queued twice and overwrites both strings, which is why the first
        // results are copied in between.
        auto read = [&](automation::User&) {
            name = cocoa::findControl<cocoa::TextField>(c.prefix + "ExampleTextField").stringValue();
            slug = cocoa::findControl<cocoa::TextField>("slugExampleTextField").stringValue();
        };
        std::string nameBefore, slugBefore;
        user()
            .later()
            .run("read the examples", read)
            .run("keep them", [&](automation::User&) { nameBefore = name, slugBefore = slug; })
            .replaceText(c.prefix + "CustomString2TextField", "-")
            .run("read the examples again", read)
            .click("doneButton", "mainWindow");
        // The second reading happens with no reload between typing and reading, so the slug must
        // have been refreshed by the naming panel itself.
        engine::LotvaneWindow::sharedWindowInstance().invokeLotvane();

        // The label and the name are searched as one string, so the name has to follow its label
        // directly.
        EXPECT_NE(slugBefore.find(c.label + nameBefore), std::string::npos) << slugBefore;
        // Without a real change the last check could pass on an example that was never updated.
        EXPECT_NE(name, nameBefore);
        EXPECT_NE(name.find('-'), std::string::npos) << name;
        EXPECT_NE(slug.find(c.label + name), std::string::npos) << slug;
    }
}

}  // namespace
