/*
 * Checks a layout or document before output and turns the problems found into a verdict. preflight
 * begins the unit in the log and runs the checks, whose entries come back through add to be logged
 * and counted. The checks are either supplied by the caller or built here around a facts source,
 * whose answers are judged by the rules. Texts and rules come from one process-wide profile, which
 * has to be set before units are built or checked.
 */
#include "engine/run/PreflightDriver.h"

#include "engine/core/LotvaneGlobals.h"
#include "engine/core/PreflightRules.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "foundation/TextFormat.h"

namespace engine {

std::int32_t G_PREFLIGHTERRORCOUNTER = 0;

namespace {
const foundation::ProcessResetRegistration gErrorCounterReset{
    "engine.preflightcounter", foundation::ResetLayer::Product, [] { G_PREFLIGHTERRORCOUNTER = 0; }};
}  // namespace

namespace {

// Function-local statics are built on first use, so a caller running during static initialisation
// still gets a constructed profile. Setting and resetting assign in place: references from
// preflightProfile stay valid, but their content changes.
PreflightProfile& profileStorage() {
    static PreflightProfile profile;
    static const foundation::ProcessResetRegistration reset{"engine.preflightprofile", foundation::ResetLayer::Product,
                                                            [] { profile = PreflightProfile{}; }};
    return profile;
}

}  // namespace

void setPreflightProfile(const PreflightProfile& profile) { profileStorage() = profile; }
const PreflightProfile& preflightProfile() { return profileStorage(); }

// The heading takes project then layout, the alert's subject layout then project. The subject is
// formatted first and then inserted into the alert text.
PreflightUnit layoutPreflightUnit(const std::string& projectName, const std::string& layoutName) {
    const PreflightUnitTexts& t = preflightProfile().units;
    return PreflightUnit{
        foundation::formatText(t.layoutHeading, {projectName, layoutName}),
        foundation::formatText(t.layoutFailedAlert,
                               {foundation::formatText(t.layoutAlertSubject, {layoutName, projectName})})};
}

// The heading keeps the extension and the alert drops it: "Flyer.doc" is shown as "Flyer.doc" and
// "Flyer".
PreflightUnit documentPreflightUnit(const std::string& fileName) {
    const PreflightUnitTexts& t = preflightProfile().units;
    return PreflightUnit{foundation::formatText(t.documentHeading, {fileName}),
                         foundation::formatText(t.documentFailedAlert, {foundation::withoutPathExtension(fileName)})};
}

// Takes a copy of the globals, so a value changed during a check does not affect the settings
// already handed out.
PreflightSettings preflightSettingsFromGlobals() {
    PreflightSettings s;
    s.textOverflows = GlobalsAccess::boolGlobal("preflightTextOverflows");
    s.missingFonts = GlobalsAccess::boolGlobal("preflightMissingFonts");
    s.suppressedImages = GlobalsAccess::boolGlobal("preflightSuppressedImages");
    s.rgb = GlobalsAccess::boolGlobal("preflightRGB");
    s.missingFontsInEPS = GlobalsAccess::boolGlobal("preflightMissingFontsInEPS");
    s.missingLinks = GlobalsAccess::boolGlobal("preflightMissingLinks");
    s.modifiedLinks = GlobalsAccess::boolGlobal("preflightModifiedLinks");
    s.autoUpdateModified = GlobalsAccess::boolGlobal("preflightAutoUpdateModified");
    s.hairlines = GlobalsAccess::boolGlobal("preflightHairlines");
    s.lowResolution = GlobalsAccess::boolGlobal("preflightLowResolution");
    s.resolutionAmount = GlobalsAccess::intGlobal("preflightResolutionAmount");
    s.whatToDo = static_cast<long>(GlobalsAccess::intGlobal("preflightWhatToDoType"));
    return s;
}

namespace {

// The host's facts, item by item, judged by the rules: the missing fonts
// first, then each item of the layout.
class FactsSourceChecks final : public PreflightChecks {
public:
    // The source may be null: run then reports nothing and returns true, so the check itself adds
    // no problem.
    explicit FactsSourceChecks(PreflightFactsSource* source) : source_(source) {}

