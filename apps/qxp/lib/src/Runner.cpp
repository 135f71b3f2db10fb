#include "qxp/Runner.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Application.h"
#include "cocoa/Automation.h"
#include "cocoa/Matrix.h"
#include "cocoa/Menu.h"
#include "cocoa/Window.h"
#include "qxp/StateDump.h"
#include "qxphost/Documents.h"
#include "qxphost/Host.h"
#include "session/Steps.h"

namespace qxp {

namespace {

using session::absolutePath;
using session::StepError;

class Session {
public:
    Session(qxphost::Host& host, std::ostream& out) : host_(host), out_(out) {}

    void perform(const Command& c) {
        session::performLine(c.line, [&] { performUnchecked(c); });
    }

private:
    void performUnchecked(const Command& c) {
        cocoa::Automation& a = cocoa::Automation::shared();
        const auto& v = c.verb;
        const auto& args = c.args;
        if (v == "open") {
            if (host_.documents().openFile(absolutePath(args[0]), xdk::kOpenFlagsNormal) != xdk::kNoErr) {
                const auto& warnings = host_.documents().warnings();
                throw std::runtime_error(warnings.empty() ? "cannot open '" + args[0] + "'" : warnings.back());
            }
            return;
        }
        if (v == "menu") return a.chooseMenuItem(args[0]);
        if (v == "key") {
            unsigned long mask = 0;
            for (std::size_t i = 1; i < args.size(); ++i) mask |= *parseModifier(args[i]);
            a.pressKey(*parseKey(args[0]), mask);
            return;
        }
        if (v == "click") return a.click(args[0], c.window);
        if (v == "set") return a.setCheckBox(args[0], args[1] == "on", c.window);
        if (v == "choose") {
            // A radio group is chosen by its cell's title, like a pop-up item.
            if (dynamic_cast<cocoa::Matrix*>(&a.view(args[0], c.window)) != nullptr)
                return a.selectMatrixCell(args[0], args[1], c.window);
            return a.choosePopUpItem(args[0], args[1], c.window);
        }
        if (v == "type") return a.typeText(args[0], args[1], c.window);
        if (v == "replace") return a.replaceText(args[0], args[1], c.window);
        if (v == "answer") return a.answerNextAlert(args[0], args.size() > 1 ? args[1] : std::string());
        // Panels answer absolute paths, as the platform's panels do.
        if (v == "files") {
            std::vector<std::string> paths;
            paths.reserve(args.size());
            for (const auto& p : args) paths.push_back(absolutePath(p));
            return a.answerNextOpenPanel(paths);
        }
        if (v == "folder") return a.answerNextOpenPanel({absolutePath(args[0])});
        if (v == "save") return a.answerNextSavePanel(absolutePath(args[0]));
        if (v == "cancel-panel") return args.empty() || args[0] == "open" ? a.cancelNextOpenPanel() : a.cancelNextSavePanel();
        if (v == "command-period") return a.pressCommandPeriod();
        if (v == "wait") return a.wait(std::strtod(args[0].c_str(), nullptr));
        if (v == "print") return a.chooseMenuItem("File/Print...");
        if (v == "close") return a.closeWindow(c.window);
        if (v == "language") return host_.setLanguage(static_cast<xdk::LanguageID>(std::strtol(args[0].c_str(), nullptr, 10)));
        if (v == "hold") {
            unsigned long mask = 0;
            for (const auto& m : args) mask |= *parseModifier(m);
            return a.holdModifierKeys(mask);
        }
        if (v == "release") return a.releaseModifierKeys();
        if (v == "dump") return dump(c);
        throw std::runtime_error("unknown verb '" + v + "'");
    }

