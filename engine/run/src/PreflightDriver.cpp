#include "engine/PreflightDriver.h"

#include "cocoa/Alert.h"
#include "cocoa/Application.h"
#include "engine/LotvaneGlobals.h"
#include "engine/PreflightRules.h"
#include "engine/TextFormat.h"
#include "foundation/ProcessReset.h"

namespace engine {

std::int32_t G_PREFLIGHTERRORCOUNTER = 0;

namespace {
const foundation::ProcessResetRegistration gErrorCounterReset{
    "engine.preflightcounter", foundation::ResetLayer::Product, [] { G_PREFLIGHTERRORCOUNTER = 0; }};
}  // namespace

namespace {

const char* const kLayoutHeading = "Project: %@; Layout: %@";
const char* const kLayoutFailedAlert = "The layout %@ did not pass preflight.";
const char* const kLayoutAlertSubject = "\"%@\" (project: %@)";
const char* const kSkipDocumentButton = "Skip Document";
const char* const kContinueAnywayButton = "Continue Anyway";
const char* const kStopPrintingButton = "Stop Printing";

PreflightProfile& profileStorage() {
    static PreflightProfile profile;
    static const foundation::ProcessResetRegistration reset{"engine.preflightprofile", foundation::ResetLayer::Product,
                                                            [] { profile = PreflightProfile{}; }};
    return profile;
}

}  // namespace

void setPreflightProfile(const PreflightProfile& profile) { profileStorage() = profile; }
const PreflightProfile& preflightProfile() { return profileStorage(); }

PreflightUnit layoutPreflightUnit(const std::string& projectName, const std::string& layoutName) {
    return PreflightUnit{formatText(kLayoutHeading, {projectName, layoutName}),
                         formatText(kLayoutFailedAlert, {formatText(kLayoutAlertSubject, {layoutName, projectName})})};
}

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

long askWhatToDoWithFailedUnit(const std::string& message) {
    cocoa::Application::shared().activateIgnoringOtherApps(true);
    cocoa::Alert alert;
    alert.setAlertStyle(cocoa::AlertStyle::critical);
    alert.setMessageText(message);
    alert.setInformativeText("");
    alert.addButtonWithTitle(kSkipDocumentButton);
    alert.addButtonWithTitle(kContinueAnywayButton);
    alert.addButtonWithTitle(kStopPrintingButton);
    switch (alert.runModal()) {
        case cocoa::AlertFirstButtonReturn: return kPreflightSkipDocument;
        case cocoa::AlertSecondButtonReturn: return kPreflightContinueAnyway;
        default: return kPreflightStopPrinting;
    }
}

PreflightDriver::PreflightDriver(PreflightFactsSource* source, foundation::Array& rows, PreflightRunCalls calls)
    : source_(source), log_(rows), calls_(std::move(calls)) {}

void PreflightDriver::add(const PreflightEntry& entry) {
    log_.add(entry);
    G_PREFLIGHTERRORCOUNTER = log_.problems();
    if (calls_.rowAdded) calls_.rowAdded();
}

bool PreflightDriver::checkItems(const PreflightSettings& settings) {
    for (const PreflightItemRef item : source_->itemsOfCurrentLayout()) {
        if (calls_.canceled && calls_.canceled()) return false;
        const std::optional<PreflightItemFacts> facts = source_->itemFacts(item);
        // An item the host cannot describe cannot be judged.
        if (!facts) continue;
        const PreflightItemCalls itemCalls{
            [&] { return source_->updatePicture(item); },
            [&](const std::string& name) { return source_->findFont(name); },
        };
        for (const PreflightEntry& entry : itemEntries(*facts, settings, itemCalls)) add(entry);
    }
    return true;
}

PreflightVerdict PreflightDriver::preflight(const PreflightUnit& unit, const PreflightSettings& settings) {
    G_PREFLIGHTERRORCOUNTER = 0;
    log_.beginUnit(unit.heading);

    if (source_ && settings.missingFonts)
        for (const PreflightEntry& entry : missingFontEntries(source_->missingFonts(), settings)) add(entry);
    if (calls_.redraw) calls_.redraw();
    if (source_ && !checkItems(settings)) return PreflightVerdict::stop;
    if (calls_.redraw) calls_.redraw();

    if (log_.problems() < 1) return PreflightVerdict::output;
    long action = settings.whatToDo;
    if (action == kPreflightAsk) action = askWhatToDoWithFailedUnit(unit.failedMessage);
    switch (action) {
        case kPreflightContinueAnyway: return PreflightVerdict::continueAnyway;
        case kPreflightStopPrinting: return PreflightVerdict::stop;
        case kPreflightSkipDocument: return PreflightVerdict::skip;
        default: return PreflightVerdict::output;
    }
}

}  // namespace engine
