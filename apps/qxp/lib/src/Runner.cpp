/*
 * Plays a session script against a simulated host, from the command line to the exit status.
 * runQxp parses the options, loads the script and hands both to runSession, which resets the
 * process, builds the host, performs the leading start-up verbs, loads the XTensions, builds the
 * menus and then runs the remaining lines alongside the application's run loop. Session carries
 * out each command: it tries the host's verbs first and passes the rest to the shared user verbs.
 * A failing verb throws, and the run turns that into a message and a status.
 */
#include "qxp/Runner.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "automation/User.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Application.h"
#include "cocoa/Find.h"
#include "cocoa/Menu.h"
#include "cocoa/Window.h"
#include "foundation/ProcessReset.h"
#include "qxp/SettingsDump.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "qxphost/HostDialogs.h"
#include "session/StateDump.h"
#include "session/Steps.h"
#include "session/UserVerbs.h"

namespace qxp {

namespace {

using session::absolutePath;
using session::describeMenu;
using session::describeWindow;
using session::StepError;

// Holds references to the host and the output stream, and gives the same stream to the user verbs,
// so both kinds of dump appear in script order.
class Session {
public:
    Session(qxphost::Host& host, std::ostream& out) : host_(host), out_(out), user_(out) {}

    // performUnchecked throws without knowing its line, so the line number is handed to
    // performLine along with the work.
    void perform(const Command& c) {
        session::performLine(c.line, [&] { performUnchecked(c); });
    }

private:
    // The host's own verbs; the others are the verbs every runner shares.
    void performUnchecked(const Command& c) {
        const auto& v = c.verb;
        const auto& args = c.args;
        if (v == "open") {
            // The path is made absolute first, so a script may name a file relative to the working
            // directory. On failure the latest document warning becomes the error text, with a
            // general one when there is none.
            if (host_.documents().openFile(absolutePath(args[0]), xdk::kOpenFlagsNormal) != xdk::kNoErr) {
                const auto& warnings = host_.documents().warnings();
                throw std::runtime_error(warnings.empty() ? "cannot open '" + args[0] + "'" : warnings.back());
            }
            return;
        }
        if (v == "print") return automation::User::shared().chooseMenuItem("File/Print...");
        // The text was already checked when the script was parsed, so strtol needs no error
        // handling here: checkArguments lets through only whole numbers from 0 to 65535.
        if (v == "language")
            return host_.setLanguage(static_cast<xdk::LanguageID>(std::strtol(args[0].c_str(), nullptr, 10)));
        if (v == "dump") return dump(c);
        // The user verbs return true when they have handled the command; false means that neither
        // side knows the verb.
        if (user_.perform(c)) return;
        throw std::runtime_error("unknown verb '" + v + "'");
    }

    void dump(const Command& c) {
        // The grammar demands at least one argument for dump, so args[0] exists. The second is
        // optional and becomes an empty name.
        const std::string& what = c.args[0];
        const std::string name = c.args.size() > 1 ? c.args[1] : std::string();
        if (what == "window") {
            // A host dialog in front, or named, before the toolkit's windows.
            if (xdk::DialogRef dialog = host_.dialogs().find(name)) {
                out_ << host_.dialogs().describe(dialog);
                return;
            }
            // Reached only when no host dialog matches the name.
            out_ << describeWindow(cocoa::findWindow(name));
        } else if (what == "menu") {
            cocoa::Menu* bar = cocoa::Application::shared().mainMenu();
            if (bar == nullptr) throw std::runtime_error("the host has no menu bar");
            if (name.empty()) {
                out_ << describeMenu(*bar);
                return;
            }
            cocoa::MenuItem* item = bar->itemAtPath(name);
            if (item == nullptr) throw std::runtime_error("no menu item '" + name + "'");
            // An item with a submenu prints that submenu. An item without one prints the whole
            // menu bar, after the lookup has shown that the path exists.
            out_ << describeMenu(item->submenu() ? *item->submenu() : *bar);
        } else if (what == "trace") {
            out_ << host_.trace().text();
        } else if (what == "warnings") {
            // What the host told the user: its messages, then the documents
            // it could not open.
            for (const auto& message : host_.messages()) out_ << "warning " << session::quoted(message) << "\n";
            for (const auto& warning : host_.documents().warnings())
                out_ << "warning " << session::quoted(warning) << "\n";
        } else if (what == "documents") {
            out_ << describeDocuments();
        } else if (what == "settings") {
            out_ << describeSettings();
        } else {
            // Subjects such as alerts, sounds and events are not the host's own and are printed by
            // the user verbs.
            user_.dump(what);
        }
    }

    // The open documents in the order they were opened: file name, path,
    // layouts, and which document is current.
    std::string describeDocuments() const {
        const qxphost::HostDocuments& documents = host_.documents();
        const qxphost::OpenDocument* current = documents.current();
        std::string out = "documents " + std::to_string(documents.openDocumentCount()) + "\n";
        for (std::int32_t i = 0; i < documents.openDocumentCount(); ++i) {
            xdk::DocID id = xdk::kNoDocument;
            // A document that cannot be looked up by index or by id is left out, though the count
            // in the heading still includes it.
            if (documents.documentByIndex(i, &id) != xdk::kNoErr) continue;
            const qxphost::OpenDocument* d = documents.find(id);
            if (d == nullptr) continue;
            out += "document " + session::quoted(d->project.fileName) + " path " + session::quoted(d->project.path) +
                   " layouts";
            for (const auto& layout : d->project.layouts) out += " " + session::quoted(layout.name);
            // Compares addresses, not names, so two open documents with the same file name are
            // still told apart.
            if (d == current) out += " current";
            out += "\n";
        }
        return out;
    }

