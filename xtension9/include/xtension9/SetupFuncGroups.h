#pragma once
// The function groups the XTension uses: one process-wide handle per host
// group, and the groups and callback bases of the six other XTensions it
// needs. Filled at setup; nullptr (or 0) until then.

#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"

namespace xtension9 {

// Host groups obtained by their host ids.
extern const xdk::PlainGroup* gUnicodeConversionFG;
extern const xdk::XTUnicodePropertiesGroup* gUnicodePropertiesFG;
extern const xdk::PlainGroup* gUnicodeNormalizationFG;
extern const xdk::PlainGroup* gUnicodeMiscFG;
extern const xdk::PlainGroup* gGraphicsDrawFG;
extern const xdk::PlainGroup* gGraphicsPathFG;
extern const xdk::PlainGroup* gImageContainerFG;
extern const xdk::PlainGroup* gOffscreenFG;
extern const xdk::PlainGroup* gTileFG;
extern const xdk::PlainGroup* gCompositorFG;
extern const xdk::PlainGroup* gImageHeaderFG;
extern const xdk::PlainGroup* gGraphicsColorFG;
extern const xdk::PlainGroup* gImageStreamFG;
extern const xdk::PlainGroup* gGraphicsUtilityFG;
extern const xdk::PlainGroup* gColorTableFG;
extern const xdk::PlainGroup* gLookupTableFG;
extern const xdk::PlainGroup* gStringArrayFG;
extern const xdk::PlainGroup* gMutableStringFG;
extern const xdk::PlainGroup* gAccessorStringFG;
extern const xdk::PlainGroup* gOpenTypeFG;

// Groups bound through the kit's binders.
extern const xdk::XTDocGroup* gXTDocFG;
extern const xdk::XTGetSetDocGroup* gXTGetSetDocFG;
extern const xdk::XTProjectGroup* gXTProjectFG;
extern const xdk::XTFileGroup* gXTFileFG;
extern const xdk::XTPrintGroup* gXTPrintFG;
extern const xdk::XTOutputStyleGroup* gXTOutputStyleFG;
extern const xdk::XASGroup* gXASFG;
extern const xdk::XTPageGroup* gXTPageFG;
extern const xdk::XTMasterGroup* gXTMasterFG;
extern const xdk::XTDocDisplayGroup* gXTDocDisplayFG;
extern const xdk::PlainGroup* gXTBoxFG;
extern const xdk::PlainGroup* gXTXTBoxFG;
extern const xdk::PlainGroup* gXTInfoFG;
extern const xdk::PlainGroup* gXTPictureFG;
extern const xdk::PlainGroup* gXTGetSetTextFG;
extern const xdk::PlainGroup* gXTDocMeasureFG;
extern const xdk::XTFontGroup* gXTFontFG;
extern const xdk::XTColorGroup* gXTColorFG;
extern const xdk::XTUnitsGroup* gXTUnitsFG;
extern const xdk::XTXMenuGroup* gXTXMenuFG;
extern const xdk::XTXRMGroup* gXTXRMFG;
extern const xdk::XTApplicationGroup* gXTApplicationFG;
extern const xdk::XTCursorGroup* gXTCursorFG;
extern const xdk::XTWAPGroup* gXTWAPFG;
extern const xdk::XTXTensionGroup* gXTXTensionFG;
extern const xdk::XTStringGroup* gXTStringFG;

// The other XTensions.
struct OtherXTensionGroups {
    xdk::GroupID tablesBaseFG = 0;
    const xdk::OtherXTGroup* tablesFG = nullptr;
    xdk::CBCode tablesBaseCB = 0;

    xdk::GroupID dropShadowBaseFG = 0;
    const xdk::OtherXTGroup* dropShadowFG = nullptr;
    xdk::CBCode dropShadowBaseCB = 0;

    xdk::CBCode layersBaseCB = 0;
    xdk::GroupID layersBaseFG = 0;
    const xdk::OtherXTGroup* layersFG = nullptr;

    xdk::GroupID colorManagementBaseFG = 0;
    const xdk::OtherXTGroup* colorManagementFG = nullptr;
    const xdk::OtherXTGroup* outputSetupFG = nullptr;
    const xdk::OtherXTGroup* sourceSetupFG = nullptr;
    const xdk::OtherXTGroup* profilesFG = nullptr;
    xdk::CBCode colorManagementCoreBaseCB = 0;

    xdk::CBCode pdfBaseCB = 0;
    xdk::GroupID pdfBaseFG = 0;
    const xdk::OtherXTGroup* pdfFG = nullptr;

    xdk::CBCode bleedBaseCB = 0;
    xdk::GroupID bleedBaseFG = 0;
    const xdk::OtherXTGroup* bleedFG = nullptr;
};
extern OtherXTensionGroups gOtherXTensions;

// Obtains every host function group; true only if all were obtained.
bool SetupFuncGroups(const xdk::SetupRecord& setup);

// Obtains the other XTensions' groups and callback bases in a fixed order;
// false as soon as one is missing.
bool SetupOtherXTensionGroups(const xdk::SetupRecord& setup);

}  // namespace xtension9
