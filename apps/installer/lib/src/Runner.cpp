/*
 * Runs an installer application under a session script, from the command line to the exit status.
 * runInstallerRunner parses the arguments, loads the script and hands both to runSession, which
 * launches the installer and passes each script line to perform. State is kept in process-wide
 * objects (the user, the workspace, the application), so runSession resets the process before the
 * launch and again after the last line. Failures before the session are reported as text on the
 * error stream, and those inside a line are thrown.
 */
#include <cstdlib>
#include <stdexcept>

#include "automation/User.h"
#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/Button.h"
#include "cocoa/Find.h"
#include "cocoa/ImageView.h"
#include "cocoa/PathControl.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "cocoa/Workspace.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "installer/Session.h"
#include "installers/InstallerApplication.h"
#include "session/Steps.h"
#include "session/UserVerbs.h"

namespace installer {

namespace {

using session::absolutePath;

using session::quoted;

// Adds one line for a view, or nothing when it has no identifier, since a script would have no
// name for it.
void describeView(cocoa::View& v, std::string& out) {
    if (v.identifier().empty()) return;
    std::string line = "  ";
    const std::string id = quoted(v.identifier());
    // The first matching type decides the line, so specific types must stay ahead of the general
    // Control test, which would otherwise claim those that derive from it.
    if (auto* b = dynamic_cast<cocoa::Button*>(&v)) {
        line += "button " + id + " title " + quoted(b->title());
    } else if (auto* i = dynamic_cast<cocoa::ImageView*>(&v)) {
        line += "image " + id + " " + quoted(i->imageName());
    } else if (auto* p = dynamic_cast<cocoa::PathControl*>(&v)) {
        line += "path " + id + " " + quoted(p->path());
    } else if (auto* t = dynamic_cast<cocoa::TextField*>(&v)) {
        line += "field " + id + " value " + quoted(t->stringValue());
    } else if (auto* c = dynamic_cast<cocoa::Control*>(&v)) {
        line += "control " + id + " value " + quoted(c->stringValue());
    } else {
        line += "view " + id;
    }
    // Tested apart from the chain above, so every kind of control can be marked disabled,
    // whichever branch described it.
    if (auto* c = dynamic_cast<cocoa::Control*>(&v); c && !c->isEnabled()) line += " disabled";
    if (v.isHiddenOrHasHiddenAncestor()) line += " hidden";
    out += line + "\n";
}

std::string describeWindow(const cocoa::Window& window) {
    std::string out = "window " + quoted(window.title());
    if (!window.identifier().empty()) out += " (" + window.identifier() + ")";
    out += window.isVisible() ? " visible\n" : " hidden\n";
    window.contentView().forEachView([&](cocoa::View& v) { describeView(v, out); });
    return out;
}

// The installer's own verbs; the others are the verbs every runner shares.
void perform(const Command& c, std::ostream& out, session::UserVerbs& user) {
    const auto& v = c.verb;
    const auto& args = c.args;
    if (v == "choose") return automation::User::shared().answerNextOpenPanel({absolutePath(args[0])});
    if (v == "running") {
        cocoa::RunningApplication app;
        app.bundlePath = absolutePath(args[0]);
        // The name comes from the path: "/Applications/Sample.app" gives "Sample".
        app.localizedName = foundation::withoutPathExtension(foundation::lastPathComponent(app.bundlePath));
        cocoa::Workspace::shared().launchApplication(app);
        return;
    }
    if (v == "quit") {
        // A false result becomes an exception, so quitting an application that isn't running fails
        // the line instead of passing unnoticed.
        if (!cocoa::Workspace::shared().terminateApplication(absolutePath(args[0])))
            throw std::runtime_error("no running application " + quoted(args[0]));
        return;
    }
    if (v == "dump") {
        const std::string what = args.empty() ? "window" : args[0];
        if (what == "window") {
            out << describeWindow(cocoa::findWindow());
        } else if (what == "finder") {
            for (const auto& path : automation::User::shared().filesOpened()) out << "opened " << quoted(path) << "\n";
        } else {
            user.dump(what);
        }
        // Flushed at once, so the dump is already written if a later line fails and reports on the
        // other stream.
        out.flush();
        return;
    }
    // The shared verbs come last, so a verb handled above takes precedence over a shared one of
    // the same name. The throw is reached only when neither side knows the verb.
    if (user.perform(c)) return;
    throw std::runtime_error("unknown verb '" + v + "'");
}

}  // namespace

std::string usage() {
    return "usage: installer [--home DIR] [--running APP]... BUNDLE SCRIPT|-\n"
           "  BUNDLE: an installer's .app folder or a build name (Lotvane9XTInstaller, Lotvane8XTInstaller,\n"
           "          Lotvane9IDInstaller, Lotvane8IDInstaller)\n";
}

// Options and positional words may be mixed in any order. An empty result means that error has
// been filled in.
std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word as the value, whatever it looks like, and moves i past it so the
        // loop doesn't read it again. arg still refers to the option itself, which the message
        // needs.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--home") {
            if (!value(options.home)) return std::nullopt;
        } else if (arg == "--running") {
            std::string app;
            if (!value(app)) return std::nullopt;
            // Each --running adds an application, whereas a repeated --home replaces the earlier
            // value.
            options.running.push_back(app);
        } else if (arg.size() > 1 && arg.starts_with("-") && arg != "-") {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            // A lone "-" arrives here too, as the script name that stands for standard input.
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        error = "expected an installer bundle and a script";
        return std::nullopt;
    }
    options.bundle = positional[0];
    options.script = positional[1];
    return options;
}

