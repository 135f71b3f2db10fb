/*
 * Runs the script's font, text and picture handlers in that order and reports each problem through
 * a callback, while the engine's driver turns the outcome into a verdict. The handlers return a
 * record and leave their name lists in global arrays, so each list check empties its arrays, calls
 * the handler, looks at the record and then reads the arrays. A false result from a check ends the
 * run at once; stoppingError_ tells an error that ended it from a user's cancel, which leaves it
 * empty.
 */
#include "indesign9/PreflightChecksID.h"

#include "indesign9/PreflightAnswers.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

namespace indesign9 {

namespace {

const char* const kMissingFontsCheck = "Missing Fonts";
const char* const kTextOverflowsCheck = "Text Overflows";
const char* const kImagesCheck = "Images";
const char* const kTextOverflows = "Text Overflows: ";

// The callback is optional; without one the run counts as not cancelled.
bool canceled(const engine::PreflightRunCalls& calls) { return calls.canceled && calls.canceled(); }

// The picture lists in the order they are logged, each with the switch that
// asks for it and whether the cancel is asked once before the list instead
// of before each row.
struct PictureList {
    // A pointer to member, so one loop can read a different switch of the settings for each list.
    bool engine::PreflightSettings::*enabled;
    std::vector<std::string>* names;
    const char* label;
    bool cancelOnceBeforeList;
};

// The order of this table is the order of the rows in the log. A picture may stand in several
// lists and then gets a row from each.
const PictureList kPictureLists[] = {
    {&engine::PreflightSettings::suppressedImages, &scriptbridge::gGraphicsWithSuppressionArray,
     "Nonprinting Image: ", false},
    {&engine::PreflightSettings::rgb, &scriptbridge::gRGBImagesArray, "RGB Image: ", false},
    {&engine::PreflightSettings::missingLinks, &scriptbridge::gMissingImagesArray, "Missing Link: ", true},
    {&engine::PreflightSettings::modifiedLinks, &scriptbridge::gModifiedImagesArray, "Modified Link: ", false},
    {&engine::PreflightSettings::lowResolution, &scriptbridge::gLowResImagesArray, "Low Eff. Resolution: ", false},
};

}  // namespace

bool picturesAreChecked(const engine::PreflightSettings& s) {
    return s.suppressedImages || s.rgb || s.missingLinks || s.modifiedLinks || s.lowResolution || s.autoUpdateModified;
}

bool InDesignPreflightChecks::checkFailed(const std::string& checkName, std::int32_t code, const std::string& message,
                                          bool stopsRun, const Report& report) {
    // The row is reported before the run is ended, so the log shows the reason for a stop too. An
    // ordinary failure returns true, which lets the remaining checks still run.
    report(failedCheckEntry(checkName, code, message));
    if (!stopsRun) return true;
    stoppingError_ = CheckError{code, message};
    return false;
}

bool InDesignPreflightChecks::checkMissingFonts(const Report& report) {
    // A list left from another document must not be read as this one's.
    scriptbridge::gMissingFontsArray.clear();
    const scriptbridge::ScriptRecord record = scriptbridge::script::checkForMissingFonts();
    const CheckOutcome outcome = listCheckOutcome(record.code);
    if (outcome != CheckOutcome::answered)
        return checkFailed(kMissingFontsCheck, record.code, record.message, outcome == CheckOutcome::stopsRun, report);
    for (const engine::PreflightEntry& entry : missingFontEntries(scriptbridge::gMissingFontsArray)) report(entry);
    return true;
}

bool InDesignPreflightChecks::checkTextOverflows(const Report& report) {
    // This check has no list to clear: its whole answer is in the record, where a code of 5
    // without a message means five frames.
    const scriptbridge::ScriptRecord record = scriptbridge::script::checkForTextOverflows();
    const CheckOutcome outcome = countCheckOutcome(record.code, record.message);
    if (outcome != CheckOutcome::answered)
        return checkFailed(kTextOverflowsCheck, record.code, record.message, outcome == CheckOutcome::stopsRun, report);
    // One row for all overflowing frames.
    if (record.code > 0) report({kTextOverflows, std::to_string(record.code)});
    return true;
}

bool InDesignPreflightChecks::checkImages(const engine::PreflightSettings& settings,
                                          const engine::PreflightRunCalls& calls, const Report& report) {
    // One handler serves all five lists, so all are emptied, including those whose switch is off.
    for (const PictureList& list : kPictureLists) list.names->clear();
    const scriptbridge::ScriptRecord record = scriptbridge::script::checkImages();
    const CheckOutcome outcome = listCheckOutcome(record.code);
    if (outcome != CheckOutcome::answered)
        return checkFailed(kImagesCheck, record.code, record.message, outcome == CheckOutcome::stopsRun, report);
    // A cancel made while the handler ran stops here, before a picture row is reported.
    if (canceled(calls)) return false;
    for (const PictureList& list : kPictureLists) {
        // The handler also runs for the link update alone; with all five switches off, this skips
        // every list and no row is reported.
        if (!(settings.*list.enabled)) continue;
        if (list.cancelOnceBeforeList && canceled(calls)) return false;
        for (const engine::PreflightEntry& entry : nameListEntries(list.label, *list.names)) {
            // Asked per row, so an empty list asks nothing, while the list marked
            // cancelOnceBeforeList asks once even when it is empty.
            if (!list.cancelOnceBeforeList && canceled(calls)) return false;
            report(entry);
        }
    }
    return true;
}

bool InDesignPreflightChecks::run(const engine::PreflightSettings& settings, const engine::PreflightRunCalls& calls,
                                  const Report& report) {
    // An error left from an earlier run of the same object must not be taken for this run's.
    stoppingError_.reset();
    if (settings.missingFonts && !checkMissingFonts(report)) return false;
    if (settings.textOverflows && !checkTextOverflows(report)) return false;
    if (calls.redraw) calls.redraw();
    if (picturesAreChecked(settings) && !checkImages(settings, calls, report)) return false;
    if (calls.redraw) calls.redraw();
    // A cancel while a handler ran stops the run here.
    return !canceled(calls);
}

DocumentPreflight preflightBatchDocument(foundation::Array& rows, const engine::PreflightRunCalls& calls,
                                         const engine::PreflightSettings& settings) {
    InDesignPreflightChecks checks;
    engine::PreflightDriver driver(checks, rows, calls);
    DocumentPreflight result;
    result.verdict = driver.preflight(engine::documentPreflightUnit(scriptbridge::G_BATCHDOCUMENT.name), settings);
    // Read after the driver has finished, because run sets it on the way. It is copied into the
    // result, since checks ends with this function.
    result.stoppingError = checks.stoppingError();
    return result;
}

}  // namespace indesign9
