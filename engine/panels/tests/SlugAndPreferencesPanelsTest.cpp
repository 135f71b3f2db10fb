// The custom-slug panel and the preferences sheet as the user works them:
// the controls are made the way an interface file makes them (outlets and
// actions connected through the controllers' connection tables) and the
// scripted user clicks, chooses and types.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "automation/User.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cf/PropertyList.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Find.h"
#include "cocoa/Menu.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "engine/core/ApplicationGlobals.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/MenuKeystroke.h"
#include "engine/panels/LotvaneCustomSlug.h"
#include "engine/panels/LotvanePreferences.h"
#include "foundation/Clock.h"
#include "foundation/SystemNames.h"
#include "profiles9/Profiles.h"
#include "testsupport/ProcessTest.h"

namespace fs = std::filesystem;
using namespace engine;
using automation::User;
using foundation::Value;

namespace {

// A window whose controls are connected to a controller as the interface
// loader connects them: by outlet and action name.
class PanelWindow {
public:
    // Each PanelWindow has its own connection table, filled by the controller. Several windows can
    // therefore share one controller, as the preferences tests do with the main window, the sheet
    // and the about window.
    PanelWindow(cocoa::Object& controller, const std::string& id, bool panel = false)
        : window_(panel ? std::make_unique<cocoa::Panel>(cocoa::Rect(0, 0, 600, 400), id)
                        : std::make_unique<cocoa::Window>(cocoa::Rect(0, 0, 600, 400), id)) {
        window_->setIdentifier(id);
        controller.declareConnections(connections_);
    }
    cocoa::Window& window() { return *window_; }

    // Names the control, puts it in the window, connects the outlet of the same name and then the
    // action, if one is given. The returned reference stays good because the content view keeps
    // the control.
    template <class T>
    T& add(const std::string& id, std::shared_ptr<T> control, const std::string& action = {}) {
        control->setIdentifier(id);
        window_->contentView().addSubview(control);
        // The result is not checked here, so a control whose id names no outlet is still added and
        // can be clicked. connect, by contrast, expects the outlet to exist.
        connections_.connectOutlet(id, control.get());
        if (!action.empty()) {
            // A mistyped action name fails the test here, instead of showing up later as a click
            // without effect.
            EXPECT_TRUE(connections_.hasAction(action)) << action;
            control->setAction(connections_.actionNamed(action));
        }
        return *control;
    }
    cocoa::Button& checkBox(const std::string& id, const std::string& action) {
        return add(id, std::make_shared<cocoa::Button>(id, cocoa::ButtonType::checkBox), action);
    }
    cocoa::Button& button(const std::string& id, const std::string& action) {
        return add(id, std::make_shared<cocoa::Button>(id), action);
    }
    cocoa::PopUpButton& popUp(const std::string& id, const std::vector<std::string>& titles,
                              const std::string& action) {
        auto p = std::make_shared<cocoa::PopUpButton>();
        for (const auto& t : titles) {
            // A separator is an item like any other and takes up an index. With Replace, Keep
            // Existing, "-" and Ask, the item Ask has index 3, and that is the number the settings
            // store.
            if (t == "-")
                p->menu().addItem(cocoa::MenuItem::separatorItem());
            else
                p->addItemWithTitle(t);
        }
        return add(id, p, action);
    }
    cocoa::TextField& field(const std::string& id) { return add(id, std::make_shared<cocoa::TextField>("", true)); }
    // Connects an outlet to any object (windows).
    void connect(const std::string& outlet, cocoa::Object* object) {
        EXPECT_TRUE(connections_.connectOutlet(outlet, object)) << outlet;
    }

private:
    std::unique_ptr<cocoa::Window> window_;
    cocoa::Connections connections_;
};

// Base of the panel tests: a fixed clock, settings without stored preferences, fixed user and
// machine names, and the windows a test creates. It builds no window itself.
class PanelTest : public testsupport::ProcessTest {
protected:
    // The clock starts on Tuesday 5 January 2016 at 15:04:05 UTC. The dates and times in the
    // expected slug examples, such as 01/05/16 and 03:04:05PM, come from this moment.
    PanelTest() : ProcessTest({foundation::timePointFromUtc(2016, 1, 5, 15, 4, 5)}) {}

