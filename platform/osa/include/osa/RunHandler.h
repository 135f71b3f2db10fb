#pragma once
// Running one handler of a compiled script (ScriptModule.h).
//
// Contract:
// - Main thread only. The call is synchronous: it runs the handler with the
//   two integers in the order given, on the script's globals as a fresh load
//   of the file would have them. The file is loaded at its first call and
//   kept; a file written anew at the path is loaded anew.
// - Re-entrant: a handler may call back into the application (ClassMethods.h),
//   which may run another handler, of the same script or another; the inner
//   call starts from fresh globals too, and the outer call finds its own
//   again when the inner one returns.
// - Handler names are matched without regard to case (script handler names
//   are all lower case).
// - Failure leaves nothing behind: a missing or unloadable script file, an
//   unknown handler, or an error raised inside the handler answer NO (and say
//   which in HandlerOutcome); what the handler did before its error stays done.

#include <cstdint>
#include <string>

namespace osa {

enum class HandlerOutcome {
    answered,          // the handler ran to its end; `answer` is what it answered
    scriptMissing,     // no file at the path
    scriptUnloadable,  // the file is no loadable script module
    unknownHandler,    // the script has no handler of that name
    handlerError,      // the handler raised an error
};

struct HandlerResult {
    HandlerOutcome outcome = HandlerOutcome::scriptMissing;
    bool answer = false;  // false unless outcome is answered
    std::string error;    // what went wrong, for traces; empty when answered

    bool ran() const { return outcome == HandlerOutcome::answered; }
};

// Runs `handler` of the script at `scriptPath` with (first, second).
HandlerResult runHandler(const std::string& scriptPath, const std::string& handler, std::int32_t first,
                         std::int32_t second);

// The handler's answer read as a boolean: NO for any failure.
inline bool callHandler(const std::string& scriptPath, const std::string& handler, std::int32_t first,
                        std::int32_t second) {
    return runHandler(scriptPath, handler, first, second).answer;
}

// How deep handler calls are nested right now (0 outside any call).
int handlerCallDepth();

}  // namespace osa
