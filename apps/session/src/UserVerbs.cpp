/*
 * Defines the shared verbs and carries them out on the scripted user. The table in sharedVerbs
 * feeds grammarWithUserVerbs, so the parser rejects bad arguments before the session starts;
 * perform later relies on those checks and converts the same words without testing them again. The
 * queue of answers and the records belong to User::shared, while the last context menu is kept in
 * UserVerbs, where context-menu sets it, dump reads it and choose-menu uses it up.
 */
#include "session/UserVerbs.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "automation/User.h"
#include "session/Steps.h"

namespace session {

namespace {

using automation::User;

// The rule is copied into a runner's grammar; the check stays here and is looked up by verb. An
// empty check means that the number of arguments is all there is to test.
struct SharedVerb {
    VerbRule rule;
    std::function<std::optional<std::string>(const Command&)> check;
};

// The whole word is one finite number: a NUL byte inside a quoted word must
// not end it early, and "inf" would make a wait that never ends.
bool isNumber(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The end must be the end of the word, so "2s" fails. The empty word needs its own test,
    // because strtod reads nothing from it and its end would match.
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(value);
}

// Tests the arguments from index `from` on, so that a leading view or window name is passed over.
// Negative numbers are refused along with words that are no number.
std::optional<std::string> needsNumbers(const Command& c, std::size_t from, const std::string& what) {
    for (std::size_t i = from; i < c.args.size(); ++i) {
        double v = 0;
        if (!isNumber(c.args[i], v) || !(v >= 0)) return "'" + c.verb + "' takes " + what;
    }
    return std::nullopt;
}

// "drop PATH... on VIEW": the view is the last word, after "on".
std::optional<std::string> checkDrop(const Command& c) {
    // Three words are the least: one path, "on" and the view. A trailing window has been removed
    // by the parser, so "on" is the last word but one even in "drop a.txt on List in Main".
    if (c.args.size() < 3 || c.args[c.args.size() - 2] != "on") return "'drop' takes PATH... on VIEW";
    return std::nullopt;
}

// Accepting a word here is what allows perform to dereference parseModifier without a test.
std::optional<std::string> checkModifiers(const Command& c, std::size_t from) {
    for (std::size_t i = from; i < c.args.size(); ++i)
        if (!parseModifier(c.args[i])) return "unknown modifier '" + c.args[i] + "'";
    return std::nullopt;
}

// Each row gives the least and greatest number of arguments, whether "in WINDOW" is accepted, and
// the further check. A verb added here also needs a branch in perform: without one it would parse,
// do nothing and still be reported as performed. The map is built at the first call and shared by
// reference afterwards.
const std::map<std::string, SharedVerb>& sharedVerbs() {
    static const std::map<std::string, SharedVerb> verbs{
        {"menu", {{1, 1, false}, {}}},
        {"key",
         {{1, 5, false},
          [](const Command& c) -> std::optional<std::string> {
              // The rule asks for at least one argument, so the first can be read without a test.
              // With up to four modifiers after it, the limit is five.
              if (!parseKey(c.args[0])) return "unknown key '" + c.args[0] + "'";
              return checkModifiers(c, 1);
          }}},
        {"click", {{1, 1, true}, {}}},
        {"set",
         {{2, 2, true},
          [](const Command& c) -> std::optional<std::string> {
              if (c.args[1] != "on" && c.args[1] != "off") return "'set' takes on or off, not '" + c.args[1] + "'";
              return std::nullopt;
          }}},
        {"choose", {{2, 2, true}, {}}},
        {"type", {{2, 2, true}, {}}},
        {"replace", {{2, 2, true}, {}}},
        {"paste", {{2, 2, true}, {}}},
        {"answer", {{1, 2, false}, {}}},
        {"files", {{1, kAnyNumber, false}, {}}},
        {"folder", {{1, 1, false}, {}}},
        {"save", {{1, 1, false}, {}}},
        {"cancel-panel",
         {{0, 1, false},
          [](const Command& c) -> std::optional<std::string> {
              if (!c.args.empty() && c.args[0] != "open" && c.args[0] != "save")
                  return "'cancel-panel' takes open or save";
              return std::nullopt;
          }}},
        {"command-period", {{0, 0, false}, {}}},
        {"wait", {{1, 1, false}, [](const Command& c) { return needsNumbers(c, 0, "a number of seconds"); }}},
        {"close", {{0, 0, true}, {}}},
        {"hold", {{1, 4, false}, [](const Command& c) { return checkModifiers(c, 0); }}},
        {"release", {{0, 0, false}, {}}},
        {"drop", {{1, kAnyNumber, true}, checkDrop}},
        {"context-menu", {{1, 2, true}, {}}},
        {"choose-menu", {{1, 1, false}, {}}},
        {"select", {{2, kAnyNumber, true}, {}}},
        {"select-all", {{1, 1, true}, {}}},
        {"drag-divider",
         {{2, 3, true}, [](const Command& c) { return needsNumbers(c, 1, "a position (and a divider number)"); }}},
        {"resize",
         {{2, 3, true}, [](const Command& c) { return needsNumbers(c, c.args.size() - 2, "a width and a height"); }}},
        {"delete", {{1, 1, false}, {}}},
        {"move", {{2, 2, false}, {}}},
    };
    return verbs;
}

// Called while a line is performed, so relative paths follow the folder that is current then, not
// the one at parsing time.
std::vector<std::string> absolutePaths(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (const auto& p : paths) out.push_back(absolutePath(p));
    return out;
}

// Gives ["a", "b"], or [] for an empty list. As each item is quoted, a comma inside one cannot be
// taken for a separator.
std::string quotedList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + quoted(items[i]);
    return out + "]";
}

}  // namespace

