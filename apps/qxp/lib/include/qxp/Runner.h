#pragma once
// The `qxp` runner: starts the simulated QuarkXPress with the options given,
// loads the XTensions and plays a session script as the user.
//
//   qxp [--version V] [--home DIR] [--app-folder DIR] [--xtensions DIR]
//       [--xtension BUNDLE]... [--without NAME]... [--without-group ID]...
//       [--dialog-codes N] [--printer NAME[:ps|:nops]|none]... [--trace] SCRIPT|-
//
// Exit status: 0 when every line ran, 1 when the script failed (the message
// names the line), 2 for wrong arguments.

#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "qxp/SessionScript.h"
#include "xdk/Activation.h"

namespace qxp {

struct RunnerOptions {
    std::string version;                    // profile key; the default host when empty
    std::string home;                       // HOME for the session; unchanged when empty
    std::string applicationFolder;          // the simulated application folder
    std::string xtensionsFolder;            // load from here instead of <app>/XTensions
    std::vector<std::string> xtensions;     // bundles loaded by path (then the folder is not read)
    std::set<std::string> withheld;         // other XTensions withheld
    std::set<xdk::GroupID> withheldGroups;  // host function groups the host does not offer
    std::optional<int> dialogCodes;         // dialog codes the host hands out in all; unset: any number
    // "NAME", "NAME:ps", "NAME:nops" (the first is current), or "none":
    // no printer at all. Empty: the host's one PostScript printer.
    std::vector<std::string> printers;
    bool trace = false;  // print the host trace at the end
    std::string script;  // a path, or "-" for standard input
};

// Parses the command line (without the program name).
std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error);

std::string usage();

// Runs a parsed script with the options; messages go to `out` and `err`.
int runSession(const RunnerOptions& options, const SessionScript& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName = "session");

// The whole program: arguments, script, session.
int runQxp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qxp
