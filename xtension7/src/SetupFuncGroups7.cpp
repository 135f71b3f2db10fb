/*
 * Fills the global pointers through which the XTension calls the host and other XTensions.
 * SetupFuncGroups binds the host's own groups, SetupRequiredXTensions those without which it
 * reports failure, and SetupOptionalXTensions those whose absence is merely recorded in a flag.
 * Each works from the host's setup record, and resetFuncGroups puts the pointers back to null.
 * Code that calls through a pointer has to run after the setup step that binds it.
 */
#include "xtension7/SetupFuncGroups7.h"

#include <array>

#include "xdk/Kit.h"
#include "xtension7/XTSetup.h"
#include "xtshared/HostGroups.h"
#include "xtshared/OtherXTensions.h"

namespace xtension7 {

// Null until bound. A pointer declared here also needs a slot in one of the lists below or a bind
// call of its own, as gXTDataExchangeFG has; otherwise it stays null.
const xdk::XTStringGroup* gXTStringFG = nullptr;
const xdk::XTXTensionGroup* gXTXTensionFG = nullptr;
const xdk::XTXMenuGroup* gXTXMenuFG = nullptr;
const xdk::XTXRMGroup* gXTXRMFG = nullptr;
const xdk::XTColorGroup* gXTColorFG = nullptr;
const xdk::XTPrefsFileGroup* gXTPrefsFileFG = nullptr;
const xdk::XTErrorGroup* gXTErrorFG = nullptr;
const xdk::XTDataExchangeGroup* gXTDataExchangeFG = nullptr;
const xdk::XTDialogGroup* gXTDialogFG = nullptr;
const xdk::XTDialogControlGroup* gXTDialogControlFG = nullptr;
const xdk::XTListControlGroup* gXTListControlFG = nullptr;
const xdk::XTMetalistGroup* gXTMetalistFG = nullptr;
const xdk::XTResourceFileGroup* gXTResourceFileFG = nullptr;
const xdk::XTAlertGroup* gXTAlertFG = nullptr;
const xdk::XTDocGroup* gXTDocFG = nullptr;
const xdk::XTPrintGroup* gXTPrintFG = nullptr;
const xdk::XTFileGroup* gXTFileFG = nullptr;
const xdk::XTPageGroup* gXTPageFG = nullptr;
const xdk::XTBoxGroup* gXTBoxFG = nullptr;
const xdk::XTTextBoxGroup* gXTXTBoxFG = nullptr;
const xdk::XTPictureGroup* gXTPictureFG = nullptr;
const xdk::XTInfoGroup* gXTInfoFG = nullptr;
const xdk::XTGetSetTextGroup* gXTGetSetTextFG = nullptr;
OtherXTensionGroups7 gOtherXTensions7;

namespace {

// Groups the XTension needs to be there, though it calls nothing of them
// yet: bound by id and only checked.
constexpr std::array kPresentGroups = {
    // Unicode
    xdk::group::kUnicodeConversion,
    xdk::group::kUnicodeProperties,
    xdk::group::kUnicodeNormalization,
    xdk::group::kUnicodeMisc,
    // graphics
    xdk::group::kGraphicsDraw,
    xdk::group::kGraphicsPath,
    xdk::group::kImageContainer,
    xdk::group::kOffscreen,
    xdk::group::kTile,
    xdk::group::kCompositor,
    xdk::group::kImageHeader,
    xdk::group::kGraphicsColor,
    xdk::group::kImageStream,
    xdk::group::kGraphicsUtility,
    xdk::group::kColorTable,
    xdk::group::kLookupTable,
    xdk::group::kGraphicsPattern,
    // strings and OpenType
    xdk::group::kStringArray,
    xdk::group::kMutableString,
    xdk::group::kAccessorString,
    xdk::group::kOpenType,
    // documents, layouts, pages, items, text, pictures, fonts, output, the rest
    xdk::group::kXTGetSetDoc,
    xdk::group::kXTProject,
    xdk::group::kXTOutputStyle,
    xdk::group::kXAS,
    xdk::group::kXTMaster,
    xdk::group::kXTDocDisplay,
    xdk::group::kXTXTBox,
    xdk::group::kXTInfo,
    xdk::group::kXTPicture,
    xdk::group::kXTGetSetText,
    xdk::group::kXTDocMeasure,
    xdk::group::kXTFont,
    xdk::group::kXTUnits,
    xdk::group::kXTApplication,
    xdk::group::kXTCursor,
    xdk::group::kXTWAP,
    xdk::group::kXTDocPrefs,
};

// Every host group SetupFuncGroups binds, in the order it binds them.
const auto kHostGroups = xdk::FuncGroupList{
    xdk::slot(gXTStringFG),        xdk::slot(gXTXTensionFG),    xdk::slot(gXTXMenuFG),    xdk::slot(gXTXRMFG),
    xdk::slot(gXTColorFG),         xdk::slot(gXTPrefsFileFG),   xdk::slot(gXTErrorFG),    xdk::slot(gXTDialogFG),
    xdk::slot(gXTDialogControlFG), xdk::slot(gXTListControlFG), xdk::slot(gXTMetalistFG), xdk::slot(gXTResourceFileFG),
    xdk::slot(gXTAlertFG),         xdk::slot(gXTDocFG),         xdk::slot(gXTPrintFG),    xdk::slot(gXTFileFG),
    xdk::slot(gXTPageFG),          xdk::slot(gXTBoxFG)};

// Kept apart from kHostGroups because the outcome of binding these is not counted: setup goes on
// when one fails, so check the pointer before calling through it.
const auto kPreflightGroups = xdk::FuncGroupList{xdk::slot(gXTXTBoxFG), xdk::slot(gXTPictureFG), xdk::slot(gXTInfoFG),
                                                 xdk::slot(gXTGetSetTextFG)};

using xtshared::otherXTensionCallbackBase;
using xtshared::otherXTensionGroup;

}  // namespace

bool SetupFuncGroups(const xdk::SetupRecord& setup) {
    // A host that does not offer one of these is turned down before any pointer is bound.
    for (xdk::GroupID id : kPresentGroups)
        if (!xdk::offersFuncGroup(setup, id)) return false;
    // The outcome is held back rather than returned at once, so the two binds below run even when
    // a group is missing here.
    const bool bound = kHostGroups.bind(setup);
    kPreflightGroups.bind(setup);
    // What the shared output adapter calls is among the groups checked
    // present, so setup does not answer for it again: a group the host
    // offers too short stays unbound, and the adapter's calls through it
    // fail.
    xtshared::bindHostGroups(setup);
    return bound;
}

// Stops at the first thing missing, and what was bound up to then stays bound until
// resetFuncGroups clears it. The data exchange group comes last and decides the result once the
// other two XTensions are found.
bool SetupRequiredXTensions(const xdk::SetupRecord& setup) {
    OtherXTensionGroups7& o = gOtherXTensions7;
    // The layers XTension names its callbacks by 'Q','L','Y',0.
    if (!otherXTensionCallbackBase(setup, "QLY\0", o.layersBaseCB)) return false;
    if (!otherXTensionGroup(setup, "QLYI", o.layersBaseFG, o.layersFG)) return false;
    if (!otherXTensionCallbackBase(setup, "XPDF", o.pdfBaseCB)) return false;
    if (!otherXTensionGroup(setup, "XPDF", o.pdfBaseFG, o.pdfFG)) return false;
    return xdk::bindFuncGroup(setup, gXTDataExchangeFG) == xdk::kNoErr;
}

void SetupOptionalXTensions(const xdk::SetupRecord& setup) {
    OtherXTensionGroups7& o = gOtherXTensions7;
    G_CUSTOMBLEEDISPRESENT = otherXTensionGroup(setup, "XABL", o.bleedBaseFG, o.bleedFG) ? 1 : 0;
    xtshared::useBleedGroup(o.bleedFG);
    // Both the group and the callback base are needed. If the group is missing, the base is not
    // asked for; if just the base is missing, the flag is 0 although the group was found, so go by
    // the flag and not by the pointer.
    G_DROPSHADOWXTPRESENT = otherXTensionGroup(setup, "QFAU", o.dropShadowBaseFG, o.dropShadowFG) &&
                                    otherXTensionCallbackBase(setup, "QFAU", o.dropShadowBaseCB)
                                ? 1
                                : 0;
}

// gXTDataExchangeFG is in neither list and has to be cleared by itself. Assigning an empty value
// drops the groups and bases of the other XTensions in one go, so a member added there needs no
// line here.
void resetFuncGroups() {
    kHostGroups.forget();
    kPreflightGroups.forget();
    gXTDataExchangeFG = nullptr;
    gOtherXTensions7 = {};
}

}  // namespace xtension7