    bool run(const PreflightSettings& settings, const PreflightRunCalls& calls,
             const std::function<void(const PreflightEntry&)>& report) override {
        if (source_ && settings.missingFonts)
            for (const PreflightEntry& entry :
                 missingFontEntries(source_->missingFonts(), settings, preflightProfile().rules))
                report(entry);
        // Shows the font entries before the items, which may take longer, are gone through. Cancel
        // is first asked in checkItems, so the font step always completes.
        if (calls.redraw) calls.redraw();
        if (source_ && !checkItems(settings, calls, report)) return false;
        if (calls.redraw) calls.redraw();
        return true;
    }

private:
    // False when the run was cancelled in between.
    bool checkItems(const PreflightSettings& settings, const PreflightRunCalls& calls,
                    const std::function<void(const PreflightEntry&)>& report) {
        for (const PreflightItemRef item : source_->itemsOfCurrentLayout()) {
            // Asked between items, so an item under way is finished and entries reported before
            // the cancel stay in the log.
            if (calls.canceled && calls.canceled()) return false;
            const std::optional<PreflightItemFacts> facts = source_->itemFacts(item);
            // An item the host cannot describe cannot be judged.
            if (!facts) continue;
            // Through these calls the rules can act on the host while judging. They capture the
            // loop's item by reference, so they must not be kept beyond this iteration.
            const PreflightItemCalls itemCalls{
                [&] { return source_->updatePicture(item); },
                [&](const std::string& name) { return source_->findFont(name); },
            };
            for (const PreflightEntry& entry : itemEntries(*facts, settings, itemCalls, preflightProfile().rules))
                report(entry);
        }
        return true;
    }

    PreflightFactsSource* source_;
};

}  // namespace

// checks_ refers to the object that ownChecks_ holds, so ownChecks_ must be declared first in the
// class: members are initialised in declaration order.
PreflightDriver::PreflightDriver(PreflightFactsSource* source, foundation::Array& rows, PreflightRunCalls calls)
    : ownChecks_(std::make_unique<FactsSourceChecks>(source)),
      checks_(*ownChecks_),
      log_(rows),
      calls_(std::move(calls)) {}

// Here the checks belong to the caller and must outlive the driver; ownChecks_ stays empty.
PreflightDriver::PreflightDriver(PreflightChecks& checks, foundation::Array& rows, PreflightRunCalls calls)
    : checks_(checks), log_(rows), calls_(std::move(calls)) {}

PreflightDriver::~PreflightDriver() = default;

void PreflightDriver::add(const PreflightEntry& entry) {
    log_.add(entry);
    // Copied rather than incremented, so the log alone decides what counts as a problem. It is
    // done before rowAdded, so that callback already sees the new count.
    G_PREFLIGHTERRORCOUNTER = log_.problems();
    if (calls_.rowAdded) calls_.rowAdded();
}

long PreflightDriver::askWhatToDo(const std::string& message) {
    // Nobody to ask: a unit that failed is not output unasked.
    if (!calls_.askWhatToDo) return kPreflightStopPrinting;
    return calls_.askWhatToDo(message);
}

PreflightVerdict PreflightDriver::preflight(const PreflightUnit& unit, const PreflightSettings& settings) {
    G_PREFLIGHTERRORCOUNTER = 0;
    log_.beginUnit(unit.heading);

    // A canceled check stops the unit whatever was found so far, without consulting whatToDo.
    if (!checks_.run(settings, calls_, [this](const PreflightEntry& entry) { add(entry); }))
        return PreflightVerdict::stop;

    if (log_.problems() < 1) return PreflightVerdict::output;
    // Reached from the first problem on. Only the ask setting puts the question; the other
    // settings decide without the user.
    long action = settings.whatToDo;
    if (action == kPreflightAsk) action = askWhatToDo(unit.failedMessage);
    switch (action) {
        case kPreflightContinueAnyway: return PreflightVerdict::continueAnyway;
        case kPreflightStopPrinting: return PreflightVerdict::stop;
        case kPreflightSkipDocument: return PreflightVerdict::skip;
        // An action other than the three above, whether from the settings or from the answer,
        // outputs the unit despite its problems.
        default: return PreflightVerdict::output;
    }
}

}  // namespace engine
