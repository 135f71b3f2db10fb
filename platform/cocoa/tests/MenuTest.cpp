/*
 * Exercises menus and pop-up buttons both by direct calls on the objects and through the fixture's
 * scripted user, whose key presses and choices run the items' actions. The actions write to locals
 * captured by reference, so a test reads those locals to learn what ran and how often. A key press
 * that finds no taker returns false, while a choice that cannot be made throws automation::Error.
 */
#include "CocoaFixture.h"

using namespace cocoa;

namespace {
using MenuTest = CocoaTest;

TEST_F(MenuTest, KeyEquivalentAndModifierMaskRoundTrip) {
    auto bar = std::make_shared<Menu>("Main");
    auto utilities = std::make_shared<Menu>("Utilities");
    bar->addItemWithTitle("Utilities")->setSubmenu(utilities);
    bar->itemWithTitle("Utilities")->setTag(2);
    int opened = 0;
    MenuItem* item = utilities->addItemWithTitle("Corvel Lotvane...", [&](Object*) { ++opened; });
    app.setMainMenu(bar);

    // Shift-Control-F1, as the preferences set it.
    item->setKeyEquivalent(functionKey(1));
    // Shift is 0x20000 and Control 0x40000, so the mask reads back as 0x60000. Key and mask must
    // both match: F1 with Shift alone is refused below.
    item->setKeyEquivalentModifierMask(ShiftKeyMask | ControlKeyMask);
    EXPECT_EQ(item->keyEquivalent(), std::u16string(1, char16_t(0xF704)));
    EXPECT_EQ(item->keyEquivalentModifierMask(), 0x60000ul);
    // The lookup starts at the menu bar and still finds an item of its submenu.
    EXPECT_EQ(bar->itemWithKeyEquivalent(0xF704, 0x60000), item);
    EXPECT_FALSE(user.pressKey(0xF704, ShiftKeyMask));  // not the same shortcut
    EXPECT_TRUE(user.pressKey(0xF704, ShiftKeyMask | ControlKeyMask));
    EXPECT_EQ(opened, 1);

    item->setKeyEquivalent(F15FunctionKey);
    item->setKeyEquivalentModifierMask(0);
    EXPECT_TRUE(user.pressKey(0xF712));
    item->setEnabled(false);
    EXPECT_FALSE(user.pressKey(0xF712));
    EXPECT_THROW(user.chooseMenuItem("Utilities/Corvel Lotvane..."), automation::Error);
    item->setEnabled(true);
    user.chooseMenuItem("Utilities/Corvel Lotvane...");
    // One run each from Shift-Control-F1, F15 and the choice by path; the attempts on the disabled
    // item added none.
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(bar->itemWithTag(2)->submenu()->itemAtPath("Corvel Lotvane..."), item);
    EXPECT_EQ(bar->itemAtPath("Utilities/Corvel Lotvane..."), item);
    EXPECT_THROW(user.chooseMenuItem("Utilities/Nothing"), automation::Error);
}

TEST_F(MenuTest, InsertRemoveAndFind) {
    Menu m("Sort");
    m.addItemWithTitle("Unsorted")->setTag(1);
    m.addItem(MenuItem::separatorItem());
    // Inserting at 1 pushes the separator from 1 to 2; removing index 0 then leaves Ascending and
    // the separator.
    m.insertItemWithTitle("Ascending", {}, {}, 1)->setTag(2);
    EXPECT_EQ(m.indexOfItemWithTitle("Ascending"), 1);
    EXPECT_EQ(m.indexOfItemWithTag(2), 1);
    EXPECT_TRUE(m.itemAtIndex(2)->isSeparatorItem());
    m.removeItemAtIndex(0);
    EXPECT_EQ(m.itemWithTag(1), nullptr);
    EXPECT_EQ(m.numberOfItems(), 2);
    m.removeItemAtIndex(7);  // out of range: nothing
    EXPECT_EQ(m.itemAtIndex(-1), nullptr);
}

TEST_F(MenuTest, PopUpAndPullDownChoices) {
    Window w(Rect(0, 0, 300, 200), "Prefs");
    auto popUp = std::make_shared<PopUpButton>();
    popUp->setIdentifier("duplicateFilesPopUp");
    popUp->addItemsWithTitles({"Replace", "Keep Existing", "Ask"});
    long chosen = -1;
    popUp->setAction([&](Object* sender) { chosen = static_cast<PopUpButton*>(sender)->indexOfSelectedItem(); });
    auto pullDown = std::make_shared<PopUpButton>(true);
    pullDown->setIdentifier("fileListActionsButton");
    pullDown->addItemsWithTitles({"Actions", "Unsorted", "Ascending"});
    std::string sorted;
    // The pull-down reports through the chosen item's own action, so the sender here is a
    // MenuItem, whereas the pop-up's action above receives the button.
    pullDown->itemWithTitle("Ascending")->setAction([&](Object* s) { sorted = static_cast<MenuItem*>(s)->title(); });
    w.contentView().addSubview(popUp);
    w.contentView().addSubview(pullDown);
    w.makeKeyAndOrderFront();

    EXPECT_EQ(popUp->indexOfSelectedItem(), 0);
    user.choosePopUpItem("duplicateFilesPopUp", "Ask");
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Ask");
    popUp->itemWithTitle("Replace")->setEnabled(false);
    EXPECT_THROW(user.choosePopUpItem("duplicateFilesPopUp", "Replace"), automation::Error);
    EXPECT_THROW(user.choosePopUpItem("duplicateFilesPopUp", "Rename"), automation::Error);

    user.choosePopUpItem("fileListActionsButton", "Ascending");
    EXPECT_EQ(sorted, "Ascending");
    EXPECT_THROW(user.choosePopUpItem("fileListActionsButton", "Actions"), automation::Error);  // the title item

    popUp->removeItemAtIndex(2);  // the selected one: the first becomes selected
    // The selection falls back to index 0 even though that item, Replace, was disabled above.
    EXPECT_EQ(popUp->indexOfSelectedItem(), 0);
}

}  // namespace