// Escaping the backslash itself keeps the result unambiguous: a line break becomes \n, while a
// backslash followed by the letter n becomes \\n. Characters other than these four pass unchanged.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Grammar grammarWithUserVerbs(std::map<std::string, VerbRule> own,
                             std::function<std::optional<std::string>(const Command&)> ownCheck) {
    Grammar grammar;
    std::set<std::string> ownVerbs;
    // The names are collected before the map is moved away; the check needs them to tell the
    // runner's verbs from the shared ones.
    for (const auto& [verb, rule] : own) ownVerbs.insert(verb);
    grammar.verbs = std::move(own);
    // emplace leaves an existing entry alone, which is what lets the runner's rule win for a name
    // in both tables.
    for (const auto& [verb, shared] : sharedVerbs()) grammar.verbs.emplace(verb, shared.rule);
    // Everything is captured by value because the returned grammar outlives this call.
    grammar.check = [ownVerbs, ownCheck = std::move(ownCheck)](const Command& c) -> std::optional<std::string> {
        // A verb the runner took over never gets the shared check, even when the runner supplied
        // none, since its arguments may mean something else.
        if (ownVerbs.count(c.verb) != 0) return ownCheck ? ownCheck(c) : std::nullopt;
        // The parser calls the check only for verbs in the grammar, and one that is not the
        // runner's came from this table, so at() finds it.
        const auto& shared = sharedVerbs().at(c.verb);
        return shared.check ? shared.check(c) : std::nullopt;
    };
    return grammar;
}

bool isUserVerb(const std::string& verb) { return sharedVerbs().count(verb) != 0; }

bool isStartupVerb(const std::string& verb) {
    // These names repeat entries of sharedVerbs; a new verb for the start of a script has to be
    // added in both places.
    return verb == "answer" || verb == "files" || verb == "folder" || verb == "save" || verb == "cancel-panel" ||
           verb == "hold";
}

std::optional<char16_t> parseKey(const std::string& word) {
    // Keys without a character of their own, by name.
    if (word == "return") return u'\r';
    if (word == "enter") return static_cast<char16_t>(0x03);
    if (word == "escape") return static_cast<char16_t>(0x1B);
    if (word.size() >= 2 && (word[0] == 'F' || word[0] == 'f')) {
        // "F" and one or two digits, without a sign, blank or leading zero.
        const std::string digits = word.substr(1);
        // The word has at least two characters, so there is a first digit to look at. The limit of
        // two digits also keeps stoi below from overflowing.
        if (digits.size() > 2 || digits[0] == '0') return std::nullopt;
        for (const char c : digits)
            if (c < '0' || c > '9') return std::nullopt;
        // "F12" gives 12 and so 0xF704 + 11 = 0xF70F. "F16" is refused here and does not go on to
        // the single characters.
        const int n = std::stoi(digits);
        // The function keys' characters, F1 at U+F704.
        if (n >= 1 && n <= 15) return static_cast<char16_t>(0xF704 + n - 1);
        return std::nullopt;
    }
    // One character of the basic plane in valid UTF-8 (a press gives one
    // unit): no stray continuation byte, overlong form or surrogate.
    const auto byte = [&word](std::size_t i) { return static_cast<unsigned char>(word[i]); };
    const auto continues = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    // A lone "F" or "f" arrives here too and is the plain letter.
    if (word.size() == 1 && byte(0) < 0x80) return static_cast<char16_t>(byte(0));
    // Lead bytes below 0xC2 could only start an overlong form. For C3 A9 the result is (3 << 6) |
    // 0x29 = 0xE9.
    if (word.size() == 2 && byte(0) >= 0xC2 && byte(0) <= 0xDF && continues(1))
        return static_cast<char16_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    if (word.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continues(1) && continues(2)) {
        const unsigned unit = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        // Three bytes must give at least 0x800, otherwise a shorter form exists. E2 82 AC gives
        // 0x20AC and passes.
        if (unit >= 0x800 && (unit < 0xD800 || unit > 0xDFFF)) return static_cast<char16_t>(unit);
    }
    return std::nullopt;
}

