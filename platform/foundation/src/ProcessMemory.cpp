/*
 * Tunes glibc malloc for the whole process, reporting success only if both settings were accepted.
 */
#include "foundation/ProcessMemory.h"

#include <malloc.h>

namespace foundation {

bool keepFreedMemoryForReuse() {
    const bool trim = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
    const bool mmap = mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
    return trim && mmap;
}

}  // namespace foundation
