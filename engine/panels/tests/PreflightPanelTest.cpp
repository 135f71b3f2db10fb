// The preflight panel of the main window, loaded from the interface file and
// driven by the scripted user: what the switch enables, the threshold field
// with its formatter, the action pop-up, and the settings each one writes.

#include "WindowTestFixture.h"
#include "cocoa/Button.h"
#include "cocoa/Find.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/TextField.h"
#include "engine/panels/LotvanePreflight.h"

namespace enginetest {
namespace {

// The boxes that the main switch enables and disables together. activatePreflightingButton is that
// switch and must stay out of the list, since it has to be usable while the others are disabled.
const char* const kCheckBoxes[] = {
    "preflightTextOverflowsButton", "preflightMissingFontsButton",     "preflightSuppressedImagesButton",
    "preflightRGBButton",           "preflightCompressedImagesButton", "preflightMissingFontsInEPSButton",
    "preflightMissingLinksButton",  "preflightModifiedLinksButton",    "preflightAutoUpdateModifiedButton",
    "preflightHairlinesButton",     "preflightLowResolutionButton"};

// Starts each test from the default settings; a test then calls open() with the ones it wants
// changed.
class PreflightPanel : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        loadDefaults();
    }

    // Loads the window as the menu command does, with these settings stored,
    // and brings it to the front.
    void open(const std::vector<std::pair<std::string, foundation::Value>>& settings = {}) {
        result_ = loadInterface();
        ASSERT_TRUE(result_.ok);
        // Loading read the settings from disk; these stand in for stored ones.
        for (const auto& [key, value] : settings) set(key, value);
        // Has to come after the settings are stored, because this is what brings them into the
        // controls.
        engine::LotvaneWindow::sharedWindowInstance().resetAndLoadAgain();
        result_.window("mainWindow")->makeKeyAndOrderFront(nullptr);
    }

    // Looks a control up by its identifier in the main window; T must fit the control's actual
    // kind.
    template <class T>
    T& control(const std::string& id) {
        return cocoa::findControl<T>(id, "mainWindow");
    }
    bool enabled(const std::string& id) { return control<cocoa::Control>(id).isEnabled(); }
    // The tests read a label's state from its text colour: black when usable, the disabled colour
    // otherwise.
    cocoa::Color color(const std::string& id) { return control<cocoa::Control>(id).textColor(); }
    // The enabled state of the eleven check boxes and the pop-up, if all
    // alike; nothing when they differ.
    std::optional<bool> optionsEnabled() {
        // The pop-up serves as the reference for the boxes. A mixed state gives an empty optional,
        // which equals neither true nor false, so a comparison with either one fails.
        const bool first = enabled("preflightWhatToDoTypePopUp");
        for (const char* id : kCheckBoxes)
            if (enabled(id) != first) return std::nullopt;
        return first;
    }

    // Kept as a member so that the load result lasts as long as the test and not just as long as
    // open().
    cocoa::InterfaceLoadResult result_;
};

// Compares outlets by address with the controls found by identifier, so an outlet connected to the
// wrong control fails as well as one left unconnected.
TEST_F(PreflightPanel, TheInterfaceFileConnectsThePanelAndTheSaveButton) {
    open();
    engine::LotvanePreflight& panel = engine::LotvanePreflight::preflightInstance();
    EXPECT_EQ(engine::LotvaneWindow::sharedWindowInstance().preflightOutlet, &panel);
    EXPECT_EQ(panel.activatePreflightingButton, &control<cocoa::Button>("activatePreflightingButton"));
    EXPECT_EQ(panel.preflightLowResolutionButton, &control<cocoa::Button>("preflightLowResolutionButton"));
    EXPECT_EQ(panel.preflightResolutionAmountTextField,
              &control<cocoa::TextField>("preflightResolutionAmountTextField"));
    EXPECT_NE(panel.preflightDpiLabel, nullptr);
    EXPECT_NE(panel.preflightWhatToDoLabel, nullptr);
    EXPECT_NE(panel.preflightWhatToDoTypePopUp, nullptr);
    for (const char* id : kCheckBoxes) EXPECT_TRUE(control<cocoa::Button>(id).hasAction()) << id;
    EXPECT_TRUE(control<cocoa::Button>("activatePreflightingButton").hasAction());
    EXPECT_TRUE(control<cocoa::PopUpButton>("preflightWhatToDoTypePopUp").hasAction());
    EXPECT_TRUE(control<cocoa::Button>("savePreflightLogButton").hasAction());
}

