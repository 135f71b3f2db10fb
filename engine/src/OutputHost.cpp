/*
 * Keeps one process-wide output host pointer, null until set, never deleted here.
 */
#include "engine/OutputHost.h"

namespace engine {

namespace {
OutputHost* gOutputHost = nullptr;
}

void setOutputHost(OutputHost* host) { gOutputHost = host; }
OutputHost* outputHost() { return gOutputHost; }

}  // namespace engine
