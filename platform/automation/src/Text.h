#pragma once
// Text helpers shared by the scripted user's verbs, answers and steps, so
// that log lines and errors quote names the same way.

#include <string>
#include <vector>

namespace automation::detail {

inline std::string quoted(const std::string& s) { return "\"" + s + "\""; }

inline std::string joinTitles(const std::vector<std::string>& titles) {
    std::string out;
    for (const auto& t : titles) out += (out.empty() ? "" : ", ") + quoted(t);
    return "[" + out + "]";
}

}  // namespace automation::detail
