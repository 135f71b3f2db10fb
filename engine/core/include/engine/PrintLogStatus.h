#pragma once
// Output status codes of the print log and the texts the log shows for them.

#include <string>

#include "engine/PrintRunProfile.h"

namespace engine {

namespace status {
inline constexpr long userCanceled = -128;
inline constexpr long ok = 0;
inline constexpr long opening = 1;
inline constexpr long failed = 2;
inline constexpr long fileKept = 3;
inline constexpr long skippedByPreflight = 4;
inline constexpr long stopped = 7;
inline constexpr long printing = 8;
inline constexpr long webLayout = 9;
inline constexpr long saving = 10;
inline constexpr long openFailed = 11;
inline constexpr long notHostDocument = 12;
inline constexpr long library = 13;
inline constexpr long book = 14;
inline constexpr long message = 15;
inline constexpr long preflighting = 16;
inline constexpr long runStopped = 17;
inline constexpr long exportFailed = 18;
}  // namespace status

struct StatusText {
    std::string text;
    // The code asks the run to stop (the user cancelled in the host).
    bool setsCancel = false;
};

// The text stored for `code`. `given` is the caller's text (messages and
// failures), `lastText` / `lastCode` what the row holds now (a stopped run
// extends the last row's text).
StatusText statusTextForCode(long code, const std::string& given, bool simulation, const std::string& lastText,
                             long lastCode, const PrintRunProfile& profile);

// The bundle image shown before a status text; empty for none.
std::string statusIconName(long code, const PrintRunProfile& profile);

}  // namespace engine
