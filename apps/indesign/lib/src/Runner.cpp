/*
 * Plays a session script against an application running beside the simulated InDesign. The
 * arguments and the script are read first, then runSession resets the process, performs the
 * leading lines, launches the bundle and hands the remaining lines to the queue that runs with the
 * application's event loop. Both phases send their commands through Session::perform, which picks
 * the InDesign scenario, the application or the shared user verbs. A verb reports failure by
 * throwing, and the session turns that into a message and an exit status. InDesign, the
 * application and the user's steps are process-wide state, so a session resets them before and
 * after its work.
 */
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "automation/User.h"
#include "cf/Bundle.h"
#include "cocoa/Application.h"
#include "cocoa/Find.h"
#include "cocoa/TextField.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign/Scenario.h"
#include "indesign7/Generation65.h"
#include "indesign7/Generation7.h"
#include "indesign7/Launch7.h"
#include "indesign8/Launch.h"
#include "indesign9/Launch.h"
#include "indesign9/Window.h"
#include "indesignrunner/Session.h"
#include "scriptbridge/ScriptState.h"
#include "session/StateDump.h"
#include "session/Steps.h"
#include "session/UserVerbs.h"

namespace indesignrunner {

namespace {

using session::absolutePath;
using session::quoted;
using session::StepError;

// Used twice: to route a command to actOnInDesign, and to decide which leading lines run before
// the launch. A verb added to actOnInDesign has to be listed here too, or it is never routed
// there.
bool isInDesignVerb(const std::string& verb) {
    return verb == "launch-indesign" || verb == "quit-indesign" || verb == "open-document" || verb == "new-document" ||
           verb == "close-document" || verb == "modal-dialog" || verb == "fail";
}

// Turns a scenario call's false result into the exception that makes the script line fail.
void require(bool done, const std::string& what) {
    if (!done) throw std::runtime_error(what);
}

// The reason is read only after the call filled it.
void requireWithReason(const std::function<bool(std::string*)>& act, const std::string& what) {
    // Passing the call and its reason as arguments of one function would leave their order of
    // evaluation open, and the message could be built while the reason is still empty. Hence the
    // callable.
    std::string reason;
    if (!act(&reason)) throw std::runtime_error(what + ": " + reason);
}

// Required arguments are read by index without a size check, so the command must already hold as
// many as its verb needs. The optional ones are tested here. A count or code that is not a number
// makes std::stoi throw.
void actOnInDesign(const Command& c) {
    namespace scenario = indesign::scenario;
    const auto& v = c.verb;
    const auto& args = c.args;
    if (v == "launch-indesign") {
        // Whatever the line leaves out keeps the default of LaunchOptions. A path can be given
        // only after a version, since it is the second argument.
        indesign::LaunchOptions launch;
        if (!args.empty()) launch.version = args[0];
        if (args.size() > 1) launch.applicationPath = absolutePath(args[1]);
        return requireWithReason([&](std::string* reason) { return scenario::launch(launch, reason); },
                                 "InDesign cannot start");
    }
    if (v == "quit-indesign")
        return require(scenario::quit(args.empty() ? std::string() : absolutePath(args[0])), "no InDesign runs");
    if (v == "open-document")
        return requireWithReason(
            [&](std::string* reason) { return scenario::openDocument(absolutePath(args[0]), reason); },
            "InDesign cannot open it");
    if (v == "new-document") {
        // "new-document Report 3" makes three pages, "new-document Report" one, and the bare verb
        // a one-page Untitled-1.
        const std::string name = args.empty() ? "Untitled-1" : args[0];
        const int pages = args.size() > 1 ? std::stoi(args[1]) : 1;
        return require(scenario::newDocument(name, pages), "no InDesign runs");
    }
    if (v == "close-document") return require(scenario::closeDocument(args[0]), "no open document " + quoted(args[0]));
    if (v == "modal-dialog") {
        // Hiding returns no result, so unlike showing it cannot report that no InDesign runs.
        if (args[0] == "hide") return scenario::dismissModalDialog();
        return require(args.size() > 1 ? scenario::showModalDialog(args[1]) : scenario::showModalDialog(),
                       "no InDesign runs");
    }
    if (v == "fail") {
        // The word has to be tested before the code is parsed, because std::stoi would throw on
        // it.
        if (args[1] == "clear") return scenario::clearHandlerFailure(args[0]);
        return scenario::failHandler(args[0], std::stoi(args[1]), args.size() > 2 ? args[2] : std::string());
    }
}

// Gives one line per recorded call, its name followed by its two numbers, and an empty text when
// there were none.
std::string describeHandlers() {
    std::string out;
    for (const auto& call : indesign::scenario::handlerCalls())
        out += call.name + " " + std::to_string(call.first) + " " + std::to_string(call.second) + "\n";
    return out;
}

// The application's own verbs; the others are the verbs every runner shares.
class Session {
public:
    // The shared verbs write to the same stream, so their output and this class's dumps appear in
    // script order.
    explicit Session(std::ostream& out) : out_(out), user_(out) {}