TEST_F(PreflightPanel, TheSwitchEnablesTheOptionsAndTheThresholdFollowsLowResolution) {
    // activatePreflighting is not among these, so the panel opens with the switch off, as by
    // default.
    open({{"preflightRGB", true},
          {"preflightLowResolution", true},
          {"preflightResolutionAmount", 250},
          {"preflightWhatToDoType", 0}});

    // Off: every option is shown with its value but cannot be changed.
    EXPECT_EQ(optionsEnabled(), false);
    // The low resolution box is on, yet the field is disabled: it needs both that box and the main
    // switch.
    EXPECT_FALSE(enabled("preflightResolutionAmountTextField"));
    EXPECT_EQ(color("preflightDpiLabel"), cocoa::Color::disabledControlText);
    EXPECT_EQ(color("preflightWhatToDoLabel"), cocoa::Color::disabledControlText);
    EXPECT_EQ(control<cocoa::Button>("preflightRGBButton").state(), cocoa::StateOn);
    EXPECT_EQ(control<cocoa::Button>("preflightHairlinesButton").state(), cocoa::StateOff);
    EXPECT_EQ(control<cocoa::TextField>("preflightResolutionAmountTextField").stringValue(), "250");
    EXPECT_EQ(control<cocoa::PopUpButton>("preflightWhatToDoTypePopUp").indexOfSelectedItem(), 0);

    user().setCheckBox("activatePreflightingButton", true, "mainWindow");
    EXPECT_TRUE(get("activatePreflighting").boolValue());
    EXPECT_EQ(optionsEnabled(), true);
    EXPECT_TRUE(enabled("preflightResolutionAmountTextField"));
    EXPECT_EQ(color("preflightDpiLabel"), cocoa::Color::black);
    EXPECT_EQ(color("preflightWhatToDoLabel"), cocoa::Color::black);

    // Only the threshold and its label depend on this box. The label of the action pop-up stays
    // black because the main switch is still on.
    user().setCheckBox("preflightLowResolutionButton", false, "mainWindow");
    EXPECT_EQ(get("preflightLowResolution"), foundation::Value(false));
    EXPECT_FALSE(enabled("preflightResolutionAmountTextField"));
    EXPECT_EQ(color("preflightDpiLabel"), cocoa::Color::disabledControlText);
    EXPECT_EQ(color("preflightWhatToDoLabel"), cocoa::Color::black);
    user().setCheckBox("preflightHairlinesButton", true, "mainWindow");
    EXPECT_EQ(get("preflightHairlines"), foundation::Value(true));

    // Off and on again: values kept, the threshold still waits for its box.
    user().setCheckBox("activatePreflightingButton", false, "mainWindow");
    EXPECT_FALSE(get("activatePreflighting").boolValue());
    EXPECT_EQ(optionsEnabled(), false);
    EXPECT_EQ(control<cocoa::Button>("preflightHairlinesButton").state(), cocoa::StateOn);
    EXPECT_EQ(get("preflightRGB"), foundation::Value(true));
    user().setCheckBox("activatePreflightingButton", true, "mainWindow");
    EXPECT_EQ(optionsEnabled(), true);
    // Turning the switch on must not enable everything alike: the low resolution box was left off,
    // so the field stays disabled until the box is checked below.
    EXPECT_FALSE(enabled("preflightResolutionAmountTextField"));
    user().setCheckBox("preflightLowResolutionButton", true, "mainWindow");
    EXPECT_TRUE(enabled("preflightResolutionAmountTextField"));
    EXPECT_EQ(color("preflightDpiLabel"), cocoa::Color::black);
}

// Follows the field through one sequence of edits, 12, 1299, then empty, so each step depends on
// the text the one before it left.
TEST_F(PreflightPanel, TheThresholdTakesDigitsUpTo9999AsTheUserTypes) {
    open({{"activatePreflighting", true}, {"preflightLowResolution", true}});
    const char* field = "preflightResolutionAmountTextField";
    const long beeps = user().beepCount();
    // The two digits are taken and the letter is refused with a single beep, leaving 12.
    user().replaceText(field, "12a", "mainWindow");
    EXPECT_EQ(control<cocoa::TextField>(field).stringValue(), "12");
    EXPECT_EQ(get("preflightResolutionAmount").integerValue(), 12);
    // The setting must hold a number, not the text of the field.
    EXPECT_TRUE(get("preflightResolutionAmount").isInteger());
    EXPECT_EQ(user().beepCount(), beeps + 1);

    // Each accepted keystroke is stored; a fifth digit would pass 9999.
    user().typeText(field, "99", "mainWindow");
    EXPECT_EQ(get("preflightResolutionAmount").integerValue(), 1299);
    user().typeText(field, "9", "mainWindow");
    // Another 9 would make 12999, which is above 9999, so the stored value stays at 1299 and the
    // second beep follows.
    EXPECT_EQ(get("preflightResolutionAmount").integerValue(), 1299);
    EXPECT_EQ(user().beepCount(), beeps + 2);
    // The field may be emptied: 0 is a threshold.
    user().deleteBackward(field, 4, "mainWindow");
    // Four deletions remove all of 1299, and the empty field is stored as 0 rather than keeping
    // the last number.
    EXPECT_EQ(get("preflightResolutionAmount").integerValue(), 0);
}

TEST_F(PreflightPanel, ThePopUpStoresTheChosenAction) {
    open({{"activatePreflighting", true}});
    // With no action given to open(), the default of 4 is selected.
    EXPECT_EQ(control<cocoa::PopUpButton>("preflightWhatToDoTypePopUp").indexOfSelectedItem(), 4);
    // Pairs each title with the number it must store. Ask is already selected at the start, so it
    // comes last; that way every choice changes the setting.
    const std::vector<std::pair<const char*, long>> choices = {
        {"Continue Anyway", 3}, {"Skip Document", 0}, {"Stop Printing", 1}, {"Ask", 4}};
    for (const auto& [title, action] : choices) {
        user().choosePopUpItem("preflightWhatToDoTypePopUp", title, "mainWindow");
        EXPECT_EQ(get("preflightWhatToDoType").integerValue(), action) << title;
    }
}

}  // namespace
}  // namespace enginetest
