/*
 * Fills the output style pop-up from the host's styles, keeps the chosen style's name and id in
 * the current dialog's settings, and answers the messages of the preferences and about dialogs.
 * The style functions share one path: a kind of output gives a medium and two setting names, the
 * medium gives an ordered list of styles, and the list gives the pop-up's items. Loading the
 * pop-up and reading a selection each rebuild that list, so an index means the same style only
 * while both use the same order. Style names are held in Mac Roman and converted where host
 * strings are met.
 */
#include "xtension7/OutputStyles7.h"

#include <string>
#include <vector>

#include "MyLibrariesQ8XT/WebPages.h"
#include "MyLibrariesQ8XT/XTDialogs.h"
#include "cf/Bundle.h"
#include "cocoa/Workspace.h"
#include "xdk/Kit.h"
#include "xtension7/OutputNames7.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTCallbacks7.h"
#include "xtension7/XTGeneration.h"
#include "xtension7/XTSetup.h"
#include "xtshared/HostGroups.h"
#include "xtshared/HostStrings.h"

namespace xtension7 {

namespace {

constexpr xdk::DialogRef kDialog = xdk::kCurrentDialog;

// Either group can be null. styleCollection tests both, and the functions below reach the groups
// only after it has returned a collection.
const xdk::XTOutputStyleGroup* outputStyles() { return xtshared::hostGroups().outputStyle; }
const xdk::XASGroup* xas() { return xtshared::hostGroups().xas; }

// Where one kind of output keeps its choice: the settings for the style's name and id, and the
// medium by which the host's styles are filtered.
struct StyleFields {
    const char* name;
    const char* id;
    xdk::OSType medium;
};

// PostScript files and printing filter by the same medium but have settings of their own, so
// choosing a style for one leaves the other's choice alone.
StyleFields fieldsOf(OutputStyleKind kind) {
    switch (kind) {
        case OutputStyleKind::postScriptFile:
            return {"saveStyleNamePostScript", "saveStyleIdPostScript", xdk::fourCC("XPTR")};
        case OutputStyleKind::pdfFile: return {"saveStyleNamePDF", "saveStyleIdPDF", xdk::fourCC("XPDF")};
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        case OutputStyleKind::print: break;
    }
    return {"printStyleName", "printStyleId", xdk::fourCC("XPTR")};
}

struct HostStyle {
    std::string name;  // Mac Roman
};

xdk::StyleCollectionRef styleCollection() {
    xdk::StyleCollectionRef styles = nullptr;
    // The null tests must come before the call through the group. Each failure gives null, which
    // the callers take as having no styles.
    if (xas() == nullptr || outputStyles() == nullptr || xas()->getOutputStyleCollection(&styles) != xdk::kNoErr)
        return nullptr;
    return styles;
}

// A name the host cannot give becomes an empty string, so the style still takes its place in the
// list. Call it only once a style collection has been obtained, as outputStyles() is not tested
// here.
std::string styleName(xdk::OutputStyleRef style) {
    xdk::HostStringRef name = nullptr;
    const xdk::XTError error = outputStyles()->styleName(style, &name);
    return foundation::macRomanFromUtf8(xtshared::takeString(error, name).value_or(std::string()));
}

// The default style of the medium, then the others of that medium.
std::vector<HostStyle> stylesOf(xdk::OSType medium) {
    std::vector<HostStyle> out;
    const xdk::StyleCollectionRef styles = styleCollection();
    if (styles == nullptr) return out;
    // Starts as null so that a medium without a default can be told apart after the loop.
    xdk::OutputStyleRef fallback = nullptr;
    outputStyles()->defaultStyle(styles, medium, &fallback);
    const std::int32_t count = outputStyles()->styleCount(styles);
    std::vector<HostStyle> others;
    for (std::int32_t i = 0; i < count; ++i) {
        xdk::OutputStyleRef style = nullptr;
        xdk::OSType format = 0;
        // A style that fails either query is left out, and the others are still listed.
        if (outputStyles()->styleByIndex(styles, i, &style) != xdk::kNoErr ||
            outputStyles()->styleFormat(style, &format) != xdk::kNoErr)
            continue;
        HostStyle h{styleName(style)};
        // The default is recognised by its reference and goes to the front whatever its format;
        // the others must match the medium and keep the host's order. With A, B and C of the
        // medium and B the default, the result is B, A, C.
        if (style == fallback)
            out.insert(out.begin(), h);
        else if (format == medium)
            others.push_back(h);
    }
    // Without a default the first style of the medium stands in for it.
    if (fallback == nullptr && !others.empty()) {
        // Moved rather than copied, so that the style is not listed twice.
        out.push_back(others.front());
        others.erase(others.begin());
    }
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

// A null pointer asks for a separator. Callers count on the items ending up in the order of the
// calls, since they use positions in their own list as pop-up values.
void insertItem(xdk::DialogItem popUp, const std::string* macRoman) {
    if (macRoman == nullptr) {
        gXTDialogControlFG->insertItem(kDialog, popUp, -1, nullptr);
        return;
    }
    // The new string belongs to this function, which releases it once the item has been inserted.
    xdk::HostStringRef title = xdk::newHostStringFromMacRoman(*gXTStringFG, *macRoman);
    gXTDialogControlFG->insertItem(kDialog, popUp, -1, title);
    gXTStringFG->release(title);
}

// The items of the pop-up as LoadOutputStylesPopUp made them: styles, with a
// separator (nothing) after the first when there are more.
std::vector<const HostStyle*> popUpItems(const std::vector<HostStyle>& styles) {
    // The pointers lead into `styles`, so that vector must outlive the result and stay unchanged.
    // Styles A, B and C give A, null, B, C, which puts B at index 2; a single style gets no
    // separator.
    std::vector<const HostStyle*> items;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (i == 1) items.push_back(nullptr);
        items.push_back(&styles[i]);
    }
    return items;
}

// The host's id of the style named `macRoman`, asked by its name as the
// host finds it; 0 when the host has no style of that name.
std::int32_t styleIdByName(const std::string& macRoman) {
    const xdk::StyleCollectionRef styles = styleCollection();
    // The two group entries are tested as well as the group, since a host may leave them empty.
    // The id is then 0, as for an unknown name.
    if (styles == nullptr || gXTStringFG == nullptr || outputStyles()->findStyleByName == nullptr ||
        outputStyles()->styleID == nullptr)
        return 0;
    xdk::HostStringRef name = xdk::newHostStringFromMacRoman(*gXTStringFG, macRoman);
    const xdk::OutputStyleRef style = outputStyles()->findStyleByName(styles, name);
    // Released before the result is looked at, so both returns below are covered.
    gXTStringFG->release(name);
    std::int32_t id = 0;
    if (style == nullptr || outputStyles()->styleID(style, &id) != xdk::kNoErr) return 0;
    return id;
}

// Name and id are written together so that they describe the same style. When the host cannot find
// the name, it is still stored, with the id 0.
void storeStyle(OutputStyleKind kind, const HostStyle& style) {
    const StyleFields f = fieldsOf(kind);
    G_CURDLGSETTINGS().setText(f.name, style.name);
    G_CURDLGSETTINGS().setNumber(f.id, styleIdByName(style.name));
}

void setStaticText(xdk::DialogItem item, const std::string& macRoman) {
    mylib::xd_txt_settext(item, foundation::Str255::fromMacRoman(macRoman));
}

// ---- preferences dialog ----

constexpr xdk::DialogItem kPrefsOK = 1;
constexpr xdk::DialogItem kPrefsExistingFileRule = 2;
constexpr xdk::DialogItem kPrefsAbout = 8;
constexpr xdk::DialogItem kPrefsUserGuide = 9;
constexpr std::int32_t kExistingFileMenu = 22564;

// Ties a check box to the setting it shows. Creating, filling and reading the boxes all go through
// the one table, so a new switch needs an entry there and no further code in the dialog.
struct PrefsSwitch {
    xdk::DialogItem item;
    const char* field;
};
constexpr PrefsSwitch kPrefsSwitches[] = {
    {3, "restartSerialNumbers"}, {4, "suppressHostWarnings"}, {5, "removeProcessedDocuments"}};

// Tells whether the settings layout in use has the field. The preferences dialog asks this in each
// step, so a box that was not created is neither filled nor read.
bool hasField(const char* field) { return G_CURDLGSETTINGS().layout().find(field) != nullptr; }

void createControl(xdk::DialogItem item, xdk::DialogControlKind kind) {
    xdk::DialogControlSpec spec;
    spec.kind = kind;
    gXTDialogControlFG->createControl(kDialog, item, &spec);
}

}  // namespace

// The switch for saving comes first: while it is off, the file format has no effect. With it on,
// format 1 means PDF and every other value PostScript.
OutputStyleKind currentOutputStyleKind() {
    const SettingsRecord& dialog = G_CURDLGSETTINGS();
    if (!dialog.flag("saveOn")) return OutputStyleKind::print;
    return dialog.number("saveFileFormat") == 1 ? OutputStyleKind::pdfFile : OutputStyleKind::postScriptFile;
}

// Rebuilds the pop-up for one kind of output and selects the stored style, or the first one when
// the stored name is empty or not found. Beyond showing the list it also writes the settings, so
// they match the selection afterwards.
void LoadOutputStylesPopUp(xdk::DialogItem popUp, OutputStyleKind kind) {
    if (gXTDialogControlFG == nullptr || gXTStringFG == nullptr) return;
    // Old items must go first, because the indexes used below count from the first new item.
    mylib::MyEmptyPopUp(popUp);
    const StyleFields f = fieldsOf(kind);
    const std::vector<HostStyle> styles = stylesOf(f.medium);
    const std::vector<const HostStyle*> items = popUpItems(styles);
    for (const HostStyle* s : items) insertItem(popUp, s ? &s->name : nullptr);
    // With no styles to offer, the stored choice is left as it is.
    if (styles.empty()) return;
    const std::string stored = G_CURDLGSETTINGS().text(f.name);
    // The index counts the separator too: with A, separator, B, C and the stored name C, the value
    // set is 3. An empty stored name is ruled out because a style whose name could not be read is
    // empty as well.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] != nullptr && !stored.empty() && items[i]->name == stored) {
            gXTDialogControlFG->setValue(kDialog, popUp, static_cast<std::int32_t>(i));
            // Stored again although the name is unchanged, because this asks the host for the id
            // anew.
            storeStyle(kind, *items[i]);
            return;
        }
    // A style the host no longer has gives way to the default.
    gXTDialogControlFG->setValue(kDialog, popUp, 0);
    // Item 0 is the first style, as the separator comes only after it, so the pop-up and the
    // settings agree.
    storeStyle(kind, styles.front());
}

