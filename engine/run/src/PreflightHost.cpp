/*
 * Keeps one process-wide host pointer, which is not owned and starts null.
 */
#include "engine/PreflightHost.h"

namespace engine {

namespace {
PreflightHost* gPreflightHost = nullptr;
}

void setPreflightHost(PreflightHost* host) { gPreflightHost = host; }
PreflightHost* preflightHost() { return gPreflightHost; }

}  // namespace engine