std::optional<unsigned long> parseModifier(const std::string& word) {
    if (word == "shift") return automation::kShiftKey;
    if (word == "option") return automation::kOptionKey;
    if (word == "control") return automation::kControlKey;
    if (word == "command") return automation::kCommandKey;
    return std::nullopt;
}

// Turns a word from the script into a row index from 0. A word that is a number throughout is a
// position, so "3" means index 2 even if some row has the text 3; "3rd" or an empty word is looked
// up as text in the first column.
long UserVerbs::row(const std::string& table, const std::string& word, const std::string& window) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (!word.empty() && *end == '\0') {
        // Thrown while the line is performed, so performLine turns it into a failure of that line.
        if (n < 1) throw automation::Error("Rows count from 1, not " + word + ".");
        return n - 1;
    }
    return User::shared().tableRowWithText(table, word, window);
}

// Expects a command that went through the shared rules and checks: arguments are indexed and
// optionals dereferenced below without a test. A verb outside the table returns false before the
// user is touched, so the runner can try its own. Failures leave as exceptions, not through the
// result.
bool UserVerbs::perform(const Command& c) {
    if (!isUserVerb(c.verb)) return false;
    User& user = User::shared();
    const auto& v = c.verb;
    const auto& args = c.args;
    const std::string& w = c.window;
    if (v == "menu") {
        user.chooseMenuItem(args[0]);
    } else if (v == "key") {
        unsigned long mask = 0;
        // The bits are joined with OR, so a modifier named twice counts once and no modifier
        // leaves 0.
        for (std::size_t i = 1; i < args.size(); ++i) mask |= *parseModifier(args[i]);
        user.pressKey(*parseKey(args[0]), mask);
    } else if (v == "click") {
        user.click(args[0], w);
    } else if (v == "set") {
        user.setCheckBox(args[0], args[1] == "on", w);
    } else if (v == "choose") {
        user.choose(args[0], args[1], w);
    } else if (v == "type") {
        user.typeText(args[0], args[1], w);
    } else if (v == "replace") {
        user.replaceText(args[0], args[1], w);
    } else if (v == "paste") {
        user.pasteText(args[0], args[1], w);
    } else if (v == "answer") {
        user.answerNextAlert(args[0], args.size() > 1 ? args[1] : std::string());
    } else if (v == "files") {
        user.answerNextOpenPanel(absolutePaths(args));
    } else if (v == "folder") {
        user.answerNextFolderChoice(absolutePath(args[0]));
    } else if (v == "save") {
        user.answerNextSavePanel(absolutePath(args[0]));
    } else if (v == "cancel-panel") {
        // Without an argument the open panel is meant.
        if (args.empty() || args[0] == "open")
            user.cancelNextOpenPanel();
        else
            user.cancelNextSavePanel();
    } else if (v == "command-period") {
        user.pressCommandPeriod();
    } else if (v == "wait") {
        user.wait(std::strtod(args[0].c_str(), nullptr));
    } else if (v == "close") {
        user.closeWindow(w);
    } else if (v == "hold") {
        unsigned long mask = 0;
        for (const auto& m : args) mask |= *parseModifier(m);
        user.holdModifierKeys(mask);
    } else if (v == "release") {
        user.releaseModifierKeys();
    } else if (v == "drop") {
        // The last two words are "on" and the view: "a.txt b.txt on List" leaves two paths.
        const std::vector<std::string> paths(args.begin(), args.end() - 2);
        user.dropFiles(args.back(), absolutePaths(paths), w);
    } else if (v == "context-menu") {
        // -1 stands for no row, when the menu is opened on the view itself. The row is kept with
        // the menu because choose-menu has to name the same place again.
        const long r = args.size() > 1 ? row(args[0], args[1], w) : -1;
        contextMenu_ = ContextMenu{args[0], w, r, user.openContextMenu(args[0], r, w)};
    } else if (v == "choose-menu") {
        if (!contextMenu_) throw automation::Error("No context menu is open to choose " + quoted(args[0]) + " from.");
        // Copied first, since reset destroys the stored menu. Resetting before the choice means
        // the menu is forgotten even if choosing throws, and another choose-menu needs a new
        // context-menu line.
        const ContextMenu menu = *contextMenu_;
        contextMenu_.reset();
        user.chooseContextMenuItem(menu.view, args[0], menu.row, menu.window);
    } else if (v == "select") {
        // The set drops repeated rows, whether named by number or text: "select List 2 2 3"
        // selects indexes 1 and 2. All rows are resolved before the selection changes, so a bad
        // one leaves it as it was.
        std::set<long> rows;
        for (std::size_t i = 1; i < args.size(); ++i) rows.insert(row(args[0], args[i], w));
        user.selectTableRows(args[0], rows, w);
    } else if (v == "select-all") {
        user.selectAllTableRows(args[0], w);
    } else if (v == "drag-divider") {
        // Scripts count dividers from 1 and the user from 0: "drag-divider Main 200 2" moves
        // divider 1 to 200. Without a number the first divider is moved.
        const long divider = args.size() > 2 ? std::strtol(args[2].c_str(), nullptr, 10) - 1 : 0;
        user.dragDivider(args[0], divider, std::strtod(args[1].c_str(), nullptr), w);
    } else if (v == "resize") {
        // With three arguments the first is the window and takes the place of a trailing "in
        // WINDOW"; with two, that trailing window is used. The sizes are the last two words either
        // way, so "resize Main 400 300" reads indexes 1 and 2.
        const std::string window = args.size() > 2 ? args[0] : w;
        const std::size_t n = args.size();
        user.resizeWindow(window, std::strtod(args[n - 2].c_str(), nullptr), std::strtod(args[n - 1].c_str(), nullptr));
    } else if (v == "delete") {
        user.deleteItem(absolutePath(args[0]));
    } else if (v == "move") {
        user.moveItem(absolutePath(args[0]), absolutePath(args[1]));
    }
    return true;
}