    // The verbs handled here are tried before the shared ones, so they win if a name exists in
    // both. The shared verbs answer false for a name they do not know, and only then is the verb
    // reported as unknown.
    void perform(const Command& c) {
        const auto& v = c.verb;
        if (isInDesignVerb(v)) return actOnInDesign(c);
        if (v == "front") {
            if (c.args[0] == "indesign") return require(indesign::scenario::bringToFront(), "no InDesign runs");
            return cocoa::Application::shared().activateIgnoringOtherApps(true);
        }
        if (v == "quit") return cocoa::Application::shared().terminate(nullptr);
        if (v == "dump") return dump(c);
        if (user_.perform(c)) return;
        throw std::runtime_error("unknown verb '" + v + "'");
    }

private:
    // A bare dump means the window, and a window dump without a name searches with an empty one.
    // What is not handled here goes to the shared dumps.
    void dump(const Command& c) {
        const std::string what = c.args.empty() ? "window" : c.args[0];
        if (what == "window") {
            out_ << session::describeWindow(cocoa::findWindow(c.args.size() > 1 ? c.args[1] : std::string()));
        } else if (what == "state") {
            out_ << describeState();
        } else if (what == "handlers") {
            out_ << describeHandlers();
        } else {
            user_.dump(what);
        }
        // Hands each dump on before the next action runs, so it is not left in the buffer if that
        // action ends the process.
        out_.flush();
    }

    std::ostream& out_;
    session::UserVerbs user_;
};

std::string defaultBundle() { return foundation::joinPath(LOTVANE_BUNDLE_DIR, "Lotvane9ID.app"); }

// Each generation's application launches its own way; the bundle's
// identifier says which one it is.
struct Launched {
    bool ok = false;
    std::string error;
};
// The launchers return different types, which are reduced here to a flag and a message. A bundle
// that cannot be opened, or whose identifier is not in the table, goes to the generation-9
// launcher, and the error the caller sees is then that launcher's.
Launched launchBundle(const std::string& bundlePath) {
    std::string error;
    const auto bundle = cf::Bundle::open(bundlePath, &error);
    // The generations built from the generation-8 sources, by identifier.
    using OlderLaunch = indesign8::Launch (*)(const std::string&);
    // Built once, on the first call. The lambdas capture nothing, so they convert to plain
    // function pointers, and they hide the extra generation argument that 6 and 5 pass to the
    // generation-7 launcher. A further older generation needs its own entry, or it would be
    // started as generation 9.
    static const std::map<std::string, OlderLaunch, std::less<>> older = {
        {std::string(indesign8::generation8().bundleIdentifier),
         [](const std::string& path) { return indesign8::launchApplication(path); }},
        {std::string(indesign7::generation7().bundleIdentifier),
         [](const std::string& path) { return indesign7::launchApplication(path); }},
        {std::string(indesign7::generation6().bundleIdentifier),
         [](const std::string& path) { return indesign7::launchApplication(path, indesign7::generation6()); }},
        {std::string(indesign7::generation5().bundleIdentifier),
         [](const std::string& path) { return indesign7::launchApplication(path, indesign7::generation5()); }},
    };
    if (bundle) {
        if (const auto found = older.find(bundle->identifier()); found != older.end()) {
            const indesign8::Launch launch = found->second(bundlePath);
            return {launch.ok, launch.error};
        }
    }
    const indesign9::Launch launch = indesign9::launchApplication(bundlePath);
    return {launch.ok, launch.error};
}

}  // namespace

// Reads the application's globals as they are at this moment and changes none of them. Missing
// values print as a bare none, while real ones are quoted, so a document named none still looks
// different.
std::string describeState() {
    using namespace indesign9;
    using namespace scriptbridge;
    std::ostringstream out;
    out << "indesign " << (gInDesignAppPath ? quoted(*gInDesignAppPath) : "none") << "\n";
    out << "documents " << gNumberOfDocuments << "\n";
    // The name, path and page count are printed only while the status says that there is a current
    // document.
    const OpenDocumentStatus& front = G_OPENDOCUMENTSTATUS;
    if (front.hasCurrentDocument) {
        out << "front document " << quoted(front.name) << " path " << quoted(front.hfsPath) << " pages "
            << front.pageCount << "\n";
    } else {
        out << "front document none\n";
    }
    out << "modal dialog " << (gModalDialogIsShowing ? "open" : "none") << "\n";
    // The message counts as hidden when the field is missing, or when it or a view around it is
    // hidden. Its text is then left out, because the user could not see it.
    const cocoa::TextField* message = Window::sharedWindowInstance().bezelInfoTextField;
    if (message && !message->isHiddenOrHasHiddenAncestor())
        out << "message " << quoted(message->stringValue()) << "\n";
    else
        out << "message hidden\n";
    out << "package folder " << (gTempCacheFolderPath ? quoted(*gTempCacheFolderPath) : "none") << "\n";
    return out.str();
}

std::string usage() {
    return "usage: indesign [--home DIR] [--bundle APP] SCRIPT|-\n"
           "  APP: the application's .app folder (the build's Lotvane9ID.app by default; Lotvane8ID.app\n"
           "       Lotvane7ID.app, Lotvane6ID.app and Lotvane5ID.app run the generation-8, 7, 6 and 5\n"
           "       applications)\n";
}

// Returns nothing and fills the error on the first bad argument. Options and the script may come
// in either order, and a repeated option keeps its last value.
std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's own index forward, so the value is not read again as an argument. The
        // value is taken as it stands, even with a leading dash: "--home --bundle" gives a home
        // named --bundle.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // A lone "-" is not an unknown option: the length test below lets it through as the
        // script's name for standard input.
        if (arg == "--home" || arg == "--bundle") {
            if (!value(arg == "--home" ? options.home : options.bundle)) return std::nullopt;
        } else if (arg.size() > 1 && arg.starts_with("-")) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    // Exactly one script is accepted; none and two give the same error.
    if (positional.size() != 1) {
        error = "expected a script";
        return std::nullopt;
    }
    options.script = positional[0];
    if (options.bundle.empty()) options.bundle = defaultBundle();
    return options;
}

