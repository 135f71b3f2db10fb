// The document-list panel as a user meets it: loading, drops, the Add
// command, removing, moving, sorting, the menus and the run's marks.

#include <gtest/gtest.h>

#include <functional>

#include "PanelsTestFixture.h"
#include "cf/PropertyList.h"
#include "engine/panels/PanelProfile.h"
#include "engine/panels/SourceDocumentStore.h"
#include "profiles9/Profiles.h"

namespace {

namespace fs = std::filesystem;
using enginetest::PanelsFixture;
using Names = std::vector<std::string>;

// Helpers shared by the panel tests. Each reaches a control by its outlet name or goes through the
// simulated user, so a test reads what the window shows rather than the panel's internals.
class SourceDocuments : public PanelsFixture {
protected:
    // Kept apart from seeding, so a test can first put settings and a list in place and then load.
    // Calling it again in the same window reloads the panel from the changed state.
    void load() { documents().loadSourceDocumentsControls(); }
    void select(const cocoa::IndexSet& rows) { user().selectTableRows("fileListTableView", rows); }
    // Reads the text whether or not the field is visible, which is why visibility has its own
    // helper below.
    std::string countText() { return control<cocoa::TextField>("fileCountTextField").stringValue(); }
    bool countShown() { return !control<cocoa::TextField>("fileCountTextField").isHidden(); }
    bool dropHintShown() { return !control<cocoa::TextField>("dropFilesHereTextField").isHidden(); }
    // The state of the actions menu's sort items after it was updated.
    std::vector<int> sortChecks() {
        // Items 1, 2 and 3 match the sort orders 0 (unsorted), 1 (ascending) and 2 (descending),
        // so a descending list gives off, off, on. Item 0 is not part of the answer.
        cocoa::Menu& m = control<cocoa::PopUpButton>("fileListActionsButton").menu();
        m.update();
        return {m.itemAtIndex(1)->state(), m.itemAtIndex(2)->state(), m.itemAtIndex(3)->state()};
    }
};

TEST_F(SourceDocuments, LoadDropsVanishedFilesAndFoldersAndCountsWhatIsLeft) {
    const std::string kept = file("kept.qxp");
    const std::string deleted = file("deleted.qxp");
    // The file is made and then removed, so its path is well formed and only its absence can be
    // the reason for dropping it.
    fs::remove(deleted);
    // Four entries, of which one is usable: a vanished file, a real one, a folder and an empty
    // path.
    seedList({deleted, kept, folder("a folder"), ""});
    set("fileListCount", 7);  // out of step with the list
    load();
    EXPECT_EQ(listNames(), Names{"kept.qxp"});
    // Loading must rewrite the stored count from the surviving entries: 7 before, 1 after.
    EXPECT_EQ(get("fileListCount"), foundation::Value(1));
    EXPECT_EQ(table().numberOfRows(), 1);
    EXPECT_EQ(countText(), "1 file");
    EXPECT_TRUE(countShown());
    EXPECT_FALSE(dropHintShown());

    // The hint and the counter exclude each other. An empty list shows the hint, and two files
    // show the plural text, where the single file above gave "1 file".
    const struct {
        std::vector<std::string> names;
        bool hint;
        std::string text;
    } cases[] = {{{}, true, ""}, {{"a.qxp", "b.qxp"}, false, "2 files"}};
    for (const auto& c : cases) {
        std::vector<std::string> paths;
        for (const auto& n : c.names) paths.push_back(file(n));
        seedList(paths);
        // Both cases reload the same window, so the controls must switch from counter to hint and
        // then back again.
        load();
        EXPECT_EQ(dropHintShown(), c.hint) << c.names.size();
        EXPECT_EQ(countShown(), !c.hint) << c.names.size();
        // With an empty list the counter is hidden and its text does not matter, so it is not
        // compared.
        if (!c.hint) {
            EXPECT_EQ(countText(), c.text);
        }
    }
}

TEST_F(SourceDocuments, TableShowsIconAndNameOfEachEntry) {
    seedList({file("Brochure.qxp")});
    load();
    // The white text checked below belongs to a selected row, so the row has to be selected before
    // its cell value is fetched.
    select({0});
    const cocoa::CellValue name = table().objectValue(engine::kFileNameColumn, 0);
    ASSERT_TRUE(name.isAttributed());
    EXPECT_EQ(name.plainString(), "Brochure.qxp");
    const auto attrs = name.attributedString()->attributesAtIndex(0);
    ASSERT_TRUE(attrs);
    EXPECT_EQ(attrs->font, cocoa::Font::systemFont(11));
    EXPECT_EQ(attrs->color, cocoa::Color::white);  // selected
    EXPECT_EQ(attrs->paragraph.minimumLineHeight, 21);
    const cocoa::CellValue icon = table().objectValue(engine::kFileIconColumn, 0);
    ASSERT_TRUE(icon.isAttributed());
    ASSERT_EQ(icon.attributedString()->attachments().size(), 1u);
    // The icon travels as a text attachment. Its name is the file's extension, and its height is
    // fitted to the table's row.
    EXPECT_EQ(icon.attributedString()->attachments()[0]->name(), "qxp");
    EXPECT_EQ(icon.attributedString()->attachments()[0]->size().height, table().rowHeight());
    const cocoa::TextFieldCell cell = table().preparedCell(engine::kFileNameColumn, 0);
    EXPECT_TRUE(cell.drawsBackground);
    EXPECT_EQ(cell.backgroundColor, (cocoa::HSBColor{0.6, 0.7, 1.0, 1.0}));
}

TEST_F(SourceDocuments, DropAddsOnlyNewFilesAndSelectsThem) {
    const std::string a = file("a.qxp");
    seedList({a});
    load();
    select({0});
    const std::string upper = file("A.qxp");  // another file: names are case-sensitive paths
    // The drop mixes a folder, a file already listed and two new files. The drop as a whole is
    // accepted, and only the new files are appended, in the order they were dropped.
    EXPECT_TRUE(user().dropFiles("fileListTableView", {folder("drop folder"), a, file("b.qxp"), upper}));
    EXPECT_EQ(listNames(), (Names{"a.qxp", "b.qxp", "A.qxp"}));
    // The new rows replace the earlier selection of row 0, and the table scrolls to the last of
    // them.
    EXPECT_EQ(selection(), (cocoa::IndexSet{1, 2}));
    EXPECT_EQ(table().lastScrolledRow(), 2);
    EXPECT_EQ(get("fileListCount"), foundation::Value(3));
    EXPECT_EQ(countText(), "3 files");

    // A drop of only a folder adds nothing.
    EXPECT_TRUE(user().dropFiles("fileListTableView", {folder("only folder")}));
    EXPECT_EQ(listNames().size(), 3u);
    // Even a drop that adds nothing replaces the selection, here with an empty one.
    EXPECT_TRUE(selection().empty());
}

TEST_F(SourceDocuments, DroppedPathsAreListedOncePerDocumentAndOnlyWhenTheListCanBeSaved) {
    const std::string a = file("a.qxp");
    file("\xFF\xFE.qxp");  // a name that is not UTF-8, as a foreign disk may hold
    load();
    // The cases build on one another, so their order matters: the first puts a.qxp on the list,
    // and the next three are other spellings of that same path and must be recognised as
    // duplicates.
    const struct {
        std::string dropped;
        bool adds;
    } cases[] = {
        {docs_ + "/./a.qxp", true},  // listed under its normal form
        {docs_ + "/../docs/a.qxp", false}, {docs_ + "/sub/../a.qxp/", false}, {a, false},
        {docs_ + "/\xFF\xFE.qxp", false},
    };
    for (const auto& c : cases) {
        const std::size_t before = engine::LotvaneGlobals::fileList().size();
        user().dropFiles("fileListTableView", {c.dropped});
        // The size is compared with the one taken just before the drop, so a case that adds
        // nothing leaves it as it was.
        EXPECT_EQ(engine::LotvaneGlobals::fileList().size(), before + (c.adds ? 1 : 0)) << c.dropped;
    }
    ASSERT_EQ(engine::LotvaneGlobals::fileList().size(), 1u);
    // The entry holds the plain path, not the "/./" spelling that was dropped. Later duplicate
    // checks depend on this normal form.
    EXPECT_EQ(documents().getFileListGlobal("filePath", 0), foundation::Value(a));

    // What was listed is saved and read back whole.
    engine::LotvaneGlobals().saveAllGlobalsToDisk();
    // State held in memory is discarded and the product installed afresh, so the list checked next
    // has to come from what was saved.
    process.resetAgain();
    installProduct();
    EXPECT_EQ(listNames(), Names{"a.qxp"});
}

TEST_F(SourceDocuments, DropIntoAnAscendingListSortsTheNewRowsIntoPlace) {
    seedList({file("b.qxp"), file("d.qxp")});
    set("sortOrder", 1);
    load();
    user().dropFiles("fileListTableView", {file("c.qxp"), file("A.qxp")});
    // The stored order 1 means ascending, so dropped files are not left at the end: c.qxp lands in
    // row 2 and A.qxp in row 0.
    EXPECT_EQ(listNames(), (Names{"A.qxp", "b.qxp", "c.qxp", "d.qxp"}));
    // The selection names the rows the new files ended up in after sorting, not the rows where
    // they would have been appended.
    EXPECT_EQ(selection(), (cocoa::IndexSet{0, 2}));
}

TEST_F(SourceDocuments, AddCommandTakesTheOpenPanelsFiles) {
    const std::string existing = file("one.qxp");
    seedList({existing});
    load();
    // The answer is queued before the click, because the panel is asked and answered while the
    // click is being handled. The file already listed sits between two new ones to show that
    // skipping it does not end the addition.
    user().answerNextOpenPanel({file("two.qxp"), existing, file("three.qxp")});
    user().click("fileListAddButton");
    EXPECT_EQ(listNames(), (Names{"one.qxp", "two.qxp", "three.qxp"}));
    EXPECT_EQ(selection(), (cocoa::IndexSet{1, 2}));
    ASSERT_EQ(user().panelsShown().size(), 1u);
    const automation::PanelRecord& panel = user().panelsShown()[0];
    EXPECT_EQ(panel.message, "Choose files. Use Shift/Command keys for multiple selections; Command-A to select all:");
    EXPECT_TRUE(panel.canChooseFiles);
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_TRUE(panel.allowsMultipleSelection);

    // A cancelled panel must leave the three entries alone.
    user().cancelNextOpenPanel();
    user().click("fileListAddButton");
    EXPECT_EQ(listNames().size(), 3u);
}

// A store of its own, here the settings list held to two entries: what
// neither Add nor a drop may go past, and what the user hears and sees
// then, as the profile says.
TEST_F(SourceDocuments, AFullStoreStopsAnAdditionWithOneAlertOrWithoutAWord) {
    // Wraps the settings-backed list and passes each call on to it, adding only the limit in
    // append. Because the entries still live in the settings, the fixture's seeding and name
    // helpers keep working with it.
    class TwoAtMost final : public engine::SourceDocumentStore {
    public:
        std::shared_ptr<engine::SourceDocumentStore> list = engine::settingsStoreDocumentList();
        std::size_t count() const override { return list->count(); }
        std::string path(std::size_t i) const override { return list->path(i); }
        bool flag(std::size_t i, Flag f) const override { return list->flag(i, f); }
        void setFlag(std::size_t i, Flag f, bool on) override { list->setFlag(i, f, on); }
        bool contains(const std::string& p) const override { return list->contains(p); }
        Addition append(const std::string& p) override {
            // The duplicate check comes before the limit, so dropping a listed file on a full list
            // reports alreadyListed and not full. Were the order reversed, such a drop would count
            // as an overflow.
            return list->contains(p) ? Addition::alreadyListed : count() >= 2 ? Addition::full : list->append(p);
        }
        void removeIf(const std::function<bool(std::size_t)>& r) override { list->removeIf(r); }
        void swap(std::size_t a, std::size_t b) override { list->swap(a, b); }
        void reorder(const std::vector<std::size_t>& o) override { list->reorder(o); }
    };
    const std::string full = "Some files cannot be added because the document list cannot contain more than 2 files.";
    // Add alerts whatever the drop setting says, which is why the first case leaves that setting
    // off and still expects one alert.
    const struct {
        const char* what;
        bool drop;
        bool alertsOnDrop;
        std::size_t alerts;
    } cases[] = {
        {"Add", false, false, 1},
        {"a drop that alerts", true, true, 1},
        {"a silent drop", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a copy of the profile in force, so only the store, the message and the drop
        // behaviour differ. It is installed before seeding and loading, which then work on the
        // limited store.
        engine::PanelProfile profile = engine::panelProfile();
        profile.listStore = std::make_shared<TwoAtMost>();
        profile.listFullMessage = full;
        profile.dropAlertsWhenListFull = c.alertsOnDrop;
        engine::setPanelProfile(profile);
        seedList({});
        load();
        const std::vector<std::string> three = {file("a.qxp"), file("b.qxp"), file("c.qxp")};
        // Alerts pile up over the cases, so the number seen is taken as a difference from this
        // point.
        const std::size_t before = user().alertsShown().size();
        // An answer is queued only where an alert is expected.
        if (c.alerts > 0) user().answerNextAlert("OK", full);
        if (c.drop) {
            user().dropFiles("fileListTableView", three);
        } else {
            user().answerNextOpenPanel(three);
            user().click("fileListAddButton");
        }
        // A full list does not undo the addition: the first two of the three files stay and only
        // c.qxp is refused.
        EXPECT_EQ(listNames(), (Names{"a.qxp", "b.qxp"}));
        EXPECT_EQ(user().alertsShown().size() - before, c.alerts);
    }
}

TEST_F(SourceDocuments, CommandsWithoutAUsableSelectionBeepAndChangeNothing) {
    seedList({file("a.qxp"), file("b.qxp"), file("c.qxp")});
    load();
    // A move is refused as a whole if one selected row has nowhere to go. Rows 0 and 2 cannot move
    // up because row 0 is already at the top, and rows 1 and 2 cannot move down because row 2 is
    // the last.
    const struct {
        const char* button;
        cocoa::IndexSet selected;
    } cases[] = {{"fileListRemoveButton", {}},
                 {"fileListMoveUpButton", {}},
                 {"fileListMoveUpButton", {0, 2}},
                 {"fileListMoveDownButton", {}},
                 {"fileListMoveDownButton", {1, 2}}};
    for (const auto& c : cases) {
        table().deselectAll();
        if (!c.selected.empty()) select(c.selected);
        const long beeps = user().beepCount();
        user().click(c.button);
        EXPECT_EQ(user().beepCount(), beeps + 1) << c.button;
        EXPECT_EQ(listNames(), (Names{"a.qxp", "b.qxp", "c.qxp"})) << c.button;
    }
    table().deselectAll();
    const long beeps = user().beepCount();
    // Called directly, without a sender, so the method itself has to cope with an empty selection
    // and not rely on a disabled menu item.
    documents().showSelectedFilesInFinder(nullptr);
    EXPECT_EQ(user().beepCount(), beeps + 1);
    EXPECT_TRUE(user().filesRevealed().empty());
}

TEST_F(SourceDocuments, MovesKeepTheBlockTogetherAndResetTheSortOrder) {
    seedList({file("a.qxp"), file("b.qxp"), file("c.qxp"), file("d.qxp"), file("e.qxp")});
    set("sortOrder", 0);
    load();
    // The list is already in ascending order, so this changes only the stored sort order and gives
    // the move below something to reset.
    user().choosePopUpItem("fileListActionsButton", "Ascending");
    EXPECT_EQ(get("sortOrder"), foundation::Value(1));
    select({2, 3});
    user().click("fileListMoveUpButton");
    // The selected block c, d moves as one: b, the row above it, ends up below it, and the
    // selection shifts from rows 2 and 3 to rows 1 and 2.
    EXPECT_EQ(listNames(), (Names{"a.qxp", "c.qxp", "d.qxp", "b.qxp", "e.qxp"}));
    EXPECT_EQ(selection(), (cocoa::IndexSet{1, 2}));
    EXPECT_EQ(table().lastScrolledRow(), 1);
    // A list arranged by hand is no longer sorted, so the order falls back to 0 and the check mark
    // moves to the first sort item.
    EXPECT_EQ(get("sortOrder"), foundation::Value(0));
    EXPECT_EQ(sortChecks(), (std::vector<int>{cocoa::StateOn, cocoa::StateOff, cocoa::StateOff}));

    // Two steps down take the block from rows 1 and 2 to rows 3 and 4: first past b, then past e.
    // The table scrolls to the block's leading row, the top one when moving up and the bottom one
    // when moving down.
    user().click("fileListMoveDownButton");
    user().click("fileListMoveDownButton");
    EXPECT_EQ(listNames(), (Names{"a.qxp", "b.qxp", "e.qxp", "c.qxp", "d.qxp"}));
    EXPECT_EQ(selection(), (cocoa::IndexSet{3, 4}));
    EXPECT_EQ(table().lastScrolledRow(), 4);
}

TEST_F(SourceDocuments, SortDescendingThenDoneStoresTheSortedList) {
    seedList({file("b.qxp"), file("ABC.qxp"), file("c.qxp"), file("abc.qxp"), file("\xC3\x89t\xC3\xA9.qxp")});
    load();
    select({2});  // c.qxp
    user().choosePopUpItem("fileListActionsButton", "Descending");
    const Names sorted = listNames();
    ASSERT_EQ(sorted.size(), 5u);
    // "Été" folds above the Latin letters; the two names that differ only
    // in case stay next to each other, in either order.
    EXPECT_EQ((Names{sorted[0], sorted[1], sorted[2]}), (Names{"\xC3\x89t\xC3\xA9.qxp", "c.qxp", "b.qxp"}));
    // Compared as a set, since names that fold alike may come out in either order.
    EXPECT_EQ(std::set<std::string>(sorted.begin() + 3, sorted.end()), (std::set<std::string>{"ABC.qxp", "abc.qxp"}));
    EXPECT_EQ(selection(), (cocoa::IndexSet{1}));  // the selection followed c.qxp
    EXPECT_EQ(sortChecks(), (std::vector<int>{cocoa::StateOff, cocoa::StateOff, cocoa::StateOn}));

    user().click("doneButton");
    // What reached disk, read past the preference store's cache.
    const auto onDisk = cf::readPropertyListFile(cf::Preferences::fileForDomain(profiles9::kLotvane9Domain));
    // The list and the sort order are read from the same file, the list under its own key and the
    // order among the preferences.
    ASSERT_TRUE(onDisk);
    const foundation::Value* stored = onDisk->find("File List");
    ASSERT_TRUE(stored && stored->isArray());
    Names storedNames;
    for (const auto& e : stored->arrayValue())
        storedNames.push_back(fs::path(e.find("filePath")->stringValue()).filename().string());
    EXPECT_EQ(storedNames, sorted);
    const foundation::Value* prefs = onDisk->find("Preferences");
    ASSERT_TRUE(prefs && prefs->find("sortOrder"));
    // 2 is the stored value for descending.
    EXPECT_EQ(prefs->find("sortOrder")->integerValue(), 2);

    // At the next opening the list is still sorted; moving gives that up.
    window_->makeKeyAndOrderFront(nullptr);
    load();
    EXPECT_EQ(listNames()[1], "c.qxp");
    // Row 3 is one of the two names that differ only in case. Swapping a row with its neighbour is
    // enough to reset the order, even if the result would still count as sorted.
    select({3});
    user().click("fileListMoveUpButton");
    EXPECT_EQ(get("sortOrder"), foundation::Value(0));
}

// Each name's sort key is made once; the keys must order names as the
// case-insensitive comparison does: full case folding (U+00DF is "ss"),
// then code points, so a character beyond the 16-bit range sorts after
// U+FFFD although its first UTF-16 unit is smaller.
TEST_F(SourceDocuments, AscendingSortOrdersFoldedNamesByCodePoint) {
    // U+00DF is written in octal, which, unlike a hex escape, cannot run on into the "b".
    const Names ordered{"apple.qxp", "SSA.qxp",          "\303\237b.qxp",       "st.qxp",
                        "Zebra.qxp", "\xEF\xBF\xBD.qxp", "\xF0\x9F\x98\x80.qxp"};
    std::vector<std::string> paths;
    // Files are seeded in a scrambled order, so an expected result cannot come from the list
    // having been left alone.
    for (std::size_t i : {4, 6, 1, 5, 0, 3, 2}) paths.push_back(file(ordered[i]));
    seedList(paths);
    load();
    user().choosePopUpItem("fileListActionsButton", "Ascending");
    // "SSA" folds to "ssa" and the sharp s name to "ssb", which puts both before "st", and "Zebra"
    // follows them because its capital is folded too.
    EXPECT_EQ(listNames(), ordered);
    user().choosePopUpItem("fileListActionsButton", "Descending");
    // An exact reversal can be expected here because no two of these names fold to the same key.
    EXPECT_EQ(listNames(), Names(ordered.rbegin(), ordered.rend()));
}

TEST_F(SourceDocuments, RemoveAndRemoveAllEmptyTheSelectionAndTheFlags) {
    seedList({file("a.qxp"), file("b.qxp"), file("c.qxp"), file("d.qxp")});
    load();
    // Two rows that are not adjacent, so removing the first must not shift which document the
    // second refers to.
    select({1, 3});
    user().click("fileListRemoveButton");
    EXPECT_EQ(listNames(), (Names{"a.qxp", "c.qxp"}));
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(get("fileListCount"), foundation::Value(2));
    // The selection is also kept as a flag on the entries. A flag left behind on a survivor would
    // show up as a selected row later.
    for (long i = 0; i < 2; ++i) EXPECT_FALSE(documents().getFileListGlobal("rowSelected", i).boolValue());

    user().chooseContextMenuItem("fileListTableView", "Remove All");
    EXPECT_TRUE(listNames().empty());
    EXPECT_EQ(get("fileListCount"), foundation::Value(0));
    EXPECT_TRUE(dropHintShown());
}

// Whether a path is listed is answered from an index of the paths; every
// kind of edit must leave it in step, or a removed document could not be
// added again, or a listed one would be added twice.
TEST_F(SourceDocuments, ListedPathsStayKnownAfterEveryKindOfEdit) {
    const std::string a = file("a.qxp"), b = file("b.qxp"), c = file("c.qxp"), d = file("d.qxp");
    // Each case starts from a, b and c listed with d left out. After its edit, the two path lists
    // together name all four files, which the count at the end relies on.
    const struct {
        const char* edit;
        std::function<void()> apply;
        std::vector<std::string> listed, notListed;
    } cases[] = {
        {"Remove the first row",
         [&] {
             select({0});
             user().click("fileListRemoveButton");
         },
         {b, c},
         {a, d}},
        {"Remove All", [&] { user().chooseContextMenuItem("fileListTableView", "Remove All"); }, {}, {a, b, c, d}},
        {"sort descending", [&] { user().choosePopUpItem("fileListActionsButton", "Descending"); }, {a, b, c}, {d}},
        {"move a row down",
         [&] {
             select({0});
             user().click("fileListMoveDownButton");
         },
         {a, b, c},
         {d}},
        {"drop another file", [&] { user().dropFiles("fileListTableView", {d}); }, {a, b, c, d}, {}},
        {"the run removes what it output",
         [&] {
             // Index 1 is b.qxp, so marking and then removing takes out the middle entry.
             documents().markCurrentFileAsSuccessfullyProcessed(1);
             documents().removeMarkedSuccessfulFilesFromList();
         },
         {a, c},
         {b, d}},
        {"an entry's path changed", [&] { documents().setFileListGlobal(d, "filePath", 0); }, {b, c, d}, {a}},
        {"a vanished file dropped at loading",
         [&] {
             fs::remove(c);
             load();
         },
         {a, b},
         {c, d}},
        {"the list edited as a whole",
         [&] {
             // Edits the stored array directly, past the panel and its store, so the index has to
             // notice a change that no editing method announced.
             auto& list = engine::LotvaneGlobals::getFileListValue();
             list.erase(list.begin());
             list.push_back(foundation::Value(foundation::Dictionary{{"filePath", d}}));
         },
         {b, c, d},
         {a}},
    };
    for (const auto& k : cases) {
        // An earlier case may have deleted a file from disk, so all four are written again before
        // seeding. Otherwise loading would drop the missing one.
        for (const auto& path : {a, b, c, d}) file(fs::path(path).filename().string());
        seedList({a, b, c});
        set("sortOrder", 0);
        load();
        ASSERT_TRUE(documents().fileIsAlreadyInList(a)) << k.edit;  // the index is in use before the edit
        k.apply();
        for (const auto& path : k.listed) EXPECT_TRUE(documents().fileIsAlreadyInList(path)) << k.edit << ": " << path;
        for (const auto& path : k.notListed)
            EXPECT_FALSE(documents().fileIsAlreadyInList(path)) << k.edit << ": " << path;
        // Adding goes by the same answer: only the paths not listed are added.
        for (const auto& path : {a, b, c, d}) file(fs::path(path).filename().string());
        const std::size_t before = listNames().size();
        user().dropFiles("fileListTableView", {a, b, c, d});
        // Dropping all four brings the list to four entries in each case. After removing the first
        // row, for example, two are left and two are added.
        EXPECT_EQ(listNames().size(), before + k.notListed.size()) << k.edit;
    }
}

TEST_F(SourceDocuments, ContextMenuSelectsTheClickedRowAndEnablesItsItems) {
    seedList({file("a.qxp"), file("b.qxp"), file("c.qxp")});
    load();
    auto enabled = [&] {
        std::vector<bool> e;
        // Items 0 and 3 work without a clicked row, while 2 and 5 need one, as the two
        // expectations below show.
        for (long i : {0, 2, 3, 5}) e.push_back(contextMenu().itemAtIndex(i)->isEnabled());
        return e;
    };
    select({0, 1});
    user().openContextMenu("fileListTableView", 1);  // on a selected row: kept
    EXPECT_EQ(selection(), (cocoa::IndexSet{0, 1}));
    user().openContextMenu("fileListTableView", 2);  // on another row: it alone
    EXPECT_EQ(selection(), (cocoa::IndexSet{2}));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(contextMenu().autoenablesItems());

    user().openContextMenu("fileListTableView", -1);  // below the last row
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true, false}));
    // The item is disabled when no row was clicked, so the simulated user cannot choose it.
    EXPECT_THROW(user().chooseContextMenuItem("fileListTableView", "Remove", -1), automation::Error);

    // Opening the menu on row 1 selects that row first, so the command acts on b.qxp.
    user().chooseContextMenuItem("fileListTableView", "Show in Finder", 1);
    EXPECT_EQ(user().filesRevealed(), (Names{docs_ + "/b.qxp"}));
}

