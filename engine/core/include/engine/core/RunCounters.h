#pragma once
// Counters of the output run that the names read: the file sequence number
// (layouts handed to the output in this run) and the session serial numbers
// of rename at print and save to file. Owned and advanced by the run
// (LotvanePrint); read by the naming panels and the slug.
//
// A deliverable keeps its counters in 64 or 32 bits; arithmetic wraps at
// that width, so a huge step never overflows into undefined values.

#include <cstdint>

namespace engine {

enum class CounterWidth { bits64, bits32 };

struct SerialNumbers {
    std::int64_t renameAtPrint = 0;  // first counter
    std::int64_t saveToFile = 0;     // second counter
};

extern std::int32_t G_FILESEQUENCE;
extern SerialNumbers G_SERIALNUMBERS;

// The value as a counter of the width holds it.
std::int64_t wrapCounter(std::int64_t value, CounterWidth width);

// The serial numbers a run starts with (the settings' start values).
SerialNumbers startSerialNumbers(std::int64_t renameStart, std::int64_t saveStart, CounterWidth width);

// Both serial numbers one step on, after each layout handed to the output.
void advanceSerialNumbers(SerialNumbers& serials, std::int64_t renameStep, std::int64_t saveStep, CounterWidth width);

}  // namespace engine
