#pragma once
// The preflight of the unit about to be output: asks the facts source for
// the document's missing fonts and each item's facts, judges them with the
// rules, writes the problems into the preflight log and, when there are
// any, decides with the settings (or the user) what becomes of the unit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/PreflightLog.h"
#include "engine/core/PreflightRules.h"
#include "engine/core/PreflightSettings.h"
#include "engine/run/PreflightFactsSource.h"
#include "foundation/Value.h"

namespace engine {

// Problems found in the unit being checked.
extern std::int32_t G_PREFLIGHTERRORCOUNTER;

// What the deliverable tells the preflight about itself.
// The driver's own texts, as each deliverable spells them: the heading row
// of a unit and the question asked of a unit that failed. "%@" stands for
// the parts named beside each, in that order.
struct PreflightUnitTexts {
    std::string layoutHeading;        // the project's name, the layout's name
    std::string layoutFailedAlert;    // the layout as layoutAlertSubject names it
    std::string layoutAlertSubject;   // the layout's name, the project's name
    std::string documentHeading;      // the document's file name
    std::string documentFailedAlert;  // the file name without its extension
    // The question's buttons, in their order: skip the unit, output it
    // anyway, stop the run.
    std::string skipButton, continueButton, stopButton;
};

struct PreflightProfile {
    // The host named in the saved preflight log's header.
    std::string hostName;
    // The texts of the rows and the checks the rules make.
    PreflightRulesProfile rules;
    // The saved log's header and date line.
    PreflightLogTexts log;
    // The units' headings and the question.
    PreflightUnitTexts units;
};
void setPreflightProfile(const PreflightProfile& profile);
const PreflightProfile& preflightProfile();

// What becomes of a checked unit.
enum class PreflightVerdict {
    output,          // no problems, or the settings say to do nothing
    continueAnyway,  // problems, output all the same
    skip,            // problems, the unit is left out
    stop,            // the run ends (also when the user cancelled it)
};

struct PreflightUnit {
    // The heading row above the unit's problems.
    std::string heading;
    // The alert's message when the user is asked what to do.
    std::string failedMessage;
};
// A layout of a project (the project's name without its extension), in the
// installed profile's texts.
PreflightUnit layoutPreflightUnit(const std::string& projectName, const std::string& layoutName);
// A whole document, named by its file name (with its extension); the alert
// names it without the extension, in double quotes.
PreflightUnit documentPreflightUnit(const std::string& fileName);

// The preflight settings as the settings store holds them.
PreflightSettings preflightSettingsFromGlobals();

// What the run lends the preflight while it checks.
struct PreflightRunCalls {
    // The user asked the run to stop; asked before each item.
    std::function<bool()> canceled;
    // A row was added to the log (the table shows it).
    std::function<void()> rowAdded;
    // Between the stages of a long check, so the window can redraw.
    std::function<void()> redraw;
    // Asks what to do with a unit that failed (kPreflightSkipDocument,
    // kPreflightContinueAnyway or kPreflightStopPrinting), as the run's
    // environment asks it (RunEnvironment::askWhatToDoWithFailedUnit). Without
    // it, a unit asked about stops the run.
    std::function<long(const std::string&)> askWhatToDo;
};

// The checks of one unit. A host whose checks answer facts item by item
// gives a PreflightFactsSource and the driver judges them with the rules; a
// host whose checks answer their problems directly (one call per kind of
// check) implements this instead.
class PreflightChecks {
public:
    virtual ~PreflightChecks() = default;
    // Runs the checks the settings ask for and reports each problem, in
    // order, through report. False when the run must stop: the user
    // cancelled it (calls.canceled) or a check found that it cannot go on.
    virtual bool run(const PreflightSettings& settings, const PreflightRunCalls& calls,
                     const std::function<void(const PreflightEntry&)>& report) = 0;
};

class PreflightDriver {
public:
    // source may be nullptr: nothing is then found. rows outlive the driver.
    PreflightDriver(PreflightFactsSource* source, foundation::Array& rows, PreflightRunCalls calls);
    // Checks through the host's own checks; checks and rows outlive the driver.
    PreflightDriver(PreflightChecks& checks, foundation::Array& rows, PreflightRunCalls calls);
    ~PreflightDriver();

    // Checks the current unit and decides what becomes of it; a unit with
    // problems under kPreflightAsk asks the user.
    PreflightVerdict preflight(const PreflightUnit& unit, const PreflightSettings& settings);

private:
    void add(const PreflightEntry& entry);
    long askWhatToDo(const std::string& message);

    // The checks over a facts source, when the driver was given one.
    std::unique_ptr<PreflightChecks> ownChecks_;
    PreflightChecks& checks_;
    PreflightLog log_;
    PreflightRunCalls calls_;
};

}  // namespace engine
