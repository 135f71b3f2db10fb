#include "qxp/Runner.h"
#include "qxphost/HostProfile.h"
#include "qxphost/OtherXTensions.h"
#include "qxphost/PrintSetup.h"

namespace qxp {

std::string usage() {
    return "usage: qxp [--version V] [--home DIR] [--app-folder DIR] [--xtensions DIR] [--xtension BUNDLE]...\n"
           "           [--without NAME]... [--printer NAME[:ps|:nops]|none]... [--trace] SCRIPT|-\n";
}

std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--version") {
            if (!value(o.version)) return std::nullopt;
            if (!qxphost::findHostProfile(o.version)) {
                error = "unknown version '" + o.version + "'";
                return std::nullopt;
            }
        } else if (a == "--home") {
            if (!value(o.home)) return std::nullopt;
        } else if (a == "--app-folder") {
            if (!value(o.applicationFolder)) return std::nullopt;
        } else if (a == "--xtensions") {
            if (!value(o.xtensionsFolder)) return std::nullopt;
        } else if (a == "--xtension") {
            if (!value(v)) return std::nullopt;
            o.xtensions.push_back(v);
        } else if (a == "--without") {
            if (!value(v)) return std::nullopt;
            if (!qxphost::findOtherXTension(v)) {
                error = "unknown XTension '" + v + "'";
                return std::nullopt;
            }
            o.withheld.insert(v);
        } else if (a == "--printer") {
            if (!value(v)) return std::nullopt;
            qxphost::Printer printer;
            if (v != "none" && !qxphost::parsePrinterOption(v, printer)) {
                error = "a printer is NAME, NAME:ps, NAME:nops or none, not '" + v + "'";
                return std::nullopt;
            }
            o.printers.push_back(v);
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "-" || a.rfind("--", 0) != 0) {
            if (!o.script.empty()) {
                error = "only one script may be given";
                return std::nullopt;
            }
            o.script = a;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.script.empty()) {
        error = "no session script given";
        return std::nullopt;
    }
    return o;
}

}  // namespace qxp
