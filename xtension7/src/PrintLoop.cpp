#include "xtension7/PrintLoop.h"

namespace xtension7 {

// Outputs nothing yet: the main dialog can already hand its batch over.
void PrintLoop() {}

}  // namespace xtension7