    // The dialog generations keep their settings as one record file; the
    // host's version says which generation's record it is.
    std::string describeSettings() const {
        const std::string& key = host_.profile().key;
        // The profile key picks the record layout: "9" gives generation 7 and "8" gives generation
        // 6. Any other key leaves a null pointer, which becomes an error before it is used.
        const xtension7::SettingsGeneration* generation = key == "9"   ? &xtension7::generation7Settings()
                                                          : key == "8" ? &xtension7::generation6Settings()
                                                                       : nullptr;
        if (generation == nullptr)
            throw std::runtime_error("only the XTensions of QuarkXPress 9 and 8 keep a settings record");
        std::vector<std::string> bundles;
        // The bundles keep the host's order, and settingsFileNameOf takes the first that names a
        // file.
        for (const auto& loaded : host_.loadedXTensions()) bundles.push_back(loaded.bundlePath);
        const std::string fileName = settingsFileNameOf(bundles);
        if (fileName.empty()) throw std::runtime_error("no XTension loaded that names a settings file");
        return describeSettingsRecord(*generation, host_.preferencesFolder(), fileName);
    }

    qxphost::Host& host_;
    std::ostream& out_;
    session::UserVerbs user_;
};

}  // namespace

int runSession(const RunnerOptions& options, const SessionScript& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName) {
    session::useHome(options.home);
    // Every session starts as a process that has just started: no windows,
    // preferences read afresh, no bundles registered, system time.
    foundation::resetProcess();

    qxphost::HostOptions hostOptions;
    hostOptions.version = options.version;
    hostOptions.applicationFolder = options.applicationFolder;
    hostOptions.withheldXTensions = options.withheld;
    hostOptions.withheldGroups = options.withheldGroups;
    hostOptions.dialogCodeLimit = options.dialogCodes;
    // Without any printer option hostOptions.printers is left alone, so the host keeps its
    // default. With options it is set even if the list ends up empty: a single "none" gives a host
    // without printers, while "none" beside "A" gives only A.
    if (!options.printers.empty()) {
        std::vector<qxphost::Printer> printers;
        for (const auto& option : options.printers) {
            qxphost::Printer printer;
            if (option != "none" && qxphost::parsePrinterOption(option, printer)) printers.push_back(printer);
        }
        hostOptions.printers = printers;
    }
    std::unique_ptr<qxphost::Host> host;
    try {
        host = std::make_unique<qxphost::Host>(hostOptions);
    } catch (const std::exception& e) {
        err << "qxp: " << e.what() << "\n";
        // A host that cannot be built counts as a wrong argument, hence 2 and not 1. No script
        // line has run yet.
        return 2;
    }
    cocoa::Application& app = cocoa::Application::shared();
    // The identity comes from the built host's profile, so this has to follow the host's
    // construction.
    app.setIdentity(host->profile().productName, "com.quark.QuarkXPress", host->applicationFolder());
    app.finishLaunching();

    Session session(*host, out);
    int status = 0;
    // Setting the status to 1 also skips the loading of XTensions and the queued lines below, as
    // both need a status of 0.
    auto fail = [&](int line, const std::string& message) {
        err << scriptName << ":" << line << ": " << message << "\n";
        status = 1;
    };

    // Answers and held keys that lead the script apply to the start itself.
    std::size_t first = 0;
    // Stops at the first verb that is not a start-up verb and leaves first pointing at it. With
    // two start-up lines before a dump, first ends as 2 and the queue begins at the dump, so no
    // line is performed twice. Start-up verbs further down run in their turn.
    try {
        for (; first < script.commands.size() && isStartupVerb(script.commands[first].verb); ++first)
            session.perform(script.commands[first]);
    } catch (const StepError& e) {
        fail(e.line(), e.what());
    }

    if (status == 0) {
        try {
            std::vector<qxphost::LoadResult> results;
            // Bundles given by path replace the folder altogether: xtensionsFolder is not looked
            // at when there is at least one.
            if (!options.xtensions.empty()) {
                for (const auto& path : options.xtensions) results.push_back(host->loadXTension(path));
            } else {
                results = options.xtensionsFolder.empty() ? host->loadXTensions()
                                                          : host->loadXTensionsIn(options.xtensionsFolder);
            }
            // An XTension that does not load is reported; the host runs on.
            for (const auto& r : results)
                if (!r.loaded()) err << "qxp: " << r.bundlePath << ": " << r.message << "\n";
            // Comes after the loading, and is reached even when some results were failures, which
            // leave the status at 0. An exception from loading or from this call ends the start
            // with status 1.
            host->buildMenus();
        } catch (const std::exception& e) {
            err << scriptName << ": while starting: " << e.what() << "\n";
            status = 1;
        }
    }

    // This runner does not report lines left when the host quits.
    if (status == 0) {
        status = session::runQueuedLines(
            script.commands, first, [&session](const Command& c) { session.perform(c); }, [&app] { app.run(); },
            scriptName, "", err);
    }

    // Printed for failed sessions too, and before the reset below, because the trace belongs to
    // the host.
    if (options.trace) out << host->trace().text();
    host.reset();
    return status;
}

int runQxp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    auto options = parseArguments(args, error);
    if (!options) {
        err << "qxp: " << error << "\n" << usage();
        return 2;
    }
    // The whole script is parsed before a host exists, so a mistake on the last line stops the
    // session before its first line runs.
    session::LoadedScript loaded = session::loadScript(options->script, in, sessionGrammar(), "qxp", err);
    if (loaded.status != 0) return loaded.status;
    // loaded.name becomes the prefix of messages about script lines, as in NAME:LINE: message.
    return runSession(*options, SessionScript{std::move(loaded.commands)}, out, err, loaded.name);
}

}  // namespace qxp
