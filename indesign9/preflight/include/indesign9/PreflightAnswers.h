#pragma once
// What the answers of the preflight handlers mean, as plain data: the rows a
// list of names or a count gives, and whether a handler's record says the
// check itself failed. Nothing here calls a script.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/PreflightRules.h"

namespace indesign9 {

// InDesign's errors that end the run when a check meets them: the user
// cancelled, InDesign is gone, a modal dialog blocks InDesign.
inline constexpr std::int32_t kUserCanceledError = -128;
inline constexpr std::int32_t kInDesignGoneError = -609;
inline constexpr std::int32_t kModalDialogShowingError = 30486;

// A font name as the log shows it: "Unknown" for an empty name, every tab a
// space and every run of spaces one space.
std::string missingFontDisplayName(const std::string& name);

// One row per name under the label; an empty name shows as "Unknown".
std::vector<engine::PreflightEntry> nameListEntries(const std::string& label, const std::vector<std::string>& names);
// One row per missing font, with the names cleaned as above.
std::vector<engine::PreflightEntry> missingFontEntries(const std::vector<std::string>& names);

// What a check handler's record says about the check.
enum class CheckOutcome {
    answered,  // the check ran; its lists or count hold the answer
    failed,    // the check could not run: the document does not pass
    stopsRun,  // the check met an error that ends the run
};
// A list check answers 0 when it ran; any other code is its error.
CheckOutcome listCheckOutcome(std::int32_t code);
// The overflow check's code is its count of overflowing frames, with no
// message. A negative code, a code with a message (InDesign's error, or the
// failed call's 12) and the codes of the errors that end the run are
// errors, never a count.
CheckOutcome countCheckOutcome(std::int32_t code, const std::string& message);

// The row of a check that could not run: which check, the handler's message
// and its code.
engine::PreflightEntry failedCheckEntry(const std::string& checkName, std::int32_t code, const std::string& message);

}  // namespace indesign9
