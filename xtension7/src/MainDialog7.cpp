/*
 * Runs the main dialog by answering the host's messages, from creating the controls to starting
 * the print loop. Opening brings the user's preferences into one shared settings record, the
 * dialog copy, and shows that record in the controls. Item hits write changes back to the record
 * and then refresh the enabling, pictures and example texts that depend on them. On accept, or on
 * a cancel that follows Save Settings or Simulate, the record goes back to the preferences before
 * any printing starts. Which controls exist and how the document list behaves come from the
 * current generation's tables and hooks.
 */
#include "xtension7/MainDialog7.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "MyLibrariesQ8XT/XTDialogs.h"
#include "MyLibrariesQ8XT/XTFiles.h"
#include "foundation/Fixed.h"
#include "xdk/Kit.h"
#include "xtension7/CurrentLayout7.h"
#include "xtension7/DocumentList7.h"
#include "xtension7/MainDialogGeneration.h"
#include "xtension7/MainDialogItems7.h"
#include "xtension7/OutputNames7.h"
#include "xtension7/OutputStyles7.h"
#include "xtension7/PrintLoop.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTCallbacks7.h"
#include "xtension7/XTGeneration.h"
#include "xtension7/XTSetup.h"
#include "xtshared/HostGroups.h"
#include "xtshared/HostStrings.h"

