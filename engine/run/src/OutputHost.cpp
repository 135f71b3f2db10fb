#include "engine/OutputHost.h"

namespace engine {

namespace {
OutputHost* gOutputHost = nullptr;
}

HostError OutputHost::setDrawingPort(WindowId) { return 0; }

void setOutputHost(OutputHost* host) { gOutputHost = host; }
OutputHost* outputHost() { return gOutputHost; }

}  // namespace engine
