/*
 * Runs a named InDesign handler with two integers, through an installed runner if there is one and
 * otherwise through CallASRoutine with the export script. Setting an empty runner, as a process
 * reset does, brings back the script route.
 */
#include "indesign9/ScriptHandlers.h"

#include "foundation/ProcessReset.h"
#include "indesign9/ScriptBridge.h"

namespace indesign9 {

namespace {

HandlerRunner& runner() {
    static HandlerRunner installed;
    static const foundation::ProcessResetRegistration reset{"indesign9.handlerrunner", foundation::ResetLayer::Product,
                                                            [] { runner() = nullptr; }};
    return installed;
}

}  // namespace

void setHandlerRunner(HandlerRunner r) { runner() = std::move(r); }

bool runInDesignHandler(const std::string& handler, std::int32_t first, std::int32_t second) {
    // Copied: a handler may replace the runner while it runs.
    const HandlerRunner run = runner();
    if (run) return run(handler, first, second);
    return CallASRoutine(handler, first, second, kInDesignExportScript);
}

}  // namespace indesign9
