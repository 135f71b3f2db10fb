/*
 * Makes the shared sources run with the generation-9 names, kit version and profiles.
 */
#include "xtension9/Generation.h"

namespace xtension9 {

const GenerationTraits& currentGeneration() { return kGeneration9; }

}  // namespace xtension9
