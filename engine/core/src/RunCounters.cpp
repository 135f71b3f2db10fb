/*
 * Keeps the run's file sequence and its two serial numbers, and does their arithmetic at the width
 * of the chosen counter. Starting and advancing both go through wrapCounter, so a stored serial
 * number always fits that width. The globals return to zero with the process reset.
 */
#include "engine/core/RunCounters.h"

#include "foundation/ProcessReset.h"

namespace engine {

std::int32_t G_FILESEQUENCE = 0;
SerialNumbers G_SERIALNUMBERS;

std::int64_t wrapCounter(std::int64_t value, CounterWidth width) {
    // Keeps the low 32 bits and reads them as signed: 2147483648 becomes -2147483648.
    if (width == CounterWidth::bits32) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return value;
}

SerialNumbers startSerialNumbers(std::int64_t renameStart, std::int64_t saveStart, CounterWidth width) {
    return SerialNumbers{wrapCounter(renameStart, width), wrapCounter(saveStart, width)};
}

void advanceSerialNumbers(SerialNumbers& serials, std::int64_t renameStep, std::int64_t saveStep, CounterWidth width) {
    auto add = [width](std::int64_t a, std::int64_t b) {
        // Added as unsigned numbers, because overflow of signed ones is undefined.
        return wrapCounter(static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b)),
                           width);
    };
    serials.renameAtPrint = add(serials.renameAtPrint, renameStep);
    serials.saveToFile = add(serials.saveToFile, saveStep);
}

namespace {
const foundation::ProcessResetRegistration gRunCountersReset{"engine.runcounters", foundation::ResetLayer::Product, [] {
                                                                 G_FILESEQUENCE = 0;
                                                                 G_SERIALNUMBERS = SerialNumbers{};
                                                             }};
}  // namespace

}  // namespace engine
