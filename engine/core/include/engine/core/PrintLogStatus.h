#pragma once
// Output status codes of the print log and the texts the log shows for them.
// The texts are data: each deliverable supplies its table (StatusTable), and
// the host's name is a parameter of the texts that name it.

#include <string>
#include <vector>

namespace engine {

// What a status means to the run. The run sets its statuses by meaning; each
// deliverable's table gives the code and text of every meaning it uses, in
// its own numbering, and may hold rows of its own (none).
enum class StatusRole {
    none,
    userCanceled,        // the user cancelled in the host
    ok,                  // a unit was output (0 in every numbering: no error)
    opening,             // a list document is being opened
    failed,              // a failure with the caller's text
    fileKept,            // an existing file was kept
    skippedByPreflight,  // the preflight said skip
    stopped,             // the run stopped before or at this unit
    printing,            // work in progress
    webLayout,           // a layout that cannot be printed
    saving,              // work in progress
    openFailed,          // a list document could not be opened
    notHostDocument,     // the file is not the host's document
    library,             // the file is a library
    book,                // the file is a book
    message,             // the caller's text alone
    preflighting,        // work in progress
    runStopped,          // the last row of a cancelled run
    exportFailed,        // the output file cannot be made
};

// The code of success in every numbering; a print-log row with another code
// counts as failed.
inline constexpr long kStatusOk = 0;

// The codes that every deliverable's numbering gives the same meaning. Each
// deliverable's table still holds their rows (texts and icons), and names
// its own codes beside these.
namespace status {
inline constexpr long userCanceled = -128;
inline constexpr long ok = kStatusOk;
inline constexpr long opening = 1;
inline constexpr long failed = 2;
inline constexpr long fileKept = 3;
inline constexpr long skippedByPreflight = 4;
inline constexpr long stopped = 7;
inline constexpr long printing = 8;
inline constexpr long webLayout = 9;
inline constexpr long saving = 10;
inline constexpr long openFailed = 11;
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
    StatusRole role = StatusRole::none;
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
    const StatusRow* find(StatusRole role) const;
    // The code of the row with `role`; a table without one is a fault of
    // the deliverable's profile (std::logic_error, caught by its tests).
    long code(StatusRole role) const;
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