    void dump(const Command& c) {
        cocoa::Automation& a = cocoa::Automation::shared();
        const std::string& what = c.args[0];
        const std::string name = c.args.size() > 1 ? c.args[1] : std::string();
        if (what == "window") {
            out_ << describeWindow(a.window(name));
        } else if (what == "menu") {
            cocoa::Menu* bar = cocoa::Application::shared().mainMenu();
            if (bar == nullptr) throw std::runtime_error("the host has no menu bar");
            if (name.empty()) {
                out_ << describeMenu(*bar);
                return;
            }
            cocoa::MenuItem* item = bar->itemAtPath(name);
            if (item == nullptr) throw std::runtime_error("no menu item '" + name + "'");
            out_ << describeMenu(item->submenu() ? *item->submenu() : *bar);
        } else if (what == "trace") {
            out_ << host_.trace().text();
        } else if (what == "alerts") {
            for (const auto& alert : a.alertsShown()) {
                out_ << "alert \"" << alert.messageText << "\"";
                if (!alert.informativeText.empty()) out_ << " \"" << alert.informativeText << "\"";
                out_ << " answered \"" << alert.answer << "\"\n";
            }
        }
    }

    qxphost::Host& host_;
    std::ostream& out_;
};

}  // namespace

int runSession(const RunnerOptions& options, const SessionScript& script, std::ostream& out, std::ostream& err,
               const std::string& scriptName) {
    if (!options.home.empty()) setenv("HOME", options.home.c_str(), 1);
    // A fresh application, preference store and bundle registry, as for a
    // process that has just started.
    cocoa::resetForTesting();
    cf::Preferences::resetForTesting();
    cf::Bundle::resetRegistryForTesting();

    qxphost::HostOptions hostOptions;
    hostOptions.version = options.version;
    hostOptions.applicationFolder = options.applicationFolder;
    hostOptions.withheldXTensions = options.withheld;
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
        return 2;
    }
    cocoa::Application& app = cocoa::Application::shared();
    app.setIdentity(host->profile().productName, "com.quark.QuarkXPress", host->applicationFolder());
    app.finishLaunching();

    Session session(*host, out);
    cocoa::Automation& automation = cocoa::Automation::shared();
    int status = 0;
    auto fail = [&](int line, const std::string& message) {
        err << scriptName << ":" << line << ": " << message << "\n";
        status = 1;
    };

    // Answers and held keys that lead the script apply to the start itself.
    std::size_t first = 0;
    try {
        for (; first < script.commands.size() && isStartupVerb(script.commands[first].verb); ++first)
            session.perform(script.commands[first]);
    } catch (const StepError& e) {
        fail(e.line(), e.what());
    }

    if (status == 0) {
        try {
            std::vector<qxphost::LoadResult> results;
            if (!options.xtensions.empty()) {
                for (const auto& path : options.xtensions) results.push_back(host->loadXTension(path));
            } else {
                results = options.xtensionsFolder.empty() ? host->loadXTensions()
                                                          : host->loadXTensionsIn(options.xtensionsFolder);
            }
            // An XTension that does not load is reported; the host runs on.
            for (const auto& r : results)
                if (!r.loaded()) err << "qxp: " << r.bundlePath << ": " << r.message << "\n";
            host->buildMenus();
        } catch (const std::exception& e) {
            err << scriptName << ": while starting: " << e.what() << "\n";
            status = 1;
        }
    }

    if (status == 0) {
        for (std::size_t i = first; i < script.commands.size(); ++i) {
            const Command c = script.commands[i];
            automation.enqueue("line " + std::to_string(c.line) + ": " + c.text,
                               [&session, c](cocoa::Automation&) { session.perform(c); });
        }
        try {
            app.run();
        } catch (const StepError& e) {
            fail(e.line(), e.what());
        } catch (const std::exception& e) {
            err << scriptName << ": " << e.what() << "\n";
            status = 1;
        }
        automation.clearSteps();
    }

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
    session::LoadedScript loaded = session::loadScript(options->script, in, sessionGrammar(), "qxp", err);
    if (loaded.status != 0) return loaded.status;
    return runSession(*options, SessionScript{std::move(loaded.commands)}, out, err, loaded.name);
}

}  // namespace qxp
