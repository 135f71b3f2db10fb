#include "engine/PrintRunProfile.h"

#include "engine/SettingsTable.h"

namespace engine {

const PrintRunProfile& lotvane9PrintRunProfile() {
    static const PrintRunProfile profile;
    return profile;
}

const PrintRunProfile& lotvane8PrintRunProfile() {
    static const PrintRunProfile profile = [] {
        PrintRunProfile p;
        p.bundleIdentifier = kLotvane8Domain;
        // A 32-bit build: its counters and the texts that show them.
        p.counters32Bit = true;
        p.summaryFormat = "Files successfully output: %i; failed: %i";
        p.simulationSummaryFormat = "SIMULATION MODE \xE2\x80\x93 OK: %i; failed: %i";
        p.statusNumberFormat = "%@ (%i)";
        // The sheet has a bar but no progress text.
        p.showsProgressText = false;
        // Replace (0) or Skip (1): the question cannot stop the run.
        p.duplicateFileButtons = {"Replace", "Skip"};
        p.printLogTableStyle = PrintLogTableStyle::plainFourColumns;
        p.savedLogHasRenamedLine = false;
        p.printLogOnSheet = true;
        p.setsDrawingPort = true;
        p.hasTabs = false;
        return p;
    }();
    return profile;
}

}  // namespace engine
