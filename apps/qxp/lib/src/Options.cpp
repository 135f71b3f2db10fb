/*
 * Turns the command-line words into a RunnerOptions in one pass, stopping at the first mistake
 * with a message in error. Options that take a value consume the next word too, and repeated ones
 * collect in lists or sets. Versions, XTension names, numbers and printers are checked here, so a
 * wrong one is reported before a host is started. Folders and bundle paths are stored without a
 * check.
 */
#include "qxp/Runner.h"
#include "qxphost/HostProfile.h"
#include "qxphost/OtherXTensions.h"
#include "qxphost/PrintSetup.h"

namespace qxp {

namespace {

// A whole word of decimal digits, or "0x" and hexadecimal digits, at most
// `limit`; no sign, blank or other text.
std::optional<unsigned long long> parseNumber(const std::string& word, unsigned long long limit) {
    // A bare "0x" has only two characters, so it is taken as decimal and then refused because of
    // its x.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const std::string digits = hex ? word.substr(2) : word;
    // Ten digits at most, leading zeros included, keep stoull from overflowing: even ten
    // hexadecimal digits fit in 40 bits. The check against the limit comes after the conversion.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
    const unsigned long long n = std::stoull(digits, nullptr, hex ? 16 : 10);
    if (n > limit) return std::nullopt;
    return n;
}

}  // namespace

std::string usage() {
    return "usage: qxp [--version V] [--home DIR] [--app-folder DIR] [--xtensions DIR] [--xtension BUNDLE]...\n"
           "           [--without NAME]... [--without-group ID]... [--dialog-codes N]\n"
           "           [--printer NAME[:ps|:nops]|none]... [--trace] SCRIPT|-\n"
           "  ID: a host function group's number, decimal or 0x hexadecimal (0x1031: preferences files)\n"
           "  N: how many dialog codes the host hands out in all, from 0\n";
}

std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i past it, so the loop does not read it again
        // as an option. The word is taken whatever it looks like: "--home --trace" sets home to
        // "--trace".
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
        } else if (a == "--without-group") {
            if (!value(v)) return std::nullopt;
            // The limit is the largest 32-bit value, so the cast below loses nothing. For example
            // "0x1031" and "4145" name the same group.
            const auto group = parseNumber(v, 0xFFFFFFFFull);
            if (!group || *group == 0) {
                error = "a function group is a number from 1 to 0xFFFFFFFF, not '" + v + "'";
                return std::nullopt;
            }
            o.withheldGroups.insert(static_cast<xdk::GroupID>(*group));
        } else if (a == "--dialog-codes") {
            if (!value(v)) return std::nullopt;
            // Zero is accepted here, unlike for a group: it is a real limit, distinct from the
            // unset option.
            const auto codes = parseNumber(v, 1'000'000);
            if (!codes) {
                error = "--dialog-codes takes a number from 0 to 1000000, not '" + v + "'";
                return std::nullopt;
            }
            o.dialogCodes = static_cast<int>(*codes);
        } else if (a == "--printer") {
            if (!value(v)) return std::nullopt;
            // Filled only to test the word. The word itself is stored, and runSession parses it
            // again when it builds the host's printer list.
            qxphost::Printer printer;
            if (v != "none" && !qxphost::parsePrinterOption(v, printer)) {
                error = "a printer is NAME, NAME:ps, NAME:nops or none, not '" + v + "'";
                return std::nullopt;
            }
            o.printers.push_back(v);
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "-" || a.rfind("--", 0) != 0) {
            // Counted, not looked at: an empty word is a script too.
            if (haveScript) {
                // A lone "-" and words with a single leading dash, such as "-x", also land here as
                // scripts; only unknown words starting with "--" are refused as options.
                error = "only one script may be given";
                return std::nullopt;
            }
            haveScript = true;
            o.script = a;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // An empty script word passes the loop but is refused here, with the same message as no script
    // at all.
    if (!haveScript || o.script.empty()) {
        error = "no session script given";
        return std::nullopt;
    }
    return o;
}

}  // namespace qxp
