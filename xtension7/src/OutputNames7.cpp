/*
 * Gathers the facts a file name is made of, has the name composed, and keeps the dialog's naming
 * controls in step with the settings. Real names and dialog examples share one path through
 * nameFacts and buildName; the example flag swaps the project and layout names for samples and
 * takes the page range from the dialog's settings instead of the user's preferences. Renaming and
 * saving run the same code, told apart by a NameBlock that selects the controls, the field prefix
 * and the serial number. A pop-up's handler stores the choice but does not redraw the example,
 * which takes a separate call.
 */
#include "xtension7/OutputNames7.h"

#include "MyLibrariesQ8/SystemHelpers.h"
#include "MyLibrariesQ8XT/XTDialogs.h"
#include "xtension7/CurrentLayout7.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {

namespace {

using K = engine::NamingComponentKind;

// The three arrays run in parallel: position i holds the controls of component i + 1. Pop-up 304
// is at position 1, so it belongs with text field 303, sample 316 and the field
// renameComponent2Type.
const NamingControls kRenameControls{.popUps = {302, 304, 306, 326},
                                     .customTexts = {301, 303, 305, 327},
                                     .samples = {315, 316, 317, 328},
                                     .serialStart = 322,
                                     .serialStep = 324,
                                     .digits = 308,
                                     .example = 307};
const NamingControls kSaveControls{.popUps = {402, 404, 406, 432},
                                   .customTexts = {401, 403, 405, 433},
                                   .samples = {415, 416, 417, 434},
                                   .serialStart = 426,
                                   .serialStep = 428,
                                   .digits = 408,
                                   .example = 407};

std::string userName() {
    foundation::Str255 name;
    mylib::GetUserNameShortString(name);
    return name.macRoman();
}

std::int32_t serialNumberOf(const serialRec& serials, NameBlock block) {
    return block == NameBlock::renameAtPrint ? serials.renameSerialNumber : serials.saveSerialNumber;
}

engine::NameFacts nameFacts(const SettingsRecord& settings, NameBlock block, bool example, const NameRunState& run) {
    engine::NameFacts facts;
    if (example) {
        facts.documentName = "[Project]";
        facts.layoutName = "[Layout]";
    } else {
        foundation::Str255 layout;
        foundation::Str255 project;
        GetCurrentLayoutAndProjectNames(layout, project);
        facts.layoutName = layout.macRoman();
        facts.documentName = project.macRoman();
    }
    facts.fileSequence = run.fileSequence;
    // A function, so the range is worked out only when it is called. It holds its own copy of the
    // typed text and does not depend on run still existing, but it reads the dialog settings or
    // preferences as they are at that moment, not the settings passed to nameFacts.
    facts.pageRange = [example, text = run.pageRangeText] {
        foundation::Str255 range;
        GetFormattedPageRangeString(example ? G_CURDLGSETTINGS() : G_USERPREFS(), range, example, text);
        return range.macRoman();
    };
    // Each component slot gets the same number, so a name that uses the serial number twice
    // repeats it.
    facts.serialNumbers.fill(serialNumberOf(run.serials, block));
    // The real user name is used in examples too.
    facts.userName = userName();
    facts.extension = blockExtension(settings, block);
    return facts;
}

void buildName(const SettingsRecord& settings, NameBlock block, foundation::Str255& out, const NameRunState& run,
               bool example) {
    out = foundation::Str255::fromMacRoman(composeName7(settings, block, nameFacts(settings, block, example, run)));
}

// Reads the dialog's settings, not the controls, so a changed control has to be stored before this
// is called.
void setExampleField(NameBlock block) {
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    foundation::Str255 name;
    buildName(dialog, block, name, exampleNameRunState(dialog), true);
    mylib::xd_txt_settext(namingControls(block).example, name);
    // The slug has switches for the renamed and the saved name, so its example may need to follow
    // a change here. The function is empty until some code sets it, hence the test before the
    // call.
    if (dialog.flag("slugOn") && slugExampleRefresh()) slugExampleRefresh()();
}

void setState(xdk::DialogItem item, std::int32_t state) {
    if (state == xdk::kControlEnabled)
        mylib::Enable1Control(item);
    else if (state == xdk::kControlDisabled)
        mylib::Disable1Control(item);
    else
        mylib::Hide1Control(item);
}

// Finds which component the pop-up belongs to, shows the text field or the sample that suits the
// chosen kind, stores the choice and then adjusts the serial number fields. Only the components
// the record has are searched: with a count of 3, pop-up 326 finds no position and nothing
// changes.
void handleComponentPopUp(NameBlock block, xdk::DialogItem popUp) {
    const NamingControls& controls = namingControls(block);
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    const int count = std::min(dialog.generation().componentCount, 4);
    int position = -1;
    for (int i = 0; i < count; ++i)
        if (controls.popUps[static_cast<std::size_t>(i)] == popUp) position = i;
    if (position < 0 || gXTDialogControlFG == nullptr) return;
    const auto at = static_cast<std::size_t>(position);

    std::int32_t index = 0;
    // A failed read leaves both the controls and the stored type as they were.
    if (gXTDialogControlFG->getValue(xdk::kCurrentDialog, popUp, &index) != xdk::kNoErr) return;
    const std::string prefix(blockPrefix(block));
    const std::string n = std::to_string(position + 1);
    const bool on = dialog.flag(blockSwitch(block));
    // While the block is switched off, its controls are shown dimmed instead of hidden.
    const std::int32_t shown = on ? xdk::kControlEnabled : xdk::kControlDisabled;
    const xdk::DialogItem edit = controls.customTexts[at];
    const xdk::DialogItem sample = controls.samples[at];
    const foundation::Str255 empty;

    const engine::NamingComponentTable& table = *nameGenerationOf(dialog).table;
    switch (table.kindOf(index)) {
        case K::projectName:
        case K::layoutName:
        case K::projectAndLayout:
        case K::userName:
        case K::extension: {
            // The sample is the component as an example name shows it.
            engine::NameComponentSettings one;
            // A settings object with the choice in slot 0 lets the engine build this one component
            // alone, so a layout name shows as "[Layout]".
            one.components[0] = index;
            const std::string text =
                engine::composeComponent(table, one, 0, nameFacts(dialog, block, true, exampleNameRunState(dialog)));
            setState(edit, xdk::kControlHidden);
            setState(sample, shown);
            mylib::xd_txt_settext(sample, foundation::Str255::fromMacRoman(text));
            break;
        }
        case K::customText: {
            setState(sample, xdk::kControlHidden);
            setState(edit, shown);
            // Choosing another kind hides the field without clearing the stored text, so it
            // reappears here when custom text is chosen again.
            const foundation::Str255 text = foundation::Str255::fromMacRoman(dialog.text(prefix + "CustomText" + n));
            mylib::xd_edt_set(edit, &text, 0);
            break;
        }
        case K::pageRange:
        case K::serialNumber:
            setState(edit, xdk::kControlHidden);
            if (block == NameBlock::renameAtPrint) {
                setState(sample, xdk::kControlHidden);
            } else {
                setState(sample, shown);
                mylib::xd_txt_settext(sample, empty);
            }
            break;
        // The text field and sample stay as they are, but the index is still stored below.
        case K::separator: break;
        case K::none:
        case K::fileSequence:
            setState(edit, xdk::kControlHidden);
            setState(sample, xdk::kControlHidden);
            mylib::xd_txt_settext(sample, empty);
            break;
    }
    // Has to come before the loop below, which reads the types back from the settings and must see
    // the new choice.
    dialog.setNumber(prefix + "Component" + n + "Type", index);

    bool namesSerial = false;
    for (int i = 1; i <= count; ++i)
        namesSerial =
            namesSerial || dialog.number(prefix + "Component" + std::to_string(i) + "Type") == kComponentSerialNumber;
    // The start and step fields matter only if some component is the serial number. If one is but
    // the block is switched off, neither branch runs and the fields keep their state.
    if (!namesSerial) {
        setState(controls.serialStart, xdk::kControlDisabled);
        setState(controls.serialStep, xdk::kControlDisabled);
    } else if (on) {
        setState(controls.serialStart, xdk::kControlEnabled);
        setState(controls.serialStep, xdk::kControlEnabled);
    }
}

}  // namespace

