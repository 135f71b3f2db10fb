/*
 * Holds the pointers through which the XTension calls its host and the other XTensions, and fills
 * them during setup. SetupFuncGroups walks one table of slots, each tying a handle to a group;
 * SetupOtherXTensionGroups then looks up the groups and callback bases of other XTensions by their
 * four-character ids. Both answer false when something required is lacking, and the setup callback
 * then refuses to load. The handles are null until bound, and a process reset drops them again, so
 * code using them early has to test for null.
 */
#include "xtension9/SetupFuncGroups.h"

#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"
#include "xtshared/HostGroups.h"
#include "xtshared/OtherXTensions.h"

namespace xtension9 {

// Handles of type PlainGroup carry no function signatures, so their slots in the table name the
// group id explicitly. To call through one, a user must first check the header's id and size and
// then cast, as hostGroup in the preflight host does.
const xdk::PlainGroup* gUnicodeConversionFG = nullptr;
const xdk::XTUnicodePropertiesGroup* gUnicodePropertiesFG = nullptr;
const xdk::PlainGroup* gUnicodeNormalizationFG = nullptr;
const xdk::PlainGroup* gUnicodeMiscFG = nullptr;
const xdk::PlainGroup* gGraphicsDrawFG = nullptr;
const xdk::PlainGroup* gGraphicsPathFG = nullptr;
const xdk::PlainGroup* gImageContainerFG = nullptr;
const xdk::PlainGroup* gOffscreenFG = nullptr;
const xdk::PlainGroup* gTileFG = nullptr;
const xdk::PlainGroup* gCompositorFG = nullptr;
const xdk::PlainGroup* gImageHeaderFG = nullptr;
const xdk::PlainGroup* gGraphicsColorFG = nullptr;
const xdk::PlainGroup* gImageStreamFG = nullptr;
const xdk::PlainGroup* gGraphicsUtilityFG = nullptr;
const xdk::PlainGroup* gColorTableFG = nullptr;
const xdk::PlainGroup* gLookupTableFG = nullptr;
const xdk::PlainGroup* gStringArrayFG = nullptr;
const xdk::PlainGroup* gMutableStringFG = nullptr;
const xdk::PlainGroup* gAccessorStringFG = nullptr;
const xdk::PlainGroup* gOpenTypeFG = nullptr;

// Typed handles can be called directly once they are non-null. Their slots give no id, so the
// handle's type has to determine the group; changing a type here therefore changes what gets
// bound.
const xdk::XTDocGroup* gXTDocFG = nullptr;
const xdk::XTGetSetDocGroup* gXTGetSetDocFG = nullptr;
const xdk::XTProjectGroup* gXTProjectFG = nullptr;
const xdk::XTFileGroup* gXTFileFG = nullptr;
const xdk::XTPrintGroup* gXTPrintFG = nullptr;
const xdk::XTOutputStyleGroup* gXTOutputStyleFG = nullptr;
const xdk::XASGroup* gXASFG = nullptr;
const xdk::XTPageGroup* gXTPageFG = nullptr;
const xdk::XTMasterGroup* gXTMasterFG = nullptr;
const xdk::XTDocDisplayGroup* gXTDocDisplayFG = nullptr;
// The box, text box, info and picture handles are read by the preflight host, which turns a table
// with the wrong id or too small a size into a null group.
const xdk::PlainGroup* gXTBoxFG = nullptr;
const xdk::PlainGroup* gXTXTBoxFG = nullptr;
const xdk::PlainGroup* gXTInfoFG = nullptr;
const xdk::PlainGroup* gXTPictureFG = nullptr;
const xdk::PlainGroup* gXTGetSetTextFG = nullptr;
const xdk::PlainGroup* gXTDocMeasureFG = nullptr;
const xdk::XTFontGroup* gXTFontFG = nullptr;
const xdk::XTColorGroup* gXTColorFG = nullptr;
const xdk::XTUnitsGroup* gXTUnitsFG = nullptr;
const xdk::XTXMenuGroup* gXTXMenuFG = nullptr;
const xdk::XTXRMGroup* gXTXRMFG = nullptr;
const xdk::XTApplicationGroup* gXTApplicationFG = nullptr;
const xdk::XTCursorGroup* gXTCursorFG = nullptr;
const xdk::XTWAPGroup* gXTWAPFG = nullptr;
const xdk::XTXTensionGroup* gXTXTensionFG = nullptr;
const xdk::XTStringGroup* gXTStringFG = nullptr;

// Filled by SetupOtherXTensionGroups and read afterwards by the preflight host (layers, drop
// shadow) and by the output host (bleed).
OtherXTensionGroups gOtherXTensions;

namespace {

namespace g = xdk::group;

// Every host group SetupFuncGroups binds, in the order it binds them: first
// by host id (Unicode, graphics, strings, OpenType), then the rest.
const auto kHostGroups = xdk::FuncGroupList{
    xdk::slot(g::kUnicodeConversion, gUnicodeConversionFG),
    xdk::slot(g::kUnicodeProperties, gUnicodePropertiesFG),
    xdk::slot(g::kUnicodeNormalization, gUnicodeNormalizationFG),
    xdk::slot(g::kUnicodeMisc, gUnicodeMiscFG),
    xdk::slot(g::kGraphicsDraw, gGraphicsDrawFG),
    xdk::slot(g::kGraphicsPath, gGraphicsPathFG),
    xdk::slot(g::kImageContainer, gImageContainerFG),
    xdk::slot(g::kOffscreen, gOffscreenFG),
    xdk::slot(g::kTile, gTileFG),
    xdk::slot(g::kCompositor, gCompositorFG),
    xdk::slot(g::kImageHeader, gImageHeaderFG),
    xdk::slot(g::kGraphicsColor, gGraphicsColorFG),
    xdk::slot(g::kImageStream, gImageStreamFG),
    xdk::slot(g::kGraphicsUtility, gGraphicsUtilityFG),
    xdk::slot(g::kColorTable, gColorTableFG),
    xdk::slot(g::kLookupTable, gLookupTableFG),
    xdk::slot(g::kStringArray, gStringArrayFG),
    xdk::slot(g::kMutableString, gMutableStringFG),
    xdk::slot(g::kAccessorString, gAccessorStringFG),
    xdk::slot(g::kOpenType, gOpenTypeFG),
    xdk::slot(gXTDocFG),
    xdk::slot(gXTGetSetDocFG),
    xdk::slot(gXTProjectFG),
    xdk::slot(gXTFileFG),
    xdk::slot(gXTPrintFG),
    xdk::slot(gXTOutputStyleFG),
    xdk::slot(gXASFG),
    xdk::slot(gXTPageFG),
    xdk::slot(gXTMasterFG),
    xdk::slot(gXTDocDisplayFG),
    xdk::slot(g::kXTBox, gXTBoxFG),
    xdk::slot(g::kXTXTBox, gXTXTBoxFG),
    xdk::slot(g::kXTInfo, gXTInfoFG),
    xdk::slot(g::kXTPicture, gXTPictureFG),
    xdk::slot(g::kXTGetSetText, gXTGetSetTextFG),
    xdk::slot(g::kXTDocMeasure, gXTDocMeasureFG),
    xdk::slot(gXTFontFG),
    xdk::slot(gXTColorFG),
    xdk::slot(gXTUnitsFG),
    xdk::slot(gXTXMenuFG),
    xdk::slot(gXTXRMFG),
    xdk::slot(gXTApplicationFG),
    xdk::slot(gXTCursorFG),
    xdk::slot(gXTWAPFG),
    xdk::slot(gXTXTensionFG),
    xdk::slot(gXTStringFG),
};

// The groups belong to the host that set the XTension up; a fresh process
// has bound none.
const foundation::ProcessResetRegistration gGroupsReset{"xtension9.groups", foundation::ResetLayer::Product, [] {
                                                            // The slots refer to the handles above, so one call
                                                            // covers the whole table; a new handle is only
                                                            // covered once it has a slot there.
                                                            kHostGroups.forget();
                                                            // Assigning a fresh value resets the base ids
                                                            // together with the pointers, so no id from an
                                                            // earlier setup is left to be offset.
                                                            gOtherXTensions = OtherXTensionGroups{};
                                                        }};

// Deduces the group type from the handle and turns the host's error code into a bool, so that
// bindings can be chained with || and stop at the first failure.
template <class G>
bool bind(const xdk::SetupRecord& setup, xdk::GroupID id, const G*& handle) {
    return xdk::bindFuncGroup(setup, id, handle) == xdk::kNoErr;
}

using xtshared::otherXTensionCallbackBase;
using xtshared::otherXTensionGroup;

}  // namespace

// Must run before SetupOtherXTensionGroups and before anything that calls the host through these
// handles, such as loading the string table.
bool SetupFuncGroups(const xdk::SetupRecord& setup) {
    // The result is kept rather than returned at once, so the shared code's groups are bound even
    // when one of this list is missing.
    const bool bound = kHostGroups.bind(setup);
    xtshared::bindHostGroups(setup);
    return bound;
}

// Stops at the first lookup that fails and leaves the handles already found in place; it does not
// roll them back. Colour management is looked up by id just for its first group, and the other
// three follow from that base: with a base of 100, output setup is 101, source setup 102 and
// profiles 103. The base must therefore be known before the three bind calls, which the order of
// the || chain ensures.
bool SetupOtherXTensionGroups(const xdk::SetupRecord& setup) {
    // A reference to the shared record, so each successful lookup is visible to other code at
    // once, even if a later one fails.
    OtherXTensionGroups& o = gOtherXTensions;
    // Tables.
    if (!otherXTensionGroup(setup, "XPTA", o.tablesBaseFG, o.tablesFG) ||
        !otherXTensionCallbackBase(setup, "XPTA", o.tablesBaseCB))
        return false;
    // Drop shadow.
    if (!otherXTensionGroup(setup, "QFAU", o.dropShadowBaseFG, o.dropShadowFG) ||
        !otherXTensionCallbackBase(setup, "QFAU", o.dropShadowBaseCB))
        return false;
    // Layers: callbacks under 'Q','L','Y',0, groups under 'QLYI'.
    if (!otherXTensionCallbackBase(setup, "QLY\0", o.layersBaseCB) ||
        !otherXTensionGroup(setup, "QLYI", o.layersBaseFG, o.layersFG))
        return false;
    // Colour management: four consecutive groups.
    if (!otherXTensionGroup(setup, "XCLU", o.colorManagementBaseFG, o.colorManagementFG) ||
        !bind(setup, o.colorManagementBaseFG + 1, o.outputSetupFG) ||
        !bind(setup, o.colorManagementBaseFG + 2, o.sourceSetupFG) ||
        !bind(setup, o.colorManagementBaseFG + 3, o.profilesFG))
        return false;
    // Colour management core.
    if (!otherXTensionCallbackBase(setup, "XCLR", o.colorManagementCoreBaseCB)) return false;
    // PDF.
    if (!otherXTensionCallbackBase(setup, "XPDF", o.pdfBaseCB) ||
        !otherXTensionGroup(setup, "XPDF", o.pdfBaseFG, o.pdfFG))
        return false;
    // Bleed, which the slug reads through the shared groups.
    const bool bleed = otherXTensionCallbackBase(setup, "XABL", o.bleedBaseCB) &&
                       otherXTensionGroup(setup, "XABL", o.bleedBaseFG, o.bleedFG);
    // Runs whether or not the bleed lookup succeeded, so the shared code is given whatever handle
    // the record now holds.
    xtshared::useBleedGroup(o.bleedFG);
    // A missing bleed group counts as a failed setup just like the earlier ones.
    return bleed;
}

}  // namespace xtension9
