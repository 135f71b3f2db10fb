// The harness's script: its one handler hands control back to the harness
// through the class "FuzzScript", so that the harness's calls are made from
// inside a running script.
#include "osa/ClassMethods.h"
#include "osa/ScriptModule.h"

#include <cstdint>

namespace {

bool run(std::int32_t, std::int32_t) {
    osa::callClassMethod("FuzzScript", "Run", {});
    return true;
}

const osa::HandlerEntry handlers[] = {{"run", run}};

}  // namespace

OSA_SCRIPT_HANDLERS(handlers)
