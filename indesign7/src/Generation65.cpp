#include "indesign7/Generation65.h"

#include "indesign7/Generation7.h"
#include "indesign8/ShortNames.h"
#include "indesign8/UserPrefsLayout65.h"

namespace indesign7 {
namespace {

// What generations 6 and 5 change of generation 7.
indesign8::Generation scriptWindowGeneration() {
    indesign8::Generation g = generation7();
    g.listCountLimit = static_cast<std::int32_t>(indesign8::kScriptWindowListLimit);
    g.checksRange = false;
    g.mostChosenFiles = 6000;
    g.texts.noCurrentDocument = "<None>";
    // Their scripts take one dropped file at a time and pass over what a
    // full list cannot hold.
    g.listDropAlertsWhenFull = false;
    // Their window belongs to their window script, which names it and its
    // controls as its handlers know them.
    g.mainWindowName = "Main";
    g.destinationPathField = "OUTPUTDESTFOLDERPATH";
    return g;
}

}  // namespace

const indesign8::Generation& generation6() {
    static const indesign8::Generation g = [] {
        indesign8::Generation g = scriptWindowGeneration();
        g.number = 6;
        g.bundleName = "Lotvane6ID";
        g.bundleIdentifier = "com.corvelsoftware.Lotvane6ID";
        g.windowClassName = "Lotvane6IDWindow";
        g.userGuideResource = "Lotvane6UserGuide.pdf";
        g.temporaryFolderBaseName = "CorvelLotvaneID600";
        g.settingsFileName = "Corvel Lotvane 6.0 for ID Prefs";
        g.settingsTable = indesign8::generation6UserPrefsTable;
        g.workingCopySize = indesign8::kGeneration6RecordSizes.working;
        g.shortNames = &indesign8::generation6NameStyle();
        g.customTextComponent = 11;
        return g;
    }();
    return g;
}

const indesign8::Generation& generation5() {
    static const indesign8::Generation g = [] {
        indesign8::Generation g = scriptWindowGeneration();
        g.number = 5;
        g.bundleName = "Lotvane5ID";
        g.bundleIdentifier = "com.corvelsoftware.Lotvane5ID";
        g.windowClassName = "Lotvane5IDWindow";
        g.userGuideResource = "Lotvane5UserGuide.pdf";
        g.temporaryFolderBaseName = "CorvelLotvaneID500";
        g.settingsFileName = "Corvel Lotvane 5.0 for ID Prefs";
        g.settingsTable = indesign8::generation5UserPrefsTable;
        g.workingCopySize = indesign8::kGeneration5RecordSizes.working;
        g.shortNames = &indesign8::generation5NameStyle();
        g.customTextComponent = 7;
        g.serialNumberComponent = 5;
        // Its list shows no icons and takes no dropped files, and its
        // destination no dropped folder.
        g.listShowsFileIcons = false;
        g.listTakesFileDrops = false;
        g.destinationTakesFolderDrops = false;
        return g;
    }();
    return g;
}

}  // namespace indesign7
