#include "xtension9/SetupFuncGroups.h"

#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"

namespace xtension9 {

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

OtherXTensionGroups gOtherXTensions;

namespace {

template <class... Group>
void forgetGroups(const Group*&... groups) {
    ((groups = nullptr), ...);
}

// The groups belong to the host that set the XTension up; a fresh process
// has bound none.
const foundation::ProcessResetRegistration gGroupsReset{
    "xtension9.groups", foundation::ResetLayer::Product, [] {
        forgetGroups(gUnicodeConversionFG, gUnicodePropertiesFG, gUnicodeNormalizationFG, gUnicodeMiscFG,
                     gGraphicsDrawFG, gGraphicsPathFG, gImageContainerFG, gOffscreenFG, gTileFG, gCompositorFG,
                     gImageHeaderFG, gGraphicsColorFG, gImageStreamFG, gGraphicsUtilityFG, gColorTableFG,
                     gLookupTableFG, gStringArrayFG, gMutableStringFG, gAccessorStringFG, gOpenTypeFG, gXTDocFG,
                     gXTGetSetDocFG, gXTProjectFG, gXTFileFG, gXTPrintFG, gXTOutputStyleFG, gXASFG, gXTPageFG,
                     gXTMasterFG, gXTDocDisplayFG, gXTBoxFG, gXTXTBoxFG, gXTInfoFG, gXTPictureFG, gXTGetSetTextFG,
                     gXTDocMeasureFG, gXTFontFG, gXTColorFG, gXTUnitsFG, gXTXMenuFG, gXTXRMFG, gXTApplicationFG,
                     gXTCursorFG, gXTWAPFG, gXTXTensionFG, gXTStringFG);
        gOtherXTensions = OtherXTensionGroups{};
    }};

}  // namespace

namespace {

template <class G>
bool bind(const xdk::SetupRecord& setup, xdk::GroupID id, const G*& handle) {
    return xdk::bindFuncGroup(setup, id, handle) == xdk::kNoErr;
}

template <class G>
bool bind(const xdk::SetupRecord& setup, const G*& handle) {
    return xdk::bindFuncGroup(setup, handle) == xdk::kNoErr;
}

bool baseGroup(const xdk::SetupRecord& setup, const char (&id)[5], xdk::GroupID& out) {
    return setup.getXTBaseFuncGroup(xdk::fourCC(id), &out) == xdk::kNoErr;
}

bool baseCode(const xdk::SetupRecord& setup, const char (&id)[5], xdk::CBCode& out) {
    return setup.getXTBaseCBCode(xdk::fourCC(id), &out) == xdk::kNoErr;
}

}  // namespace

bool SetupFuncGroups(const xdk::SetupRecord& setup) {
    namespace g = xdk::group;
    // By host id: Unicode, graphics, strings, OpenType.
    const bool byHostID =
        bind(setup, g::kUnicodeConversion, gUnicodeConversionFG) &&
        bind(setup, g::kUnicodeProperties, gUnicodePropertiesFG) &&
        bind(setup, g::kUnicodeNormalization, gUnicodeNormalizationFG) &&
        bind(setup, g::kUnicodeMisc, gUnicodeMiscFG) && bind(setup, g::kGraphicsDraw, gGraphicsDrawFG) &&
        bind(setup, g::kGraphicsPath, gGraphicsPathFG) && bind(setup, g::kImageContainer, gImageContainerFG) &&
        bind(setup, g::kOffscreen, gOffscreenFG) && bind(setup, g::kTile, gTileFG) &&
        bind(setup, g::kCompositor, gCompositorFG) && bind(setup, g::kImageHeader, gImageHeaderFG) &&
        bind(setup, g::kGraphicsColor, gGraphicsColorFG) && bind(setup, g::kImageStream, gImageStreamFG) &&
        bind(setup, g::kGraphicsUtility, gGraphicsUtilityFG) && bind(setup, g::kColorTable, gColorTableFG) &&
        bind(setup, g::kLookupTable, gLookupTableFG) && bind(setup, g::kStringArray, gStringArrayFG) &&
        bind(setup, g::kMutableString, gMutableStringFG) && bind(setup, g::kAccessorString, gAccessorStringFG) &&
        bind(setup, g::kOpenType, gOpenTypeFG);
    if (!byHostID) return false;
    // Through the kit's binders.
    return bind(setup, gXTDocFG) && bind(setup, gXTGetSetDocFG) && bind(setup, gXTProjectFG) &&
           bind(setup, gXTFileFG) && bind(setup, gXTPrintFG) && bind(setup, gXTOutputStyleFG) && bind(setup, gXASFG) &&
           bind(setup, g::kXTPage, gXTPageFG) && bind(setup, g::kXTMaster, gXTMasterFG) &&
           bind(setup, g::kXTDocDisplay, gXTDocDisplayFG) && bind(setup, g::kXTBox, gXTBoxFG) &&
           bind(setup, g::kXTXTBox, gXTXTBoxFG) && bind(setup, g::kXTInfo, gXTInfoFG) &&
           bind(setup, g::kXTPicture, gXTPictureFG) && bind(setup, g::kXTGetSetText, gXTGetSetTextFG) &&
           bind(setup, g::kXTDocMeasure, gXTDocMeasureFG) && bind(setup, g::kXTFont, gXTFontFG) &&
           bind(setup, g::kXTColor, gXTColorFG) && bind(setup, g::kXTUnits, gXTUnitsFG) && bind(setup, gXTXMenuFG) &&
           bind(setup, gXTXRMFG) && bind(setup, gXTApplicationFG) && bind(setup, gXTCursorFG) &&
           bind(setup, gXTWAPFG) && bind(setup, gXTXTensionFG) && bind(setup, gXTStringFG);
}

bool SetupOtherXTensionGroups(const xdk::SetupRecord& setup) {
    OtherXTensionGroups& o = gOtherXTensions;
    // Tables.
    if (!baseGroup(setup, "XPTA", o.tablesBaseFG) || !bind(setup, o.tablesBaseFG, o.tablesFG) ||
        !baseCode(setup, "XPTA", o.tablesBaseCB))
        return false;
    // Drop shadow.
    if (!baseGroup(setup, "QFAU", o.dropShadowBaseFG) || !bind(setup, o.dropShadowBaseFG, o.dropShadowFG) ||
        !baseCode(setup, "QFAU", o.dropShadowBaseCB))
        return false;
    // Layers: callbacks under 'Q','L','Y',0, groups under 'QLYI'.
    if (!baseCode(setup, "QLY\0", o.layersBaseCB) || !baseGroup(setup, "QLYI", o.layersBaseFG) ||
        !bind(setup, o.layersBaseFG, o.layersFG))
        return false;
    // Colour management: four consecutive groups.
    if (!baseGroup(setup, "XCLU", o.colorManagementBaseFG) ||
        !bind(setup, o.colorManagementBaseFG, o.colorManagementFG) ||
        !bind(setup, o.colorManagementBaseFG + 1, o.outputSetupFG) ||
        !bind(setup, o.colorManagementBaseFG + 2, o.sourceSetupFG) ||
        !bind(setup, o.colorManagementBaseFG + 3, o.profilesFG))
        return false;
    // Colour management core.
    if (!baseCode(setup, "XCLR", o.colorManagementCoreBaseCB)) return false;
    // PDF.
    if (!baseCode(setup, "XPDF", o.pdfBaseCB) || !baseGroup(setup, "XPDF", o.pdfBaseFG) ||
        !bind(setup, o.pdfBaseFG, o.pdfFG))
        return false;
    // Bleed.
    return baseCode(setup, "XABL", o.bleedBaseCB) && baseGroup(setup, "XABL", o.bleedBaseFG) &&
           bind(setup, o.bleedBaseFG, o.bleedFG);
}

}  // namespace xtension9