const NamingControls& namingControls(NameBlock block) {
    return block == NameBlock::renameAtPrint ? kRenameControls : kSaveControls;
}

// Examples show the first file of a run: sequence 1 and the start values from the dialog. Both
// blocks' numbers are filled in, and serialNumberOf picks the one needed.
NameRunState exampleNameRunState(const SettingsRecord& dialog) {
    NameRunState run;
    run.fileSequence = 1;
    run.serials.renameSerialNumber = foundation::FixedToInt(dialog.number("renameSerialStart"));
    run.serials.saveSerialNumber = foundation::FixedToInt(dialog.number("saveSerialStart"));
    run.pageRangeText = G_PAGERANGESTRING();
    return run;
}

void GetRenamedFileName(const SettingsRecord& settings, foundation::Str255& out, const NameRunState& run,
                        bool example) {
    buildName(settings, NameBlock::renameAtPrint, out, run, example);
}

void GetPrintToFileFileName(const SettingsRecord& settings, foundation::Str255& out, const NameRunState& run,
                            bool example) {
    buildName(settings, NameBlock::saveToFile, out, run, example);
}

void GetFormattedPageRangeString(const SettingsRecord& output, foundation::Str255& out, bool example,
                                 const std::optional<std::string>& pageRangeText) {
    const PageSelection7 pages = pageSelectionOf(output, pageRangeText);
    // For an unknown selection this returns without touching out, so the caller's string should
    // start empty. Generation 6 goes on instead and gets "-" from formattedPageRange6.
    if ((pages.selection < 0 || pages.selection > 2) && !nameGenerationOf(output).pageRangeAlwaysBothEnds) return;
    engine::LayoutPageNames displayed;
    // Page names are fetched only for a real name with selection 0 or 1; a typed range does not
    // use them.
    if (!example && pages.selection != 2)
        for (const std::string& name : CurrentLayoutPageNames())
            displayed.push_back(foundation::macRomanFromUtf8(name));
    out = foundation::Str255::fromMacRoman(nameGenerationOf(output).pageRangeAlwaysBothEnds
                                               ? formattedPageRange6(pages, example, displayed)
                                               : formattedPageRange7(pages, example, displayed));
}

void SetRenameAtPrintFileNameExampleField() { setExampleField(NameBlock::renameAtPrint); }
void SetPrintToFileFileNameExampleField() { setExampleField(NameBlock::saveToFile); }

void HandleRenameAtPrintFileNamePopUpSelection(xdk::DialogItem popUp) {
    handleComponentPopUp(NameBlock::renameAtPrint, popUp);
}
void HandlePrintToFileFileNamePopUpSelection(xdk::DialogItem popUp) {
    handleComponentPopUp(NameBlock::saveToFile, popUp);
}

// Returns a reference to the stored function, so other code can assign the refresh through it.
std::function<void()>& slugExampleRefresh() {
    static std::function<void()> refresh;
    return refresh;
}

}  // namespace xtension7
