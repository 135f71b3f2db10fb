/*
 * Answers currentXTGeneration with the generation 7 values, from which setup takes its interface
 * version, resource names and settings.
 */
#include "xtension7/XTGeneration.h"

#include "xtension7/MainDialogGeneration.h"

namespace xtension7 {

const XTGeneration& currentXTGeneration() {
    // aboutBoxFromPreferences is not set here, so it takes the default that XTGeneration gives it.
    static const XTGeneration generation{
        .interfaceVersion = xdk::kXTInterface9,
        .setupKitVersion = xdk::kXTSetupKit9,
        .bundleIdentifier = "com.quark.QuarkXPress.XTensions.Corvel Lotvane 7.0.Bundle",
        .stringTable = "Master.strings",
        .resourceFile = "Lotvane7.rsrc",
        .interfaceFile = "Lotvane7",
        .settings = generation7Settings,
        .userGuide = "Lotvane70UserGuide.pdf",
        .mainDialog = mainDialogGeneration7,
        .existingFileAlert = 22505,
        .replaceDocumentAlert = 0,
        .beepsBeforeFileAlerts = false,
    };
    return generation;
}

}  // namespace xtension7
