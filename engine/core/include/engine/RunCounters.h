#pragma once
// Counters of the output run that the names read: the file sequence number
// (layouts handed to the output in this run) and the session serial numbers
// of rename at print and save to file. Owned and advanced by the run
// (LotvanePrint); read by the naming panels and the slug.

#include <cstdint>

namespace engine {

struct SerialNumbers {
    std::int64_t renameAtPrint = 0;  // first counter
    std::int64_t saveToFile = 0;     // second counter
};

extern std::int32_t G_FILESEQUENCE;
extern SerialNumbers G_SERIALNUMBERS;

}  // namespace engine