TEST_F(SourceDocuments, CurrentDocumentBoxFollowsTheHostsDocument) {
    set("includeCurrentProject", true);
    load();  // no document open
    auto& box = control<cocoa::Button>("currentDocumentButton");
    auto& name = control<cocoa::TextField>("currentDocumentNameTextField");
    EXPECT_FALSE(box.isEnabled());
    // The box still shows the stored choice while the setting itself is cleared, so the next load,
    // with a document open, finds it off.
    EXPECT_EQ(box.state(), cocoa::StateOn);
    EXPECT_EQ(name.stringValue(), "[None]");
    EXPECT_EQ(name.textColor(), cocoa::Color::disabledControlText);
    EXPECT_FALSE(get("includeCurrentProject").boolValue());

    // The panel learns about the host's document from this global status, so the load below is
    // what makes the box and the name catch up.
    engine::G_DOCSTATUS.documentOpen = 1;
    engine::G_DOCSTATUS.projectName = "Catalog.qxp";
    engine::G_DOCSTATUS.layoutName = "Layout 1";
    load();
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.state(), cocoa::StateOff);
    EXPECT_EQ(name.stringValue(), "Catalog.qxp");
    user().setCheckBox("currentDocumentButton", true);
    EXPECT_TRUE(get("includeCurrentProject").boolValue());
    // The name's colour follows the box as well as the document: grey as if disabled with nothing
    // open, dark grey once the document is included.
    EXPECT_EQ(name.textColor(), cocoa::Color::darkGray);

    user().setCheckBox("printAllLayoutsButton", true);
    EXPECT_TRUE(get("printAllLayouts").boolValue());
}

