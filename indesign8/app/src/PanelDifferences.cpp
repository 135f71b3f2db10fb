#include "indesign8/PanelDifferences.h"

#include "engine/LotvanePrint.h"
#include "indesign8/CGlobals.h"
#include "indesign8/Print.h"

namespace indesign8 {

engine::PanelProfile applicationPanelProfile() {
    engine::PanelProfile profile;
    profile.bundleIdentifier = "com.corvelsoftware.Lotvane8ID";
    profile.listSortOrder = [] { return static_cast<long>(GetIntValueFromCGlobal(kSortOrderId)); };
    profile.setListSortOrder = [](long order) { SetIntValueToCGlobal(kSortOrderId, static_cast<std::int32_t>(order)); };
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