// Stores the style the user picked. The pop-up gives only an index, so the item list is built
// again in the way LoadOutputStylesPopUp built it and the index is looked up there.
void HandleOutputStylePopUpSelection() {
    if (gXTDialogControlFG == nullptr) return;
    std::int32_t index = -1;
    if (gXTDialogControlFG->getValue(kDialog, kOutputStylePopUpItem, &index) != xdk::kNoErr) return;
    const OutputStyleKind kind = currentOutputStyleKind();
    const std::vector<HostStyle> styles = stylesOf(fieldsOf(kind).medium);
    const std::vector<const HostStyle*> items = popUpItems(styles);
    // The negative test comes before the cast, which would turn -1 into a huge index. An index out
    // of range, or on the separator, leaves the settings unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() ||
        items[static_cast<std::size_t>(index)] == nullptr)
        return;
    storeStyle(kind, *items[static_cast<std::size_t>(index)]);
}

// Brings the rest of the dialog into line with a new file format: styles, label, then the file
// name parts. A format other than 0 or 1 keeps the present styles and label, but the name parts
// are still handled.
void HandlePrintToFileTypePopUpSelection() {
    const std::int32_t format = G_CURDLGSETTINGS().number("saveFileFormat");
    if (format == 0) {
        LoadOutputStylesPopUp(kOutputStylePopUpItem, OutputStyleKind::postScriptFile);
        setStaticText(kOutputStyleLabelItem, "Print Style:");
    } else if (format == 1) {
        LoadOutputStylesPopUp(kOutputStylePopUpItem, OutputStyleKind::pdfFile);
        setStaticText(kOutputStyleLabelItem, "PDF Style:");
    }
    const NamingControls& controls = namingControls(NameBlock::saveToFile);
    // No more than four name pop-ups are handled: a generation with three components runs three,
    // one with six would run four.
    const int count = std::min(G_CURDLGSETTINGS().generation().componentCount, 4);
    for (int i = 0; i < count; ++i)
        HandlePrintToFileFileNamePopUpSelection(controls.popUps[static_cast<std::size_t>(i)]);
}

