/*
 * Runs the panel on which the user puts a slug together from parts, a separator, a position and
 * free text. Loading copies the stored settings into the controls; the part boxes, pop-ups and
 * text field write their values back and then have the example line rebuilt. kPartBoxes ties each
 * part's check box to its setting key, so that loading, enabling and clicking walk the same table.
 * One shared instance holds the controls, and a hook installed by the constructor lets other
 * panels ask for a fresh example.
 */
#include "engine/panels/LotvaneCustomSlug.h"

#include "PanelControls.h"
#include "SharedPanel.h"
#include "cocoa/Button.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/Types.h"
#include "engine/core/CustomSlug.h"
#include "engine/panels/OutputNaming.h"

namespace engine {

namespace {

// A null control is skipped, so callers can pass outlets straight on without checking whether the
// interface connected them.
void enable(cocoa::Control* control, bool on) {
    if (control != nullptr) control->setEnabled(on);
}

void colour(cocoa::Control* control, cocoa::Color c) {
    if (control != nullptr) control->setTextColor(c);
}

}  // namespace

// The parts' check boxes with their settings, in the slug's order.
const LotvaneCustomSlug::PartBox LotvaneCustomSlug::kPartBoxes[14] = {
    {&LotvaneCustomSlug::slugLayoutButton, "slugLayout"},
    {&LotvaneCustomSlug::slugProjectButton, "slugProject"},
    {&LotvaneCustomSlug::slugProjectLayoutButton, "slugProjectLayout"},
    {&LotvaneCustomSlug::slugDateButton, "slugDate"},
    {&LotvaneCustomSlug::slugTimeButton, "slugTime"},
    {&LotvaneCustomSlug::slugPageButton, "slugPage"},
    {&LotvaneCustomSlug::slugPlateColorButton, "slugPlateColor"},
    {&LotvaneCustomSlug::slugPrintInfoButton, "slugPrintInfo"},
    {&LotvaneCustomSlug::slugUserNameButton, "slugUserName"},
    {&LotvaneCustomSlug::slugMachineNameButton, "slugMachineName"},
    {&LotvaneCustomSlug::slugRenamedNameButton, "slugRenamedName"},
    {&LotvaneCustomSlug::slugSaveToFileNameButton, "slugSaveToFileName"},
    {&LotvaneCustomSlug::slugDestinationFolderButton, "slugDestinationFolder"},
    {&LotvaneCustomSlug::slugCustomButton, "slugCustom"},
};

// ---- the instance ----

LotvaneCustomSlug::LotvaneCustomSlug() {
    // The naming and destination panels refresh the example through
    // UpdateCustomSlugExampleField() whenever their values change. The hook
    // asks for the panel when it runs, so a panel dropped since (plug-in
    // unload) is never reached.
    setCustomSlugExampleRefresh([] {
        if (LotvaneCustomSlug* panel = SharedPanel<LotvaneCustomSlug>::existing()) panel->setCustomSlugExampleField();
    });
}

std::shared_ptr<LotvaneCustomSlug> LotvaneCustomSlug::sharedPointer() {
    return SharedPanel<LotvaneCustomSlug>::pointer();
}

// The shared pointer returned by sharedPointer() is a temporary that ends with this statement. The
// reference stays valid only while another owner keeps the panel alive, so callers should not
// store it.
LotvaneCustomSlug& LotvaneCustomSlug::sharedCustomSlugInstance() { return *sharedPointer(); }

void LotvaneCustomSlug::registerInterfaceClass() {
    SharedPanel<LotvaneCustomSlug>::registerInterfaceClass("LotvaneCustomSlug");
}

void LotvaneCustomSlug::declareConnections(cocoa::Connections& c) {
    c.outlet("activateCustomSlugButton", activateCustomSlugButton);
    c.outlet("slugLayoutButton", slugLayoutButton);
    c.outlet("slugProjectButton", slugProjectButton);
    c.outlet("slugProjectLayoutButton", slugProjectLayoutButton);
    c.outlet("slugDateButton", slugDateButton);
    c.outlet("slugTimeButton", slugTimeButton);
    c.outlet("slugPageButton", slugPageButton);
    c.outlet("slugPlateColorButton", slugPlateColorButton);
    c.outlet("slugPrintInfoButton", slugPrintInfoButton);
    c.outlet("slugUserNameButton", slugUserNameButton);
    c.outlet("slugMachineNameButton", slugMachineNameButton);
    c.outlet("slugRenamedNameButton", slugRenamedNameButton);
    c.outlet("slugSaveToFileNameButton", slugSaveToFileNameButton);
    c.outlet("slugDestinationFolderButton", slugDestinationFolderButton);
    c.outlet("slugCustomButton", slugCustomButton);
    c.outlet("slugCustomTextField", slugCustomTextField);
    c.outlet("slugDateTypePopUp", slugDateTypePopUp);
    c.outlet("slugTimeTypePopUp", slugTimeTypePopUp);
    c.outlet("slugSeparatorTypePopUp", slugSeparatorTypePopUp);
    c.outlet("slugPositionTypePopUp", slugPositionTypePopUp);
    c.outlet("slugSeparatorLabel", slugSeparatorLabel);
    c.outlet("slugExampleTextField", slugExampleTextField);
    c.action("activateCustomSlugButtonAction", this, &LotvaneCustomSlug::activateCustomSlugButtonAction);
    c.action("customSlugCheckButtonAction", this, &LotvaneCustomSlug::customSlugCheckButtonAction);
    c.action("slugDateTypePopUpAction", this, &LotvaneCustomSlug::slugDateTypePopUpAction);
    c.action("slugTimeTypePopUpAction", this, &LotvaneCustomSlug::slugTimeTypePopUpAction);
    c.action("slugSeparatorTypePopUpAction", this, &LotvaneCustomSlug::slugSeparatorTypePopUpAction);
    c.action("slugPositionTypePopUpAction", this, &LotvaneCustomSlug::slugPositionTypePopUpAction);
}

void LotvaneCustomSlug::awakeFromNib() {
    // The custom text is stored while the user types.
    if (slugCustomTextField != nullptr) slugCustomTextField->setDelegate(this);
}

// ---- loading ----

void LotvaneCustomSlug::loadCustomSlugControls() {
    // The boxes are filled before the activation action runs below. That action stores the state
    // of this box, so in the other order a box not yet loaded would overwrite the stored setting.
    showBoxSetting(activateCustomSlugButton, "activateCustomSlug");
    for (const auto& part : kPartBoxes) showBoxSetting(this->*part.button, part.key);
    if (slugCustomTextField != nullptr) {
        slugCustomTextField->setDelegate(this);
        slugCustomTextField->setStringValue(getGlobal("slugCustomText").stringValue());
    }
    showPopUpSetting(slugDateTypePopUp, "slugDateType");
    showPopUpSetting(slugTimeTypePopUp, "slugTimeType");
    showPopUpSetting(slugSeparatorTypePopUp, "slugSeparatorType");
    showPopUpSetting(slugPositionTypePopUp, "slugPositionType");
    // Called directly to bring the enabled states and colours in line with the boxes just shown.
    // It does not rebuild the example, which is why that call follows.
    activateCustomSlugButtonAction(activateCustomSlugButton);
    setCustomSlugExampleField();
}

// ---- actions ----

void LotvaneCustomSlug::activateCustomSlugButtonAction(cocoa::Object*) {
    // The state comes from the outlet and not from the sender, so the action works the same for a
    // click and for the call made while loading.
    const bool on = isOn(activateCustomSlugButton);
    setGlobal(foundation::Value(on), "activateCustomSlug");
    for (const auto& part : kPartBoxes) enable(this->*part.button, on);
    enable(slugSeparatorTypePopUp, on);
    enable(slugPositionTypePopUp, on);
    if (on) {
        // The date, time and custom boxes decide about their own controls while the slug is on.
        // With the slug off, the other branch disables those controls whatever the boxes say: a
        // ticked date box keeps its tick, but its pop-up can't be used until the slug is activated
        // again.
        enableDependents();
        colour(slugSeparatorLabel, cocoa::Color::black);
        colour(slugExampleTextField, customSlugProfile().blueExample ? cocoa::Color::blue : cocoa::Color::darkGray);
    } else {
        enable(slugDateTypePopUp, false);
        enable(slugTimeTypePopUp, false);
        enable(slugCustomTextField, false);
        colour(slugSeparatorLabel, cocoa::Color::disabledControlText);
        colour(slugExampleTextField, cocoa::Color::disabledControlText);
    }
}

void LotvaneCustomSlug::customSlugCheckButtonAction(cocoa::Object* sender) {
    // One action serves all fourteen part boxes. The sender is compared with each outlet by
    // address, and the matching entry supplies the setting key.
    for (const auto& part : kPartBoxes) {
        cocoa::Button* box = this->*part.button;
        // The null test comes first because an unconnected outlet would otherwise match a null
        // sender and be handed on as a box.
        if (box == nullptr || box != sender) continue;
        storeBoxSetting(box, part.key);
        // These three parts have a control of their own to switch; the other eleven boxes change
        // nothing but their setting and the example.
        if (box == slugDateButton || box == slugTimeButton || box == slugCustomButton) enableDependents();
        break;
    }
    setCustomSlugExampleField();
}

// Looks at the part boxes alone and not at the activation box, so it must run only while the slug
// is on. Otherwise a ticked time box, for instance, would enable its pop-up on a panel that is
// switched off.
void LotvaneCustomSlug::enableDependents() {
    enable(slugDateTypePopUp, isOn(slugDateButton));
    enable(slugTimeTypePopUp, isOn(slugTimeButton));
    enable(slugCustomTextField, isOn(slugCustomButton));
}

void LotvaneCustomSlug::storePopUp(cocoa::PopUpButton* popUp, const char* key) {
    // Stored before the refresh, because the example is built without looking at the pop-up and
    // would otherwise still show the previous choice.
    storePopUpSetting(popUp, key);
    setCustomSlugExampleField();
}

void LotvaneCustomSlug::slugDateTypePopUpAction(cocoa::Object*) { storePopUp(slugDateTypePopUp, "slugDateType"); }
void LotvaneCustomSlug::slugTimeTypePopUpAction(cocoa::Object*) { storePopUp(slugTimeTypePopUp, "slugTimeType"); }
void LotvaneCustomSlug::slugSeparatorTypePopUpAction(cocoa::Object*) {
    storePopUp(slugSeparatorTypePopUp, "slugSeparatorType");
}
void LotvaneCustomSlug::slugPositionTypePopUpAction(cocoa::Object*) {
    storePopUp(slugPositionTypePopUp, "slugPositionType");
}

void LotvaneCustomSlug::controlTextDidChange(const cocoa::Notification& notification) {
    // Without the null test, an unconnected field would match a notification that carries no
    // object, and the next line would use a null pointer.
    if (slugCustomTextField == nullptr || notification.object != slugCustomTextField) return;
    setGlobal(foundation::Value(slugCustomTextField->stringValue()), "slugCustomText");
    setCustomSlugExampleField();
}

// ---- the example and the slug ----

void LotvaneCustomSlug::setCustomSlugExampleField() {
    if (slugExampleTextField != nullptr)
        slugExampleTextField->setStringValue("Example: " + buildCustomSlugString(true));
}

std::string LotvaneCustomSlug::buildCustomSlugString(bool isExample) const {
    // The panel has no sheet being printed: the output slug shows no page,
    // plate or print information.
    return engine::buildCustomSlugString(isExample, engine::currentCustomSlug(slugNames(isExample)), {});
}

std::string LotvaneCustomSlug::formattedDateString(long dateType) const {
    // The engine:: prefix selects the free function. Without it the name would find this member
    // again, and the call would recurse without end.
    return engine::formattedDateString(dateType);
}

std::string LotvaneCustomSlug::formattedTimeString(long timeType) const {
    return engine::formattedTimeString(timeType);
}

}  // namespace engine
