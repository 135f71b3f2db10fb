#pragma once
// The script return record: the code and message a script handler leaves for
// the application (+[Print SetReturnRecord:message:]). Process-wide, kept
// until it is set again; the bridge's record calls (ScriptBridge.h) preset it
// before each record handler so that a failed call never reads as another
// handler's success.

#include <cstdint>
#include <optional>
#include <string>

namespace scriptbridge {

// 0 is success; anything else an output status code or a count, as the
// handler's contract says. Read it right after the call returns.
extern std::int32_t gReturnErrorCodeFromApplescript;

// The status of a script call that failed, and its text.
inline constexpr std::int32_t kScriptErrorCode = 12;
inline constexpr const char* kScriptErrorMessage = "Can't open document. AppleScript error.";

// Stores the code and a copy of the message. Without a message (nil) the
// code becomes kScriptErrorCode and the message "".
void SetReturnRecord(std::int32_t code, const std::optional<std::string>& message);

// A copy of the record's message: it stays valid whatever runs next.
std::string GetReturnedErrorMessageString();

}  // namespace scriptbridge
