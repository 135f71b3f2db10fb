#pragma once
// The `installer` runner: starts an installer application from its bundle
// and plays a session script as the user.
//
//   installer [--home DIR] [--running APP]... BUNDLE SCRIPT|-
//
// BUNDLE is an installer's ".app" folder, or a build name
// ("Lotvane9XTInstaller") looked up in the bundle folder of the build.
// --running marks a host application as running from the start.
//
// Session scripts hold one user action per line, with the verbs every
// runner shares (session/UserVerbs.h; the README lists them). Answers are
// given before the action that raises the question. The installer's own
// verbs:
//
//   choose PATH            the next open panel picks PATH (the host
//                          application, or a folder when asked for one)
//   running APP / quit APP another application starts or quits
//   dump [window|alerts|panels|sounds|beeps|events|finder|context-menu]
//                          prints what the user sees
//
// Exit status: 0 when every line ran, 1 when the script failed (the message
// names the line), 2 for wrong arguments or an installer that cannot start.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "session/Script.h"

namespace installer {

using session::Command;
using session::ScriptError;

// The installer runner's verbs and their arguments.
const session::Grammar& sessionGrammar();

// Parses a whole script before anything runs; the first error stops it.
std::optional<std::vector<Command>> parseSessionScript(std::istream& in, ScriptError& error);

struct RunnerOptions {
    std::string home;
    std::vector<std::string> running;
    std::string bundle;
    std::string script;  // a path, or "-" for standard input
};

std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error);
std::string usage();

// A build name becomes "<bundle folder>/<name>.app"; a path stays.
std::string resolveBundle(const std::string& bundleOrBuildName);

int runSession(const RunnerOptions& options, const std::vector<Command>& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName = "session");

// The whole program: arguments, script, session.
int runInstallerRunner(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace installer
