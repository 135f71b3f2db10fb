#pragma once
// The preflight in the XTension: its host queries over the groups bound at
// setup, its rows in the print-log window's preflight list, the question
// asked through the window's Skip Document, Stop Printing and Continue
// Anyway buttons, and the saved report.

namespace xtension7 {

// The preflight of the current layout, for the batch (BatchPrintCalls):
// status7::kOK, kSkipped or kStopped.
long RunPreflightOfCurrentLayout();
// A new run's preflight list: the rows of the last run are forgotten.
void BeginPreflightList();
// Writes the report through the host's scratch project and text export
// (ReportDocument7.h): the host asks where; a cancelled panel writes nothing;
// a scratch project the host cannot make says "Cannot save results.".
void SavePreflightResults();

}  // namespace xtension7