TEST_F(SourceDocuments, HfsPathsNameTheSameLocation) {
    // The volume's name takes the place of the leading slash and colons replace the other slashes.
    // An empty or relative path has no volume to start from and gives an empty result.
    EXPECT_EQ(documents().hfsPathFromPath("/Users/ann/Job.qxp"), "Macintosh HD:Users:ann:Job.qxp");
    EXPECT_EQ(documents().hfsPathFromPath(""), "");
    EXPECT_EQ(documents().hfsPathFromPath("relative/Job.qxp"), "");
}

// ---- with the output run ----

class SourceDocumentsDuringARun : public SourceDocuments {
protected:
    // A list of three documents, the middle one a library the run skips.
    void seedRunList() {
        a_ = file("a.qxp");
        lib_ = file("lib.qxl");
        c_ = file("c.qxp");
        // The host must know each path as a project before the run can open it. The kind given for
        // lib.qxl is what makes the run pass over it.
        host.addFile(a_, enginetest::simpleProject("a.qxp"));
        host.addFile(lib_, enginetest::simpleProject("lib.qxl"), engine::HostFileKind::library);
        host.addFile(c_, enginetest::simpleProject("c.qxp"));
        seedList({a_, lib_, c_});
        set("includeCurrentProject", false);
        load();
    }
    // Waits at most 50 times 0.3 seconds, about 15 in simulated or real time, so a run that hangs
    // fails the test instead of blocking it. The assertion returns only from this helper, not from
    // the calling test.
    void runToEnd() {
        for (int i = 0; i < 50 && engine::IsExportInProgress(); ++i) user().wait(0.3);
        ASSERT_FALSE(engine::IsExportInProgress());
    }
    std::string a_, lib_, c_;
};

