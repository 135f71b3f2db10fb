// Any bytes as a session script of the InDesign runner: its own verbs (which
// act on InDesign, bring an application to the front, quit, dump) and the
// verbs every runner shares. Nothing is performed.
//
// Properties: those of every runner's grammar (SessionGrammarCheck.h), and
// the runner's own verbs keep their promises: `modal-dialog` is show (with
// an optional title) or hide (without), `front` names indesign or
// application, `fail` gives a whole number (or clear), a new document has
// 1 to 9999 pages, and `dump` names a subject the runner prints (only
// `window` with a window).

#include "FuzzSupport.h"
#include "SessionGrammarCheck.h"

#include <set>

#include "indesignrunner/Session.h"

namespace {

bool isWholeInteger(const std::string& word) {
    std::size_t i = word.starts_with('-') || word.starts_with('+') ? 1 : 0;
    if (i == word.size()) return false;
    for (; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

void checkOwnVerb(const session::Command& c) {
    const auto& a = c.args;
    if (c.verb == "modal-dialog") {
        FUZZ_CHECK(a[0] == "show" || (a[0] == "hide" && a.size() == 1));
    } else if (c.verb == "front") {
        FUZZ_CHECK(a[0] == "indesign" || a[0] == "application");
    } else if (c.verb == "fail") {
        FUZZ_CHECK(a[1] == "clear" || isWholeInteger(a[1]));
    } else if (c.verb == "new-document" && a.size() > 1) {
        FUZZ_CHECK(!a[1].empty() && a[1].size() <= 4 && a[1].find_first_not_of("0123456789") == std::string::npos);
        FUZZ_CHECK(std::stoi(a[1]) >= 1);
    } else if (c.verb == "dump" && !a.empty()) {
        static const std::set<std::string> subjects{"window", "state", "handlers", "alerts",      "panels",
                                                    "sounds", "beeps", "events",   "context-menu"};
        FUZZ_CHECK(subjects.count(a[0]) == 1);
        FUZZ_CHECK(a.size() == 1 || a[0] == "window");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& c : fuzz::checkGrammar(fuzz::text(data, size), indesignrunner::sessionGrammar()))
        if (!session::isUserVerb(c.verb)) checkOwnVerb(c);
    return 0;
}
