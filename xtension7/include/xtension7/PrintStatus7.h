#pragma once
// The output status codes of this generation's print log, as the engine's
// status table (engine/core/PrintLogStatus.h): each code's text and the role
// the run sets it for. Codes without a row (5, 6, 16 and above) show no text.

#include <string>

#include "engine/core/PrintLogStatus.h"

namespace xtension7 {

namespace status7 {
inline constexpr long kOK = 0;
inline constexpr long kOpening = 1;
inline constexpr long kFailed = 2;  // "Failed: " and the caller's text
inline constexpr long kFileExists = 3;
inline constexpr long kSkipped = 4;
inline constexpr long kStopped = 7;
inline constexpr long kPrinting = 8;
inline constexpr long kWebLayout = 9;
inline constexpr long kSaving = 10;
inline constexpr long kOpenFailed = 11;
inline constexpr long kNotHostDocument = 12;
inline constexpr long kLibrary = 13;
inline constexpr long kBook = 14;
inline constexpr long kMessage = 15;  // the caller's text alone
}  // namespace status7

const engine::StatusTable& statusTable7();

// The text the log shows for a code (`given` for codes 2 and 15).
std::string statusText7(long code, const std::string& given);

}  // namespace xtension7