// Only reads the records, so the same subject can be dumped repeatedly. An unknown subject returns
// false with nothing written, which leaves it to the runner.
bool UserVerbs::dump(const std::string& what) {
    const User& user = User::shared();
    if (what == "alerts") {
        for (const auto& alert : user.alertsShown())
            out_ << "alert " << quoted(alert.messageText) << " " << quoted(alert.informativeText) << " buttons "
                 << quotedList(alert.buttons) << " answered " << quoted(alert.answer) << "\n";
    } else if (what == "panels") {
        // File types are shown only for an open panel that limits them. A cancelled panel has
        // "cancelled" in place of its list of results.
        for (const auto& panel : user.panelsShown())
            out_ << (panel.kind == automation::PanelKind::open ? "open" : "save") << " panel " << quoted(panel.message)
                 << (panel.kind != automation::PanelKind::open || panel.allowedFileTypes.empty()
                         ? std::string()
                         : " types " + quotedList(panel.allowedFileTypes))
                 << (panel.cancelled ? std::string(" cancelled") : " answered " + quotedList(panel.result)) << "\n";
    } else if (what == "sounds") {
        for (const auto& sound : user.soundsPlayed()) out_ << "sound " << quoted(sound.name) << "\n";
    } else if (what == "beeps") {
        out_ << "beeps " << user.beepCount() << "\n";
    } else if (what == "events") {
        // Events are written as the user recorded them, without quoting.
        for (const auto& event : user.events()) out_ << event << "\n";
    } else if (what == "context-menu") {
        // This is a known subject without a menu, also after choose-menu has used it up, so it
        // fails the line and does not return false.
        if (!contextMenu_) throw automation::Error("No context menu is open.");
        for (const auto& item : contextMenu_->items) {
            if (item.separator) {
                out_ << "separator\n";
                continue;
            }
            if (item.hidden) continue;
            out_ << "item " << quoted(item.title) << (item.enabled ? "" : " disabled") << "\n";
        }
    } else {
        return false;
    }
    // Flushed at once, so the records are out even if a later line ends the process.
    out_.flush();
    return true;
}

}  // namespace session