TEST_F(SourceDocumentsDuringARun, ListRefusesEditsWhileTheRunGoesOn) {
    seedRunList();
    set("sortOrder", 1);
    engine::LotvanePrint::sharedPrintInstance().printButtonAction(nullptr);
    // Without a run in progress the refusals below would prove nothing.
    ASSERT_TRUE(engine::IsExportInProgress());

    select({1});
    const long beeps = user().beepCount();
    user().click("fileListRemoveButton");
    user().click("fileListMoveDownButton");
    user().click("fileListMoveUpButton");
    user().choosePopUpItem("fileListActionsButton", "Descending");
    user().choosePopUpItem("fileListActionsButton", "Unsorted");
    user().chooseContextMenuItem("fileListTableView", "Remove All");
    EXPECT_FALSE(user().dropFiles("fileListTableView", {file("late.qxp")}));
    user().answerNextOpenPanel({file("later.qxp")});
    user().click("fileListAddButton");
    // One beep for each refused command: Remove, Move Down, Move Up, the two sort choices, Remove
    // All, the drop and Add.
    EXPECT_EQ(user().beepCount(), beeps + 8);
    EXPECT_EQ(user().pendingPanelAnswers(), 1u);  // no panel was shown
    user().cancelNextOpenPanel();
    EXPECT_EQ(listNames(), (Names{"a.qxp", "lib.qxl", "c.qxp"}));
    EXPECT_EQ(get("sortOrder"), foundation::Value(1)) << "the sort order is part of the list";
    EXPECT_EQ(selection(), (cocoa::IndexSet{1})) << "a refused Remove All selects nothing";

    runToEnd();
    // Row 1 is still selected from before the run, so this removes the library.
    user().click("fileListRemoveButton");  // editable again
    EXPECT_EQ(listNames(), (Names{"a.qxp", "c.qxp"}));
}

