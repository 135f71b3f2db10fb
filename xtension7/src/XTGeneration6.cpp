/*
 * Answers currentXTGeneration with one constant record of generation 6 values, built on the first
 * call; generation 7 defines the same function, so a module can link only one of the two, and that
 * choice decides its generation.
 */
#include "xtension7/XTGeneration.h"

#include "xtension7/MainDialogGeneration.h"

namespace xtension7 {

const XTGeneration& currentXTGeneration() {
    static const XTGeneration generation{
        .interfaceVersion = xdk::kXTInterface8,
        .setupKitVersion = xdk::kXTSetupKit8,
        .bundleIdentifier = "com.quark.QuarkXPress.XTensions.Corvel Lotvane 6.01.Bundle",
        .stringTable = "Master.strings",
        .resourceFile = "Lotvane6.rsrc",
        .interfaceFile = "Lotvane6",
        .settings = generation6Settings,
        .userGuide = "",
        .mainDialog = mainDialogGeneration6,
        .existingFileAlert = 22308,
        .replaceDocumentAlert = 22309,
        .beepsBeforeFileAlerts = true,
        .aboutBoxFromPreferences = false,
    };
    return generation;
}

}  // namespace xtension7
