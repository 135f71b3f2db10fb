#pragma once
// The `indesign` runner: starts the InDesign application "Lotvane9ID" from
// its bundle beside the simulated InDesign and plays a session script as the
// user.
//
//   indesign [--home DIR] [--bundle APP] SCRIPT|-
//
// Session scripts hold one user action per line, with the verbs every
// runner shares (session/UserVerbs.h; the README lists them) and these,
// which act on InDesign and on the application as the user or the system
// would:
//
//   launch-indesign [VERSION] [PATH]  InDesign starts (11.0.1 and its release's
//                                     folder by default)
//   quit-indesign [PATH]              InDesign quits
//   open-document PATH                InDesign opens a document; it is front
//   new-document [NAME] [PAGES]       InDesign makes an unsaved document
//   close-document NAME               InDesign closes a document
//   modal-dialog show [TITLE] | hide  InDesign shows or closes a modal dialog
//   fail HANDLER CODE [MESSAGE] | fail HANDLER clear
//                                     a script handler answers InDesign's error
//   front indesign|application        which application is in front
//   quit                              the user quits the application
//   dump window [WINDOW] | state | handlers | alerts | panels | sounds | beeps | events | context-menu
//
// --home takes a relative folder too: HOME is made absolute from the
// current folder.
//
// Lines at the top that answer alerts and panels, hold keys, or act on
// InDesign run before the application starts, so that the start meets them.
//
// Exit status: 0 when every line ran, 1 when the script failed (the message
// names the line), 2 for wrong arguments or an application that cannot start.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "session/Script.h"

namespace indesignrunner {

using session::Command;

const session::Grammar& sessionGrammar();

struct RunnerOptions {
    std::string home;
    std::string bundle;  // the application's ".app" folder; the build's by default
    std::string script;  // a path, or "-" for standard input
};

std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error);
std::string usage();

// What `dump state` prints: what the application knows of InDesign, its
// message line and its package folder.
std::string describeState();

int runSession(const RunnerOptions& options, const std::vector<Command>& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName = "session");

// The whole program: arguments, script, session.
int runIndesignRunner(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace indesignrunner