namespace xtension7 {

// Set to 1 by the Save Settings button and read by the cancel message, which then stores the
// settings without a print run. Cleared each time the dialog is prepared.
std::uint8_t G_ISCAPTURESETTING = 0;
// The dialog's ID from the prepare message until the closing message sets it back to 0.
std::int32_t G_LOTVANEINTERFACE_DLGID = 0;

namespace {

using Kind = xdk::DialogControlKind;
using V = MainItem::Value;
constexpr xdk::DialogRef kDialog = xdk::kCurrentDialog;

SettingsRecord& dialogCopy() { return G_CURDLGSETTINGS(); }

// Simulate was pressed: the dialog's cancel message then starts a simulated
// run. Set again each time the dialog opens.
bool& simulateChosen() {
    static bool chosen = false;
    return chosen;
}
// Looked up anew on each call rather than kept, so it follows the current generation.
const MainDialogGeneration& generation() { return currentXTGeneration().mainDialog(); }

// True when the current record's layout knows the field. A null name gives false, so items without
// a field need no test of their own.
bool hasField(const char* field) { return field != nullptr && dialogCopy().layout().find(field) != nullptr; }

void setState(xdk::DialogItem item, bool enabled) {
    if (enabled)
        mylib::Enable1Control(item);
    else
        mylib::Disable1Control(item);
}

// Gives 0, which isOn reads as off, when the host's control functions are not there.
std::int32_t controlValue(xdk::DialogItem item) {
    std::int32_t value = 0;
    if (gXTDialogControlFG != nullptr) gXTDialogControlFG->getValue(kDialog, item, &value);
    return value;
}

void setControlValue(xdk::DialogItem item, std::int32_t value) {
    if (gXTDialogControlFG != nullptr) gXTDialogControlFG->setValue(kDialog, item, value);
}

// Only the value 1 counts as on; any other value a control reports is taken as off.
bool isOn(xdk::DialogItem item) { return controlValue(item) == 1; }

// A field's whole text (UTF-8), and whether its number is valid.
std::string fieldText(xdk::DialogItem item, std::int32_t* number = nullptr, bool* valid = nullptr) {
    // This early return leaves number and valid untouched, so a caller has to set them beforehand,
    // as storeValue does with valid = false.
    if (gXTDialogControlFG == nullptr) return {};
    xdk::HostStringRef text = nullptr;
    std::int32_t value = 0;
    bool ok = false;
    const xdk::XTError error = gXTDialogControlFG->editGet(kDialog, item, &text, &value, &ok);
    if (number != nullptr) *number = value;
    // The call must succeed and the host must also accept the text as a number; either one alone
    // is not enough.
    if (valid != nullptr) *valid = error == xdk::kNoErr && ok;
    return xtshared::takeString(error, text).value_or(std::string());
}

void setFieldText(xdk::DialogItem item, const std::string& utf8) {
    if (gXTDialogControlFG == nullptr || gXTStringFG == nullptr) return;
    xdk::HostStringRef text = xdk::newHostString(*gXTStringFG, utf8);
    gXTDialogControlFG->editSet(kDialog, item, text, 0);
    // The string was created here, so it is released here, after the control has been given its
    // text.
    gXTStringFG->release(text);
}

void setStaticText(xdk::DialogItem item, const std::string& macRoman) {
    mylib::xd_txt_settext(item, foundation::Str255::fromMacRoman(macRoman));
}

void beep() {
    if (gXTAlertFG != nullptr) gXTAlertFG->systemBeep(5);
}

// Needs both a successful call and a real document ID, since the ID starts out as kNoDocument and
// a failed call tells nothing.
bool documentIsOpen() {
    xdk::DocID doc = xdk::kNoDocument;
    return gXTDocFG != nullptr && gXTDocFG->currentDocument(&doc) == xdk::kNoErr && doc != xdk::kNoDocument;
}

// ---- creating and filling ----

void createControls() {
    if (gXTDialogControlFG == nullptr) return;
    for (const MainItem& i : mainDialogItems()) {
        // An item tied to a field that this record lacks gets no control. Items that hold no value
        // are created regardless; hideAbsentItems later hides those that do not apply.
        if (i.value != V::none && i.field != nullptr && !hasField(i.field)) continue;
        xdk::DialogControlSpec spec;
        spec.kind = i.kind;
        spec.minimum = i.minimum;
        spec.maximum = i.maximum;
        spec.maxLength = i.maxLength;
        spec.pictureOff = i.pictureOff;
        spec.pictureOn = i.pictureOn;
        spec.radioGroup = i.radioGroup;
        // The specification only points into the item table's columns, so the table has to outlive
        // the call.
        spec.columns = i.columns.data();
        spec.columnCount = static_cast<std::int32_t>(i.columns.size());
        gXTDialogControlFG->createControl(kDialog, i.item, &spec);
    }
    if (gXTListControlFG != nullptr)
        gXTListControlFG->setDrawProc(kDialog, kDocumentListItem, DrawOneBatchPrintListRow);
    for (const auto& [item, tip] : mainDialogToolTips()) mylib::SetControlToolTip(item, tip);
}

// The labels' fonts and the document list's rows of 28 points.
void SetLotvaneInterfaceControlsStyle() {
    if (gXTDialogControlFG != nullptr)
        for (const LabelStyle& style : generation().labelStyles)
            gXTDialogControlFG->setFont(kDialog, style.item, style.size, style.bold);
    if (gXTListControlFG != nullptr) gXTListControlFG->setRowHeight(kDialog, kDocumentListItem, kDocumentListRowHeight);
}

// Puts the dialog copy's value of one item into its control.
void showValue(const MainItem& i) {
    const SettingsRecord& d = dialogCopy();
    switch (i.value) {
        case V::flag: setControlValue(i.item, d.flag(i.field) ? 1 : 0); break;
        case V::integer: setControlValue(i.item, d.number(i.field)); break;
        // The record keeps a fixed-point number and the field shows it as a whole number, so a
        // stored fixed 1 appears as "1".
        case V::fixed: setFieldText(i.item, std::to_string(foundation::FixedToInt(d.number(i.field)))); break;
        case V::text: setFieldText(i.item, foundation::utf8FromMacRoman(d.text(i.field))); break;
        // The buttons of a group share one field and differ in radioValue. With pageSelection at
        // 1, the button whose value is 1 is set to 1 and the others to 0.
        case V::radio: setControlValue(i.item, d.number(i.field) == i.radioValue ? 1 : 0); break;
        case V::none: break;
    }
}

// Takes one item's control value into the dialog copy; numbers only when
// the host reports them valid. False when nothing was stored.
bool storeValue(const MainItem& i) {
    SettingsRecord& d = dialogCopy();
    switch (i.value) {
        case V::flag: d.setFlag(i.field, isOn(i.item)); return true;
        case V::integer: d.setNumber(i.field, controlValue(i.item)); return true;
        case V::fixed: {
            std::int32_t number = 0;
            bool valid = false;
            fieldText(i.item, &number, &valid);
            // The record keeps its last valid number while the field holds something that is not
            // one, such as an empty or half-typed entry the host rejects.
            if (!valid) return false;
            d.setNumber(i.field, foundation::IntToFixed(number));
            return true;
        }
        case V::text: d.setText(i.field, foundation::macRomanFromUtf8(fieldText(i.item))); return true;
        case V::radio:
            // A button that is off has nothing to say about the group's field. Storing its value
            // would overwrite the choice of the button that is on.
            if (!isOn(i.item)) return false;
            d.setNumber(i.field, i.radioValue);
            return true;
        case V::none: return false;
    }
    return false;
}

void loadMenus() {
    for (const auto& [item, menu] : mainDialogMenus()) mylib::LoadMenuFromNib(item, menu, G_MYNIB);
    // The actions menu gets its dividers between the sorts, Show and Remove All.
    if (gXTDialogControlFG != nullptr && generation().actionsMenu) {
        // The order counts: the divider put in at 3 moves the later entries down by one, and the 5
        // in the next call already includes it.
        gXTDialogControlFG->insertItem(kDialog, kActionsButton, 3, nullptr);
        gXTDialogControlFG->insertItem(kDialog, kActionsButton, 5, nullptr);
    }
}

// ---- enabling ----

void runNamingHandlers(NameBlock block) {
    const NamingControls& controls = namingControls(block);
    // NamingControls is used with four positions, so the count is capped at 4. A record with 3
    // components runs pop-ups 0 to 2 and leaves the last alone.
    const int count = std::min(dialogCopy().generation().componentCount, 4);
    for (int i = 0; i < count; ++i) {
        const xdk::DialogItem popUp = controls.popUps[static_cast<std::size_t>(i)];
        if (block == NameBlock::renameAtPrint)
            HandleRenameAtPrintFileNamePopUpSelection(popUp);
        else
            HandlePrintToFileFileNamePopUpSelection(popUp);
    }
}

// Whether this generation's record has what the item shows: a generation
// with fewer naming components or no page-range text leaves those items out.
bool itemPresent(const MainItem& i) {
    if (i.field != nullptr && !hasField(i.field)) return false;
    // A pageRangeRadio of 0 means that the generation has no such button, so 0 must not be
    // compared with an item.
    if (generation().pageRangeRadio != 0 && i.item == generation().pageRangeRadio)
        return dialogCopy().generation().hasPageRangeText;
    const int count = std::min(dialogCopy().generation().componentCount, 4);
    for (NameBlock block : {NameBlock::renameAtPrint, NameBlock::saveToFile}) {
        const NamingControls& c = namingControls(block);
        // Starts at the first position the record lacks: with 3 components only p = 3 is checked,
        // and that sample counts as absent.
        for (int p = count; p < 4; ++p)
            if (c.samples[static_cast<std::size_t>(p)] == i.item) return false;
    }
    return true;
}

void hideAbsentItems() {
    for (const MainItem& i : mainDialogItems())
        if (!itemPresent(i)) mylib::Hide1Control(i.item);
}

// Sets every item of an area except its switch, which must stay usable or an area turned off could
// not be turned on again. The preflight option item and items absent in this generation are also
// left as they are.
void setAreaEnabled(Area area, bool enabled) {
    for (const MainItem& i : mainDialogItems())
        if (i.area == area && i.item != areaSwitch(area) && i.item != kPreflightOptionItem && itemPresent(i))
            setState(i.item, enabled);
}

void applyPreflightStates() {
    const bool on = dialogCopy().flag("preflightOn");
    setAreaEnabled(Area::preflight, on);
    // The resolution items need the preflight area and check 9 both on. They are set after the
    // area as a whole, so the narrower state is the one that remains.
    const bool resolution = on && dialogCopy().flag("preflightCheck9");
    for (xdk::DialogItem item : kResolutionItems) setState(item, resolution);
}

// Enables or dims one naming block from its switch in the record. The pop-up handlers run after
// the area pass, so that the states they set are not overwritten by it.
void applyNamingStates(NameBlock block) {
    const Area area = block == NameBlock::renameAtPrint ? Area::rename : Area::save;
    setAreaEnabled(area, dialogCopy().flag(blockSwitch(block)));
    runNamingHandlers(block);
    if (block == NameBlock::saveToFile) {
        const bool on = dialogCopy().flag("saveOn");
        // Copies do not apply to files.
        setState(generation().copiesItem, !on);
        // The format button's picture tells the state as well as the format: dimmed while saving
        // is off, otherwise PDF for format 1 and PostScript for other values.
        if (gXTDialogControlFG != nullptr)
            gXTDialogControlFG->setPicture(kDialog, kFileFormatButton,
                                           !on                                          ? kFormatPictureDimmed
                                           : dialogCopy().number("saveFileFormat") == 1 ? kFormatPicturePDF
                                                                                        : kFormatPicturePostScript);
    }
}

// Enables the slug area, then narrows it: some items follow another control, others follow the
// rename and save switches. The area pass has to come first, because it would enable them all
// again.
void applySlugStates() {
    const SettingsRecord& d = dialogCopy();
    const bool on = d.flag("slugOn");
    setAreaEnabled(Area::slug, on);
    if (!on) return;
    // The followed control itself is read here, not the record, so its value must already be shown
    // when this runs.
    for (const auto& [item, follows] : kSlugFollowers) setState(item, isOn(follows));
    setState(kSlugRenameItem, d.flag("renameOn"));
    setState(kSlugSaveItem, d.flag("saveOn"));
    setState(kSlugFolderItem, d.flag("saveOn"));
}

// Selection 1 prints from a first to a last page and enables those two fields; selection 2 enables
// the page-range text. With 0 all of them are dimmed.
void applyPageStates() {
    const std::int32_t selection = dialogCopy().number("pageSelection");
    setState(generation().firstPageItem, selection == 1);
    setState(generation().lastPageItem, selection == 1);
    if (generation().pageRangeItem != 0 && dialogCopy().generation().hasPageRangeText)
        setState(generation().pageRangeItem, selection == 2);
}

// A slug item that names what an output that is off would show is cleared.
void clearSlugItem(xdk::DialogItem item, const char* field) {
    dialogCopy().setFlag(field, false);
    setControlValue(item, 0);
}

void refreshSlugExample() {
    // slugExampleRefresh gives a callable that may be empty; it is tested first, and the second
    // pair of parentheses calls it.
    if (dialogCopy().flag("slugOn") && slugExampleRefresh()) slugExampleRefresh()();
}

void refreshNameExamples() {
    SetRenameAtPrintFileNameExampleField();
    SetPrintToFileFileNameExampleField();
}

// ---- opening ----

void initialise() {
    SettingsRecord& d = dialogCopy();
    SetLotvaneInterfaceControlsStyle();
    TransferUserPreferencesToDialogSettings();
    // The page-range text is kept twice: as UTF-8 in this global and as Mac Roman in the record.
    // itemHit updates both in the same way.
    if (d.generation().hasPageRangeText) G_PAGERANGESTRING() = foundation::utf8FromMacRoman(d.text("pageRangeText"));
    UpdatePrintoutType();
    loadMenus();
    for (const MainItem& i : mainDialogItems())
        if (i.value != V::none && hasField(i.field)) showValue(i);
    hideAbsentItems();

    // Document area.
    foundation::Str255 layout;
    foundation::Str255 project;
    if (documentIsOpen()) {
        GetCurrentLayoutAndProjectNames(layout, project);
        mylib::xd_txt_settext(kProjectNameItem, project);
        setState(kProjectNameItem, d.flag("frontDocumentFirst"));
    } else {
        // Without an open document there is no front document to print first. The flag is cleared
        // in the record too, so a stored preference cannot stay on behind the dimmed check box.
        d.setFlag("frontDocumentFirst", false);
        setControlValue(kFrontDocumentItem, 0);
        setState(kFrontDocumentItem, false);
        setState(kProjectNameItem, false);
        setStaticText(kProjectNameItem, "");
    }
    generation().loadList();

    applyPreflightStates();
    applyNamingStates(NameBlock::renameAtPrint);
    // Can clear saveFolderChosen when the stored folder gives no path.
    SetDestFolderPathTextField();
    applyNamingStates(NameBlock::saveToFile);
    // A slug item may not name an output that is off. These are cleared before applySlugStates,
    // which sets the enabling from the final values.
    if (!d.flag("renameOn")) clearSlugItem(kSlugRenameItem, "slugRenameName");
    if (!d.flag("saveOn")) {
        clearSlugItem(kSlugSaveItem, "slugSaveName");
        clearSlugItem(kSlugFolderItem, "slugDestinationFolder");
    }
    applySlugStates();
    UpdatePrintSettingsArea();
    applyPageStates();
    // Copies start at one every time.
    d.setNumber("copies", foundation::IntToFixed(1));
    setFieldText(generation().copiesItem, "1");
    // The examples come last because they are built from the settings that the steps above may
    // still change.
    refreshNameExamples();
    refreshSlugExample();
}

// ---- the user's actions ----

void switchArea(xdk::DialogItem item) {
    SettingsRecord& d = dialogCopy();
    const MainItem* i = findMainItem(item);
    if (i == nullptr) return;
    const bool on = isOn(item);
    d.setFlag(i->field, on);
    UpdatePrintoutType();
    switch (i->area) {
        case Area::preflight: applyPreflightStates(); break;
        case Area::rename:
            applyNamingStates(NameBlock::renameAtPrint);
            if (!on && d.flag("slugOn")) clearSlugItem(kSlugRenameItem, "slugRenameName");
            applySlugStates();
            refreshSlugExample();
            break;
        case Area::save:
            applyNamingStates(NameBlock::saveToFile);
            if (!on && d.flag("slugOn")) {
                clearSlugItem(kSlugSaveItem, "slugSaveName");
                clearSlugItem(kSlugFolderItem, "slugDestinationFolder");
            }
            applySlugStates();
            refreshSlugExample();
            // Saving to files uses other output styles than printing and may hide the printer's
            // name, so that part is redone when this switch changes.
            UpdatePrintSettingsArea();
            break;
        case Area::slug:
            applySlugStates();
            refreshSlugExample();
            break;
        default: break;
    }
}

// A naming text field: a changed text makes its component a custom text.
void namingTextChanged(NameBlock block, int position, xdk::DialogItem field) {
    SettingsRecord& d = dialogCopy();
    const std::string prefix(blockPrefix(block));
    const std::string n = std::to_string(position + 1);
    const std::string text = foundation::macRomanFromUtf8(fieldText(field));
    if (text != d.text(prefix + "CustomText" + n)) {
        d.setText(prefix + "CustomText" + n, text);
        const auto custom = static_cast<std::int32_t>(nameGenerationOf(d).customTextType);
        d.setNumber(prefix + "Component" + n + "Type", custom);
        setControlValue(namingControls(block).popUps[static_cast<std::size_t>(position)], custom);
    }
}

// The block and position of a naming pop-up or text field.
bool namingItem(xdk::DialogItem item, NameBlock& block, int& position, bool& isPopUp) {
    for (NameBlock b : {NameBlock::renameAtPrint, NameBlock::saveToFile}) {
        const NamingControls& c = namingControls(b);
        for (int p = 0; p < 4; ++p) {
            const auto at = static_cast<std::size_t>(p);
            if (c.popUps[at] == item || c.customTexts[at] == item) {
                block = b;
                position = p;
                isPopUp = c.popUps[at] == item;
                return true;
            }
        }
    }
    return false;
}

void refreshExample(NameBlock block) {
    if (block == NameBlock::renameAtPrint)
        SetRenameAtPrintFileNameExampleField();
    else
        SetPrintToFileFileNameExampleField();
}

void chooseFileFormat(xdk::DialogRef dialog) {
    if (!dialogCopy().flag("saveOn") || gXTDialogControlFG == nullptr) return;
    std::int32_t chosen = -1;
    gXTDialogControlFG->popUpMenu(dialog, kFileFormatButton, &chosen);
    // The -1 set beforehand stays if the menu reports no choice, and is turned away here. Entry 0
    // is stored for PostScript and 1 for PDF.
    if (chosen != 0 && chosen != 1) return;
    dialogCopy().setNumber("saveFileFormat", chosen);
    applyNamingStates(NameBlock::saveToFile);
    HandlePrintToFileTypePopUpSelection();
    SetPrintToFileFileNameExampleField();
    UpdatePrintSettingsArea();
}

// Sends a hit to the first handler that claims it: the generation's list, picture buttons, area
// switches, fixed buttons, naming items. What remains is an ordinary value, which is stored in the
// record before its area's dependent controls and examples are refreshed.
void itemHit(const xdk::DialogMessageRec& m) {
    const xdk::DialogItem item = m.item;
    if (generation().listItemHit != nullptr && generation().listItemHit(m)) return;
    const MainItem* i = findMainItem(item);
    if (i == nullptr) return;

    if (i->kind == Kind::pictureButton) {
        // A list button shows its pressed picture while the host reports it
        // held, and its normal one again when the click is complete.
        const bool held = m.subEvent == xdk::dlgsub::kMouseDown || m.subEvent == xdk::dlgsub::kStillDown;
        if (i->pictureOn != 0 && gXTDialogControlFG != nullptr && (held || m.subEvent == xdk::dlgsub::kClicked))
            gXTDialogControlFG->setPicture(kDialog, item, held ? i->pictureOn : i->pictureOff);
        // The menu opens while the button is still held, not on the finished click. Its entries
        // are updated before it shows and again afterwards, since the action may have changed the
        // list they depend on.
        if (item == kActionsButton && m.subEvent == xdk::dlgsub::kStillDown && gXTDialogControlFG != nullptr) {
            fileListActionsMenuNeedsUpdate(kActionsButton);
            std::int32_t chosen = -1;
            gXTDialogControlFG->popUpMenu(m.dialog, kActionsButton, &chosen);
            if (chosen >= 0) fileListActionsMenuAction(chosen);
            fileListActionsMenuNeedsUpdate(kActionsButton);
        } else if (item == kFileFormatButton && m.subEvent == xdk::dlgsub::kStillDown) {
            chooseFileFormat(m.dialog);
        } else if (m.subEvent == xdk::dlgsub::kClicked) {
            switch (item) {
                case kRemoveButton: HandleClickOnRemoveButton(); break;
                case kMoveUpButton: MoveRowsUp(); break;
                case kMoveDownButton: MoveRowsDown(); break;
                case kAddButton: HandleClickOnAddButton(); break;
                default: break;
            }
        }
        return;
    }
    if (i->kind == Kind::pictureCheckBox) {
        // The other sub-events of the same click are ignored; otherwise one click could run the
        // switch several times.
        if (m.subEvent == xdk::dlgsub::kClicked) switchArea(item);
        return;
    }

    switch (item) {
        case kPreferencesButton:
            if (gXTDialogFG != nullptr) gXTDialogFG->runModal(gXtpreferenceswapcbcode, nullptr);
            return;
        // Only notes the wish; the storing is done when the cancel message arrives.
        case kSaveSettingsButton: G_ISCAPTURESETTING = 1; return;
        case kSimulateButton: simulateChosen() = true; return;
        case kChooseFolderButton:
            HandleClickOnSpecifyDestFolderButton();
            UpdatePrintSettingsArea();
            return;
        case kOutputStylePopUpItem: HandleOutputStylePopUpSelection(); return;
        default: break;
    }

    NameBlock block = NameBlock::renameAtPrint;
    int position = 0;
    bool isPopUp = false;
    // Naming items must be taken out before the general storing below, because a changed text also
    // has to turn its component into a custom text.
    if (namingItem(item, block, position, isPopUp)) {
        if (isPopUp) {
            if (block == NameBlock::renameAtPrint)
                HandleRenameAtPrintFileNamePopUpSelection(item);
            else
                HandlePrintToFileFileNamePopUpSelection(item);
        } else {
            namingTextChanged(block, position, item);
        }
        refreshExample(block);
        refreshSlugExample();
        return;
    }

    // When nothing was stored, for an invalid number or a radio button that is off, the refreshing
    // below is skipped as well, because the record has not changed.
    if (i->value != V::none && hasField(i->field) && !storeValue(*i)) return;
    // A generation without a page-range field gives its item as 0, hence the second test.
    if (item == generation().pageRangeItem && item != 0) {
        const std::string text = fieldText(generation().pageRangeItem);
        G_PAGERANGESTRING() = text;
        dialogCopy().setText("pageRangeText", foundation::macRomanFromUtf8(text));
    }
    switch (i->area) {
        case Area::documents:
            if (item == kFrontDocumentItem) setState(kProjectNameItem, isOn(item));
            break;
        case Area::preflight: applyPreflightStates(); break;
        case Area::rename: SetRenameAtPrintFileNameExampleField(); break;
        case Area::save: SetPrintToFileFileNameExampleField(); break;
        case Area::slug:
            applySlugStates();
            refreshSlugExample();
            break;
        case Area::output:
            // The page choice and the page numbers can appear in the file names, so changing them
            // redraws the examples; a change to the copies does not.
            if (i->value == V::radio) applyPageStates();
            if (item == generation().firstPageItem || item == generation().lastPageItem ||
                item == generation().pageRangeItem || i->value == V::radio)
                refreshNameExamples();
            break;
        case Area::none: break;
    }
}

// ---- leaving ----

std::int32_t validatePrint() {
    SettingsRecord& d = dialogCopy();
    // Runs before the checks, so that documentCount below sees whatever this hook writes to the
    // record.
    if (generation().beforeStore != nullptr) generation().beforeStore();
    if (d.flag("saveOn") && !d.flag("saveFolderChosen")) {
        const foundation::Str255 text = foundation::Str255::fromMacRoman(kNoDestinationFolderMessage);
        mylib::ShowMessage(&text, nullptr, true, xdk::kAlertStop, 0);
        return xdk::kDialogKeepOpen;
    }
    if (d.flag("saveOn") && d.number("saveFileFormat") == 0 && !IsPostScriptPrinter()) {
        beep();
        // Button 1 keeps the dialog open and is also the preset, so if the alert cannot be shown
        // the print does not go ahead. Another button continues in spite of the printer.
        std::int32_t button = 1;
        if (gXTAlertFG != nullptr) gXTAlertFG->resourceAlert(G_MYXTRESFILENUM, kNoPostScriptAlert, nullptr, &button);
        if (button == 1) return xdk::kDialogKeepOpen;
    }
    // An empty list is accepted only when a document is open and is to be printed first, as there
    // is then still something to print.
    if (d.documentCount() == 0 && (!documentIsOpen() || !d.flag("frontDocumentFirst"))) {
        const foundation::Str255 text = foundation::Str255::fromMacRoman(kNoDocumentsMessage);
        mylib::ShowMessage(&text, nullptr, true, xdk::kAlertStop, 0);
        return xdk::kDialogKeepOpen;
    }
    return 0;
}

// The list takes files; the destination field a folder, while saving to
// files.
bool acceptsDrop(xdk::DialogItem item) {
    return item == kDocumentListItem || (item == kDestinationFolderItem && dialogCopy().flag("saveOn"));
}

// The steps build on each other: the hook and the printout type complete the dialog copy, the copy
// goes to the preferences, and only then are those saved.
void storeSettings() {
    if (generation().beforeStore != nullptr) generation().beforeStore();
    UpdatePrintoutType();
    TransferDialogSettingsToUserPrefs();
    SaveUserPreferences();
}

}  // namespace

// Fits the printer name and the output style controls to the destination. Printing loads the print
// styles; saving leaves styles and label to the file-type handler, and for PDF, format 1, the
// printer's name is hidden.
void UpdatePrintSettingsArea() {
    const SettingsRecord& d = dialogCopy();
    if (d.flag("saveOn")) {
        if (d.number("saveFileFormat") == 1)
            mylib::Hide1Control(kPrinterNameItem);
        else
            mylib::Enable1Control(kPrinterNameItem);
        HandlePrintToFileTypePopUpSelection();
    } else {
        mylib::Enable1Control(kPrinterNameItem);
        LoadOutputStylesPopUp(kOutputStylePopUpItem, OutputStyleKind::print);
        setStaticText(kOutputStyleLabelItem, "Print Style:");
    }
    foundation::Str255 printer;
    GetPrinterName(printer);
    setStaticText(kPrinterNameItem, "Printer: " + printer.macRoman());
}

void SetDestFolderPathTextField() {
    SettingsRecord& d = dialogCopy();
    foundation::Str255 path;
    // A folder that was chosen earlier may no longer give a path. It is then treated as not
    // chosen, and validatePrint refuses to save until a new one is picked.
    if (d.flag("saveFolderChosen") &&
        mylib::GetPathStringFromFileSpec(d.fileSpec("saveFolder"), path) == carbon::noErr) {
        mylib::xd_txt_settext(kDestinationFolderItem, path);
    } else {
        setStaticText(kDestinationFolderItem, kNoDestinationFolderText);
        d.setFlag("saveFolderChosen", false);
    }
    refreshSlugExample();
}

void HandleClickOnSpecifyDestFolderButton() {
    carbon::FSSpec folder;
    // If no folder comes back, the record and the shown path stay as they were.
    if (mylib::NavPickFolder(&folder, foundation::Str255::fromMacRoman(kChooseFolderPrompt)) != carbon::noErr) return;
    dialogCopy().setFileSpec("saveFolder", folder);
    dialogCopy().setFlag("saveFolderChosen", true);
    // A record that tells chosen from dropped folders: this one was chosen.
    if (dialogCopy().layout().find("saveFolderDropped") != nullptr) dialogCopy().setFlag("saveFolderDropped", false);
    SetDestFolderPathTextField();
}

// The host calls this for each dialog message. Answers go back in the message's result field,
// while the return value is kNoErr in every case, also for a null or unhandled message.
xdk::XTError LotvaneInterface(void* dialogMessage) {
    auto* m = static_cast<xdk::DialogMessageRec*>(dialogMessage);
    if (m == nullptr) return xdk::kNoErr;
    switch (m->message) {
        case xdk::dlgmsg::kDescribe:
            m->result = kMainDialogResource;
            m->resources = G_MYXTRESFILENUM;
            break;
        case xdk::dlgmsg::kPrepare:
            // Both wishes are dropped before the dialog opens; one left over from an earlier
            // session would make a plain cancel store or simulate.
            G_ISCAPTURESETTING = 0;
            simulateChosen() = false;
            G_LOTVANEINTERFACE_DLGID = m->dialogID;
            break;
        case xdk::dlgmsg::kCreateControls: createControls(); break;
        case xdk::dlgmsg::kInit: initialise(); break;
        case xdk::dlgmsg::kItemHit:
            itemHit(*m);
            // The hook is skipped once the dialog ID is 0, that is, after the closing message.
            if (generation().afterItemHit != nullptr && G_LOTVANEINTERFACE_DLGID != 0) generation().afterItemHit();
            break;
        case xdk::dlgmsg::kIdle:
            if (generation().dropHint) setDropFilesHereTextFieldVisibility();
            break;
        case xdk::dlgmsg::kDragEnter:
        case xdk::dlgmsg::kDragWithin:
            // Where a drop is taken the cursor says it copies.
            if (acceptsDrop(m->item) && xtshared::hostGroups().cursor != nullptr)
                xtshared::hostGroups().cursor->setCursor(xdk::kCursorCopyArrow);
            break;
        case xdk::dlgmsg::kDragLeave:
            // The function is tested apart from its group, since a host may supply the group
            // without it.
            if (gXTListControlFG != nullptr && gXTListControlFG->restoreHighlight != nullptr)
                gXTListControlFG->restoreHighlight(kDialog, kDocumentListItem);
            break;
        case xdk::dlgmsg::kDrop:
            if (acceptsDrop(m->item)) {
                // When the generation reports true, the path and the print settings are redrawn,
                // because a dropped folder can change the destination.
                if (generation().drop(m->drag, m->item)) {
                    SetDestFolderPathTextField();
                    UpdatePrintSettingsArea();
                }
            }
            break;
        case xdk::dlgmsg::kValidate: m->result = validatePrint(); break;
        case xdk::dlgmsg::kAccept:
            // Stored before the loop starts, so printing works from what the dialog showed. The
            // argument false means a real run, true a simulated one.
            storeSettings();
            PrintLoop(false);
            break;
        case xdk::dlgmsg::kCancel:
            // A plain cancel has neither wish set and stores nothing. Save Settings stores only,
            // while Simulate stores and then runs the loop without printing.
            if (G_ISCAPTURESETTING != 0) {
                G_ISCAPTURESETTING = 0;
                storeSettings();
            }
            if (simulateChosen()) {
                storeSettings();
                PrintLoop(true);
            }
            break;
        case xdk::dlgmsg::kClosing: G_LOTVANEINTERFACE_DLGID = 0; break;
        default: break;
    }
    return xdk::kNoErr;
}

}  // namespace xtension7
