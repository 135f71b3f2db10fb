#include "indesign8/PanelDifferences.h"

#include <string>

#include "engine/panels/LotvanePrint.h"
#include "foundation/MacRoman.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Generation.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/Print.h"

namespace indesign8 {

engine::PanelProfile applicationPanelProfile() {
    engine::PanelProfile profile;
    profile.bundleIdentifier = std::string(activeGeneration().bundleIdentifier);
    profile.listSortOrder = [] { return static_cast<long>(GetIntValueFromCGlobal(kSortOrderId)); };
    profile.setListSortOrder = [](long order) { SetIntValueToCGlobal(kSortOrderId, static_cast<std::int32_t>(order)); };
    // The script is given a list document's name and path as Mac Roman
    // texts of the record: a path with a character Mac Roman lacks would
    // reach it with "?" in its place and never open, so it is not listed.
    profile.listAcceptsPath = [](const std::string& path) { return foundation::hasMacRomanForm(path); };
    // The list writes only keys of this application's small dictionary (of
    // its own, the entry count): the current document's inclusion is record
    // field 48, and the dictionary keeps exactly its six keys.
    profile.listSettingKeys.clear();
    for (const engine::SettingDefinition& setting : preferencesProfile().settings)
        profile.listSettingKeys.insert(setting.key);
    // The list's limits and table, as the generation has them.
    const Generation& generation = activeGeneration();
    if (generation.listCountLimit > 0)
        profile.listFullMessage = "Some files cannot be added because the document list cannot contain more than " +
                                  std::to_string(generation.listCountLimit) + " files.";
    profile.listShowsFileIcons = generation.listShowsFileIcons;
    profile.listTakesFileDrops = generation.listTakesFileDrops;
    profile.dropAlertsWhenListFull = generation.listDropAlertsWhenFull;
    profile.listNameFontSize = generation.listNameFontSize;
    profile.listNameMinimumLineHeight = generation.listNameMinimumLineHeight;
    profile.dropNeedsPointInsideArea = true;
    profile.folderPathRefreshesOthers = false;
    profile.contextMenuSelectionItems.clear();
    return profile;
}

void installPanelDifferences() {
    engine::setPanelProfile(applicationPanelProfile());
    // The script reads the list by index while it runs; the list refuses
    // edits then, as during the engine's own run.
    engine::setOtherRunInProgress([] { return Print::IsPrintInProgress(); });
}

}  // namespace indesign8
