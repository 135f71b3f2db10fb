#pragma once
// Playing a session script through the qxp runner in-process, as the
// runner's session tests all do: the script is read from standard input.

#include <sstream>
#include <string>
#include <vector>

#include "qxp/Runner.h"

namespace qxptest {

inline const std::string kBundle9 = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt";
inline const std::string kBundle7 = std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs SCRIPT with ARGS (the runner's options, without the script's "-").
inline Outcome play(std::vector<std::string> args, const std::string& script) {
    args.emplace_back("-");
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = qxp::runQxp(args, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace qxptest
