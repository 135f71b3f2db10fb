/*
 * Runs a named handler of the bundled script with two integers; a missing bundle or script gives
 * false, just like a false answer.
 */
#include "indesign8/UserAction.h"

#include "cf/Bundle.h"
#include "osa/RunHandler.h"

namespace indesign8 {

bool CallASRoutine(const std::string& handlerName, std::int32_t first, std::int32_t second) {
    auto bundle = cf::Bundle::mainBundle();
    if (!bundle) return false;
    const std::string path = bundle->pathForResource(kUserActionScript, "scpt", "Scripts");
    if (path.empty()) return false;
    return osa::runHandler(path, handlerName, first, second).answer;
}

}  // namespace indesign8
