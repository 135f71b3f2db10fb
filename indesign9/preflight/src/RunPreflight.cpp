/*
 * Joins the document checks to the application's run and keeps the rows they log. attach hands the
 * run two callbacks: one checks the current document and one clears the log. Rows from successive
 * documents gather in rows_ until clear is called, and both the table and the saved log read them
 * from there. The verdict goes out twice, in the engine's global flags and in the returned result,
 * and the two must agree.
 */
#include "indesign9/RunPreflight.h"

#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/CocoaRunEnvironment.h"
#include "engine/panels/LotvanePrint.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/ProcessReset.h"
#include "indesign9/PreflightChecksID.h"
#include "indesign9/PrintProfile.h"

namespace indesign9 {

RunPreflight& RunPreflight::sharedInstance() {
    static RunPreflight instance;
    // The reset assigns a fresh value to the same object, so references to it and the this
    // captured by attach keep pointing at a live object. The rows and the rows-changed callback
    // are dropped.
    static const foundation::ProcessResetRegistration reset{"indesign9.runPreflight", foundation::ResetLayer::Product,
                                                            [] { instance = RunPreflight{}; }};
    return instance;
}

void RunPreflight::attach(Print& print) {
    // Both the print object and this one are captured by address, so both must outlive the
    // callbacks.
    print.setPreflight([this, &print] { return preflightDocument(print); }, [this] { clear(); });
}

void RunPreflight::clear() {
    rows_ = foundation::Array();
    if (rowsChanged_) rowsChanged_();
}

PreflightResult RunPreflight::preflightDocument(Print& print) {
    // All three flags are lowered first, so a verdict left by the previous document cannot carry
    // over to this one.
    engine::G_SKIPDOCUMENT = false;
    engine::G_STOPPRINTING = false;
    engine::G_CONTINUEANYWAY = false;
    print.setLastStatusLogEntry(idstatus::preflighting, "");

    // Filled by position, so the order here must follow the members of PreflightRunCalls. The
    // callbacks refer to print and this, and are used within this call.
    const engine::PreflightRunCalls calls{
        [&print] { return print.canceledByUser(); },
        [this] {
            if (rowsChanged_) rowsChanged_();
        },
        {},
        [](const std::string& message) { return engine::cocoaRunEnvironment().askWhatToDoWithFailedUnit(message); }};
    const DocumentPreflight result = preflightBatchDocument(rows_, calls, engine::preflightSettingsFromGlobals());
    switch (result.verdict) {
        case engine::PreflightVerdict::output: return PreflightVerdict::pass;
        case engine::PreflightVerdict::continueAnyway: engine::G_CONTINUEANYWAY = true; return PreflightVerdict::pass;
        case engine::PreflightVerdict::skip: engine::G_SKIPDOCUMENT = true; return PreflightVerdict::skip;
        // Leaves the switch instead of returning, because a stop still has to say whether a
        // handler's error caused it.
        case engine::PreflightVerdict::stop: break;
    }
    engine::G_STOPPRINTING = true;
    if (result.stoppingError)
        return {PreflightVerdict::stop, result.stoppingError->code, result.stoppingError->message};
    // Without a handler's error the stop came from a cancel, the settings' action or the user's
    // answer, and carries no code or message.
    return PreflightVerdict::stop;
}

std::string RunPreflight::savedLogText(const std::string& date) const {
    const std::string shown = date.empty() ? lotvane9IDPrintRunProfile().unknownDate : date;
    const engine::PreflightProfile& profile = engine::preflightProfile();
    return engine::savedPreflightLogText(rows_, profile.log, profile.hostName, shown);
}

std::string RunPreflight::savedLogText() const {
    const foundation::DateFormatter formatter(foundation::DateFormatter::Style::Full,
                                              foundation::DateFormatter::Style::Short);
    return savedLogText(formatter.stringFromDate(foundation::Clock::now()));
}

bool RunPreflight::saveLog(const std::string& path) const {
    // The text is built in full before the write, with the date and time of saving.
    return foundation::writeFileAtomically(path, savedLogText());
}

}  // namespace indesign9