    void SetUp() override {
        engine::installEngineProfiles(profiles9::lotvane9EngineProfiles());
        // The profile has to be installed first, because it is read back here. The merge is given
        // no stored preferences, so each test starts from the same settings.
        LotvaneGlobals::setPreferencesValue(mergeStoredPreferences(LotvaneGlobals::profile(), nullptr));
        // Fixed names keep the slug parts for user and machine independent of the computer that
        // runs the tests.
        foundation::setUserName("jdoe");
        foundation::setComputerName("Studio Mac");
    }

    // The windows are held by pointer, so a reference returned earlier stays valid when a later
    // call makes the vector grow. PreferencesTest relies on this with three windows at once.
    PanelWindow& makeWindow(cocoa::Object& controller, const std::string& id, bool panel = false) {
        windows_.push_back(std::make_unique<PanelWindow>(controller, id, panel));
        return *windows_.back();
    }
    static Value global(const std::string& key) { return GlobalsAccess().getGlobal(key); }
    // Goes past the controls. A panel that is already showing has to be loaded again, or told to
    // refresh, before it reflects the new value.
    static void set(const std::string& key, const Value& value) { GlobalsAccess().setGlobal(value, key); }

    User& user = User::shared();
    const std::string home_ = home();
    std::vector<std::unique_ptr<PanelWindow>> windows_;
};

// ---- the custom-slug panel ----

const char* const kSlugBoxes[] = {
    "slugLayout",      "slugProject",        "slugProjectLayout",     "slugDate",     "slugTime",
    "slugPage",        "slugPlateColor",     "slugPrintInfo",         "slugUserName", "slugMachineName",
    "slugRenamedName", "slugSaveToFileName", "slugDestinationFolder", "slugCustom",
};

class CustomSlugPanelTest : public PanelTest {
protected:
    // Builds the panel in the order of an interface file: controls and their connections first,
    // then awakeFromNib, then the window in front for the scripted user. The settings are not
    // loaded into the controls here; each test does that once it has set its values.
    void SetUp() override {
        PanelTest::SetUp();
        LotvaneCustomSlug& slug = LotvaneCustomSlug::sharedCustomSlugInstance();
        PanelWindow& w = makeWindow(slug, "mainWindow");
        w.checkBox("activateCustomSlugButton", "activateCustomSlugButtonAction");
        // All the part boxes share one action, so the controller has to tell them apart by the box
        // that was clicked. The control's name is the setting's key with Button added: slugDate
        // becomes slugDateButton.
        for (const char* key : kSlugBoxes) w.checkBox(std::string(key) + "Button", "customSlugCheckButtonAction");
        w.field("slugCustomTextField");
        // The setting stores the item's index with separators counted: MM/dd/yy is 4, and EEE MMM
        // dd yyyy is 12. Adding or moving an entry shifts the meaning of stored values.
        w.popUp("slugDateTypePopUp",
                {"dd/MM", "MM/dd", "-", "dd/MM/yy", "MM/dd/yy", "yy/MM/dd", "-", "dd/MM/yyyy", "MM/dd/yyyy",
                 "yyyy/MM/dd", "-", "MMM dd yyyy", "EEE MMM dd yyyy"},
                "slugDateTypePopUpAction");
        // Counted in the same way, hh:mm:ssa is 1, the separator 2 and HH:mm 3.
        w.popUp("slugTimeTypePopUp", {"hh:mma", "hh:mm:ssa", "-", "HH:mm", "HH:mm:ss"}, "slugTimeTypePopUpAction");
        w.popUp("slugSeparatorTypePopUp", {"Space", "Two Spaces", "Comma", "Semicolon", "Hyphen"},
                "slugSeparatorTypePopUpAction");
        // The leading separator occupies index 0, which makes Replace 1 and Append 2.
        w.popUp("slugPositionTypePopUp", {"-", "Replace", "Append"}, "slugPositionTypePopUpAction");
        w.add("slugSeparatorLabel", std::make_shared<cocoa::TextField>("Separator:", false));
        w.add("slugExampleTextField", std::make_shared<cocoa::TextField>("", false));
        slug.awakeFromNib();
        w.window().makeKeyAndOrderFront();
    }
    LotvaneCustomSlug& slug() { return LotvaneCustomSlug::sharedCustomSlugInstance(); }
    // Reads the text on screen, so a test fails if the example was worked out but not shown.
    std::string example() const {
        return LotvaneCustomSlug::sharedCustomSlugInstance().slugExampleTextField->stringValue();
    }
};

TEST_F(CustomSlugPanelTest, LoadingShowsTheSettingsAndTheExample) {
    set("activateCustomSlug", true);
    set("slugLayout", true);
    set("slugDate", false);
    set("slugCustomText", "Proof");
    set("slugTimeType", 3);
    set("slugSeparatorType", 4);
    // Nothing set above reaches the controls until this call.
    slug().loadCustomSlugControls();

    EXPECT_EQ(slug().activateCustomSlugButton->state(), cocoa::StateOn);
    EXPECT_EQ(slug().slugLayoutButton->state(), cocoa::StateOn);
    EXPECT_EQ(slug().slugDateButton->state(), cocoa::StateOff);
    // Not set by this test: the box is on by default, as are date type 4 and position type 1
    // checked below.
    EXPECT_EQ(slug().slugProjectLayoutButton->state(), cocoa::StateOn);
    EXPECT_EQ(slug().slugCustomTextField->stringValue(), "Proof");
    EXPECT_EQ(slug().slugDateTypePopUp->indexOfSelectedItem(), 4);
    EXPECT_EQ(slug().slugTimeTypePopUp->indexOfSelectedItem(), 3);
    EXPECT_EQ(slug().slugSeparatorTypePopUp->indexOfSelectedItem(), 4);
    EXPECT_EQ(slug().slugPositionTypePopUp->indexOfSelectedItem(), 1);
    // Time type 3 is HH:mm, giving 15:04, and separator 4 is the hyphen, set between spaces. The
    // date is off and left out. Proof is missing although its field is filled, because the
    // slugCustom box is not on.
    EXPECT_EQ(example(), "Example: Layout - Project:Layout - 15:04 - [Page]");
}

TEST_F(CustomSlugPanelTest, TheSwitchEnablesTheControlsAndColoursTheTexts) {
    set("slugDate", true);
    set("slugTime", false);
    set("slugCustom", false);
    // The date part is on at this point, yet its pop-up stays disabled: the main switch comes
    // before the settings of the parts.
    slug().loadCustomSlugControls();  // slug off by default
    EXPECT_FALSE(slug().slugLayoutButton->isEnabled());
    EXPECT_FALSE(slug().slugDateTypePopUp->isEnabled());
    EXPECT_FALSE(slug().slugSeparatorTypePopUp->isEnabled());
    EXPECT_EQ(slug().slugSeparatorLabel->textColor(), cocoa::Color::disabledControlText);
    EXPECT_EQ(slug().slugExampleTextField->textColor(), cocoa::Color::disabledControlText);

    user.setCheckBox("activateCustomSlugButton", true);
    EXPECT_TRUE(global("activateCustomSlug").boolValue());
    // Every part box becomes available with the switch, whether it is ticked or not; otherwise a
    // part that is off could not be turned on.
    for (const char* key : kSlugBoxes)
        EXPECT_TRUE(cocoa::findControl<cocoa::Button>(std::string(key) + "Button").isEnabled()) << key;
    EXPECT_TRUE(slug().slugSeparatorTypePopUp->isEnabled());
    EXPECT_TRUE(slug().slugPositionTypePopUp->isEnabled());
    // The controls that follow a box need both the switch and that box. Date is on, so its pop-up
    // is enabled; time and custom text are off, so theirs stay disabled.
    EXPECT_TRUE(slug().slugDateTypePopUp->isEnabled());
    EXPECT_FALSE(slug().slugTimeTypePopUp->isEnabled());
    EXPECT_FALSE(slug().slugCustomTextField->isEnabled());
    EXPECT_EQ(slug().slugSeparatorLabel->textColor(), cocoa::Color::black);
    EXPECT_EQ(slug().slugExampleTextField->textColor(), cocoa::Color::darkGray);

    // Switching off disables the date pop-up again although slugDate is still on.
    user.setCheckBox("activateCustomSlugButton", false);
    EXPECT_FALSE(global("activateCustomSlug").boolValue());
    EXPECT_FALSE(slug().slugDateTypePopUp->isEnabled());
    EXPECT_FALSE(slug().slugPageButton->isEnabled());
}

TEST_F(CustomSlugPanelTest, CheckBoxesStoreTheirPartAndFollowingControls) {
    set("activateCustomSlug", true);
    slug().loadCustomSlugControls();
    LotvaneCustomSlug& panel = slug();
    // Pairs each box with its setting and with the control that follows it. The null entry stands
    // for a part without such a control, for which only the stored value is checked.
    const struct {
        const char* box;
        const char* key;
        cocoa::Control* dependent;
    } cases[] = {
        {"slugDateButton", "slugDate", panel.slugDateTypePopUp},
        {"slugTimeButton", "slugTime", panel.slugTimeTypePopUp},
        {"slugCustomButton", "slugCustom", panel.slugCustomTextField},
        {"slugPlateColorButton", "slugPlateColor", nullptr},
    };
    for (const auto& c : cases) {
        // On comes first and off last, so every box in the table ends up off. The example at the
        // end of the test depends on that.
        for (const bool on : {true, false}) {
            user.setCheckBox(c.box, on);
            EXPECT_EQ(global(c.key).boolValue(), on) << c.box;
            if (c.dependent != nullptr) {
                EXPECT_EQ(c.dependent->isEnabled(), on) << c.box;
            }
        }
    }
    // Date and time were left off, the plate on.
    user.setCheckBox("slugPlateColorButton", true);
    // Project:Layout and the page are on by default and the plate was just ticked. The parts are
    // joined by the default separator, the semicolon. Layout and page appear as placeholders where
    // no document supplies a value.
    EXPECT_EQ(example(), "Example: Project:Layout; [Page]; [Plate]");
}

TEST_F(CustomSlugPanelTest, PopUpsAndTheCustomTextStoreAtOnceAndRefreshTheExample) {
    set("activateCustomSlug", true);
    set("slugCustom", true);
    set("slugDate", false);
    set("slugTime", false);
    set("slugPage", false);
    // Needed before the user acts: it brings the switch and the custom box to the controls, which
    // enables the pop-ups and the text field.
    slug().loadCustomSlugControls();
    user.choosePopUpItem("slugSeparatorTypePopUp", "Comma");
    // Comma is the third item, so index 2 is stored.
    EXPECT_EQ(global("slugSeparatorType").integerValue(), 2);
    user.choosePopUpItem("slugPositionTypePopUp", "Append");
    EXPECT_EQ(global("slugPositionType").integerValue(), 2);

    // Typing alone has to store the text; no other control is touched before the setting is read.
    user.typeText("slugCustomTextField", "Job 7");
    EXPECT_EQ(global("slugCustomText").stringValue(), "Job 7");
    // With date, time and page off, just Project:Layout and the custom text remain, joined by the
    // comma chosen above.
    EXPECT_EQ(example(), "Example: Project:Layout, Job 7");

    set("slugDate", true);
    // The date was turned on through the settings, past the panel, so the panel is loaded again to
    // enable the date pop-up before the user chooses from it.
    slug().loadCustomSlugControls();
    user.choosePopUpItem("slugDateTypePopUp", "EEE MMM dd yyyy");
    EXPECT_EQ(global("slugDateType").integerValue(), 12);
    // Item 12 turns the fixed date into Tue Jan 05 2016. The date stands before the custom text,
    // so the order of the parts is fixed and does not depend on which was turned on last.
    EXPECT_EQ(example(), "Example: Project:Layout, Tue Jan 05 2016, Job 7");
}

TEST_F(CustomSlugPanelTest, OtherPanelsRefreshTheExample) {
    set("activateCustomSlug", true);
    slug().loadCustomSlugControls();
    set("slugDestinationFolder", true);
    set("destFolderSpecified", true);
    set("destFolderPath", "/Volumes/Out/Jobs");
    // Called in place of loading the panel again: the folder settings changed after the load, and
    // this one call has to bring them into the example.
    UpdateCustomSlugExampleField();
    // The folder part shows the last component of /Volumes/Out/Jobs. The other parts are defaults:
    // date type 4 gives 01/05/16, and the time is in the twelve-hour form with seconds.
    EXPECT_EQ(example(), "Example: Project:Layout; 01/05/16; 03:04:05PM; [Page]; Folder Jobs");
}

// ---- the preferences sheet ----

class PreferencesTest : public PanelTest {
protected:
    // Builds three windows for one controller, connects them to each other through the window
    // outlets, and installs a menu hook that counts its calls. The sheet is not opened and no
    // control is loaded here; openSheet does both.
    void SetUp() override {
        PanelTest::SetUp();
        LotvanePreferences& prefs = LotvanePreferences::sharedOptionsAndPreferencesInstance();
        PanelWindow& main = makeWindow(prefs, "mainWindow");
        main.button("openPreferencesButton", "openPreferencesButtonAction");
        main.add("preferencesToolbarLabel", std::make_shared<cocoa::TextField>("Preferences", false));
        PanelWindow& sheet = makeWindow(prefs, "preferencesWindow", true);
        // With the separator counted, Replace is 0, Keep Existing 1 and Ask 3.
        sheet.popUp("duplicateFilesPopUp", {"Replace", "Keep Existing", "-", "Ask"}, "duplicateFilesPopUpAction");
        sheet.checkBox("restartSerialNumbersButton", "restartSerialNumbersButtonAction");
        sheet.checkBox("removeSuccessfulFilesButton", "removeSuccessfulFilesButtonAction");
        sheet.checkBox("playSoundWhenFinishedButton", "playSoundWhenFinishedButtonAction");
        sheet.checkBox("suppressWarningsButton", "suppressWarningsButtonAction");
        std::vector<std::string> keys;
        // The titles run from F1 to F15 and the indexes from 0 to 14, so the stored number is one
        // less than the key's.
        for (int i = 1; i <= 15; ++i) keys.push_back(std::string("F").append(std::to_string(i)));
        sheet.popUp("menuKeystrokePopUp", keys, "menuKeystrokePopUpAction");
        sheet.checkBox("menuKeystrokeUseShiftButton", "menuKeystrokeUseShiftButtonAction");
        sheet.checkBox("menuKeystrokeUseOptionButton", "menuKeystrokeUseOptionButtonAction");
        sheet.checkBox("menuKeystrokeUseControlButton", "menuKeystrokeUseControlButtonAction");
        sheet.button("closeButton", "closeButtonAction");
        sheet.button("aboutButton", "aboutButtonAction");
        sheet.button("userGuideButton", "launchUserGuide");
        PanelWindow& about = makeWindow(prefs, "aboutWindow", true);
        about.button("closeAboutWindowButton", "closeAboutWindowButtonAction");
        // The sheet and the about window are outlets of the same controller, so any of the three
        // tables could connect them. They must be connected before a click tries to open them.
        main.connect("preferencesWindow", &sheet.window());
        main.connect("aboutWindow", &about.window());
        main.connect("mainWindow", &main.window());
        main.window().makeKeyAndOrderFront();
        main.window().makeMainWindow();

        // The XTension's menu item, as its menu object keeps it: the hook
        // puts the stored shortcut on that one item.
        menu_ = std::make_shared<cocoa::Menu>("Utilities");
        item_ = menu_->addItemWithTitle("Corvel Lotvane...");
        // Replaces the host's side of the shortcut. The handler captures this fixture, so it must
        // not be called once the fixture is gone.
        setMenuKeystrokeHandler([this] {
            ++hookCalls_;
            const GlobalsAccess g;
            // The setting counts from 0 and functionKey from 1: a stored 4 becomes F5.
            item_->setKeyEquivalent(
                cocoa::functionKey(static_cast<int>(g.getGlobal("menuKeystrokeType").integerValue()) + 1));
            // Built from nothing on each call, so a modifier that was switched off disappears from
            // the menu item instead of staying from the call before.
            cocoa::ModifierFlags mask = 0;
            if (g.getGlobal("menuKeystrokeUseShift").boolValue()) mask |= cocoa::ShiftKeyMask;
            if (g.getGlobal("menuKeystrokeUseOption").boolValue()) mask |= cocoa::OptionKeyMask;
            if (g.getGlobal("menuKeystrokeUseControl").boolValue()) mask |= cocoa::ControlKeyMask;
            item_->setKeyEquivalentModifierMask(mask);
        });
    }
    LotvanePreferences& prefs() { return LotvanePreferences::sharedOptionsAndPreferencesInstance(); }
    // Loads the controls before the click, so the sheet opens with the current settings. The
    // ASSERT ends this helper alone; a test calling it continues with its next line.
    void openSheet() {
        prefs().loadPreferencesControls();
        user.click("openPreferencesButton");
        ASSERT_EQ(prefs().mainWindow->attachedSheet(), prefs().preferencesWindow);
    }

