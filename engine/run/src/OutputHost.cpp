#include "engine/run/OutputHost.h"

#include "foundation/ProcessReset.h"

namespace engine {

namespace {
OutputHost* gOutputHost = nullptr;
// Only forgotten: the host belongs to whoever registered it.
const foundation::ProcessResetRegistration gOutputHostReset{"engine.outputhost", foundation::ResetLayer::Product,
                                                            [] { gOutputHost = nullptr; }};
}  // namespace

HostError OutputHost::setDrawingPort(WindowId) { return 0; }

void setOutputHost(OutputHost* host) { gOutputHost = host; }
OutputHost* outputHost() { return gOutputHost; }

}  // namespace engine
