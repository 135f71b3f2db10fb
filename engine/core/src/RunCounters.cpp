#include "engine/RunCounters.h"

namespace engine {

std::int32_t G_FILESEQUENCE = 0;
SerialNumbers G_SERIALNUMBERS;

}  // namespace engine
