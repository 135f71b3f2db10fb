// The QuarkXPress 10 build of the XTension: the same sources, its own
// generation data.

#include "xtension9/Generation.h"

namespace xtension9 {

const GenerationTraits& currentGeneration() { return kGeneration8; }

}  // namespace xtension9
