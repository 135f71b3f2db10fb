/*
 * Turns what the check handlers gave back into log rows and a three-way outcome, touching no
 * shared state. A caller first sorts the record with listCheckOutcome or countCheckOutcome, then
 * builds rows from the names when the check was answered, or a single failedCheckEntry row when it
 * was not. Both outcome functions use the same test for the codes that end the run.
 */
#include "indesign9/PreflightAnswers.h"

namespace indesign9 {

namespace {

const char* const kUnknownName = "Unknown";
const char* const kMissingFont = "Missing Font: ";
const char* const kFailedCheck = "Preflight Check Failed: ";

bool stopsRun(std::int32_t code) {
    return code == kUserCanceledError || code == kInDesignGoneError || code == kModalDialogShowingError;
}

}  // namespace

std::string missingFontDisplayName(const std::string& name) {
    if (name.empty()) return kUnknownName;
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        const char ch = c == '\t' ? ' ' : c;
        // Comparing with the last kept character shortens a run of any length in one pass. Tabs
        // are already spaces here, so "A\t\t \tB" gives "A B"; a leading or trailing run still
        // keeps one space.
        if (ch == ' ' && !shown.empty() && shown.back() == ' ') continue;
        shown.push_back(ch);
    }
    return shown;
}

std::vector<engine::PreflightEntry> nameListEntries(const std::string& label, const std::vector<std::string>& names) {
    std::vector<engine::PreflightEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) entries.push_back({label, name.empty() ? kUnknownName : name});
    return entries;
}

std::vector<engine::PreflightEntry> missingFontEntries(const std::vector<std::string>& names) {
    std::vector<engine::PreflightEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) entries.push_back({kMissingFont, missingFontDisplayName(name)});
    return entries;
}

CheckOutcome listCheckOutcome(std::int32_t code) {
    if (code == 0) return CheckOutcome::answered;
    return stopsRun(code) ? CheckOutcome::stopsRun : CheckOutcome::failed;
}

CheckOutcome countCheckOutcome(std::int32_t code, const std::string& message) {
    // Tested before the sign and the message: 30486 without a message would otherwise pass as a
    // count of 30486 frames.
    if (stopsRun(code)) return CheckOutcome::stopsRun;
    return code < 0 || !message.empty() ? CheckOutcome::failed : CheckOutcome::answered;
}

engine::PreflightEntry failedCheckEntry(const std::string& checkName, std::int32_t code, const std::string& message) {
    std::string detail = checkName;
    if (!message.empty()) detail += ": " + message;
    detail += " (" + std::to_string(code) + ")";
    return {kFailedCheck, detail};
}

}  // namespace indesign9
