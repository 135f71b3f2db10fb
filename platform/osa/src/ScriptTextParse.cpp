// Reading a window-control script: words, texts, numbers and the few
// punctuation marks of the forms the applications generate.

#include "ScriptTextSyntax.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace osa::text {
namespace {

// Deep enough for any generated script; bounds the recursion on hostile text.
constexpr int kMaxDepth = 64;

// One unit of the source. Which field counts depends on kind: text for words, texts and marks,
// number for numbers. The line is where the token starts, so an error can point at it even when a
// text runs over several lines.
struct Token {
    enum class Kind { word, text, number, punct, newline, end };
    Kind kind = Kind::end;
    std::string text;  // lower-case word, text contents, or the mark
    std::int64_t number = 0;
    int line = 1;
};

// Leaves the parser by exception, so callers need no error return. The first mistake found ends
// the whole parse.
[[noreturn]] void syntaxError(int line, const std::string& what) {
    throw ScriptFailure{kScriptSyntaxError, "line " + std::to_string(line) + ": " + what};
}

// Splits the source in one pass and closes the list with an end token, even for empty input. The
// parser's peek relies on that last token. Line breaks are kept as tokens because they end
// statements.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        Token t;
        t.line = line;
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            t.kind = Token::Kind::newline;
            ++line;
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            t.kind = Token::Kind::word;
            for (std::size_t k = i; k < j; ++k)
                t.text += static_cast<char>(std::tolower(static_cast<unsigned char>(s[k])));
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            std::size_t j = i + 1;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            std::int64_t n = 0;
            const auto [end, ec] = std::from_chars(s.data() + i, s.data() + j, n);
            // Numbers must fit 32 bits although they are stored in 64: 2147483647 passes and
            // 2147483648 is refused. The first test catches digits too long even for 64 bits.
            if (ec != std::errc() || end != s.data() + j || n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max())
                syntaxError(line, "the number " + std::string(s.substr(i, j - i)) + " is too large");
            t.kind = Token::Kind::number;
            t.number = n;
            i = j;
        } else if (c == '"') {
            t.kind = Token::Kind::text;
            ++i;
            // Copies up to the closing quote, turning escapes into their characters. Bytes outside
            // ASCII pass through untouched. An unclosed text is reported at the line where it
            // opened, which t.line still holds.
            for (;;) {
                if (i >= s.size()) syntaxError(t.line, "a text is not closed");
                const char d = s[i++];
                if (d == '"') break;
                // A text may span lines; counting here keeps the line numbers of later tokens
                // right.
                if (d == '\n') ++line;
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                if (i >= s.size()) syntaxError(t.line, "a text is not closed");
                const char e = s[i++];
                switch (e) {
                    case '"': t.text += '"'; break;
                    case '\\': t.text += '\\'; break;
                    case 'n': t.text += '\n'; break;
                    case 'r': t.text += '\r'; break;
                    case 't': t.text += '\t'; break;
                    default: syntaxError(line, std::string("unknown escape \\") + e);
                }
            }
        } else if (c == '{' || c == '}' || c == ',' || c == ':') {
            t.kind = Token::Kind::punct;
            t.text = std::string(1, c);
            ++i;
        } else {
            syntaxError(line, "unexpected character \"" + std::string(1, c) + "\"");
        }
        tokens.push_back(std::move(t));
    }
    // Carries the last line reached, so "the end of the script" errors have a line to name.
    Token end;
    end.line = line;
    tokens.push_back(end);
    return tokens;
}

// Class names, longest first so that "tab view item" wins over "tab view".
const std::array<const char*, 20> kClassNames = {"tab view item", "progress indicator",
                                                 "popup button",  "text field",
                                                 "tab view",      "table view",
                                                 "table column",  "scroll view",
                                                 "data row",      "data rows",
                                                 "data cell",     "data source",
                                                 "menu item",     "menu items",
                                                 "header cell",   "window",
                                                 "box",           "button",
                                                 "control",       "menu"};

// Decides whether "set" changes a property or a variable, so none of these can be a variable's
// name. A name added here also needs a branch in Runner::setProperty, or setting it fails on every
// object.
const std::array<const char*, 10> kProperties = {"contents",     "state",         "title",
                                                 "visible",      "enabled",       "current menu item",
                                                 "selected row", "selected rows", "uses threaded animation",
                                                 "bounds"};

