#pragma once
// The print-log window (dialog 22505): the modeless host dialog that shows
// the run's print log (PrintLog.h) while it is open. Its procedure is
// PrintLogWap (XTCallbacks7.h). Closing it at any time detaches it from the
// log, clears its reference before anything else happens (the main dialog
// may be run again from its closing message) and asks a run in progress to
// stop at its next check.

#include <string>

#include "xdk/DialogGroups.h"

namespace xtension7 {

// Print-log dialog items.
namespace printlog {
inline constexpr xdk::DialogItem kClose = 1;
inline constexpr xdk::DialogItem kStop = 2;
inline constexpr xdk::DialogItem kPreflightList = 3;
inline constexpr xdk::DialogItem kPreflightMessage = 6;
inline constexpr xdk::DialogItem kPreflightPicture = 7;
inline constexpr xdk::DialogItem kPreflightQuestion = 8;
inline constexpr xdk::DialogItem kSkipDocument = 9;
inline constexpr xdk::DialogItem kStopPrinting = 10;
inline constexpr xdk::DialogItem kContinueAnyway = 11;
inline constexpr xdk::DialogItem kProgress = 100;
inline constexpr xdk::DialogItem kBackToMainDialog = 101;
inline constexpr xdk::DialogItem kSavePreflight = 102;
inline constexpr xdk::DialogItem kSavePrintLog = 103;
inline constexpr xdk::DialogItem kLog = 200;
inline constexpr xdk::DialogItem kSkippedList = 300;
inline constexpr xdk::DialogItem kOpenSkipped = 302;
inline constexpr xdk::DialogItem kSimulationPicture = 503;
inline constexpr std::int32_t kProgressMessage = 22;
}  // namespace printlog

// The open print-log dialog; nullptr when none is open.
xdk::DialogRef G_PRINTLOGDLG();

// Opens the window modeless on the log (begun by the run) and attaches it.
void BeginPrintLog();
// Command-period in the event queue, else one pending event let through and
// the log's cancel flag answered.
bool IsPrintLogCanceledByUser();
// Writes the report through the host's scratch project and text export
// (ReportDocument7.h): the host asks where; a cancelled panel writes
// nothing.
void SavePrintLog();
// Opens each skipped document that is still there; failures pass silently.
void HandleOpenSkippedFilesInQuarkXPress();

xdk::XTError printLogProcedure(xdk::DialogMessageRec& message);

}  // namespace xtension7
