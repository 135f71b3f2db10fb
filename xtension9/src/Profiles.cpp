#include "xtension9/Profiles.h"

namespace xtension9 {

using profiles9::kHostName;

engine::PrintRunProfile lotvane8PrintRunProfile() {
    engine::PrintRunProfile p = profiles9::lotvane9PrintRunProfile();
    p.bundleIdentifier = kLotvane8Domain;
    // A 32-bit build: its counters and the texts that show them.
    p.counters32Bit = true;
    p.statusTable.counters32Bit = true;
    p.summaryFormat = "Files successfully output: %i; failed: %i";
    p.simulationSummaryFormat = "SIMULATION MODE \xE2\x80\x93 OK: %i; failed: %i";
    p.statusTable.numberedFormat = "%@ (%i)";
    // The sheet has a bar but no progress text.
    p.showsProgressText = false;
    // Replace (0) or Skip (1): the question cannot stop the run.
    p.duplicateFileButtons = {"Replace", "Skip"};
    p.printLogTableStyle = engine::PrintLogTableStyle::plainFourColumns;
    p.savedLogHasRenamedLine = false;
    p.printLogOnSheet = true;
    p.setsDrawingPort = true;
    p.hasTabs = false;
    return p;
}

engine::PanelProfile lotvane8PanelProfile() {
    engine::PanelProfile p = profiles9::lotvane9PanelProfile();
    p.bundleIdentifier = kLotvane8Domain;
    p.usesWindowClosedTimer = false;
    p.limitsSplitView = false;
    p.storesSizeOnResize = false;
    p.setsStandardButtons = false;
    p.handlesFullScreen = false;
    // The output panel loads with the print-log sheet, not with the others.
    std::erase(p.panelLoadOrder, engine::Panel::output);
    p.currentDocumentNameColor = cocoa::Color::blue;
    p.dropNeedsPointInsideArea = true;
    p.activeExampleColor = cocoa::Color::blue;
    p.pageNamesAfterMasterPages = false;
    return p;
}

engine::EngineProfiles lotvane8EngineProfiles() {
    // The same 83 settings in the build's own domain; the slug counts pages
    // without the master pages and shows its example in blue.
    return engine::EngineProfiles{engine::lotvaneSettingsProfile(kLotvane8Domain),
                                  lotvane8PanelProfile(),
                                  lotvane8PrintRunProfile(),
                                  engine::CustomSlugProfile{.masterPageOffset = false, .blueExample = true},
                                  engine::UserGuideLocation{kLotvane8Domain, "Lotvane81UserGuide.pdf"},
                                  profiles9::quarkPreflightProfile()};
}

}  // namespace xtension9