TEST_F(SourceDocumentsDuringARun, RemovalAfterARunKeepsOnlyTheDocumentsThatFailed) {
    seedRunList();
    set("removeSuccessfulFiles", true);
    engine::LotvanePrint::sharedPrintInstance().printButtonAction(nullptr);
    runToEnd();
    // A skipped document is not marked as successful, so the library stays while the two projects
    // that were output go.
    EXPECT_EQ(listNames(), (Names{"lib.qxl"}));
    EXPECT_EQ(get("fileListCount"), foundation::Value(1));
    EXPECT_TRUE(selection().empty());
}

TEST_F(SourceDocuments, RunHooksMarkAndRemoveEntriesWithoutThePanel) {
    // The run may use the list before the window was ever loaded.
    process.resetAgain();
    installProduct();
    seedList({file("a.qxp"), file("b.qxp"), file("c.qxp"), file("d.qxp")});
    engine::LotvaneSourceDocuments& list = documents();
    list.markCurrentFileAsSuccessfullyProcessed(0);
    list.markCurrentFileAsSuccessfullyProcessed(2);
    list.markCurrentFileAsSuccessfullyProcessed(9);  // outside the list: nothing
    EXPECT_TRUE(list.getFileListGlobal("successfullyProcessed", 2).boolValue());
    // Reading outside the list gives a null value and does not fail, matching the way marking
    // ignores such an index.
    EXPECT_TRUE(list.getFileListGlobal("filePath", 9).isNull());
    // Entries 0 and 2 go together. The marks sit on the entries, so removing a.qxp does not make
    // the mark on c.qxp point at another document.
    list.removeMarkedSuccessfulFilesFromList();
    EXPECT_EQ(listNames(), (Names{"b.qxp", "d.qxp"}));
    EXPECT_EQ(get("fileListCount"), foundation::Value(2));

    // This marks d.qxp, now at index 1. Clearing the flags before the removal must leave both
    // entries in place.
    list.markCurrentFileAsSuccessfullyProcessed(1);
    list.clearAllSuccessfullyProcessedFlags();
    list.removeMarkedSuccessfulFilesFromList();
    EXPECT_EQ(listNames(), (Names{"b.qxp", "d.qxp"}));
}

}  // namespace
