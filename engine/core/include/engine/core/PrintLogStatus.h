#pragma once
// Output status codes of the print log and the texts the log shows for them.
// The texts are data: each deliverable supplies its table (StatusTable), and
// the host's name is a parameter of the texts that name it.

#include <string>
#include <vector>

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

// How a row of the table makes its text.
enum class StatusTextKind {
    fixed,               // the row's text; "%@" is the host's name
    given,               // the caller's text (messages)
    withGiven,           // the row's text with "%@" the caller's text (failures)
    hiddenInSimulation,  // the row's text, or "" in a simulation (work in progress)
    extendsLastRow,      // the last row's text with the row's text ("%@" the last text),
                         // unless the last row already says the run stopped
    cancels,             // no text: the user cancelled in the host, the run stops
    fixedCancels,        // the row's text, and the run stops (the host can go on no more)
};

// The image shown before a status text.
enum class StatusIcon { none, completed, warning, exclamation };

struct StatusRow {
    long code = 0;
    StatusTextKind kind = StatusTextKind::fixed;
    std::string text;
    StatusIcon icon = StatusIcon::exclamation;
};

struct StatusTable {
    std::vector<StatusRow> rows;
    // A code without a row: the caller's text and the code ("%@ (%li)").
    std::string numberedFormat;
    // The host's name, as the texts that name it show it.
    std::string hostName;
    // Codes are shown as 32-bit numbers.
    bool counters32Bit = false;

    const StatusRow* find(long code) const;
};

struct StatusText {
    std::string text;
    // The code asks the run to stop (the user cancelled in the host).
    bool setsCancel = false;
};

// The text stored for `code`. `given` is the caller's text (messages and
// failures), `lastText` / `lastCode` what the row holds now (a stopped run
// extends the last row's text).
StatusText statusTextForCode(long code, const std::string& given, bool simulation, const std::string& lastText,
                             long lastCode, const StatusTable& table);

// The image of a code; exclamation for a code without a row.
StatusIcon statusIcon(long code, const StatusTable& table);

}  // namespace engine