void GetPrinterName(foundation::Str255& out) {
    // Set before anything can fail, so each early return leaves a usable name.
    out = foundation::Str255::fromMacRoman("Unknown Printer");
    xdk::PrintSessionRef session = nullptr;
    if (gXTPrintFG == nullptr || gXTPrintFG->newPrintSession(&session) != xdk::kNoErr || session == nullptr) return;
    xdk::HostStringRef name = nullptr;
    bool postScript = false;
    const xdk::XTError error = gXTPrintFG->sessionPrinter(session, &name, &postScript);
    // The name is turned into text of its own before the session is released. An error and an
    // empty name both keep the default set above.
    const std::string text = xtshared::takeString(error, name).value_or(std::string());
    gXTPrintFG->releasePrintSession(session);
    if (!text.empty()) out = foundation::Str255::fromUtf8(text);
}

// Asks the default session's printer in the same way as GetPrinterName, but keeps only the kind.
// Failing to get a session or an answer counts as not PostScript.
bool IsPostScriptPrinter() {
    xdk::PrintSessionRef session = nullptr;
    if (gXTPrintFG == nullptr || gXTPrintFG->newPrintSession(&session) != xdk::kNoErr || session == nullptr)
        return false;
    xdk::HostStringRef name = nullptr;
    bool postScript = false;
    const xdk::XTError error = gXTPrintFG->sessionPrinter(session, &name, &postScript);
    // The text is not needed here, but the host's string is still handed over as in
    // GetPrinterName.
    xtshared::takeString(error, name);
    gXTPrintFG->releasePrintSession(session);
    return error == xdk::kNoErr && postScript;
}

