#pragma once
// The function groups the XTension binds at setup: one process-wide handle
// per host group, and the groups and callback bases of the other XTensions.
// nullptr (or 0) until setup filled them.

#include "xdk/Activation.h"
#include "xdk/DataExchange.h"
#include "xdk/DialogGroups.h"
#include "xdk/FuncGroups.h"
#include "xdk/MetalistGroup.h"
#include "xdk/PreflightGroups.h"
#include "xdk/PrefsFileGroup.h"
#include "xdk/TextGroups.h"

namespace xtension7 {

extern const xdk::XTStringGroup* gXTStringFG;
extern const xdk::XTXTensionGroup* gXTXTensionFG;
extern const xdk::XTXMenuGroup* gXTXMenuFG;
extern const xdk::XTXRMGroup* gXTXRMFG;
extern const xdk::XTColorGroup* gXTColorFG;
extern const xdk::XTPrefsFileGroup* gXTPrefsFileFG;
extern const xdk::XTErrorGroup* gXTErrorFG;
extern const xdk::XTDataExchangeGroup* gXTDataExchangeFG;
extern const xdk::XTDialogGroup* gXTDialogFG;
extern const xdk::XTDialogControlGroup* gXTDialogControlFG;
extern const xdk::XTListControlGroup* gXTListControlFG;
extern const xdk::XTMetalistGroup* gXTMetalistFG;
extern const xdk::XTResourceFileGroup* gXTResourceFileFG;
extern const xdk::XTAlertGroup* gXTAlertFG;
extern const xdk::XTDocGroup* gXTDocFG;
extern const xdk::XTPrintGroup* gXTPrintFG;
extern const xdk::XTFileGroup* gXTFileFG;
extern const xdk::XTPageGroup* gXTPageFG;
extern const xdk::XTBoxGroup* gXTBoxFG;
// Groups only the preflight calls (text lines, pictures, fonts); checked
// present at setup, bound beside the others.
extern const xdk::XTTextBoxGroup* gXTXTBoxFG;
extern const xdk::XTPictureGroup* gXTPictureFG;
extern const xdk::XTInfoGroup* gXTInfoFG;
// The text of text boxes, through which the reports are written.
extern const xdk::XTGetSetTextGroup* gXTGetSetTextFG;

struct OtherXTensionGroups7 {
    xdk::CBCode layersBaseCB = 0;
    xdk::GroupID layersBaseFG = 0;
    const xdk::OtherXTGroup* layersFG = nullptr;
    xdk::CBCode pdfBaseCB = 0;
    xdk::GroupID pdfBaseFG = 0;
    const xdk::OtherXTGroup* pdfFG = nullptr;
    xdk::GroupID bleedBaseFG = 0;
    const xdk::OtherXTGroup* bleedFG = nullptr;
    xdk::GroupID dropShadowBaseFG = 0;
    const xdk::OtherXTGroup* dropShadowFG = nullptr;
    xdk::CBCode dropShadowBaseCB = 0;
};
extern OtherXTensionGroups7 gOtherXTensions7;

// Every host group of the interface; true only if all were bound.
bool SetupFuncGroups(const xdk::SetupRecord& setup);
// The layers and PDF XTensions (required), then the data-exchange group;
// true only if all were found.
bool SetupRequiredXTensions(const xdk::SetupRecord& setup);
// The custom-bleed and drop-shadow XTensions: sets the presence flags.
void SetupOptionalXTensions(const xdk::SetupRecord& setup);

// Forgets every handle (tests; a module loaded again).
void resetFuncGroups();

}  // namespace xtension7