std::string resolveBundle(const std::string& bundleOrBuildName) {
    // A folder in the current directory without the ".app" ending needs a slash, as in "./Sample";
    // plain "Sample" is taken for a build name.
    if (bundleOrBuildName.find('/') != std::string::npos || bundleOrBuildName.ends_with(".app"))
        return absolutePath(bundleOrBuildName);
    return foundation::joinPath(LOTVANE_BUNDLE_DIR, bundleOrBuildName + ".app");
}

int runSession(const RunnerOptions& options, const std::vector<Command>& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName) {
    session::useHome(options.home);
    // Every session starts as a process that has just started.
    foundation::resetProcess();

    // A launch that fails answers 2 before any script line runs, which keeps it distinct from a
    // failed script.
    const auto launch = installers::launchInstaller(resolveBundle(options.bundle));
    if (!launch.ok) {
        err << "installer: " << launch.error << "\n";
        return 2;
    }
    for (const auto& app : options.running) {
        cocoa::RunningApplication running;
        running.bundlePath = absolutePath(app);
        running.localizedName = foundation::withoutPathExtension(foundation::lastPathComponent(running.bundlePath));
        cocoa::Workspace::shared().launchApplication(running);
    }

    session::UserVerbs verbs(out);
    // The callbacks hold references to locals of this function, so they must not be kept beyond
    // this call. The status is saved because the reset below comes before the return.
    const int status = session::runQueuedLines(
        script, 0, [&out, &verbs](const Command& c) { perform(c, out, verbs); },
        [] { cocoa::Application::shared().run(); }, scriptName, "installer", err);
    // The installer's windows and answers go with the session.
    foundation::resetProcess();
    return status;
}

int runInstallerRunner(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseArguments(args, error);
    if (!options) {
        err << "installer: " << error << "\n" << usage();
        return 2;
    }
    // The whole script is loaded and checked before the installer is launched, so a mistake in its
    // last line is reported with nothing started.
    const session::LoadedScript script = session::loadScript(options->script, in, sessionGrammar(), "installer", err);
    if (script.status != 0) return script.status;
    return runSession(*options, script.commands, out, err, script.name);
}

}  // namespace installer
