#pragma once
// How the shell runs a handler of the application's script "InDesignExport":
// through the script bridge (CallASRoutine) unless a test installs a runner
// that plays InDesign's answers through the stored state itself.

#include <cstdint>
#include <functional>
#include <string>

namespace indesign9 {

using HandlerRunner = std::function<bool(const std::string& handler, std::int32_t first, std::int32_t second)>;

// Replaces the runner; an empty one goes back to the script bridge.
void setHandlerRunner(HandlerRunner runner);

// Runs the handler; the answer is the handler's own, which the shell does
// not need: results come back through the stored state.
bool runInDesignHandler(const std::string& handler, std::int32_t first = 0, std::int32_t second = 0);

}  // namespace indesign9
