#pragma once
// What the InDesign application's output run says: its numbering of the
// output statuses (another table than the XTension's: InDesign's own codes
// and the codes of a script that could not finish) and the texts of its run,
// its alerts and its saved print log.
#include <string>

#include "engine/core/PrintLogStatus.h"
#include "engine/core/PrintRunProfile.h"

namespace indesign9 {

// The output status codes of this application: the shared ones and its own.
namespace idstatus {
using namespace engine::status;
inline constexpr long scriptError = 12;
inline constexpr long message = 16;
inline constexpr long preflighting = 17;
inline constexpr long runStopped = 18;
inline constexpr long exportFailed = 19;
inline constexpr long inDesignQuit = -609;
inline constexpr long modalDialog = 30486;
inline constexpr long renameFailed = -2000;
}  // namespace idstatus

engine::StatusTable inDesignStatusTable();

// The run's texts (the duplicate-file alert and its buttons, the summary,
// the progress and the saved print log) in an engine profile.
engine::PrintRunProfile lotvane9IDPrintRunProfile();

// Texts of the checks before a run and of the run's own failures.
struct RunTexts {
    std::string inDesignNotRunning = "InDesign CC 2015 is not running.";
    std::string openInDesign = "Please open InDesign before printing.";
    std::string neverSaved =
        "The document that is currently open has never been saved. Rename at Print requires a saved document.";
    std::string saveFirst = "Please save the current document before printing with Lotvane.";
    std::string postScriptFilePreset = "The print preset \"%@\" has 'PostScript File' setup as 'Printer'.";
    std::string choosePreset = "Please select another print preset or change print preset settings.";
    std::string packageFolderMissing = "Cache folder may be corrupt.";
    std::string renameFailed = "Rename at print failed (cache renaming)";
    std::string slugNotRemoved = "The custom slug could not be removed from the document.";
};
const RunTexts& runTexts();

}  // namespace indesign9