    std::shared_ptr<cocoa::Menu> menu_;
    // Points into menu_, which owns the item.
    cocoa::MenuItem* item_ = nullptr;
    // Counts each call of the hook. Tests compare it before and after a single action, or check
    // the total when the test starts from zero.
    int hookCalls_ = 0;
};

TEST_F(PreferencesTest, LoadingShowsTheSettings) {
    set("duplicateFilesType", 3);
    set("restartSerials", false);
    set("removeSuccessfulFiles", true);
    set("playSoundWhenFinished", false);
    set("suppressWarnings", false);
    set("menuKeystrokeType", 4);
    set("menuKeystrokeUseShift", true);
    set("menuKeystrokeUseControl", true);
    // Disabled by hand, so the check further down shows that loading enables the box and does not
    // merely find it enabled.
    prefs().removeSuccessfulFilesButton->setEnabled(false);
    prefs().loadPreferencesControls();

    EXPECT_EQ(prefs().duplicateFilesPopUp->indexOfSelectedItem(), 3);
    EXPECT_EQ(prefs().restartSerialNumbersButton->state(), cocoa::StateOff);
    EXPECT_EQ(prefs().removeSuccessfulFilesButton->state(), cocoa::StateOn);
    EXPECT_TRUE(prefs().removeSuccessfulFilesButton->isEnabled());
    EXPECT_EQ(prefs().playSoundWhenFinishedButton->state(), cocoa::StateOff);
    EXPECT_EQ(prefs().suppressWarningsButton->state(), cocoa::StateOff);
    EXPECT_EQ(prefs().menuKeystrokePopUp->indexOfSelectedItem(), 4);
    EXPECT_EQ(prefs().menuKeystrokeUseShiftButton->state(), cocoa::StateOn);
    // Shift and Control were set and Option was not, so this shows that the three modifiers are
    // loaded separately.
    EXPECT_EQ(prefs().menuKeystrokeUseOptionButton->state(), cocoa::StateOff);
    EXPECT_EQ(prefs().menuKeystrokeUseControlButton->state(), cocoa::StateOn);
    EXPECT_EQ(prefs().preferencesToolbarLabel->backgroundStyle(), cocoa::BackgroundStyle::raised);
    // Loading sets the shortcut controls from the settings. If that ran their actions as a click
    // does, the hook would be called here.
    EXPECT_EQ(hookCalls_, 0) << "loading changes no shortcut";
}

TEST_F(PreferencesTest, EachControlStoresItsSettingAndOnlyShortcutChangesReachTheMenu) {
    openSheet();
    const struct {
        const char* control;
        const char* key;
        bool shortcut;
    } boxes[] = {
        {"restartSerialNumbersButton", "restartSerials", false},
        {"removeSuccessfulFilesButton", "removeSuccessfulFiles", false},
        {"playSoundWhenFinishedButton", "playSoundWhenFinished", false},
        {"suppressWarningsButton", "suppressWarnings", false},
        {"menuKeystrokeUseShiftButton", "menuKeystrokeUseShift", true},
        {"menuKeystrokeUseOptionButton", "menuKeystrokeUseOption", true},
        {"menuKeystrokeUseControlButton", "menuKeystrokeUseControl", true},
    };
    for (const auto& b : boxes) {
        for (const bool on : {true, false}) {
            // Taken anew for every click, so each step is judged by itself: one call for a
            // shortcut box and none for the others.
            const int before = hookCalls_;
            user.setCheckBox(b.control, on);
            // Reads the setting right after the click with the sheet still open, so storing cannot
            // wait for the sheet to close.
            EXPECT_EQ(global(b.key), Value(on)) << b.control;
            EXPECT_EQ(hookCalls_ - before, b.shortcut ? 1 : 0) << b.control;
        }
    }
    user.choosePopUpItem("duplicateFilesPopUp", "Ask");
    EXPECT_EQ(global("duplicateFilesType"), Value(3));
    user.choosePopUpItem("duplicateFilesPopUp", "Keep Existing");
    EXPECT_EQ(global("duplicateFilesType"), Value(1));
    // The duplicate files choices above are not shortcuts, so the count is taken after them.
    // Choosing F3 stores 2 and must add exactly one call.
    const int before = hookCalls_;
    user.choosePopUpItem("menuKeystrokePopUp", "F3");
    EXPECT_EQ(global("menuKeystrokeType"), Value(2));
    EXPECT_EQ(hookCalls_ - before, 1);
}

TEST_F(PreferencesTest, ShortcutChangesReachTheExistingMenuItemWithoutClosingTheSheet) {
    openSheet();
    user.choosePopUpItem("menuKeystrokePopUp", "F5");
    user.setCheckBox("menuKeystrokeUseShiftButton", true);
    // F5 is stored as 4 and turned back into functionKey(5) by the hook. The key equivalent is a
    // string, here of one UTF-16 unit.
    EXPECT_EQ(item_->keyEquivalent(), std::u16string(1, cocoa::functionKey(5)));
    EXPECT_EQ(item_->keyEquivalentModifierMask(), cocoa::ShiftKeyMask);
    EXPECT_EQ(menu_->numberOfItems(), 1) << "no second menu item";
    // One call for the key and one for Shift: each change goes to the menu at once, not collected
    // until the sheet closes.
    EXPECT_EQ(hookCalls_, 2);
    EXPECT_EQ(prefs().mainWindow->attachedSheet(), prefs().preferencesWindow);
}

TEST_F(PreferencesTest, ShortcutChangeWithoutAMenuItemOnlyStoresTheSetting) {
    // An empty handler takes the place of the one from SetUp, which stands for a host that has no
    // menu item yet. The choice must still be stored.
    setMenuKeystrokeHandler({});
    openSheet();
    user.choosePopUpItem("menuKeystrokePopUp", "F1");
    // F1 is the first item, so 0 is a real choice here and must not be read as no shortcut.
    EXPECT_EQ(global("menuKeystrokeType"), Value(0));
    EXPECT_EQ(hookCalls_, 0);
}

TEST_F(PreferencesTest, AboutReplacesThePreferencesSheetAndReturnsToTheMainWindow) {
    openSheet();
    user.click("aboutButton");
    // The preferences sheet has to end before the about window is attached, because a window shows
    // one sheet at a time.
    EXPECT_FALSE(prefs().preferencesWindow->isVisible());
    EXPECT_FALSE(prefs().preferencesWindow->isSheet());
    EXPECT_EQ(prefs().mainWindow->attachedSheet(), prefs().aboutWindow);
    EXPECT_TRUE(prefs().aboutWindow->isVisible());

    user.click("closeAboutWindowButton");
    // Closing the about window leads back to the bare main window: nothing is attached, and the
    // preferences sheet does not come back.
    EXPECT_EQ(prefs().mainWindow->attachedSheet(), nullptr);
    EXPECT_FALSE(prefs().aboutWindow->isVisible());
    EXPECT_FALSE(prefs().preferencesWindow->isVisible());
}

TEST_F(PreferencesTest, CloseEndsTheSheet) {
    openSheet();
    user.click("closeButton");
    // Both are checked because they are separate states: the main window must let go of the sheet,
    // and the sheet itself must leave the screen.
    EXPECT_EQ(prefs().mainWindow->attachedSheet(), nullptr);
    EXPECT_FALSE(prefs().preferencesWindow->isVisible());
}

TEST_F(PreferencesTest, UserGuideOpensFromTheBundleAndAMissingGuideDoesNothing) {
    const fs::path bundle = fs::path(home_) / "Corvel Lotvane 9.xnt";
    fs::create_directories(bundle / "Contents" / "Resources");
    // The bundle carries the identifier of the profile's settings domain.
    ASSERT_TRUE(cf::writePropertyListFile(
        (bundle / "Contents" / "Info.plist").string(),
        Value(foundation::Dictionary{{"CFBundleIdentifier", Value(profiles9::kLotvane9Domain)}})));
    const fs::path guide = bundle / "Contents" / "Resources" / "Lotvane9UserGuide.pdf";
    // The temporary stream closes at the end of the statement, so the guide is complete on disk
    // before the first click.
    std::ofstream(guide) << "%PDF-1.4\n";

    openSheet();
    user.click("userGuideButton");
    // The guide already exists at this point, so its presence on disk is not enough: it is found
    // through the registered bundle.
    EXPECT_TRUE(user.filesOpened().empty()) << "the bundle is not registered yet";

    ASSERT_TRUE(cf::Bundle::registerBundle(bundle.string()));
    user.click("userGuideButton");
    // Fatal on purpose, since the next line reads the first element.
    ASSERT_EQ(user.filesOpened().size(), 1u);
    EXPECT_EQ(fs::path(user.filesOpened()[0]).filename(), "Lotvane9UserGuide.pdf");

    // Removing the file while the bundle stays registered tests the other way the guide can be
    // missing.
    fs::remove(guide);
    user.click("userGuideButton");
    // The list keeps growing over the test, so a count still at 1 means the third click opened
    // nothing.
    EXPECT_EQ(user.filesOpened().size(), 1u);
    EXPECT_TRUE(user.alertsShown().empty());
}

// ---- start-up operations ----

TEST_F(PanelTest, OpenPanelDefaultsAreSetOnlyWhereAbsentInTheHostDomain) {
    const std::string host = cf::Preferences::currentApplication;
    // One default is set beforehand with a value of the user's own; the call must leave it alone
    // and fill in those that are missing.
    cf::Preferences::setAppValue("NSNavLastRootDirectory", Value("/Users/jdoe"), host);
    SetNavigationDialogSizeDefaults();
    EXPECT_EQ(cf::Preferences::copyAppValue("NSNavLastRootDirectory", host), Value("/Users/jdoe"));
    EXPECT_EQ(cf::Preferences::copyAppValue("NSNavPanelExpandedSizeForOpenMode", host), Value("{700, 750}"));
    EXPECT_EQ(cf::Preferences::copyAppValue("NSNavPanelExpandedSizeForOpenMode:GetFile:0", host), Value("{700, 750}"));
    // Several defaults are written, but the store is synchronized once for all of them.
    EXPECT_EQ(cf::Preferences::synchronizeCount(host), 1);
    // The same key is looked up in the XTension's own domain, where it must be absent: these
    // defaults belong to the host application.
    EXPECT_FALSE(cf::Preferences::copyAppValue("NSNavLastRootDirectory", profiles9::kLotvane9Domain));
}

TEST_F(PanelTest, LoadApplicationCGlobalsResetsTheDocumentInformation) {
    // Leaves values as from an earlier document, so the checks show that the call resets them and
    // does not merely find them fresh.
    gQuarkLayoutCount = 3;
    G_DOCSTATUS.layoutName = "Layout 2";
    G_DOCSTATUS.projectName = "Brochure.qxp";
    LoadApplicationCGlobals();
    EXPECT_EQ(gQuarkLayoutCount, 0);
    // The names return to bracketed placeholders, not to empty strings; text built from them shows
    // where a name would go.
    EXPECT_EQ(G_DOCSTATUS.layoutName, "[Layout]");
    EXPECT_EQ(G_DOCSTATUS.projectName, "[Project]");
}

}  // namespace