// Answers the host's messages for the preferences dialog. Changes go into the settings record at
// each hit rather than on OK, and the result is kNoErr for every message, unknown ones included.
xdk::XTError PreferencesInterface(void* dialogMessage) {
    auto* m = static_cast<xdk::DialogMessageRec*>(dialogMessage);
    if (m == nullptr || gXTDialogControlFG == nullptr) return xdk::kNoErr;
    SettingsRecord& dialog = G_CURDLGSETTINGS();
    switch (m->message) {
        case xdk::dlgmsg::kDescribe:
            m->result = kPreferencesDialogResource;
            m->resources = G_MYXTRESFILENUM;
            break;
        case xdk::dlgmsg::kCreateControls:
            createControl(kPrefsOK, xdk::DialogControlKind::defaultButton);
            createControl(kPrefsExistingFileRule, xdk::DialogControlKind::popUp);
            for (const PrefsSwitch& s : kPrefsSwitches)
                if (hasField(s.field)) createControl(s.item, xdk::DialogControlKind::checkBox);
            // A generation that opens its about box elsewhere, or has no
            // user guide, has no button for it.
            if (currentXTGeneration().aboutBoxFromPreferences)
                createControl(kPrefsAbout, xdk::DialogControlKind::button);
            if (!currentXTGeneration().userGuide.empty())
                createControl(kPrefsUserGuide, xdk::DialogControlKind::button);
            break;
        case xdk::dlgmsg::kInit:
            for (const PrefsSwitch& s : kPrefsSwitches)
                if (hasField(s.field)) gXTDialogControlFG->setValue(kDialog, s.item, dialog.flag(s.field) ? 1 : 0);
            // The menu is loaded before the value is set, since the value selects one of its
            // items.
            mylib::LoadMenuFromNib(kPrefsExistingFileRule, 22564, G_MYNIB);
            gXTDialogControlFG->setValue(kDialog, kPrefsExistingFileRule, dialog.number("existingFileRule"));
            break;
        case xdk::dlgmsg::kItemHit: {
            std::int32_t value = 0;
            // Keeps the stored rule within 0 to 3: a value of 5 is stored as 3, and -1 as 0.
            if (m->item == kPrefsExistingFileRule) {
                if (gXTDialogControlFG->getValue(kDialog, m->item, &value) == xdk::kNoErr)
                    dialog.setNumber("existingFileRule", std::clamp(value, 0, 3));
            } else if (m->item == kPrefsAbout && currentXTGeneration().aboutBoxFromPreferences) {
                if (gXTDialogFG != nullptr) gXTDialogFG->runModal(g_cbcode_wap_about, nullptr);
            } else if (m->item == kPrefsUserGuide && !currentXTGeneration().userGuide.empty()) {
                LaunchUserGuide();
            } else {
                // A hit that matches no switch, such as the OK button, changes nothing here.
                for (const PrefsSwitch& s : kPrefsSwitches)
                    if (m->item == s.item && hasField(s.field) &&
                        gXTDialogControlFG->getValue(kDialog, m->item, &value) == xdk::kNoErr)
                        dialog.setFlag(s.field, value != 0);
            }
            break;
        }
        default: break;
    }
    return xdk::kNoErr;
}