int runSession(const RunnerOptions& options, const std::vector<Command>& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName) {
    // An empty result means there is no home to prepare. The results of mkdir are not looked at,
    // so folders that already exist are simply kept. The home comes first because mkdir makes one
    // level at a time and the Trash lies inside it.
    if (const std::string home = session::useHome(options.home); !home.empty()) {
        // The session's home is a user's account, and every account has its
        // Trash: what the applications move there would otherwise stay where
        // it was.
        ::mkdir(home.c_str(), 0755);
        ::mkdir(foundation::joinPath(home, ".Trash").c_str(), 0700);
    }
    // Every session starts as a process that has just started.
    foundation::resetProcess();

    Session session(out);
    automation::User& user = automation::User::shared();
    int status = 0;
    // Writes a message such as "session:4: no InDesign runs" and sets the status that keeps the
    // later phases from starting.
    auto fail = [&](int line, const std::string& message) {
        err << scriptName << ":" << line << ": " << message << "\n";
        status = 1;
    };

    // Answers, held keys and InDesign's own state that lead the script are
    // there when the application starts.
    std::size_t first = 0;
    // Stops at the first line that belongs to neither group, and the queue later starts from that
    // same index, so no line runs twice or is lost. An InDesign verb further down runs only after
    // the launch, even if it looks like preparation.
    try {
        for (; first < script.size() &&
               (session::isStartupVerb(script[first].verb) || isInDesignVerb(script[first].verb));
             ++first) {
            const Command& c = script[first];
            session::performLine(c.line, [&] { session.perform(c); });
        }
    } catch (const StepError& e) {
        fail(e.line(), e.what());
    }

    // Skipped when a leading line failed, so the application never starts in a half-prepared
    // session.
    if (status == 0) {
        try {
            const auto launch = launchBundle(absolutePath(options.bundle));
            if (!launch.ok) {
                err << "indesign: " << launch.error << "\n";
                // This return leaves before the common cleanup at the end, so it has to clear the
                // steps and reset the process itself.
                user.clearSteps();
                foundation::resetProcess();
                return 2;
            }
        } catch (const std::exception& e) {
            // An exception during the start counts as a failed script, status 1, unlike a launcher
            // that reports failure, which gives 2. It falls through to the common cleanup.
            err << scriptName << ": while starting: " << e.what() << "\n";
            status = 1;
        }
    }

    // Takes over at the first line not yet performed. The first callback performs a line, the
    // second runs the application's event loop.
    if (status == 0) {
        status = session::runQueuedLines(
            script, first, [&session](const Command& c) { session.perform(c); },
            [] { cocoa::Application::shared().run(); }, scriptName, "application", err);
    }
    // The user object is shared by the whole process, so steps left by a session that stopped
    // early must not reach the next one.
    user.clearSteps();
    // The application's windows, InDesign and the answers go with the session.
    foundation::resetProcess();
    return status;
}

int runIndesignRunner(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = parseArguments(args, error);
    if (!options) {
        err << "indesign: " << error << "\n" << usage();
        return 2;
    }
    // Loading gets the error stream and its own status, which is passed on unchanged without
    // starting a session. The loaded script's name later heads the error messages.
    const session::LoadedScript script = session::loadScript(options->script, in, sessionGrammar(), "indesign", err);
    if (script.status != 0) return script.status;
    return runSession(*options, script.commands, out, err, script.name);
}

}  // namespace indesignrunner
