#pragma once
// Text helpers shared by the scripted user's actions and its queued steps,
// so that the log lines and errors of both quote names the same way.

#include <string>

namespace cocoa::detail {

inline std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace cocoa::detail