// Handles the about box, which PreferencesInterface opens through its callback code. It has no
// settings, so there is no init step.
xdk::XTError AboutWap(void* dialogMessage) {
    auto* m = static_cast<xdk::DialogMessageRec*>(dialogMessage);
    if (m == nullptr) return xdk::kNoErr;
    switch (m->message) {
        case xdk::dlgmsg::kDescribe:
            m->result = kAboutDialogResource;
            m->resources = G_MYXTRESFILENUM;
            break;
        case xdk::dlgmsg::kCreateControls:
            // Tested here and not at the top, because describing the dialog works without the
            // control functions.
            if (gXTDialogControlFG == nullptr) break;
            for (xdk::DialogItem item : {2, 4, 5}) createControl(item, xdk::DialogControlKind::staticText);
            createControl(1, xdk::DialogControlKind::defaultButton);
            // Item 6 closes the box too.
            createControl(6, xdk::DialogControlKind::dismissButton);
            createControl(3, xdk::DialogControlKind::button);
            break;
        case xdk::dlgmsg::kItemHit:
            if (m->item == 3) mylib::LaunchWebPageURL(0);
            break;
        default: break;
    }
    return xdk::kNoErr;
}

// Opens the generation's guide from the extension's own bundle. It gives up silently when there is
// no guide, no bundle or no such resource.
void LaunchUserGuide() {
    const XTGeneration& g = currentXTGeneration();
    if (g.userGuide.empty()) return;
    const auto bundle = cf::Bundle::withIdentifier(std::string(g.bundleIdentifier));
    if (!bundle) return;
    const std::string file(g.userGuide);
    // The bundle wants name and extension apart, split at the last dot: "Guide.v2.pdf" gives
    // "Guide.v2" and "pdf". A name without a dot goes in whole with an empty extension.
    const std::size_t dot = file.rfind('.');
    const std::string path = dot == std::string::npos
                                 ? bundle->pathForResource(file, "")
                                 : bundle->pathForResource(file.substr(0, dot), file.substr(dot + 1));
    if (!path.empty()) cocoa::Workspace::shared().openFile(path);
}

}  // namespace xtension7