// Recursive descent over the token list, with one method for each form of the language. Each
// method starts at its first token and leaves p_ just after its last one. Errors throw, so no
// method has to undo what it consumed.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    Block program() {
        Block block = statements(false);
        // statements() stops at the end of the tokens or at the word "end". At the top level no
        // tell is open to claim that word.
        if (peek().kind != Token::Kind::end) syntaxError(peek().line, "\"end\" without a tell");
        return block;
    }

private:
    // Looking past the end gives the end token again, so lookahead needs no bounds checks. This
    // requires a list that is not empty, which tokenize guarantees.
    const Token& peek(std::size_t ahead = 0) const { return t_[std::min(p_ + ahead, t_.size() - 1)]; }
    bool isWord(const char* w, std::size_t ahead = 0) const {
        return peek(ahead).kind == Token::Kind::word && peek(ahead).text == w;
    }
    bool isPunct(const char* m) const { return peek().kind == Token::Kind::punct && peek().text == m; }
    Token next() {
        Token t = peek();
        // The end token is never consumed, so p_ stays a valid position however often this is
        // called.
        if (p_ < t_.size() - 1) ++p_;
        return t;
    }
    void expectWord(const char* w) {
        if (!isWord(w)) syntaxError(peek().line, std::string("expected \"") + w + "\" but found " + describe(peek()));
        next();
    }
    void expectPunct(const char* m) {
        if (!isPunct(m)) syntaxError(peek().line, std::string("expected \"") + m + "\" but found " + describe(peek()));
        next();
    }
    std::string expectText() {
        if (peek().kind != Token::Kind::text) syntaxError(peek().line, "expected a text but found " + describe(peek()));
        return next().text;
    }
    static std::string describe(const Token& t) {
        switch (t.kind) {
            case Token::Kind::word: return "\"" + t.text + "\"";
            case Token::Kind::text: return "a text";
            case Token::Kind::number: return "a number";
            case Token::Kind::punct: return "\"" + t.text + "\"";
            case Token::Kind::newline: return "the end of the line";
            case Token::Kind::end: return "the end of the script";
        }
        return "something else";
    }

    // Counts one level for as long as it lives. A list value costs two levels, one in expression()
    // and one in listItems(), so 31 nested lists around a number reach level 63 and a 32nd is
    // refused. Tells draw on the same budget.
    struct DepthGuard {
        explicit DepthGuard(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth) syntaxError(p_.peek().line, "nested too deeply");
        }
        ~DepthGuard() { --p_.depth_; }
        Parser& p_;
    };

    // The class name starting here (its word count in `words`), or "".
    std::string className(std::size_t& words) const {
        // Compares whole words, so "data row" does not match "data rows". Nothing is consumed; the
        // caller skips the count of words returned, which is set only on a match.
        for (const char* name : kClassNames) {
            std::string_view rest(name);
            std::size_t n = 0;
            bool match = true;
            while (!rest.empty()) {
                const std::size_t space = rest.find(' ');
                const std::string_view w = rest.substr(0, space);
                if (!(peek(n).kind == Token::Kind::word && peek(n).text == w)) {
                    match = false;
                    break;
                }
                ++n;
                // Steps past the space to the next word of the name; for "tab view item" the rest
                // becomes "view item", then "item", then empty.
                rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            }
            if (match) {
                words = n;
                return name;
            }
        }
        return {};
    }

    // Reads one link of a path: a class name with an optional name or number, "every" and a class,
    // or a variable. A leading "object" is skipped and has no effect.
    Element element() {
        Element e;
        if (isWord("object")) next();
        const bool every = isWord("every");
        if (every) next();
        std::size_t words = 0;
        e.cls = className(words);
        if (e.cls.empty()) {
            // A word that starts no class name is taken as a variable, whose name goes into cls.
            // After "every" only a class makes sense, so there it is an error.
            if (every || peek().kind != Token::Kind::word)
                syntaxError(peek().line, "expected an object but found " + describe(peek()));
            e.selector = Element::Selector::variable;
            e.cls = next().text;
            return e;
        }
        for (std::size_t i = 0; i < words; ++i) next();
        if (every) {
            // A class with neither name, number nor "every" keeps the selector's default, as in
            // "data source of" a table; the runner decides whether that is enough.
            e.selector = Element::Selector::every;
        } else if (peek().kind == Token::Kind::text) {
            e.selector = Element::Selector::name;
            e.name = next().text;
        } else if (peek().kind == Token::Kind::number) {
            e.selector = Element::Selector::index;
            e.index = next().number;
        }
        return e;
    }

    // Keeps the elements in the order written, innermost first: button "ok" of box "main" gives
    // the button, then the box. A variable ends the path, so it can only be the outermost element,
    // which is where the runner looks for it.
    ObjectPath objectPath() {
        ObjectPath path;
        path.push_back(element());
        while (isWord("of") && path.back().selector != Element::Selector::variable) {
            next();
            path.push_back(element());
        }
        return path;
    }

    // Reads a braced list or, when labels is given, possibly a record. For a record, labels and
    // items grow in step, so the label at i belongs to the item at i. Call parameters pass null,
    // which makes a label there an error.
    std::shared_ptr<ExprList> listItems(std::vector<std::string>* labels) {
        DepthGuard guard(*this);
        expectPunct("{");
        auto items = std::make_shared<ExprList>();
        if (isPunct("}")) {
            next();
            return items;
        }
        // The first item settles the form: a word directly followed by a colon means a record, and
        // then every item needs its label. Two tokens of lookahead are needed because a plain item
        // may also start with a word.
        const bool record =
            labels && peek().kind == Token::Kind::word && peek(1).kind == Token::Kind::punct && peek(1).text == ":";
        // Runs once per item. A comma promises another item, so {1, 2,} fails at the closing
        // brace. Line breaks are not skipped, so a list has to stay on one line.
        for (;;) {
            if (record) {
                if (peek().kind != Token::Kind::word) syntaxError(peek().line, "expected a label");
                labels->push_back(next().text);
                expectPunct(":");
            }
            items->push_back(expression());
            if (isPunct("}")) break;
            expectPunct(",");
        }
        next();
        if (!record && labels) labels->clear();
        return items;
    }

    // Reads one value, choosing the form from its first token. The words true, false and call are
    // tested before the general word case, which would otherwise take them as variables.
    Expr expression() {
        DepthGuard guard(*this);
        Expr e;
        const Token& t = peek();
        if (t.kind == Token::Kind::text) {
            e.kind = Expr::Kind::text;
            e.text = next().text;
        } else if (t.kind == Token::Kind::number) {
            e.kind = Expr::Kind::integer;
            e.integer = next().number;
        } else if (isWord("true") || isWord("false")) {
            e.kind = Expr::Kind::boolean;
            e.flag = next().text == "true";
        } else if (isPunct("{")) {
            std::vector<std::string> labels;
            e.items = listItems(&labels);
            // Labels alone tell a record from a list, so empty braces come out as a list.
            e.kind = labels.empty() ? Expr::Kind::list : Expr::Kind::record;
            e.labels = std::move(labels);
        } else if (isWord("call")) {
            e.kind = Expr::Kind::call;
            e.call = call();
        } else if (t.kind == Token::Kind::word) {
            e.kind = Expr::Kind::object;
            e.object = objectPath();
        } else {
            syntaxError(t.line, "expected a value but found " + describe(t));
        }
        return e;
    }

    // Reads, for example: call method "a:" of class "B" with parameters {1, 2}. Without "of" the
    // receiver stays empty and the runner uses the object of the surrounding tell.
    std::shared_ptr<Call> call() {
        expectWord("call");
        expectWord("method");
        auto c = std::make_shared<Call>();
        c->selector = expectText();
        if (isWord("of")) {
            next();
            if (isWord("class")) {
                next();
                c->ofClass = true;
                c->className = expectText();
            } else {
                c->receiver = objectPath();
            }
        }
        // Always allocated, so the runner can walk the parameters without a null test.
        c->parameters = std::make_shared<ExprList>();
        if (isWord("with")) {
            next();
            if (isWord("parameter")) {
                next();
                // The singular form passes its value whole: "with parameter {1, 2}" is one
                // argument that is a list, while "with parameters {1, 2}" is two arguments.
                c->parameters->push_back(expression());
            } else {
                expectWord("parameters");
                c->parameters = listItems(nullptr);
            }
        }
        return c;
    }

    // The words before "of" or "to" after "set".
    std::string setTarget() {
        std::string words;
        while (peek().kind == Token::Kind::word && !isWord("of") && !isWord("to")) {
            if (!words.empty()) words += ' ';
            words += next().text;
        }
        if (words.empty()) syntaxError(peek().line, "expected what to set but found " + describe(peek()));
        return words;
    }

    Statement statement() {
        Statement s;
        // Taken before anything is consumed, so runtime errors name the line where the statement
        // begins.
        s.line = peek().line;
        if (isWord("tell")) {
            // The guard lives until the tell is closed, so each open tell counts against the depth
            // limit.
            DepthGuard guard(*this);
            next();
            s.kind = Statement::Kind::tell;
            s.object = objectPath();
            // The body stops in front of "end", which is matched here together with its "tell".
            s.body = std::make_shared<Block>(statements(true));
            expectWord("end");
            expectWord("tell");
        } else if (isWord("set")) {
            next();
            s.name = setTarget();
            bool property = false;
            for (const char* p : kProperties) property = property || s.name == p;
            if (property) {
                s.kind = Statement::Kind::setProperty;
                // Without "of" the object path stays empty, which the runner reads as the object
                // of the surrounding tell.
                if (isWord("of")) {
                    next();
                    s.object = objectPath();
                }
            } else {
                // A variable is a single word, so several words that name no property can only be
                // a mistake.
                if (s.name.find(' ') != std::string::npos) syntaxError(s.line, "unknown property \"" + s.name + "\"");
                s.kind = Statement::Kind::setVariable;
            }
            expectWord("to");
            s.value = expression();
        } else if (isWord("make")) {
            next();
            expectWord("new");
            std::size_t words = 0;
            const std::string made = className(words);
            // className() has not consumed anything yet, so the error can still quote the word
            // found.
            if (made != "data row" && made != "menu item") syntaxError(s.line, "cannot make " + describe(peek()));
            for (std::size_t i = 0; i < words; ++i) next();
            s.kind = made == "data row" ? Statement::Kind::makeDataRow : Statement::Kind::makeMenuItem;
            expectWord("at");
            if (isWord("the")) next();
            if (isWord("beginning")) {
                s.atBeginning = true;
                next();
            } else {
                expectWord("end");
            }
            expectWord("of");
            // The container is named by the plural of what is made: a "data row" goes to the end
            // of "data rows", a "menu item" to the end of "menu items". Mixing the two is refused.
            const std::string plural = className(words);
            if (plural != (made == "data row" ? "data rows" : "menu items"))
                syntaxError(s.line, "expected the " + made + "s of a container");
            for (std::size_t i = 0; i < words; ++i) next();
            expectWord("of");
            s.object = objectPath();
            if (isWord("with")) {
                next();
                expectWord("properties");
                s.value = expression();
                if (s.value.kind != Expr::Kind::record) syntaxError(s.line, "expected properties as a record");
            } else {
                // Stands in for missing properties as a record without labels or items, so the
                // runner's loop simply runs zero times.
                s.value.kind = Expr::Kind::record;
                s.value.items = std::make_shared<ExprList>();
            }
        } else if (isWord("delete")) {
            next();
            s.kind = Statement::Kind::remove;
            s.object = objectPath();
        } else if (isWord("start") || isWord("stop") || isWord("update")) {
            s.kind = isWord("start")  ? Statement::Kind::start
                     : isWord("stop") ? Statement::Kind::stop
                                      : Statement::Kind::update;
            next();
        } else if (isWord("call")) {
            s.kind = Statement::Kind::call;
            s.call = call();
        } else {
            syntaxError(s.line, "expected a statement but found " + describe(peek()));
        }
        // Checked for every kind of statement, which keeps leftover words from being silently
        // dropped. The line break itself stays for statements() to skip.
        if (peek().kind != Token::Kind::newline && peek().kind != Token::Kind::end)
            syntaxError(peek().line, "expected the end of the line but found " + describe(peek()));
        return s;
    }

    // Collects statements until "end" or the end of the script, skipping blank lines. It leaves
    // the stopping token in place: the tell consumes its own "end tell", and program() reports an
    // "end" that nothing opened.
    Block statements(bool insideTell) {
        Block block;
        for (;;) {
            while (peek().kind == Token::Kind::newline) next();
            if (peek().kind == Token::Kind::end) {
                if (insideTell) syntaxError(peek().line, "a tell is not closed by \"end tell\"");
                return block;
            }
            if (isWord("end")) return block;
            block.push_back(statement());
        }
    }

    std::vector<Token> t_;
    std::size_t p_ = 0;
    int depth_ = 0;
};

}  // namespace

// The whole source is tokenized before parsing starts, so a bad character on the last line is
// reported ahead of a grammar mistake on the first.
Block parseScript(std::string_view utf8Source) { return Parser(tokenize(utf8Source)).program(); }

}  // namespace osa::text
